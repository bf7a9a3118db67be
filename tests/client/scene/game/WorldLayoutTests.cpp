#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabelBase.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/enchant/EnchantDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/siege/SiegeTimeDlg.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "common/platform/Registry.h"
#include "tests/client/scene/game/WorldFixture.h"

#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using Values = std::map<std::string, uint32_t>;

constexpr const char* kLayoutValues[] = {"Width",     "Height",      "DlgControl",    "QuickSlot",  "Status",
                                         "SiegeTime", "Map",         "MapType",       "Enchant",    "Chat",
                                         "Vertical",  "ChatDlgType", "StatusDlgExLv", "VisibleFlag"};

/// The layout's registry values for one test, and the ones it found put back afterwards.
class StoredLayout
{
public:
    explicit StoredLayout(const Values& values)
    {
        for (const char* name : kLayoutValues)
        {
            m_kept[name] = m_key.ReadDword(name);
            m_key.DeleteValue(name);
        }
        for (const auto& [name, value] : values)
            m_key.WriteDword(name.c_str(), value);
    }
    ~StoredLayout()
    {
        for (const auto& [name, value] : m_kept)
            if (value)
                m_key.WriteDword(name.c_str(), *value);
            else
                m_key.DeleteValue(name.c_str());
    }

private:
    CRegistryKey m_key = CreateClientKey();
    std::map<std::string, std::optional<uint32_t>> m_kept;
};

