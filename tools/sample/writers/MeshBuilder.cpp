/*
 * Builds meshes from simple shapes. The setters only store state, and AddVertex applies it as each
 * vertex is added, so a new setting leaves earlier shapes alone. Box and TwoSidedQuad are made of
 * Quad calls, while Cylinder, Cone and Sphere describe an outline that Revolve turns around an
 * axis. All shapes end in AddVertex and AddTriangle, which append to the last part, so Part has to
 * come before the first shape.
 */
#include "tools/sample/writers/MeshBuilder.h"

#include "common/base/math/Scalar.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace sample
{
namespace
{
/// Bits 0, 1 and 2 of a corner select the maximum of x, y and z.
constexpr int kBoxFaces[6][4] = {{2, 3, 1, 0}, {7, 6, 4, 5}, {6, 2, 0, 4}, {3, 7, 5, 1}, {6, 7, 3, 2}, {0, 1, 5, 4}};

// The inverse transpose keeps normals at right angles to their surface under uneven scaling: a
// scale of 2 along x halves the x of a normal. The transform must have an inverse, so no axis may
// be scaled to 0.
CMatrix NormalTransform(const CMatrix& transform)
{
    return MatrixTranspose(MatrixInverse(transform).value());
}

// Axes whose y runs along the direction, which must not be zero. The cross product needs a helper
// that is not parallel to it, so x replaces z once the direction is close to z. A direction of (0,
// 5, 0) gives right (1, 0, 0) and up (0, 1, 0).
CMatrix AxesAlong(const CVector3& origin, const CVector3& direction)
{
    const CVector3 up = direction.GetNormalized();
    const CVector3 right = Vec3Cross(up, std::abs(up.z) < 0.9f ? kAxisZ : kAxisX).GetNormalized();
    return MatrixFromAxes(right, up, Vec3Cross(right, up), origin);
}
} // namespace

MeshBox BoxOf(const Mesh& mesh)
{
    std::optional<MeshBox> box;
    for (const MeshPart& part : mesh)
    {
        for (const MeshVertex& vertex : part.vertices)
        {
            // The first vertex seeds the box, so that the origin is not drawn in when the mesh
            // lies away from it.
            box = box.value_or(MeshBox{vertex.position, vertex.position});
            box->Include(vertex.position);
        }
    }
    return box.value_or(MeshBox{});
}

CMeshBuilder& CMeshBuilder::Part(std::string name, std::string texture)
{
    m_mesh.push_back({std::move(name), std::move(texture), {}, {}});
    return *this;
}

// Replaces the earlier transform and does not combine with it.
CMeshBuilder& CMeshBuilder::Transform(const CMatrix& transform)
{
    m_transform = transform;
    m_normalTransform = NormalTransform(transform);
    // Negative when the axes change handedness. Scaling x by -1 gives rows 0 and 1 a cross product
    // of (0, 0, -1), and its dot product with row 2 is -1. AddTriangle then turns the triangles
    // round.
    m_mirrored = Vec3Dot(Vec3Cross(transform.Row(0), transform.Row(1)), transform.Row(2)) < 0;
    return *this;
}

CMeshBuilder& CMeshBuilder::Color(uint32_t color)
{
    m_color = color;
    return *this;
}

CMeshBuilder& CMeshBuilder::TileSize(float size)
{
    m_tileSize = size;
    return *this;
}

CMeshBuilder& CMeshBuilder::TextureRect(MeshUv topLeft, MeshUv bottomRight)
{
    m_textureStart = topLeft;
    m_textureEnd = bottomRight;
    return *this;
}

// Width is the length of the base, which must not be zero, and height is the distance of the top
// from it. For the base (0, 0, 0) to (4, 0, 0) and the top (1, 3, 0) the cross product has length
// 12, so the height is 3 and the top lies at share 4 / 16 = 0.25 of the base.
CMeshBuilder& CMeshBuilder::Triangle(const CVector3& top, const CVector3& bottomRight, const CVector3& bottomLeft)
{
    const CVector3 base = bottomRight - bottomLeft;
    const CVector3 area = Vec3Cross(bottomRight - top, bottomLeft - top);
    const CVector3 normal = area.GetNormalized();
    const float width = base.Length();
    const float height = area.Length() / width;
    const float topShare = Vec3Dot(top - bottomLeft, base) / base.LengthSquared();

    const int first = AddVertex(top, normal, MapTexture({topShare, 0}, width, height));
    AddVertex(bottomRight, normal, MapTexture({1, 1}, width, height));
    AddVertex(bottomLeft, normal, MapTexture({0, 1}, width, height));
    AddTriangle(first, first + 1, first + 2);
    return *this;
}

CMeshBuilder& CMeshBuilder::Quad(const CVector3& topLeft, const CVector3& topRight, const CVector3& bottomRight,
                                 const CVector3& bottomLeft)
{
    // The cross product of the diagonals still gives a normal when two neighbouring corners
    // coincide.
    const CVector3 normal = Vec3Cross(bottomRight - topLeft, bottomLeft - topRight).GetNormalized();
    // Tiling is measured along the bottom and left edges only, so it stretches where the opposite
    // edges differ in length.
    const float width = Vec3Distance(bottomLeft, bottomRight);
    const float height = Vec3Distance(bottomLeft, topLeft);

    const int first = AddVertex(topLeft, normal, MapTexture({0, 0}, width, height));
    AddVertex(topRight, normal, MapTexture({1, 0}, width, height));
    AddVertex(bottomRight, normal, MapTexture({1, 1}, width, height));
    AddVertex(bottomLeft, normal, MapTexture({0, 1}, width, height));
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
    return *this;
}

CMeshBuilder& CMeshBuilder::TwoSidedQuad(const CVector3& topLeft, const CVector3& topRight, const CVector3& bottomRight,
                                         const CVector3& bottomLeft)
{
    // The second quad swaps left and right, which reverses its winding and normal and lets the
    // texture read the right way round from behind too.
    return Quad(topLeft, topRight, bottomRight, bottomLeft).Quad(topRight, topLeft, bottomLeft, bottomRight);
}

CMeshBuilder& CMeshBuilder::Box(const CVector3& minimum, const CVector3& maximum)
{
    // Corner 5 has bits 0 and 2 set: maximum x, minimum y, maximum z. Minimum must be the lower on
    // each axis, since swapping one axis turns the faces inside out.
    const auto corner = [&](int bits) {
        return CVector3{bits & 1 ? maximum.x : minimum.x, bits & 2 ? maximum.y : minimum.y,
                        bits & 4 ? maximum.z : minimum.z};
    };
    for (const auto& face : kBoxFaces)
        Quad(corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3]));
    return *this;
}

