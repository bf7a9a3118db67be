#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/manager/CharacterEntry.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "common/base/ByteReader.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr CreatureId kMaren = 6001;
constexpr uint16_t kDraught = 3001;
constexpr uint16_t kDraughtsPlace = 0x002A; // her stall, column 2

/// The middle of what the world drew over Maren: her stall's board or her name.
std::optional<POINT> MiddleOf(const CGUIObject* drawn)
{
    if (!drawn || drawn->GetWidth() <= 0)
        return std::nullopt;
    return POINT{drawn->GetX() + drawn->GetWidth() / 2, drawn->GetY() + drawn->GetHeight() / 2};
}

TAVCreature* Maren()
{
    return GetCreatureMgr().GetCreature(kMaren);
}

/// Into the world, with the camera settled behind the character and Maren's board drawn.
void ReachMarensStall(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(game.StepUntil([] {
        const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren);
        return record && !record->stallTitle.empty() && Maren() && Maren()->GetSignBoard();
    })) << "the other player never showed her stall";
    game.Step(60);
}

CStallDlg& Stall()
{
    CGameScene* scene = GetGameScene();
    EXPECT_NE(scene, nullptr);
    return *scene->GetStallDlg();
}

/// The middle of a cell of the stall's grid, in the client's window.
POINT MiddleOfStallCell(int column, int line)
{
    const CStallDlg& stall = Stall();
    return {stall.GetX() + CStallDlg::kGrid.origin.x + 26 * column + 13,
            stall.GetY() + CStallDlg::kGrid.origin.y + 26 * line + 13};
}

/// Reaches her stall and clicks her board, which shows her two goods in her stall's grid.
void EnterMarensStall(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    const std::optional<POINT> board = MiddleOf(Maren()->GetSignBoard());
    ASSERT_TRUE(board.has_value());
    game.ClickThroughSystem(board->x, board->y);
    ASSERT_TRUE(
        game.StepUntil([] { return Stall().IsVisible() && GetGameData().status.GetStall().GetItems().size() == 2; }));
    game.Step(3);
}

TEST(StallVisit, TheBoardOrTheNameOfAStallKeeperLeadsIntoHerStallBesideTheInventory)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    game.Capture("stall-keeper");

    const struct
    {
        const char* what;
        const CGUIObject* drawn;
    } kTargets[] = {{"her board", Maren()->GetSignBoard()}, {"her name", Maren()->GetLabel(0)}};
    for (const auto& target : kTargets)
    {
        SCOPED_TRACE(target.what);
        const std::optional<POINT> at = MiddleOf(target.drawn);
        ASSERT_TRUE(at.has_value()) << "not drawn";
        const size_t entered = game.Server().Requests(Command::CharStallEnter).size();
        game.ClickThroughSystem(at->x, at->y);
        ASSERT_TRUE(game.WaitForRequest(Command::CharStallEnter));
        EXPECT_GT(game.Server().Requests(Command::CharStallEnter).size(), entered);
        EXPECT_TRUE(game.StepUntil([] { return test::CScenario::Game().requests.insideStall; }));
        EXPECT_TRUE(game.StepUntil([] { return Stall().IsVisible(); })) << "the stall window";
        const CGameScene* scene = GetGameScene();
        const CGUIWindow* inventory = scene->GetWindow<CInvenSkillDlg>();
        // The inventory shows beside the stall wherever the scene has built it.
        EXPECT_TRUE(!inventory || inventory->IsVisible()) << "the inventory beside it";
        // Her goods come in a packet of their own behind the answer that opens her stall.
        EXPECT_TRUE(game.StepUntil([] { return GetGameData().status.GetStall().GetItems().size() == 2; }))
            << "her goods";
        Stall().Show(false);
        game.Step(5);
    }
}

