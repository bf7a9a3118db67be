#pragma once

// The texts that name the three nations, by the nation byte of an account, a guild, a castle or a war message.

#include <array>
#include <cstddef>
#include <cstdint>

/// "Ember Realm", "Ormun Clans" and "Free Cities", for the bytes 1 to 3.
constexpr std::array<int, 3> kNationNameTexts = {2233, 2264, 2268};
/// The first nation's name in the chat lines and boxes of castles and guilds, which take it from a text of their own;
/// the other nations keep the names above there.
constexpr int kFirstNationInLinesText = 2991;

/// The text of a nation's name; 0 for a byte that names no nation.
constexpr int NationNameText(int32_t nation)
{
    return nation >= 1 && nation <= 3 ? kNationNameTexts[static_cast<size_t>(nation - 1)] : 0;
}
