#pragma once

// The player's own character on three tab pages: the status, the running quests and the completed quests. The window
// keeps no game data: the status page reads the status every frame, and the quest handlers fill the quest pages.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <memory>

class CDialogPage;
class CStatusInfoPanel;
class CQuestListPanel;
class CCharInfoPagePanel;

class CCharInfoDlg : public CGUIDialog
{
public:
    static constexpr int kWidth = 256;
    /// The title bar and the body below it, down to the page buttons.
    static constexpr int kHeight = 412;

    enum class Control
    {
        Tabs = 0,
        StatusPage = 1,
        QuestPage = 2,
        CompletedPage = 3,
    };

    enum Tab
    {
        StatusTab = 0,
        QuestTab = 1,
        CompletedTab = 2,
    };

    CCharInfoDlg();
    ~CCharInfoDlg() override;

    /// Each shows its page, hides the others, forgets the running-quest page's selection and checks the tab. The
    /// window's own visibility is the caller's.
    void ShowStatusTab();
    void ShowQuestTab();
    int GetSelectedTab() const;
    /// The character key (tab 0) or the quest key (tab 1): the window toggles when that tab is checked, and otherwise
    /// opens on it.
    void OnTabKey(Tab tab);

    CStatusInfoPanel& GetStatusPanel() const { return *m_status; }
    CQuestListPanel& GetQuestPanel() const { return *m_quests; }
    CCharInfoPagePanel& GetCompletedPanel() const { return *m_completed; }

    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;
    void OnShow(CGUIObject* sender) override;

private:
    void OnTabEvent(int tab);
    void ShowOnly(const CDialogPage& page);
    /// Fills the status page while it shows, so that the frame that first draws it already holds its values.
    void FillStatusPage();
    CDialogPage* PageOf(int id) const;
    void BuildPage(Control panel, std::span<const ControlLayout> controls, std::span<const BodyMark> marks);

    CHudSprites m_sprites;
    std::unique_ptr<CStatusInfoPanel> m_status;
    std::unique_ptr<CQuestListPanel> m_quests;
    std::unique_ptr<CCharInfoPagePanel> m_completed;
};

/// Null while there is none.
CCharInfoDlg* GetCharInfoDlg();
