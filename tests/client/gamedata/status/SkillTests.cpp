/*
 * Exercises the skill side of the character status against a small set of skill and item rows:
 * which books may be read, what blocks a skill, how far a step is lowered, how the skill lists are
 * rebuilt and how cooldowns run. The fixture loads its rows once its base has set the host and the
 * character. A test then arranges learned skills, quick slot 0 or the host's flags, calls
 * m_status, and compares the answer or the lines the recording host wrote. Skill numbers are
 * decimal in the rows but often hexadecimal in the tests: 0x9106 is 37126 and 0x8503 is 34051.
 */
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/gamedata/status/StatusTest.h"

namespace
{
using testing::ElementsAre;

class Skills : public StatusTest
{
protected:
    Skills()
    {
        UseTables(R"(
skill 4115 "Greet" type=action
skill 4129 "Sprinter" type=ability value=3
skill 4130 "Costly" type=ability points=1
skill 16385 "Wave" motion=WAVE
skill 33025 "Cleave" needs=STR,2,DEX,1 cost=10,5,1 coolDown=1000 lock=9 linked=33026
skill 33026 "Backhand" parent=33025
skill 33027 "Kick" classSkill=1 needs=LEVEL,5
skill 34051 "Sacrifice"
skill 34821 "Hide"
skill 37126 "Blood price"
skill 40449 "Run"
skill 40450 "Rest"
skill 40451 "Sprint"
item 1 "Book" type=SKILLBOOK skill=33025,0
item 2 "Book" type=SKILLBOOK skill=33025,1
item 3 "Book" type=SKILLBOOK skill=33025,0 classes=2
item 4 "Book" type=SKILLBOOK skill=4129,2
item 5 "Book" type=SKILLBOOK skill=4130,0
item 6 "Potion" type=POTION
item 7 "Tonic" type=POTION flags=usable skill=33025,0)");
    }

    // Puts the skill into quick slot 0 and selects that same item, so a change made through the
    // returned reference is what the status sees. Use the reference only until slot 0 is filled
    // again, which the next Select does.
    CSlotItem& Select(uint16_t id, SkillStep step = {0, 1})
    {
        m_status.SetQuickSlot(0, CSlotItem::CreateSkill(id, step, ContainerKind::QuickSlot, 0));
        m_status.SetSelectedItem(m_status.GetQuickSlot(0));
        return *m_status.GetQuickSlot(0);
    }
};

TEST_F(Skills, JudgesBooks)
{
    struct Case
    {
        uint16_t book;
        LearnedSkillRecord learned;
        int code;
        uint16_t count = 1;
    };
    const Case cases[] = {{1, {}, 1},
                          {1, {}, 5, 40},
                          {2, {}, 4},
                          {3, {}, 9},
                          {1, {33025, 1}, 4},
                          {1, {33025, 0, 6}, 3},
                          {1, {33025, 0, 1}, 2},
                          {1, {33025}, 1},
                          {4, {4129, 1}, 1},
                          {4, {4129, 2}, 3},
                          {4, {4129, 0}, 2},
                          {4, {}, 4},
                          {4, {}, 10, 999},
                          {5, {}, 11},
                          {6, {}, 6}};
    for (const Case& test : cases)
    {
        Learn({test.learned});
        // Learn has just replaced the record and set its count to 1, so the case's count must be
        // written afterwards. This lets 40 or 999 be tried with a single entry in the list.
        m_status.learnedSkills.learnedCount = test.count;
        Recompute();
        EXPECT_EQ(static_cast<int>(m_status.CanUseSkillBook(*Make(test.book))), test.code) << &test - cases;
    }
    m_status.learnedSkills.skillPoints = 1;
    EXPECT_EQ(m_status.CanUseSkillBook(*Make(1)), SkillBookVerdict::Unusable);

    // 33026 is not learned itself; its row names 33025 as parent, and the lookup returns the
    // parent's entry.
    Learn({{33025}});
    EXPECT_EQ(m_status.FindLearnedSkill(33026), &m_status.learnedSkills.entries[0]);
}

TEST_F(Skills, ChecksTheSelectedSkill)
{
    using enum SkillUseVerdict;
    EXPECT_EQ(m_status.GetSkillUseBlock(), NothingSelected);
    const auto check = [&](uint16_t id, SkillStep step, int hitPoints) {
        Select(id, step);
        m_host.vitals->hitPoints = hitPoints;
        return m_status.GetSkillUseBlock();
    };
    EXPECT_EQ(check(0x9106, {0, 1}, 19), TooFewHitPoints);
    EXPECT_EQ(check(0x9106, {0, 1}, 20), Usable);
    EXPECT_EQ(check(0x8503, {0, 2}, 119), TooFewHitPoints);
    EXPECT_EQ(check(0x8503, {0, 2}, 121), Usable);
    // At step {4, 0} the limit is a fixed 10000 hit points. Reaching it moves the answer on to the
    // mana check, which shows the order of the two.
    EXPECT_EQ(check(0x8503, {4, 0}, 9999), BelowFixedHitPoints);
    EXPECT_EQ(check(0x8503, {4, 0}, 10000), BelowFixedMana);
    m_status.castleFlag = false;
    m_host.timedFlag = true;
    // The castle flag is clear and the timed flag is set for both lines, so the answer depends on
    // the skill alone.
    EXPECT_EQ(check(0x8805, {}, 1), CastleFlagClear);
    EXPECT_EQ(check(0x4001, {}, 1), TimedFlagSet);
    Select(33025).SetCooldown(0, false);
    EXPECT_EQ(m_status.GetSkillUseBlock(), CoolingDown);
    // The selected item is still cooling down here, so an absent creature takes precedence over
    // the cooldown.
    m_host.vitals.reset();
    EXPECT_EQ(m_status.GetSkillUseBlock(), NoCreature);
}

TEST_F(Skills, AttributesAndManaLowerTheStep)
{
    m_status.character.stats.attributes = {33, 29, 20, 20, 20};
    Recompute();
    Select(33025);
    EXPECT_EQ(m_status.CheckSkillStatRequirement({3, 0}), (SkillStep{1, 1}));
    EXPECT_EQ(m_status.CheckSkillStatRequirement({0, 4}), (SkillStep{0, 4}));
    // The limits lie between neighbouring mana values: 16 gives step index 0 and 17 gives 1, while
    // 46 stops at 5 and 47 reaches 18.
    for (const auto& [mana, steps] : {std::pair{16, 0}, {17, 1}, {46, 5}, {47, 18}})
    {
        m_status.character.mana = static_cast<uint16_t>(mana);
        EXPECT_EQ(m_status.LimitSkillByMana({3, 0}).Index(), steps);
    }
    // 33027 needs level 5 and the character is level 1, so the default step comes back.
    Select(33027);
    EXPECT_EQ(m_status.CheckSkillStatRequirement({3, 0}), SkillStep());
}

TEST_F(Skills, UsesASkillOrSaysWhyNot)
{
    m_status.UseSkill(16385, 1);
    const SlotPtr emote = CSlotItem::CreateSkill(16385, {}, ContainerKind::SkillList, 0);
    // The list takes a raw pointer, so emote must stay alive for as long as UseSkill searches it.
    // Before this line the same call ends in text 814.
    m_status.extraSkills.push_back(emote.get());
    m_status.UseSkill(16385, 1);
    m_status.UseSkill(16385, 7);
    m_host.timedFlag = true;
    m_status.UseSkill(16385, 1);
    // The timed flag is still set, yet the last use reports text 143 and not 4238: the cooldown is
    // tested first.
    emote->cooldown.remaining = 1;
    m_status.UseSkill(16385, 1);
    EXPECT_THAT(TakeCalls(), ElementsAre("text 814", "motion WAVE", "start 4001 7", "text 4238", "text 143"));
}

TEST_F(Skills, RebuildsTheListsAndTheToggles)
{
    // Two of these records yield no line: the second one for 33025, with 9, and 0x8FFF, which has
    // no row. The learned 33025 brings its child 33026 along at the same grade and index.
    Learn({{4129}, {33025, 1, 2}, {33025, 9}, {0x8FFF}});
    m_status.RebuildSkillList();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("line 3 1013 0 at 255", "line 0 9e03 2 at 0", "line 0 9e02 0 at 1", "line 0 8103 0 at 2",
                            "line 3 1021 0 at 0", "line 1 8101 1 at 1", "line 2 8102 1 at 1"));
    EXPECT_EQ(m_status.skillSlots[0]->GetPos().word, 0x14);
    EXPECT_EQ(m_status.FindItemSkillCode(9), 33025);
    EXPECT_EQ(m_status.FindItemSkillCode(74), 0x99A1);

