#pragma once

// Tab 0 of the guild window: the guild table as a list of ten rows a page under one of five orders, the selected
// guild's details, and the buttons to apply to a guild, to withdraw the application and to open the relations.

#include "client/game/guild/GuildTable.h"
#include "client/ui/guild/GuildPage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class CGuildListPanel : public CGuildPage
{
public:
    enum Control
    {
        List = 0,
        SortBack = 1,
        SortForward = 2,
        Name = 3,
        Apply = 4,
        Leave = 5,
        Alliance = 6,
        AllianceLeave = 7,
        Relations = 8,
        Hostile = 9,
        SortCaption = 10,
        RelationCaption = 11,
        Members = 12,
        Peace = 16,
        Surrender = 17,
        PageBack = 18,
        PageForward = 19,
        FirstMark = 20, ///< The ten mark icons follow.
    };

    static constexpr int kRows = 10;
    static constexpr int kSortCount = 5;
    static constexpr uint8_t kOwnGuildSort = 4;

    explicit CGuildListPanel(CGuildDlg& window);
    ~CGuildListPanel() override;

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    // What the rest of the client asks of the table.
    const CGuildRecord* FindGuild(int32_t id) const { return GetGuildTable().FindGuild(id); }
    const CSpriteRecord* GetGuildMark(int32_t id) const { return GetGuildTable().GetGuildMark(id); }
    std::optional<std::string_view> GetGuildName(int32_t id) const { return GetGuildTable().GetGuildName(id); }
    bool HasGuild(int32_t id) const { return GetGuildTable().HasGuild(id); }
    bool IsHostileGuild(int32_t id) const { return GetGuildTable().IsHostileGuild(id); }

    // The server's changes.
    void AddOrUpdateGuild(const FullGuildRecord& record);
    /// A value other than 0xFFFFFFFF for the player's own guild becomes the safe's gold. False for a mark without its
    /// flag, or one that made its guild.
    bool SetGuildMark(uint32_t id, const GuildMarkImage& mark, uint32_t value);
    void SetGuildLevel(uint32_t id, uint8_t level, uint32_t value);
    void SetGuildNation(uint32_t id, uint8_t nation);
    void SetRelations(std::span<const GuildRelationEntry> entries);
    void ApplyRelationResult(uint32_t otherGuildId, uint8_t kind, bool ownActed);
    /// 1 for a guild the table lacks, else 0.
    int RemoveGuild(uint32_t id);
    void OnGuildLeft(uint32_t id);
    void ClearRelations();
    void Clear();
    /// A page of reply 141: short records of kept guilds and full records. A batch asked for by identifier fills the
    /// table and leaves the page shown.
    void OnGuildList(uint8_t sortKind, uint8_t page, std::span<const GuildHead> heads,
                     std::span<const FullGuildRecord> guilds);
    /// False when nothing was missing.
    bool RequestMissingGuilds(std::set<uint32_t> ids);

    /// The player's own guild alone, and the request for its record.
    void ShowOwnGuild();
    /// Re-sorts and asks for the current page.
    void RequestPage();
    /// -1 selects the player's own guild.
    void SelectGuild(int index);
    void UpdateButtons();
    void RefreshRows();
    /// The player's guild changed: its row takes or loses the own guild's colour at once, and the chosen row stays
    /// chosen.
    void OnOwnGuildChanged();
    void SetSortIndex(int index) { m_sortIndex = index; }

    /// Rebuilds the display list from the whole table by the current order.
    void Resort();
    /// The rows of the page after moving the request start in that direction.
    int PreparePage(int direction);

    /// Showing the page sets its buttons first.
    void Show(bool visible) override;
    void Update() override;
    void OnControl(int id, const ControlEvent& event) override;

    /// The page and order buttons.
    void PrevPage();
    void NextPage();
    void StepSort(int step);
    void ApplyToGuild();
    void LeaveGuild();
    void ToggleHostilityWindow();

    int GetSortIndex() const { return m_sortIndex; }
    const std::vector<uint32_t>& GetDisplayList() const { return m_display; }
    int GetFirstRow() const { return m_firstRow; }
    int GetRequestStart() const { return m_requestStart; }
    uint32_t GetSelectedId() const { return m_selectedId; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    const CSpriteRecord* GetSelectedMark() const { return m_selectedMark; }

private:
    void Forget(const CGuildRecord& record);
    /// The detail texts and the safe panel's mark and figures of that guild.
    void ShowDetails(const CGuildRecord& record);
    void PlaceInDisplay(uint32_t id, size_t position, bool replaceSame);
    void ShowRelationCaption();
    std::vector<GuildHead> PageHeads(int count) const;
    void SendPage(uint8_t sortKind, uint8_t page, std::span<const GuildHead> heads) const;

    std::vector<uint32_t> m_display;
    int m_sortIndex = 0;
    int m_requestStart = 0;
    int m_firstRow = 0;
    int m_direction = 0;
    int m_pageRows = 0;
    int32_t m_applyAnswer = 0;
    uint32_t m_appliedTo = 0;
    uint32_t m_selectedId = 0;
    int m_selectedIndex = -1;
    const CSpriteRecord* m_selectedMark = nullptr;
    std::array<std::string, kSortCount> m_sortCaptions;
};

/// The name colour of a guild's nation.
uint32_t GuildNationColour(uint8_t nation);
/// Texts 2254 to 2256 for nations 1 to 3; empty for any other.
const std::string& GuildNationText(uint8_t nation);
