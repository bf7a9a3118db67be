#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "tests/support/scenario/PopupMenu.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace
{
constexpr int32_t kHoldToRun = 3000;

/// Enters the world and answers its chat, open as the world first shows it; null when either fails.
CChatDlg* ReachTheWorldsOpenChat(test::CScenario& game)
{
    game.ReachWorld();
    CChatDlg* chat = GetChatDlg();
    return !testing::Test::HasFatalFailure() && chat && chat->IsExpanded() ? chat : nullptr;
}

TEST(WorldClickScenario, AClickThatAWindowTakesNeverReachesTheGroundBeneathIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    const CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(data.input.mouseInterface);
    CCharacterControl& control = GetCharacterControl();

    game.TapKey('I');
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->IsVisible());
    game.Capture("world-click-inventory");

    // Below the title, in the window's body: the world behind it is ground.
    game.ClickThroughSystem(inventory->GetX() + inventory->GetWidth() / 2, inventory->GetY() + 40);
    game.Step(4);
    EXPECT_FALSE(control.orders.moving);
    EXPECT_EQ(control.orders.holdToRunCountdown, 0);
    EXPECT_EQ(control.orders.pickedGroundItem, -1);
    EXPECT_EQ(control.GetPlayerControl().attackTarget, -1);

    // The same click left of the window goes to the ground: the player is sent there and may hold on to run.
    game.ClickThroughSystem(inventory->GetX() / 2, inventory->GetY() + 40);
    EXPECT_EQ(control.orders.holdToRunCountdown, kHoldToRun);
}

/// Pressed and let go again before the next frame looks, as a quick hand does while frames are slow.
void TapThroughSystem(std::initializer_list<INPUT> inputs)
{
    for (INPUT input : inputs)
        SendInput(1, &input, sizeof(input));
}

INPUT Key(WORD key, DWORD flags = 0)
{
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

INPUT Mouse(DWORD flags)
{
    INPUT input{.type = INPUT_MOUSE};
    input.mi.dwFlags = flags;
    return input;
}

TEST(WorldClickScenario, AKeyOrAClickLetGoWithinOneFrameStillActs)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    COptionDlg* menu = GetGameScene()->GetOptionDlg();
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    ASSERT_TRUE(menu && inventory);
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    // On the ground left of where the inventory opens, with no window over it.
    const POINT ground{inventory->GetX() / 2, inventory->GetY() + 40};
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(ground));

    TapThroughSystem({Key(VK_F11), Key(VK_F11, KEYEVENTF_KEYUP)});
    game.Step();
    EXPECT_TRUE(menu->IsVisible()) << "F11 tapped between two frames did not open the system menu";
    // Tapped again at once: the first tap still reads as held in that frame, so the second one counts in the next.
    TapThroughSystem({Key(VK_F11), Key(VK_F11, KEYEVENTF_KEYUP)});
    game.Step(2);
    EXPECT_FALSE(menu->IsVisible()) << "F11 tapped again did not close it";

    // A quick click on the menu's own button is the menu's: it closes, and the ground behind it gets nothing.
    TapThroughSystem({Key(VK_F11), Key(VK_F11, KEYEVENTF_KEYUP)});
    game.Step(2);
    ASSERT_TRUE(menu->IsVisible());
    const CGUIObject& close = menu->Get<CGUIObject>(COptionDlg::Control::Close);
    ASSERT_TRUE(game.PointThroughSystemUntilSeen({menu->GetX() + close.GetPositionInForm().x + close.GetWidth() / 2,
                                                  menu->GetY() + close.GetPositionInForm().y + close.GetHeight() / 2}));
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
    game.Step(2);
    EXPECT_FALSE(menu->IsVisible()) << "the quick click on Close did not close the menu";
    EXPECT_EQ(orders.holdToRunCountdown, 0) << "the click on the menu's button went on to the ground beneath it";
    EXPECT_FALSE(orders.moving);

    ASSERT_TRUE(game.PointThroughSystemUntilSeen(ground));
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
    game.Step(2);
    EXPECT_EQ(orders.holdToRunCountdown, kHoldToRun) << "the click on the ground was lost";
}

