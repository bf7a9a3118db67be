#pragma once

// The player's party: its record, its commands, what befalls its members, and the party finder's lists.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharPartyInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPartyCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPartyMemberState(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPartyMemberInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPartyMemberUpdate(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPartyFind(CGameEventHandler& link, PacketBytes packet);
/// Despite its name, a notice about a party member.
bool ParseCharGuildInfoMessage(CGameEventHandler& link, PacketBytes packet);
