/*
 * Potions and portals start here, either as a request sent at once or as a countdown with the item
 * noted in the game data's `delayedUse`. Portals and the two homing draughts fill separate entries
 * there, so starting one does not replace the item noted for the other.
 */
#include "client/ui/inventory/ItemUse.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/tables/RecordFields.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"

namespace
{
constexpr int32_t kDelayedUseTime = 15000;
constexpr uint16_t kHomingDraughts[] = {9204, 9208};

void StartDelayedUse(CGameData& game, CSlotItem& item)
{
    game.StartDelayedItemUse(kDelayedUseTime);
    game.delayedUse.item = &item;
}

/// The draughts that take the player home run on the second countdown, beside a portal's.
void StartDelayedDraught(CGameData& game, CSlotItem& item)
{
    game.StartDelayedItemUseAlt(kDelayedUseTime);
    game.delayedUse.altItem = &item;
}
} // namespace

bool UsePotionItem(CSlotItem& item)
{
    CGameData* game = FindGameData();
    if (!game || !item.GetInfo().IsUsable())
        return false;
    if (std::ranges::find(kHomingDraughts, item.GetProtoID()) != std::end(kHomingDraughts))
    {
        StartDelayedDraught(*game, item);
        return true;
    }
    const CreatureId own = GetNetworkData().ownCharacterId;
    // The player is both user and target. The cool-down starts only when the request went out, yet
    // the result is true either way: it tells that the item was usable, not that it was sent.
    if (SendCharUseItem(GameLink(), own, own, item.GetPos().word))
        game->ApplySkillCooldownById(item.GetInfo().skillId, 0);
    return true;
}

void UsePortalItem(CSlotItem& item)
{
    CGameData* game = FindGameData();
    if (!game || !item.GetInfo().IsUsable())
        return;
    // A mask of 0 skips the class check.
    const uint32_t mask = item.GetInfo().classMask;
    if (game->status.riding)
        return;
    if (mask != 0 && !IsClassInMask(mask, static_cast<uint8_t>(game->status.character.profile.classId)))
        return;
    StartDelayedUse(*game, item);
}
