// The head-up windows, and the windows that the button bar, the keys and the option frame open, at both screen sizes.

#include "client/core/GameData.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/StatusInfoPanel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/joystick/JoystickDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/ranking/RankingDlg.h"
#include "client/ui/siege/SiegeTimeDlg.h"
#include "client/ui/skill/SkillPanels.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "common/platform/Registry.h"
#include "tests/system/tour/TourSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Drives the client's windows through clicks, key presses and pointer rests, and checks that each
// expected window appears. One long test enters the world once and runs three stages over that
// session: positions on the screen, then the button bar, then the keys and the tooltips. The
// stages share the scene and its open windows, so CloseAll separates them and stands between most
// steps within them. A second fixture enters the world with the joystick setting switched on and
// follows the option tabs to one more window.
class HudTour : public tour::CTourTest
{
protected:
    // A fatal failure while entering the world fails SetUp too, and googletest then skips the test
    // body, so the stages can use the scene without checking it.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(EnterWorld()); }

    // The stages return void because googletest's ASSERT macros leave the function with a plain
    // return. That return ends only the stage, not the test that called it.
    void HeadUpWindows();
    void ButtonBar();
    void Keys();
};

TEST_P(HudTour, TheHeadUpWindowsStandWhereTheLayoutPutsThemAndTheButtonBarAndTheKeysOpenTheirWindows)
{
    // EXPECT around each stage records a fatal failure inside it and still lets the next stage
    // run.
    EXPECT_NO_FATAL_FAILURE(HeadUpWindows());
    // The first stage ends with the siege time window open, which the button bar stage has to open
    // for itself.
    tour.CloseAll();
    EXPECT_NO_FATAL_FAILURE(ButtonBar());
    tour.CloseAll();
    EXPECT_NO_FATAL_FAILURE(Keys());
}

void HudTour::HeadUpWindows()
{
    const auto [width, height] = GetParam();
    // The sample layout: horizontal bars, chat type 1, every head-up window but the siege time.
    EXPECT_NO_FATAL_FAILURE(tour.LookAt(scene->GetWindow<CStatusDlg>(), "status", 0, 0));
    // Offsets count from the right and bottom edges, so the same numbers serve every screen size.
    // At 1024 by 768, for example, the button bar belongs at 779, 727, the quick slots at 461, 727
    // and the chat at 461, 605.
    EXPECT_NO_FATAL_FAILURE(tour.LookAt(scene->GetWindow<CDlgControl>(), "button-bar", width - 245, height - 41));
    EXPECT_NO_FATAL_FAILURE(tour.LookAt(scene->GetWindow<CQuickSlotDlg>(), "quick-slots", width - 563, height - 41));
    EXPECT_NO_FATAL_FAILURE(tour.LookAt(scene->GetWindow<CMiniMapDlg>(), "mini-map", width - 140, 0));
    EXPECT_NO_FATAL_FAILURE(tour.LookAt(scene->GetWindow<CChatDlg>(), "chat", width - 563, height - 163));
    EXPECT_NO_FATAL_FAILURE(tour.LookAt(scene->GetWindow<CEnchantDlg>(), "status-effects", 240, 0));
    // The window has to start hidden, or its appearance after the key below would prove nothing.
    EXPECT_FALSE(scene->GetWindow<CSiegeTimeDlg>()->IsVisible());

    ASSERT_NO_FATAL_FAILURE(tour.PressFor('O', scene->GetWindow<CSiegeTimeDlg>(), "siege-time"));
    EXPECT_EQ(scene->GetWindow<CSiegeTimeDlg>()->GetX(), width - 256);
    // At 130, or just below the mini map where that reaches further down.
    const CGUIWindow& miniMap = *scene->GetWindow<CMiniMapDlg>();
    // With the mini map at the top edge, a map 120 high leaves the window at 130, while one 150
    // high pushes it down to 150.
    EXPECT_EQ(scene->GetWindow<CSiegeTimeDlg>()->GetY(), std::max(130, miniMap.GetY() + miniMap.GetHeight()));
}