/// The first point below her drawn name, at its middle, where the pointer finds her figure.
std::optional<POINT> HerHead()
{
    const CGUIObject* name = Maren()->GetLabel(0);
    if (!name || name->GetWidth() <= 0)
        return std::nullopt;
    const int x = name->GetX() + name->GetWidth() / 2;
    for (int y = name->GetY() + name->GetHeight(); y < name->GetY() + name->GetHeight() + 40; ++y)
        if (CSceneLayer::PickCharacter(x, y) == Maren()->GetModel() &&
            GetGameData().PickSkillTarget({static_cast<float>(x), static_cast<float>(y)}, CGameData::kAnyCreatureTarget,
                                          0) == static_cast<int32_t>(kMaren))
            return POINT{x, y};
    return std::nullopt;
}

TEST(StallVisit, HerBoardTakesAHeldClickFromTheGroundBehindAndHerFigureBelowHerNameAShiftClickHoweverSoonShiftIsLetGo)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;

    // A hand that rests on the button a while: the board's, not the ground's behind it nor the wolf's there.
    const std::optional<POINT> board = MiddleOf(Maren()->GetSignBoard());
    ASSERT_TRUE(board.has_value());
    const CVector3 standing = own->GetPosition();
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(*board));
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step(10);
    EXPECT_EQ(orders.holdToRunCountdown, 0) << "the press on her board walks to the ground behind it";
    EXPECT_FALSE(orders.keepAttacking) << "the press on her board fights what stands behind it";
    test::SendButton(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(game.WaitForRequest(Command::CharStallEnter)) << "the release on her board did not enter her stall";
    const CVector3 now = own->GetPosition();
    EXPECT_LT(std::hypot(now.x - standing.x, now.z - standing.z), 1.0f)
        << "the character walked off from " << standing.x << "," << standing.z << " to " << now.x << "," << now.z;
    ASSERT_TRUE(game.StepUntil([] { return Stall().IsVisible(); }));
    Stall().Show(false);
    game.Step(5);

    // With the inventory open, Shift and a click on her head just below her name: her menu, not her stall.
    if (!GetInvenSkillDlg()->IsVisible())
        game.TapKey('I');
    ASSERT_TRUE(game.StepUntil([] { return GetInvenSkillDlg()->IsVisible(); }));
    game.Step(5);
    const std::optional<POINT> head = HerHead();
    ASSERT_TRUE(head.has_value()) << "her figure is not below her name";
    const size_t entered = game.Server().Requests(Command::CharStallEnter).size();
    CGameProcess* process = GetGameProcess();
    // As a hand does it, Shift goes up a little before the button does.
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(*head));
    game.HoldKey(VK_SHIFT);
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step();
    game.ReleaseKey(VK_SHIFT);
    test::SendButton(MOUSEEVENTF_LEFTUP);
    game.Step(5);
    EXPECT_EQ(game.Server().Requests(Command::CharStallEnter).size(), entered)
        << "the Shift and click entered her stall";
    EXPECT_TRUE(process->popup.open && process->popup.target == static_cast<int32_t>(kMaren)) << "no menu of hers";
}

TEST(StallVisit, AShiftClickHeldOnHerFigureOpensHerMenuWhicheverComesFirstAndOnlyThat)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    CGameProcess* process = GetGameProcess();
    constexpr int kHeldFrames = 8;

    // A hand rests on the button a few frames; Shift goes down first and up before the button, or after the button
    // and stays down until the button is let go.
    const struct
    {
        const char* order;
        bool shiftFirst;
    } kOrders[] = {{"Shift, press, Shift let go, release", true}, {"press, Shift, release, Shift let go", false}};
    for (const auto& order : kOrders)
    {
        SCOPED_TRACE(order.order);
        const std::optional<POINT> head = HerHead();
        ASSERT_TRUE(head.has_value()) << "her figure is not below her name";
        ASSERT_TRUE(game.PointThroughSystemUntilSeen(*head));
        const size_t entered = game.Server().Requests(Command::CharStallEnter).size();
        const auto buttonDown = [] { return CInputState::GetInstance().IsButtonDown(MouseButton::Left); };
        if (order.shiftFirst)
            game.HoldKey(VK_SHIFT);
        game.Step();
        test::SendButton(MOUSEEVENTF_LEFTDOWN);
        ASSERT_TRUE(game.StepUntil(buttonDown));
        game.Step(kHeldFrames / 2);
        if (order.shiftFirst)
            game.ReleaseKey(VK_SHIFT);
        else
            game.HoldKey(VK_SHIFT);
        game.Step(kHeldFrames / 2);
        test::SendButton(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(game.StepUntil([&] { return !buttonDown(); }));
        game.Step(2);
        if (!order.shiftFirst)
            game.ReleaseKey(VK_SHIFT);
        game.Step(5);
        EXPECT_EQ(game.Server().Requests(Command::CharStallEnter).size(), entered) << "the click entered her stall";
        EXPECT_FALSE(Stall().IsVisible()) << "her stall";
        ASSERT_TRUE(process->popup.open && process->popup.target == static_cast<int32_t>(kMaren)) << "no menu of hers";
        game.Capture(order.shiftFirst ? "stall-keeper-shift-first" : "stall-keeper-shift-after-press");
        game.TapKey(VK_ESCAPE);
        ASSERT_TRUE(game.StepUntil([&] { return !process->popup.open; }));
        ASSERT_TRUE(test::CScenario::Game().input.mouseInterface);
        game.Step(5);
    }
}

