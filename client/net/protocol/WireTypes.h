#pragma once

// The small types and sizes that packets of every feature share.

#include "common/base/Bytes.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>

using CreatureId = uint32_t;

/// The bits of a creature identifier that tell what it names.
constexpr CreatureId kMonsterIdBit = 0x80000000;
constexpr CreatureId kNpcIdBit = 0x40000000;
constexpr CreatureId kSiegeObjectIdBit = 0x10000000;

/// Positions on the wire are in metres; the world counts this many units to a metre.
constexpr float kMetresToWorld = 100.0f;
constexpr float kWorldToMetres = 1 / kMetresToWorld;
/// A creature's model stands this many world units above the point that a packet gives for it.
constexpr float kStandingHeight = 15.0f;
/// Packed positions count tenths of a metre in 16 bits.
constexpr float kTenthsPerMetre = 10.0f;

/// Where an item is: the container kind in bits 0-3, the place in that container above them.
using ItemPosWord = uint16_t;

/// Item records end to end, as game data decodes them. Empty when the packet carries none.
using ItemRecordBytes = Bytes;

// Field sizes, terminator included.
constexpr size_t kCharacterNameSize = 16;
constexpr size_t kGuildNameSize = 11;
constexpr size_t kStallTitleSize = 32;

constexpr size_t kCharacterSlotCount = 5;
constexpr size_t kChannelCount = 5;

/// Set in a character's guild identifier while the membership is pending.
constexpr uint32_t kGuildPendingFlag = 0x80000000;
constexpr uint32_t kGuildIdMask = ~kGuildPendingFlag;

/// One value for each game channel; 0 for a channel that is not offered.
using ChannelValues = std::array<uint16_t, kChannelCount>;

/// The words of a creature's 128 status-effect bits that changed, lowest first.
using StatusEffectWords = std::array<std::optional<uint32_t>, 4>;

/// Names the game server that runs one channel of one zone.
struct ZoneWord
{
    uint32_t value = 0;

    int8_t Channel() const { return static_cast<int8_t>(value >> 16); }
    int8_t Zone() const { return static_cast<int8_t>(value >> 24); }
};
