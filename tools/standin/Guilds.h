#pragma once

// Which guild a character of the stand-in's world belongs to, for the features that stage what a guild owns.

#include <cstdint>

namespace standin
{
class CServer;

/// The guild that the character was given or joined here; 0 for none.
uint32_t GuildOf(CServer& server, uint32_t character);
} // namespace standin