void HudTour::ButtonBar()
{
    const CDlgControl& bar = *scene->GetDlgControl();
    using Button = CDlgControl::Control;
    const struct
    {
        Button button;
        CGUIWindow* window;
        const char* name;
    } kButtons[] = {
        {Button::CharInfo, scene->GetWindow<CCharInfoDlg>(), "char-info"},
        {Button::Community, scene->GetWindow<CCommunityDlg>(), "community"},
        {Button::Inventory, scene->GetWindow<CInvenSkillDlg>(), "inventory"},
        {Button::Guild, scene->GetWindow<CGuildDlg>(), "guild"},
        {Button::Help, scene->GetWindow<CHelpDlg>(), "help"},
        {Button::SiegeTime, scene->GetWindow<CSiegeTimeDlg>(), "siege-time-button"},
    };
    // Each window is closed before the next click, also after a failure, so one window that stays
    // away does not keep the others from being tried.
    for (const auto& [button, window, name] : kButtons)
    {
        EXPECT_NO_FATAL_FAILURE(tour.ClickFor(bar.Get<CGUIObject>(button), window, name));
        tour.CloseAll();
    }

    // The system menu leads to the option tabs.
    COptionDlg* menu = scene->GetOptionDlg();
    EXPECT_NO_FATAL_FAILURE(tour.ClickFor(bar.Get<CGUIObject>(Button::SystemMenu), menu, "system-menu"));
    // The Options button belongs to the system menu, so nothing may close the menu between these
    // two clicks.
    EXPECT_NO_FATAL_FAILURE(tour.ClickFor(menu->Get<CGUIObject>(COptionDlg::Control::Options),
                                          scene->GetWindow<COptionTabDlg>(), "option-tabs"));
    tour.CloseAll();

    // The mini map's button hides it and shows it again.
    game.Click(bar.Get<CGUIObject>(Button::MiniMap));
    // The same button hides and shows the map, so the map must be seen hidden before the second
    // click; otherwise its being visible afterwards would not show that the click brought it back.
    ASSERT_TRUE(game.StepUntil([&] { return !scene->GetMiniMapDlg()->IsVisible(); }));
    EXPECT_NO_FATAL_FAILURE(
        tour.ClickFor(bar.Get<CGUIObject>(Button::MiniMap), scene->GetWindow<CMiniMapDlg>(), "mini-map-again"));
}