uint32_t At(int x, int y)
{
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

struct Box
{
    int left, top, right, bottom;

    bool Overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

Box BoxOf(const CGUIWindow& window)
{
    return {window.GetX(), window.GetY(), window.GetX() + window.GetWidth(), window.GetY() + window.GetHeight()};
}

struct LayoutCase
{
    const char* what;
    int width;
    int height;
    Values stored;
    /// The mini map's size where the case keeps it.
    std::optional<int> miniMapSize = std::nullopt;
};

void PrintTo(const LayoutCase& layout, std::ostream* out)
{
    *out << layout.what;
}

/// The stored values are in place before the world's scene reads them.
struct StoredLayoutOfCase : testing::WithParamInterface<LayoutCase>
{
    StoredLayout stored{GetParam().stored};
};

/// The world as a player enters it after the layout was kept by an earlier session, or by none.
class WorldLayoutTest : public StoredLayoutOfCase, public test::WorldFixture
{
protected:
    WorldLayoutTest() : WorldFixture(GetParam().width, GetParam().height) {}

    void EnterWorld()
    {
        // The inventory is made once the character is chosen.
        m_scene->CreateInventoryWindows();
        AddOwnCreature();
    }

    void PressKey(int key)
    {
        Press({key});
        m_process.HandleHotkeys();
    }

    bool OnScreen(const Box& box) const
    {
        return box.left >= 0 && box.top >= 0 && box.right <= GetParam().width && box.bottom <= GetParam().height;
    }
};

// Every window that the player sees stands wholly on the screen, whichever screen its place was kept for, and the
// windows that open where the mini map stands, the war times and the inventory, open clear of it; on a screen too low
// for the mini map's usual size above the inventory, its default size is the small one.
TEST_P(WorldLayoutTest, WindowsOpenOnTheScreenAndClearOfTheMiniMap)
{
    EnterWorld();

    // The button bar's inventory button, as I does.
    m_scene->GetDlgControl()->OnButtonClick(CDlgControl::Control::Inventory);
    CInvenSkillDlg* inventory = m_scene->GetInvenSkillDlg();
    ASSERT_TRUE(inventory && inventory->IsVisible());
    PressKey('O');
    CGUIWindow* siegeTime = m_scene->GetWindow<CSiegeTimeDlg>();
    ASSERT_TRUE(siegeTime && siegeTime->IsVisible());

    for (const CGUIWindow* window :
         m_scene
             ->GetWindows<CStatusDlg, CDlgControl, CQuickSlotDlg, CEnchantDlg, CChatDlg, CSiegeTimeDlg, CMiniMapDlg>())
    {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(OnScreen(BoxOf(*window))) << typeid(*window).name() << " at " << BoxOf(*window);
    }
    const Box inventoryBox = BoxOf(*inventory);
    EXPECT_TRUE(OnScreen(inventoryBox)) << inventoryBox;

    const Box miniMap = BoxOf(*m_scene->GetWindow<CMiniMapDlg>());
    EXPECT_FALSE(BoxOf(*siegeTime).Overlaps(miniMap)) << BoxOf(*siegeTime) << " over " << miniMap;
    EXPECT_FALSE(inventoryBox.Overlaps(miniMap)) << inventoryBox << " over " << miniMap;
    if (GetParam().miniMapSize)
    {
        EXPECT_EQ(m_scene->GetMiniMapDlg()->GetSizeMode(), *GetParam().miniMapSize);
    }

    // The windows that open with the inventory stand beside it.
    for (const CGUIWindow* window : m_scene->GetWindows<CShopDlg, CExchangeDlg, CStallDlg>())
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(BoxOf(*window).Overlaps(inventoryBox)) << typeid(*window).name() << " at " << BoxOf(*window);
        EXPECT_TRUE(OnScreen(BoxOf(*window))) << typeid(*window).name() << " at " << BoxOf(*window);
    }
}

const LayoutCase kLayouts[] = {
    {"NothingStoredAt800x600", 800, 600, {}},
    {"NothingStoredAt1024x768", 1024, 768, {}},
    {"DefaultsKeptFor800x600", 800, 600, {{"Width", 800}, {"Height", 600}}},
    // Each place as the defaults or the player left it on a wider screen, now seen on a narrower one.
    {"PlacesKeptAt1024ShownAt800",
     800,
     600,
     {{"Width", 800},
      {"Height", 600},
      {"SiegeTime", At(770, 130)},
      {"Map", At(700, 0)},
      {"MapType", 0},
      {"DlgControl", At(779, 559)},
      {"QuickSlot", At(461, 559)},
      {"Enchant", At(700, 0)},
      {"Chat", At(461, 437)}}},
    {"WarTimesKeptAtTheirDefaultOverTheMiniMap",
     800,
     600,
     {{"Width", 800}, {"Height", 600}, {"SiegeTime", At(768, 130)}, {"Map", At(660, 0)}, {"MapType", 1}}},
    // A map in its usual or large size moved to the right edge, where the inventory opens on a screen too low for
    // both; one kept away from that place keeps its size.
    {"NormalMiniMapKeptAtTheRightEdgeAt800x600",
     800,
     600,
     {{"Width", 800}, {"Height", 600}, {"Map", At(686, 0)}, {"MapType", 1}}},
    {"LargeMiniMapKeptAt800x600", 800, 600, {{"Width", 800}, {"Height", 600}, {"Map", At(660, 0)}, {"MapType", 2}}},
    {"NormalMiniMapKeptAtTheLeftAt800x600",
     800,
     600,
     {{"Width", 800}, {"Height", 600}, {"Map", At(300, 0)}, {"MapType", 1}},
     1},
    {"LargeMiniMapAt1024x768", 1024, 768, {{"Width", 1024}, {"Height", 768}, {"Map", At(884, 0)}, {"MapType", 2}}, 2},
};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldLayoutTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.what; });

/// The places that the player chose and that the client keeps as they were left.
class ChosenPlacesTest : public WorldLayoutTest
{
};

// Only the war times' default place moves clear of the mini map; a place that the player chose over it stays.
TEST_P(ChosenPlacesTest, TheWarTimesStayWhereThePlayerLeftThem)
{
    EnterWorld();
    PressKey('O');
    CGUIWindow* siegeTime = m_scene->GetWindow<CSiegeTimeDlg>();
    ASSERT_TRUE(siegeTime && siegeTime->IsVisible());
    const Box left = {500, 60, 500 + siegeTime->GetWidth(), 60 + siegeTime->GetHeight()};
    ASSERT_TRUE(left.Overlaps(BoxOf(*m_scene->GetWindow<CMiniMapDlg>()))) << "the case covers no map";
    EXPECT_EQ(BoxOf(*siegeTime).left, left.left);
    EXPECT_EQ(BoxOf(*siegeTime).top, left.top);
}

const LayoutCase kChosenPlaces[] = {
    {"WarTimesLeftOverTheMiniMap", 800, 600, {{"Width", 800}, {"Height", 600}, {"SiegeTime", At(500, 60)}}},
};

