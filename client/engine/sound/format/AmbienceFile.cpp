/*
 * Decodes an ambience file into records and answers, for a record, which group a pixel's colour
 * names, which of its sounds fits the hour and which of its positions is nearest. The reading
 * functions nest as the data does: records hold groups, groups hold sounds, sounds hold one-shots.
 * They share one reader and do not test for failure themselves; ParseAmbienceFile asks the reader
 * once at the end.
 */
#include "client/engine/sound/format/AmbienceFile.h"

namespace
{
constexpr float kDawnHour = 6;
constexpr float kDuskHour = 18;

/// A count and that many elements, each of which takes at least `minSize` bytes.
template <typename Element>
std::vector<Element> ReadList(CByteReader& in, size_t minSize, Element (*read)(CByteReader&))
{
    std::vector<Element> list(in.Count(in.I32(), minSize));
    for (Element& element : list)
        element = read(in);
    return list;
}

std::string ReadOneShot(CByteReader& in)
{
    const uint32_t length = in.U32();
    // 259 is the longest length that passes, the same bound that ReadNameField sets for a name.
    in.Require(length < RegionMap::kNameSize);
    return in.FixedText(length);
}

AmbienceSounds ReadSounds(CByteReader& in)
{
    in.Skip(2 * sizeof(int32_t));
    // Braced initialisers run from left to right, so the order of the members is the order in the
    // file. The same holds for the two functions below.
    return {
        .loopFile = ReadNameField(in),
        .oneShots = ReadList(in, sizeof(uint32_t), ReadOneShot),
        .oneShotIntervalSeconds = in.I32(),
    };
}

AmbienceGroup ReadGroup(CByteReader& in)
{
    return {
        .colors = in.Array<uint32_t, 2>(),
        .positions = in.Vector<CVector3>(in.I32()),
        .sounds = ReadList(in, RegionMap::kNameSize, ReadSounds),
    };
}

AmbienceRecord ReadRecord(CByteReader& in)
{
    // A group takes at least 16 bytes: two colours, the count of positions and the count of
    // sounds.
    return {
        .map = {in.Value<ZoneCell>(), ReadNameField(in), in.Vector<uint32_t>(RegionMap::kPixelCount)},
        .groups = ReadList(in, 4 * sizeof(int32_t), ReadGroup),
    };
}
} // namespace

const AmbienceSounds* AmbienceGroup::SoundsAt(float hourOfDay) const
{
    // From 6 up to but not including 18 is day, so 5.9 and 18 both give index 1.
    const size_t index = hourOfDay >= kDawnHour && hourOfDay < kDuskHour ? 0 : 1;
    return index < sounds.size() ? &sounds[index] : nullptr;
}

std::optional<CVector3> AmbienceGroup::NearestPosition(const CVector3& listener) const
{
    // min_element returns the first of equal elements. Walking from the back makes that the later
    // one in the list.
    const auto nearest = std::min_element(positions.rbegin(), positions.rend(), [&](const auto& a, const auto& b) {
        return (a - listener).Length() < (b - listener).Length();
    });
    return nearest != positions.rend() ? std::optional(*nearest) : std::nullopt;
}

const AmbienceGroup* AmbienceRecord::FindGroup(uint32_t pixel) const
{
    // Dropping the volume byte lets 0x80FF0000 match a group colour of 0x00FF0000. When several
    // groups share a colour, the first one wins.
    const uint32_t color = RegionColor(pixel);
    for (const AmbienceGroup& group : groups)
    {
        if (group.colors[0] == color || group.colors[1] == color)
            return &group;
    }
    return nullptr;
}

std::optional<std::vector<AmbienceRecord>> ParseAmbienceFile(ByteView file)
{
    CByteReader in(file);
    auto records = ReadList(in, RegionMap::kPixelCount * sizeof(uint32_t), ReadRecord);
    return in.Ok() ? std::optional(std::move(records)) : std::nullopt;
}
