/*
 * Checks how event text is loaded into per-pack lists in the static CY3DChrEventGenerator and how
 * CollectEvents picks the events passed between two frames. Lists are looked up through name ids
 * from Y3DNames, and collected ids are turned back into text for comparison. The generator
 * outlives a test, so the fixture's destructor releases it.
 */
#include "client/engine/character/core/ChrEventGenerator.h"
#include "common/base/Random.h"
#include "common/base/TextTokenizer.h"

#include <gmock/gmock.h>

namespace
{
class ChrEvents : public testing::Test
{
protected:
    ~ChrEvents() override { CY3DChrEventGenerator::Release(); }

    static bool Load(std::string_view text)
    {
        CTextTokenizer tokens;
        return tokens.OpenBytes(ToBytes(text)) && CY3DChrEventGenerator::Load(tokens);
    }

    static const Y3DAniEventList* Events(std::string_view pack)
    {
        return CY3DChrEventGenerator::Find(Y3DNames().fileNames.Find(pack));
    }

    // Gives "event:argument" strings in firing order; an event without an argument ends in a bare
    // colon.
    static std::vector<std::string> Collect(std::string_view pack, float current, float previous)
    {
        std::vector<Y3DId> events, arguments;
        CY3DChrEventGenerator::CollectEvents(Events(pack), current, previous, events, arguments);
        std::vector<std::string> names;
        for (size_t i = 0; i < events.size(); ++i)
            names.push_back(Y3DNames().events.GetName(events[i]) + ":" + Y3DNames().events.GetName(arguments[i]));
        return names;
    }
};
} // namespace

TEST_F(ChrEvents, ReadsBlocksSortedByFrame)
{
    // Frames take C-style prefixes: 0x0A is 10 and 010 is octal 8, so the list sorts to 4, 8, 10,
    // 12. The lone ";" ends reading without an error, which leaves never.ani out.
    ASSERT_TRUE(Load("man_attack.ani\n"
                     "  12 HIT\n"
                     "  4 WP_TRL_ON 0x0A SND : whoosh\n"
                     "  010 HIT_LEFT / 1 in 1 ;\n"
                     "man_wait.ani ;\n"
                     ";\n"
                     "never.ani 3 X ;"));
    ASSERT_NE(Events("MAN_ATTACK.ANI"), nullptr);
    EXPECT_THAT(*Events("man_attack.ani"),
                testing::ElementsAre(testing::FieldsAre(4, testing::_, kNullId, 0, 0),
                                     testing::Field(&Y3DAniEvent::frame, 8), testing::Field(&Y3DAniEvent::frame, 10),
                                     testing::Field(&Y3DAniEvent::frame, 12)));
    EXPECT_THAT(*Events("man_wait.ani"), testing::IsEmpty());
    EXPECT_EQ(Events("never.ani"), nullptr);

    // The range excludes the previous frame and includes the current one: from 4 to 12 gives 8, 10
    // and 12, but not 4.
    EXPECT_THAT(Collect("man_attack.ani", 12, 4), testing::ElementsAre("HIT_LEFT:", "SND:whoosh", "HIT:"));
    EXPECT_THAT(Collect("man_attack.ani", 10, 10), testing::IsEmpty());
    EXPECT_THAT(Collect("man_attack.ani", 10, 9.5f), testing::ElementsAre("SND:whoosh"));
    EXPECT_THAT(Collect("man_attack.ani", 4, -1), testing::ElementsAre("WP_TRL_ON:"));
}

TEST_F(ChrEvents, RefusesRepeatedPacksAndEntriesWithoutTheirEvent)
{
    for (const char* text : {"a.ani ; a.ani ;", "b.ani 3", "c.ani 3 HIT", "d.ani 3 HIT :", "e.ani 3 HIT / 1 of"})
    {
        EXPECT_FALSE(Load(text)) << text;
        CY3DChrEventGenerator::Release();
    }
    // Text may end right after an argument, while ending right after the event name is refused
    // above.
    EXPECT_TRUE(Load("f.ani 3 HIT : x"));
    EXPECT_EQ(Events("f.ani")->size(), 1u);
}

TEST_F(ChrEvents, FiresByChance)
{
    // "5 in 0" fires on each pass. Events on one frame keep their text order, so ALWAYS stays last
    // and size minus one counts HALF.
    ASSERT_TRUE(Load("p.ani 1 HALF / 1 in 2 1 ALWAYS / 5 in 0 ;"));
    SeedRandom(7);
    int halves = 0;
    for (int pass = 0; pass < 1000; ++pass)
    {
        const auto fired = Collect("p.ani", 1, 0);
        halves += static_cast<int>(fired.size()) - 1;
        ASSERT_EQ(fired.back(), "ALWAYS:");
    }
    EXPECT_GT(halves, 400);
    EXPECT_LT(halves, 600);
}
