#pragma once

// Zone map files (".y3s"): a header block, then the heights and ten counted sections of records.

#include "client/engine/world/format/ZoneRecords.h"
#include "common/base/Bytes.h"

#include <map>
#include <optional>

/// The game does not look into the header block, and it is never scrambled.
constexpr size_t kZoneHeaderSize = 256;
constexpr size_t kZoneNameSize = 256;
constexpr size_t kMapEffectFileNameSize = 50;

template <class Record>
using SectorRecords = std::map<SectorCell, Record>;

/// All static content of a zone. Every key is a sector inside the zone.
struct ZoneFile
{
    int32_t nextHouseValue = 0; ///< For the next house that is added while the game runs.
    std::array<int32_t, 3> reserved{};

    SectorRecords<CMapHeightRecord> heights;
    SectorRecords<CMapWaterRecord> water;
    SectorRecords<CMapTextureLayerRecord> textureLayers;
    SectorRecords<CMapFlowStripRecord> flowStrips;
    SectorRecords<CMapHouseRecord> houses;
    std::vector<CMapCompoundRecord> compounds;
    SectorRecords<CMapTreeRecord> trees;
    SectorRecords<CMapObjectRecord> objects;
    SectorRecords<CMapEffectScriptRecord> effectScripts;
    SectorRecords<CMapEffectObjectRecord> effectObjects;
    SectorRecords<CSectorEffectRecord> zoneEffects;

    bool operator==(const ZoneFile&) const = default;
};

/// Reads the plain form; nothing when it is damaged. Records of sectors outside the zone are dropped. Of two records
/// for one sector the later one counts, except among the heights.
std::optional<ZoneFile> ParseZoneFile(ByteView file);

/// Turns a scrambled file into the plain form.
void DescrambleZoneFile(MutableByteView file);
