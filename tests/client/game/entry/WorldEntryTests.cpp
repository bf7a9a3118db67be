#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kShortBow = 1301;

/// Holds a key down, as the system sees it, until its effect shows, then lets it go.
[[nodiscard]] bool PressWorldKeyUntil(test::CScenario& game, WORD key, const std::function<bool()>& done)
{
    const auto send = [key](DWORD flag) {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        input.ki.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
    };
    send(0);
    const bool happened = game.StepUntil(done);
    send(KEYEVENTF_KEYUP);
    game.Step();
    return happened;
}

/// From the character select into the world with the first character.
void EnterWithTheFirstCharacter(test::CScenario& game)
{
    game.ReachCharacterSelect();
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    ASSERT_TRUE(game.StepUntil(
        [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));

    // The first character stands in the middle of the stage; a click chooses it, the start button enters with it.
    game.ClickThroughSystem(422, 370);
    EXPECT_EQ(select.selectedSlot, 0);
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    const CCharSelectDlg& dialog = *CCharSelectDlg::GetInstance();
    EXPECT_EQ(dialog.GetValue(CCharSelectDlg::Value::Name), "Rowan");
    game.Click(dialog.Get<CGUIObject>(CCharSelectDlg::Control::Start));

    ASSERT_TRUE(game.WaitForRequest(Command::CharLogin)) << "the game link did not log in";
    ASSERT_TRUE(game.StepUntil([] { return GetSceneMgr().GetCurrentIndex() == CGameScene::kSceneId; }))
        << "the world was not entered";
    // The box put up while the zone loads is still over the world for a moment: it must say what it waits for.
    const CMessageBox* waiting = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(waiting->GetLines().size(), 1u);
    EXPECT_FALSE(waiting->GetLines().front().empty());
    EXPECT_EQ(test::CScenario::Network().ownCharacterId, 5001u);
}

bool ChatShows(const std::string& line)
{
    const CChatDlg* chat = GetGameScene() ? GetGameScene()->GetChatDlg() : nullptr;
    if (!chat)
        return false;
    const auto& history = chat->GetHistory();
    return std::ranges::any_of(history, [&](const CChatHistoryRecord& record) { return record.text == line; });
}

TEST(WorldEntry, TheFirstCharacterEntersTheWorldAndSeesTheOtherPlayerAndTheWolves)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    EXPECT_TRUE(ChatShows(TableText(140))) << "the welcome";
    EXPECT_EQ(test::CScenario::Game().characterSelect.step, EntryStep::kInWorld);
    EXPECT_FALSE(CSceneLayer::GetCameraScript()->IsPlaying());
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(6001) != nullptr; }));
    for (const uint32_t wolf : {0x80010001u, 0x80020001u, 0x80030003u})
        EXPECT_TRUE(game.StepUntil([wolf] { return GetCreatureMgr().GetCreature(wolf) != nullptr; }))
            << std::hex << wolf;
    // The notice shown while the world loads goes by itself.
    EXPECT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Step(30);
    game.Capture("world-entry");
}

TEST(WorldEntry, EscWithNothingOpenSwitchesToKeyboardControlWhichPinsTheCursor)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(data.input.mouseInterface);

    ASSERT_TRUE(PressWorldKeyUntil(game, VK_ESCAPE, [&] { return !data.input.mouseInterface; }));
    EXPECT_TRUE(ChatShows(TableText(141)));
    game.Step(2);
    // Above the quick-slot bar's middle on the 800 x 600 screen, counted from the window's outer corner.
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT window{};
    GetWindowRect(game.App().GetWindow(), &window);
    EXPECT_EQ(cursor.x - window.left, 400);
    EXPECT_EQ(cursor.y - window.top, 250);

    // Keyboard control aims with a ranged weapon: its crosshair shows above the middle of the screen.
    const auto crosshairPixels = [&](std::string_view picture) {
        return test::CountPixels(test::Crop(game.Capture(picture), 392, 242, 16, 16), 0xFFFFFFFF, 40);
    };
    EXPECT_EQ(crosshairPixels("world-keyboard"), 0u) << "bare hands aim at nothing";
    data.status.SetEquipItem(
        EquipSlot::kMainHand,
        CSlotItem::CreateFromProtoID(kShortBow, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::kMainHand)), false);
    data.status.UpdateStatus();
    ASSERT_TRUE(data.status.HoldsBow());
    game.Step();
    EXPECT_GT(crosshairPixels("world-keyboard-bow"), 10u);

    EXPECT_TRUE(PressWorldKeyUntil(game, VK_ESCAPE, [&] { return data.input.mouseInterface; }))
        << "Esc with nothing open switches back";
}

