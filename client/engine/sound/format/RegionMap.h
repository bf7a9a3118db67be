#pragma once

#include "common/base/ByteReader.h"
#include "common/base/math/Vector3.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// What the ambience and the music file share: a picture laid over each cell of the zone, whose colours name regions.

struct ZoneCell
{
    int32_t x = 0;
    int32_t z = 0;

    bool operator==(const ZoneCell&) const = default;
};

struct RegionMap
{
    static constexpr int kCellSize = 31507;
    static constexpr int kSide = 128;
    static constexpr size_t kPixelCount = kSide * kSide;
    static constexpr size_t kNameSize = 260;

    ZoneCell cell;
    std::string imageName;

    /// kPixelCount values, row by row. The first row lies at the cell's high-z edge.
    std::vector<uint32_t> pixels;
};

constexpr uint32_t RegionColor(uint32_t pixel)
{
    return pixel & 0xFFFFFF;
}

struct MapPlace
{
    ZoneCell cell;
    size_t pixelIndex = 0;
};

/// Nothing for a position that no cell can hold, such as one with a negative x or z.
std::optional<MapPlace> LocateOnMap(const CVector3& position);

/// What lies under a position.
template <typename Record>
struct RecordHit
{
    const Record* record;
    uint32_t pixel;
};

/// Looks into the first record whose `map` covers the position.
template <typename Record>
std::optional<RecordHit<Record>> FindRecordAt(const std::vector<Record>& records, const CVector3& position)
{
    const auto place = LocateOnMap(position);
    if (!place)
        return std::nullopt;
    const auto record =
        std::find_if(records.begin(), records.end(), [&](const Record& each) { return each.map.cell == place->cell; });
    if (record == records.end())
        return std::nullopt;
    return RecordHit<Record>{&*record, record->map.pixels[place->pixelIndex]};
}

/// A field of kNameSize bytes. One without a terminator fails the reader.
std::string ReadNameField(CByteReader& in);
