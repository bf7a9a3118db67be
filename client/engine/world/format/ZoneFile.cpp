/*
 * Turns the bytes of a zone map into a ZoneFile by running one reader straight through the
 * sections, so the order of the calls is the file layout. ReadSection handles the count, the
 * sector keys and duplicates, and leaves the body of each record to a small reader function.
 * Damage is not reported where it is met: the reader's state is checked once at the end, and the
 * whole result is dropped if it failed. A scrambled file must go through DescrambleZoneFile first.
 */
#include "client/engine/world/format/ZoneFile.h"

#include "common/base/ByteReader.h"
#include "common/base/Installation.h"

#include <algorithm>

namespace
{
constexpr int32_t kMaxZoneEffectRecords = 99;

// Bytes per element in the file, handed to Count along with the stored count. They are sums of the
// reads below and must change with them: a house is a 64-byte matrix, a 4-byte value and four
// 256-byte names, 64 + 4 + 1024 = 1092.
constexpr size_t kHouseSize = 1092;
// Four names and the counts of two empty lists, 4 * 256 + 2 * 4; parts come on top.
constexpr size_t kCompoundMinimumSize = 1032;
constexpr size_t kFlaggedPartSize = 326;
constexpr size_t kNumberedPartSize = 332;
constexpr size_t kObjectSize = 326;
constexpr size_t kEffectScriptSize = 280;
constexpr size_t kEffectObjectSize = 354;
constexpr size_t kZoneEffectSize = 304;

std::string ReadName(CByteReader& in)
{
    return in.FixedText(kZoneNameSize);
}

/// A count and that many elements, each of at least `elementSize` bytes.
template <class Element>
std::vector<Element> ReadList(CByteReader& in, size_t elementSize, Element (*read)(CByteReader&))
{
    // The vector takes its full size before any element is read, so the stored count has to pass
    // through Count first.
    std::vector<Element> elements(in.Count(in.I32(), elementSize));
    for (Element& element : elements)
        element = read(in);
    return elements;
}

CMapHeightRecord ReadHeights(CByteReader& in)
{
    const CMapHeightRecord record{in.Value<SectorHeights>()};
    in.Require(std::ranges::all_of(record.heights, [](float height) { return std::isfinite(height); }));
    return record;
}

CMapWaterRecord ReadWater(CByteReader& in)
{
    // Braced initializers run from left to right, so the order of the members is also the order of
    // the bytes. The other readers built this way rely on it too.
    return {.left = in.F32(),
            .nearEdge = in.F32(),
            .width = in.F32(),
            .depth = in.F32(),
            .height = in.F32(),
            .flag = in.U8(),
            .color = in.U32()};
}

CMapTextureLayerRecord ReadTextureLayers(CByteReader& in)
{
    CMapTextureLayerRecord record;
    for (GroundLayer& layer : record.layers)
        layer = {.colorTexture = ReadName(in), .detailTexture = ReadName(in)};
    return record;
}

CMapFlowStripRecord ReadFlowStrip(CByteReader& in)
{
    return {
        .x = in.F32(), .z = in.F32(), .angle = in.F32(), .elements = in.Vector<CMapFlowStripRecord::Element>(in.I32())};
}

MapHouse ReadHouse(CByteReader& in)
{
    return {.placement = in.Value<CMatrix>(),
            .value = in.I32(),
            .outsideMesh = ReadName(in),
            .mediumMesh = ReadName(in),
            .insideMesh = ReadName(in),
            .spareName = ReadName(in)};
}

template <class Extra>
CMapCompoundRecord::Part<Extra> ReadCompoundPart(CByteReader& in)
{
    return {.name = ReadName(in), .value = in.I32(), .placement = in.Value<CMatrix>(), .extras = in.Array<Extra, 2>()};
}

CMapCompoundRecord ReadCompound(CByteReader& in)
{
    CMapCompoundRecord record;
    for (std::string& name : record.names)
        name = ReadName(in);
    record.flaggedParts = ReadList(in, kFlaggedPartSize, ReadCompoundPart<uint8_t>);
    record.numberedParts = ReadList(in, kNumberedPartSize, ReadCompoundPart<int32_t>);
    return record;
}

/// A second tree on a sample takes the place of the first.
CMapTreeRecord ReadTrees(CByteReader& in)
{
    CMapTreeRecord record;
    std::map<std::pair<uint8_t, uint8_t>, size_t> places;
    for (const MapTree& tree : in.Vector<MapTree>(in.I32()))
    {
        // Maps a sample to its tree's index in the list. Trees on (3, 5), (4, 5) and again (3, 5)
        // leave two entries: the third tree overwrites index 0 and the order stays as it was.
        const auto [place, isNew] = places.try_emplace({tree.i, tree.j}, record.trees.size());
        if (isNew)
            record.trees.push_back(tree);
        else
            record.trees[place->second] = tree;
    }
    return record;
}

MapObject ReadObject(CByteReader& in)
{
    constexpr size_t kFlagBytes = 2;
    MapObject object{.value = in.I32(), .mesh = ReadName(in), .placement = in.Value<CMatrix>()};
    // The stored flags are passed over, so the object keeps its defaults; without the skip, all
    // later reads would be two bytes off.
    in.Skip(kFlagBytes);
    return object;
}

MapEffectScript ReadEffectScript(CByteReader& in)
{
    return {.position = in.Value<CVector3>(), .angles = in.Value<CVector3>(), .script = ReadName(in)};
}

CMapEffectObjectDesc ReadEffectObject(CByteReader& in)
{
    using Desc = CMapEffectObjectDesc;
    return {.kind = in.Value<MapEffectKind>(),
            .position = in.Value<CVector3>(),
            .fileName = in.FixedText(kMapEffectFileNameSize),
            .a = in.Value<decltype(Desc::a)>(),
            .b = in.Value<decltype(Desc::b)>(),
            .c = in.Value<decltype(Desc::c)>()};
}

CZoneEffectEntry ReadZoneEffect(CByteReader& in)
{
    return {.position = in.Value<CVector3>(),
            .color = in.Value<CVector3>(),
            .range = in.F32(),
            .storedCounts = in.Array<int32_t, 2>(),
            .storedFactor = in.F32(),
            .storedWord = in.I32(),
            .name = ReadName(in),
            .level = in.F32()};
}

/// For the records that are nothing but a list.
template <class Record, size_t ElementSize, auto ReadElement>
Record ReadListRecord(CByteReader& in)
{
    return {ReadList(in, ElementSize, ReadElement)};
}

enum class Keep
{
    First,
    Last,
};

template <class Record>
SectorRecords<Record> ReadSection(CByteReader& in, Record (*read)(CByteReader&), Keep keep = Keep::Last)
{
    SectorRecords<Record> records;
    for (size_t left = in.Count(in.I32(), sizeof(SectorCell)); left > 0 && in.Ok(); --left)
    {
        const auto cell = in.Value<SectorCell>();
        // Read even when the record is then dropped, because only reading it moves the reader on
        // to the next one.
        Record record = read(in);
        if (cell.IsInZone() && (keep == Keep::Last || !records.contains(cell)))
            records[cell] = std::move(record);
    }
    return records;
}

/// Older files end before this section, or with leftovers in its place.
bool HasZoneEffects(CByteReader in)
{
    // The reader is passed by value, so this looks ahead on a copy, and neither the caller's
    // position nor its state changes if the bytes are missing.
    const int32_t count = in.I32();
    return count >= 1 && count <= kMaxZoneEffectRecords;
}
} // namespace