/// With the keyboard interface, Shift frees the pointer and keeps the world from striking, yet a Shift-click on a
/// player is still his menu, as with the mouse interface.
TEST(StallVisit, WithTheKeyboardInterfaceAShiftClickOnHerFigureOpensHerMenu)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    CGameProcess* process = GetGameProcess();
    CGameData& data = test::CScenario::Game();
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(data.input.mouseInterface);
    game.Step(10);

    const std::optional<POINT> head = HerHead();
    ASSERT_TRUE(head.has_value()) << "her figure is not below her name";
    game.HoldKey(VK_SHIFT);
    game.Step();
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(*head));
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step(3);
    test::SendButton(MOUSEEVENTF_LEFTUP);
    game.Step(3);
    game.ReleaseKey(VK_SHIFT);
    game.Step(3);
    EXPECT_FALSE(Stall().IsVisible()) << "her stall";
    ASSERT_TRUE(process->popup.open && process->popup.target == static_cast<int32_t>(kMaren)) << "no menu of hers";
    EXPECT_EQ(data.input.cursorFree, 1) << "the menu frees the pointer";
    game.TapKey(VK_ESCAPE);
    EXPECT_TRUE(game.StepUntil([&] { return !process->popup.open; }));
    EXPECT_FALSE(data.input.mouseInterface) << "Esc closed the menu and kept the interface";
}

/// A point of her figure at that height over her feet, where the pointer finds her body and not her name or board,
/// which take a click into her stall; none elsewhere.
std::optional<POINT> HerFigureAt(float height)
{
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(Maren()->GetPosition() + CVector3{0, height, 0}, screen))
        return std::nullopt;
    const POINT at{static_cast<LONG>(std::lround(screen.x)), static_cast<LONG>(std::lround(screen.y))};
    if (CSceneLayer::PickCharacter(at.x, at.y) != Maren()->GetModel())
        return std::nullopt;
    // The plate that takes the click reaches a little below what is drawn of them.
    constexpr int kPlateMargin = 12;
    const std::array<const CGUIObject*, 2> plates{Maren()->GetLabel(0), Maren()->GetSignBoard()};
    for (const CGUIObject* drawn : plates)
        if (drawn && at.y <= drawn->GetY() + drawn->GetHeight() + kPlateMargin)
            return std::nullopt;
    return at;
}

