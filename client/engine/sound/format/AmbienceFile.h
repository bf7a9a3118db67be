#pragma once

#include "client/engine/sound/format/RegionMap.h"

#include <array>

/// What a region sounds like by day, or by night. File names are relative to the ambience folder.
struct AmbienceSounds
{
    std::string loopFile;
    std::vector<std::string> oneShots;
    int32_t oneShotIntervalSeconds = -1; ///< Negative: no one-shots.
};

struct AmbienceGroup
{
    std::array<uint32_t, 2> colors{};   ///< The group serves both.
    std::vector<CVector3> positions;    ///< Where the loop may sound from. Without any it surrounds the listener.
    std::vector<AmbienceSounds> sounds; ///< By day, then by night.

    /// Null when the group lacks that half of the day.
    const AmbienceSounds* SoundsAt(float hourOfDay) const;

    /// The later one of two that are equally near.
    std::optional<CVector3> NearestPosition(const CVector3& listener) const;
};

/// The top byte of each pixel is the loop's volume.
struct AmbienceRecord
{
    RegionMap map;
    std::vector<AmbienceGroup> groups;

    const AmbienceGroup* FindGroup(uint32_t pixel) const;
};

constexpr float LoopVolume(uint32_t pixel)
{
    return static_cast<float>(pixel >> 24) / 255;
}

/// Reads an ".amb" file. Nothing when it is malformed.
std::optional<std::vector<AmbienceRecord>> ParseAmbienceFile(ByteView file);
