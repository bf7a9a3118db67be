#pragma once

// Tab 2 of the guild window: the members of the player's guild, ten to a page under one of ten server-side orders,
// the selected member's details, and what the player's rank allows: the rights window, the own rank, the war, and
// through two menus on the list the other members' ranks, expulsions, applicants and whispers.

#include "client/net/protocol/GuildRecords.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/guild/GuildPage.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class CGuildMemberPanel : public CGuildPage
{
public:
    enum Control
    {
        PrevSort = 0,
        NextSort = 1,
        PrevPage = 2,
        NextPage = 3,
        Rights = 4,
        RankDown = 5,
        RankBack = 6,
        EnterWar = 7,
        LeaveWar = 8,
        List = 9,
        SortCaption = 10,
        FirstValue = 11,
        SecondValue = 12,
        Zone = 13,
        WarFlag = 14,
        MemberMenu = 17,
        ApplicantMenu = 18,
    };

    enum MemberItem
    {
        MakeMaster = 0,
        MakeSecond = 1,
        MakeMember = 2,
        MakeMemberSelf = 3,
        Expel = 4,
        Whisper = 5,
    };
    static constexpr int kMemberItems = 6;
    static constexpr int kSortCount = 10;
    static constexpr uint8_t kApplicantSort = 7;

    explicit CGuildMemberPanel(CGuildDlg& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    /// Reply 144 of the member list.
    void SetList(uint8_t sortKind, uint8_t page, uint8_t total, std::span<const GuildMemberRecord> records);
    /// Asks for the page again and sets the buttons by the player's rank.
    void UpdateButtons();
    void SetMemberRank(CreatureId member, uint8_t rank);
    /// -1 for a character the page does not hold.
    int GetMemberRank(CreatureId member) const;
    /// A member's war participation, as the castle notice reply brings it while the panel is shown.
    void SetWarFlag(CreatureId member, uint8_t flag);
    void RefreshRows();
    void ClearMembers();
    /// Forgets the roster, its page, order and choice and the questions asked, as for another character.
    void Reset();
    void RequestMembers();
    void TurnPage(int direction);

    /// The six items' states for a member of rank `memberRank` and the player of rank `ownRank`.
    static std::array<bool, kMemberItems> EnableMemberMenu(int memberRank, int ownRank, bool self, uint8_t expelRight);
    static bool EnableApplicantMenu(int ownRank, uint8_t applicantRight);

    void Update() override;
    void OnControl(int id, const ControlEvent& event) override;
    void OnHide() override;

    /// A click on a row of the list.
    void SelectMember(int row);
    void OpenMenu(int x, int y);
    void OnMemberMenu(int item);
    void OnApplicantMenu(int item);
    void AskOwnRankDown();
    void AskOwnRankBack();
    void EnterWarTime();
    void WithdrawWar();

    int GetSortIndex() const { return m_sortIndex; }
    int GetFirstRow() const { return m_firstRow; }
    const std::vector<CreatureId>& GetDisplayList() const { return m_display; }
    /// The last row of the whole list that the server holds: its count less one.
    int GetLastRow() const { return m_lastRow; }
    CreatureId GetSelectedMember() const { return m_selected; }
    const std::array<bool, kMemberItems>& GetMemberItems() const { return m_memberItems; }

private:
    /// Each question with the member it is about.
    struct Question
    {
        int32_t answer = 0;
        CreatureId subject = 0;
    };

    void SelectRow(int row);
    void Ask(Question& question, std::string_view text);
    void SendCommand(CreatureId subject, uint32_t value, uint8_t command) const;

    CHudSprites m_sprites;
    std::map<CreatureId, GuildMemberRecord> m_members;
    std::vector<CreatureId> m_display;
    int m_sortIndex = 0;
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_direction = 0;
    /// Kept as an identifier, so that a list that changes under an open question cannot send it for another member.
    CreatureId m_selected = 0;
    std::array<bool, kMemberItems> m_memberItems{};
    bool m_applicantItems = false;
    std::array<Question, 5> m_memberAnswers{};
    std::array<Question, 2> m_applicantAnswers{};
    int32_t m_rankDownAnswer = 0;
    int32_t m_rankBackAnswer = 0;
};

/// The title of a guild rank: a blank for rank 0, texts 1148 to 1152 for ranks 1 to 5, empty beyond.
std::string GuildRankTitle(uint32_t rank);
/// The name of a zone number, empty beyond 18.
std::string GuildZoneName(uint8_t zone);
/// A class name of at most 15 bytes: a blank for class 0, empty beyond 24.
std::string GuildClassName(uint8_t classId);