/// The chat folds on its own button, so that its update no longer finds the pointer over it: the click is still the
/// button's, and so is one on a filter box of the folded chat.
TEST(WorldClickScenario, AQuickClickOnTheChatsFoldButtonOrAFilterBoxIsTheChatsAlone)
{
    test::CScenario game;
    CChatDlg* chat = ReachTheWorldsOpenChat(game);
    ASSERT_NE(chat, nullptr);
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    const auto centre = [&](CChatDlg::Control id) {
        const CGUIObject& control = chat->Get<CGUIObject>(id);
        return POINT{chat->GetX() + control.GetPositionInForm().x + control.GetWidth() / 2,
                     chat->GetY() + control.GetPositionInForm().y + control.GetHeight() / 2};
    };
    const auto quickClick = [&](POINT at) {
        game.QuickClickThroughSystem(at.x, at.y);
        game.Step(3);
    };

    quickClick(centre(CChatDlg::Control::Collapse));
    EXPECT_FALSE(chat->IsExpanded()) << "the quick click did not fold the chat";
    EXPECT_EQ(orders.holdToRunCountdown, 0) << "the click on the fold button walked the character";
    EXPECT_FALSE(orders.moving);
    game.Capture("world-click-chat-folded");

    const bool other = chat->IsFilterChecked(6);
    quickClick(centre(CChatDlg::Control::Filter6));
    EXPECT_NE(chat->IsFilterChecked(6), other) << "the quick click did not change the filter";
    EXPECT_EQ(orders.holdToRunCountdown, 0) << "the click on the filter box walked the character";
    EXPECT_FALSE(orders.moving);
}

/// The folded chat lets clicks on its lines through to the world, but not those on its scroll bar: its arrows, its
/// thumb and the track between them are the list's, and so is a drag of the thumb, folded or open.
TEST(WorldClickScenario, AClickOrADragOnTheChatsScrollBarNeverWalksOrTurns)
{
    test::CScenario game;
    CChatDlg* chat = ReachTheWorldsOpenChat(game);
    ASSERT_NE(chat, nullptr);
    const CGUIListBox& lines = chat->GetMessageList();
    ASSERT_TRUE(lines.HasScrollBar());
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const auto inList = [&](int x, int y) {
        return POINT{chat->GetX() + lines.GetPositionInForm().x + x, chat->GetY() + lines.GetPositionInForm().y + y};
    };
    const int width = lines.GetWidth();
    const int height = lines.GetHeight();
    const auto expectStill = [&](const char* what, const CVector3& at, float facing) {
        EXPECT_EQ(orders.holdToRunCountdown, 0) << what << " walked the character";
        EXPECT_FALSE(orders.moving) << what;
        const CVector3 now = own.GetPosition();
        EXPECT_TRUE(now.x == at.x && now.z == at.z) << what << " moved the character";
        EXPECT_EQ(own.GetDirection(), facing) << what << " turned the character";
    };

    for (const bool folded : {false, true})
    {
        if (folded)
            game.ClickThroughSystem(chat->Get<CGUIObject>(CChatDlg::Control::Collapse));
        ASSERT_EQ(chat->IsExpanded(), !folded);
        const char* const state = folded ? "folded: " : "open: ";
        const int thumbTop = lines.TopToThumb();
        const struct
        {
            const char* name;
            POINT at;
        } parts[] = {
            {"the up arrow", inList(width - 7, 6)},
            {"the thumb", inList(width - 4, thumbTop + 10)},
            {"the track", inList(width - 4, (thumbTop + 21 + height - 13) / 2)},
            {"the down arrow", inList(width - 7, height - 7)},
        };
        for (const auto& part : parts)
        {
            const CVector3 at = own.GetPosition();
            const float facing = own.GetDirection();
            game.QuickClickThroughSystem(part.at.x, part.at.y);
            game.Step(3);
            expectStill((std::string(state) + "a quick click on " + part.name).c_str(), at, facing);
            game.ClickThroughSystem(part.at.x, part.at.y);
            game.Step(3);
            expectStill((std::string(state) + "a click on " + part.name).c_str(), at, facing);
        }

        // Held on the thumb and dragged down its track, over the frames in which the world reads the buttons.
        const CVector3 at = own.GetPosition();
        const float facing = own.GetDirection();
        const POINT grab = inList(width - 4, lines.TopToThumb() + 10);
        game.PointThroughSystem(grab.x, grab.y);
        game.Step(2);
        TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN)});
        game.Step(3);
        for (int dy = 2; dy <= 10; dy += 2)
        {
            game.PointThroughSystem(grab.x, grab.y + dy);
            game.Step();
        }
        TapThroughSystem({Mouse(MOUSEEVENTF_LEFTUP)});
        game.Step(3);
        expectStill((std::string(state) + "a drag of the thumb").c_str(), at, facing);
    }
}

