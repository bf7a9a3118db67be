#pragma once

// The page of completed quests: eight entries to a page, each with the quest's title and level text, in the order in
// which they were added. Entries are never removed one by one.

#include "client/ui/character/PagedEntryPage.h"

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

class CCharInfoPagePanel : public CPagedEntryPage
{
public:
    static constexpr int kPage = 3;

    /// The parts of a row.
    enum Control
    {
        TitleLabel = 0,
        LevelLabel = 1,
        Background = 2,
    };

    explicit CCharInfoPagePanel(CGUIDialog& window);
    static std::span<const ControlLayout> Controls();

    void AddEntry(const QuestEntry& quest);
    /// The first shown index and the page label keep their values.
    void Clear();
    bool HasQuest(uint16_t questId) const;

    size_t GetEntryCount() const { return m_entries.size(); }

    void OnControl(int id, const ControlEvent& event) override;

private:
    void ShowPage() override;

    std::vector<CCompletedQuestEntry> m_entries;
};