CMeshBuilder& CMeshBuilder::Cylinder(const CVector3& from, const CVector3& to, float fromRadius, float toRadius,
                                     int sides)
{
    const CMatrix axes = AxesAlong(from, to - from);
    const float length = Vec3Distance(from, to);
    // The side normal leans by the difference of the radii. With radii 3 and 0 and length 4 the
    // outline runs by (3, -4), and the normal (4, 3) is at right angles to it. AddVertex brings it
    // to unit length.
    const float taper = fromRadius - toRadius;
    // Each cap is a Revolve of its own, so its rim has separate vertices with straight normals and
    // the edge stays sharp. The bottom cap runs from rim to centre and the top cap from centre to
    // rim, to face outwards. A radius of 0 needs no cap.
    if (fromRadius > 0)
        Revolve(axes, {{fromRadius, 0, 0, -1}, {0, 0, 0, -1}}, sides);
    if (toRadius > 0)
        Revolve(axes, {{0, length, 0, 1}, {toRadius, length, 0, 1}}, sides);
    Revolve(axes, {{toRadius, length, length, taper}, {fromRadius, 0, length, taper}}, sides);
    return *this;
}

CMeshBuilder& CMeshBuilder::Cone(const CVector3& base, float radius, float height, int sides)
{
    return Cylinder(base, base + kAxisY * height, radius, 0, sides);
}

CMeshBuilder& CMeshBuilder::Sphere(const CVector3& center, const CVector3& radii, int rings, int sides)
{
    std::vector<ProfilePoint> profile;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float angle = kPi * ring / rings;
        // The sine of a rounded pi is not exactly 0, and Revolve recognises a pole by its radius
        // of 0.
        const float out = ring == rings ? 0 : std::sin(angle);
        profile.push_back({out * radii.x, std::cos(angle) * radii.x, out, std::cos(angle)});
    }
    // The outline is a true sphere of radius radii.x, stretched afterwards: radii (2, 4, 2) scale
    // by (1, 2, 1). So radii.x must not be 0, and tiles are measured before the stretch.
    Revolve(MatrixScaling(radii / radii.x) * MatrixTranslation(center), profile, sides);
    return *this;
}

