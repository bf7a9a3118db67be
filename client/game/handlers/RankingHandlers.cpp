/*
 * Turns a page of the character ranking into window entries and brings the window up with them.
 * Without the window the reply is accepted and dropped.
 */
#include "client/game/handlers/RankingHandlers.h"

#include "client/game/handlers/ReplyMessages.h"
#include "client/net/protocol/CommunityPackets.h"
#include "client/ui/ranking/RankingDlg.h"

#include <vector>

bool ParseCharRankingInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharRankingInfoReply> reply = Keep(ReadCharRankingInfo(packet));
    if (!reply.Succeeded())
        return false;
    CRankingDlg* window = GetRankingDlg();
    if (!window)
        return true;
    std::vector<RankingEntry> entries;
    entries.reserve(reply->entries.size());
    for (const RankingRecord& record : reply->entries)
    {
        entries.push_back({.name = record.name,
                           .value = static_cast<int32_t>(record.score),
                           .smallValue = record.level,
                           .classId = record.classId});
    }
    // The entries are stored under their class filter first; ShowEntries is given only the filter
    // and so depends on them being there already.
    window->SetEntries(reply->classFilter, reply->page, entries);
    window->ShowEntries(reply->classFilter);
    window->Show(true);
    return true;
}
