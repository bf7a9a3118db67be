/*
 * Builds the inventory and skill window and passes updates and drawing to the page of the selected
 * tab. Tab clicks and the Show...Tab methods meet in ShowTab, which switches the panels'
 * visibility, brings the strip in line through CheckTab and refreshes the figures through
 * FillShownPage. OnShow, OnHide and Update also keep flags in the game data: whether the cursor is
 * released from keyboard control, and whether the mouse is being used on the window.
 */
#include "client/ui/inventory/InvenSkillDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/text/TextTable.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/skill/InvenTab2Panel.h"
#include "client/ui/skill/SkillPanels.h"

#include <algorithm>

namespace
{
using Control = CInvenSkillDlg::Control;

CInvenSkillDlg* g_invenSkillDlg = nullptr;

constexpr int kInventoryMouseOver = 0;

constexpr WindowLayout kLayout = {.size = {CInvenSkillDlg::kWidth, CInvenSkillDlg::kHeight}, .frameType = 5};
constexpr BodyMark kMarks[] = {
    Line({110, 0}, {143, 21}, 0xC0000000),
    Line({110, 20}, {143, 1}, 0xFFA88A60),
};

struct TabLine
{
    int caption;
    int widthClass;
};
// The row order is the tab number that ShowTab tests: row 0 opens the equipment page, row 3 the
// extra page. `caption` is a text table number, and `widthClass` goes to the tab strip unchanged.
constexpr TabLine kTabs[CInvenSkillDlg::kTabCount] = {{2082, 4}, {2083, 2}, {2080, 4}, {3481, 3}};

bool IsShown(const CGUIWindow* window)
{
    return window && window->IsVisible();
}
} // namespace

CInvenSkillDlg* GetInvenSkillDlg()
{
    return g_invenSkillDlg;
}

void ShowInventoryItemTab()
{
    if (CInvenSkillDlg* window = GetInvenSkillDlg())
    {
        // The tab is chosen before the window shows. While it is hidden FillShownPage returns at
        // once, so the figures are then written by OnShow, for the right page.
        window->ShowItemTab();
        window->Show(true);
    }
}

CInvenSkillDlg::CInvenSkillDlg(int race)
{
    SetUpFrame(kLayout, kMarks);
    const GUIPoint at = OpeningPlace(BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    SetPosition(at.x, at.y);
    g_invenSkillDlg = this;

    auto tabs = std::make_unique<CGUITabControl>(this);
    tabs->SetPosition(1, 15);
    tabs->SetSize(252, 31);
    for (const TabLine& tab : kTabs)
        tabs->AddTab(TableText(tab.caption), tab.widthClass);
    Connect(Adopt(std::move(tabs), Control::Tabs));

    if (race == 0)
        m_human = std::make_unique<CHumanEquipPanel>(*this);
    else if (race == 1)
        m_ormun = std::make_unique<COrmunEquipPanel>(*this);
    m_skills = std::make_unique<CSkillPanel>(*this);
    m_abilities = std::make_unique<CInvenTab2Panel>(*this);
    m_extra = std::make_unique<CInvenExtraPanel>(*this);
    int id = 1;
    for (CGUIObject* panel :
         std::initializer_list<CGUIObject*>{GetEquipPanel(), m_skills.get(), m_abilities.get(), m_extra.get()})
    {
        // The number advances even for a missing panel, so ids stay tied to tabs: the skill panel
        // has id 2 whether or not there is an equipment panel. Only id 1 starts visible; with a
        // race other than 0 or 1 no page shows until a tab is picked.
        const int number = id++;
        if (!panel)
            continue;
        panel->SetPosition(0, CInvenSkillDlg::kPageTop);
        panel->SetId(number);
        panel->Show(number == 1);
        AddControl(panel);
    }
    CheckTab(0);
}

CInvenSkillDlg::~CInvenSkillDlg()
{
    // The panels belong to the unique_ptr members, which are destroyed before the base class runs
    // its destructor. They leave the control list here so that the base is not left with pointers
    // to destroyed panels.
    for (CGUIObject* panel :
         std::initializer_list<CGUIObject*>{GetEquipPanel(), m_skills.get(), m_abilities.get(), m_extra.get()})
        if (panel)
            RemoveControl(panel);
    // Only the window that is still registered clears the pointer; if a newer one has been built
    // meanwhile, its registration stays.
    if (g_invenSkillDlg == this)
        g_invenSkillDlg = nullptr;
}

CEquipPanel* CInvenSkillDlg::GetEquipPanel() const
{
    if (m_human)
        return m_human.get();
    return m_ormun.get();
}

// Records the page and brings the strip in line with it. A strip that already has this tab
// selected, as after a click on it, is not told again.
void CInvenSkillDlg::CheckTab(int tab)
{
    m_shownTab = tab;
    if (auto* tabs = dynamic_cast<CGUITabControl*>(Find(Control::Tabs)); tabs && tabs->GetSelected() != tab)
        tabs->Select(tab);
}

void CInvenSkillDlg::ShowTab(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    if (m_human)
        m_human->Show(tab == 0);
    if (m_ormun)
        m_ormun->Show(tab == 0);
    m_skills->Show(tab == 1);
    m_abilities->Show(tab == 2);
    m_extra->Show(tab == 3);
    CheckTab(tab);
    FillShownPage();
}

void CInvenSkillDlg::FillShownPage()
{
    // A hidden window needs no figures yet, since OnShow calls this again. The game data must
    // exist before the panels are asked to write.
    if (!IsVisible() || !FindGameData())
        return;
    if (CEquipPanel* panel = GetEquipPanel(); panel && panel->IsVisible())
        panel->ShowGold();
    for (CPagedSkillPanel* panel :
         {static_cast<CPagedSkillPanel*>(m_skills.get()), static_cast<CPagedSkillPanel*>(m_abilities.get()),
          static_cast<CPagedSkillPanel*>(m_extra.get())})
        if (panel->IsVisible())
            panel->ShowPoints();
}

void CInvenSkillDlg::ShowItemTab()
{
    ShowTab(0);
}

void CInvenSkillDlg::ShowSkillTab()
{
    ShowTab(1);
}

void CInvenSkillDlg::ShowTab2()
{
    ShowTab(2);
}

void CInvenSkillDlg::ShowTab3()
{
    ShowTab(3);
}

void CInvenSkillDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Tabs) && event.kind == ControlEventKind::Click)
        ShowTab(event.value);
}

