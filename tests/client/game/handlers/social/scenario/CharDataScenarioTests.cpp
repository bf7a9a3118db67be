#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

namespace
{
constexpr CreatureId kElder = 0x40000003;
constexpr uint16_t kLetterQuest = 1;

/// The names of the world effects now playing.
std::vector<std::string> PlayingEffects()
{
    std::vector<std::string> names;
    CEffectMgr& effects = GetEffectMgr();
    // An index may yield no script; it is left out, so the list can be shorter than the effect
    // count.
    for (int32_t i = 0; i < effects.GetWorldEffectCount(); ++i)
        if (const CEffectScript* script = effects.GetWorldEffect(static_cast<size_t>(i)))
            names.push_back(script->GetName());
    return names;
}

bool IsPlaying(const std::string& name)
{
    const std::vector<std::string> names = PlayingEffects();
    return std::find(names.begin(), names.end(), name) != names.end();
}

class CharDataScenario : public testing::Test
{
protected:
    // The order matters: the connection and the character are fetched once the world is reached
    // and no message box is open. An ASSERT inside ReachWorld ends that function alone, so without
    // the wrapper around it SetUp would run on after a failure.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
        link = game.Server().Client(standin::Service::Game);
        ASSERT_NE(link, nullptr);
        own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(own->GetModel(), nullptr);
    }

    test::CScenario game;
    standin::CConnection* link = nullptr;
    TAVCreature* own = nullptr;
};

TEST_F(CharDataScenario, ARewardPlaysItsEffectFromTheCharactersModel)
{
    const CreatureId id = test::CScenario::Network().ownCharacterId;
    CByteWriter body;
    // The second word names the rewarded character and the fourth picks the effect: 3 plays
    // b04.esf here, and below 8 plays b09.esf.
    body.U32(0).U32(id).U32(1).U32(3).U32(0);
    link->Send({Command::CharEventReward, body.Take()});
    ASSERT_TRUE(game.StepUntil([] { return IsPlaying("b04.esf"); }));

    // Another character's reward plays only while that character is in view.
    CByteWriter away;
    away.U32(0).U32(0x0BADF00D).U32(1).U32(6).U32(0);
    link->Send({Command::CharEventReward, away.Take()});
    // Sent after the absent character's reward on the same connection. Once b09.esf plays, the
    // earlier packet has had its turn as well, so a missing b07.esf means it was passed over and
    // not that it is still on its way.
    CByteWriter again;
    again.U32(0).U32(id).U32(1).U32(8).U32(0);
    link->Send({Command::CharEventReward, again.Take()});
    ASSERT_TRUE(game.StepUntil([] { return IsPlaying("b09.esf"); }));
    EXPECT_FALSE(IsPlaying("b07.esf"));
}

TEST_F(CharDataScenario, AWarpIntoTheReturnZoneKeepsTheZoneLeftAndPlacesTheCharacter)
{
    CNetworkData& network = test::CScenario::Network();
    const int32_t zoneBefore = network.zone.zone;
    // If the character began in zone 100, the wait below would end at once, before the warp was
    // handled.
    ASSERT_NE(zoneBefore, 100);
    CByteWriter body;
    // The position as x, y and z, then the zone. One unit here is 100 of the model's: 14.5 becomes
    // 1450 and 14.25 becomes 1425.
    body.F32(14.5f).F32(0.1f).F32(14.25f).U8(100).U32(0).U8(1);
    link->Send({Command::CharWarp, body.Take()});
    ASSERT_TRUE(game.StepUntil([&] { return network.zone.zone == 100; }));
    EXPECT_EQ(network.zone.zoneValue, zoneBefore);
    const CVector3 at = own->GetModel()->GetPosition();
    EXPECT_NEAR(at.x, 1450.0f, 0.5f);
    EXPECT_NEAR(at.z, 1425.0f, 0.5f);
}

TEST(VillageScenario, TheVillagersStandInTheZoneTheAccountPlays)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    EXPECT_NE(CNPCMgr::GetInstance().FindNPC(kElder), nullptr);
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kElder) != nullptr; }))
        << "the elder was not placed near the character";

    // The elder's offer names the elder in the start reply, and the quest runs.
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    process->OfferQuest(kElder, kLetterQuest);
    CQuestOfferDlg* offer = GetQuestOfferDlg();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return offer->IsVisible(); }));
    EXPECT_EQ(offer->GetNpc(), kElder);
    game.Click(offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept));
    const standin::Request start = game.Server().WaitForRequest(Command::CharStartQuest);
    CByteReader sent = start.Reader();
    // The first word is passed over; the elder's id is the second.
    sent.U32();
    EXPECT_EQ(sent.U32(), kElder);
    CCharStatus& status = test::CScenario::Game().status;
    // The quest runs, and the server's start trigger takes it on to its second phase.
    ASSERT_TRUE(game.StepUntil([&] {
        const QuestEntry* quest = status.FindQuest(kLetterQuest);
        return quest && quest->phaseNumber == 2;
    }));
}

TEST(VillageScenario, AnotherPlayerStandsOnTheVillageGround)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    constexpr CreatureId kMaren = 6001;
    ASSERT_TRUE(game.StepUntil([] {
        const TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
        return maren != nullptr && maren->GetModel() != nullptr;
    }));
    // The model may have come up in the very last step, so the game runs on a little before its
    // height is read.
    game.Step(5);
    // Another player is not held to the ground: a body left above it casts its shadow off its feet, along the sun.
    const CVector3 feet = GetCreatureMgr().GetCreature(kMaren)->GetModel()->GetPosition();
    EXPECT_NEAR(feet.y, CTerrain::GetInstance().GetHeight(feet), 5.0f);
}
} // namespace
