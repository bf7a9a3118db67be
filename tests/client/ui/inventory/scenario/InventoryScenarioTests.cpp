#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/core/GUIForm.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/Tooltip.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/inventory/ItemTooltip.h"
#include "client/ui/option/OptionDlg.h"
#include "client/ui/skill/SkillPanels.h"
#include "common/base/Clock.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr uint16_t kPotion = 3001;
constexpr uint16_t kChainMail = 302;
constexpr uint16_t kWardensHelm = 410;
constexpr uint16_t kRune = 6301;
constexpr uint16_t kBook = 3301;
constexpr int kCellSize = 26;
/// What the stall button of the inventory says of itself.
constexpr int kStallHint = 1836;

/// Through the system's pointer and buttons, which the frame's input sample reads.
void RightClick(test::CScenario& game, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    game.Step();
    for (const DWORD flag : {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP})
    {
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
}

/// Enters the world, waits until its greeting boxes have gone and opens the inventory with its key; null when any step
/// fails.
CInvenSkillDlg* OpenTheInventoryInTheWorld(test::CScenario& game)
{
    game.ReachWorld();
    if (testing::Test::HasFatalFailure() ||
        !game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }))
        return nullptr;
    game.TapKey('I');
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    if (!inventory || !inventory->IsVisible())
        return nullptr;
    game.Step(2);
    return inventory;
}

/// The middle of the inventory's cell that lies the columns and lines on from the third cell of its first row, where
/// the tests stage the draught they use.
POINT CellCentre(const CInvenSkillDlg& inventory, int column = 0, int line = 0)
{
    return {inventory.GetX() + 38 + kCellSize * column + kCellSize / 2,
            inventory.GetY() + 290 + kCellSize * line + kCellSize / 2};
}

/// A right click on the third cell of the inventory's first row.
void UseTheThirdCell(test::CScenario& game, const CInvenSkillDlg& inventory)
{
    const POINT cell = CellCentre(inventory);
    RightClick(game, cell.x, cell.y);
}

/// Three draughts staged in the third cell and the inventory open in the world; null when any step fails.
CInvenSkillDlg* OpenTheInventoryOverThreeDraughts(test::CScenario& game)
{
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 3, .position = 0x0002}};
    return OpenTheInventoryInTheWorld(game);
}

/// Puts the system's pointer at the place and steps until the frame has read it there.
void PointAndWaitForTheFrame(test::CScenario& game, POINT at)
{
    const CInputState& input = CInputState::GetInstance();
    game.PointThroughSystem(at.x, at.y);
    ASSERT_TRUE(
        game.StepUntil([&] { return input.GetCursorPosition().x == at.x && input.GetCursorPosition().y == at.y; }));
}

void MoveCursor(test::CScenario& game, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    game.Step(3);
}

CSlotItem* Add(CGameData& data, uint16_t prototype, unsigned column, unsigned line)
{
    SlotPtr item = CSlotItem::CreateFromProtoID(prototype, ItemPos::Cell(ContainerKind::Inventory, column, line));
    EXPECT_TRUE(item) << prototype;
    if (!item)
        return nullptr;
    CSlotItem* added = item.get();
    EXPECT_FALSE(data.status.AddInventoryItem(std::move(item), false)) << prototype;
    return added;
}

std::vector<std::string> ShownLines()
{
    const auto* tooltip = dynamic_cast<const CItemTooltip*>(HoveredSlotTooltip());
    return tooltip ? tooltip->GetLines().Texts() : std::vector<std::string>{};
}

bool Has(const std::vector<std::string>& lines, const std::string& text)
{
    return std::ranges::find(lines, text) != lines.end();
}

/// The first control of the panels of the form whose hint is that text.
const CGUIObject* FindHinted(const std::vector<CGUIObject*>& controls, const std::string& hint)
{
    for (const CGUIObject* control : controls)
    {
        if (control->HasHint() && control->GetHint() == hint)
            return control;
        if (const auto* panel = dynamic_cast<const CGUIPanel*>(control))
            if (const CGUIObject* found = FindHinted(panel->GetChildren(), hint))
                return found;
    }
    return nullptr;
}

