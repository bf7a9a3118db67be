#pragma once

// The handlers of the player's own items: picking up and dropping, ground items, moves, swaps and splits, repairs,
// uses, shop trades, vanishing and offered items, and the item-improving services.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharPickUp(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPullDown(CGameEventHandler& link, PacketBytes packet);
bool ParseCharFieldItemRemove(CGameEventHandler& link, PacketBytes packet);
bool ParseCharFieldItemAdd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharTakeItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSwapItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSplitItem(CGameEventHandler& link, PacketBytes packet);

bool ParseCharRepairItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharRepairAllItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharUseItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharUseCashItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharDisappearItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharItemGrant(CGameEventHandler& link, PacketBytes packet);
bool ParseCharTradeItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharNPCInfo(CGameEventHandler& link, PacketBytes packet);

bool ParseCharUpgradeItem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharInstallGem(CGameEventHandler& link, PacketBytes packet);
bool ParseCharRuneSocket(CGameEventHandler& link, PacketBytes packet);
bool ParseCharItemCompound(CGameEventHandler& link, PacketBytes packet);
bool ParseCharItemOptionGraft(CGameEventHandler& link, PacketBytes packet);
bool ParseCharEnhanceClose(CGameEventHandler& link, PacketBytes packet);

/// Sends the client's view of the inventory, and of the ground item with these keys unless both are 0, to the server
/// as chat of kind 5, so that a disagreement can be traced.
void DumpItemInfo(uint32_t firstKey, uint32_t secondKey);
