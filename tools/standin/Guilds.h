#pragma once

// Which guild a character of the stand-in's world belongs to, for the features that stage what a guild owns.

#include <cstdint>

namespace standin
{
class CConnection;
class CServer;

/// The guild that the character was given or joined here; 0 for none.
uint32_t GuildOf(CServer& server, uint32_t character);

/// As the character enters the world: when he is in a guild, its rights and safe and the rank he holds in it.
void SendOwnGuildInfo(CConnection& client, uint32_t character);
} // namespace standin