/// As a mouse moves: the system's pointer there, and the window told of the move.
void RestPointer(test::CScenario& game, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(game.App().GetWindow(), &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(game.App().GetWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    game.Step(3);
}

/// How many pixels of the rectangle differ between the two frames.
int DifferingPixels(const Image& first, const Image& second, const GUIRect& rect)
{
    int differing = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (first.At(x, y) != second.At(x, y))
                ++differing;
    return differing;
}

// The character list and the world entry speak of the same clothes and weapon.
TEST(InventoryScenario, TheCharacterEntersTheWorldWearingWhatTheCharacterListShowed)
{
    test::CScenario game;
    const std::array<uint16_t, 15> listed = game.Server().State<standin::CharSelectState>().slots[0].equipment;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CGameData& data = test::CScenario::Game();
    TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
    for (size_t slot = 0; slot < listed.size(); ++slot)
    {
        const CSlotItem* worn = data.status.GetEquipItem(slot);
        EXPECT_EQ(worn ? worn->GetProtoID() : 0, listed[slot]) << "slot " << slot;
        EXPECT_EQ(own->GetEquipment()[slot].empty(), listed[slot] == 0) << "the model's part " << slot;
    }
    const CSlotItem* weapon = data.status.GetEquipItem(EquipmentPart::Weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GetCount(), weapon->GetMaxDurability()) << "as new";
}

TEST(InventoryScenario, HoveringItemsOfTheInventoryShowsTheirTooltipsWithoutAPriceOutsideAShop)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    CSlotItem* mail = Add(data, kChainMail, 0, 0);
    CSlotItem* helm = Add(data, kWardensHelm, 2, 0);
    Add(data, kRune, 4, 0);
    Add(data, kBook, 5, 0);
    Add(data, kPotion, 4, 2);
    ASSERT_TRUE(mail && helm);
    // Five sockets whose gems sit in the second and fourth: the icons fill the first two frames.
    CEquipment& armour = *mail->GetItem().AsEquipment();
    armour.SetSocketCount(5);
    ASSERT_EQ(armour.GetSocketCount(), 5);
    ASSERT_TRUE(armour.SetGem(1, 3));
    ASSERT_TRUE(armour.SetGem(3, 6));
    CEquipment& piece = *helm->GetItem().AsEquipment();
    piece.SetGradeKind(GradeKind::SetPiece);
    piece.SetGradeValue(2);

    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    game.TapKey('I');
    ASSERT_TRUE(inventory->IsVisible());
    const auto cell = [&](int column, int line) {
        const POINT at = CellCentre(*inventory, column, line);
        MoveCursor(game, at.x, at.y);
    };

    cell(0, 1);
    std::vector<std::string> lines = ShownLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].find("Chain Mail"), 0u) << lines[0];
    EXPECT_EQ(lines[2], std::string(mail->GetInfo().typeText.View())) << "the mark of text 2777 comes between";
    const std::string priceLabel = TableText(35).substr(0, TableText(35).find('%'));
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind(priceLabel, 0), 0u) << "no price outside a shop: " << line;
    game.Capture("item_tooltip_world_sockets");

    cell(2, 0);
    lines = ShownLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].find("Warden's Vow Warden's Helm"), 0u) << lines[0];
    EXPECT_TRUE(Has(lines, "Warden's Vow " + TableText(652)));
    EXPECT_TRUE(Has(lines, "Warden's Vow " + TableText(653)));
    EXPECT_TRUE(Has(lines, "Strength +5"));
    game.Capture("item_tooltip_world_set");

    cell(4, 0);
    lines = ShownLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Rune of Vigour");
    EXPECT_EQ(lines[1], FormatTableText(3557, 5));
    game.Capture("item_tooltip_world_rune");

    cell(5, 1);
    lines = ShownLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[1], "Skill book");
    game.Capture("item_tooltip_world_book");

    cell(4, 2);
    lines = ShownLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Healing Draught");
    EXPECT_EQ(lines[1], "Potion");
    game.Capture("item_tooltip_world_potion");
}

