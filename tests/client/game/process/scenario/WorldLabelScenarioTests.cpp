#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/npc/NPCInfo.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/scenario/View.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr CreatureId kMaren = 6001;
constexpr CreatureId kElder = 0x40000003;

GUIRect RectOf(const CGUIObject& object)
{
    return {object.GetX(), object.GetY(), object.GetX() + object.GetWidth(), object.GetY() + object.GetHeight()};
}

/// The elder once he stands in the world with his board and his name on it; null if he never does.
TAVCreature* WaitForTheEldersBoard(test::CScenario& game)
{
    TAVCreature* elder = nullptr;
    const bool shown = game.StepUntil([&] {
        elder = GetCreatureMgr().GetCreature(kElder);
        return elder && elder->GetSignBoard() && !elder->GetLabel(1)->GetText().empty();
    });
    return shown ? elder : nullptr;
}

/// Holds the left button down on the ground at the character's feet, where the walk ends as it begins, until the run
/// goes on by itself; the button stays down. Failures are the test's.
void HoldUntilTheRunGoesOn(test::CScenario& game, TAVCreature& own)
{
    CVector3 feet;
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(own.GetPosition(), feet) && feet.z > 0 && feet.z < 1);
    game.PointThroughSystem(static_cast<int>(feet.x), static_cast<int>(feet.y));
    game.Step(2);
    // Late enough after the last release that the system does not make the press a double click.
    Sleep(GetDoubleClickTime() + 100);
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().GetWorldInputFlag() != 0; }))
        << "the held button set no run";
}

std::optional<GUIRect> Overlap(const GUIRect& a, const GUIRect& b)
{
    const GUIRect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    if (both.left >= both.right || both.top >= both.bottom)
        return std::nullopt;
    return both;
}

/// The pixels of the area that differ between the two pictures.
size_t ChangedPixels(const Image& a, const Image& b, const GUIRect& area)
{
    size_t changed = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test::ColorDifference(a.At(x, y), b.At(x, y)) > 24)
                ++changed;
    return changed;
}

/// Into the world with Maren's stall a few steps farther off than she keeps it, so that the view can turn her in front
/// of the camera, and the entry's boxes gone; gives her record once her board shows. Failures are the test's.
void ReachWorldBesideMarensStall(test::CScenario& game, CharData*& record)
{
    game.Server().State<standin::WorldState>().other.position = {1418.0f, standin::WorldState::kOtherPlayerHeight,
                                                                 1411.5f};
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([&] {
        record = GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren);
        const TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
        return record && !record->stallTitle.empty() && maren && maren->GetSignBoard();
    })) << "Maren never showed her stall";
}

/// The picture with her stall open, named `name`, and the same view with it closed for two frames.
std::pair<Image, Image> WithAndWithoutTheStall(test::CScenario& game, CharData& record, const std::string& name)
{
    Image withBoard = game.Capture(name);
    const std::string title = record.stallTitle;
    record.stallTitle.clear();
    game.Step(2);
    Image withoutBoard = game.Capture(name + "-closed");
    record.stallTitle = title;
    return {std::move(withBoard), std::move(withoutBoard)};
}

/// Turns the view until Maren's board lies beneath that part of the chat, given from the chat's top, and expects
/// nothing of her board to show there. Failures are the test's.
void ExpectHerBoardLeftOutBeneathTheChat(test::CScenario& game, CharData& record, int top, int bottom,
                                         const std::string& name)
{
    const CChatDlg* chat = GetChatDlg();
    ASSERT_TRUE(chat && chat->IsVisible());
    const GUIRect band{chat->GetX(), chat->GetY() + top, chat->GetX() + chat->GetWidth(), chat->GetY() + bottom};

    // Her board's place is kept whether it is drawn or not.
    const auto boardUnderTheBand = [&]() -> std::optional<GUIRect> {
        const TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
        const CGUIImageLabel* board = maren ? maren->GetSignBoard() : nullptr;
        if (!board)
            return std::nullopt;
        const auto both = Overlap(RectOf(*board), band);
        return both && both->right - both->left >= 40 && both->bottom - both->top >= 12 ? both : std::nullopt;
    };
    ASSERT_TRUE(test::TurnTheViewUntil(game, 3, [&] { return boardUnderTheBand().has_value(); }))
        << "the view never turned her board beneath the chat";
    const GUIRect under = *boardUnderTheBand();
    const size_t area = static_cast<size_t>((under.right - under.left) * (under.bottom - under.top));

    // The same view without her stall: beneath the band nothing of the board showed.
    const auto [withBoard, withoutBoard] = WithAndWithoutTheStall(game, record, name);
    EXPECT_LT(ChangedPixels(withBoard, withoutBoard, under), area / 50)
        << "her board shows through the chat at " << under.left << "," << under.top << " to " << under.right << ","
        << under.bottom;
}

