#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character, a fighter
constexpr uint32_t kGreyWolf = 0x80010001;
constexpr uint16_t kBattleCry = 0x8105;
constexpr uint16_t kFocus = 0x9E01;
constexpr uint16_t kGuard = 0x9E02;

class ChantFeature : public test::StandInClient
{
protected:
    explicit ChantFeature(ServerOptions options = {}) : StandInClient(std::move(options))
    {
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    /// What a switch brought: the attack reply and the status-effect notice behind it, if one came.
    struct Switched
    {
        CharAttackReply reply;
        std::optional<CharEnchantInfoReply> notice;
    };

    /// The client's switch-on of a chant: an attack with the skill on the character itself, at that grade, whose value
    /// byte carries the level of the skill.
    Switched SwitchOn(uint16_t skill, uint8_t grade = 0, uint8_t level = 1, uint32_t target = kCharacter)
    {
        return Switch(skill, grade, level, target);
    }

    /// The client's switch-off: the same attack at grade 0 with a value byte of 0.
    Switched SwitchOff(uint16_t skill) { return Switch(skill, 0, 0, kCharacter); }

    Switched Switch(uint16_t skill, uint8_t grade, uint8_t value, uint32_t target)
    {
        CByteWriter attack;
        attack.Zeros(16).U32(kCharacter).U16(skill).U8(static_cast<uint8_t>(grade << 4 | 1 << 1)).U8(value).Zeros(12);
        attack.U8(1).U32(target).Zeros(36);
        const size_t before = log.packets.size();
        const auto reply = ReadCharAttack(AnswerPacket(Command::CharAttack, attack.Take()));
        EXPECT_TRUE(reply.Succeeded());
        // A request behind it that changes nothing, whose answer follows whatever the switch brought.
        CByteWriter options;
        options.U32(kCharacter).U16(0);
        AnswerPacket(Command::CharControlOption, options.Take());
        Switched switched{.reply = reply.body};
        for (size_t i = before; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(Command::CharEnchantInfo))
                if (const auto notice = ReadCharEnchantInfo(log.packets[i]); notice.Succeeded())
                    switched.notice = notice.body;
        return switched;
    }

    uint16_t Mana()
    {
        const auto lock = server.Lock();
        return server.State<WorldState>().ownMana;
    }
};

TEST_F(ChantFeature, BattleCryPaysItsManaAndLaysItsEffectOnTheCharacterUntilTheNextSwitchTakesItOff)
{
    const uint16_t before = Mana();
    ASSERT_GT(before, 20);

    const Switched on = SwitchOn(kBattleCry);
    // 6 at level 0 and 1 more for each level.
    EXPECT_EQ(on.reply.mana, before - 7);
    EXPECT_TRUE(on.reply.targets.empty());
    ASSERT_TRUE(on.notice);
    EXPECT_EQ(on.notice->creatureId, kCharacter);
    EXPECT_EQ(on.notice->kind, 1);
    EXPECT_EQ(on.notice->level, 1);
    EXPECT_GT(on.notice->seconds, 60u);
    EXPECT_TRUE(on.notice->started);

    // The switch-off names grade 0 whatever the grade was; it costs nothing.
    const Switched off = SwitchOff(kBattleCry);
    EXPECT_EQ(off.reply.mana, before - 7);
    ASSERT_TRUE(off.notice);
    EXPECT_EQ(off.notice->kind, 1);
    EXPECT_FALSE(off.notice->started);

    const Switched again = SwitchOn(kBattleCry);
    EXPECT_EQ(again.reply.mana, before - 14);
    ASSERT_TRUE(again.notice);
    EXPECT_TRUE(again.notice->started);
}

TEST_F(ChantFeature, FocusAndGuardCostNothingAndEachKeepsItsOwnEffect)
{
    const uint16_t before = Mana();
    const Switched focus = SwitchOn(kFocus);
    const Switched guard = SwitchOn(kGuard);
    ASSERT_TRUE(focus.notice && guard.notice);
    EXPECT_EQ(focus.notice->kind, 13);
    EXPECT_EQ(guard.notice->kind, 18);
    EXPECT_TRUE(focus.notice->started && guard.notice->started);
    EXPECT_EQ(guard.reply.mana, before);

    // Switching Focus off leaves Guard on.
    const Switched focusOff = SwitchOff(kFocus);
    ASSERT_TRUE(focusOff.notice);
    EXPECT_EQ(focusOff.notice->kind, 13);
    EXPECT_FALSE(focusOff.notice->started);
    const Switched guardOff = SwitchOff(kGuard);
    ASSERT_TRUE(guardOff.notice);
    EXPECT_EQ(guardOff.notice->kind, 18);
    EXPECT_FALSE(guardOff.notice->started);
}

TEST_F(ChantFeature, AToggleAimedAtAWolfIsAPlainBlowAndNoChant)
{
    const Switched struck = SwitchOn(kGuard, 0, 1, kGreyWolf);
    EXPECT_FALSE(struck.notice);
    ASSERT_EQ(struck.reply.targets.size(), 1u);
    EXPECT_EQ(struck.reply.targets.front().targetId, kGreyWolf);
}

TEST_F(ChantFeature, AChantRunsAtTheLevelThatItsSwitchNamesAndOnlyASwitchOnStartsIt)
{
    const uint16_t before = Mana();
    // A switch-off for a chant that is not on, as the client sends for one that ran out, starts nothing.
    const Switched off = SwitchOff(kBattleCry);
    EXPECT_FALSE(off.notice);
    EXPECT_EQ(off.reply.mana, before);

    // 6, and 1 for each of the three levels.
    const Switched on = SwitchOn(kBattleCry, 0, 3);
    EXPECT_EQ(on.reply.mana, before - 9);
    ASSERT_TRUE(on.notice);
    EXPECT_TRUE(on.notice->started);
    EXPECT_EQ(on.notice->level, 3);

    // A second switch-on leaves the running chant as it is.
    const Switched twice = SwitchOn(kBattleCry, 0, 3);
    EXPECT_FALSE(twice.notice);
    EXPECT_EQ(twice.reply.mana, before - 9);
}

TEST_F(ChantFeature, ASwitchOnThatTheManaDoesNotCoverIsToldAsTheEffectsEnd)
{
    {
        const auto lock = server.Lock();
        server.State<WorldState>().ownMana = 6;
    }
    const Switched refused = SwitchOn(kBattleCry);
    EXPECT_EQ(refused.reply.mana, 6);
    ASSERT_TRUE(refused.notice) << "the client was left holding the chant as on";
    EXPECT_EQ(refused.notice->kind, 1);
    EXPECT_FALSE(refused.notice->started);
    const auto lock = server.Lock();
    EXPECT_TRUE(server.State<WorldState>().ownChants.empty());
}

TEST_F(ChantFeature, TheChantsEndWhenTheCharacterLeavesTheWorld)
{
    ASSERT_TRUE(SwitchOn(kFocus).notice);
    // Back from the character select: the client starts with no status effect, and so does the character.
    ASSERT_TRUE(EnterWorld(kCharacter));
    const Switched on = SwitchOn(kFocus);
    ASSERT_TRUE(on.notice);
    EXPECT_TRUE(on.notice->started);
}

class ChantUpkeep : public ChantFeature
{
protected:
    ChantUpkeep() : ChantFeature({.chantUpkeepPeriod = std::chrono::milliseconds(40)}) {}
};

TEST_F(ChantUpkeep, AChantThatCostsManaDrawsItAgainAtEveryTurnAndEndsWhenTheManaNoLongerCoversIt)
{
    {
        const auto lock = server.Lock();
        server.State<WorldState>().ownMana = 20;
    }
    const size_t from = log.packets.size();
    ASSERT_EQ(SwitchOn(kBattleCry).reply.mana, 13);
    ASSERT_TRUE(SwitchOn(kFocus).notice);

    // 13 pays one more turn, and 6 none.
    std::optional<CharEnchantInfoReply> ended;
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        for (size_t i = from; i < log.packets.size() && !ended; ++i)
            if (log.packets[i][1] == uint8_t(Command::CharEnchantInfo))
                if (const auto notice = ReadCharEnchantInfo(log.packets[i]); notice.Succeeded() && !notice->started)
                    ended = notice.body;
        return ended.has_value();
    }));
    EXPECT_EQ(ended->kind, 1) << "Focus costs nothing and stays";
    std::vector<uint16_t> told;
    for (size_t i = from; i < log.packets.size(); ++i)
        if (log.packets[i][1] == uint8_t(Command::CharHPRegen))
            if (const auto vitals = ReadCharHPRegen(log.packets[i]); vitals.Succeeded())
                told.push_back(vitals->mana);
    EXPECT_EQ(told, std::vector<uint16_t>{6});
    EXPECT_EQ(Mana(), 6);
}

