#pragma once

// What the game state asks of the player's own creature.

#include <string_view>

class TAVCreature;

/// The creature under the own identifier (while riding, the vehicle); null before it exists.
TAVCreature* FindOwnCreature();

/// The own creature exists and has its character data.
bool HasOwnCharacterData();
/// Shows the text above the own character for that many milliseconds; nothing without its character data.
void SetOwnSpeechBubble(std::string_view text, float milliseconds);