void SendSystemKey(WORD key, DWORD flags = 0)
{
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

/// As a player at the keyboard goes: W into the keyboard interface, then Shift held while the pointer goes to her and
/// the left button clicks her figure, from below her name down to her feet. The hover pick of the keyboard interface
/// finds her only near the middle of her figure, and there less the farther she stands.
TEST(StallVisit, WithTheKeyboardInterfaceShiftAndAClickAnywhereOnHerFigureOpenHerMenu)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    CGameProcess* process = GetGameProcess();
    CGameData& data = test::CScenario::Game();
    SendSystemKey('W');
    game.Step(2);
    SendSystemKey('W', KEYEVENTF_KEYUP);
    ASSERT_TRUE(game.StepUntil([&] { return !data.input.mouseInterface; })) << "W kept the mouse interface";
    game.Step(30);

    int clicks = 0;
    for (const float height : {130.0f, 100.0f, 60.0f, 30.0f, 15.0f})
    {
        SCOPED_TRACE("at " + std::to_string(static_cast<int>(height)) + " over her feet");
        const std::optional<POINT> at = HerFigureAt(height);
        if (!at)
            continue;
        ++clicks;
        // Shift as the window and the frames see it: one sent through the system's keyboard is let go again as the
        // pointer moves, since the display's keyboard holds no such key.
        game.HoldKey(VK_SHIFT);
        game.Step();
        ASSERT_EQ(data.input.cursorFree, 1) << "Shift did not free the pointer";
        ASSERT_TRUE(game.PointThroughSystemUntilSeen(*at));
        test::SendButton(MOUSEEVENTF_LEFTDOWN);
        game.Step(2);
        test::SendButton(MOUSEEVENTF_LEFTUP);
        game.Step(3);
        game.ReleaseKey(VK_SHIFT);
        game.Step(3);
        EXPECT_FALSE(Stall().IsVisible()) << "her stall";
        EXPECT_TRUE(process->popup.open && process->popup.target == static_cast<int32_t>(kMaren))
            << "no menu of hers for a click at " << at->x << "," << at->y;
        process->CancelPopup();
        game.Step(5);
    }
    EXPECT_GE(clicks, 2) << "her figure is out of sight";
}

/// A point of the world where the pointer finds no one, clear of the windows.
std::optional<POINT> EmptyGround()
{
    for (const POINT at : {POINT{120, 380}, POINT{60, 300}, POINT{700, 300}, POINT{400, 200}})
        if (!CSceneLayer::PickCharacter(at.x, at.y) &&
            GetGameData().PickSkillTarget({static_cast<float>(at.x), static_cast<float>(at.y)},
                                          CGameData::kAnyCreatureTarget, 0) < 0)
            return at;
    return std::nullopt;
}

/// A point of her figure below her name and board, where the pointer finds her body.
std::optional<POINT> HerBody()
{
    for (const float height : {80.0f, 60.0f, 100.0f, 40.0f})
    {
        CVector3 screen;
        if (!BaseGraphicsLayer::ProjectToScreen(Maren()->GetPosition() + CVector3{0, height, 0}, screen))
            continue;
        const POINT at{static_cast<LONG>(std::lround(screen.x)), static_cast<LONG>(std::lround(screen.y))};
        if (CSceneLayer::PickCharacter(at.x, at.y) == Maren()->GetModel())
            return at;
    }
    return std::nullopt;
}

int HerLightFrames()
{
    const CharacterEntry* entry = CCharacterMgr::GetInstance().PeekEntry(Maren()->GetModel());
    return entry ? entry->lightFrames : -1;
}

// A click on her figure makes her the character's target while he makes for her; once he stands by her, a pointer that
// has left her leaves her unlit, whether the click was a plain one or a Shift and click whose menu Esc closed.
TEST(StallVisit, SheIsLitOnlyWhileThePointerRestsOnHerOnceTheClickOnHerFigureIsDone)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachMarensStall(game));
    CGameProcess* process = GetGameProcess();
    CCharacterControl& control = GetCharacterControl();
    for (const bool shift : {false, true})
    {
        SCOPED_TRACE(shift ? "Shift and click, then Esc" : "a plain click");
        const std::optional<POINT> body = HerBody();
        ASSERT_TRUE(body.has_value()) << "the pointer finds her figure nowhere";
        ASSERT_TRUE(game.PointThroughSystemUntilSeen(*body));
        game.Step(2);
        ASSERT_EQ(control.orders.pointedCreature, static_cast<int32_t>(kMaren)) << "the pointer on her finds her";
        if (shift)
            game.HoldKey(VK_SHIFT);
        game.ClickThroughSystem(body->x, body->y);
        if (shift)
        {
            game.ReleaseKey(VK_SHIFT);
            ASSERT_TRUE(game.StepUntil([&] { return process->popup.open; })) << "no menu of hers";
            game.TapKey(VK_ESCAPE);
            ASSERT_TRUE(game.StepUntil([&] { return !process->popup.open; }));
        }
        game.Step(10);

        const std::optional<POINT> away = EmptyGround();
        ASSERT_TRUE(away.has_value()) << "no empty ground on the screen";
        game.PointThroughSystem(away->x, away->y);
        game.Step(20);
        ASSERT_EQ(control.orders.pointedCreature, kNoCreature) << "the pointer still finds someone";
        EXPECT_FALSE(control.orders.keepAttacking) << "she stays the character's target";
        EXPECT_EQ(control.GetPlayerControl().attackTarget, -1);
        EXPECT_EQ(HerLightFrames(), 0) << "she stays lit with the pointer gone";
        game.Capture(shift ? "stall-keeper-unlit-after-menu" : "stall-keeper-unlit-after-click");
    }
}