/// The folded chat's lines let clicks through: one on a line walks to the ground beneath it, as a click on a row of
/// the open chat would not, and the keys and clicks after it are still the world's.
TEST(WorldClickScenario, AClickOnTheFoldedChatsLinesWalksAndLeavesTheKeysToTheWorld)
{
    test::CScenario game;
    CChatDlg* chat = ReachTheWorldsOpenChat(game);
    ASSERT_NE(chat, nullptr);
    const CGUIListBox& lines = chat->GetMessageList();
    ASSERT_GT(lines.GetRowCount(), 0) << "no line to click on";
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    game.ClickThroughSystem(chat->Get<CGUIObject>(CChatDlg::Control::Collapse));
    ASSERT_FALSE(chat->IsExpanded());
    ASSERT_EQ(orders.holdToRunCountdown, 0);

    // On the first line, which holds text.
    const POINT onLine = {chat->GetX() + lines.GetPositionInForm().x + lines.GetRowWidth() / 2,
                          chat->GetY() + lines.GetPositionInForm().y + lines.GetRowHeight() / 2};
    game.QuickClickThroughSystem(onLine.x, onLine.y);
    game.Step(3);
    EXPECT_EQ(orders.holdToRunCountdown, kHoldToRun) << "the click on the folded chat's line did not walk";
    EXPECT_FALSE(chat->IsInputFocused()) << "the hidden chat line took the keyboard";
    EXPECT_FALSE(chat->IsExpanded());

    game.TapKey('I');
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->IsVisible()) << "I after the click did not open the inventory";
}

constexpr CreatureId kElder = 0x40000003;

