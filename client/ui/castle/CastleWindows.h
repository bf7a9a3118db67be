#pragma once

// What the castle windows share: the castle and its main object, the requests and the refusals.

#include "client/net/protocol/CastlePackets.h"

#include <cstdint>
#include <string_view>

class CCastle;
class TAVCreature;

namespace castle
{
/// Null when the castle list does not hold it.
CCastle* FindCastle(uint32_t castleId);
/// The castle's main object, or null.
TAVCreature* FindMainObject(const CCastle& castle);
/// Sends a castle command for the main object of the castle; false, with nothing sent, without one.
bool SendCommand(const CCastle& castle, uint32_t firstValue, uint32_t secondValue, CastleCommand command);
/// A message box of style 0.
void Notice(std::string_view text);
void Notice(int text);
/// A refusal in the chat window, as the player's own line.
void ChatNotice(int text);
} // namespace castle