// The chat's tab row is a translucent band, drawn after the world's labels: a stall board that lies beneath it is left
// out, so that its text does not mix with the tab names.
TEST(WorldLabelScenario, AStallBoardBeneathTheChatIsNotDrawnThroughItsTranslucentTabRow)
{
    test::CScenario game;
    CharData* record = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachWorldBesideMarensStall(game, record));
    ASSERT_NO_FATAL_FAILURE(ExpectHerBoardLeftOutBeneathTheChat(game, *record, 0, 40, "stall-board-beneath-the-chat"));
}

// Folded, the chat keeps its row of filter boxes and their names over the world, without the band: the row, across the
// window's width as the shaded list beneath it, leaves out a board beneath it too, so that the boxes and names do not
// lie over its text.
TEST(WorldLabelScenario, AStallBoardBeneathTheFoldedChatsFilterRowIsNotDrawnThere)
{
    test::CScenario game;
    CharData* record = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachWorldBesideMarensStall(game, record));
    const CChatDlg* chat = GetChatDlg();
    ASSERT_TRUE(chat && chat->IsVisible());
    game.Click(chat->Get<CGUIObject>(CChatDlg::Control::Collapse));
    ASSERT_TRUE(game.StepUntil([&] { return !chat->IsExpanded(); })) << "the chat did not fold";
    // The filter boxes stand at 15 and their names at 17, each some 14 high.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHerBoardLeftOutBeneathTheChat(game, *record, 15, 32, "stall-board-beneath-the-folded-chat"));
}

// A board that reaches under a window shows the part of it beside the window whole, and nothing of it beneath.
TEST(WorldLabelScenario, AStallBoardHalfBeneathTheInventoryShowsItsOpenPartAndNothingBeneath)
{
    test::CScenario game;
    CharData* record = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachWorldBesideMarensStall(game, record));
    game.TapKey('I');
    const CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    const GUIRect window = RectOf(*inventory);

    // Her board across the window's left edge, with a good part on each side of it, and the part beside it clear of
    // every window.
    struct Parts
    {
        GUIRect open;
        GUIRect under;
    };
    const auto acrossTheEdge = [&]() -> std::optional<Parts> {
        const TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
        const CGUIImageLabel* board = maren ? maren->GetSignBoard() : nullptr;
        if (!board)
            return std::nullopt;
        const GUIRect whole = RectOf(*board);
        const Parts parts{{whole.left, whole.top, window.left, whole.bottom},
                          {window.left, whole.top, whole.right, whole.bottom}};
        if (whole.top < window.top || whole.bottom > window.bottom || parts.open.right - parts.open.left < 60 ||
            parts.under.right - parts.under.left < 30 || CGUIManager::GetInstance()->CoversAny(parts.open))
            return std::nullopt;
        return parts;
    };
    ASSERT_TRUE(test::TurnTheViewUntil(game, -3, [&] { return acrossTheEdge().has_value(); }))
        << "the view never turned her board across the inventory's edge";
    const Parts parts = *acrossTheEdge();
    const auto areaOf = [](const GUIRect& rect) {
        return static_cast<size_t>((rect.right - rect.left) * (rect.bottom - rect.top));
    };

    const auto [withBoard, withoutBoard] = WithAndWithoutTheStall(game, *record, "stall-board-across-the-inventory");
    EXPECT_GT(ChangedPixels(withBoard, withoutBoard, parts.open), areaOf(parts.open) / 2)
        << "her board beside the window, " << parts.open.left << "," << parts.open.top << " to " << parts.open.right
        << "," << parts.open.bottom << ", did not show";
    EXPECT_LT(ChangedPixels(withBoard, withoutBoard, parts.under), areaOf(parts.under) / 50)
        << "her board shows through the window";
}