/// A press on a window, carried with the button held onto a townsman within reach and let go there, is the window's:
/// its release opens no menu, which a click on the townsman himself does.
TEST(WorldClickScenario, APressThatAWindowTookOpensNoTownsmansMenuWhereItIsLetGo)
{
    test::CScenario game;
    // Within reach of the elder, who stands ahead and to the right, clear of the guild window and the chat.
    game.Server().State<standin::WorldState>().own = {1425.0f, 10.0f, 1434.0f};
    CChatDlg* chat = ReachTheWorldsOpenChat(game);
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    const CGUIWindow* guild = GetGameScene()->GetWindow<CGuildDlg>();
    ASSERT_NE(guild, nullptr);
    ASSERT_TRUE(game.PressSystemKeyUntil('G', [&] { return guild->IsVisible(); }));
    const CGameProcess* process = GetGameProcess();
    const std::optional<POINT> elder = test::RestingPointOnCreature(game, kElder, test::PointOn::Model);
    ASSERT_TRUE(elder) << "the elder is out of sight, or the camera never rested";
    for (const CGUIForm* form : CGUIManager::GetInstance()->GetForms())
        ASSERT_FALSE(form->IsVisible() && form->IsHit(elder->x, elder->y)) << "a window covers the elder";

    const CGUIListBox& lines = chat->GetMessageList();
    const struct
    {
        const char* name;
        POINT at;
    } presses[] = {
        // Below its lowest buttons, where the guild window shows nothing but its body.
        {"the guild window's body", {guild->GetX() + 12, guild->GetY() + guild->GetHeight() - 12}},
        {"a line of the open chat",
         {chat->GetX() + lines.GetPositionInForm().x + lines.GetRowWidth() / 2,
          chat->GetY() + lines.GetPositionInForm().y + lines.GetRowHeight() / 2}},
    };
    for (const auto& press : presses)
    {
        ASSERT_TRUE(game.PointThroughSystemUntilSeen(press.at)) << press.name;
        TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN)});
        game.Step(3);
        ASSERT_TRUE(game.PointThroughSystemUntilSeen(*elder)) << press.name;
        TapThroughSystem({Mouse(MOUSEEVENTF_LEFTUP)});
        game.Step(5);
        EXPECT_EQ(process->popup.open, 0) << "a press on " << press.name << " let go on the elder opened his menu";
        EXPECT_TRUE(guild->IsVisible()) << press.name;
    }
    game.Capture("world-click-window-press-over-townsman");

    game.ClickThroughSystem(elder->x, elder->y);
    EXPECT_TRUE(game.StepUntil([&] { return process->popup.open != 0; })) << "a click on the elder opened no menu";
}

constexpr uint16_t kDraught = 3001;

/// Reaches the world with two draughts in the inventory's first cell, and opens the inventory by its key.
void ReachWorldWithDraughtsInTheInventory(test::CScenario& game)
{
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kDraught, .count = 2, .position = ItemPos::Cell(ContainerKind::Inventory, 0, 0).word}};
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    game.TapKey('I');
}

TEST(WorldClickScenario, AQuickClickOnAnItemOfTheInventoryTakesItUpAndAnotherPutsItDown)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachWorldWithDraughtsInTheInventory(game));
    const CGameData& data = test::CScenario::Game();
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    const CSlotItem* draughts = data.status.FindInventoryItemById(kDraught);
    ASSERT_NE(draughts, nullptr);
    game.Step(2);

    // The inventory's grid reads the buttons each frame; the hand's press and release both come before the next.
    const POINT lying = {draughts->x + 4, draughts->y + 4};
    game.QuickClickThroughSystem(lying.x, lying.y);
    game.Step(2);
    EXPECT_EQ(data.GetPickedItem(), draughts) << "the quick click on the draughts was lost";
    game.QuickClickThroughSystem(lying.x + 3 * 26, lying.y + 26);
    EXPECT_TRUE(game.StepUntil([&] { return data.GetPickedItem() == nullptr; })) << "they were not put down";
    EXPECT_FALSE(GetCharacterControl().orders.moving) << "a click in the inventory walked";
}

TEST(WorldClickScenario, AnItemDraggedOntoAButtonOfTheBarClicksNothingThereWhileAClickOnItDoes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachWorldWithDraughtsInTheInventory(game));
    const CGameData& data = test::CScenario::Game();
    const CGUIWindow* help = GetGameScene()->GetWindow<CHelpDlg>();
    const CDlgControl* bar = GetGameScene()->GetDlgControl();
    const CSlotItem* draughts = data.status.FindInventoryItemById(kDraught);
    ASSERT_TRUE(help && bar && draughts);
    ASSERT_FALSE(help->IsVisible());
    const CGUIObject& helpButton = bar->Get<CGUIObject>(CDlgControl::Control::Help);
    const POINT onHelp = {bar->GetX() + helpButton.GetPositionInForm().x + helpButton.GetWidth() / 2,
                          bar->GetY() + helpButton.GetPositionInForm().y + helpButton.GetHeight() / 2};
    // At 800 x 600 the inventory opens over the bar's right end; it goes aside by its title, so that the Help button
    // shows.
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    const POINT title{inventory->GetX() + 60, inventory->GetY() + 6};
    ASSERT_NO_FATAL_FAILURE(game.DragThroughSystem(title, {title.x - 300, title.y}));
    ASSERT_FALSE(inventory->GetRect().Contains(onHelp.x, onHelp.y)) << "the inventory still lies over the Help button";
    game.Step(2);

    // Pressed on the draughts, carried over the bar's Help button with the button held, and let go there.
    ASSERT_TRUE(game.PointThroughSystemUntilSeen({draughts->x + 4, draughts->y + 4}));
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN)});
    game.Step(3);
    ASSERT_EQ(data.GetPickedItem(), draughts) << "the press did not take the draughts up";
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(onHelp));
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTUP)});
    game.Step(3);
    EXPECT_FALSE(help->IsVisible()) << "the release of the drag clicked the Help button";

    game.ClickThroughSystem(onHelp.x, onHelp.y);
    game.Step(2);
    EXPECT_TRUE(help->IsVisible()) << "a click on the Help button did not open Help";
}