TEST(StallVisit, HerGoodsLieInHerStallsGridAndADraughtBoughtThereComesIntoTheInventory)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterMarensStall(game));
    CStallDlg& stall = Stall();

    // Her crate fills the first two columns of the first two lines, her draughts the third column.
    const Image frame = game.Capture("stall-visit");
    const int left = stall.GetX() + CStallDlg::kGrid.origin.x;
    const int top = stall.GetY() + CStallDlg::kGrid.origin.y;
    const auto cell = [&](int column, int line, int width, int height) {
        return test::Crop(frame, static_cast<uint32_t>(left + 26 * column + 3),
                          static_cast<uint32_t>(top + 26 * line + 3), static_cast<uint32_t>(26 * width - 6),
                          static_cast<uint32_t>(26 * height - 6));
    };
    EXPECT_GT(test::CountOtherPixels(cell(0, 0, 2, 2), 0), 1000u) << "no crate in the grid";
    EXPECT_GT(test::CountOtherPixels(cell(2, 0, 1, 1), 0), 200u) << "no draughts in the grid";
    EXPECT_EQ(test::CountOtherPixels(cell(3, 0, 1, 1), 0), 0u) << "something beside them";

    game.ClickThroughSystem(left + 2 * 26 + 13, top + 13);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    game.Type(*box->GetNumberField(), "1");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
    CByteReader in = game.LastRequest().Reader();
    in.U32();
    EXPECT_EQ(in.U32(), kMaren) << "bought from her";
    EXPECT_EQ(in.U8(), 0) << "for gold";
    EXPECT_EQ(in.U16(), kDraught);
    EXPECT_TRUE(game.StepUntil([] { return GetGameData().status.FindInventoryItemById(kDraught) != nullptr; }))
        << "the draught never came";

    // Her stall keeps what is left: two draughts; the crate, bought too, leaves its cells empty.
    const auto draughtsLeft = [] {
        const CSlotItem* draughts = GetGameData().status.FindStallItemByPos(ItemPos{kDraughtsPlace});
        return draughts ? draughts->GetCount() : 0;
    };
    EXPECT_TRUE(game.StepUntil([&] { return draughtsLeft() == 2; })) << "still " << int(draughtsLeft());
    game.ClickThroughSystem(left + 13, top + 13);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.StepUntil([] { return GetGameData().status.GetStall().GetItems().size() == 1; }))
        << "the crate is still for sale";
    EXPECT_EQ(GetGameData().status.character.gold, 5000u - 12 - 250) << "her prices";
    // The pointer stands aside, over the stall's empty lines.
    game.PointThroughSystem(left + 5 * 26 + 13, top + 6 * 26 + 13);
    game.Step(3);
    const Image after = game.Capture("stall-after-purchases");
    const auto cellAfter = [&](int column, int line, int width, int height) {
        return test::Crop(after, static_cast<uint32_t>(left + 26 * column + 3),
                          static_cast<uint32_t>(top + 26 * line + 3), static_cast<uint32_t>(26 * width - 6),
                          static_cast<uint32_t>(26 * height - 6));
    };
    for (const auto& [column, line] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(test::CountOtherPixels(cellAfter(column, line, 1, 1), 0), 0u) << "the crate is still drawn";
    EXPECT_GT(test::CountOtherPixels(cellAfter(2, 0, 1, 1), 0), 200u) << "the draughts left are not drawn";
}

