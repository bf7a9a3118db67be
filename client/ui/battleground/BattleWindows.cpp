/*
 * Small helpers over client-wide state: without game data the cursor call does nothing, and
 * without network data the zone reads as 0, so callers need no null checks.
 */
#include "client/ui/battleground/BattleWindows.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/Format.h"

namespace battle
{
void TakeCursor(bool take)
{
    if (CGameData* game = FindGameData())
    {
        game->input.interfaceMark = take ? 1 : 0;
        game->cursor.kind = 0;
    }
}

std::string InDataFolder(const char* format)
{
    return Format(format, GetDataPaths().InstallFolder);
}

int32_t CurrentZone()
{
    const CNetworkData* network = FindNetworkData();
    return network ? network->zone.zone : 0;
}
} // namespace battle