INSTANTIATE_TEST_SUITE_P(Chosen, ChosenPlacesTest, testing::ValuesIn(kChosenPlaces),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.what; });

/// The same world, entered again from the character select.
class WorldReentryTest : public WorldLayoutTest
{
};

// A mini map that the player made large before returning to the character select starts small again where the
// inventory, which each entry makes anew, opens below it.
TEST_P(WorldReentryTest, AMapEnlargedBeforeAReturnGivesWayToTheInventory)
{
    EnterWorld();
    CMiniMapDlg* map = m_scene->GetMiniMapDlg();
    ASSERT_EQ(map->GetSizeMode(), 0);
    for (int click = 0; click < 2; ++click)
        gui.Click(map->GetX() + map->Find(CMiniMapDlg::Control::Size)->GetX() + 4, map->GetY() + 6);
    ASSERT_EQ(map->GetSizeMode(), 2);

    m_scene->CreateInventoryWindows();
    const Box inventory = BoxOf(*m_scene->GetInvenSkillDlg());
    EXPECT_TRUE(OnScreen(inventory)) << inventory;
    EXPECT_FALSE(inventory.Overlaps(BoxOf(*map))) << inventory << " over " << BoxOf(*map);
}

// The map makes room for the inventory only while the inventory is open: the size that the player chose comes back
// when it closes, and one that the player chose while it was open stays.
TEST_P(WorldReentryTest, AMapEnlargedInTheWorldGetsItsSizeBackWhenTheInventoryCloses)
{
    EnterWorld();
    CMiniMapDlg* map = m_scene->GetMiniMapDlg();
    const auto clickSize = [&] {
        gui.Click(map->GetX() + map->Find(CMiniMapDlg::Control::Size)->GetX() + 4, map->GetY() + 6);
    };
    ASSERT_EQ(map->GetSizeMode(), 0);
    clickSize();
    ASSERT_EQ(map->GetSizeMode(), 1);
    // The keys wait for the box that says that the test's skill table has no gestures.
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    PressKey('I');
    const CInvenSkillDlg* inventory = m_scene->GetInvenSkillDlg();
    ASSERT_TRUE(inventory->IsVisible());
    EXPECT_FALSE(BoxOf(*inventory).Overlaps(BoxOf(*map))) << BoxOf(*map);
    PressKey('I');
    ASSERT_FALSE(inventory->IsVisible());
    EXPECT_EQ(map->GetSizeMode(), 1);

    PressKey('I');
    EXPECT_EQ(map->GetSizeMode(), 0);
    clickSize();
    clickSize();
    ASSERT_EQ(map->GetSizeMode(), 2);
    PressKey('I');
    ASSERT_FALSE(inventory->IsVisible());
    EXPECT_EQ(map->GetSizeMode(), 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorldReentryTest, testing::Values(LayoutCase{"At800x600", 800, 600, {}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.what; });

/// One session in the world, in which the player changes the mini map and then opens the windows.
class WorldSessionTest : public WorldLayoutTest
{
};

// The player enlarges the mini map by its size button and then opens every window that a key opens: none opens over
// the map. Where the screen has room for the inventory below the large map, the map keeps its size.
TEST_P(WorldSessionTest, AMapEnlargedInTheSessionStaysInSightOfEveryWindowThatAKeyOpens)
{
    EnterWorld();
    CMiniMapDlg* map = m_scene->GetMiniMapDlg();
    for (int click = 0; click < 3 && map->GetSizeMode() != 2; ++click)
        gui.Click(map->GetX() + map->Find(CMiniMapDlg::Control::Size)->GetX() + 4, map->GetY() + 6);
    ASSERT_EQ(map->GetSizeMode(), 2);
    // The sample's skill table has no gestures, which a box says; the keys wait for it to go.
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    for (const int key :
         {int{'I'}, int{'K'}, int{'L'}, int{'Y'}, int{'U'}, int{'T'}, int{'H'}, VK_F11, int{'G'}, int{'M'}, int{'O'}})
    {
        const auto windows = m_scene->GetSlotWindows();
        std::vector<bool> shownBefore;
        for (const CGUIWindow* window : windows)
            shownBefore.push_back(window && window->IsVisible());
        PressKey(key);
        const Box mapBox = BoxOf(*map);
        EXPECT_TRUE(map->IsVisible()) << "key " << key;
        int opened = 0;
        for (size_t i = 0; i < windows.size(); ++i)
        {
            const CGUIWindow* window = windows[i];
            if (!window || shownBefore[i] || !window->IsVisible())
                continue;
            ++opened;
            const Box box = BoxOf(*window);
            EXPECT_FALSE(box.Overlaps(mapBox))
                << "key " << key << ": " << typeid(*window).name() << " at " << box << " over " << mapBox;
            EXPECT_TRUE(OnScreen(box)) << "key " << key << ": " << typeid(*window).name() << " at " << box;
        }
        EXPECT_GE(opened, 1) << "key " << key << " opened nothing";
        if (key == 'I' && GetParam().miniMapSize)
        {
            EXPECT_EQ(map->GetSizeMode(), *GetParam().miniMapSize);
        }
        m_scene->SetAllWindowsVisible(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorldSessionTest,
                         testing::Values(LayoutCase{"At800x600", 800, 600, {}},
                                         LayoutCase{"At1024x768", 1024, 768, {}, 2}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.what; });
} // namespace

namespace
{
/// The button bar and the keys, on each screen.
class BarAndKeysTest : public WorldLayoutTest
{
protected:
    POINT MiddleOf(CDlgControl::Control button) const
    {
        const CDlgControl& bar = *m_scene->GetDlgControl();
        const CGUIObject& face = bar.Get<CGUIObject>(button);
        return {bar.GetX() + face.GetX() + face.GetWidth() / 2, bar.GetY() + face.GetY() + face.GetHeight() / 2};
    }
    void ClickBar(CDlgControl::Control button)
    {
        const POINT middle = MiddleOf(button);
        gui.Click(middle.x, middle.y);
    }
};

// Each button of the bar names in its tooltip the key that does what it does: both open the same window at the same
// place, and both close it again, but for the guild's button, which closes the other windows and leaves the guild's
// open, as its tooltip says. The mini map's button says that its key opens the large map instead.
TEST_P(BarAndKeysTest, EachButtonAndTheKeyThatItsTooltipNamesOpenOneWindowInOnePlace)
{
    EnterWorld();
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    using Button = CDlgControl::Control;
    const struct
    {
        Button button;
        int tooltip;
        int key;
        const char* keyName;
        CGUIWindow* window;
        bool closesAgain = true;
    } kButtons[] = {
        {Button::CharInfo, 1773, 'U', "U", m_scene->GetWindow<CCharInfoDlg>()},
        {Button::Community, 1774, 'Y', "Y", m_scene->GetWindow<CCommunityDlg>()},
        {Button::Inventory, 1775, 'I', "I", m_scene->GetWindow<CInvenSkillDlg>()},
        {Button::Guild, 1776, 'G', "G", m_scene->GetWindow<CGuildDlg>(), false},
        {Button::SiegeTime, 3818, 'O', "O", m_scene->GetWindow<CSiegeTimeDlg>()},
        {Button::Help, 1777, 'H', "H", m_scene->GetWindow<CHelpDlg>()},
        {Button::SystemMenu, 1780, VK_F11, "F11", m_scene->GetWindow<COptionDlg>()},
    };
    for (const auto& [button, tooltip, key, keyName, window, closesAgain] : kButtons)
    {
        ASSERT_NE(window, nullptr);
        const std::string& hint = TableText(tooltip);
        EXPECT_NE(hint.find(std::string("(") + keyName), std::string::npos) << hint;
        ClickBar(button);
        ASSERT_TRUE(window->IsVisible()) << hint;
        const Box byBar = BoxOf(*window);
        // On a small screen the inventory opens over the bar's right end: the click there is the window's, and only
        // the key closes it again.
        const POINT middle = MiddleOf(button);
        const bool coversItsButton = window->GetRect().Contains(middle.x, middle.y);
        ClickBar(button);
        EXPECT_EQ(window->IsVisible(), !closesAgain || coversItsButton) << hint;
        if (coversItsButton)
        {
            EXPECT_EQ(button, Button::Inventory) << hint;
            EXPECT_EQ(GetParam().width, 800) << hint;
            PressKey(key);
            EXPECT_FALSE(window->IsVisible()) << keyName;
        }
        else if (!closesAgain)
        {
            EXPECT_NE(hint.find("closes the other windows"), std::string::npos) << hint;
            PressKey(key);
            EXPECT_FALSE(window->IsVisible()) << keyName;
        }
        PressKey(key);
        ASSERT_TRUE(window->IsVisible()) << keyName;
        EXPECT_EQ(BoxOf(*window).left, byBar.left) << hint;
        EXPECT_EQ(BoxOf(*window).top, byBar.top) << hint;
        PressKey(key);
        EXPECT_FALSE(window->IsVisible()) << keyName;
    }

    const std::string& mapHint = TableText(1772);
    EXPECT_NE(mapHint.find("M key opens the large map"), std::string::npos) << mapHint;
    CGUIWindow* miniMap = m_scene->GetWindow<CMiniMapDlg>();
    ClickBar(Button::MiniMap);
    EXPECT_FALSE(miniMap->IsVisible());
    ClickBar(Button::MiniMap);
    EXPECT_TRUE(miniMap->IsVisible());
    PressKey('M');
    EXPECT_TRUE(m_scene->GetWindow<CLargeMapDlg>()->IsVisible());
}

/// Whether the window shows that text in a label or on a tab, anywhere in it.
bool ShowsText(const std::vector<CGUIObject*>& children, const std::string& text)
{
    for (const CGUIObject* child : children)
    {
        if (const auto* label = dynamic_cast<const CGUILabelBase*>(child); label && label->GetText() == text)
            return true;
        if (const auto* tab = dynamic_cast<const CGUITabButton*>(child); tab && tab->GetCaption() == text)
            return true;
        if (const auto* panel = dynamic_cast<const CGUIPanel*>(child); panel && ShowsText(panel->GetChildren(), text))
            return true;
    }
    return false;
}

// The pointer resting on a button shows its tooltip, which calls the window by the name that the window shows at its
// top and names the key that opens it too.
TEST_P(BarAndKeysTest, AButtonsTooltipCallsItsWindowAsTheWindowCallsItself)
{
    EnterWorld();
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    m_scene->SetAllWindowsVisible(false);
    using Button = CDlgControl::Control;
    const struct
    {
        Button button;
        const char* keyName;
        CGUIWindow* window;
    } kButtons[] = {
        {Button::SiegeTime, "O", m_scene->GetWindow<CSiegeTimeDlg>()},
        {Button::Help, "H", m_scene->GetWindow<CHelpDlg>()},
        {Button::SystemMenu, "F11", m_scene->GetWindow<COptionDlg>()},
    };
    for (const auto& [button, keyName, window] : kButtons)
    {
        ASSERT_NE(window, nullptr);
        const POINT middle = MiddleOf(button);
        gui.MoveTo(middle.x, middle.y);
        ASSERT_TRUE(CurrentTooltip()) << keyName;
        ASSERT_EQ(CurrentTooltip().Get(), m_scene->GetDlgControl()->Get<CGUIObject>(button).GetTooltip()) << keyName;
        const std::string hint = CurrentTooltip()->GetLines().front();
        const std::string suffix = std::string(" (") + keyName + ")";
        ASSERT_GT(hint.size(), suffix.size()) << hint;
        EXPECT_EQ(hint.substr(hint.size() - suffix.size()), suffix) << hint;
        const std::string name = hint.substr(0, hint.size() - suffix.size());

        ClickBar(button);
        ASSERT_TRUE(window->IsVisible()) << hint;
        EXPECT_TRUE(ShowsText(window->GetChildren(), name))
            << "the window that \"" << hint << "\" opens is not \"" << name << "\"";
        ClickBar(button);
        EXPECT_FALSE(window->IsVisible()) << hint;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BarAndKeysTest,
                         testing::Values(LayoutCase{"At800x600", 800, 600, {}}, LayoutCase{"At1024x768", 1024, 768, {}},
                                         LayoutCase{"At1280x1024", 1280, 1024, {}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.what; });
} // namespace