/// The inventory's stacks of that item, with their counts.
std::vector<int> StacksOf(uint16_t prototype)
{
    std::vector<int> counts;
    for (const SlotPtr& item : GetGameData().status.GetInventory().GetItems())
        if (item->GetProtoID() == prototype)
            counts.push_back(item->GetCount());
    return counts;
}

TEST(StallVisit, DraughtsBoughtInHerStallGoOntoTheStackOfDraughtsThatTheInventoryHolds)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kDraught, .count = 1, .position = ItemPos::Cell(ContainerKind::Inventory, 0, 0).word}};
    ASSERT_NO_FATAL_FAILURE(EnterMarensStall(game));
    ASSERT_EQ(StacksOf(kDraught), std::vector{1});
    CStallDlg& stall = Stall();

    game.ClickThroughSystem(stall.GetX() + CStallDlg::kGrid.origin.x + 2 * 26 + 13,
                            stall.GetY() + CStallDlg::kGrid.origin.y + 13);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no question";
    game.TypeKeys("2");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
    EXPECT_TRUE(game.StepUntil([] { return StacksOf(kDraught) == std::vector{3}; }))
        << "the inventory holds " << StacksOf(kDraught).size() << " stacks of draughts";
    EXPECT_NE(GetGameData().status.GetInventory().FindByPos(ItemPos::Cell(ContainerKind::Inventory, 0, 0)), nullptr)
        << "the stack left its cell";
}

TEST(StallVisit, AQuickClickOnHerGoodsBetweenTwoSlowFramesAsksItsQuestion)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterMarensStall(game));

    // The pointer rests on the draughts; the hand's press and release both come before the next frame.
    const POINT draughts = MiddleOfStallCell(2, 0);
    game.PointThroughSystem(draughts.x, draughts.y);
    game.Step(5);
    game.QuickClickThroughSystem(draughts.x, draughts.y);
    game.Step(2);
    const CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    ASSERT_TRUE(boxes.IsAnyOpen()) << "the click on the draughts was lost";
    const CMessageBox* box = boxes.GetFront();
    ASSERT_TRUE(box && box->IsVisible());
    std::string lines;
    for (const std::string& line : box->GetLines())
        lines += line;
    EXPECT_EQ(lines, "How many do you buy?");
    game.Capture("stall-quick-click-question");
}

TEST(StallVisit, AQuickClickOnHerGoodsAsksItsQuestionAlthoughTheHandMovesOnBeforeTheNextFrame)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterMarensStall(game));
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(MiddleOfStallCell(2, 0)));
    game.Step(5);

    // On a slow machine the press, the release and the hand's going on to an empty cell of her grid all come before
    // the next frame: that frame reads the press, and the one after it the release, with the pointer gone.
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    test::SendButton(MOUSEEVENTF_LEFTUP);
    POINT away = MiddleOfStallCell(5, 5);
    ClientToScreen(game.App().GetWindow(), &away);
    SetCursorPos(away.x, away.y);
    game.Step(3);
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->IsVisible()) << "the click on the draughts was lost";
    ASSERT_FALSE(box->GetLines().empty());
    EXPECT_EQ(box->GetLines().front(), "How many do you buy?");
}

TEST(StallVisit, ANumberTypedRightAfterTheClickOnHerGoodsGoesIntoTheQuestionThatTheClickOpens)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterMarensStall(game));
    CStallDlg& stall = Stall();
    ASSERT_TRUE(stall.GetChatEdit()->HasFocus()) << "her stall's chat line takes the keys as it opens";
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(MiddleOfStallCell(2, 0)));
    game.Step(5);

    // On a slow machine the click and the digit typed after it both come before the next frame.
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    test::SendButton(MOUSEEVENTF_LEFTUP);
    game.TypeThroughSystem("2");
    game.Step(5);
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField()) << "no question";
    EXPECT_EQ(box->GetNumberField()->GetText(), "2");
    EXPECT_EQ(stall.GetChatEdit()->GetText(), "");
}
} // namespace
