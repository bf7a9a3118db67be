/*
 * Drives the game world's keyboard handlers and the button bar with made-up input and checks what
 * they change: which windows show, what the chat prints, and the marks that say who controls the
 * cursor. A test sets the shared input state, samples a key press, calls one handler of the game
 * process directly, and then reads the scene and the data back. Hot keys and interface keys work
 * only after the own creature is added, and the inventory is there only after its windows are
 * created, so tests do these steps first where they matter. The longest test compares the window
 * table with lists written out by hand, slot by slot.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "tests/client/scene/game/WorldFixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace
{
using test::kOwnId;

// Adds nothing to the shared fixture; a class of its own gives these tests their own suite name.
class WorldKeysTest : public test::WorldFixture
{
};

// Covers both waiting texts, the one with a number of seconds and the one for less than a second,
// and then the difference between a new press and a held key.
TEST_F(WorldKeysTest, AMacroDuringTheCooldownSaysHowLongToWait)
{
    // The countdown runs in milliseconds and the chat names whole seconds, rounded down: 3500
    // gives 3, not 4.
    m_data.countdowns.macro = 3500;
    Press({VK_NUMPAD1});
    m_process.HandleMacroKeys();
    EXPECT_EQ(LastChatLine().text, FormatTableText(950, 3));
    EXPECT_EQ(m_data.countdowns.macro, 3500) << "nothing is sent and the cooldown runs on";

    // With 800 left the whole seconds would come out as 0, so a separate text without a number is
    // expected.
    m_data.countdowns.macro = 800;
    Press({VK_NUMPAD9});
    m_process.HandleMacroKeys();
    EXPECT_EQ(LastChatLine().text, TableText(951));

    // A key held since the last frame is no new press.
    const size_t lines = m_scene->GetChatDlg()->GetHistory().size();
    // The key was already down in the sample before, so this second sample holds no change from up
    // to down.
    SampleInput(0, 0, {VK_NUMPAD9});
    m_process.HandleMacroKeys();
    // The number of lines is compared because a repeated refusal would have the same text as the
    // last line and go unnoticed there.
    EXPECT_EQ(m_scene->GetChatDlg()->GetHistory().size(), lines);
}

// Runs three Esc presses with the same handler: without a creature, with a window open, and with
// nothing left to close. Only the last one changes the kind of control.
TEST_F(WorldKeysTest, EscClosesWindowsFirstAndThenSwitchesTheInterface)
{
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    m_data.input.mouseInterface = true;
    help->Show(true);

    // Without an own creature Esc does nothing at all.
    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());

    // The own creature is the only thing that changes between the ignored Esc above and the one
    // below that closes the window.
    AddOwnCreature();
    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_FALSE(help->IsVisible());
    EXPECT_TRUE(m_data.input.mouseInterface) << "the first Esc only closes";

    // Nothing that Esc closes is open any more, so this press reaches the switch from mouse to
    // keyboard control, which also pins the cursor.
    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_FALSE(m_data.input.mouseInterface);
    EXPECT_EQ(m_data.input.cursorFree, 0);
    EXPECT_EQ(LastChatLine().text, TableText(141));
    // The switch shows itself high in the middle of the screen.
    CEffectMgr& effects = GetEffectMgr();
    // Must stop the test when there is no effect: the index below is the count minus one, and -1
    // cast to size_t would be a huge index.
    ASSERT_GT(effects.GetScriptEffectCount(), 0);
    // The newest effect is taken to be the last in the list.
    const CEffectScript* shown = effects.GetScriptEffect(static_cast<size_t>(effects.GetScriptEffectCount() - 1));
    EXPECT_EQ(shown->GetName(), "inter_interface-type-keyboard.esf");
    // The point is half the width across and an eighth of the height down; on a screen of 800 by
    // 600 that is (400, 75).
    EXPECT_FLOAT_EQ(shown->GetScreenPoint().x, static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) * 0.5f);
    EXPECT_FLOAT_EQ(shown->GetScreenPoint().y, static_cast<float>(BaseGraphicsLayer::GetScreenHeight()) * 0.125f);

    // In keyboard control a move key neither closes nor switches.
    help->Show(true);
    Press({'W'});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());
    EXPECT_FALSE(m_data.input.mouseInterface);
}

// The counterpart to Esc: a move key pressed under mouse control goes straight to keyboard
// control, even with a window open that Esc would have closed first.
TEST_F(WorldKeysTest, AMoveKeyInMouseControlSwitchesWithoutClosing)
{
    AddOwnCreature();
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    m_data.input.mouseInterface = true;
    help->Show(true);
    Press({'W'});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());
    EXPECT_FALSE(m_data.input.mouseInterface);
}

// Presses the same key in three situations: without a creature, with one, and with the chat input
// focused. Each Press counts as a new press, so two in a row open and close the window.
TEST_F(WorldKeysTest, TheHelpKeyTogglesItsWindowUnlessTheChatHasTheKeyboard)
{
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    // The window has to start hidden, or the check after the ignored key would prove nothing.
    ASSERT_FALSE(help->IsVisible());
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(help->IsVisible()) << "the hot keys need the own creature";

    AddOwnCreature();
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_TRUE(help->IsVisible());
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(help->IsVisible());

    CGUIEdit& input = m_scene->GetChatDlg()->GetInputEdit();
    input.SetFocus();
    input.SetFocusState(true);
    // The window was closed by the press before, so if the key got past the chat input it would
    // open here.
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(help->IsVisible());
}

// Opens the large map in two zones with the same key. Zone 10 stands for the battle grounds, where
// the map also starts its point selection and shows the general respawn button; zone 8 stands for
// the rest.
TEST_F(WorldKeysTest, TheMapKeyOffersTheWayOutOnTheBattleGrounds)
{
    CLargeMapDlg* map = m_scene->GetLargeMapDlg();
    ASSERT_NE(map, nullptr);
    AddOwnCreature();
    GetCreatureMgr().SetControlledCreature(GetCreatureMgr().GetCreature(kOwnId));
    m_network.zone.zone = 10;
    Press({'M'});
    m_process.HandleHotkeys();
    ASSERT_TRUE(map->IsVisible());
    EXPECT_EQ(map->IsPointSelectActive(), 1);
    EXPECT_TRUE(map->Find(CLargeMapDlg::Control::GeneralRespawn)->IsVisible());
    Press({'M'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(map->IsVisible());

    // Clears the selection that the first opening started, so that the 0 expected below speaks for
    // the opening in zone 8 and not for what zone 10 left behind.
    map->ResetPointSelect(0);
    m_network.zone.zone = 8;
    Press({'M'});
    m_process.HandleHotkeys();
    EXPECT_TRUE(map->IsVisible());
    EXPECT_EQ(map->IsPointSelectActive(), 0) << "elsewhere the map only shows";
}

// Clicks go to the bar's handler directly, without a mouse position, so this checks what each
// button does and not where it stands.
TEST_F(WorldKeysTest, TheButtonBarOpensItsWindowsAndItsSixthButtonNothing)
{
    CDlgControl* bar = m_scene->GetDlgControl();
    CGUIWindow* miniMap = m_scene->GetWindow<CMiniMapDlg>();
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    CGUIWindow* menu = m_scene->GetWindow<COptionDlg>();
    ASSERT_TRUE(bar && miniMap && help && menu);
    using Control = CDlgControl::Control;

    // The mini map's first state is noted and not assumed; one click has to turn it round,
    // whichever it was.
    const bool mapShown = miniMap->IsVisible();
    bar->OnButtonClick(Control::MiniMap);
    EXPECT_NE(miniMap->IsVisible(), mapShown);
    // The value 4 is the mini map's bit in the mask of open windows, and it has to follow the
    // window's visibility.
    EXPECT_EQ((m_scene->GetOpenWindowMask() & 4) != 0, miniMap->IsVisible());

    bar->OnButtonClick(Control::Help);
    EXPECT_TRUE(help->IsVisible());
    bar->OnButtonClick(Control::Help);
    EXPECT_FALSE(help->IsVisible());

    // Collects the shown windows in slot order and skips empty slots, so two results are equal
    // exactly when the same windows show.
    const auto visible = [&] {
        std::vector<CGUIWindow*> shown;
        for (CGUIWindow* window : m_scene->GetSlotWindows())
            if (window && window->IsVisible())
                shown.push_back(window);
        return shown;
    };
    const std::vector<CGUIWindow*> before = visible();
    bar->OnButtonClick(Control::Unused);
    EXPECT_EQ(visible(), before);

    // In keyboard control the menu and the inventory free the cursor, as F11 and I do; the inventory's button takes
    // it back when it leaves no window that needs it.
    m_scene->CreateInventoryWindows();
    // Looked up only after the inventory windows are created, since the pointer is used for the
    // rest of the test.
    CGUIWindow* inventory = m_scene->GetWindow<CInvenSkillDlg>();
    ASSERT_NE(inventory, nullptr);
    m_data.input.mouseInterface = false;
    m_data.input.releasedCursor = 0;
    bar->OnButtonClick(Control::SystemMenu);
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(m_data.input.releasedCursor, 1) << "keyboard control needs the cursor for the menu";
    // Closes the menu again, so that the inventory is the only window left that needs the cursor
    // when its own button closes it below.
    bar->OnButtonClick(Control::SystemMenu);
    bar->OnButtonClick(Control::Inventory);
    ASSERT_TRUE(inventory->IsVisible());
    EXPECT_EQ(m_data.input.releasedCursor, 1);
    bar->OnButtonClick(Control::Inventory);
    EXPECT_EQ(m_data.input.releasedCursor, 0);

    m_data.input.mouseInterface = true;
    bar->OnButtonClick(Control::SystemMenu);
    EXPECT_EQ(m_data.input.releasedCursor, 0) << "the mouse interface has its cursor";
}
// Shows each window of the table alone, twice. The first time it reads the cursor and busy answers
// and then closes all windows; the second time it presses Esc. Each result is compared with the
// kind expected for that window's name.
TEST_F(WorldKeysTest, EveryWindowBelongsToTheListsOfItsKind)
{
    // The kinds that the game's rules give its windows, written out by hand so that a wrong trait on one of their
    // lines in the window table shows: what Esc closes, what the game closes all at once, what keeps the pointer free
    // in keyboard control and what makes the player too busy for an invitation, and last the windows of none of these
    // kinds. A window named in none of the lists is one that the game added later, and what Esc, closing all, the
    // pointer and the busy check do with it is held to the traits of its own line. Each window is shown alone, with no
    // field holding the keyboard: under one, Esc closes only the windows that type text of their own.
    const std::set<std::string_view> closedByEsc = {
        "CharInfoDlg",    "CommunityDlg",    "GuildDlg",         "InvenSkillDlg",   "ShopDlg",
        "QuestOfferDlg",  "QuestDetailDlg",  "ItemAttributeDlg", "CharAttrDlg",     "RankingDlg",
        "LargeMapDlg",    "HelpDlg",         "ClassChangeDlg",   "OptionDlg",       "OptionTabDlg",
        "StorageDlg",     "BGResultDlg",     "BGRoomListDlg",    "BGExchangeDlg",   "InputDlg",
        "SiegeTimeDlg",   "JoystickDlg",     "EnhanceDlg",       "CastleManageDlg", "CastleMineralDlg",
        "CastleRightDlg", "CastleJewelDlg",  "CampRightDlg",     "CampMaterialDlg", "CampCmdDlg",
        "CastleInfoDlg",  "MineralVeinDlg",  "CampListDlg",      "MineralKitDlg",   "CampMaterialExDlg",
        "WorldWeaponDlg", "SiegeMaterialDlg"};
    // Neither closing list contains the other: EnhanceDlg closes by Esc but not with all, while
    // StallDlg and ExchangeDlg close with all but not by Esc.
    const std::set<std::string_view> closedWithAll = {
        "CharInfoDlg",     "CommunityDlg",  "GuildDlg",          "InvenSkillDlg",      "ShopDlg",
        "StallDlg",        "QuestOfferDlg", "QuestDetailDlg",    "ItemAttributeDlg",   "CharAttrDlg",
        "RankingDlg",      "LargeMapDlg",   "HelpDlg",           "ExchangeDlg",        "ClassChangeDlg",
        "OptionDlg",       "OptionTabDlg",  "StorageDlg",        "StoragePasswordDlg", "StoragePasswordChangeDlg",
        "BGResultDlg",     "BGRoomListDlg", "BGExchangeDlg",     "InputDlg",           "RenameDlg",
        "SiegeTimeDlg",    "JoystickDlg",   "CastleNoticeDlg",   "CastleManageDlg",    "CastleMineralDlg",
        "CastleRightDlg",  "ArmsKitDlg",    "CastleJewelDlg",    "CampRightDlg",       "SiegeArmsDlg",
        "CampMaterialDlg", "CampRepairDlg", "CampCmdDlg",        "CastleInfoDlg",      "MineralVeinDlg",
        "CampListDlg",     "MineralKitDlg", "CampMaterialExDlg", "WorldWeaponDlg",     "SiegeMaterialDlg",
        "CampShopDlg",     "TargetDlg",     "RespawnAreaDlg",    "RespawnWaitDlg"};
    // Held against AnyCursorWindowShown. All of these names are in closedWithAll too, but
    // StallDlg, ExchangeDlg and the two password windows are not closed by Esc.
    const std::set<std::string_view> freesCursor = {"CharInfoDlg",
                                                    "CommunityDlg",
                                                    "GuildDlg",
                                                    "LargeMapDlg",
                                                    "InvenSkillDlg",
                                                    "OptionDlg",
                                                    "ItemAttributeDlg",
                                                    "ExchangeDlg",
                                                    "ClassChangeDlg",
                                                    "OptionTabDlg",
                                                    "QuestDetailDlg",
                                                    "QuestOfferDlg",
                                                    "RankingDlg",
                                                    "CharAttrDlg",
                                                    "StallDlg",
                                                    "ShopDlg",
                                                    "StoragePasswordChangeDlg",
                                                    "StorageDlg",
                                                    "StoragePasswordDlg",
                                                    "CastleJewelDlg"};
    // Being busy and freeing the cursor are separate: MineralKitDlg, CampListDlg and
    // MineralVeinDlg only make the player busy, while CharInfoDlg and GuildDlg only free the
    // cursor.
    const std::set<std::string_view> busy = {
        "ShopDlg",        "StallDlg",      "QuestOfferDlg",      "ItemAttributeDlg",
        "CharAttrDlg",    "ExchangeDlg",   "ClassChangeDlg",     "OptionDlg",
        "OptionTabDlg",   "StorageDlg",    "StoragePasswordDlg", "StoragePasswordChangeDlg",
        "CastleJewelDlg", "MineralKitDlg", "CampListDlg",        "MineralVeinDlg"};
    // Naming a window here is an expectation as well: all four answers have to be no, whatever
    // traits its line carries.
    const std::set<std::string_view> ofNoKind = {
        "StatusDlg",    "DlgControl",      "QuickSlotDlg",      "MiniMapDlg",     "ChatDlg",    "RespawnQueueDlg",
        "PartyDlg",     "NumberedListDlg", "EnchantDlg",        "BGStatusDlg",    "BGScoreDlg", "ItemSlotDlg",
        "TempInvenDlg", "CastleCmdDlg",    "SkillTooltipExDlg", "SkillTooltipDlg"};
    const auto lists = {&closedByEsc, &closedWithAll, &freesCursor, &busy, &ofNoKind};
    // Catches a misspelt or renamed entry. Without this check its window would match no list, and
    // would be compared with its own traits instead of the hand-written rules.
    for (const std::set<std::string_view>* list : lists)
        for (const std::string_view name : *list)
            EXPECT_TRUE(std::ranges::any_of(GameSceneWindow::kLines,
                                            [&](const GameSceneWindow::Line& line) { return line.name == name; }))
                << name << " is no window of the table";

    // The four answers expected for one window, in the order in which kindOf fills them.
    struct Kind
    {
        bool closedByEsc;
        bool closedWithAll;
        bool freesCursor;
        bool busy;
    };
    // A name found in any list takes all four answers from the lists, so being absent from one
    // counts as a no. HelpDlg is in the first two and gives yes, yes, no, no.
    const auto kindOf = [&](const GameSceneWindow::Line& line) {
        if (std::ranges::any_of(lists, [&](const auto* list) { return list->contains(line.name); }))
            return Kind{closedByEsc.contains(line.name), closedWithAll.contains(line.name),
                        freesCursor.contains(line.name), busy.contains(line.name)};
        using enum GameSceneWindow::Trait;
        // For a window in no list the table line decides: an esc value other than 0 means that Esc
        // closes it, and the other three answers are bits of its traits.
        return Kind{line.esc != 0, (line.traits & CloseAll) != 0, (line.traits & FreesCursor) != 0,
                    (line.traits & Busy) != 0};
    };

    AddOwnCreature();
    // Has to come before the slots are read below, or the inventory's slot would not hold the
    // window made here.
    m_scene->CreateInventoryWindows();
    const auto windows = m_scene->GetSlotWindows();
    // Hides the others first, so that the answers about any open window can only come from this
    // one. The focus is dropped last, because showing a window may hand the keyboard to one of its
    // fields.
    const auto showOnly = [&](CGUIWindow& window) {
        for (CGUIWindow* other : windows)
            if (other)
                other->Show(false);
        window.Show(true);
        CGUIManager::GetInstance()->SetFocus(nullptr);
    };
    // Windows and table lines are matched by index alone, so the table has to keep one line for
    // each slot, in slot order.
    for (size_t slot = 0; slot < windows.size(); ++slot)
    {
        const std::string_view name = GameSceneWindow::kLines[slot].name;
        SCOPED_TRACE(std::string(name));
        const Kind kind = kindOf(GameSceneWindow::kLines[slot]);
        CGUIWindow* window = windows[slot];
        if (!window)
        {
            EXPECT_EQ(name, "CastleCmdDlg") << "only the slot of a window still to come stays empty";
            continue;
        }
        showOnly(*window);
        if (!window->IsVisible())
        {
            EXPECT_EQ(name, "JoystickDlg") << "only the joystick settings stay closed, without a joystick";
            continue;
        }
        // Both answers are read while the window still shows; the call that closes all windows
        // comes after them.
        EXPECT_EQ(m_scene->AnyCursorWindowShown(), kind.freesCursor);
        EXPECT_EQ(IsAnyGameWindowOpen(), kind.busy);
        m_scene->SetAllWindowsVisible(false);
        EXPECT_EQ(!window->IsVisible(), kind.closedWithAll);

        // Shown again because closing all may just have hidden it, and a hidden window would pass
        // for one that Esc closed.
        showOnly(*window);
        // Set anew in each round: an Esc that finds nothing to close switches to keyboard control,
        // which would carry over to the next window.
        m_data.input.mouseInterface = true;
        Press({VK_ESCAPE});
        m_process.HandleInterfaceKeys();
        EXPECT_EQ(!window->IsVisible(), kind.closedByEsc);
    }
}

// Opens the inventory with one other window at a time and expects a single Esc to close both and
// pin the cursor again.
TEST_F(WorldKeysTest, EscClosesTheWindowsInItsOrder)
{
    // Esc closes the inventory before some windows that free the pointer and after others; whichever it closes last,
    // once none of them is left open, keyboard control takes the pointer back.
    AddOwnCreature();
    m_scene->CreateInventoryWindows();
    m_data.input.initialControl = false;
    m_data.input.mouseInterface = false;
    CGUIWindow* inventory = m_scene->GetWindow<CInvenSkillDlg>();
    ASSERT_NE(inventory, nullptr);
    // These two windows stand on different sides of the inventory in the order of closing, so the
    // inventory is closed last in one round and first in the other.
    for (CGUIWindow* other : {m_scene->GetWindow<COptionDlg>(), m_scene->GetWindow<CLargeMapDlg>()})
    {
        ASSERT_NE(other, nullptr);
        // Raised by hand in each round, since the Esc of the round before has cleared it; the 0 at
        // the end then comes from the closing.
        m_data.input.releasedCursor = 1;
        inventory->Show(true);
        other->Show(true);
        Press({VK_ESCAPE});
        m_process.HandleInterfaceKeys();
        EXPECT_FALSE(inventory->IsVisible());
        EXPECT_FALSE(other->IsVisible());
        EXPECT_EQ(m_data.input.releasedCursor, 0);
    }
}
} // namespace
