/*
 * Parses a mesh file in one forward pass: a fixed header, then sections of textures, parts or a
 * node tree, each read by its own function. All of them share one reader, so every field must be
 * consumed in file order, including those that are not kept. Damage is recorded in the reader
 * rather than returned; loops stop on it, and `ParseSmr` turns it into an empty result at the end.
 * Checks that need several sections wait until all have been read.
 */
#include "client/engine/graphics/format/SmrFile.h"

#include "client/engine/graphics/format/MeshRecords.h"

#include <iterator>

namespace
{
// The sizes below are the least that a record takes in the file, without the lists that follow it.
// They must be kept in step with the functions that read the records.
constexpr size_t kWord = 4;
constexpr size_t kSectionHeaderSize = 2 * kWord;
constexpr size_t kPartHeaderSize = 6 * kWord + kMeshNameSize;
constexpr size_t kMorphTargetHeaderSize = kMeshNameSize + 2 * kWord;
constexpr size_t kNodeHeaderSize = 8 * kWord + kMeshNameSize + sizeof(SmrTransform) + sizeof(CMatrix);
constexpr size_t kRigidBindingSize = 4 * kWord + kMeshNameSize;
constexpr size_t kWeightedBindingHeaderSize = 3 * kWord;
constexpr size_t kBoneWeightSize = kMeshNameSize + 3 * kWord;

/// The layout of every key in the file but the transform keys, which are stored as `SmrKey`.
template <typename Value>
struct TimeLastKey
{
    Value value;
    int32_t time;
};

// These structs are read as whole records, so their sizes must equal those in the file.
// `SmrTransform` is 15 floats, hence 60 bytes, and a key adds 4 for its time.
static_assert(sizeof(SmrTransform) == 60 && sizeof(SmrKey<SmrTransform>) == 64 && sizeof(CMatrix) == 64);
static_assert(sizeof(TimeLastKey<CVector3>) == 16 && sizeof(TimeLastKey<CQuaternion>) == 20);

bool ReadFlag(CByteReader& in)
{
    // Exactly 1 means set; any other number, even a nonzero one, reads as false.
    return in.I32() == 1;
}

/// Reads up to `count` records with `read`, stopping at the first damage.
template <typename Read>
auto ReadEach(CByteReader& in, int32_t count, size_t minimumSize, Read read)
{
    std::vector<decltype(read(in))> records;
    for (size_t left = in.Count(count, minimumSize); left > 0 && in.Ok(); --left)
        records.push_back(read(in));
    return records;
}

SmrMorphTarget ReadMorphTarget(CByteReader& in, size_t vertexCount)
{
    SmrMorphTarget target;
    target.name = ReadMeshName(in);
    in.Skip(kWord);
    const int32_t count = in.I32();
    // One count serves two lists stored one after the other: first all deltas, then all vertex
    // indices.
    target.deltas = in.Vector<CVector3>(count);
    target.vertices = in.Vector<int32_t>(count);
    for (const int32_t vertex : target.vertices)
        in.Require(IsIndexInto(vertex, vertexCount));
    return target;
}

SmrPart ReadPart(CByteReader& in)
{
    SmrPart part;
    in.Skip(kWord);
    part.texture = in.I32();
    const int32_t vertexCount = in.I32();
    const int32_t indexCount = in.I32();
    const bool hasMorphKeys = ReadFlag(in);
    const bool hasMorphTargets = ReadFlag(in);
    part.name = ReadMeshName(in);
    part.indices = in.Vector<uint16_t>(indexCount);
    part.vertices = in.Vector<NodeMeshVertex>(vertexCount);
    // Compares with the vertices actually read, not with the count that the file claims.
    in.Require(AreIndicesBelow(part.indices, part.vertices.size()));

    if (hasMorphKeys)
    {
        part.morphKeys = ReadEach(in, in.I32(), kWord, [&](CByteReader&) {
            // Each key stores its time and then a full set of the part's vertices. Braces evaluate
            // their contents from left to right, which keeps the two reads in file order.
            return SmrKey<std::vector<NodeMeshVertex>>{in.I32(), in.Vector<NodeMeshVertex>(vertexCount)};
        });
    }
    if (hasMorphTargets)
    {
        part.morphTargets = ReadEach(in, in.I32(), kMorphTargetHeaderSize,
                                     [&](CByteReader&) { return ReadMorphTarget(in, part.vertices.size()); });
    }
    return part;
}

/// The keys are in the file whenever their count is positive, but count only when the track is flagged present.
template <typename Value, typename Stored = TimeLastKey<Value>>
SmrTrack<Value> ReadTrack(CByteReader& in, bool present, int32_t count)
{
    SmrTrack<Value> track;
    // Keys of an absent track are still read, because the next track starts after them: 3
    // unflagged rotation keys take 3 * 20 = 60 bytes. A negative count is taken as 0.
    for (const Stored& key : in.Vector<Stored>(std::max(count, 0)))
    {
        if (present)
            track.push_back({key.time, key.value});
    }
    return track;
}

SmrKeyframes ReadKeyframes(CByteReader& in)
{
    const auto readCount = [&] {
        const int32_t count = in.I32();
        in.Skip(kWord);
        return count;
    };
    const bool hasPosition = ReadFlag(in);
    const bool hasRotation = ReadFlag(in);
    const bool hasScale = ReadFlag(in);
    const bool hasVisibility = ReadFlag(in);
    const int32_t positionCount = readCount();
    const int32_t rotationCount = readCount();
    const int32_t scaleCount = readCount();
    const int32_t visibilityCount = readCount();
    const bool hasTransform = ReadFlag(in);
    const int32_t transformCount = in.I32();
    // All counts come before the first key, and the tracks then follow in the order of these
    // initializers, which therefore must not be rearranged.
    return {
        .position = ReadTrack<CVector3>(in, hasPosition, positionCount),
        .rotation = ReadTrack<CQuaternion>(in, hasRotation, rotationCount),
        .scale = ReadTrack<CVector3>(in, hasScale, scaleCount),
        .visibility = ReadTrack<float>(in, hasVisibility, visibilityCount),
        .transform = ReadTrack<SmrTransform, SmrKey<SmrTransform>>(in, hasTransform, transformCount),
    };
}

SmrBinding ReadRigidBinding(CByteReader& in)
{
    SmrBinding binding{.part = in.I32(), .vertex = in.I32(), .bones = {{.bone = ReadMeshName(in)}}};
    in.Skip(2 * kWord);
    return binding;
}

SmrBoneWeight ReadBoneWeight(CByteReader& in)
{
    SmrBoneWeight entry{.bone = ReadMeshName(in)};
    in.Skip(kWord);
    entry.weight = in.F32();
    in.Skip(kWord);
    return entry;
}

SmrBinding ReadWeightedBinding(CByteReader& in)
{
    return {.part = in.I32(), .vertex = in.I32(), .bones = ReadEach(in, in.I32(), kBoneWeightSize, ReadBoneWeight)};
}

SmrSkin ReadSkin(CByteReader& in)
{
    // Both counts precede both lists, so they have to be read before either list.
    const int32_t rigidCount = in.I32();
    const int32_t weightedCount = in.I32();
    return {.rigid = ReadEach(in, rigidCount, kRigidBindingSize, ReadRigidBinding),
            .weighted = ReadEach(in, weightedCount, kWeightedBindingHeaderSize, ReadWeightedBinding)};
}

void ReadNodeTree(CByteReader& in, std::optional<size_t> parent, int depth, std::vector<SmrNode>& nodes)
{
    // Bounds the recursion, whose depth is set by the file. The root has depth 1, so 128 levels
    // are accepted.
    if (depth > kMaxSmrTreeDepth)
        return in.Fail();

    const size_t self = nodes.size();
    // This reference is good only until the children are read, since they grow the same vector and
    // may move it. Everything is therefore stored in the node before that loop, and children are
    // given the index `self` instead.
    SmrNode& node = nodes.emplace_back();
    node.parent = parent;
    in.Skip(kWord); // The identifier: nodes are found by name.
    const int32_t childCount = in.I32();
    in.Skip(3 * kWord);
    const bool hasKeyframes = ReadFlag(in);
    node.worldSpace = ReadFlag(in);
    const bool hasSkin = ReadFlag(in);
    node.name = ReadMeshName(in);
    node.rest = in.Value<SmrTransform>();
    node.bind = in.Value<CMatrix>();
    if (hasKeyframes)
        node.keyframes = ReadKeyframes(in);
    if (hasSkin)
        node.skin = ReadSkin(in);

    // The children follow the node's keyframes and skin, although their count stands near the
    // start of its record.
    for (size_t left = in.Count(childCount, kNodeHeaderSize); left > 0 && in.Ok(); --left)
        ReadNodeTree(in, self, depth + 1, nodes);
}

template <typename Record>
void Append(std::vector<Record>& list, std::vector<Record> more)
{
    std::move(more.begin(), more.end(), std::back_inserter(list));
}

void ReadSection(CByteReader& in, SmrFile& file)
{
    const auto kind = static_cast<SmrSection>(in.I32());
    const int32_t count = in.I32();
    switch (kind)
    {
    case SmrSection::Textures:
        return Append(file.textures, ReadMeshNames(in, count));
    case SmrSection::Parts:
        return Append(file.parts, ReadEach(in, count, kPartHeaderSize, ReadPart));
    case SmrSection::Nodes:
        // A later node section replaces an earlier one, so the list has a single root, whereas
        // textures and parts accumulate over sections.
        file.nodes.clear();
        return ReadNodeTree(in, std::nullopt, 1, file.nodes);
    }
}
} // namespace

std::optional<SmrFile> ParseSmr(ByteView bytes)
{
    CByteReader in(bytes);
    SmrFile file;
    in.Skip(kWord);
    const int32_t sectionCount = in.I32();
    in.Skip(kWord);
    file.startTime = in.I32();
    file.endTime = in.I32();
    // With these, 13 words or 52 bytes precede the first section.
    in.Skip(8 * kWord);

    for (size_t left = in.Count(sectionCount, kSectionHeaderSize); left > 0 && in.Ok(); --left)
        ReadSection(in, file);

    // Checked only now, because a section of parts may come before the textures that it refers to.
    const auto hasTexture = [&](const SmrPart& part) { return IsIndexInto(part.texture, file.textures.size()); };
    if (!in.Ok() || !std::all_of(file.parts.begin(), file.parts.end(), hasTexture))
        return std::nullopt;
    return file;
}
