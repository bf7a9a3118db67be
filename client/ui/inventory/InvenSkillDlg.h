#pragma once

// The inventory and skill window: the equipment, inventory and gold of tab 0, the skill list of tab 1, the abilities of
// tab 2 and the social actions of tab 3, behind one tab strip. The window itself does no item or skill logic: it hands
// each frame's update and drawing to the shown panel and tells the rest of the game whether the mouse is over it.
//
// The equipment panel is that of the player's race when the window is built; another race value gives none.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <memory>

class CEquipPanel;
class CHumanEquipPanel;
class COrmunEquipPanel;
class CSkillPanel;
class CInvenTab2Panel;
class CInvenExtraPanel;

class CInvenSkillDlg final : public CGUIDialog
{
public:
    static constexpr int kWidth = 256;
    /// Each page lies below the tab strip.
    static constexpr int kPageTop = 36;
    static constexpr int kPageHeight = 440;
    /// The window reaches down to the foot of its pages, where their arrows and the gold line lie: a click there is the
    /// window's, and neither the world nor a window beneath gets it.
    static constexpr int kHeight = kPageTop + kPageHeight;
    static constexpr int kTabCount = 4;

    /// Where the window opens on a screen of that size: at the right edge, moved up on a screen too low for the usual
    /// place just enough to show its foot.
    static constexpr GUIPoint OpeningPlace(int screenWidth, int screenHeight)
    {
        constexpr int kUsualTop = 135;
        const int top = screenHeight - kHeight < kUsualTop ? screenHeight - kHeight : kUsualTop;
        return {screenWidth - kWidth, top > 0 ? top : 0};
    }

    /// Where a window of that width that opens with the inventory beside it stands: centred, unless that would put it
    /// under the inventory at the right edge; on a narrow screen it then ends where the inventory begins.
    static constexpr int BesideInventoryX(int screenWidth, int width)
    {
        const int centred = (screenWidth - width) / 2;
        const int beside = screenWidth - kWidth - width;
        return beside < centred ? (beside > 0 ? beside : 0) : centred;
    }

    enum class Control
    {
        Tabs = 0,
    };

    /// `race` is the player's, read once.
    explicit CInvenSkillDlg(int race);
    ~CInvenSkillDlg() override;

    void ShowItemTab();
    void ShowSkillTab();
    void ShowTab2();
    void ShowTab3();
    /// The show routine of a tab 0-3; others do nothing.
    void ShowTab(int tab);
    /// The page shown: 0-3.
    int GetShownTab() const { return m_shownTab; }

    CEquipPanel* GetEquipPanel() const;
    CHumanEquipPanel* GetHumanPanel() const { return m_human.get(); }
    COrmunEquipPanel* GetOrmunPanel() const { return m_ormun.get(); }
    CSkillPanel& GetSkillPanel() const { return *m_skills; }
    CInvenTab2Panel& GetTab2Panel() const { return *m_abilities; }
    CInvenExtraPanel& GetExtraPanel() const { return *m_extra; }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void CheckTab(int tab);
    /// Writes the figures of the page on show (the gold, a skill page's points), so that the frame that first draws
    /// the page already holds them.
    void FillShownPage();

    CHudSprites m_sprites;
    std::unique_ptr<CHumanEquipPanel> m_human;
    std::unique_ptr<COrmunEquipPanel> m_ormun;
    std::unique_ptr<CSkillPanel> m_skills;
    std::unique_ptr<CInvenTab2Panel> m_abilities;
    std::unique_ptr<CInvenExtraPanel> m_extra;
    int m_shownTab = 0;
};

CInvenSkillDlg* GetInvenSkillDlg();
/// Shows the window on its item tab, as the windows that work beside the inventory do.
void ShowInventoryItemTab();
