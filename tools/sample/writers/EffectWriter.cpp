/*
 * Writes two effect formats. WriteEffect produces a binary list of elements, where Layout hands
 * the fields of each element body to CFieldWriter, so their order is decided by Layout and only
 * their encoding here. WriteGem mixes text and binary: counts and names stand in text blocks of
 * fixed size, and raw arrays follow them with no further marks. A count in a text block must
 * therefore match the array written later.
 */
#include "tools/sample/writers/EffectWriter.h"

#include "client/engine/effect/format/EffectLayout.h"
#include "common/base/ByteWriter.h"
#include "common/base/Format.h"

namespace sample
{
namespace
{
constexpr size_t kBlockSize = 256;

// The length byte includes the terminator: "abc" gives 4, the three letters and a zero, while an
// empty name is a single 0. A name can have at most 254 characters, or the length no longer fits
// its byte.
void WriteName(CByteWriter& out, std::string_view name)
{
    if (name.empty())
        out.U8(0);
    else
        out.U8(static_cast<uint8_t>(name.size() + 1)).TerminatedText(name);
}

// Overloads of Write pick the encoding by type: a flag takes four bytes, a track is a count with
// its keys, and other values go out as they are.
class CFieldWriter
{
public:
    explicit CFieldWriter(CByteWriter& out) : m_out(out) {}

    template <class... T>
    void operator()(const T&... fields)
    {
        (Write(fields), ...);
    }

    void MeshName(const MeshBody& body) { WriteName(m_out, body.fileName); }

private:
    // Being no template, this wins for an exact bool. Numbers still go to the general template,
    // which fits them without a conversion.
    void Write(bool flag) { m_out.Bool32(flag); }

    template <class T>
    void Write(const CKeyframeTrack<T>& track)
    {
        // The count has 16 bits, so a track can hold up to 65535 keys.
        m_out.U16(static_cast<uint16_t>(track.Keys().size()));
        for (const auto& key : track.Keys())
            m_out.U16(key.frame).Value(key.value);
    }

    template <class T>
    void Write(const T& value)
    {
        m_out.Value(value);
    }

    CByteWriter& m_out;
};

void WriteTextureName(CByteWriter& out, std::string_view name, size_t subTextureCount)
{
    out.FixedText(name, kBlockSize).U32(static_cast<uint32_t>(subTextureCount)).U32(0);
}

// Indexes are stored as floats, which are exact up to 16777216. Texture indexes of all faces come
// first, then for each face its corners and sub-texture: corners 0, 1, 2 with sub-texture 0 give
// 0.0, 1.0, 2.0, 0.0. Morph keys pass no faces and so get only the coordinates and the positions,
// which are written twice.
void WriteGeometry(CByteWriter& out, const GemShape& shape, std::span<const GemFace> faces)
{
    const auto writeIndices = [&](const std::array<uint32_t, 3>& indices) {
        for (const uint32_t index : indices)
            out.F32(static_cast<float>(index));
    };
    out.Values(shape.uvs);
    for (const GemFace& face : faces)
        writeIndices(face.uvs);
    for (const GemFace& face : faces)
    {
        writeIndices(face.corners);
        out.F32(static_cast<float>(face.subTexture));
    }
    out.Values(shape.positions).Values(shape.positions);
}

void WriteMesh(CByteWriter& out, const GemFile& gem, const CGemMesh& mesh)
{
    // The first number tells whether a block with the parent's name follows the mesh's own. A mesh
    // without a texture gets -1.
    out.FixedText(Format("%d\n%d\n%d\n0\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n", mesh.parent.has_value(), mesh.shape.uvs.size(),
                         mesh.faces.size(), mesh.texture ? static_cast<int>(*mesh.texture) : -1, mesh.morphKeys.size(),
                         mesh.positionKeys.size(), mesh.rotationKeys.size(), mesh.scaleKeys.size(),
                         mesh.shape.positions.size(), mesh.alphaKeys.size()),
                  kBlockSize);
    out.FixedText(mesh.name, kBlockSize);
    // The parent is an index into gem.meshes and must be valid; the file names the parent instead.
    if (mesh.parent)
        out.FixedText(gem.meshes[*mesh.parent].name, kBlockSize);
    for (int row = 0; row < 4; ++row)
        out.Value(mesh.matrix.Row(row));

    WriteGeometry(out, mesh.shape, mesh.faces);
    out.Values(mesh.positionKeys).Values(mesh.rotationKeys).Values(mesh.scaleKeys).Values(mesh.alphaKeys);
    for (const GemMorphKey& key : mesh.morphKeys)
    {
        out.FixedText(Format("%d\n0\n%d\n", key.shape.uvs.size(), key.shape.positions.size()), kBlockSize)
            .I32(key.time);
        WriteGeometry(out, key.shape, {});
    }
}
} // namespace

// Takes a copy, since Layout receives the bodies as mutable references.
Bytes WriteEffect(EffectFile effect)
{
    CByteWriter out;
    CFieldWriter fields(out);
    out.U32(effect.frameCount)
        .U32(effect.frameInterval)
        .F32(effect.frameStep)
        .U16(static_cast<uint16_t>(effect.elements.size()));
    for (ElementRecord& element : effect.elements)
    {
        // The position of the body's type in the variant is the type number in the file, so
        // reordering the variant's types would change the format.
        WriteName(out.U16(static_cast<uint16_t>(element.body.index())), element.textureName);
        out.I32(element.startFrame).I32(element.endFrame);
        std::visit([&](auto& body) { Layout(fields, body); }, element.body);
    }
    return out.Take();
}

Bytes WriteGem(const GemFile& gem)
{
    CByteWriter out;
    out.FixedText("GemDataFile\n", kBlockSize);
    out.FixedText(Format("%d\n%d\n%d\n%d\n%d\n", gem.restartTime, gem.endTime, gem.timeScale, gem.meshes.size(),
                         gem.textures.size()),
                  kBlockSize);
    for (const CGemTextureRecord& texture : gem.textures)
    {
        WriteTextureName(out, texture.name, texture.subTextures.size());
        for (const std::string& name : texture.subTextures)
            WriteTextureName(out, name, 0);
    }
    for (const CGemMesh& mesh : gem.meshes)
        WriteMesh(out, gem, mesh);

    out.Bool32(gem.hasCompanion);
    // One zero vector for each face, mesh after mesh, behind the data of all meshes.
    for (const CGemMesh& mesh : gem.meshes)
        out.Zeros(mesh.faces.size() * sizeof(CVector3));
    return out.Take();
}
} // namespace sample
