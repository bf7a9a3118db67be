#pragma once

#include "common/base/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hostile
{
/// Mouse and key input that comes between the packets.
struct InputEvent
{
    enum class Kind
    {
        Click,
        RightClick,
        Drag,
        Key,
        Text,
    };

    Kind kind{};
    int x = 0;
    int y = 0;
    int toX = 0; ///< Where a drag lets go.
    int toY = 0;
    uint8_t key = 0;
    std::string text; ///< Typed into the chat line, which Return opens and closes.
};

/// One step of the hostile server: bytes for the game link, or input.
struct Shot
{
    /// Sent one after another with a short pause between, so that they arrive apart.
    std::vector<Bytes> pieces;
    bool isInput = false;
    InputEvent input;
    /// The mutation and the plain form of each packet before it was encoded, for the report.
    std::string what;
    std::vector<Bytes> plain;
};

/// The report of a shot: its number, what was done and the bytes.
std::string Describe(uint64_t number, const Shot& shot);
} // namespace hostile