/// Down for a few frames and up again, through the system's keyboard, as a hand strikes a key.
void StrikeKey(test::CScenario& game, WORD key)
{
    TapThroughSystem({Key(key)});
    game.Step(4);
    TapThroughSystem({Key(key, KEYEVENTF_KEYUP)});
    game.Step(4);
}

/// The first click after a box and a window have gone, on a button that lay under them, is that button's: a box
/// answered with OK and the inventory closed by its key leave the chat's fold button to fold the chat.
TEST(WorldClickScenario, TheFirstClickAfterABoxAndAWindowCloseIsTheButtonsBeneathThem)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachWorldWithDraughtsInTheInventory(game));
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return !boxes.IsAnyOpen(); }));
    const CGameData& data = test::CScenario::Game();
    const CGUIWindow* inventory = GetGameScene()->GetWindow<CInvenSkillDlg>();
    CChatDlg* chat = GetChatDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible() && chat && chat->IsExpanded());
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;

    // At full hit points the draught is refused, in a box that stays until its OK.
    const CSlotItem* draughts = data.status.FindInventoryItemById(kDraught);
    ASSERT_NE(draughts, nullptr);
    game.RightClickThroughSystem(draughts->x + 8, draughts->y + 8);
    ASSERT_TRUE(game.StepUntil([&] { return boxes.IsAnyOpen(); })) << "no word of the refusal";
    const CGUIButton* ok = boxes.GetFront()->GetButton(MessageBoxControl::kOk);
    ASSERT_TRUE(ok && ok->IsVisible());
    game.ClickThroughSystem(*ok);
    ASSERT_TRUE(game.StepUntil([&] { return !boxes.IsAnyOpen(); })) << "OK did not close the box";
    StrikeKey(game, 'I');
    ASSERT_TRUE(game.StepUntil([&] { return !inventory->IsVisible(); })) << "I did not close the inventory";
    game.Step(4);

    // As a hand does, the pointer goes from the box's OK to the button and presses there before a frame has seen it.
    const CGUIObject& fold = chat->Get<CGUIObject>(CChatDlg::Control::Collapse);
    POINT at{chat->GetX() + fold.GetPositionInForm().x + fold.GetWidth() / 2,
             chat->GetY() + fold.GetPositionInForm().y + fold.GetHeight() / 2};
    EXPECT_TRUE(inventory->GetRect().Contains(at.x, at.y)) << "the inventory did not cover the fold button";
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN)});
    game.Step(2);
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTUP)});
    game.Step(3);
    EXPECT_FALSE(chat->IsExpanded()) << "the first click on the fold button did not fold the chat";
    EXPECT_EQ(orders.holdToRunCountdown, 0) << "the first click on the fold button walked the character";
    EXPECT_FALSE(orders.moving);

    // At 800 x 600 the inventory covers the bar's Help button, which takes the first click once it has closed.
    StrikeKey(game, 'I');
    ASSERT_TRUE(game.StepUntil([&] { return inventory->IsVisible(); })) << "I did not open the inventory again";
    StrikeKey(game, 'I');
    ASSERT_TRUE(game.StepUntil([&] { return !inventory->IsVisible(); }));
    const CDlgControl* bar = GetGameScene()->GetDlgControl();
    const CGUIWindow* help = GetGameScene()->GetWindow<CHelpDlg>();
    ASSERT_TRUE(bar && help && !help->IsVisible());
    const CGUIObject& helpButton = bar->Get<CGUIObject>(CDlgControl::Control::Help);
    EXPECT_TRUE(
        inventory->GetRect().Contains(bar->GetX() + helpButton.GetPositionInForm().x + helpButton.GetWidth() / 2,
                                      bar->GetY() + helpButton.GetPositionInForm().y + helpButton.GetHeight() / 2))
        << "the inventory did not cover the Help button";
    game.ClickThroughSystem(helpButton);
    EXPECT_TRUE(game.StepUntil([&] { return help->IsVisible(); })) << "the first click on Help did not open it";
    EXPECT_EQ(orders.holdToRunCountdown, 0) << "the first click on Help walked the character";
}
} // namespace

