#pragma once

// What the chat window needs of the game state and the creatures, in one place.

#include <cstdint>
#include <string>
#include <string_view>

/// The whisper target that the input line addresses, and the name that the reply key answers.
struct WhisperState
{
    static constexpr size_t kNameCapacity = 259;

    std::string target;
    std::string targetCopy;
    std::string replyName;
    bool mode = false;
};

WhisperState& GetWhisperState();

/// The player's own character; 0 before the world is entered.
uint32_t OwnCharacterId();
void SetOwnCharacterId(uint32_t id);

/// Gives a creature in view the text as its chat balloon, for `milliseconds`. Nothing for one out of view.
void ShowChatBalloon(uint32_t sender, std::string_view text, int milliseconds);
