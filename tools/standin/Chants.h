#pragma once

#include "tools/standin/Connection.h"

#include "common/base/Bytes.h"

#include <cstdint>
#include <span>

namespace standin
{
/// Answers an attack request that switches one of the character's chants (a skill of the toggle type, aimed at the
/// character itself) on or off, as a game server does: a switch-on, which names the chant's level, pays the skill's
/// mana at that level and lays the chant's status effect on the character; a switch-off, whose level is 0, takes it off
/// again. Each change is told to the client as the status-effect notice that follows the attack's reply; a switch that
/// finds the chant already as it asks changes nothing. A switch-on that the mana does not cover starts nothing and is
/// told as the effect's end, since the client takes its switch-on for done. The status effect is the one that the
/// skill's grade names as its own. False, with nothing sent, for any other attack.
bool SwitchChant(CConnection& client, uint32_t attacker, const Bytes& record, std::span<const uint32_t> targets);

/// Ends every chant of the character, each told to the client by its notice: a fallen character chants no more.
void EndChants(CConnection& client);

/// The status-effect notice of a chant that starts, at that level, or ends.
void SendEnchantNotice(CConnection& client, uint32_t character, uint16_t level, uint8_t effect, bool started);
} // namespace standin
