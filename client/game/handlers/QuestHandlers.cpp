/*
 * Keeps the own character's quest log in step with the server. Quests are started, advanced,
 * finished or cancelled in the game data's status, and the quest list and completed panels are
 * given the same change. A full list replaces everything at once. Other windows may still refer to
 * a quest entry, so the large map, and at a quest's end the detail window, are told to let go
 * before the entry is removed.
 */
#include "client/game/handlers/QuestHandlers.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/handlers/ReplyMessages.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "client/ui/quest/QuestText.h"

#include <algorithm>
#include <utility>

namespace
{

// Pairs of an error and its text number. Different errors may share a text: 9 and 14 both show
// 2972, 10 and 15 both show 2973.
constexpr std::pair<uint16_t, int> kStartErrorTexts[] = {
    {2, 2713}, {3, 2714},  {4, 2712},  {5, 2711}, {6, 2715}, {7, 2716},  {8, 2717},
    {9, 2972}, {10, 2973}, {11, 2951}, {12, 957}, {13, 960}, {14, 2972}, {15, 2973},
};

constexpr std::pair<uint16_t, int> kCancelErrorTexts[] = {{2, 2718}, {3, 2719}};

// Takes the table by reference so that its length is known from the type and tables of different
// sizes can be used. An error that isn't listed shows nothing.
template <size_t N>
void ShowErrorBox(const std::pair<uint16_t, int> (&texts)[N], uint16_t error)
{
    const auto found = std::ranges::find(texts, error, &std::pair<uint16_t, int>::first);
    if (found != std::end(texts))
        ShowTextBox(found->second);
}

CCharStatus* FindStatus()
{
    CGameData* game = FindGameData();
    return game ? &game->status : nullptr;
}

/// The large map forgets its quest whenever the running list loses or replaces entries.
void ResetMapQuest()
{
    if (CGameScene* scene = GetGameScene())
        if (CLargeMapDlg* map = scene->GetLargeMapDlg())
            map->SetQuest(nullptr);
}

CQuestListPanel* FindQuestPanel()
{
    CCharInfoDlg* window = GetCharInfoDlg();
    return window ? &window->GetQuestPanel() : nullptr;
}

CCharInfoPagePanel* FindCompletedPanel()
{
    CCharInfoDlg* window = GetCharInfoDlg();
    return window ? &window->GetCompletedPanel() : nullptr;
}

// With an NPC id the definition comes from that NPC's own entries; an id of 0 means the quest has
// no NPC and is looked up in the general list. Null if either search fails.
const CQuestData* FindStartedDefinition(const CharStartQuestReply& reply)
{
    if (reply.npcId == 0)
        return CQuestMgr::GetInstance().FindQuest(reply.questId);
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(reply.npcId);
    return npc ? npc->FindEntry(reply.questId) : nullptr;
}

/// The trigger of the entry's current phase at this index, or null.
const QuestTrigger* TriggerAt(const QuestEntry& quest, size_t index)
{
    // The result points into the current phase, so it must be fetched again after the phase has
    // changed.
    if (!quest.phase || index >= quest.phase->triggers.size())
        return nullptr;
    return &quest.phase->triggers[index];
}
} // namespace

bool ParseCharStartQuest(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharStartQuestReply> reply = Keep(ReadCharStartQuest(packet));
    // Only the wait for this very reply is ended; a client waiting for something else keeps its
    // status. It comes before the success test so that a refusal ends the wait too.
    if (CClientSocket* socket = CClientSocket::GetInstance(); socket && socket->GetStatus() == ClientStatus::StartQuest)
        socket->SetStatus(ClientStatus::Idle);
    if (!reply.Succeeded())
    {
        ShowErrorBox(kStartErrorTexts, reply.error);
        return false;
    }
    CCharStatus* status = FindStatus();
    if (!status || reply->characterId != OwnCharacterId())
        return true;
    const CQuestData* definition = FindStartedDefinition(reply.body);
    if (!definition)
        return true;

    // The definition and phase 1 are set before the entry goes to the panel, which would otherwise
    // be given an unfinished quest.
    QuestEntry& quest = status->AddQuest(reply->questId);
    quest.definition = definition;
    CQuestLog::SetQuestPhase(quest, 1);
    if (CQuestListPanel* panel = FindQuestPanel())
        panel->AddEntry(quest);
    return true;
}