TEST(WorldEntry, ACharacterWithoutANameEntersAsTheTestCharacter)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().namelessEntry = true;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    const CCharStatus& status = test::CScenario::Game().status;
    EXPECT_FALSE(status.character.profile.name.empty());
    EXPECT_EQ(status.character.profile.level, 1);
    EXPECT_EQ(status.character.hitPoints, 100);
    ASSERT_NE(status.skillSlots[0], nullptr);
    EXPECT_EQ(status.skillSlots[0]->GetProtoID(), 33026);
    TAVCreature* own = GetCreatureMgr().GetCreature(5001);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->GetPosition().x, 268742.625f);
    EXPECT_FLOAT_EQ(own->GetPosition().z, 53045.16f);
}

TEST(WorldEntry, ACharacterWithoutHitPointsEntersDead)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().ownHitPoints = 0;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    const TAVCreature* own = GetCreatureMgr().GetCreature(5001);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->motion.dead);
    EXPECT_EQ(test::CScenario::Game().GetWorldInputFlag(), 0);
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, 0);
}
/// A key pressed and let go as the system sees it: the window gets its key messages and, for a letter, its character.
void PressKey(test::CScenario& game, WORD key)
{
    for (const DWORD flag : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}})
    {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        input.ki.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
        game.Step(2);
    }
}

/// In the world with the loading notice gone.
void EnterAndSettle(test::CScenario& game)
{
    EnterWithTheFirstCharacter(game);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_NE(GetChatDlg(), nullptr);
}

TEST(WorldEntry, EnterOpensTheChatLineAndEnterSendsTheVeryFirstLine)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
    CChatDlg& chat = *GetChatDlg();
    EXPECT_FALSE(chat.IsInputFocused()) << "the line is closed on entry";

    game.Key(VK_RETURN);
    ASSERT_TRUE(chat.IsInputFocused());
    for (const char c : std::string_view("hello there"))
        SendMessageA(game.App().GetWindow(), WM_CHAR, static_cast<WPARAM>(c), 1);
    game.Step();
    EXPECT_EQ(chat.GetInputEdit().GetText(), "hello there");
    game.Key(VK_RETURN);

    ASSERT_TRUE(game.WaitForRequest(Command::CharChat)) << "the first line was not sent";
    const Bytes body = game.LastRequest().Body();
    EXPECT_NE(std::string(body.begin(), body.end()).find("hello there"), std::string::npos);
    EXPECT_TRUE(ChatShows("Rowan : hello there"));
    const CharData* own = GetCreatureMgr().GetCharDataMgr().GetCharData(5001);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->speech, "hello there") << "the balloon";
    EXPECT_FALSE(chat.IsInputFocused()) << "Enter sends the line and closes it";
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");

    // Typing into the closed line, the scenario gives it the keyboard as a window would.
    game.Type(chat.GetInputEdit(), "/s Maren psst");
    game.Key(VK_RETURN);
    EXPECT_TRUE(game.WaitForRequest(Command::CharWhisper));
    EXPECT_TRUE(ChatShows("(to. Maren) psst"));
}

TEST(WorldEntry, AKeyIsAHotkeyWhileTheChatLineIsClosedAndTextWhileItIsOpen)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
    CChatDlg& chat = *GetChatDlg();
    const CGUIWindow* largeMap = GetGameScene()->GetWindow<CLargeMapDlg>();
    const CGUIWindow* help = GetGameScene()->GetWindow<CHelpDlg>();
    ASSERT_NE(largeMap, nullptr);
    ASSERT_NE(help, nullptr);

    PressKey(game, 'M');
    PressKey(game, 'H');
    EXPECT_TRUE(largeMap->IsVisible());
    EXPECT_TRUE(help->IsVisible());
    EXPECT_EQ(chat.GetInputEdit().GetText(), "") << "a hotkey types nothing";
    PressKey(game, 'M');
    PressKey(game, 'H');
    EXPECT_FALSE(largeMap->IsVisible());
    EXPECT_FALSE(help->IsVisible());

    game.Key(VK_RETURN);
    ASSERT_TRUE(chat.IsInputFocused());
    PressKey(game, 'M');
    PressKey(game, 'H');
    EXPECT_EQ(chat.GetInputEdit().GetText(), "mh");
    EXPECT_FALSE(largeMap->IsVisible()) << "text typed into the open line fires no hotkey";
    EXPECT_FALSE(help->IsVisible());

    // Sent, the line closes, and the keys are hotkeys again.
    game.Key(VK_RETURN);
    ASSERT_FALSE(chat.IsInputFocused());
    PressKey(game, 'M');
    EXPECT_TRUE(largeMap->IsVisible());
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
}
} // namespace