// A townsman at a side of the screen keeps his board and his name whole on it, and a click on the board where it
// shows opens his menu.
TEST(WorldLabelScenario, ATownsmansBoardStaysWholeOnTheScreenAtEitherEdgeAndTakesItsClickThere)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, test::kSouthOfTheMarket));
    TAVCreature* elder = WaitForTheEldersBoard(game);
    ASSERT_TRUE(elder) << "the elder shows no board";
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();

    const struct
    {
        const char* edge;
        int step; ///< The pointer's move a frame; to the left turns the view so that he goes right.
        std::function<bool(const OverlayAnchor&)> atEdge;
    } kEdges[] = {
        {"right", -2, [&](const OverlayAnchor& at) { return at.x > screenWidth - 30 && at.x < screenWidth - 5; }},
        {"left", 2, [&](const OverlayAnchor& at) { return at.x > 5 && at.x < 30; }},
    };
    for (const auto& edge : kEdges)
    {
        SCOPED_TRACE(edge.edge);
        ASSERT_TRUE(test::TurnTheViewUntil(game, edge.step, [&] {
            const std::optional<OverlayAnchor> anchor = OverlayAnchorOf(*elder);
            return anchor && edge.atEdge(*anchor);
        })) << "the view did not turn him to the edge";
        game.Step(2);
        game.Capture(std::string("elder-board-at-the-") + edge.edge);
        const GUIRect board = RectOf(*elder->GetSignBoard());
        const GUIRect name = RectOf(*elder->GetLabel(1));
        EXPECT_GE(board.left, 0);
        EXPECT_LE(board.right, screenWidth);
        EXPECT_GE(name.left, board.left) << "his name left his board";
        EXPECT_LE(name.right, board.right) << "his name left his board";

        // The board's end at the edge, which lay off the screen at its own place.
        CGameProcess* process = GetGameProcess();
        const int x = edge.step < 0 ? board.right - 4 : board.left + 4;
        game.ClickThroughSystem(x, (board.top + board.bottom) / 2);
        EXPECT_TRUE(game.StepUntil([&] {
            return process->popup.open && process->popup.target == static_cast<int32_t>(kElder);
        })) << "a click on his board at "
            << x << " opened no menu of his";
        game.Key(VK_ESCAPE);
        game.Step(5);
    }
}

// With the keyboard interface the pointer that Tab frees clicks a townsman's board as it clicks him: from within his
// reach the click opens his menu, and from farther nothing, for that interface does not run to him as the other does.
TEST(WorldLabelScenario, WithTheKeyboardInterfaceAClickOnATownsmansBoardOpensHisMenuFromWithinHisReachOnly)
{
    const struct
    {
        const char* place;
        CVector3 at;
        bool opens;
    } kPlaces[] = {
        {"within his reach", {1418.0f, 10.0f, 1436.0f}, true},
        {"beyond his reach", {1418.0f, 10.0f, 1444.0f}, false},
    };
    for (const auto& place : kPlaces)
    {
        SCOPED_TRACE(place.place);
        test::CScenario game;
        ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, place.at));
        TAVCreature* elder = WaitForTheEldersBoard(game);
        ASSERT_TRUE(elder) << "the elder shows no board";
        // Esc with no window open: the keyboard interface, once the view has swung behind the character.
        game.TapKey(VK_ESCAPE);
        ASSERT_TRUE(game.StepUntil([] { return GetCharacterControl().keyboardInterface; }));
        ASSERT_TRUE(
            game.StepUntilInLongFrames([] { return GetCharacterControl().GetCamera().mode < CControlCamera::kPath; }));
        game.TapKey(VK_TAB);
        game.Step(3);

        TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
        const float apart = Vec3Distance(own.GetPosition(), elder->GetPosition());
        ASSERT_EQ(apart <= 1000.0f, place.opens) << apart << " apart";
        const GUIRect board = RectOf(*elder->GetSignBoard());
        ASSERT_TRUE(board.left >= 0 && board.right <= BaseGraphicsLayer::GetScreenWidth() && board.top >= 0)
            << "his board is off the screen";
        game.ClickThroughSystem((board.left + board.right) / 2, (board.top + board.bottom) / 2);
        CGameProcess* process = GetGameProcess();
        const auto opened = [&] {
            return process->popup.open && process->popup.target == static_cast<int32_t>(kElder);
        };
        if (place.opens)
            EXPECT_TRUE(game.StepUntil(opened)) << "a click on his board opened no menu of his";
        else
        {
            game.Step(60);
            EXPECT_FALSE(opened()) << "his menu opened from beyond his reach";
        }
        if (HasFailure())
            game.Capture(std::string("keyboard-board-click-") + (place.opens ? "near" : "far"));
    }
}
} // namespace

namespace
{
// A left press on a townsman's board, beside his figure, ends the run that a held button set going, as any press in
// the world does, and walks nowhere: within his reach its release opens his menu, where the character stands, and
// from farther nothing (walk nearer). The press took nothing from the world before: the character ran on past him,
// also with the menu open; and from farther it ran him on to somewhere short of the townsman, with no menu. (Where
// the board lies over his figure, the press is one on him, which runs to him from afar: the pointer tests'.)
TEST(WorldLabelScenario, APressOnATownsmansBoardEndsARunOnAndOpensHisMenuOnlyFromWithinHisReach)
{
    const struct
    {
        const char* place;
        CVector3 at;
        bool opens;
    } kPlaces[] = {
        {"within his reach", {1418.0f, 10.0f, 1436.0f}, true},
        {"beyond his reach", {1418.0f, 10.0f, 1444.0f}, false},
    };
    for (const auto& place : kPlaces)
    {
        SCOPED_TRACE(place.place);
        test::CScenario game({.drawEvery = 5});
        ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, place.at));
        TAVCreature* elder = WaitForTheEldersBoard(game);
        ASSERT_TRUE(elder) << "the elder shows no board";
        TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
        const CGameData& data = test::CScenario::Game();