    // Total and remaining must survive the refresh. The third field is left at its default here
    // and has to read 2 afterwards.
    Select(40451).cooldown = {.total = 900, .remaining = 400};
    m_status.SetQuickSlot(5, CSlotItem::CreateSkill(40449, {}, ContainerKind::QuickSlot, 5));
    m_status.RefreshToggleAbilities();
    EXPECT_THAT(TakeCalls(), ElementsAre("release 5"));
    ASSERT_EQ(m_status.GetSelectedItem(), m_status.GetQuickSlot(0));
    EXPECT_EQ(m_status.GetSelectedItem()->cooldown, (SlotCooldown{900, 400, 2}));
}

TEST_F(Skills, CooldownsRunInRealTimeUnlessHeldOrFrozen)
{
    CManualClock clock;
    RegisterGameTimers();
    UpdateFrameTimers();
    // One pass is 100 ms: the clock moves, the frame timers take up the new time, and then the
    // slot counts it off.
    const auto pass = [&](CSlotItem& slot) {
        clock.Advance(100);
        UpdateFrameTimers();
        slot.UpdateCooldown();
        return slot.cooldown.remaining;
    };

    CSlotItem& skill = Select(33025);
    EXPECT_EQ(skill.SetCooldown(0, true), 1000u);
    EXPECT_EQ(pass(skill), 1000);
    m_status.ReleaseSkillItems();
    EXPECT_NEAR(pass(skill), 900, 3);
    // A frozen creature's cooldown runs at about half speed, so 100 ms take some 50 from the 900
    // left.
    m_host.frozen = true;
    EXPECT_NEAR(pass(skill), 850, 5);
    EXPECT_EQ(CSlotItem::CreateSkillCopy(skill)->cooldown, skill.cooldown);
    // Less is left than one pass takes even at half speed, so the count has to stop at 0 and not
    // wrap.
    skill.cooldown.remaining = 10;
    EXPECT_EQ(pass(skill), 0);

    // Item 7 carries skill 33025 and so picks up that skill's 1000 in total and the 300 left. Item
    // 6 has no skill and starts with nothing remaining.
    m_status.cooldowns[33025] = 300;
    EXPECT_EQ(Make(6)->cooldown, (SlotCooldown{14000, 0}));
    EXPECT_EQ(Make(7)->cooldown, (SlotCooldown{1000, 300}));
    EXPECT_EQ(Make(7)->SetCooldown(0, false, 0, 5000), 1000u);
    EXPECT_FALSE(m_status.IsItemCooldownFree(*Make(7)));

    EXPECT_EQ(skill.GetSkillID(true), 33026);
    m_host.casting = true;
    EXPECT_EQ(skill.GetProtoID(), 33026);
}
} // namespace
