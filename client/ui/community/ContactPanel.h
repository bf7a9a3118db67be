#pragma once

// Tabs 1 and 2 of the community window: the friend list and the reject list of the own character, ten entries to a
// page, the details of a clicked entry, and two questions before a request: remove the entry, or move it to the other
// list. A double click starts a whisper. The pages never change the lists themselves; the server's answer reaches
// them through the friend packet handlers.

#include "client/net/protocol/FriendPackets.h"
#include "client/ui/community/CommunityPage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CContactList;
class CCharStatus;

class CContactPanel : public CDialogPage
{
public:
    enum Control
    {
        List = 0,
        Delete = 1,
        Move = 2,
        PrevButton = 3,
        NextButton = 4,
        NameValue = 5,
        ClassValue = 6,
        LevelValue = 7,
        ZoneValue = 8,
        GuildMark = 9,
        PageLabel = 10,
    };

    static constexpr int kRowsPerPage = 10;
    /// What RefreshPage gives for an empty list.
    static constexpr int32_t kEmptyList = static_cast<int32_t>(0x80004005);
    static constexpr size_t kNameSize = 31;

    /// 0, or kEmptyList.
    int32_t RefreshPage();
    /// A click on the list.
    void ShowSelected();
    /// Re-reads the details when they show that name.
    void RefreshDetail(std::string_view name);
    /// Clears the details when they show that name.
    void ClearDetailFor(std::string_view name);
    void ClearDetail();
    void AskDelete();
    /// Opens the question for the second button.
    virtual void AskMove() = 0;
    /// Once a frame while the page's tab is checked and the window visible: at most one request goes out.
    void ProcessAnswers();
    void PrevPage();
    void NextPage();

    void OnControl(int id, const ControlEvent& event) override;

    int GetFirstShown() const { return m_firstShown; }
    const std::string& GetSelectedName() const { return m_selectedName; }

protected:
    CContactPanel(CGUIDialog& window, int page, FriendListKind list, int deleteQuestion);

    /// The list the page shows; null outside the game.
    CContactList* GetList() const;
    /// The rows to show from the first shown index on.
    int ShownRows(int count) const;
    /// The entry of the selected row on the shown page; null without a selection or entry.
    const FriendRecord* SelectedEntry() const;
    /// The first entry of the shown page with exactly that name.
    const FriendRecord* FindShown(std::string_view name);
    void Ask(int32_t& answer, std::string_view text);

    virtual void AddRow(const FriendRecord& entry) = 0;
    virtual bool ShowsZone() const = 0;

    int32_t m_deleteAnswer = 0;
    int32_t m_moveAnswer = 0;
    FriendListKind m_pendingList = FriendListKind::Friends;
    CreatureId m_pendingId = 0;
    std::string m_pendingName;
    int m_firstShown = 0;
    std::string m_selectedName;

private:
    FriendListKind m_list;
    int m_deleteQuestion;
};

/// Tab 1: the friends.
class CFriendPanel : public CContactPanel
{
public:
    explicit CFriendPanel(CGUIDialog& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    void AskMove() override { AskMoveToReject(); }
    void AskMoveToReject();

protected:
    void AddRow(const FriendRecord& entry) override;
    bool ShowsZone() const override { return true; }
};

/// Tab 2: the rejected characters.
class CRejectPanel : public CContactPanel
{
public:
    explicit CRejectPanel(CGUIDialog& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    void AskMove() override { AskMoveToFriends(); }
    void AskMoveToFriends();

protected:
    void AddRow(const FriendRecord& entry) override;
    bool ShowsZone() const override { return false; }
};

CFriendPanel* GetFriendPanel();
CRejectPanel* GetRejectPanel();
