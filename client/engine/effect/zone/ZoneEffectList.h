#pragma once

#include "client/engine/graphics/debug/Sphere.h"
#include "client/engine/world/format/ZoneRecords.h"

#include <memory>
#include <span>
#include <vector>

class CEffectScript;

/// A light that a zone effect entry casts on what stands near it.
struct ZoneLight
{
    CVector3 position;
    CVector3 color; ///< Each channel 0 to 255.
    float range = 0;
};

/// The small lights that a zone file scatters over one terrain sector. At night one shared effect script is drawn at
/// each entry that is near and in view, scaled and tinted by the entry; characters are lit by the entries near them.
/// Main thread only.
class CZoneEffectList
{
public:
    /// Whether `RenderMarkers` draws; nothing in the client turns it on.
    static inline bool ShowMarkers = false;

    CZoneEffectList();
    ~CZoneEffectList();

    /// The entry keeps the defaults of the words that only the zone editor reads.
    void AddEntry(const CVector3& position, const CVector3& color, float range, std::string_view name, float level);
    /// Also forgets the selection and the script.
    void Clear();
    void Release();

    void SetSector(int32_t sectorX, int32_t sectorZ);
    int32_t GetSectorX() const { return m_sectorX; }
    int32_t GetSectorZ() const { return m_sectorZ; }

    /// Borrowed: the sector owns it and keeps it alive while this list refers to it.
    void SetScript(CEffectScript* script) { m_script = script; }
    CEffectScript* GetScript() const { return m_script; }

    size_t GetCount() const { return m_entries.size(); }
    const CZoneEffectEntry& GetEntry(size_t index) const { return *m_entries[index]; }
    /// Null for none; drawn in red among the markers.
    void Select(const CZoneEffectEntry* entry) { m_selected = entry; }

    /// Steps the shared script once and draws it at every entry that stands within reach and in view.
    void Render();
    /// A sphere of each entry's range and a small cube at its centre.
    void RenderMarkers();

    /// Replaces the near lights by the entries whose reach, plus a margin, takes in that point, in entry order.
    void PickNear(const CVector3& point);
    std::span<const ZoneLight> GetNearLights() const { return m_nearLights; }

private:
    std::vector<std::unique_ptr<CZoneEffectEntry>> m_entries;
    const CZoneEffectEntry* m_selected = nullptr;
    int32_t m_sectorX = 0;
    int32_t m_sectorZ = 0;
    std::vector<ZoneLight> m_nearLights;
    CEffectScript* m_script = nullptr;
    CSphere m_marker;
    bool m_markerMade = false;
};
