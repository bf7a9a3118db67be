#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/option/OptionDlg.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "common/base/ByteWriter.h"
#include "common/base/Clock.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kWolf = 0x80010001;
constexpr uint16_t kMend = 0x8401;

/// The height of the creature's figure as it is posed now.
float FigureHeight(const TAVCreature& creature)
{
    CVector3 low, high;
    creature.GetModel()->GetBounds(low, high);
    return high.y - low.y;
}

/// Casts the healing skill on oneself, as Ctrl aims it, up to the cast going out.
void CastMendOnSelf(test::CScenario& game, TAVCreature& own)
{
    CGameData& data = test::CScenario::Game();
    data.status.skillSlots[0] = CSlotItem::CreateSkill(kMend, {0, 1}, ContainerKind::SkillList, 0);
    ASSERT_NE(data.status.skillSlots[0], nullptr);
    data.status.SetSelectedItem(data.status.skillSlots[0].get());
    game.HoldKey(VK_CONTROL);
    game.Step();
    own.motion.casting = true;
    GetCharacterControl().aim.startTime = TickCount();
    ASSERT_TRUE(game.WaitForRequest(Command::CharCastObject));
    CByteReader cast = game.LastRequest().Reader();
    cast.Bytes(16);
    EXPECT_EQ(cast.U16(), kMend);
    game.ReleaseKey(VK_CONTROL);
    ASSERT_TRUE(game.StepUntil([&] { return data.GetGameProcess()->castingEffect == nullptr; }));
}

/// A killed wolf lies dead, or has already left the view.
bool IsDown(uint32_t id)
{
    const TAVCreature* wolf = GetCreatureMgr().GetCreature(id);
    return !wolf || wolf->motion.dead;
}

/// A plain swing at the wolf, as the attack resolution sends it.
bool SwingAt(uint32_t target)
{
    CNetworkData& network = test::CScenario::Network();
    CharAttackRequest request{.attackerId = network.ownCharacterId};
    request.targets.count = 1;
    request.targets.ids[0] = target;
    return SendCharAttack(GameLink(), request);
}

TEST(Fight, APlayerKillsAWolfCastsASkillFallsDeadAndRespawns)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kWolf) != nullptr; }));
    const uint32_t own = test::CScenario::Network().ownCharacterId;

    // The first swing hurts the wolf, floats its number and brings a bite, which floats the player's.
    ASSERT_TRUE(SwingAt(kWolf));
    ASSERT_TRUE(game.StepUntil([] {
        const CharData* wolf = GetCreatureMgr().GetCharDataMgr().GetCharData(kWolf);
        return wolf && wolf->vitals.hitPoints < 120;
    }));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.hitPoints < 400; }));
    EXPECT_GT(GetCreatureMgr().GetCreature(kWolf)->GetDamageNumbers()->GetCount(), 0u);
    game.Capture("fight-hit");

    // Swings until it falls; the kill is worth experience.
    const uint64_t experience = test::CScenario::Game().status.character.experience;
    for (int swing = 0; swing < 4 && !IsDown(kWolf); ++swing)
    {
        const uint32_t left = GetCreatureMgr().GetCharDataMgr().GetCharData(kWolf)->vitals.hitPoints;
        ASSERT_TRUE(SwingAt(kWolf));
        ASSERT_TRUE(game.StepUntil([&] {
            const CharData* wolf = GetCreatureMgr().GetCharDataMgr().GetCharData(kWolf);
            return IsDown(kWolf) || !wolf || wolf->vitals.hitPoints < left;
        }));
    }
    EXPECT_TRUE(IsDown(kWolf));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.experience > experience; }));

    // A healing cast goes out, with the wolves still about.
    TAVCreature* self = GetCreatureMgr().GetCreature(own);
    ASSERT_NE(self, nullptr);
    const float standing = FigureHeight(*self);
    ASSERT_NO_FATAL_FAILURE(CastMendOnSelf(game, *self));
    game.Capture("fight-cast");

    // The other wolves bite the player to death while it swings at nothing; the respawn brings it back whole.
    while (test::CScenario::Game().status.character.hitPoints > 0)
    {
        const uint16_t before = test::CScenario::Game().status.character.hitPoints;
        ASSERT_TRUE(SwingAt(kWolf));
        ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.hitPoints < before; }));
    }
    ASSERT_TRUE(game.StepUntil([&] { return GetCreatureMgr().GetCreature(own)->motion.dead; }));

    // The figure falls and stays down.
    ASSERT_TRUE(game.StepUntil([&] { return self->GetModel()->IsMotionEnded(0); }));
    game.Step(5);
    EXPECT_LT(FigureHeight(*self), standing / 2) << "standing " << standing;
    game.Capture("fight-fallen");

    // A click in the world brings the death window; its first button asks for the respawn where the zone puts one.
    CRespawnAreaDlg* death = GetGameScene()->GetRespawnAreaDlg();
    ASSERT_NE(death, nullptr);
    ASSERT_TRUE(game.StepUntil([&] {
        game.ClickThroughSystem(40, 300);
        return death->IsVisible();
    }));
    game.Capture("fight-dead");
    game.Click(death->Get<CGUIObject>(CRespawnAreaDlg::Control::Respawn));
    ASSERT_TRUE(game.WaitForRequest(Command::CharRespawn));
    CByteReader request = game.LastRequest().Reader();
    EXPECT_EQ(request.U32(), own);
    EXPECT_EQ(request.U8(), static_cast<uint8_t>(RespawnKind::Ordinary));
    ASSERT_TRUE(game.StepUntil([&] { return !GetCreatureMgr().GetCreature(own)->motion.dead; }));
    EXPECT_FALSE(death->IsVisible());
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, 400);
    game.Capture("fight-respawned");
}
TEST(Fight, ADuelRequestWhileAGameWindowIsOpenIsRefusedWithoutAsking)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    COptionDlg* options = GetGameScene()->GetOptionDlg();
    ASSERT_NE(options, nullptr);
    options->Show(true);
    const uint32_t own = test::CScenario::Network().ownCharacterId;
    constexpr uint32_t kMaren = 6001;
    CByteWriter body;
    body.U32(kMaren).U32(own).U8(static_cast<uint8_t>(DuelCommand::Propose));
    standin::CConnection* client = game.Server().Client(standin::Service::Game);
    ASSERT_NE(client, nullptr);
    client->Send({.command = Command::CharDuelCmd, .body = body.Take()});
    ASSERT_TRUE(game.WaitForRequest(Command::CharDuelCmd));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.U32(), own);
    EXPECT_EQ(in.U32(), kMaren);
    EXPECT_EQ(in.U8(), static_cast<uint8_t>(DuelCommand::Refuse));
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen());
}
} // namespace