        ASSERT_NO_FATAL_FAILURE(HoldUntilTheRunGoesOn(game, own));
        test::SendButton(MOUSEEVENTF_LEFTUP);
        game.Step(2);
        ASSERT_NE(data.GetWorldInputFlag(), 0) << "the run ended with the button";

        // Near the board's left end, beside his figure.
        const GUIRect board = RectOf(*elder->GetSignBoard());
        const POINT onBoard{board.left + 8, (board.top + board.bottom) / 2};
        ASSERT_NE(GetCreatureMgr().GetCreatureByModel(CSceneLayer::PickCharacter(onBoard.x, onBoard.y, own.GetModel())),
                  elder)
            << "the board's end lies over his figure";
        game.PointThroughSystem(onBoard.x, onBoard.y);
        // Late enough after the last release that the system does not make the press a double click.
        Sleep(GetDoubleClickTime() + 100);
        test::SendButton(MOUSEEVENTF_LEFTDOWN);
        game.Step(2);
        EXPECT_EQ(data.GetWorldInputFlag(), 0) << "the press on his board left the run going on";
        const CVector3 pressedAt = own.GetPosition();
        test::SendButton(MOUSEEVENTF_LEFTUP);

        CGameProcess* process = GetGameProcess();
        const auto apart = [&] { return Vec3Distance(own.GetPosition(), elder->GetPosition()); };
        const auto hisMenu = [&] {
            return process->popup.open && process->popup.target == static_cast<int32_t>(kElder);
        };
        if (place.opens)
            EXPECT_TRUE(game.StepUntil(hisMenu)) << "no menu of his, " << apart() << " apart";
        else
        {
            game.Step(120);
            EXPECT_FALSE(hisMenu()) << "his menu opened from " << apart() << " apart";
        }
        // The character stands: neither the run nor the press takes him anywhere.
        game.Step(30);
        EXPECT_LT(Vec3Distance(own.GetPosition(), pressedAt), 20.0f) << "the character moved after the press";
        if (HasFailure())
            game.Capture(std::string("board-press-in-a-run-") + place.place);
    }
}
} // namespace

namespace
{
// The release of a held run that ends over a townsman within reach is no click on him: the press went down on the
// ground. It opened his menu, and the character ran on with it open, the menu following him off the screen, where
// the next click on one of its lines went to the world behind it.
TEST(WorldLabelScenario, AHeldRunLetGoOverATownsmanRunsOnAndOpensNoMenuOfHis)
{
    for (const bool onBoard : {true, false})
    {
        SCOPED_TRACE(onBoard ? "let go on his board" : "let go on his figure");
        test::CScenario game({.drawEvery = 5});
        ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1418.0f, 10.0f, 1436.0f}));
        TAVCreature* elder = WaitForTheEldersBoard(game);
        ASSERT_TRUE(elder) << "the elder shows no board";
        TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
        const CGameData& data = test::CScenario::Game();

        ASSERT_NO_FATAL_FAILURE(HoldUntilTheRunGoesOn(game, own));

        // Still held, the pointer goes onto him, and there the button is let go.
        POINT at{};
        if (onBoard)
        {
            const GUIRect board = RectOf(*elder->GetSignBoard());
            at = {board.left + 8, (board.top + board.bottom) / 2};
        }
        else
        {
            CVector3 figure;
            ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(elder->GetPosition() + CVector3{0.0f, 80.0f, 0.0f}, figure));
            at = {static_cast<int>(figure.x), static_cast<int>(figure.y)};
        }
        game.PointThroughSystem(at.x, at.y);
        game.Step(1);
        ASSERT_LT(Vec3Distance(own.GetPosition(), elder->GetPosition()), 1000.0f) << "he was out of reach";
        test::SendButton(MOUSEEVENTF_LEFTUP);

        CGameProcess* process = GetGameProcess();
        game.Step(30);
        EXPECT_FALSE(process->popup.open && process->popup.target == static_cast<int32_t>(kElder))
            << "the release opened his menu";
        EXPECT_NE(data.GetWorldInputFlag(), 0) << "the run ended with the button";
        if (HasFailure())
            game.Capture(std::string("held-run-let-go-on-") + (onBoard ? "board" : "figure"));
    }
}

