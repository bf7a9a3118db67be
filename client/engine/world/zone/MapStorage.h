#pragma once

#include "client/engine/world/format/ZoneFile.h"
#include "common/base/SingleInstance.h"

/// Holds the map file of the current zone and hands out its records by world position. Main thread only.
///
/// A record stays where it is until the next load or `Destroy`, except that `RemoveHouse` deletes a house record with
/// its last house.
class CMapStorage : public CSingleInstance<CMapStorage>
{
public:
    /// Replace the content with a zone file's and select that zone's ambience and music. False when the file cannot be
    /// read, which changes nothing, or is damaged, which leaves the storage empty.
    bool Load(std::string_view path);
    bool LoadScrambled(std::string_view path);

    /// Replaces the content with a zone that is already in memory, and leaves the sounds alone.
    void SetZone(ZoneFile zone);
    const ZoneFile& GetZone() const { return m_zone; }

    void Destroy() { m_zone = {}; }

    // Each is null when the sector of that position has no such record.
    const CMapHeightRecord* GetHeightBlock(float x, float z) const { return Find(m_zone.heights, x, z); }
    const CMapWaterRecord* GetWaterRecord(float x, float z) const { return Find(m_zone.water, x, z); }
    const CMapTextureLayerRecord* GetTextureLayerRecord(float x, float z) const
    {
        return Find(m_zone.textureLayers, x, z);
    }
    const CMapHouseRecord* GetHouseRecord(float x, float z) const { return Find(m_zone.houses, x, z); }
    const CMapTreeRecord* GetTreeRecord(float x, float z) const { return Find(m_zone.trees, x, z); }
    const CMapObjectRecord* GetObjectRecord(float x, float z) const { return Find(m_zone.objects, x, z); }
    const CMapEffectScriptRecord* GetEffectScriptRecord(float x, float z) const
    {
        return Find(m_zone.effectScripts, x, z);
    }
    const CMapEffectObjectRecord* GetEffectObjectRecord(float x, float z) const
    {
        return Find(m_zone.effectObjects, x, z);
    }
    const CSectorEffectRecord* GetSectorEffectRecord(float x, float z) const { return Find(m_zone.zoneEffects, x, z); }

    /// Appends a house to the record of the position's sector. Nothing happens outside the zone, or when both the
    /// outside mesh and the spare name are empty.
    void AddHouse(const CVector3& position, std::string_view outsideMesh, std::string_view mediumMesh = {},
                  std::string_view insideMesh = {}, std::string_view spareName = {});

    /// Removes every house with exactly that outside mesh that stands less than 1 unit away on each axis.
    void RemoveHouse(const CVector3& position, std::string_view outsideMesh);

private:
    template <class Record>
    static const Record* Find(const SectorRecords<Record>& records, float x, float z)
    {
        const auto found = records.find(SectorCellOf(x, z));
        return found != records.end() ? &found->second : nullptr;
    }

    bool LoadFile(std::string_view path, bool scrambled);

    ZoneFile m_zone;
};