/// A press on a window's tab, held while the pointer slides off onto the ground, is the window's: its held frames
/// never count toward the hold that sets the character running, not even with a click on the ground just before.
TEST(WorldClickScenario, AHoldThatBeganOnAWindowNeverSetsTheCharacterRunning)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    const CGameData& data = test::CScenario::Game();
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    game.TapKey('I');
    const CInvenSkillDlg* inventory = GetGameScene()->GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    const CGUIObject& tabs = inventory->Get<CGUIObject>(CInvenSkillDlg::Control::Tabs);
    const POINT tab{inventory->GetX() + tabs.GetPositionInForm().x + 8,
                    inventory->GetY() + tabs.GetPositionInForm().y + tabs.GetHeight() / 2};
    const POINT ground{inventory->GetX() / 2, inventory->GetY() + 40};

    // A walk first: its hold ended long before it could set the character running.
    game.ClickThroughSystem(ground.x, ground.y);
    ASSERT_GT(orders.holdToRunCountdown, 0);

    game.PointThroughSystem(tab.x, tab.y);
    game.Step(2);
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTDOWN)});
    game.Step(2);
    game.PointThroughSystem(ground.x, ground.y);
    // Four seconds held over the ground, a second more than the hold that sets a run going.
    game.Step(250);
    EXPECT_EQ(data.GetWorldInputFlag(), 0) << "the hold begun on the tab set the character running";
    TapThroughSystem({Mouse(MOUSEEVENTF_LEFTUP)});
    game.Step(2);
    EXPECT_EQ(data.GetWorldInputFlag(), 0) << "the character runs on after a hold begun on the tab";
}

/// A click on the ground a little below the character's feet, as the view first shows him, walks him toward it: he
/// turns to it and stops once he is within 70 units of it, so the step is short.
TEST(WorldClickScenario, AClickOnTheGroundJustBelowTheFeetWalksAShortStepTowardIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    CVector3 feet;
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(own.GetPosition(), feet));
    const CVector3 start = own.GetPosition();
    const float facing = own.GetDirection();
    const auto horizontal = [](const CVector3& a, const CVector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };

    game.ClickThroughSystem(static_cast<int>(feet.x), static_cast<int>(feet.y) + 40);
    const CVector3 target = orders.destination;
    ASSERT_GT(horizontal(target, start), 100.0f) << "40 pixels below the feet lies less than a metre off";
    EXPECT_TRUE(orders.moving) << "the click below the feet ordered no walk";
    ASSERT_TRUE(game.StepUntil([&] { return !orders.moving; }));
    EXPECT_NE(own.GetDirection(), facing) << "he did not turn toward the point clicked";
    EXPECT_GT(horizontal(own.GetPosition(), start), 30.0f) << "he did not walk";
    EXPECT_LE(horizontal(own.GetPosition(), target), 70.0f)
        << "he stopped farther from the point clicked than he arrives";
}
