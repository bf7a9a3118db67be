// The trades between players as a player makes them against the stand-in: an exchange with the other player and an
// own stall.

#include "client/core/CharacterQuestions.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
constexpr CreatureId kMaren = 6001;
constexpr int kEntryHeight = 18;

CGameScene& Scene()
{
    CGameScene* scene = GetGameScene();
    EXPECT_NE(scene, nullptr);
    return *scene;
}

/// Without its spaces, since a box breaks its lines where it likes.
std::string Squeezed(std::string_view text)
{
    std::string squeezed;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            squeezed += c;
    return squeezed;
}

/// The text of the box in front without its spaces, or empty.
std::string FrontBox()
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    std::string text;
    if (box)
        for (const std::string& line : box->GetLines())
            text += line;
    return Squeezed(text);
}

bool NoBox()
{
    return CMessageBoxMgr::GetInstance().GetCount() == 0;
}

/// A click through the system's pointer, for what reads the mouse once a frame rather than by its messages.
void Press(test::CScenario& game, const CGUIObject& control)
{
    const CGUIObject* form = control.GetParentForm();
    const GUIPoint at = control.GetPositionInForm();
    game.ClickThroughSystem((form ? form->GetX() : 0) + at.x + control.GetWidth() / 2,
                            (form ? form->GetY() : 0) + at.y + control.GetHeight() / 2);
}

/// The OK button of the box in front; false without one.
bool PressBoxOk(test::CScenario& game)
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    const CGUIButton* ok = box ? box->GetButton(MessageBoxControl::kOk) : nullptr;
    if (!ok || !ok->IsVisible())
        return false;
    Press(game, *ok);
    return true;
}

void EnterWorld(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && NoBox(); }));
}

/// Opens the player's menu as a Shift-click on him would, then releases the mouse over the entry of that command.
void Choose(test::CScenario& game, CreatureId target, int32_t command)
{
    CGameProcess* process = GetGameProcess();
    ASSERT_NE(process, nullptr);
    // A box in front takes the input from the menu.
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << FrontBox();
    const bool opened = process->BuildPopupMenu(PopupKind::kPlayer, static_cast<int32_t>(target), 0);
    ASSERT_TRUE(opened) << "no menu for " << target;
    // The menu follows its target on the screen; the click waits until the camera has come to rest.
    POINT last{-1, -1};
    ASSERT_TRUE(game.StepUntil([&] {
        const POINT now{process->popup.x, process->popup.y};
        const bool still = now.x == last.x && now.y == last.y;
        last = now;
        return still;
    })) << "the menu never stood still";
    const auto& entries = process->popup.entries;
    const auto entry = std::ranges::find(entries, command, &PopupMenuEntry::command);
    std::string listed;
    for (const PopupMenuEntry& each : entries)
        listed += " " + std::to_string(each.command);
    ASSERT_NE(entry, entries.end()) << "no entry " << command << " among" << listed << "; relation "
                                    << GetRelationToOwnCharacter(target);
    const int index = static_cast<int>(entry - entries.begin());
    game.ClickThroughSystem(process->popup.x + 20, process->popup.y + 13 + kEntryHeight * index + kEntryHeight / 2);
    ASSERT_FALSE(process->popup.open) << "the entry was not chosen: menu at " << process->popup.x << ", "
                                      << process->popup.y << " width " << process->popup.width << ", hovered "
                                      << process->popup.hovered << ", index " << index << ", box " << FrontBox();
}

std::vector<int> ExchangeKinds(test::CScenario& game)
{
    std::vector<int> kinds;
    for (const standin::Request& request : game.Server().Requests(Command::CharExchangeCmd))
    {
        CByteReader in = request.Reader();
        in.Skip(8);
        kinds.push_back(in.U8());
    }
    return kinds;
}

TEST(TradeScenario, AnExchangeWithTheOtherPlayerIsLockedAcceptedAndCompletedAndStaysUntilEmptied)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kMaren) != nullptr; }));
    CExchangeDlg* exchange = Scene().GetExchangeDlg();
    ASSERT_NE(exchange, nullptr);
    CCharStatus& status = test::CScenario::Game().status;

    ASSERT_NO_FATAL_FAILURE(Choose(game, kMaren, PopupCommand::kExchange));
    ASSERT_TRUE(game.WaitForRequest(Command::CharExchangeCmd));
    ASSERT_TRUE(game.StepUntil([&] { return exchange->IsVisible() && status.exchangeGold.partner == 300; }))
        << "her offer never came";
    EXPECT_FALSE(status.GetExchange(ExchangeSide::Partner).IsEmpty());

    // Changing the own offer withdraws the marks first.
    const uint32_t purse = status.character.gold;
    game.Click(exchange->Get<CGUIObject>(CExchangeDlg::Control::Gold));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    game.Type(*box->GetNumberField(), "100");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTransferGold));
    ASSERT_TRUE(game.StepUntil([&] { return status.exchangeGold.own == 100; }));
    EXPECT_EQ(status.character.gold, purse - 100);

    game.Click(exchange->Get<CGUIObject>(CExchangeDlg::Control::OwnLock));
    ASSERT_TRUE(game.StepUntil([&] { return ExchangeKinds(game).size() == 4; }));
    game.Step(5);
    game.Capture("exchange-locked");
    game.Click(exchange->Get<CGUIObject>(CExchangeDlg::Control::OwnAccept));
    ASSERT_TRUE(game.StepUntil([&] { return exchange->IsClosed(); })) << "the exchange never completed";
    EXPECT_EQ(ExchangeKinds(game), (std::vector<int>{0, 8, 4, 7, 3}));
    EXPECT_EQ(status.character.gold, purse - 100 + 300);
    // Her draughts wait in the own half until they are taken out; the window stays for them.
    game.Step(10);
    EXPECT_TRUE(exchange->IsVisible());
    EXPECT_FALSE(status.GetExchange(ExchangeSide::Own).IsEmpty());
    game.Capture("exchange-completed");
}

