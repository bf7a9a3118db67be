/*
 * Turns a GEM file into drawable state: nodes, one flat vertex buffer and textures. `LoadFile`
 * gives each node a slice of `m_vertices`, and `BuildMeshVertices` fills it from the node's
 * current shape, at loading and again when drawing has morphed the shape or needs the unmoved
 * positions back. A slice is found by `firstVertex` and the node's face count, so neither may
 * change after loading.
 */
#include "client/engine/effect/gem/GemObject.h"

#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/math/Color.h"
#include "common/platform/SystemBox.h"

namespace
{
CTexture LoadEffectTexture(std::string_view name)
{
    SetTextureFolder(GetDataPaths().EffectTexturePath);
    CTexture texture;
    texture.Load(name);
    return texture;
}
} // namespace

bool CGemObject::Load(const std::string& path, bool withTextures)
{
    if (!LoadFile(path))
        return false;
    if (m_file.hasCompanion)
    {
        // The companion of "ring.gem" is "ringuv.gem". It goes through `LoadFile`, so a companion
        // of its own is not followed, and its textures are loaded even when `withTextures` is
        // false. If it fails to load, it stays without nodes and `RenderCompanionMesh` returns at
        // once.
        m_companion = std::make_unique<CGemObject>();
        m_companion->LoadFile(std::string(WithoutExtension(path)) + "uv.gem");
        m_companion->LoadTextures();
    }
    if (withTextures)
        LoadTextures();
    return true;
}

bool CGemObject::LoadFile(const std::string& path)
{
    m_fileName = path;
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    if (bytes && !HasGemSignature(*bytes))
        ShowSystemBox(Format("%s is Not Gem File", path), "DodAruvod");
    std::optional<GemFile> file = bytes ? ReadGemFile(*bytes) : std::nullopt;
    if (!file)
        return false;

    m_file = std::move(*file);
    m_hierarchy = CGemHierarchy(m_file.meshes);
    for (const CGemMesh& mesh : m_file.meshes)
    {
        m_nodes.push_back({.shape = mesh.shape, .firstVertex = m_vertices.size()});
        if (mesh.options.hugsGround)
            m_nodes.back().grounded.resize(mesh.shape.positions.size());
        m_vertices.resize(m_vertices.size() + 3 * mesh.faces.size());
        // The slice must exist before it is filled. Growing the vector can move its storage, so
        // spans from `VerticesOf` must not be kept across the resize.
        BuildMeshVertices(m_nodes.size() - 1);
        LoadFrameTextures(m_nodes.size() - 1);
    }
    return true;
}

void CGemObject::LoadTextures()
{
    if (!m_textures.empty())
        return;
    for (const CGemTextureRecord& record : m_file.textures)
    {
        std::vector<CTexture>& set = m_textures.emplace_back();
        // A record without sub-textures becomes a set of one, so that sub-texture 0 finds the
        // record's own texture.
        for (const std::string& name : record.subTextures.empty() ? std::span(&record.name, 1) : record.subTextures)
            set.push_back(LoadEffectTexture(name));
    }
}

void CGemObject::LoadFrameTextures(size_t node)
{
    // "fire00.dds" stands for "fire00.dds", "fire01.dds" and so on.
    constexpr size_t kDigitsFromEnd = 6;

    const CGemMesh& mesh = m_file.meshes[node];
    std::string name = mesh.texture ? m_file.textures[*mesh.texture].name : "";
    // Each round overwrites the same two digits in `name`: for "fire00.dds" they start at 10 - 6 =
    // 4. A node without a texture has an empty name and gets no frames.
    for (int frame = 0; frame < mesh.options.frameCount && name.size() >= kDigitsFromEnd; ++frame)
        m_nodes[node].frameTextures.push_back(
            LoadEffectTexture(name.replace(name.size() - kDigitsFromEnd, 2, Format("%02d", frame))));
}

std::span<NormalVertex> CGemObject::VerticesOf(size_t node)
{
    return std::span(m_vertices).subspan(m_nodes[node].firstVertex, 3 * m_file.meshes[node].faces.size());
}

std::span<const NormalVertex> CGemObject::VerticesOf(size_t node) const
{
    return std::span(m_vertices).subspan(m_nodes[node].firstVertex, 3 * m_file.meshes[node].faces.size());
}

void CGemObject::BuildMeshVertices(size_t node)
{
    const std::span<NormalVertex> vertices = VerticesOf(node);
    if (!m_nodes[node].shown)
    {
        // Zeroed vertices collapse the triangles to a point, so the node can still go through
        // drawing. Without the setting, the vertices keep the last shape that was built.
        if (m_settings.clearHiddenMeshes)
            std::ranges::fill(vertices, NormalVertex{});
        return;
    }

    const GemShape& shape = m_nodes[node].shape;
    auto vertex = vertices.begin();
    for (const GemFace& face : m_file.meshes[node].faces)
    {
        const auto corner = [&](size_t index) { return shape.positions[face.corners[index]]; };
        // One normal for the whole face, from the two edges that leave corner 1. Edges along +X
        // and +Z give (0, -1, 0).
        const CVector3 normal =
            m_settings.lit ? Vec3Cross((corner(0) - corner(1)).GetNormalized(), (corner(2) - corner(1)).GetNormalized())
                           : CVector3{};
        for (size_t index = 0; index < 3; ++index)
        {
            const CVector2 uv = shape.uvs.empty() ? CVector2{} : shape.uvs[face.uvs[index]];
            *vertex++ = {corner(index), normal, uv.x, uv.y};
        }
    }
}

void CGemObject::EnableAllMeshes(bool enable)
{
    for (CGemMesh& mesh : m_file.meshes)
        mesh.options.cullsBackFaces = mesh.options.writesDepth = enable;
}

void CGemObject::SetMeshColor(size_t node, D3DCOLOR color)
{
    m_nodes[node].color = WithAlpha(color, 0xFF);
}

void CGemObject::SetFrameTiming(size_t node, int start, int interval)
{
    m_nodes[node].frameStart = start;
    m_nodes[node].frameInterval = interval;
}
