#pragma once

// The player's quests as the server runs them: started, advanced, cancelled, ended, and the whole list at entry.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharStartQuest(CGameEventHandler& link, PacketBytes packet);
/// A reply naming a trigger that the quest's phase lacks is ignored.
bool ParseCharOperateTrigger(CGameEventHandler& link, PacketBytes packet);
bool ParseCharQuestInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharEndQuest(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCancelQuest(CGameEventHandler& link, PacketBytes packet);
