#pragma once

// What a zone map file places on one sector. Positions and placements are in world space unless stated otherwise.

#include "client/engine/world/format/WorldGrid.h"
#include "common/base/math/Matrix.h"

#include <string>
#include <vector>

struct CMapHeightRecord
{
    SectorHeights heights{};

    bool operator==(const CMapHeightRecord&) const = default;
};

struct CMapWaterRecord
{
    // The rectangle, relative to the sector's origin.
    float left = 0;
    float nearEdge = 0;
    float width = 0;
    float depth = 0;

    float height = 0;
    uint8_t flag = 0; ///< Stored, without effect.
    uint32_t color = 0;

    bool operator==(const CMapWaterRecord&) const = default;
};

struct GroundLayer
{
    std::string colorTexture;  ///< Covers the sector once; its alpha says where the layer shows.
    std::string detailTexture; ///< Repeats many times. Empty ends the list of layers.

    bool operator==(const GroundLayer&) const = default;
};

struct CMapTextureLayerRecord
{
    static constexpr size_t kMaxLayers = 3;

    std::array<GroundLayer, kMaxLayers> layers;

    bool operator==(const CMapTextureLayerRecord&) const = default;
};

/// Stored for the zone editor; the game does not draw it.
struct CMapFlowStripRecord
{
    using Element = std::array<uint32_t, 5>;

    float x = 0;
    float z = 0;
    float angle = 0;
    std::vector<Element> elements;

    bool operator==(const CMapFlowStripRecord&) const = default;
};

struct MapHouse
{
    CMatrix placement;
    int32_t value = 0;
    std::string outsideMesh;
    std::string mediumMesh;
    std::string insideMesh;
    std::string spareName;

    bool operator==(const MapHouse&) const = default;

    /// Less than 1 unit away on each axis.
    bool StandsAt(const CVector3& position) const
    {
        const CVector3 offset = placement.GetTranslation() - position;
        return std::abs(offset.x) < 1 && std::abs(offset.y) < 1 && std::abs(offset.z) < 1;
    }
};

struct CMapHouseRecord
{
    std::vector<MapHouse> houses;

    bool operator==(const CMapHouseRecord&) const = default;
};

/// A building with its furnishings, stored for the zone editor. It belongs to no sector.
struct CMapCompoundRecord
{
    template <class Extra>
    struct Part
    {
        std::string name;
        int32_t value = 0;
        CMatrix placement;
        std::array<Extra, 2> extras{};

        bool operator==(const Part&) const = default;
    };

    std::array<std::string, 4> names;
    std::vector<Part<uint8_t>> flaggedParts;
    std::vector<Part<int32_t>> numberedParts;

    bool operator==(const CMapCompoundRecord&) const = default;
};

/// Stands on height sample (i, j). Laid out as in the file.
struct MapTree
{
    uint8_t kind = 0; ///< The low six bits choose the mesh.
    uint8_t i = 0;
    uint8_t j = 0;

    bool operator==(const MapTree&) const = default;
};

struct CMapTreeRecord
{
    std::vector<MapTree> trees;

    bool operator==(const CMapTreeRecord&) const = default;
};

/// A prop.
struct MapObject
{
    int32_t value = 0;
    std::string mesh;
    CMatrix placement;

    // Set on every object that is read, whatever the file holds.
    bool flagA = true;
    bool flagB = true;

    bool operator==(const MapObject&) const = default;
};

struct CMapObjectRecord
{
    std::vector<MapObject> objects;

    bool operator==(const CMapObjectRecord&) const = default;
};

struct MapEffectScript
{
    CVector3 position;
    CVector3 angles;    ///< Yaw, pitch and roll, in degrees.
    std::string script; ///< Empty places nothing.

    bool operator==(const MapEffectScript&) const = default;
};

struct CMapEffectScriptRecord
{
    std::vector<MapEffectScript> scripts;

    bool operator==(const CMapEffectScriptRecord&) const = default;
};

/// A file may hold other values too.
enum class MapEffectKind : int32_t
{
    ParticleEmitter = 1,
    Flock = 2,
    Gem = 3,
    ShoreWave = 4,
    WaterGrid = 5,
};

/// A map effect object. What its parameter words mean depends on the kind.
struct CMapEffectObjectDesc
{
    MapEffectKind kind{};
    CVector3 position;
    std::string fileName;
    std::array<float, 50> a{};
    std::array<int32_t, 20> b{};
    std::array<int32_t, 2> c{};

    bool operator==(const CMapEffectObjectDesc&) const = default;
};

struct CMapEffectObjectRecord
{
    std::vector<CMapEffectObjectDesc> objects;

    bool operator==(const CMapEffectObjectRecord&) const = default;
};

/// A small light that glows at night.
struct CZoneEffectEntry
{
    CVector3 position;
    CVector3 color;  ///< Red, green and blue, each from 0 to 255.
    float range = 0; ///< The light's reach, and the height span of the effect.

    // Kept with the entry for the zone editor.
    std::array<int32_t, 2> storedCounts{10, 10};
    float storedFactor = 0.95f;
    int32_t storedWord = 16;
    std::string name;

    float level = 0; ///< How high the effect stands within its range; it is drawn while this is above 0.

    bool operator==(const CZoneEffectEntry&) const = default;
};

struct CSectorEffectRecord
{
    std::vector<CZoneEffectEntry> entries;

    bool operator==(const CSectorEffectRecord&) const = default;
};
