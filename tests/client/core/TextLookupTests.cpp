/*
 * Checks which text number each name lookup asks for, without loading any texts: the handler for
 * missing texts records the number.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/text/TextTable.h"

#include <gtest/gtest.h>

namespace
{
/// Which text number a lookup asks the table for; -1 when it asks for none. No table is loaded, so every number is
/// missing and reported.
template <class Lookup>
int AskedText(Lookup lookup)
{
    // Should a lookup ask more than once, the last number stays.
    int asked = -1;
    const MissingTextHandler previous = SetMissingTextHandler([&](int number) { asked = number; });
    lookup();
    // The handler refers to the local variable, so it has to be replaced before this function
    // returns.
    SetMissingTextHandler(previous);
    return asked;
}

TEST(TextLookups, ClassZoneAndIntegrationNames)
{
    struct Case
    {
        int expected;
        std::function<void()> lookup;
    };
    // Classes count up from 450, and 25, past the last, falls back to 450. Zones follow no such
    // sum: 3 and 18 share a text, while 7 and 14 return a fixed word without asking. Integration
    // kinds 1 to 6 give 3382 to 3387, and both 0 and 7 give 3388.
    const Case cases[] = {
        {450, [] { GetClassNameText(0); }},
        {451, [] { GetClassNameText(1); }},
        {474, [] { GetClassNameText(24); }},
        {450, [] { GetClassNameText(25); }},
        {1154, [] { GetZoneNameText(1); }},
        {1156, [] { GetZoneNameText(3); }},
        {1156, [] { GetZoneNameText(18); }},
        {1160, [] { GetZoneNameText(8); }},
        {1166, [] { GetZoneNameText(9); }},
        {2326, [] { GetZoneNameText(13); }},
        {3382, [] { GetIntegrationKindText(1); }},
        {3387, [] { GetIntegrationKindText(6); }},
        {3388, [] { GetIntegrationKindText(7); }},
        {3388, [] { GetIntegrationKindText(0); }},
        {-1, [] { EXPECT_EQ(GetZoneNameText(7), "Unknown"); }},
        {-1, [] { EXPECT_EQ(GetZoneNameText(14), "Unknown"); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(AskedText(cases[i].lookup), cases[i].expected) << i;
}
} // namespace
