/*
 * Serialises a node mesh into one block of bytes: a padded header, then sections for textures,
 * parts and, if there are any, nodes. WriteSmr passes a single byte writer down through the
 * helpers, so the order of their calls is the layout of the file. Counts and flags go out ahead of
 * the data they describe, and each optional block is written under the same condition as its flag.
 */
#include "tools/sample/writers/SmrWriter.h"

#include "client/engine/graphics/format/MeshRecords.h"
#include "common/base/ByteWriter.h"

namespace sample
{
namespace
{
constexpr float kVersion = 1;
constexpr size_t kHeaderSize = 52;

void WritePart(CByteWriter& out, const SmrPart& part)
{
    out.I32(0).I32(part.texture).U32(part.vertices.size()).U32(part.indices.size());
    // The two flags follow different rules. Morph keys count as present only if there are some,
    // while a list of morph targets that is set but empty still raises its flag and writes a count
    // of zero.
    out.Bool32(!part.morphKeys.empty()).Bool32(part.morphTargets.has_value());
    out.FixedText(part.name, kMeshNameSize).Values(part.indices).Values(part.vertices);
    if (!part.morphKeys.empty())
    {
        out.U32(part.morphKeys.size());
        for (const auto& key : part.morphKeys)
            out.I32(key.time).Values(key.value);
    }
    if (part.morphTargets)
    {
        out.U32(part.morphTargets->size());
        for (const SmrMorphTarget& target : *part.morphTargets)
            out.FixedText(target.name, kMeshNameSize)
                .I32(0)
                .U32(target.deltas.size())
                .Values(target.deltas)
                .Values(target.vertices);
    }
}

template <typename Value>
void WriteTrack(CByteWriter& out, const SmrTrack<Value>& track)
{
    for (const SmrKey<Value>& key : track)
        out.Value(key.value).I32(key.time);
}

void WriteKeyframes(CByteWriter& out, const SmrKeyframes& keys)
{
    // This order of position, rotation, scale and visibility is repeated by the flags, the counts
    // and the WriteTrack calls below, so a change to one needs the same change in the others.
    const size_t counts[] = {keys.position.size(), keys.rotation.size(), keys.scale.size(), keys.visibility.size()};
    for (const size_t count : counts)
        out.Bool32(count > 0);
    for (const size_t count : counts)
        out.U32(count).I32(0);
    out.Bool32(!keys.transform.empty()).U32(keys.transform.size());

    WriteTrack(out, keys.position);
    WriteTrack(out, keys.rotation);
    WriteTrack(out, keys.scale);
    WriteTrack(out, keys.visibility);
    out.Values(keys.transform);
}

void WriteSkin(CByteWriter& out, const SmrSkin& skin)
{
    out.U32(skin.rigid.size()).U32(skin.weighted.size());
    // A rigid binding follows one bone, so only the first entry is used and its weight is not
    // written. A binding without bones makes `at` throw.
    for (const SmrBinding& binding : skin.rigid)
        out.I32(binding.part).I32(binding.vertex).FixedText(binding.bones.at(0).bone, kMeshNameSize).I32(0).I32(0);
    for (const SmrBinding& binding : skin.weighted)
    {
        out.I32(binding.part).I32(binding.vertex).U32(binding.bones.size());
        for (const SmrBoneWeight& entry : binding.bones)
            out.FixedText(entry.bone, kMeshNameSize).I32(0).F32(entry.weight).I32(0);
    }
}

// Writes a node and then its whole subtree, parents before children. If nodes 1 and 2 hang from 0
// and node 3 from 1, the order is 0, 1, 3, 2, which is why each record carries its own index. The
// parents must form a tree, as a cycle reached from node 0 would recurse without end.
void WriteNodeTree(CByteWriter& out, const std::vector<SmrNode>& nodes, size_t index)
{
    std::vector<size_t> children;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        if (nodes[i].parent == index)
            children.push_back(i);
    }

    const SmrNode& node = nodes[index];
    out.U32(index).U32(children.size()).Zeros(3 * sizeof(int32_t));
    out.Bool32(node.keyframes.has_value()).Bool32(node.worldSpace).Bool32(node.skin.has_value());
    out.FixedText(node.name, kMeshNameSize).Value(node.rest).Value(node.bind);
    if (node.keyframes)
        WriteKeyframes(out, *node.keyframes);
    if (node.skin)
        WriteSkin(out, *node.skin);
    for (const size_t child : children)
        WriteNodeTree(out, nodes, child);
}
} // namespace

// Copies position, normal and texture coordinates but drops the vertex colour. The caller supplies
// `texture`, and the morph data is left as SmrPart initialises it.
SmrPart ToSmrPart(const MeshPart& part, int32_t texture)
{
    SmrPart result;
    result.name = part.name;
    result.texture = texture;
    result.indices = part.indices;
    for (const MeshVertex& vertex : part.vertices)
        result.vertices.push_back({vertex.position, vertex.normal, vertex.uv});
    return result;
}

Bytes WriteSmr(const SmrFile& file)
{
    // Textures and parts are written even when empty, so the count is 2, or 3 with nodes. It has
    // to agree with the sections written below.
    const int32_t sectionCount = file.nodes.empty() ? 2 : 3;
    CByteWriter out;
    // The five fields take 20 bytes, and padding fills the header up to 52.
    out.F32(kVersion).I32(sectionCount).I32(0).I32(file.startTime).I32(file.endTime).PadTo(kHeaderSize);

    out.Value(SmrSection::Textures).U32(file.textures.size());
    for (const std::string& texture : file.textures)
        out.FixedText(texture, kMeshNameSize);

    out.Value(SmrSection::Parts).U32(file.parts.size());
    for (const SmrPart& part : file.parts)
        WritePart(out, part);

    if (!file.nodes.empty())
    {
        // The count covers the whole list, but the walk writes only what it reaches from node 0,
        // so each node must lead up to that root.
        out.Value(SmrSection::Nodes).U32(file.nodes.size());
        WriteNodeTree(out, file.nodes, 0);
    }
    return out.Take();
}
} // namespace sample