TEST(InventoryScenario, TheKeyOpensTheItemPageWhereARightClickUsesAPotionOnce)
{
    test::CScenario game;
    // The potions come with the character login, as the server gives them, to a wounded character.
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 5, .position = 0x0002}};
    game.Server().State<standin::WorldState>().ownHitPoints = 100;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();

    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    EXPECT_FALSE(inventory->IsVisible());
    game.TapKey('I');
    ASSERT_TRUE(inventory->IsVisible());
    EXPECT_EQ(inventory->GetShownTab(), 0);
    game.TapKey('K');
    EXPECT_TRUE(inventory->IsVisible()) << "another tab's key switches the page";
    EXPECT_EQ(inventory->GetShownTab(), 1);
    game.TapKey('I');
    EXPECT_EQ(inventory->GetShownTab(), 0);
    game.Step(2);

    const int x = inventory->GetX() + 38 + 13;
    const int y = inventory->GetY() + 290 + 13;
    RightClick(game, x, y);
    EXPECT_TRUE(game.WaitForRequest(Command::CharUseItem));
    // Within the cool-down a second use sends nothing.
    RightClick(game, x, y);
    game.Step(5);
    EXPECT_EQ(game.Server().Requests(Command::CharUseItem).size(), 1u);
    game.Capture("inventory_world");

    game.TapKey('I');
    EXPECT_FALSE(inventory->IsVisible()) << "the key of the shown tab closes the window";

    // Opened, the window frees the cursor of keyboard control; closed otherwise than by its key (its close button, Esc)
    // it takes the cursor back, now that the player has the character.
    inventory->Show(true);
    EXPECT_EQ(data.input.releasedCursor, 1);
    inventory->Show(false);
    EXPECT_EQ(data.input.releasedCursor, 0);
}

/// Opens the inventory in the world on its Emotes page.
void OpenTheEmotesPage(test::CScenario& game, CInvenSkillDlg*& inventory)
{
    inventory = OpenTheInventoryInTheWorld(game);
    ASSERT_NE(inventory, nullptr);
    const CGUITabButton* emotes = inventory->Get<CGUITabControl>(CInvenSkillDlg::Control::Tabs).GetTab(3);
    ASSERT_NE(emotes, nullptr);
    game.Click(*emotes);
    ASSERT_TRUE(game.StepUntil([inventory] { return inventory->GetShownTab() == 3; }));
}

// Two presses of the key that a quick hand makes between two frames count as two: from the Emotes page the first
// turns the window to its items and the second closes it.
TEST(InventoryScenario, TwoPressesOfTheKeyBetweenTwoFramesTurnToTheItemsAndThenCloseTheWindow)
{
    test::CScenario game;
    CInvenSkillDlg* inventory = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheEmotesPage(game, inventory));

    for (int press = 0; press < 2; ++press)
        for (const DWORD flag : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}})
        {
            INPUT input{.type = INPUT_KEYBOARD};
            input.ki.wVk = 'I';
            input.ki.dwFlags = flag;
            SendInput(1, &input, sizeof(input));
        }
    game.Step(6);
    EXPECT_FALSE(inventory->IsVisible()) << "left open on page " << inventory->GetShownTab();
}

// A key held through a frame, let go and pressed again before the next, is a press of its own: I held after it opened
// the inventory, let go and pressed again at once, closes it. Read as held on, the second press did nothing.
TEST(InventoryScenario, TheKeyLetGoAndPressedAgainBetweenTwoFramesTogglesTheWindowAgain)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(game.PointThroughSystemUntilSeen({300, 200}));
    const auto send = [](DWORD flag) {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = 'I';
        input.ki.dwFlags = flag;
        SendInput(1, &input, sizeof(input));
    };
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(game.HoldSystemKeyThroughFrames('I', 3));
        const bool open = inventory->IsVisible();
        send(KEYEVENTF_KEYUP);
        send(0);
        game.Step(6);
        EXPECT_NE(inventory->IsVisible(), open) << "round " << round << ": the second press did nothing";
        send(KEYEVENTF_KEYUP);
        game.Step(3);
    }
}