// The reference holds only until the next Part or Take, as adding a part may move the others.
MeshPart& CMeshBuilder::CurrentPart()
{
    if (m_mesh.empty())
        throw std::logic_error("a mesh needs a part before its shapes");
    return m_mesh.back();
}

// Transform, colour and texture settings stay in force for the next mesh.
Mesh CMeshBuilder::Take()
{
    return std::exchange(m_mesh, {});
}

// Lays a grid of sides + 1 vertices for each outline point and joins neighbouring rings. The
// outline needs at least two different points and must run from top to bottom as seen from
// outside, or the triangles face inwards.
void CMeshBuilder::Revolve(const CMatrix& axes, const std::vector<ProfilePoint>& topToBottom, int sides)
{
    std::vector<float> distances{0};
    // The widest circumference sets the tiling. Radius 50 gives about 314; with a tile size of 200
    // that rounds to 2 tiles, so the girth becomes 400 and the texture runs round twice.
    float girth = kTwoPi * topToBottom[0].radius;
    for (size_t i = 1; i < topToBottom.size(); ++i)
    {
        const ProfilePoint& point = topToBottom[i];
        distances.push_back(distances.back() + std::hypot(point.radius - topToBottom[i - 1].radius,
                                                          point.height - topToBottom[i - 1].height));
        girth = std::max(girth, kTwoPi * point.radius);
    }
    // A whole number of tiles around, so that the seam does not show.
    if (m_tileSize > 0)
        girth = std::max(1.0f, std::round(girth / m_tileSize)) * m_tileSize;

    const CMatrix normalAxes = NormalTransform(axes);
    for (size_t ring = 0; ring < topToBottom.size(); ++ring)
    {
        const ProfilePoint& point = topToBottom[ring];
        for (int side = 0; side <= sides; ++side)
        {
            // The last column wraps to angle 0 and meets the first exactly, but needs its own
            // vertices because its texture share is 1, not 0.
            const float angle = kTwoPi * (side % sides) / sides;
            const CVector3 out{std::cos(angle), 0, std::sin(angle)};
            const MeshUv share{static_cast<float>(side) / sides, distances[ring] / distances.back()};
            const int here = AddVertex(Vec3TransformPoint(out * point.radius + kAxisY * point.height, axes),
                                       Vec3TransformNormal(out * point.normalOut + kAxisY * point.normalUp, normalAxes),
                                       MapTexture(share, girth, distances.back()));
            // The first ring and the first column have no cell behind them to fill.
            if (ring == 0 || side == 0)
                continue;

            // The same column one ring up. With 8 sides a ring has 9 vertices: for here = 10,
            // above is 1, and the cell becomes (0, 1, 9) and (1, 10, 9).
            const int above = here - (sides + 1);
            // On a ring of radius 0 neighbouring vertices coincide, so one of the two triangles
            // would have no area and is left out.
            if (topToBottom[ring - 1].radius > 0)
                AddTriangle(above - 1, above, here - 1);
            if (point.radius > 0)
                AddTriangle(above, here, here - 1);
        }
    }
}

MeshUv CMeshBuilder::MapTexture(MeshUv share, float width, float height) const
{
    // A tile size overrules the texture rectangle. Share 0.5 of a width of 400 with tiles of 200
    // gives u = 1.
    if (m_tileSize > 0)
        return {share.u * width / m_tileSize, share.v * height / m_tileSize};
    return {Lerp(m_textureStart.u, m_textureEnd.u, share.u), Lerp(m_textureStart.v, m_textureEnd.v, share.v)};
}

uint16_t CMeshBuilder::AddVertex(const CVector3& position, const CVector3& normal, MeshUv uv)
{
    std::vector<MeshVertex>& vertices = CurrentPart().vertices;
    // Checked before adding, so a part can reach 65536 vertices, the last with index 65535.
    if (vertices.size() > UINT16_MAX)
        throw std::length_error("too many vertices in mesh part " + CurrentPart().name);
    vertices.push_back({Vec3TransformPoint(position, m_transform),
                        Vec3TransformNormal(normal, m_normalTransform).GetNormalized(), m_color, uv});
    return static_cast<uint16_t>(vertices.size() - 1);
}

// A mirroring transform reverses the winding, and swapping b and c restores it.
void CMeshBuilder::AddTriangle(int a, int b, int c)
{
    for (const int index : {a, m_mirrored ? c : b, m_mirrored ? b : c})
        CurrentPart().indices.push_back(static_cast<uint16_t>(index));
}
} // namespace sample