/// Names the own stall through the chat's command; the window shows once the server has opened it.
void OpenOwnStall(test::CScenario& game)
{
    CStallDlg* stall = Scene().GetStallDlg();
    ASSERT_NE(stall, nullptr);
    game.Type(GetChatDlg()->GetInputEdit(), "/shop");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() == Squeezed(TableText(591)); })) << "no name was asked for";
    EXPECT_FALSE(stall->IsVisible()) << "the window waits for the name";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetTextField());
    game.Type(*box->GetTextField(), "Fine draughts");
    ASSERT_TRUE(PressBoxOk(game));
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallOpen));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().requests.ownStallOpen; }))
        << "the stall never opened";
    EXPECT_TRUE(stall->IsVisible());
    TAVCreature* creature = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(creature, nullptr);
    EXPECT_NE(creature->GetSignBoard(), nullptr) << "no sign board";
}

TEST(TradeScenario, ANamedStallShowsItsBoardAndListsAnItemAtItsPrice)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_NO_FATAL_FAILURE(OpenOwnStall(game));
    CStallDlg* stall = Scene().GetStallDlg();
    CGameData& data = test::CScenario::Game();

    // A draught held from the inventory, dropped on the stall's first cell.
    SlotPtr draught = CSlotItem::CreateFromProtoID(3001, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
    ASSERT_NE(draught, nullptr);
    draught->SetCount(3);
    data.SetPickedItem(std::move(draught), false);
    game.ClickThroughSystem(stall->GetX() + CStallDlg::kGrid.origin.x + 13,
                            stall->GetY() + CStallDlg::kGrid.origin.y + 13);
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() == Squeezed(TableText(590)); })) << "no price was asked for";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    game.Type(*box->GetNumberField(), "40");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallRegisterItem));
    game.Step(10);
    ASSERT_EQ(data.status.GetStall().GetItems().size(), 1u)
        << "nothing listed: held " << (data.GetPickedItem() != nullptr) << ", visible " << stall->IsVisible()
        << ", error " << test::CScenario::Network().lastError << ", flag " << int(data.requests.stallRegister)
        << ", requests " << game.Server().Requests(Command::CharStallRegisterItem).size() << ", box " << FrontBox();
    EXPECT_EQ(data.status.GetStall().GetItems().front()->GetItem().GetPriceOverride(), 40u);
    game.Step(2);
    game.Capture("stall-own");
}

TEST(TradeScenario, AStallRefusesTheThirdEqualLineAndSurvivesF12)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWorld(game));
    ASSERT_NO_FATAL_FAILURE(OpenOwnStall(game));
    CStallDlg* stall = Scene().GetStallDlg();

    CGUIEdit& chat = stall->Get<CGUIEdit>(CStallDlg::Control::ChatEdit);
    const size_t said = game.Server().Requests(Command::CharChat).size();
    for (int i = 0; i < 3; ++i)
    {
        game.Type(chat, "Fresh today");
        game.Key(VK_RETURN);
    }
    game.Step(3);
    EXPECT_EQ(game.Server().Requests(Command::CharChat).size(), said + 2);
    const CGUIListBox& lines = stall->Get<CGUIListBox>(CStallDlg::Control::ChatList);
    ASSERT_GT(lines.GetRowCount(), 0);
    EXPECT_EQ(*lines.GetRowText(lines.GetRowCount() - 1), TableText(104));

    // F12 leaves the interface as it is while the stall is open, and the stall stays.
    const size_t opens = game.Server().Requests(Command::CharStallOpen).size();
    int frames = 0;
    ASSERT_TRUE(game.PressSystemKeyUntil(VK_F12, [&] { return ++frames > 3; }));
    game.Step(3);
    EXPECT_TRUE(stall->IsVisible());
    EXPECT_FALSE(test::CScenario::Game().display.interfaceHidden);
    EXPECT_EQ(game.Server().Requests(Command::CharStallOpen).size(), opens) << "F12 closed the stall";
    EXPECT_TRUE(test::CScenario::Game().requests.ownStallOpen);
}
} // namespace
