#pragma once

// What the chat window needs of the creatures and of the network data, in one place.

#include <cstdint>
#include <string_view>

/// Gives a creature in view the text as its chat balloon, for `milliseconds`. Nothing for one out of view.
void ShowChatBalloon(uint32_t sender, std::string_view text, int milliseconds);
