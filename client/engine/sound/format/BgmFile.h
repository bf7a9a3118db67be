#pragma once

#include "client/engine/sound/format/MusicType.h"
#include "client/engine/sound/format/RegionMap.h"

struct BgmEntry
{
    MusicType type = MusicType::CalmOnce;
    uint32_t color = 0;
    std::string file; ///< Relative to the music folder.

    /// The effect script shown on entering the region: the file's name with "esf" for its last three characters.
    std::string EntryEffect() const;
};

struct BgmRecord
{
    /// The bit of a pixel that marks a restricted area.
    static constexpr uint32_t kAreaFlag = 0x80000000;

    RegionMap map;
    std::vector<BgmEntry> entries;

    const BgmEntry* FindEntry(uint32_t pixel) const;
};

/// Reads a ".bgm" file. A second record of a cell replaces the first one's map and adds to its entries.
/// Nothing when the file is malformed.
std::optional<std::vector<BgmRecord>> ParseBgmFile(ByteView file);
