/*
 * Plays one healing cast through a running client, from the selected skill to the status effect
 * that comes back, and then checks two other parts of the interface in the same session. The cast
 * is driven by writing the client's own state and stepping frames, while the requests that go out
 * show what it did. The party and the summon are put straight into the client's data, so those
 * checks send no request of their own. The order matters: the world must be entered and the boxes
 * closed before the character is fetched, and the skill selected before the cast is started.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/community/PartyDlg.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/summon/NumberedListDlg.h"
#include "common/base/ByteReader.h"
#include "common/base/Clock.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kMend = 0x8401;
// Serves both as the index into the player's effect levels and as the effect set on the party
// member.
constexpr size_t kRegeneration = 8;

TEST(Cast, AHealingCastShowsItsReadyEffectGoesOutAndLeavesItsStatusEffectIcon)
{
    test::CScenario game;
    // A fatal assertion inside the helper only returns from the helper; the macro makes the test
    // stop here too.
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    CGameData& data = test::CScenario::Game();
    const uint32_t ownId = test::CScenario::Network().ownCharacterId;
    TAVCreature* own = GetCreatureMgr().GetCreature(ownId);
    ASSERT_NE(own, nullptr);

    // The healing is the selected skill; Ctrl aims it at the player, who starts to cast.
    data.status.skillSlots[0] = CSlotItem::CreateSkill(kMend, {0, 1}, ContainerKind::SkillList, 0);
    ASSERT_NE(data.status.skillSlots[0], nullptr);
    data.status.SetSelectedItem(data.status.skillSlots[0].get());
    game.HoldKey(VK_CONTROL);
    game.Step();
    // The cast is started by hand: the flag and a fresh start time take the place of a press of
    // the trigger, which is therefore never held.
    own->motion.casting = true;
    GetCharacterControl().aim.startTime = TickCount();
    CGameProcess* process = data.GetGameProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return process->castingEffect != nullptr; }));
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the start of the cast";

    // Without the trigger held the cast goes out at once, and the server's status effect shows as an icon.
    ASSERT_TRUE(game.WaitForRequest(Command::CharCastObject));
    CByteReader cast = game.LastRequest().Reader();
    // The skill's id follows the first 16 bytes of the body.
    cast.Bytes(16);
    EXPECT_EQ(cast.U16(), kMend);
    ASSERT_TRUE(game.StepUntil([&] { return data.status.effectLevels[kRegeneration] != 0; }));
    game.ReleaseKey(VK_CONTROL);
    game.Step(3);
    EXPECT_EQ(process->castingEffect, nullptr) << "the ready effect ends with the cast";
    const CEnchantDlg* icons = GetGameScene()->GetEnchantDlg();
    ASSERT_NE(icons, nullptr);
    EXPECT_TRUE(icons->IsVisible());
    game.Capture("cast-status-effect");

    // A party member's status effect stands beside its row in the party window, in the small icon of the effect.
    constexpr CreatureId kWren = 6007;
    data.status.SetParty({.partyId = 0x77,
                          .leaderId = ownId,
                          .members = {{.name = "Rowan", .id = ownId, .place = {0x01000000}},
                                      {.name = "Wren", .id = kWren, .place = {0x01000000}}}});
    CPartyDlg* party = GetGameScene()->GetPartyDlg();
    ASSERT_NE(party, nullptr);
    party->Show(true);
    game.Step(2);
    // Reads the window's place at each call. The cell holds 18 x 18 = 324 pixels, so the threshold
    // of 100 below asks for nearly a third of them to change.
    const auto iconCell = [&](const Image& frame) {
        return test::Crop(frame, static_cast<uint32_t>(party->GetX() + party->GetWidth() + 5),
                          static_cast<uint32_t>(party->GetY() + 17 + 20), 18, 18);
    };
    const Image without = iconCell(game.Capture("cast-party-without-icons"));
    data.status.FindPartyMember(kWren)->state.effects.Set(static_cast<uint8_t>(kRegeneration));
    game.Step();
    const Image with = iconCell(game.Capture("cast-party-icons"));
    EXPECT_GT(test::CountChangedPixels(without, with), 100u) << "the icon of effect 8 beside Wren's row";
    party->Show(false);

    // The summon bar comes with a summon and goes with it.
    const CNumberedListDlg* summonBar = GetGameScene()->GetNumberedListDlg();
    ASSERT_NE(summonBar, nullptr);
    EXPECT_FALSE(summonBar->IsVisible());
    // As a signed number this id is -2147287039, so a negative id can still be a summon; -1 below
    // stands for none.
    data.own.summonId = static_cast<int32_t>(0x80030001u);
    game.Step();
    EXPECT_TRUE(summonBar->IsVisible());
    game.Capture("cast-summon-bar");
    data.own.summonId = -1;
    game.Step();
    EXPECT_FALSE(summonBar->IsVisible());
}
} // namespace
