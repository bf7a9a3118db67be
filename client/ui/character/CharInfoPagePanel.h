#pragma once

// The page of completed quests: eight entries to a page, each with the quest's title and level text, in the order in
// which they were added. Entries are never removed one by one.

#include "client/ui/character/CharInfoPage.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct QuestEntry;

struct CCompletedQuestEntry
{
    uint16_t questId = 0;
    std::string title;
    std::string level;
};

class CCharInfoPagePanel : public CCharInfoPage
{
public:
    static constexpr int kPage = 3;

    enum Control
    {
        PreviousPage = 0,
        NextPage = 1,
        PageLabel = 2,
        /// Each row's controls: the row's base id, 10 + 10 x row, plus one of these.
        FirstRow = 10,
        TitleLabel = 0,
        LevelLabel = 1,
        Background = 2,
    };

    explicit CCharInfoPagePanel(CGUIDialog& window);
    static std::span<const ControlLayout> Controls();
    static std::span<const BodyMark> Marks();

    void AddEntry(const QuestEntry& quest);
    /// The first shown index and the page label keep their values.
    void Clear();
    bool HasQuest(uint16_t questId) const;

    size_t GetEntryCount() const { return m_entries.size(); }
    int GetFirstShown() const { return m_paging.GetFirst(); }

    void OnControl(int id, const ControlEvent& event) override;

private:
    void ShowPage();

    std::vector<CCompletedQuestEntry> m_entries;
    CEntryPaging m_paging;
};
