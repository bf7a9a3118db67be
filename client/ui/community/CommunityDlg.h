#pragma once

// The community window (Y): a tab strip over the party page, the friend page, the reject-list page and the
// party-finding page. It also starts the whispers that the pages' double clicks ask for.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <memory>
#include <string_view>

class CCommunityPartyPanel;
class CDialogPage;
class CFriendPanel;
class CPartyOptionPanel;
class CRejectPanel;

class CCommunityDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Tabs = 0,
        PartyPage = 1,
        FriendPage = 2,
        RejectPage = 3,
        OptionPage = 4,
    };

    enum Tab
    {
        kPartyTab = 0,
        kFriendTab = 1,
        kRejectTab = 2,
        kOptionTab = 3,
    };

    static constexpr int kWidth = 256;
    static constexpr int kHeight = 412;
    static constexpr size_t kWhisperSize = 63;

    CCommunityDlg();
    ~CCommunityDlg() override;

    void Update(bool& handled, bool& over) override;

    /// Puts "/s name " into the chat input with the focus, and makes the name the whisper target and the name the
    /// reply key answers.
    static void StartWhisper(std::string_view name);
    /// The same; `asReplyName` false leaves the reply key's name as it is.
    static void PutWhisper(std::string_view name, bool asReplyName);

    int GetSelectedTab() const;
    /// As a click on the tab.
    void SelectTab(int tab);

    CCommunityPartyPanel& GetPartyPanel() const { return *m_party; }
    CFriendPanel& GetFriendPanel() const { return *m_friends; }
    CRejectPanel& GetRejectPanel() const { return *m_rejects; }
    CPartyOptionPanel& GetPartyOptionPanel() const { return *m_options; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void BuildPage(Control panel, std::span<const ControlLayout> controls, std::span<const BodyMark> marks,
                   GUISize size);
    CDialogPage* PageOf(int id) const;
    void OnTabEvent(int tab);

    CHudSprites m_sprites;
    std::unique_ptr<CCommunityPartyPanel> m_party;
    std::unique_ptr<CFriendPanel> m_friends;
    std::unique_ptr<CRejectPanel> m_rejects;
    std::unique_ptr<CPartyOptionPanel> m_options;
};

/// The one community window, or null.
CCommunityDlg* GetCommunityDlg();
