/*
 * Turns quest texts into list rows and availability verdicts into messages. AddTextRows wraps
 * first and splits afterwards, so breaks in the wrapped text, whatever their source, become rows
 * in one pass. RefusalOf maps each verdict to a table text, filling in the quest's own limits
 * where the text has room for them.
 */
#include "client/ui/quest/QuestText.h"

#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "common/base/Text.h"

#include <cstdint>
#include <string>

namespace questui
{
void AddTextRows(CGUIListBox& list, std::string_view text)
{
    constexpr uint32_t kLineColour = 0xFFFFFFFF;
    const std::string wrapped = WrapText(text, kWrapWidth);
    // The view points into the wrapped string, which must therefore live as long as the loop.
    std::string_view rest = wrapped;
    while (true)
    {
        // Without a further break, the rest becomes the last row. A wrapped text ending in a break
        // thus gives a final empty row, and an empty one gives a single empty row.
        const size_t end = rest.find(kLineBreak);
        list.AddRow(CutText(rest.substr(0, end), kLineSize), kLineColour, kLineColour);
        if (end == std::string_view::npos)
            return;
        rest.remove_prefix(end + 1);
    }
}

std::string RefusalOf(const CQuestData& quest, QuestAvailability verdict)
{
    enum Text : int
    {
        NeedsQuest = 63,
        WrongClass = 957,
        AlreadyTaken = 958,
        NeedsUnknownQuest = 960,
        LevelBounds = 961,
        FameBounds = 973,
        WrongNation = 2951,
    };
    switch (verdict)
    {
    case QuestAvailability::Available:
        return {};
    case QuestAvailability::WrongClass:
        return TableText(WrongClass);
    case QuestAvailability::AlreadyTaken:
        return TableText(AlreadyTaken);
    case QuestAvailability::PrerequisiteMissing:
        // The required quest is named only if it can be found; otherwise a general text without a
        // name is used.
        if (const CQuestData* before = CQuestMgr::GetInstance().FindQuest(static_cast<uint16_t>(quest.prerequisite)))
            return FormatTableText(NeedsQuest, before->title);
        return TableText(NeedsUnknownQuest);
    // The three level verdicts share one text, which states both bounds whichever was missed.
    case QuestAvailability::LevelTooHigh:
    case QuestAvailability::LevelFarTooLow:
    case QuestAvailability::LevelTooLow:
        return FormatTableText(LevelBounds, quest.minLevel, quest.maxLevel);
    case QuestAvailability::WrongNation:
        return TableText(WrongNation);
    case QuestAvailability::FameTooLow:
    case QuestAvailability::FameTooHigh:
        return FormatTableText(FameBounds, quest.minFame, quest.maxFame);
    }
    // Reached only by a value outside the listed verdicts, which reads like an available quest.
    return {};
}
} // namespace questui
