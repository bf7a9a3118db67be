#include "client/game/process/AccountNotice.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace
{
TEST(AccountNoticeTest, TheBillingKindAndOwnerChooseTheText)
{
    const std::string install = test::SampleInstall();
    ASSERT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    const auto own = [](char kind, int year = 0) {
        return AccountNoticeText(
            {.billingKind = kind, .expiryYear = year, .expiryMonth = 3, .expiryDay = 9, .remainingSeconds = 125});
    };
    const auto cafe = [](char kind) { return AccountNoticeText({.billingKind = kind, .billingOwner = 1}); };
    EXPECT_EQ(own('D', 2019), FormatTableText(962, 2019, 3, 9));
    EXPECT_EQ(own('E', 2020), TableText(967)) << "a date after 2019 is not shown";
    EXPECT_EQ(own('N'), TableText(964));
    EXPECT_EQ(own('T'), FormatTableText(963, 2, 5));
    EXPECT_EQ(own('B'), "");
    EXPECT_EQ(cafe('D'), TableText(965));
    EXPECT_EQ(cafe('F'), TableText(964));
    EXPECT_FALSE(cafe('S').empty());
    EXPECT_EQ(cafe('Q'), "");
    UnloadTextTable();
}
} // namespace