// The pages reach down to the window's foot, where their page arrows lie; at 800 x 600 the button bar lies beneath
// that foot. A click on an arrow is the window's: it turns the page, and neither presses the bar's button beneath it
// nor reaches the world.
TEST(InventoryScenario, ThePageArrowsAtTheWindowsFootTurnTheEmotePages)
{
    test::CScenario game;
    CInvenSkillDlg* inventory = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheEmotesPage(game, inventory));

    const CPagedSkillPanel& page = inventory->GetExtraPanel();
    ASSERT_GT(page.GetLineCount(), CPagedSkillPanel::kLinesPerPage) << "the sample's emotes fill two pages";
    const struct
    {
        const CGUIButton* arrow;
        int firstLine;
    } presses[] = {{&page.GetDownButton(), CPagedSkillPanel::kLinesPerPage}, {&page.GetUpButton(), 0}};
    for (const auto& press : presses)
    {
        const GUIPoint panelAt = inventory->GetControlScreenPos(page);
        const int x = panelAt.x + press.arrow->GetX() + press.arrow->GetWidth() / 2;
        const int y = panelAt.y + press.arrow->GetY() + press.arrow->GetHeight() / 2;
        ASSERT_GE(y, inventory->GetY() + CInvenSkillDlg::kPageHeight) << "not in the strip at the foot";
        game.ClickThroughSystem(x, y);
        game.Step(4);
        EXPECT_EQ(page.GetFirstLine(), press.firstLine);
        const CGUIWindow* systemMenu = GetGameScene()->GetWindow<COptionDlg>();
        EXPECT_FALSE(systemMenu && systemMenu->IsVisible()) << "the button bar beneath took the click";
        EXPECT_TRUE(inventory->IsVisible());
    }
}

TEST(InventoryScenario, AHealingDraughtUsedByARightClickRaisesTheHitPointBar)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 5, .position = 0x0002}};
    game.Server().State<standin::WorldState>().ownHitPoints = 100;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CStatusDlg* bar = GetStatusDlg();
    ASSERT_NE(bar, nullptr);
    const auto& gauge = bar->Get<CGUIProgressBar>(CStatusDlg::Control::HitPointGauge);
    ASSERT_TRUE(game.StepUntil([&] { return gauge.GetPos() == 100; })) << gauge.GetPos();

    game.TapKey('I');
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    game.Step(2);
    UseTheThirdCell(game, *inventory);
    ASSERT_TRUE(game.WaitForRequest(Command::CharUseItem));
    EXPECT_TRUE(game.StepUntil([&] { return gauge.GetPos() == 250; })) << "the bar stands at " << gauge.GetPos();
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, 250);
}

TEST(InventoryScenario, APotionThatTheServerGaveCountsDownWhenUsedAndHoldsNoItemMoveBack)
{
    test::CScenario game;
    constexpr uint16_t kFirstCell = 0x0002;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 5, .position = kFirstCell}};
    game.Server().State<standin::WorldState>().ownHitPoints = 100;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    const CCharStatus& status = test::CScenario::Game().status;
    ASSERT_NE(status.FindInventoryItemById(kPotion), nullptr) << "the login gave no potion";

    game.TapKey('I');
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    game.Step(2);
    const auto [x, y] = CellCentre(*inventory);
    RightClick(game, x, y);
    ASSERT_TRUE(game.WaitForRequest(Command::CharUseItem));
    ASSERT_TRUE(game.StepUntil([&] {
        const CSlotItem* potion = status.FindInventoryItemById(kPotion);
        return potion && potion->GetCount() == 4;
    })) << "the use was not answered";

    // The answered use leaves the item requests free: the stack is taken up and laid into the next cell.
    game.ClickThroughSystem(x, y);
    game.Step(2);
    game.ClickThroughSystem(x + kCellSize, y);
    EXPECT_TRUE(game.WaitForRequest(Command::CharTakeItem));
}
TEST(InventoryScenario, ThePointerRestingOnTheStallButtonShowsItsHintBelowIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    ASSERT_NE(inventory, nullptr);
    game.TapKey('I');
    ASSERT_TRUE(inventory->IsVisible());
    const std::string hint = TableText(kStallHint);
    const CGUIObject* stall = FindHinted(inventory->GetChildren(), hint);
    ASSERT_NE(stall, nullptr);
    const GUIPoint inForm = stall->GetPositionInForm();
    const int x = inventory->GetX() + inForm.x + stall->GetWidth() / 2;
    const int y = inventory->GetY() + inForm.y + stall->GetHeight() / 2;

    // Away from every window, then at rest on the button: the hint's box comes below and right of the pointer, over
    // the inventory's own picture, which stays as it was.
    RestPointer(game, 300, 300);
    const Image away = game.Capture("hint_away");
    RestPointer(game, x, y);
    const Image resting = game.Capture("hint_stall_button");
    // Beside the pointer, or as far right as the screen lets it: the box is its text and 16 pixels wide.
    const int width = TextPixelWidth(hint);
    const int left = std::min(x + 7, static_cast<int>(resting.width) - width - 16);
    const GUIRect box{left, y + 27, left + width, y + 27 + 18};
    EXPECT_GT(DifferingPixels(away, resting, box), (box.right - box.left) * (box.bottom - box.top) / 2)
        << "no hint over the inventory";

    // Off the button the hint goes, though the GUI keeps it.
    RestPointer(game, 300, 300);
    EXPECT_EQ(DifferingPixels(away, game.Capture("hint_gone"), box), 0);
}

