#pragma once

// Tab 3 of the guild window: the guild's affiliates, by one of six categories in pages of ten; pending ones are grey.

#include "client/net/protocol/GuildRecords.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/guild/GuildPage.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

class CGuildPanel4 : public CGuildPage
{
public:
    enum Control
    {
        PrevCategory = 0,
        NextCategory = 1,
        PrevPage = 2,
        NextPage = 3,
        Invite = 6,
        Dismiss = 7,
        Category = 10,
        SelectedName = 11,
        List = 16,
    };

    static constexpr int kCategoryCount = 6;
    static constexpr std::array<uint8_t, kCategoryCount> kCategoryCodes = {4, 2, 3, 1, 10, 11};
    static constexpr uint8_t kPendingState = 2;

    explicit CGuildPanel4(CGuildDlg& window);

    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    void Refresh() { RequestList(); }
    void RequestList();
    void TurnPage();
    /// Reply 144 of the affiliate list.
    void SetList(uint8_t code, uint8_t page, uint8_t total, std::span<const GuildMemberRecord> entries);
    void RefreshList();
    void SetEntryState(CreatureId id, uint8_t state);
    void SetEntryRank(CreatureId id, uint8_t rank);
    /// 0 for a character the panel does not keep.
    uint16_t GetEntryClass(CreatureId id) const;
    /// 1 for a character the panel does not keep.
    int GetEntryLevel(CreatureId id) const;
    void Clear();
    /// Forgets the list, its page and its category, as for another character.
    void Reset();

    void Update() override;
    void OnControl(int id, const ControlEvent& event) override;

    int GetCategoryIndex() const { return m_category; }
    int GetFirstRow() const { return m_firstRow; }
    const std::vector<CreatureId>& GetShown() const { return m_shown; }

private:
    void StepCategory(int step);
    void SelectRow(int row);

    int m_firstRow = 0;
    int m_pendingTurn = 0;
    std::vector<CreatureId> m_shown;
    std::map<CreatureId, GuildMemberRecord> m_entries;
    CreatureId m_selected = 0;
    int m_category = 0;
    int m_lastIndex = 0;
};