// The use key on a townsman within reach, while a held run goes on, opens his menu where the character stands: the run
// ends with it, as it does with a press on him. It ran on, and the menu followed him off the screen.
TEST(WorldLabelScenario, TheUseKeyOnATownsmanDuringARunOnOpensHisMenuAndEndsTheRun)
{
    test::CScenario game({.drawEvery = 5});
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1418.0f, 10.0f, 1436.0f}));
    TAVCreature* elder = WaitForTheEldersBoard(game);
    ASSERT_TRUE(elder) << "the elder shows no board";
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CGameData& data = test::CScenario::Game();

    // The key takes up what lies near first: the pile that the stand-in lays beside the character.
    ASSERT_TRUE(game.StepUntil([&] { return !data.GetFieldItems().empty(); })) << "no pile was laid";
    game.TapKey('E');
    ASSERT_TRUE(game.StepUntil([&] { return data.GetFieldItems().empty(); })) << "the pile stayed";

    ASSERT_NO_FATAL_FAILURE(HoldUntilTheRunGoesOn(game, own));
    test::SendButton(MOUSEEVENTF_LEFTUP);
    game.Step(2);
    ASSERT_NE(data.GetWorldInputFlag(), 0) << "the run ended with the button";

    // The pointer kept on his figure as the run goes on, and the use key pressed there.
    const auto waist = [&]() -> std::optional<POINT> {
        CVector3 at;
        if (!BaseGraphicsLayer::ProjectToScreen(elder->GetPosition() + CVector3{0.0f, 80.0f, 0.0f}, at) || at.z <= 0 ||
            at.z >= 1)
            return std::nullopt;
        return POINT{static_cast<int>(at.x), static_cast<int>(at.y)};
    };
    ASSERT_TRUE(game.PointThroughSystemOnceOn(waist, [&] {
        return GetCharacterControl().orders.pointedCreature == static_cast<int32_t>(kElder);
    })) << "the pointer never lay on him";
    ASSERT_LT(Vec3Distance(own.GetPosition(), elder->GetPosition()), 1000.0f) << "he was out of reach";
    ASSERT_NE(data.GetWorldInputFlag(), 0) << "the run ended before the key";
    game.TapKey('E');
    CGameProcess* process = GetGameProcess();
    EXPECT_TRUE(game.StepUntil([&] {
        return process->popup.open && process->popup.target == static_cast<int32_t>(kElder);
    })) << "the key opened no menu of his";
    EXPECT_EQ(data.GetWorldInputFlag(), 0) << "the run went on with his menu open";
    const CVector3 openedAt = own.GetPosition();
    game.Step(30);
    EXPECT_LT(Vec3Distance(own.GetPosition(), openedAt), 20.0f) << "the character ran on from his menu";
    EXPECT_TRUE(process->popup.open) << "his menu closed";
    if (HasFailure())
        game.Capture("use-key-in-a-run-on");
}
} // namespace

namespace
{
constexpr CreatureId kSmith = 0x40000002;
constexpr uint32_t kBoardRim = 0xFFC8A064; ///< The sample's gold rim down both sides of a board.

/// The first or last column, within `from` to `to`, where the board's rim runs down the rows `top` to `bottom`.
std::optional<int> RimColumn(const Image& picture, int from, int to, int top, int bottom, bool last)
{
    std::optional<int> found;
    for (int x = std::max(from, 0); x < std::min(to, static_cast<int>(picture.width)); ++x)
    {
        bool rim = true;
        for (int y = top; y < bottom && rim; ++y)
            rim = test::ColorDifference(picture.At(x, y), kBoardRim) <= 24;
        if (rim && (last || !found))
            found = x;
    }
    return found;
}

/// The first and last columns between the rims where a letter shows: brighter than any of the world beneath the
/// board's half shade.
std::optional<std::pair<int, int>> InkColumns(const Image& picture, int left, int right, int top, int bottom)
{
    std::optional<std::pair<int, int>> ink;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
        {
            const uint32_t c = picture.At(x, y);
            if (std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}) < 150)
                continue;
            ink = ink ? std::pair{ink->first, x} : std::pair{x, x};
            break;
        }
    return ink;
}
} // namespace

