#pragma once

#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/format/ZoneRecords.h"

/// A small pool that ripples where the player stands and mirrors a fixed cube map.
class CWaterGrid
{
public:
    struct Shape
    {
        int pointsX = 0;
        int pointsZ = 0;
        float baseHeight = 0;
        float amplitude = 0; ///< How far a disturbance lifts the water.
        float originX = 0;
        float originZ = 0;
        float spacing = 0;

        /// Of a map effect object of the kind `WaterGrid`.
        static Shape Of(const CMapEffectObjectDesc& desc);

        /// Each side has at least 3 points, and 16-bit indices reach them all.
        bool IsValid() const;
    };

    /// The shape must be valid, and the buffer pool exist.
    CWaterGrid(IDirect3DDevice8* device, const Shape& shape);

    /// Loads them from the effect texture folder. Drawing does not use them. False when the second name is empty.
    bool LoadTextures(std::string_view firstName, std::string_view secondName);

    /// Lifts the point at that position and runs one step. A position off the grid, or (0, 0, 0), calms the water.
    void Disturb(const CVector3& position);

    /// Above the base height.
    double GetHeight(int x, int z) const { return m_heights[IndexOf(x, z)]; }

    /// The middle of the calm surface.
    CVector3 GetMiddle() const;

    void Render(IDirect3DDevice8* device);

private:
    size_t IndexOf(int x, int z) const { return static_cast<size_t>(z) * m_shape.pointsX + x; }
    void Step();
    CVector3 NormalAt(int x, int z) const;
    void CreateIndices();
    void FillVertices();

    Shape m_shape;
    std::vector<double> m_heights;
    std::vector<double> m_previousHeights;

    PooledVertexBuffer m_vertices;
    /// Whether the vertex buffer holds the heights as they are.
    bool m_verticesCurrent = false;
    PooledIndexBuffer m_indices;
    UINT m_triangleCount = 0;
    std::array<CTexture, 2> m_textures;
    ComPtr<IDirect3DCubeTexture8> m_cubeMap;
};