bool ParseCharOperateTrigger(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharOperateTriggerReply> reply = Keep(ReadCharOperateTrigger(packet));
    CCharStatus* status = FindStatus();
    if (!status || reply->characterId != OwnCharacterId())
        return false;
    QuestEntry* quest = status->FindQuest(reply->questId);
    if (!quest)
        return false;

    // Tested before the trigger is looked up, so the box appears even if the index doesn't fit the
    // current phase.
    if (reply.error == 6)
    {
        ShowTextBox(static_cast<int>(questui::kNoRoomForItemsText));
        return false;
    }
    const size_t index = reply->triggerIndex;
    // A trigger that the current phase does not have, or a phase that the script lacks, leaves the quest alone.
    if (!TriggerAt(*quest, index) || index >= quest->counters.size())
        return false;
    // A failed operation still runs the trigger's events, with false as the outcome, but leaves
    // counter and phase alone.
    if (!reply.Succeeded())
    {
        CQuestLog::RunTriggerEvents(*quest, *TriggerAt(*quest, index), false);
        return false;
    }

    // The server sends the new value, not a difference, and 0 means done. A counter going from 3
    // to 2 is merely stored; on reaching 0 the phase may change and the events run.
    quest->counters[index] = reply->counter;
    if (reply->counter == 0)
    {
        if (reply->phase != quest->phaseNumber)
            CQuestLog::SetQuestPhase(*quest, reply->phase);
        // Looked up anew because the phase may just have changed: index 2 in a new phase with two
        // triggers gives null, and no events run.
        if (const QuestTrigger* trigger = TriggerAt(*quest, index))
            CQuestLog::RunTriggerEvents(*quest, *trigger, true);
    }
    CQuestDetailDlg::NotifyProgress(*quest);
    if (CQuestDetailDlg* detail = GetQuestDetailDlg(); detail && detail->IsVisible())
        detail->SetQuest(*quest);
    return true;
}

bool ParseCharQuestInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharQuestInfoReply> reply = Keep(ReadCharQuestInfo(packet));
    CCharStatus* status = FindStatus();
    if (!reply.Succeeded() || !status)
        return false;

    // The map must drop its quest before ClearQuests removes the entries it could be showing.
    ResetMapQuest();
    status->ClearQuests();
    CQuestListPanel* panel = FindQuestPanel();
    CCharInfoPagePanel* completedPanel = FindCompletedPanel();
    if (panel)
        panel->Clear();
    if (completedPanel)
        completedPanel->Clear();
    const CQuestMgr& quests = CQuestMgr::GetInstance();
    for (const RunningQuestRecord& record : reply->running)
    {
        const CQuestData* definition = quests.FindQuest(record.questId);
        if (!definition)
            continue;
        QuestEntry& quest = status->AddQuest(record.questId);
        // Limits the phase to what the definition has: phase 7 of a quest with five phases becomes
        // 5.
        quest.phaseNumber = std::min<uint32_t>(record.phase, definition->phaseCount);
        quest.phase = definition->FindPhase(quest.phaseNumber);
        quest.counters.assign(record.counters.begin(), record.counters.end());
        if (panel)
            panel->AddEntry(quest);
    }
    for (const uint16_t questId : reply->completed)
    {
        // Unknown quests are left out, which is also what allows the definition to be used below
        // without a test.
        if (!quests.FindQuest(questId))
            continue;
        QuestEntry quest(questId);
        quest.phaseNumber = 1;
        quest.phase = quest.definition->FindPhase(1);
        if (completedPanel)
            completedPanel->AddEntry(quest);
        // Moved last, since the panel above still needs the entry's contents.
        status->AddCompletedQuest(std::move(quest));
    }
    return true;
}

bool ParseCharEndQuest(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharEndQuestReply> reply = Keep(ReadCharEndQuest(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game || reply->characterId != OwnCharacterId())
        return false;
    QuestEntry* quest = game->status.FindQuest(reply->questId);
    if (!quest)
        return false;

    ResetMapQuest();
    // Only quests marked for it are kept as completed; others simply vanish. The completed entry
    // is built afresh from the id, at phase 1, without the progress of the running one.
    if (quest->definition && quest->definition->completeSave)
    {
        QuestEntry completed(quest->id);
        completed.phaseNumber = 1;
        completed.phase = completed.definition ? completed.definition->FindPhase(1) : nullptr;
        if (CCharInfoPagePanel* completedPanel = FindCompletedPanel())
            completedPanel->AddEntry(completed);
        game->status.AddCompletedQuest(std::move(completed));
    }
    // The detail window compares titles, so it lets go while the quest still exists.
    CQuestListPanel::HideDetailOf(quest);
    // The pointer is of no use after this call. The place returned is used to remove the panel's
    // row, so the log and the panel must hold their entries in the same order.
    const size_t place = game->status.RemoveQuest(quest);
    if (CQuestListPanel* panel = FindQuestPanel())
        panel->RemoveEntry(place);
    game->effects.completionRequest = 1;
    return true;
}

bool ParseCharCancelQuest(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharCancelQuestReply> reply = Keep(ReadCharCancelQuest(packet));
    if (!reply.Succeeded())
    {
        ShowErrorBox(kCancelErrorTexts, reply.error);
        return false;
    }
    CCharStatus* status = FindStatus();
    if (!status || reply->characterId != OwnCharacterId())
        return true;
    // A quest no longer in the log counts as already cancelled.
    QuestEntry* quest = status->FindQuest(reply->questId);
    if (!quest)
        return true;
    ResetMapQuest();
    const size_t place = status->RemoveQuest(quest);
    if (CQuestListPanel* panel = FindQuestPanel())
        panel->RemoveEntry(place);
    return true;
}
