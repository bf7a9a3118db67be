/*
 * Decides whether an NPC exists on a server and which of its quests a character is offered.
 * Visibility needs a fitting service type, a fitting kind of server and, for an NPC that leads to
 * a battleground, a server with that feature. The quest queries share IsOffered, so the list and
 * the yes-or-no answer cannot disagree. Quest definitions come from CQuestMgr at each call; the
 * NPC holds just their identifiers.
 */
#include "client/gamedata/npc/NPCInfo.h"

#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/war/QuestRotation.h"
#include "client/gamedata/zone/ZoneTable.h"

#include <algorithm>

namespace
{
constexpr uint8_t kOtherRegions[] = {23, 24};

/// True for every quest outside the band.
bool PassesRotation(uint32_t questId, uint32_t band, uint32_t rotation)
{
    // The band includes its first identifier and excludes band + kRotationBandSize. Quests outside
    // must pass, because IsOffered runs each quest through both bands.
    if (questId < band || questId >= band + kRotationBandSize)
        return true;
    // With no rotation value, the first quest of the band is the one offered.
    return rotation == 0 ? questId == band : IsInRotation(questId, band, rotation);
}

bool SuitsService(NPCDisplayMode mode, const ServerProfile& server)
{
    return mode == NPCDisplayMode::Always ||
           mode == (server.serviceType == 0 ? NPCDisplayMode::HomeService : NPCDisplayMode::OtherServices);
}

bool SuitsServer(const NPCDisplay& display, const ServerProfile& server)
{
    // One matching flag is enough. A test server of region 23 shows the NPC if either
    // onTestServers or inOtherRegions is set, but a normal server of a region that is neither
    // standard nor listed shows nothing.
    return (display.onTestServers && server.serverType == ServerType::Test) ||
           (display.inOtherRegions && std::ranges::count(kOtherRegions, server.region) != 0) ||
           (display.onNormalServers && server.region == kStandardRegion && server.serverType == ServerType::Normal);
}

bool LeadsToBattleGround(const NPCZoneMove& move)
{
    return IsBattleGroundZone(move.zone);
}
} // namespace

bool CNPCInfo::IsVisibleOn(const ServerProfile& server) const
{
    // A single battleground destination hides the whole NPC on a server without the feature,
    // whatever its other moves are.
    return SuitsService(display.mode, server) && SuitsServer(display, server) &&
           (server.Has(ServerFeature::BattleGrounds) || std::ranges::none_of(zoneMoves, LeadsToBattleGround));
}

const std::string* CNPCInfo::FindText(uint16_t page) const
{
    // Several entries may share a page, and the earliest added wins. The pointer leads into
    // `dialogs`, so adding a dialog can invalidate it.
    const auto found = std::ranges::find(dialogs, page, &NPCDialog::page);
    return found != dialogs.end() ? &found->text : nullptr;
}

namespace
{
bool IsOffered(uint16_t questId, const QuestCandidate& candidate, uint32_t rotationA, uint32_t rotationB)
{
    const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(questId);
    return quest && !quest->hidden && PassesRotation(questId, kRotationBandA, rotationA) &&
           PassesRotation(questId, kRotationBandB, rotationB) &&
           quest->CheckAvailability(candidate) == QuestAvailability::Available;
}
} // namespace

std::vector<uint16_t> CNPCInfo::GetAvailableQuests(const QuestCandidate& candidate, uint32_t rotationA,
                                                   uint32_t rotationB) const
{
    std::vector<uint16_t> offered;
    for (const uint16_t questId : quests)
    {
        if (IsOffered(questId, candidate, rotationA, rotationB))
            offered.push_back(questId);
    }
    return offered;
}

bool CNPCInfo::OffersAnyQuest(const QuestCandidate& candidate, uint32_t rotationA, uint32_t rotationB) const
{
    return std::ranges::any_of(quests,
                               [&](uint16_t questId) { return IsOffered(questId, candidate, rotationA, rotationB); });
}

const CQuestData* CNPCInfo::FindEntry(uint16_t questId) const
{
    // Tests membership alone: a hidden quest, or one outside the current rotation, is still found
    // here.
    if (std::ranges::find(quests, questId) == quests.end())
        return nullptr;
    return CQuestMgr::GetInstance().FindQuest(questId);
}
