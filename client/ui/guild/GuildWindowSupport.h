#pragma once

// What the guild windows share: the answers of their questions, their plain refusals and the player as the guild
// code sees him.

#include "client/net/protocol/WireTypes.h"

#include <cstdint>
#include <string_view>

class TAVCreature;
struct CGuildRecord;

namespace guildui
{

/// A refusal: the text without buttons, gone by itself.
void ShowNotice(std::string_view text);
void ShowNotice(int text);

/// The player's guild identifier, negative while an application to that guild is pending; 0 without a guild.
int32_t OwnGuildId();
/// The record of the player's guild, pending bit cleared; null when the table lacks it or there is no guild.
const CGuildRecord* OwnGuildRecord();
} // namespace guildui
