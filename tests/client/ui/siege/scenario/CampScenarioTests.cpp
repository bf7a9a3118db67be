/*
 * Plays two camp errands through the running client: loading and firing the world weapon, and
 * entering and leaving a shop camp as its manager. Each step waits until a creature, camp or
 * window shows the effect of the one before, since the next action depends on that state. The chat
 * lines "siege engine" and "siege shop" bring the needed creatures. The waits are asserted, so a
 * step that does not complete ends its test.
 */
#include "client/core/GameData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/CampPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/siege/SiegeMaterialDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kEngineCamp = 23;
constexpr uint32_t kEngine = 0x10000013;
constexpr uint32_t kShop = 0x10000011;

// An unknown camp and a camp without material both give 0, so a wait for 50 also covers the time
// before the material exists.
uint32_t CampMaterial(uint32_t campId)
{
    const CCampObject* camp = CCampMgr::GetInstance().GetCamp(campId);
    return camp && camp->GetMaterial() ? camp->GetMaterial()->GetCount() : 0;
}

// 0xFF stands for a creature that is not there, which keeps it apart from the states 0 and 3 that
// the test looks for.
uint8_t EngineState()
{
    const TAVCreature* engine = GetCreatureMgr().GetCreature(kEngine);
    return engine ? engine->siege.subStage : 0xFF;
}

/// The last camp command's sub-command and values.
CharCampCmdRequest LastCampCommand(const test::CScenario& game)
{
    CByteReader in = game.LastRequest().Reader();
    // A braced initializer is evaluated from left to right, so the two ids are read in the order
    // in which the packet holds them.
    CharCampCmdRequest request{.characterId = in.U32(), .campId = in.U32()};
    in.Skip(1);
    request.firstValue = in.U32();
    request.secondValue = in.U32();
    request.command = static_cast<CampCommand>(in.U8());
    return request;
}

TEST(CampScenario, FiftyMaterialsLoadTheWorldWeaponWhichThenFiresAtTheTypedPoint)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Say("siege engine");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kEngine) != nullptr; }));
    EXPECT_EQ(EngineState(), 0);

    CGameScene& scene = *GetGameScene();
    CSiegeMaterialDlg& load = *scene.GetSiegeMaterialDlg();
    load.SetCamp(kEngineCamp);
    load.SetRequiredCount(CSiegeMaterialDlg::kLoadCount);
    load.Show(true);
    game.Step();
    // Fifty materials from the bag onto the box.
    test::CScenario::Game().SetPickedItem(
        CSlotItem::CreateFromProtoID(kCampMaterialId, ItemPos::Cell(ContainerKind::Inventory, 7, 3)), false);
    // The item was put on the cursor directly. Clicking the slot lays it on the box, and the
    // cursor must be empty once the camp reports 50.
    test::CScenario::Game().GetPickedItem()->SetCount(50);
    load.ClickSlot();
    ASSERT_TRUE(game.StepUntil([] { return CampMaterial(kEngineCamp) == 50; }));
    EXPECT_EQ(test::CScenario::Game().GetPickedItem(), nullptr);
    game.Capture("world_weapon_loading");

    // Loading is a separate command, given after the materials lie in the box; the weapon window
    // is opened only when the engine reports the ready state.
    load.Act();
    ASSERT_TRUE(game.WaitForRequest(Command::CharCampCmd));
    EXPECT_EQ(LastCampCommand(game).command, CampCommand::LoadWeapon);
    ASSERT_TRUE(game.StepUntil([] { return EngineState() == CWorldWeaponDlg::kReadyState; }));

    CWorldWeaponDlg& weapon = *scene.GetWorldWeaponDlg();
    weapon.SetCamp(kEngineCamp);
    weapon.Show(true);
    game.Type(weapon.Get<CGUIEdit>(CWorldWeaponDlg::Control::X), "1234");
    game.Type(weapon.Get<CGUIEdit>(CWorldWeaponDlg::Control::Z), "567");
    game.Capture("world_weapon_aim");
    weapon.Fire();
    ASSERT_TRUE(game.WaitForRequest(Command::CharCampCmd));
    const CharCampCmdRequest fired = LastCampCommand(game);
    EXPECT_EQ(fired.command, CampCommand::FireWeapon);
    EXPECT_EQ(fired.firstValue, 1234u);
    EXPECT_EQ(fired.secondValue, 567u);
    ASSERT_TRUE(game.StepUntil([] { return EngineState() == 3; }));
    EXPECT_FALSE(weapon.IsVisible());
}

TEST(CampScenario, TheManagerEntersTheShopCampSeesItsGoodsAndLeavesIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Say("siege shop");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kShop) != nullptr; }));

    CCampShopDlg& shop = *GetGameScene()->GetCampShopDlg();
    shop.SetMode(CCampShopDlg::Mode::Manager);
    RequestStallEnter(kShop);
    ASSERT_TRUE(game.StepUntil([&] { return shop.IsVisible() && shop.GetListedItems().size() == 2; }));
    EXPECT_EQ(shop.GetMode(), CCampShopDlg::Mode::Manager);

    game.Capture("camp_shop_scenario");

    // Hiding the window is how the manager leaves, and the test waits for a CharStallEnter, not
    // for a separate leave command.
    shop.Show(false);
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallEnter));
}

} // namespace