// A fighter's skill page lists every skill once, and only fighters' skills beside the two of every class.
TEST(InventoryScenario, TheSkillKeyShowsEachOfTheFightersSkillsOnce)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.TapKey('K');
    CInvenSkillDlg* window = GetInvenSkillDlg();
    ASSERT_TRUE(window && window->IsVisible());
    const CSkillPanel& panel = window->GetSkillPanel();
    std::vector<std::string> names;
    for (int line = 0; line < panel.GetLineCount(); ++line)
        for (const CGUIObject* child : panel.GetLine(line).GetChildren())
            if (const auto* label = dynamic_cast<const CGUILabel*>(child); label && !label->GetText().empty())
            {
                names.push_back(label->GetText());
                break;
            }
    EXPECT_EQ(std::ranges::count(names, "Power Strike"), 1) << "learned, and not listed with the class's skills too";
    EXPECT_EQ(std::ranges::count(names, "Mend"), 0) << "an acolyte's";
    EXPECT_EQ(std::ranges::count(names, "Sword Mastery"), 1);
}

// A draught that would restore nothing is refused by the server, and the box says so until the player has read it:
// it outlasts a notice and waits for its OK or Return, either of which closes it and gives the world its input back,
// so that the draught can be tried again; Esc closes it with the windows. The draught stays.
TEST(InventoryScenario, ADraughtUsedAtFullHitPointsIsRefusedWithABoxThatOkReturnAndEscClose)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 5, .position = 0x0002}};
    CInvenSkillDlg* inventory = OpenTheInventoryInTheWorld(game);
    ASSERT_NE(inventory, nullptr);
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    // Each try waits out the draughts' cooldown first, which started with the request before.
    constexpr uint32_t kCooldown = 5000;
    uint32_t lastUse = TickCount() - kCooldown;
    const auto waitOnTheClock = [&](uint32_t from, uint32_t milliseconds) {
        return game.StepUntilInLongFrames([&] { return TickCount() - from > milliseconds; });
    };

    struct Closing
    {
        const char* how;
        std::function<void(const CMessageBox&)> close;
        bool inventoryStays;
    };
    const Closing closings[] = {
        {"OK", [&](const CMessageBox& box) { game.ClickThroughSystem(*box.GetButton(MessageBoxControl::kOk)); }, true},
        {"Return", [&](const CMessageBox&) { game.TapKey(VK_RETURN); }, true},
        {"Esc", [&](const CMessageBox&) { game.TapKey(VK_ESCAPE); }, false},
    };
    for (const Closing& closing : closings)
    {
        SCOPED_TRACE(closing.how);
        ASSERT_TRUE(waitOnTheClock(lastUse, kCooldown));
        UseTheThirdCell(game, *inventory);
        lastUse = TickCount();
        ASSERT_TRUE(game.WaitForRequest(Command::CharUseItem));
        ASSERT_TRUE(game.StepUntil([&] { return boxes.IsAnyOpen(); })) << "no word of the refusal";
        const CMessageBox* box = boxes.GetFront();
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->GetLines().empty());
        EXPECT_EQ(box->GetLines().front(), TableText(2626));
        const CSlotItem* draughts = test::CScenario::Game().status.FindInventoryItemById(kPotion);
        ASSERT_NE(draughts, nullptr);
        EXPECT_EQ(draughts->GetCount(), 5);

        ASSERT_TRUE(waitOnTheClock(TickCount(), CMessageBox::kDefaultTimeout + 1000));
        ASSERT_TRUE(boxes.Contains(box)) << "the refusal went by itself";
        ASSERT_NE(box->GetButton(MessageBoxControl::kOk), nullptr);
        closing.close(*box);
        ASSERT_TRUE(game.StepUntil([&] { return boxes.GetCount() == 0; })) << "the box stayed open";
        game.Step(4);
        EXPECT_EQ(inventory->IsVisible(), closing.inventoryStays);
    }
    // The world has its keys back.
    game.TapKey('I');
    EXPECT_TRUE(game.StepUntil([&] { return inventory->IsVisible(); }));
}

