/*
 * Paints square region maps for zone cells and serialises the ambience and music records that
 * carry them. Both file writers begin with a record count and give a map as its cell, a fixed-size
 * image name and its pixels, but they place the entry count on different sides of the pixels.
 */
#include "tools/sample/writers/ZoneSoundWriter.h"

#include "common/base/ByteWriter.h"
#include "common/base/Format.h"

namespace sample
{
namespace
{
template <typename List>
int32_t CountOf(const List& list)
{
    return static_cast<int32_t>(list.size());
}

void WriteGroup(CByteWriter& out, const AmbienceGroup& group)
{
    // The colours go out without a count of their own, while positions and sounds are each
    // preceded by one.
    out.Values(group.colors).I32(CountOf(group.positions)).Values(group.positions).I32(CountOf(group.sounds));
    for (const AmbienceSounds& sounds : group.sounds)
    {
        out.I32(0).I32(0).FixedText(sounds.loopFile, RegionMap::kNameSize).I32(CountOf(sounds.oneShots));
        for (const std::string& name : sounds.oneShots)
            out.I32(CountOf(name)).Text(name);
        out.I32(sounds.oneShotIntervalSeconds);
    }
}
} // namespace

RegionMap PaintRegionMap(ZoneCell cell, const std::function<uint32_t(float x, float z)>& valueAt)
{
    // Adding 0.5 selects the pixel's middle and keeps the division in floating point: pixel 0 of
    // cell 2 lies at (2 + 0.5 / kSide) * kCellSize.
    const auto middleOf = [](int32_t cellIndex, int pixel) {
        return static_cast<float>((cellIndex + (pixel + 0.5) / RegionMap::kSide) * RegionMap::kCellSize);
    };

    RegionMap map{cell, Format("Cell%d_%d.tga", cell.x, cell.z), {}};
    // Starts with the last row, so the pixels with the greatest z come first.
    for (int row = RegionMap::kSide - 1; row >= 0; --row)
    {
        for (int column = 0; column < RegionMap::kSide; ++column)
            map.pixels.push_back(valueAt(middleOf(cell.x, column), middleOf(cell.z, row)));
    }
    return map;
}

Bytes WriteAmbienceFile(const std::vector<AmbienceRecord>& records)
{
    CByteWriter out;
    out.I32(CountOf(records));
    for (const auto& [map, groups] : records)
    {
        out.Value(map.cell).FixedText(map.imageName, RegionMap::kNameSize).Values(map.pixels).I32(CountOf(groups));
        for (const AmbienceGroup& group : groups)
            WriteGroup(out, group);
    }
    return out.Take();
}

Bytes WriteBgmFile(const std::vector<BgmRecord>& records)
{
    CByteWriter out;
    out.I32(CountOf(records));
    for (const auto& [map, entries] : records)
    {
        out.Value(map.cell).FixedText(map.imageName, RegionMap::kNameSize).I32(CountOf(entries)).Values(map.pixels);
        // Three separate passes, because the file holds all types, then all colours, then all file
        // names.
        for (const BgmEntry& entry : entries)
            out.Value(entry.type);
        for (const BgmEntry& entry : entries)
            out.U32(entry.color);
        for (const BgmEntry& entry : entries)
            out.FixedText(entry.file, RegionMap::kNameSize);
    }
    return out.Take();
}
} // namespace sample
