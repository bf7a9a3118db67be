/*
 * Turns a zone in memory into the sections of a map file, scrambles such a file, and writes a
 * separate info block. CZoneWriter appends to one buffer: Write sets the section order, PutAll
 * prefixes a collection with its count, and overload resolution picks the Put that fits each
 * element, which may call PutAll again for nested lists. ScrambleZoneFile works on finished bytes
 * and therefore runs after WriteZoneFile.
 */
#include "tools/sample/writers/ZoneWriter.h"

#include "common/base/ByteWriter.h"
#include "common/base/Installation.h"

namespace sample
{
namespace
{
class CZoneWriter
{
public:
    // One object serves one file, since m_out keeps growing from section to section and is taken
    // at the end.
    Bytes Write(const ZoneFile& zone)
    {
        m_out.FixedText("Sample zone", kZoneHeaderSize).I32(zone.nextHouseValue).Values(zone.reserved);
        PutAll(zone.heights);
        PutAll(zone.water);
        PutAll(zone.textureLayers);
        PutAll(zone.flowStrips);
        PutAll(zone.houses);
        PutAll(zone.compounds);
        PutAll(zone.trees);
        PutAll(zone.objects);
        PutAll(zone.effectScripts);
        PutAll(zone.effectObjects);
        if (!zone.zoneEffects.empty())
            PutAll(zone.zoneEffects);
        return m_out.Take();
    }

private:
    template <class Elements>
    void PutAll(const Elements& elements)
    {
        // Written even for an empty collection, which then consists of a zero count alone.
        m_out.I32(static_cast<int32_t>(elements.size()));
        for (const auto& element : elements)
            Put(element);
    }

    template <class Record>
    void Put(const std::pair<const SectorCell, Record>& entry)
    {
        // Entries of a map arrive here: the cell goes first, then whatever the overload for the
        // record writes.
        m_out.Value(entry.first);
        Put(entry.second);
    }

    CByteWriter& Name(std::string_view name) { return m_out.FixedText(name, kZoneNameSize); }

    void Put(const CMapHeightRecord& record) { m_out.Values(record.heights); }
    void Put(const CMapHouseRecord& record) { PutAll(record.houses); }
    void Put(const CMapTreeRecord& record) { PutAll(record.trees); }
    void Put(const CMapObjectRecord& record) { PutAll(record.objects); }
    void Put(const CMapEffectScriptRecord& record) { PutAll(record.scripts); }
    void Put(const CMapEffectObjectRecord& record) { PutAll(record.objects); }
    void Put(const CSectorEffectRecord& record) { PutAll(record.entries); }
    void Put(const CMapFlowStripRecord::Element& element) { m_out.Values(element); }
    void Put(const MapTree& tree) { m_out.Value(tree); }

    void Put(const CMapWaterRecord& water)
    {
        // Field by field, this takes 5 * 4 + 1 + 4 = 25 bytes, with no padding around the one-byte
        // flag as a struct copy might have.
        m_out.F32(water.left).F32(water.nearEdge).F32(water.width).F32(water.depth);
        m_out.F32(water.height).U8(water.flag).U32(water.color);
    }

    void Put(const CMapTextureLayerRecord& record)
    {
        for (const GroundLayer& layer : record.layers)
        {
            Name(layer.colorTexture);
            Name(layer.detailTexture);
        }
    }

    void Put(const CMapFlowStripRecord& strip)
    {
        m_out.F32(strip.x).F32(strip.z).F32(strip.angle);
        PutAll(strip.elements);
    }

    void Put(const MapHouse& house)
    {
        m_out.Value(house.placement).I32(house.value);
        for (const std::string& name : {house.outsideMesh, house.mediumMesh, house.insideMesh, house.spareName})
            Name(name);
    }

    template <class Extra>
    void Put(const CMapCompoundRecord::Part<Extra>& part)
    {
        Name(part.name).I32(part.value).Value(part.placement).Values(part.extras);
    }

    void Put(const CMapCompoundRecord& compound)
    {
        // No count precedes the names, whereas both lists of parts get one from PutAll.
        for (const std::string& name : compound.names)
            Name(name);
        PutAll(compound.flaggedParts);
        PutAll(compound.numberedParts);
    }

    void Put(const MapObject& object)
    {
        m_out.I32(object.value);
        Name(object.mesh).Value(object.placement).Bool8(object.flagA).Bool8(object.flagB);
    }

    void Put(const MapEffectScript& effect)
    {
        m_out.Value(effect.position).Value(effect.angles);
        Name(effect.script);
    }

    void Put(const CMapEffectObjectDesc& object)
    {
        m_out.Value(object.kind).Value(object.position).FixedText(object.fileName, kMapEffectFileNameSize);
        m_out.Values(object.a).Values(object.b).Values(object.c);
    }

    void Put(const CZoneEffectEntry& entry)
    {
        m_out.Value(entry.position).Value(entry.color).F32(entry.range);
        m_out.Values(entry.storedCounts).F32(entry.storedFactor).I32(entry.storedWord);
        Name(entry.name).F32(entry.level);
    }

    CByteWriter m_out;
};
} // namespace

Bytes WriteZoneFile(const ZoneFile& zone)
{
    return CZoneWriter().Write(zone);
}

// Takes the file by value and changes that copy in place. The header stays as it is, and input no
// longer than the header comes back unchanged.
Bytes ScrambleZoneFile(Bytes file)
{
    const auto& key = kInstallation.zoneKey;
    for (size_t position = kZoneHeaderSize; position < file.size(); ++position)
    {
        const size_t counter = (position - kZoneHeaderSize) % key.size();
        // XOR comes before the addition, so undoing it means subtracting the counter first. With
        // byte 0x10, key byte 0x03 and counter 5, the result is 0x13 + 5 = 0x18; sums above 255
        // wrap.
        file[position] = static_cast<uint8_t>((file[position] ^ key[counter]) + counter);
    }
    return file;
}

Bytes WriteZoneInfo(const ZoneInfo& info)
{
    constexpr size_t kBlockSize = 120;
    CByteWriter out;
    out.I32(info.hourOfDay).Bool32(info.cullsHouses).Bool32(info.cullsObjects).Bool32(info.cullsEffects);
    // The five fields so far fill 20 bytes; padding to 120 puts the collision bounds at the start
    // of the second block.
    out.I32(info.folderZone).PadTo(kBlockSize);
    out.Value(info.collisionMin).Value(info.collisionMax).F32(info.floorHeight).F32(info.ceilingHeight);
    return out.PadTo(2 * kBlockSize).Take();
}
} // namespace sample
