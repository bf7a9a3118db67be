#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "client/engine/world/plants/PlantVertices.h"

#include <array>
#include <optional>
#include <vector>

class CTerrain;

/// The lines from the eye to what the view looks at. A plant that stands across one of them, or beside it by
/// `margin`, would hide what the view is for: in a view from the ground the tufts before the eye fill the picture.
/// A view that looks up also looks at all below its target, down to the ground there, where the character stands
/// whose middle it looks at; a view that looks down sees the plants at his feet as they are.
struct PlantSight
{
    CVector3 eye;
    CVector3 target;
    float ground = 0; ///< The height of the ground below the target.
    float margin = 0;

    bool IsCrossedBy(const MeshBox& plant) const;
};

/// The plants on one terrain cell, each two crossed quads.
class CPlantCell
{
public:
    static constexpr int kMaxPlants = 100;

    /// In terrain cells from the world's origin.
    struct Place
    {
        int32_t x = 0;
        int32_t z = 0;

        bool operator==(const Place&) const = default;

        static Place Of(const CVector3& position);
    };

    /// The indices of a cell's plants, the same for every cell: one buffer serves a whole grid.
    static ComPtr<IDirect3DIndexBuffer8> MakeIndices(IDirect3DDevice8* device);

    /// Draws with `indices`, from MakeIndices.
    CPlantCell(IDirect3DDevice8* device, PlantSway sway, IDirect3DIndexBuffer8* indices);

    /// Moves the cell and tries `count` random spots in it; a plant goes wherever the grass table allows one.
    void Generate(const CTerrain& terrain, Place place, int count);
    void Clear() { m_plantCount = 0; }

    /// Advances the sway by `time`, and the fade-in by one step.
    void Tick(float time);

    /// Draws with the caller's states, transforms and vertex shader or format, all but the plants that cross `sight`.
    void Draw(IDirect3DDevice8* device, const std::optional<PlantSight>& sight) const;

    Place GetPlace() const { return m_place; }
    CVector3 GetOrigin() const;
    int GetPlantCount() const { return m_plantCount; }
    /// Around the plants' feet, in world space.
    const MeshBox& GetBox() const { return m_box; }
    float GetPhase() const { return m_phase; }
    /// Its alpha rises from 0 after `Generate`.
    D3DCOLOR GetFadeColor() const { return m_fade.color; }

private:
    struct Fade
    {
        D3DCOLOR color = 0x00FFFFFF;
        uint32_t step = 0x500000;
        uint32_t counter = 0;
    };

    template <class Vertex>
    void Plant(const CTerrain& terrain, int count);

    PlantSway m_sway;
    ComPtr<IDirect3DVertexBuffer8> m_vertices;
    ComPtr<IDirect3DIndexBuffer8> m_indices;

    void DrawPlants(IDirect3DDevice8* device, int first, int count) const;

    Place m_place;
    int m_plantCount = 0;
    MeshBox m_box{};
    /// Around each plant at rest, and around them all, in world space.
    std::array<MeshBox, kMaxPlants> m_plantBoxes{};
    MeshBox m_plantsBox{};
    float m_phase = 0;
    Fade m_fade;
};