// A chant is the living character's: the bite that fells him ends each one, told to the client, and the respawn does
// not bring them back.
TEST_F(ChantFeature, TheBiteThatFellsTheCharacterEndsHisChants)
{
    ASSERT_TRUE(SwitchOn(kBattleCry).notice);
    ASSERT_TRUE(SwitchOn(kGuard).notice);
    {
        const auto lock = server.Lock();
        server.State<WorldState>().ownHitPoints = 1;
    }
    const size_t from = log.packets.size();
    CByteWriter attack;
    attack.Zeros(16).U32(kCharacter).Zeros(16).U8(1).U32(kGreyWolf).Zeros(36);
    const auto bitten = ReadCharAttacked(AnswerPacket(Command::CharAttack, attack.Take(), Command::CharAttacked));
    ASSERT_TRUE(bitten.Succeeded());
    ASSERT_EQ(bitten->hitPoints, 0);
    // A request behind the bite, whose answer follows whatever the bite brought.
    CByteWriter options;
    options.U32(kCharacter).U16(0);
    AnswerPacket(Command::CharControlOption, options.Take());

    std::vector<uint8_t> ended;
    for (size_t i = from; i < log.packets.size(); ++i)
        if (log.packets[i][1] == uint8_t(Command::CharEnchantInfo))
            if (const auto notice = ReadCharEnchantInfo(log.packets[i]); notice.Succeeded())
            {
                EXPECT_FALSE(notice->started);
                EXPECT_EQ(notice->creatureId, kCharacter);
                ended.push_back(notice->kind);
            }
    std::ranges::sort(ended);
    EXPECT_EQ(ended, (std::vector<uint8_t>{1, 18}));
    {
        const auto lock = server.Lock();
        EXPECT_TRUE(server.State<WorldState>().ownChants.empty());
    }
}
} // namespace