std::optional<ZoneFile> ParseZoneFile(ByteView file)
{
    CByteReader in(file);
    in.Skip(kZoneHeaderSize);

    ZoneFile zone;
    zone.nextHouseValue = in.I32();
    zone.reserved = in.Array<int32_t, 3>();
    zone.heights = ReadSection(in, ReadHeights, Keep::First);
    zone.water = ReadSection(in, ReadWater);
    zone.textureLayers = ReadSection(in, ReadTextureLayers);
    zone.flowStrips = ReadSection(in, ReadFlowStrip);
    zone.houses = ReadSection(in, ReadListRecord<CMapHouseRecord, kHouseSize, ReadHouse>);
    // Compounds have no sector key in front of them, hence a plain list instead of ReadSection.
    zone.compounds = ReadList(in, kCompoundMinimumSize, ReadCompound);
    zone.trees = ReadSection(in, ReadTrees);
    zone.objects = ReadSection(in, ReadListRecord<CMapObjectRecord, kObjectSize, ReadObject>);
    zone.effectScripts = ReadSection(in, ReadListRecord<CMapEffectScriptRecord, kEffectScriptSize, ReadEffectScript>);
    zone.effectObjects = ReadSection(in, ReadListRecord<CMapEffectObjectRecord, kEffectObjectSize, ReadEffectObject>);
    if (HasZoneEffects(in))
        zone.zoneEffects = ReadSection(in, ReadListRecord<CSectorEffectRecord, kZoneEffectSize, ReadZoneEffect>);

    return in.Ok() ? std::optional(std::move(zone)) : std::nullopt;
}

void DescrambleZoneFile(MutableByteView file)
{
    const auto& key = kInstallation.zoneKey;
    for (size_t position = kZoneHeaderSize; position < file.size(); ++position)
    {
        // The counter starts at 0 on the first byte after the header and starts over at the key's
        // length. The subtraction must come before the XOR, and the cast keeps the low eight bits,
        // so 3 - 5 counts as 254. The work is done in place and must run only once per file.
        const size_t counter = (position - kZoneHeaderSize) % key.size();
        file[position] = static_cast<uint8_t>((file[position] - counter) ^ key[counter]);
    }
}