// The frame of a board comes in whole pieces and so is a few pixels wider than its text asks; the text stands in its
// middle all the same, on a townsman's board and on a stall's alike.
TEST(WorldLabelScenario, EveryBoardHoldsItsTextInItsMiddle)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    const CChatDlg* chat = GetChatDlg();
    ASSERT_TRUE(chat && chat->IsVisible());

    const struct
    {
        const char* whose;
        CreatureId id;
    } kBoards[] = {{"Elder Aldis", kElder}, {"Borin the Smith", kSmith}, {"Maren's stall", kMaren}};
    for (const auto& which : kBoards)
    {
        SCOPED_TRACE(which.whose);
        const auto board = [&]() -> const CGUIImageLabel* {
            const TAVCreature* creature = GetCreatureMgr().GetCreature(which.id);
            const CGUIImageLabel* shown = creature ? creature->GetSignBoard() : nullptr;
            return shown && shown->IsVisible() && !creature->GetLabel(1)->GetText().empty() ? shown : nullptr;
        };
        // Wholly in the open: below the mini map and the tip, above the chat.
        const auto inTheOpen = [&] {
            const CGUIImageLabel* shown = board();
            if (!shown)
                return false;
            const GUIRect rect = RectOf(*shown);
            return rect.left >= 20 && rect.right <= 640 && rect.top >= 150 && rect.bottom + 20 <= chat->GetY();
        };
        ASSERT_TRUE(TurnTheViewUntil(game, 3, inTheOpen)) << "the view never brought the board into the open";
        game.Step(2);
        ASSERT_TRUE(inTheOpen());
        const Image picture = game.Capture("board-of-" + std::to_string(which.id));
        const GUIRect rect = RectOf(*board());

        const int top = rect.top + 2;
        const int bottom = rect.top + 12;
        const std::optional<int> left = RimColumn(picture, rect.left - 12, rect.left + 12, top, bottom, false);
        const std::optional<int> right = RimColumn(picture, rect.right - 12, rect.right + 12, top, bottom, true);
        ASSERT_TRUE(left && right) << "no rim near " << rect.left << " and " << rect.right << " in the picture";
        const auto ink = InkColumns(picture, *left + 3, *right - 2, rect.top + 3, rect.top + 27);
        ASSERT_TRUE(ink) << "no letters on the board";
        EXPECT_LE(std::abs((ink->first + ink->second) - (*left + *right)), 3)
            << "the letters run from " << ink->first << " to " << ink->second << " on a board from " << *left << " to "
            << *right;
    }
}

namespace
{
/// The view tilted to look down from higher up, so that the market's labels stand near the screen's top: high enough
/// that the elder's words, which hang lowest, pass under the mini map's lower edge as the view turns.
void TiltTheViewDown(test::CScenario& game)
{
    game.PointThroughSystem(400, 200);
    game.HoldKey(VK_SPACE);
    game.Step(2);
    for (int frame = 0; frame < 16; ++frame)
    {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x, at.y + 10);
        game.Step();
    }
    game.ReleaseKey(VK_SPACE);
    game.Step(2);
}

/// In the world south of the market, the view tilted down, with the mini map shown at `mapRect`.
void ReachTheMarketLookingDown(test::CScenario& game, GUIRect& mapRect)
{
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, test::kSouthOfTheMarket));
    CMiniMapDlg* map = GetMiniMapDlg();
    ASSERT_TRUE(map && map->IsVisible());
    TiltTheViewDown(game);
    mapRect = RectOf(*map);
}

/// Whether a good part of that place, wholly left of the screen's right side, lies beneath the window at `window`.
bool LiesBeneath(const std::optional<GUIRect>& place, const GUIRect& window)
{
    const auto both = place ? Overlap(*place, window) : std::nullopt;
    return both && both->right - both->left >= 30 && both->bottom - both->top >= 8 &&
           place->right <= BaseGraphicsLayer::GetScreenWidth();
}

/// The rims of a board drawn whole at its place in the picture.
bool ShowsWholeBoard(const Image& picture, const GUIRect& board)
{
    const int top = board.top + 2;
    const int bottom = board.top + 12;
    return RimColumn(picture, board.left, board.left + 8, top, bottom, false) &&
           RimColumn(picture, board.right - 8, board.right, top, bottom, true);
}
} // namespace

