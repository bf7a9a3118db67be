#pragma once

// The page of running quests: eight entries to a page, each with its title, its progress and three buttons (the quest
// on the large map, its detail window, and its cancellation after a question). Entry n stands for the n-th running
// quest of the status; the quest handlers keep the two in step.

#include "client/ui/character/PagedEntryPage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct QuestEntry;

/// What the page shows of one running quest.
struct CQuestListEntry
{
    uint16_t questId = 0;
    std::string title;
    std::string progress;
    /// A quest with a type flag cannot be cancelled from the client; its cancel button never shows.
    bool locked = false;

    /// "level (phase/phases)".
    void SetProgress(std::string_view level, uint32_t phase, uint32_t phaseCount);
};

class CQuestListPanel : public CPagedEntryPage
{
public:
    static constexpr int kPage = 2;

    /// The parts of a row.
    enum Control
    {
        MapButton = 0,
        DetailButton = 1,
        CancelButton = 2,
        TitleLabel = 3,
        ProgressLabel = 4,
        Background = 5,
    };

    explicit CQuestListPanel(CGUIDialog& window);
    static std::span<const ControlLayout> Controls();

    void AddEntry(const QuestEntry& quest);
    /// The n-th entry goes; the ones after it move up. Only relays the page for an index without an entry.
    void RemoveEntry(size_t index);
    /// The selections are kept; the first shown index and the page label too.
    void Clear();
    /// The detail and map selections and an unanswered cancel question are forgotten.
    void ResetSelection();
    /// Null if no entry has that title.
    CQuestListEntry* FindEntryByTitle(std::string_view title);
    /// Closes the detail window if it shows that quest.
    static void HideDetailOf(const QuestEntry* quest);
    /// The phase of a running quest changed: its entry's progress follows.
    void UpdateProgress(const QuestEntry& quest);

    size_t GetEntryCount() const { return m_entries.size(); }
    const CQuestListEntry& GetEntry(size_t index) const { return m_entries.at(index); }
    /// The quest that the last map, detail or cancel button picked.
    std::optional<uint16_t> GetSelectedQuest() const { return m_selected; }

    /// Sends a confirmed cancellation.
    void Update() override;
    void OnControl(int id, const ControlEvent& event) override;

private:
    void ShowPage() override;
    void OnMap(size_t index);
    void OnDetail(size_t index);
    void OnCancel(size_t index);
    /// The index-th running quest of the status, or null.
    static const QuestEntry* RunningQuest(size_t index);

    std::vector<CQuestListEntry> m_entries;
    int m_detailIndex = -1;
    int m_mapIndex = -1;
    /// Kept by its identifier, so that a quest that ends before the answer is not cancelled.
    std::optional<uint16_t> m_selected;
    int32_t m_answer = 0;
};