void HudTour::Keys()
{
    const struct
    {
        // A Windows virtual-key code. Letters use their capital's ASCII value, so they must be
        // written in upper case: a small 'z' is 0x7A, the code of VK_F11.
        WORD key;
        CGUIWindow* window;
        const char* name;
    } kKeys[] = {
        {'U', scene->GetWindow<CCharInfoDlg>(), "char-info-key"},
        {'T', scene->GetWindow<CCharInfoDlg>(), "quests-key"},
        {'Y', scene->GetWindow<CCommunityDlg>(), "community-key"},
        {'I', scene->GetWindow<CInvenSkillDlg>(), "inventory-key"},
        {'L', scene->GetWindow<CInvenSkillDlg>(), "abilities-key"},
        {'G', scene->GetWindow<CGuildDlg>(), "guild-key"},
        {'H', scene->GetWindow<CHelpDlg>(), "help-key"},
        {'M', scene->GetWindow<CLargeMapDlg>(), "large-map"},
        {VK_F11, scene->GetWindow<COptionDlg>(), "system-menu-key"},
    };
    // The character window and the inventory stand in two rows each. Closing everything after a
    // row makes the second key open the window anew instead of finding it left open by the first.
    for (const auto& [key, window, name] : kKeys)
    {
        EXPECT_NO_FATAL_FAILURE(tour.PressFor(key, window, name));
        tour.CloseAll();
    }

    // The ranking button of the status page asks the server, whose answer opens the ranking.
    EXPECT_NO_FATAL_FAILURE(tour.PressFor('U', scene->GetWindow<CCharInfoDlg>(), "char-info-for-ranking"));
    // Inside the character window the status page's control ids start at 100, so the panel's own
    // id is added to that base.
    EXPECT_NO_FATAL_FAILURE(tour.ClickFor(scene->GetCharInfoDlg()->Get<CGUIObject>(100 + CStatusInfoPanel::Ranking),
                                          scene->GetWindow<CRankingDlg>(), "ranking"));
    tour.CloseAll();

    // The effects button of the status page hides the status-effect icons and shows them again, here with two effects
    // that the character carries.
    CCharStatus& status = test::CScenario::Game().status;
    // The status is held by reference, so these writes change the game's own record directly, with
    // no message from the server.
    status.effectLevels[5] = status.effectLevels[8] = 3;
    status.effectSeconds[5] = status.effectSeconds[8] = 600;
    const CGUIWindow* icons = scene->GetWindow<CEnchantDlg>();
    // The button toggles the icons, so they must be visible first for the click below to hide
    // them.
    ASSERT_TRUE(icons->IsVisible());
    EXPECT_NO_FATAL_FAILURE(tour.PressFor('U', scene->GetWindow<CCharInfoDlg>(), "char-info-for-effects"));
    const CGUIObject& effects = scene->GetCharInfoDlg()->Get<CGUIObject>(100 + CStatusInfoPanel::EffectWindow);
    game.Click(effects);
    // EXPECT rather than ASSERT, since leaving here would skip the lines below that clear the two
    // effects.
    EXPECT_TRUE(game.StepUntil([&] { return !icons->IsVisible(); }));
    EXPECT_NO_FATAL_FAILURE(tour.ClickFor(effects, icons, "status-effects-button"));
    status.effectLevels[5] = status.effectLevels[8] = 0;
    status.effectSeconds[5] = status.effectSeconds[8] = 0;
    tour.CloseAll();

    // The pointer resting on a skill of the skill tab shows the tooltip of skills, on a gesture of the last tab the
    // tooltip of actions.
    EXPECT_NO_FATAL_FAILURE(tour.PressFor('K', scene->GetWindow<CInvenSkillDlg>(), "skills-key"));
    CInvenSkillDlg& inventory = *scene->GetInvenSkillDlg();
    const CSlotItem* skill = nullptr;
    // Takes the first learned skill that the panel can find. Entries with id 0 are passed over,
    // and a failed lookup leaves the pointer null, so the search goes on: with ids 0, 12 and 30
    // and no slot for 12, the result is the slot of 30.
    for (const LearnedSkillRecord& learned : test::CScenario::Game().status.learnedSkills.entries)
        if (learned.skillId && !skill)
            skill = inventory.GetSkillPanel().FindSkill(learned.skillId);
    ASSERT_NE(skill, nullptr) << "the sample character has no skill";
    // Eight pixels in from the slot's corner, so that the pointer lies on the icon and not on its
    // edge: a slot at 300, 200 is pointed at on 308, 208.
    game.PointThroughSystem(skill->x + 8, skill->y + 8);
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CSkillTooltipExDlg>(), "skill-tooltip"));

    // Tabs count from zero, so this is the fourth.
    const CGUITabButton* gestures = inventory.Get<CGUITabControl>(CInvenSkillDlg::Control::Tabs).GetTab(3);
    ASSERT_NE(gestures, nullptr);
    game.Click(*gestures);
    const CSlotItem* gesture = inventory.GetExtraPanel().GetSlot(0);
    // Guards the use of the slot below, and demands that the page is already showing when the
    // click returns, as no wait stands between them.
    ASSERT_TRUE(gesture && inventory.GetExtraPanel().IsVisible());
    game.PointThroughSystem(gesture->x + 8, gesture->y + 8);
    EXPECT_NO_FATAL_FAILURE(tour.Look(scene->GetWindow<CSkillTooltipDlg>(), "action-tooltip"));
    // Skills and actions have separate tooltip windows, so showing one does not by itself replace
    // the other; the skill's must have gone once the pointer moved to the gesture.
    EXPECT_FALSE(scene->GetWindow<CSkillTooltipExDlg>()->IsVisible()) << "both tooltips are shown, one over the other";
    tour.CloseAll();
}

TOUR_SCREENS(HudTour);

/// With the joystick switched on in the options program, the option tabs lead to its settings.
class JoystickTour : public tour::CTourTest
{
protected:
    void SetUp() override
    {
        // Written before the world is entered, so that the setting is in place while the client
        // starts the scene.
        ASSERT_TRUE(CreateClientKey().WriteDword("UseJoyStick", 1));
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
    }
};

TEST_P(JoystickTour, TheOptionTabsOpenTheJoystickSettings)
{
    ASSERT_TRUE(game.PressSystemKeyUntil(VK_F11, [&] { return scene->GetOptionDlg()->IsVisible(); }));
    // Each step clicks a control in the window that the step before opened, so a failure ends the
    // test here instead of leading to clicks on hidden windows.
    ASSERT_NO_FATAL_FAILURE(tour.ClickFor(scene->GetOptionDlg()->Get<CGUIObject>(COptionDlg::Control::Options),
                                          scene->GetWindow<COptionTabDlg>(), "option-tabs-joystick-on"));
    ASSERT_NO_FATAL_FAILURE(tour.ClickFor(scene->GetOptionTabDlg()->Get<CGUIObject>(COptionTabDlg::PageControl(0, 20)),
                                          scene->GetWindow<CJoystickDlg>(), "joystick"));
}

// A TEST_P body runs only for the parameters its own fixture is given, so the second fixture needs
// this line besides the one for HudTour.
TOUR_SCREENS(JoystickTour);
} // namespace