// The mini map stands at the screen's top right for good: the smith's board, whose place falls beneath it when he
// stands at that side of the view, moves aside to lie whole beside it, with his name on it.
TEST(WorldLabelScenario, AnNpcsBoardBesideTheMiniMapMovesClearOfIt)
{
    test::CScenario game;
    GUIRect mapRect{};
    ASSERT_NO_FATAL_FAILURE(ReachTheMarketLookingDown(game, mapRect));

    TAVCreature* smith = nullptr;
    ASSERT_TRUE(game.StepUntil([&] {
        smith = GetCreatureMgr().GetCreature(kSmith);
        return smith && smith->GetSignBoard() && !smith->GetLabel(1)->GetText().empty();
    })) << "the smith shows no board";
    // Where his board would stand over him, unmoved: centred on his label point.
    const auto ownPlace = [&]() -> std::optional<GUIRect> {
        const std::optional<OverlayAnchor> anchor = OverlayAnchorOf(*smith);
        const CGUIImageLabel* board = smith->GetSignBoard();
        if (!anchor || !board || !board->IsVisible())
            return std::nullopt;
        const int top = anchor->y + smith->marks.overlayLift;
        return GUIRect{anchor->x - board->GetWidth() / 2, top, anchor->x + board->GetWidth() / 2,
                       top + board->GetHeight()};
    };
    const auto beneathTheMap = [&] { return LiesBeneath(ownPlace(), mapRect); };
    ASSERT_TRUE(test::TurnTheViewUntil(game, -2, beneathTheMap)) << "the view never brought his board beneath the map";
    game.Step(3);
    const Image picture = game.Capture("smith-board-beside-the-mini-map");

    const GUIRect board = RectOf(*smith->GetSignBoard());
    const GUIRect name = RectOf(*smith->GetLabel(1));
    EXPECT_FALSE(Overlap(board, mapRect)) << "his board, " << board.left << "," << board.top << " to " << board.right
                                          << "," << board.bottom << ", lies under the map";
    EXPECT_GE(board.left, 0);
    EXPECT_TRUE(ShowsWholeBoard(picture, board)) << "his board is not drawn whole at " << board.left;
    EXPECT_GE(name.left, board.left) << "his name left his board";
    EXPECT_LE(name.right, board.right) << "his name left his board";
}

namespace
{
/// The line labels of a creature's words that hold a line and are placed on the screen.
std::vector<GUIRect> WordLines(const TAVCreature& creature)
{
    std::vector<GUIRect> lines;
    const CGUILabel* labels = creature.GetLabelGroup();
    for (size_t i = 0; labels && i < 3; ++i)
        if (!labels[i].GetText().empty() && labels[i].IsVisible() && labels[i].GetY() >= 0 &&
            labels[i].GetY() < BaseGraphicsLayer::GetScreenHeight())
            lines.push_back(RectOf(labels[i]));
    return lines;
}
} // namespace

// The elder's words stand over him; when he stands beneath the mini map at the screen's top right they move aside
// with his board, and show whole beside the map rather than cut by it.
TEST(WorldLabelScenario, AnNpcsWordsBesideTheMiniMapMoveClearOfIt)
{
    test::CScenario game;
    GUIRect mapRect{};
    ASSERT_NO_FATAL_FAILURE(ReachTheMarketLookingDown(game, mapRect));

    TAVCreature* elder = nullptr;
    ASSERT_TRUE(game.StepUntil([&] {
        elder = GetCreatureMgr().GetCreature(kElder);
        return elder && !WordLines(*elder).empty();
    })) << "the elder says nothing";
    // Where his words would stand over him, unmoved: centred on his label point.
    const auto ownPlace = [&]() -> std::optional<GUIRect> {
        const std::optional<OverlayAnchor> anchor = OverlayAnchorOf(*elder);
        const std::vector<GUIRect> lines = WordLines(*elder);
        if (!anchor || lines.empty())
            return std::nullopt;
        int widest = 0;
        for (const GUIRect& line : lines)
            widest = std::max(widest, line.right - line.left);
        return GUIRect{anchor->x - widest / 2, lines.front().top, anchor->x + widest / 2, lines.back().bottom};
    };
    const auto beneathTheMap = [&] { return LiesBeneath(ownPlace(), mapRect); };
    ASSERT_TRUE(test::TurnTheViewUntil(game, -2, beneathTheMap)) << "the view never brought his words beneath the map";
    game.Step(3);
    const std::vector<GUIRect> lines = WordLines(*elder);
    ASSERT_FALSE(lines.empty());
    const Image withWords = game.Capture("elder-words-beside-the-mini-map");
    // The same view while he has nothing to say.
    CNPCInfo* info = CNPCMgr::GetInstance().FindNPC(kElder);
    ASSERT_NE(info, nullptr);
    const auto words = std::exchange(info->questWords, {});
    game.Step(2);
    const Image withoutWords = game.Capture("elder-words-beside-the-mini-map-silent");
    info->questWords = words;

    for (const GUIRect& line : lines)
    {
        EXPECT_FALSE(Overlap(line, mapRect)) << "a line of his words, " << line.left << "," << line.top << " to "
                                             << line.right << "," << line.bottom << ", lies under the map";
        if (line.left < 0 || line.right > BaseGraphicsLayer::GetScreenWidth())
        {
            ADD_FAILURE() << "a line of his words runs past a side of the screen";
            continue;
        }
        // The letters reach both ends of the line: none of it is cut away.
        constexpr int kEnd = 16;
        for (const GUIRect end : {GUIRect{line.left, line.top, line.left + kEnd, line.bottom},
                                  GUIRect{line.right - kEnd, line.top, line.right, line.bottom}})
            EXPECT_GT(ChangedPixels(withWords, withoutWords, end), 3u)
                << "no letters show from " << end.left << " to " << end.right;
    }
}