void CInvenSkillDlg::OnShow(CGUIObject* /*sender*/)
{
    // A key or a button opens the window after the windows' update of its frame, which then draws it.
    FillShownPage();
    if (CGameScene* scene = GetGameScene())
        scene->OpenClearOfMiniMap(*this);
    // The released-cursor flag frees the cursor of keyboard control while the window is open.
    if (CGameData* game = FindGameData())
        game->input.releasedCursor = 1;
}

void CInvenSkillDlg::OnHide(CGUIObject* /*sender*/)
{
    CGameData* game = FindGameData();
    if (!game)
        return;
    // Update returns early on a hidden window and would not clear this flag, so it is cleared
    // here.
    game->input.mouseOver[kInventoryMouseOver] = 0;
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    // The inventory cannot close during an exchange.
    if (IsShown(scene->GetWindow<CExchangeDlg>()))
    {
        // Reopens the window from within its own hide handler. This comes before the mini map gets
        // its size back and the companion windows close, so an exchange leaves both untouched.
        Show(true);
        return;
    }
    scene->GiveBackMiniMapSize();
    for (CGUIWindow* window : scene->GetWindows<CItemAttributeDlg, CShopDlg, CStorageDlg>())
        if (IsShown(window))
            window->Show(false);
    // While this flag is set, the cursor state stays as it is.
    if (game->input.initialControl)
        return;
    // Another open window may still need the cursor, so it goes back to keyboard control only when
    // none does.
    game->input.releasedCursor = scene->AnyCursorWindowShown() ? 1 : 0;
}

void CInvenSkillDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGameData* game = FindGameData();
    if (!game)
        return;
    // Icons are placed before the early returns below, so they follow a moved window even in a
    // frame whose input belongs elsewhere.
    for (CEquipPanel* panel : {static_cast<CEquipPanel*>(m_human.get()), static_cast<CEquipPanel*>(m_ormun.get())})
        if (panel && panel->IsVisible())
            panel->LayoutIcons();

    game->input.mouseOver[kInventoryMouseOver] = 0;
    const CGameProcess* process = game->GetGameProcess();
    // If another mouse-over entry is set or a popup is open, the frame ends here: the window
    // claims no input and its panels get no Update.
    if (game->input.mouseOver[1] != 0 || game->input.mouseOver[2] != 0 || (process && process->popup.open != 0))
        return;
    const CInputState& input = CInputState::GetInstance();
    const POINT cursor = input.GetCursorPosition();
    // Both edges count as inside: a window at x 768 with width 256 takes cursor positions 768 to
    // 1024.
    if (cursor.x >= GetX() && cursor.x <= GetX() + GetWidth() && cursor.y >= GetY() && cursor.y <= GetY() + GetHeight())
    {
        over = true;
        using enum MouseButton;
        bool buttons = false;
        // Hovering alone sets `over`. `handled` and the mouse-over flag also need one of the three
        // buttons to be held or to have just changed.
        for (const auto button : {Left, Middle, Right})
            buttons = buttons || input.IsButtonDown(button) || input.WasButtonDown(button);
        if (buttons)
        {
            handled = true;
            game->input.mouseOver[kInventoryMouseOver] = 1;
        }
    }

    const TAVCreature* own = GetCreatureMgr().GetCreature(GetNetworkData().ownCharacterId);
    if (!own)
        return;
    // With a dead character the icons are still laid out, but no panel is updated, so items and
    // skills do not react.
    if (own->motion.dead)
    {
        if (CEquipPanel* panel = GetEquipPanel())
            panel->LayoutIcons();
        return;
    }
    if (CEquipPanel* panel = GetEquipPanel(); panel && panel->IsVisible())
        panel->Update();
    for (CPagedSkillPanel* panel :
         {static_cast<CPagedSkillPanel*>(m_skills.get()), static_cast<CPagedSkillPanel*>(m_abilities.get()),
          static_cast<CPagedSkillPanel*>(m_extra.get())})
        if (panel->IsVisible())
            panel->Update();
}

void CInvenSkillDlg::Render(int x, int y)
{
    // The base draws the frame and controls first, so that the icons and slots below land on top
    // of them.
    CGUIDialog::Render(x, y);
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    if (CEquipPanel* panel = GetEquipPanel(); panel && panel->IsVisible())
    {
        // Placed where the window is now: an item that came in a frame whose input another window took has not been
        // placed by the update yet.
        panel->LayoutIcons();
        panel->Draw(device);
    }
    for (CPagedSkillPanel* panel :
         {static_cast<CPagedSkillPanel*>(m_skills.get()), static_cast<CPagedSkillPanel*>(m_abilities.get()),
          static_cast<CPagedSkillPanel*>(m_extra.get())})
        if (panel->IsVisible())
            panel->RenderSlots(device);
}