// A homing draught used while the character runs ends the run, so that its count runs out; the server then takes the
// character back to the village.
TEST(InventoryScenario, AHomingDraughtUsedWhileRunningStopsTheRunAndTakesTheCharacterHome)
{
    constexpr uint16_t kHomingDraught = 9204;
    test::CScenario game;
    standin::WorldState& world = game.Server().State<standin::WorldState>();
    world.inventoryItems = {{.prototype = kHomingDraught, .count = 2, .position = 0x0002}};
    // The character enters the world a few steps from the village, where the draught takes it.
    world.own = {1424.0f, 10.0f, 1412.0f};
    CInvenSkillDlg* inventory = OpenTheInventoryInTheWorld(game);
    ASSERT_NE(inventory, nullptr);
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    // The world's units are centimetres.
    const auto fromHome = [&] {
        const CVector3 at = own.GetPosition();
        return std::hypot(at.x - standin::WorldState::kVillage.x * 100.0f,
                          at.z - standin::WorldState::kVillage.z * 100.0f);
    };
    ASSERT_GT(fromHome(), 500.0f);
    // Open ground ahead, left of the inventory.
    game.ClickThroughSystem(200, 150);
    ASSERT_TRUE(game.StepUntil([&] { return own.channels.lower == CreatureAction::Run; }));
    game.Step(5);

    UseTheThirdCell(game, *inventory);
    game.Step(5);
    EXPECT_NE(own.channels.lower, CreatureAction::Run) << "the draught ends the run";
    EXPECT_GT(test::CScenario::Game().countdowns.delayedUseAlt, 14000) << "and its count runs";
    for (int second = 0; second < 15 && test::CScenario::Game().countdowns.delayedUseAlt > 0; ++second)
    {
        game.Clock().Advance(1000);
        game.Step();
    }
    ASSERT_TRUE(game.WaitForRequest(Command::CharUseItem)) << "fifteen seconds after the click";
    EXPECT_TRUE(game.StepUntil([&] { return fromHome() < 1.0f; })) << "still " << fromHome() << " from home";
    EXPECT_TRUE(game.StepUntil([] {
        const CSlotItem* left = test::CScenario::Game().status.FindInventoryItemById(kHomingDraught);
        return left && left->GetCount() == 1;
    }));
}
// The sample's combination as a player makes it with Maren's three draughts and one from the smith: two of the three
// taken up through the split question and dropped on the mana draught make a homing draught in its place, and the
// third healing draught stays where it lay.
TEST(InventoryScenario, TwoHealingDraughtsTakenFromAStackAndDroppedOnAManaDraughtMakeAHomingDraught)
{
    constexpr uint16_t kManaDraught = 3002;
    constexpr uint16_t kHomingDraught = 9204;
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kPotion, .count = 3, .position = 0x0002},
        {.prototype = kManaDraught, .count = 1, .position = 0x0012}};
    CInvenSkillDlg* inventory = OpenTheInventoryInTheWorld(game);
    ASSERT_NE(inventory, nullptr);
    const auto [healingX, y] = CellCentre(*inventory);

    game.HoldKey(VK_SHIFT);
    game.ClickThroughSystem(healingX, y);
    game.ReleaseKey(VK_SHIFT);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); })) << "no split question";
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_TRUE(box && box->GetNumberField());
    game.Type(*box->GetNumberField(), "2");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(game.StepUntil([&] { return data.GetPickedItem() && data.GetPickedItem()->GetCount() == 2; }));

    game.ClickThroughSystem(healingX + kCellSize, y);
    ASSERT_TRUE(game.WaitForRequest(Command::CharItemCompound));
    ASSERT_TRUE(game.StepUntil([&] { return data.status.FindInventoryItemById(kHomingDraught) != nullptr; }))
        << "no homing draught came";
    game.Step(2);
    const CSlotItem* made = data.status.FindInventoryItemById(kHomingDraught);
    EXPECT_EQ(made->GetCount(), 1);
    EXPECT_EQ(made->GetPos().word, 0x0012);
    EXPECT_EQ(data.status.FindInventoryItemById(kManaDraught), nullptr);
    const CSlotItem* left = data.status.FindInventoryItemById(kPotion);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetCount(), 1);
    EXPECT_EQ(data.GetPickedItem(), nullptr);
    EXPECT_TRUE(CMessageBoxMgr::GetInstance().GetCount() == 0) << "a refusal";
}

