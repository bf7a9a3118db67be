// The townsmen's overlay: their boards, their words and the marks of the quests they offer or wait for.

#include "client/core/GameData.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/process/CharacterOverlay.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayRules.h"
#include "client/game/process/OverlaySpeech.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/QuestRotation.h"

#include <algorithm>
#include <iterator>

namespace
{
// Both marks are scene instances that stay until deleted, so the frame code places each once and
// afterwards only turns it.
constexpr std::string_view kOfferMarkerModel = "Scroll.V3S";
constexpr std::string_view kTalkMarkerModel = "question mark _1.V3S";
constexpr float kOfferMarkerHeight = 250.0f;
constexpr float kTalkMarkerHeight = 80.0f;
// Turn added per drawn frame, not per second; a measuring pass leaves it out.
constexpr float kMarkerTurn = 0.03f;

// Deletes the scene object before erasing the entry, because the entry holds its handle. An NPC
// without a mark is left alone, so the overlay can call this in every frame.
void RemoveMarker(std::map<uint32_t, int32_t>& markers, uint32_t npc)
{
    if (const auto found = markers.find(npc); found != markers.end())
    {
        CSceneLayer::DeleteInstanceObject(found->second);
        markers.erase(found);
    }
}

// The caller must first check that the map has no entry for this NPC: the assignment would
// overwrite the handle, and the earlier object would stay in the scene with nothing left to delete
// it by. The position is read once, at placing.
void PlaceMarker(std::map<uint32_t, int32_t>& markers, TAVCreature& npc, std::string_view model, float height)
{
    CVector3 position = npc.GetPosition();
    position.y += height;
    markers[npc.GetId()] = CSceneLayer::AddInstanceObject(model, position, npc.GetDirection());
}

void TurnMarker(int32_t marker)
{
    CSceneLayer::TurnInstanceObject(marker, kMarkerTurn);
}

/// What an NPC offers now: whether any quest, and the words of the first offered one that the player does not run,
/// which it says.
struct QuestOffer
{
    bool any = false;
    const std::string* words = nullptr;
};

// Gives one of three results: nothing offered, an offer with words, or an offer without words,
// which still earns the mark and the quest colour. The words point into the NPC's own table entry
// and are not copied.
QuestOffer QuestOfferOf(const TAVCreature& npc)
{
    const CNPCInfo* info = CNPCMgr::GetInstance().FindNPC(npc.GetId());
    if (info == nullptr || info->quests.empty() || (npc.GetId() == siege::kCampNpcId && !siege::CampNpcServes(false)))
        return {};
    const CGameData& data = GetGameData();
    const std::vector<uint16_t> offered = info->GetAvailableQuests(
        data.status.GetQuestCandidate(), GetQuestRotationA().GetCurrentValue(), GetQuestRotationB().GetCurrentValue());
    if (offered.empty())
        return {};
    const auto running = data.status.GetRunningQuestIds();
    for (const uint16_t quest : offered)
    {
        const auto words = info->questWords.find(quest);
        // With 5 and 9 offered and 5 running, the words of 9 are returned if it has any. A quest
        // without words is passed over, not treated as the end of the search.
        if (std::ranges::find(running, quest) == running.end() && words != info->questWords.end())
            return {.any = true, .words = &words->second};
    }
    return {.any = true};
}

/// Whether a running quest waits for the player to talk to the NPC.
bool AwaitsTalk(uint32_t npc)
{
    constexpr QuestTriggerKind kTalks[] = {QuestTriggerKind::Talk, QuestTriggerKind::LevelTalk,
                                           QuestTriggerKind::FameTalk, QuestTriggerKind::AbilityTalk};
    // A running quest with no current phase has no triggers to look through and is skipped.
    for (const QuestEntry& quest : GetGameData().status.GetRunningQuests())
        if (quest.phase)
            for (const QuestTrigger& trigger : quest.phase->triggers)
                if (std::ranges::find(kTalks, trigger.kind) != std::end(kTalks) && trigger.target == npc)
                    return true;
    return false;
}
} // namespace

// Settles the marks and the colour first, then draws board, words and damage numbers. The offer
// goes before the awaited talk, so that one NPC carries a single mark.
void CGameProcess::DrawNPCOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    if (creature.motion.dead || GetGameData().display.interfaceHidden)
        return;
    uint32_t colour = OverlayColour::kGrey;
    QuestOffer offer;
    if (overlay.relation == Relation::Friendly)
    {
        colour = OverlayColour::kWhite;
        offer = QuestOfferOf(creature);
        if (offer.any)
        {
            colour = OverlayColour::kQuest;
            // The first frame with an offer swaps a talk mark for the offer mark; later frames
            // find the entry and only turn it.
            if (!questOfferMarkers.contains(creature.GetId()))
            {
                RemoveMarker(questTalkMarkers, creature.GetId());
                PlaceMarker(questOfferMarkers, creature, kOfferMarkerModel, kOfferMarkerHeight);
            }
            else if (!m_overlayPainter.IsMeasuring())
                TurnMarker(questOfferMarkers[creature.GetId()]);
        }
        else
            RemoveMarker(questOfferMarkers, creature.GetId());
    }
    if (AwaitsTalk(creature.GetId()))
    {
        // Set even when the offer mark stands, so the board has the quest colour for either
        // reason.
        colour = OverlayColour::kQuest;
        if (!questOfferMarkers.contains(creature.GetId()))
        {
            // A frame that measures the labels first turns the marks only once.
            if (const auto found = questTalkMarkers.find(creature.GetId()); found != questTalkMarkers.end())
            {
                if (!m_overlayPainter.IsMeasuring())
                    TurnMarker(found->second);
            }
            else
                PlaceMarker(questTalkMarkers, creature, kTalkMarkerModel, kTalkMarkerHeight);
        }
    }
    else
        RemoveMarker(questTalkMarkers, creature.GetId());
    // Hit points alone are enough for a board: an NPC with a maximum of 0 shows one only while its
    // name is visible.
    if (overlay.optionAllows && (overlay.visibleName || overlay.record.vitals.maxHitPoints != 0))
    {
        DrawNPCLabel(device, creature, overlay.x, overlay.y, colour);
        if (overlay.record.statueMark == kStatueMark)
            DrawHPBar(device, overlay.record, overlay.x, overlay.y, BarColour::kHostileFill, BarColour::kBack);
    }
    // After the board, so that the words can stand clear above it.
    if (offer.words)
        DrawWords(m_overlayPainter, creature, *offer.words, overlay.anchorX, overlay.y, m_overlayRoom, m_wordsRoom);
    // Outside the board's condition, so the numbers show even where the options hide the label.
    DrawDamageNumbers(device, creature, overlay, overlay.relation == Relation::Hostile);
}
