/*
 * Replaces the records of the current zone as a whole and edits its houses one at a time. Both
 * loaders go through LoadFile, which reads, descrambles if asked, parses, stores the result
 * through SetZone and then selects the sounds. Houses are filed under the sector of their
 * position, so adding and removing look at that one sector only.
 */
#include "client/engine/world/zone/MapStorage.h"

#include "client/engine/world/zone/ZoneSounds.h"
#include "common/base/File.h"
#include "common/platform/RenderOption.h"

namespace
{
constexpr std::string_view kPlainDetailTexture = "detail.dds";

// The new record is built in full before it replaces the old one, so the first colour texture is
// copied out in time. The other layers end up empty.
void KeepFirstLayer(CMapTextureLayerRecord& record)
{
    record = {{GroundLayer{record.layers[0].colorTexture, std::string(kPlainDetailTexture)}}};
}
} // namespace

bool CMapStorage::Load(std::string_view path)
{
    return LoadFile(path, false);
}

bool CMapStorage::LoadScrambled(std::string_view path)
{
    return LoadFile(path, true);
}

bool CMapStorage::LoadFile(std::string_view path, bool scrambled)
{
    std::optional<Bytes> file = ReadWholeFile(path);
    // Leaves before SetZone, so the old zone and its sounds stay.
    if (!file)
        return false;
    if (scrambled)
        DescrambleZoneFile(*file);

    std::optional<ZoneFile> zone = ParseZoneFile(*file);
    const bool isIntact = zone.has_value();
    // A damaged file does not return early: an empty zone takes the place of the old one, and the
    // sounds still change to those of the path.
    SetZone(std::move(zone).value_or(ZoneFile{}));
    SelectZoneSounds(path);
    return isIntact;
}

void CMapStorage::SetZone(ZoneFile zone)
{
    m_zone = std::move(zone);
    // The option counts only at this moment. The dropped layers are gone from memory, so turning
    // it on later shows nothing new until a zone is set again.
    if (!GetRenderOption().terrainLayers)
    {
        for (auto& [cell, record] : m_zone.textureLayers)
            KeepFirstLayer(record);
    }
}

void CMapStorage::AddHouse(const CVector3& position, std::string_view outsideMesh, std::string_view mediumMesh,
                           std::string_view insideMesh, std::string_view spareName)
{
    const SectorCell cell = SectorCellOf(position);
    // Tested before the lookup below, which creates a missing record and would otherwise leave one
    // without houses.
    if (!cell.IsInZone() || (outsideMesh.empty() && spareName.empty()))
        return;

    m_zone.houses[cell].houses.push_back({MatrixTranslation(position), m_zone.nextHouseValue, std::string(outsideMesh),
                                          std::string(mediumMesh), std::string(insideMesh), std::string(spareName)});
    // The value comes from the file, and so may be the largest there is.
    m_zone.nextHouseValue = static_cast<int32_t>(static_cast<uint32_t>(m_zone.nextHouseValue) + 1);
}

void CMapStorage::RemoveHouse(const CVector3& position, std::string_view outsideMesh)
{
    const auto record = m_zone.houses.find(SectorCellOf(position));
    if (record == m_zone.houses.end())
        return;

    std::vector<MapHouse>& houses = record->second.houses;
    std::erase_if(houses,
                  [&](const MapHouse& house) { return house.outsideMesh == outsideMesh && house.StandsAt(position); });
    // Without its last house the record goes too, so GetHouseRecord gives null and not an empty
    // list. The reference to the houses is invalid from then on.
    if (houses.empty())
        m_zone.houses.erase(record);
}