// A hand lets Shift go as soon as the button has gone down, before the frame samples the keys: the press still brings
// the question, from the Shift that its message carried.
TEST(InventoryScenario, AShiftClickOnAStackAsksHowManyToTakeAlsoWhenShiftIsLetGoBeforeTheFrameLooks)
{
    test::CScenario game;
    CInvenSkillDlg* inventory = OpenTheInventoryOverThreeDraughts(game);
    ASSERT_NE(inventory, nullptr);
    const auto [x, y] = CellCentre(*inventory);
    ASSERT_NO_FATAL_FAILURE(PointAndWaitForTheFrame(game, {x, y}));

    // Held through a frame, Shift counts from its state alone, no longer from its press.
    ASSERT_TRUE(game.HoldSystemKeyThroughFrames(VK_SHIFT, 1)) << "Shift would not stay held";
    const auto send = [](INPUT event) { SendInput(1, &event, sizeof(event)); };
    INPUT shift{.type = INPUT_KEYBOARD};
    shift.ki.wVk = VK_SHIFT;
    shift.ki.dwFlags = KEYEVENTF_KEYUP;
    INPUT button{.type = INPUT_MOUSE};
    button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    send(button);
    send(shift);
    game.Step();
    button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    send(button);
    game.Step(3);

    EXPECT_TRUE(CMessageBoxMgr::GetInstance().IsAnyOpen()) << "no split question";
    EXPECT_EQ(test::CScenario::Game().GetPickedItem(), nullptr) << "the whole stack was taken up";
}

/// A hand that clicks and moves on at once: the press and the release where the pointer rests, then the pointer
/// elsewhere, all before the next frame looks, as between two slow frames.
void ClickAndMoveOn(test::CScenario& game, POINT at, POINT onward)
{
    ASSERT_NO_FATAL_FAILURE(PointAndWaitForTheFrame(game, at));
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
    {
        INPUT button{.type = INPUT_MOUSE};
        button.mi.dwFlags = flag;
        SendInput(1, &button, sizeof(button));
    }
    ClientToScreen(game.App().GetWindow(), &onward);
    SetCursorPos(onward.x, onward.y);
    game.Step(3);
}

