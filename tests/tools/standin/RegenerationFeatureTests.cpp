#include "client/gamedata/status/AttributeSet.h"
#include "client/gamedata/status/StatusRecord.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "common/base/ByteWriter.h"
#include "tests/support/Environment.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace standin;
using namespace std::chrono_literals;

constexpr uint32_t kCharacter = 5001; // the first sample character
constexpr uint32_t kGreyWolf = 0x80010001;
constexpr std::chrono::milliseconds kPeriod{40};

class RegenerationFeature : public test::StandInClient
{
protected:
    RegenerationFeature() : StandInClient({.regenerationPeriod = kPeriod}) { Connect(); }

    /// The login's character record, and what the client computes of its status from it.
    struct Entered
    {
        CharacterRecord character;
        StatusRecord status;
    };
    Entered Enter()
    {
        const Reply<CharLoginReply> reply = ReadCharLogin(AnswerPacket(Command::CharLogin, LoginBody()));
        EXPECT_TRUE(reply.Succeeded() && reply->character);
        if (!reply.Succeeded() || !reply->character)
            return {};
        Entered entered{.character = *reply->character};
        entered.status.ComputeBase(AttributeSet::From(entered.character.stats.attributes),
                                   entered.character.profile.level,
                                   static_cast<uint8_t>(entered.character.profile.classId));
        return entered;
    }

    static Bytes LoginBody()
    {
        CByteWriter login;
        login.U32(0).U32(kCharacter);
        return login.Take();
    }

    /// One swing at the grey wolf, which bites back; gives the hit points that the bite left.
    uint16_t FightTheWolf()
    {
        CByteWriter attack;
        attack.Zeros(16).U32(kCharacter).Zeros(16).U8(1).U32(kGreyWolf).Zeros(36);
        const auto bitten = ReadCharAttacked(AnswerPacket(Command::CharAttack, attack.Take(), Command::CharAttacked));
        EXPECT_TRUE(bitten.Succeeded());
        return bitten.Succeeded() ? bitten->hitPoints : 0;
    }

    /// A blow at the grey wolf with that attack id, and that level in the record's step byte; gives the mana that the
    /// reply leaves the character.
    uint16_t Strike(uint16_t attackId, uint8_t level)
    {
        CByteWriter attack;
        attack.Zeros(16).U32(kCharacter).U16(attackId).U8(static_cast<uint8_t>(level << 1)).Zeros(13);
        attack.U8(1).U32(kGreyWolf).Zeros(36);
        const auto reply = ReadCharAttack(AnswerPacket(Command::CharAttack, attack.Take()));
        EXPECT_TRUE(reply.Succeeded());
        return reply.Succeeded() ? reply->mana : 0;
    }

    /// The regeneration notices from the log's packet `from` on.
    std::vector<CharHPRegenReply> Notices(size_t from = 0) const
    {
        std::vector<CharHPRegenReply> notices;
        for (size_t i = from; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(Command::CharHPRegen))
                if (const auto notice = ReadCharHPRegen(log.packets[i]); notice.Succeeded())
                    notices.push_back(notice.body);
        return notices;
    }

    /// Lets many periods pass, and gives what came meanwhile.
    std::vector<CharHPRegenReply> NoticesOverManyPeriods()
    {
        const size_t from = log.packets.size();
        for (int i = 0; i < 10; ++i)
        {
            std::this_thread::sleep_for(kPeriod);
            manager.Update(kAllBlocks);
        }
        return Notices(from);
    }
};

TEST_F(RegenerationFeature, HitPointsAndManaComeBackByTheNaturalAmountUpToTheMaximaAndStopThere)
{
    {
        const auto lock = server.Lock();
        server.State<WorldState>().ownMana = 1;
    }
    const size_t sinceLogin = log.packets.size();
    const Entered entered = Enter();
    const StatusRecord& status = entered.status;
    ASSERT_GT(status.hpRegen, 0);
    ASSERT_GT(status.mpRegen, 0);
    ASSERT_EQ(entered.character.mana, 1);
    const size_t sinceBite = log.packets.size();
    const uint16_t bitten = FightTheWolf();
    ASSERT_LT(bitten, status.maxHP);
    // A turn of the regeneration may fall between the blow and the bite, at full hit points: count from the bite on.
    size_t afterBite = sinceBite;
    for (size_t i = sinceBite; i < log.packets.size(); ++i)
        if (log.packets[i][1] == uint8_t(Command::CharAttacked))
            afterBite = i + 1;

    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        const auto notices = Notices(afterBite);
        return !notices.empty() && notices.back().hitPoints == status.maxHP && notices.back().mana == status.maxMP;
    }));
    // Each notice names the own character and adds a tick's worth to what the last one told, up to the maximum: mana
    // from the login on, hit points from the bite on.
    int mana = entered.character.mana;
    for (const CharHPRegenReply& notice : Notices(sinceLogin))
    {
        EXPECT_EQ(notice.characterId, kCharacter);
        EXPECT_EQ(notice.mana, std::min(mana + status.mpRegen, int{status.maxMP}));
        mana = notice.mana;
    }
    int hitPoints = bitten;
    for (const CharHPRegenReply& notice : Notices(afterBite))
    {
        EXPECT_EQ(notice.hitPoints, std::min(hitPoints + status.hpRegen, int{status.maxHP}));
        hitPoints = notice.hitPoints;
    }
    EXPECT_TRUE(NoticesOverManyPeriods().empty()) << "nothing more to give at full bars";

    // The server's own record went up with them: the next entry brings the full bars.
    const Entered again = Enter();
    EXPECT_EQ(again.character.hitPoints, status.maxHP);
    EXPECT_EQ(again.character.mana, status.maxMP);
}

TEST_F(RegenerationFeature, NeitherACharacterOutsideTheWorldNorADeadOneRegainsAnything)
{
    WorldState& world = server.State<WorldState>();
    {
        const auto lock = server.Lock();
        world.ownHitPoints = 0;
        world.ownMana = 1;
    }
    EXPECT_TRUE(NoticesOverManyPeriods().empty()) << "before the login";
    const Entered dead = Enter();
    EXPECT_EQ(dead.character.hitPoints, 0);
    EXPECT_TRUE(NoticesOverManyPeriods().empty()) << "while dead";

    // The respawn brings it back whole; wounded again after it, it heals.
    CByteWriter respawn;
    respawn.U32(kCharacter);
    AnswerPacket(Command::CharRespawn, respawn.Take());
    const size_t sinceBite = log.packets.size();
    const uint16_t bitten = FightTheWolf();
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return !Notices(sinceBite).empty();
    }));
    EXPECT_EQ(Notices(sinceBite).front().hitPoints, std::min(bitten + dead.status.hpRegen, int{dead.status.maxHP}));
}

TEST_F(RegenerationFeature, ASkillsBlowCostsTheManaOfItsLevelWhichThenComesBack)
{
    const Entered entered = Enter();
    const uint16_t full = entered.status.maxMP;
    ASSERT_EQ(entered.character.mana, full);
    EXPECT_EQ(Strike(0, 0), full) << "a plain blow is free";
    // The sample's Power Strike costs 10, and 2 more for each level; the character knows it at level 1.
    const size_t sinceSkill = log.packets.size();
    EXPECT_EQ(Strike(0x8102, 1), full - 12);
    ASSERT_TRUE(test::WaitUntil([&] {
        manager.Update(kAllBlocks);
        return !Notices(sinceSkill).empty();
    }));
    EXPECT_EQ(Notices(sinceSkill).front().mana, std::min(full - 12 + entered.status.mpRegen, int{full}));
}
} // namespace
