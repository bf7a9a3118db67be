#pragma once

// What the stand-in's game server keeps of the battle grounds: the character's battle points and rewards, how many
// room lists went out, and whether its rooms let the character in.

#include <array>
#include <cstdint>

namespace standin
{
struct BattleState
{
    uint32_t points = 500;
    std::array<uint32_t, 7> rewards{};
    uint32_t roomLists = 0;
    /// Off: every move into a room is refused. On: a move into an open room of the first game mode takes the
    /// character into the battle zone, and the room's status follows.
    bool opensRooms = false;
};
} // namespace standin