TEST(InventoryScenario, AClickOnACellCountsWhereItWasMadeThoughThePointerMovesOnBeforeTheFrameLooks)
{
    test::CScenario game;
    CInvenSkillDlg* inventory = OpenTheInventoryOverThreeDraughts(game);
    ASSERT_NE(inventory, nullptr);
    const auto [x, y] = CellCentre(*inventory);
    const POINT world{200, 200};
    CGameData& data = test::CScenario::Game();

    ASSERT_NO_FATAL_FAILURE(ClickAndMoveOn(game, {x, y}, world));
    ASSERT_NE(data.GetPickedItem(), nullptr) << "the click on the draughts took nothing up";
    EXPECT_EQ(data.GetPickedItem()->GetProtoID(), kPotion);

    ASSERT_NO_FATAL_FAILURE(ClickAndMoveOn(game, {x + 3 * kCellSize, y}, world));
    ASSERT_TRUE(game.WaitForRequest(Command::CharTakeItem)) << "the click on the free cell put nothing down";
    ASSERT_TRUE(game.StepUntil([&] { return data.GetPickedItem() == nullptr; }));
    const CSlotItem* moved = data.status.FindInventoryItemById(kPotion);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetPos().word, 0x0032) << "three cells on";
}

// A plain piece of equipment taken up and let go over the world, the inventory closed, drops without a question; it
// lies on the ground by the character, and E takes it back into the pack as it was.
TEST(InventoryScenario, APieceDroppedInTheWorldLiesOnTheGroundAndEBringsItBack)
{
    constexpr uint8_t kDurability = 20;
    test::CScenario game;
    game.Server().State<standin::WorldState>().inventoryItems = {
        {.prototype = kChainMail, .count = kDurability, .position = 0x0002}};
    CInvenSkillDlg* inventory = OpenTheInventoryInTheWorld(game);
    ASSERT_NE(inventory, nullptr);
    CGameData& data = test::CScenario::Game();
    const auto lyingMail = [&] {
        const auto& ground = data.GetFieldItems();
        return std::find_if(ground.begin(), ground.end(),
                            [](const FieldItem& item) { return item.prototypeId == kChainMail; }) != ground.end();
    };

    const POINT cell = CellCentre(*inventory);
    game.ClickThroughSystem(cell.x, cell.y);
    ASSERT_TRUE(game.StepUntil([&] { return data.GetPickedItem() != nullptr; })) << "the mail was not taken up";
    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(game.StepUntil([&] { return !inventory->IsVisible(); }));
    game.ClickThroughSystem(200, 150);
    ASSERT_TRUE(game.WaitForRequest(Command::CharPullDown));
    ASSERT_TRUE(game.StepUntil(lyingMail)) << "nothing lies on the ground";
    EXPECT_EQ(data.GetPickedItem(), nullptr);
    EXPECT_EQ(data.status.FindInventoryItemById(kChainMail), nullptr);
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen()) << "a plain piece drops unasked";
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const auto& ground = data.GetFieldItems();
    const FieldItem& mail = *std::find_if(ground.begin(), ground.end(),
                                          [](const FieldItem& item) { return item.prototypeId == kChainMail; });
    EXPECT_LT(std::hypot(mail.position.x - own.GetPosition().x, mail.position.z - own.GetPosition().z), 50.0f)
        << "the mail lies where the character stands";

    // E takes up what lies in reach, one thing at a time; the sample's gold may lie there too.
    for (int press = 0; press < 2 && lyingMail(); ++press)
    {
        const size_t lying = ground.size();
        game.TapKey('E');
        ASSERT_TRUE(game.WaitForRequest(Command::CharPickUp));
        ASSERT_TRUE(game.StepUntil([&] { return ground.size() < lying; })) << "nothing was taken up";
    }
    EXPECT_FALSE(lyingMail()) << "the mail still lies there";
    const CSlotItem* back = data.status.FindInventoryItemById(kChainMail);
    ASSERT_NE(back, nullptr) << "the mail is not back in the pack";
    EXPECT_EQ(back->GetCount(), kDurability) << "its durability came back with it";
    const standin::CarriedItem* carried = game.Server().State<standin::CCarried>().At(back->GetPos().word);
    ASSERT_NE(carried, nullptr) << "the server does not know it where the client has it";
    EXPECT_EQ(carried->prototype, kChainMail);
}
} // namespace
