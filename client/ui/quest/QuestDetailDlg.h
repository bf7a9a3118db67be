#pragma once

// One running quest described: its title and level, its short description, the current phase, the reward, and the
// target of the phase's first trigger with its progress. It keeps no reference to the quest it shows.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/chat/ChatTypes.h"

#include <string>
#include <string_view>

struct QuestEntry;

class CQuestDetailDlg : public CGUIDialog
{
public:
    enum class Control
    {
        TitleValue = 1,
        LevelValue,
        ShortCaptionValue,
        TargetValue,
        CountValue,
        ShortList,
        PhaseList,
        RewardList,
    };

    CQuestDetailDlg();
    ~CQuestDetailDlg() override;

    /// Fills the window without showing it.
    void SetQuest(const QuestEntry& quest);
    void SetTitle(std::string_view title);
    const std::string& GetTitle() const;
    /// The progress of the phase's first trigger, as a line of the chat, once it has any.
    static void NotifyProgress(const QuestEntry& quest);

private:
    void ClearLists();
};

/// Null while there is none.
CQuestDetailDlg* GetQuestDetailDlg();
