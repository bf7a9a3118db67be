#pragma once

// The guild replies of the game link: founding, guild commands, marks, levels, nations, the safe, the rights record,
// the member lists, the guild list pages and the relations between guilds.

#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharCreateGuild(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildMark(CGameEventHandler& link, PacketBytes packet);
/// The guild's new level (the name is the request's).
bool ParseCharGuildRight(CGameEventHandler& link, PacketBytes packet);
/// A relation between two guilds.
bool ParseCharGuildList(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildListById(CGameEventHandler& link, PacketBytes packet);
bool ParseCharMyGuildInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildMemberList(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildInfoUpdate(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildSafe(CGameEventHandler& link, PacketBytes packet);
/// The guild's new nation.
bool ParseCharGuildLevel(CGameEventHandler& link, PacketBytes packet);
bool ParseCharGuildHostility(CGameEventHandler& link, PacketBytes packet);
/// The relation bytes of guilds.
bool ParseCharGuildMemberInfo(CGameEventHandler& link, PacketBytes packet);
