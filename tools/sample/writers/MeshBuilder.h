#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "client/engine/graphics/format/MeshVertex.h"
#include "common/base/math/Color.h"
#include "common/base/math/Matrix.h"

#include <string>
#include <vector>

namespace sample
{
/// All that any mesh format stores; each writer takes what it needs.
struct MeshVertex
{
    CVector3 position;
    CVector3 normal;
    uint32_t color = kOpaqueWhite;
    MeshUv uv;
};

/// Triangles with one texture, clockwise as seen from outside.
struct MeshPart
{
    std::string name;
    std::string texture; ///< Empty for none.
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

using Mesh = std::vector<MeshPart>;

/// Around all vertices; zero without any.
MeshBox BoxOf(const Mesh& mesh);

/// Puts a mesh together from simple shapes. Y is up. Calls chain, and settings hold until they are set again:
///
///     CMeshBuilder builder;
///     builder.Part("walls", "Plaster.dds").TileSize(200).Box({-300, 0, -200}, {300, 350, 200});
///     builder.Part("roof", "Thatch.dds").Cone({0, 350, 0}, 450, 250, 4);
///     install.Write(path, WriteV3S(builder.Take(), V3SKind::Normal));
///
/// Throws when a shape is added before any part, or a part outgrows 16-bit indices.
class CMeshBuilder
{
public:
    /// Starts the part that the following shapes go into.
    CMeshBuilder& Part(std::string name, std::string texture);

    /// Places the following shapes. It may mirror them, and scale them unevenly.
    CMeshBuilder& Transform(const CMatrix& transform);
    CMeshBuilder& Color(uint32_t color);
    /// The length, before the transform, after which the texture repeats. With 0, as at first, it covers each face
    /// once.
    CMeshBuilder& TileSize(float size);
    /// Confines a texture that is not tiled to a rectangle of it.
    CMeshBuilder& TextureRect(MeshUv topLeft, MeshUv bottomRight);

    /// Seen from the side on which the corners run clockwise.
    CMeshBuilder& Triangle(const CVector3& top, const CVector3& bottomRight, const CVector3& bottomLeft);
    CMeshBuilder& Quad(const CVector3& topLeft, const CVector3& topRight, const CVector3& bottomRight,
                       const CVector3& bottomLeft);
    /// Seen from both sides.
    CMeshBuilder& TwoSidedQuad(const CVector3& topLeft, const CVector3& topRight, const CVector3& bottomRight,
                               const CVector3& bottomLeft);

    CMeshBuilder& Box(const CVector3& minimum, const CVector3& maximum);
    /// Closed at both ends, and tapered when the radii differ.
    CMeshBuilder& Cylinder(const CVector3& from, const CVector3& to, float fromRadius, float toRadius, int sides = 8);
    /// Upright on its base.
    CMeshBuilder& Cone(const CVector3& base, float radius, float height, int sides = 8);
    /// An ellipsoid, where the radii differ.
    CMeshBuilder& Sphere(const CVector3& center, const CVector3& radii, int rings = 6, int sides = 8);

    /// The part being built, for changes that no shape offers.
    MeshPart& CurrentPart();

    /// Hands the mesh over and leaves the builder without parts.
    Mesh Take();

private:
    /// A point on the outline of a round shape, in its own axes.
    struct ProfilePoint
    {
        float radius;
        float height;
        float normalOut;
        float normalUp;
    };

    void Revolve(const CMatrix& axes, const std::vector<ProfilePoint>& topToBottom, int sides);
    MeshUv MapTexture(MeshUv share, float width, float height) const;
    uint16_t AddVertex(const CVector3& position, const CVector3& normal, MeshUv uv);
    void AddTriangle(int a, int b, int c);

    Mesh m_mesh;
    CMatrix m_transform;
    CMatrix m_normalTransform;
    bool m_mirrored = false;
    uint32_t m_color = kOpaqueWhite;
    float m_tileSize = 0;
    MeshUv m_textureStart{0, 0};
    MeshUv m_textureEnd{1, 1};
};
} // namespace sample