// V steps through the names shown: all, the players' only, the others' only, none. Maren keeps a stall, and a stall
// keeper is a player: her name stays while only the players' names show, and goes with the others'.
TEST(WorldLabelScenario, OnlyThePlayersNamesKeepsTheStallKeepersName)
{
    test::CScenario game;
    CharData* record = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReachWorldBesideMarensStall(game, record));
    const TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
    ASSERT_TRUE(game.StepUntil([&] { return !maren->GetLabel(0)->GetText().empty(); })) << "her name never showed";
    game.Step(3);
    const GUIRect name = RectOf(*maren->GetLabel(0));
    ASSERT_GE(name.left, 0);
    ASSERT_LE(name.right, BaseGraphicsLayer::GetScreenWidth());
    ASSERT_LT(name.bottom, BaseGraphicsLayer::GetScreenHeight());

    const auto pictureAfterV = [&](int mode, const std::string& shot) {
        game.TapKey('V');
        game.Step(3);
        EXPECT_EQ(GetGameData().display.nameMode, mode);
        return game.Capture(shot);
    };
    const Image playersOnly = pictureAfterV(1, "names-of-players-only");
    const Image othersOnly = pictureAfterV(2, "names-of-others-only");
    const Image none = pictureAfterV(3, "no-names");
    const size_t area = static_cast<size_t>((name.right - name.left) * (name.bottom - name.top));
    EXPECT_GT(ChangedPixels(playersOnly, none, name), area / 20) << "her name did not show with the players' names";
    EXPECT_LT(ChangedPixels(othersOnly, none, name), area / 50) << "her name showed with the other creatures' names";
}

// The chat line takes words enough for three lines over the speaker's head, each a step lower than the one before;
// the third stands just above his name and shows there as whole as the first two.
TEST(WorldLabelScenario, ALongLineSaidInTheChatShowsAllThreeLinesOverTheSpeaker)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return !own->GetLabel(0)->GetText().empty(); })) << "his name never showed";

    // Return opens the chat line, the words are typed key by key, and Return says them.
    game.Key(VK_RETURN);
    game.TypeKeys("MEET ME AT THE WEST GATE BY THE OLD MILL WHEN THE MOON IS UP, AND BRING WOOD AND MEAT");
    game.Key(VK_RETURN);
    const CGUILabel* lines = own->GetLabelGroup();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return !lines[0].GetText().empty(); })) << "his words never showed";
    ASSERT_FALSE(lines[2].GetText().empty())
        << "his words did not fill three lines: \"" << lines[0].GetText() << "\", \"" << lines[1].GetText() << "\"";
    game.Step(3);
    const Image withWords = game.Capture("three-lines-over-the-speaker");
    std::vector<GUIRect> placed;
    for (size_t i = 0; i < 3; ++i)
        placed.push_back(RectOf(lines[i]));
    const GUIRect name = RectOf(*own->GetLabel(0));
    own->marks.balloonTime = 0;
    game.Step(2);
    const Image silent = game.Capture("three-lines-over-the-speaker-silent");

    for (size_t i = 0; i < placed.size(); ++i)
    {
        const GUIRect& line = placed[i];
        ASSERT_TRUE(line.left >= 0 && line.right <= BaseGraphicsLayer::GetScreenWidth() && line.top >= 0 &&
                    line.bottom <= BaseGraphicsLayer::GetScreenHeight())
            << "line " << i + 1 << " stands off the screen at " << line.left << "," << line.top << " to " << line.right
            << "," << line.bottom;
        const size_t area = static_cast<size_t>((line.right - line.left) * (line.bottom - line.top));
        EXPECT_GT(ChangedPixels(withWords, silent, line), area / 20) << "no letters of line " << i + 1 << " show";
        if (i > 0)
        {
            EXPECT_GT(line.top, placed[i - 1].top) << "line " << i + 1 << " does not stand below line " << i;
        }
    }
    // The last line's box reaches the top of his name's, whose first rows are blank: its letters stop above his.
    const size_t nameArea = static_cast<size_t>((name.right - name.left) * (name.bottom - name.top));
    EXPECT_LT(ChangedPixels(withWords, silent, name), nameArea / 50) << "his words run over his name";
}
