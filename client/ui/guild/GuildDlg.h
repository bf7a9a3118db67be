#pragma once

// The guild window (G): four tabs over the list of all guilds, the guild safe, the members of the player's guild and
// its affiliates, and three windows of its own that the pages open: the rights, the mark and the relations. It also
// founds a guild: a name asked for, checked and confirmed becomes the creation request.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CGuildHostilityDlg;
class CGuildInfoDlg;
class CGuildListPanel;
class CGuildMarkDlg;
class CGuildMemberPanel;
class CGuildPage;
class CGuildPanel3;
class CGuildPanel4;

class CGuildDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Tabs = 0,
        ListPanel = 1,
        SafePanel = 2,
        MemberPanel = 3,
        AffiliatePanel = 4,
    };

    static constexpr int kWidth = 328;
    static constexpr int kHeight = 413;
    static constexpr int kFoundingGold = 1000000;
    static constexpr size_t kMaxGuildNameBytes = 10;

    CGuildDlg();
    ~CGuildDlg() override;

    void Show(bool visible) override;
    void Update(bool& handled, bool& over) override;

    /// The popup command that founds a guild.
    void BeginCreateGuild();
    /// Every frame: the answers of the name box and the confirmation become the creation request.
    void UpdateCreateGuild();
    /// The window's own questions, once a frame from the application.
    void ProcessAnswers() { UpdateCreateGuild(); }
    /// The refusal text of a guild name, or none when it may be founded.
    static std::optional<int> CheckGuildName(std::string_view name);

    /// Back to the list after the player left the guild: tab 0, the list for that guild, the other pages hidden.
    void ReturnToList(uint32_t guildId, bool hideAffiliates);
    /// The return to character selection: every page emptied, tab 0 and the list by fame.
    void Reset();

    /// What a click on a tab does; a refused tab leaves the page shown before.
    void SelectTab(int tab) { OnTabClick(tab); }
    int GetSelectedTab() const;
    CGuildListPanel& GetListPanel() const { return *m_list; }
    CGuildPanel3& GetSafePanel() const { return *m_safe; }
    CGuildMemberPanel& GetMemberPanel() const { return *m_members; }
    CGuildPanel4& GetAffiliatePanel() const { return *m_affiliates; }
    CGuildInfoDlg& GetInfoDlg() const { return *m_info; }
    CGuildMarkDlg& GetMarkDlg() const { return *m_mark; }
    CGuildHostilityDlg& GetHostilityDlg() const { return *m_hostility; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void BuildPage(Control panel, std::span<const ControlLayout> controls, std::span<const BodyMark> marks);
    void OnTabClick(int tab);
    /// The notice of a refused tab.
    void RefuseTab(int text);
    /// Shows one page and hides the other three.
    void ShowPage(const CGuildPage& page);
    CGuildPage* PageOf(int id) const;

    CHudSprites m_sprites;
    std::unique_ptr<CGuildInfoDlg> m_info;
    std::unique_ptr<CGuildMarkDlg> m_mark;
    std::unique_ptr<CGuildHostilityDlg> m_hostility;
    std::unique_ptr<CGuildListPanel> m_list;
    std::unique_ptr<CGuildPanel3> m_safe;
    std::unique_ptr<CGuildMemberPanel> m_members;
    std::unique_ptr<CGuildPanel4> m_affiliates;
    int32_t m_nameAnswer = 0;
    std::string m_guildName;
    int32_t m_confirmAnswer = 0;
};

/// The one guild window, or null.
CGuildDlg* GetGuildDlg();
