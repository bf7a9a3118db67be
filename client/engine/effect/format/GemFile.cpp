/*
 * Reads a GEM file into textures and nodes in one pass over the bytes. The textures come first,
 * because each node's texture index and sub-texture numbers are checked against them. Parents are
 * given by name and become indexes only when all nodes are read, since a name may belong to a
 * later node. Most checks do not stop the reading on the spot; the reader's state is asked at the
 * end, and a failure then refuses the whole file.
 */
#include "client/engine/effect/format/GemFile.h"

#include "common/base/ByteReader.h"
#include "common/base/File.h"
#include "common/base/math/Scalar.h"
#include "common/base/Text.h"

#include <algorithm>
#include <map>

namespace
{
// The length is given because the signature ends in a zero byte, which a view made from the bare
// literal would leave out.
constexpr std::string_view kSignature{"GemDataFile\n\0", 13};
constexpr size_t kBlockSize = 256;
constexpr size_t kTextureRecordSize = 264;
// Seven four-byte floats: three texture indexes, three corners and a sub-texture.
constexpr size_t kFaceSize = 28;
/// Frame textures are numbered with two digits.
constexpr int kMaxFrameCount = 100;

/// A block of decimal numbers as text; those that are missing count as 0.
template <size_t N>
std::array<int32_t, N> ReadNumbers(CByteReader& in)
{
    const std::string block = in.FixedText(kBlockSize);
    std::string_view text = block;
    std::array<int32_t, N> numbers{};
    for (int32_t& number : numbers)
    {
        text = Trim(text);
        number = ParseInt(text);
        // After the last number the search gives npos, and min then drops all that is left. "3 12"
        // read as three numbers gives 3, 12 and 0.
        text.remove_prefix(std::min(text.find_first_of(" \t\r\n"), text.size()));
    }
    return numbers;
}

/// Gives the sub-texture count.
int32_t ReadTextureName(CByteReader& in, std::string& name)
{
    name = FileNameOf(in.FixedText(kBlockSize));
    const int32_t subTextureCount = in.I32();
    in.Skip(sizeof(uint32_t));
    return subTextureCount;
}

CGemTextureRecord ReadTexture(CByteReader& in)
{
    CGemTextureRecord record;
    record.subTextures.resize(in.Count(ReadTextureName(in, record.name), kTextureRecordSize));
    for (std::string& name : record.subTextures)
        ReadTextureName(in, name);
    return record;
}

/// The file stores its indices as floats.
uint32_t ReadIndex(CByteReader& in)
{
    // A negative number wraps to a huge index: -1 becomes 4294967295, which CheckFaces refuses, or
    // replaces by 0 for a sub-texture.
    return static_cast<uint32_t>(TruncateToInt(in.F32()));
}

void ReadGeometry(CByteReader& in, int32_t uvCount, int32_t faceCount, int32_t vertexCount, GemShape& shape,
                  std::vector<GemFace>& faces)
{
    shape.uvs = in.Vector<CVector2>(uvCount);
    faces.resize(in.Count(faceCount, kFaceSize));
    // The texture indexes of all faces come before the first face's corners, hence two loops. The
    // braces guarantee that the three reads run from left to right.
    for (GemFace& face : faces)
        face.uvs = {ReadIndex(in), ReadIndex(in), ReadIndex(in)};
    for (GemFace& face : faces)
    {
        face.corners = {ReadIndex(in), ReadIndex(in), ReadIndex(in)};
        face.subTexture = ReadIndex(in);
    }
    // A second set of vertices, which is never drawn.
    in.Skip(in.Count(vertexCount, sizeof(CVector3)) * sizeof(CVector3));
    shape.positions = in.Vector<CVector3>(vertexCount);
}

GemMorphKey ReadMorphKey(CByteReader& in, const GemShape& node)
{
    const auto [uvCount, faceCount, vertexCount] = ReadNumbers<3>(in);
    GemMorphKey key{.time = in.I32()};
    // Read only to reach the positions behind them; InterpolateMorph changes no faces.
    std::vector<GemFace> unusedFaces;
    ReadGeometry(in, uvCount, faceCount, vertexCount, key.shape, unusedFaces);
    // InterpolateMorph indexes a key's tables by the node's sizes, so a shorter table would be
    // read past its end.
    in.Require(key.shape.uvs.empty() || key.shape.uvs.size() >= node.uvs.size());
    in.Require(key.shape.positions.empty() || key.shape.positions.size() >= node.positions.size());
    return key;
}

void CheckFaces(CByteReader& in, CGemMesh& mesh, size_t subTextureCount)
{
    for (GemFace& face : mesh.faces)
    {
        in.Require(std::ranges::max(face.corners) < mesh.shape.positions.size());
        in.Require(mesh.shape.uvs.empty() || std::ranges::max(face.uvs) < mesh.shape.uvs.size());
        // Unlike a bad corner, this is replaced and not refused. A node without a texture has a
        // count of 0, so all its faces get 0.
        if (face.subTexture >= subTextureCount)
            face.subTexture = 0;
    }
}

/// Gives the parent's name, if the node has one.
std::optional<std::string> ReadMesh(CByteReader& in, std::span<const CGemTextureRecord> textures, CGemMesh& mesh)
{
    const auto [hasParent, uvCount, faceCount, unused, texture, morphKeys, positionKeys, rotationKeys, scaleKeys,
                vertexCount, alphaKeys] = ReadNumbers<11>(in);
    mesh.name = in.FixedText(kBlockSize);
    mesh.options = GemOptions::FromName(mesh.name);
    auto parentName = hasParent > 0 ? std::optional(in.FixedText(kBlockSize)) : std::nullopt;
    for (int row = 0; row < 4; ++row)
        mesh.matrix.SetRow(row, in.Value<CVector3>());
    // A negative index means no texture; one past the table fails the file.
    if (texture >= 0 && in.Require(texture < std::ssize(textures)))
        mesh.texture = texture;

    ReadGeometry(in, uvCount, faceCount, vertexCount, mesh.shape, mesh.faces);
    CheckFaces(in, mesh, mesh.texture ? textures[*mesh.texture].subTextures.size() : 0);
    mesh.positionKeys = in.Vector<CGemPositionKey>(positionKeys);
    mesh.rotationKeys = in.Vector<CGemRotationKey>(rotationKeys);
    mesh.scaleKeys = in.Vector<CGemScaleKey>(scaleKeys);
    mesh.alphaKeys = in.Vector<CGemAlphaKey>(alphaKeys);
    for (size_t left = in.Count(morphKeys, kBlockSize); left > 0; --left)
        mesh.morphKeys.push_back(ReadMorphKey(in, mesh.shape));

    // Each stored rotation is relative to the key before. Going upwards multiplies by the one
    // already chained, so three turns of 30 degrees about one axis become 30, 60 and 90.
    for (size_t key = 1; key < mesh.rotationKeys.size(); ++key)
        mesh.rotationKeys[key].rotation =
            QuaternionMultiply(mesh.rotationKeys[key - 1].rotation, mesh.rotationKeys[key].rotation);
    return parentName;
}

/// False for a cycle. A name that no node has makes no parent.
bool LinkParents(std::vector<CGemMesh>& meshes, std::span<const std::optional<std::string>> parentNames)
{
    std::map<std::string_view, size_t> byName;
    // Of several nodes with the same name, emplace keeps the first.
    for (size_t index = 0; index < meshes.size(); ++index)
        byName.emplace(meshes[index].name, index);
    for (size_t index = 0; index < meshes.size(); ++index)
    {
        if (parentNames[index] && byName.contains(*parentNames[index]))
            meshes[index].parent = byName.at(*parentNames[index]);
    }

    // A chain without a cycle has fewer ancestors than there are nodes, so one left over after
    // that many steps proves a cycle, as with a node that names itself. CGemHierarchy would never
    // finish on one.
    return std::ranges::all_of(meshes, [&](const CGemMesh& mesh) {
        std::optional<size_t> ancestor = mesh.parent;
        for (size_t steps = 0; ancestor && steps < meshes.size(); ++steps)
            ancestor = meshes[*ancestor].parent;
        return !ancestor;
    });
}
} // namespace

GemOptions GemOptions::FromName(std::string_view name)
{
    const auto has = [&](char letter) { return name.find(letter) != name.npos; };
    GemOptions options{.billboard = has('B'),
                       .facesCamera = has('C'),
                       .upright = has('Y'),
                       .writesDepth = has('Z'),
                       .ignoresDepth = has('K'),
                       .companionPass = has('M'),
                       .linearMorph = has('H'),
                       .cullsBackFaces = has('W'),
                       .bothSourceAlpha = has('O'),
                       .hugsGround = has('J')};
    // R wins over T, and E with X counts only when neither is there.
    if (has('R') || has('T'))
        options.frames = has('R') ? Frames::Random : Frames::Sequence;
    else if (has('E') && has('X'))
        options.frames = Frames::RandomStart;
    // The count starts at the first 0 in the name: "T012" gives 12. Without a 0 the default stays.
    if (options.frames != Frames::None && has('0'))
        options.frameCount = std::min(ParseInt(name.substr(name.find('0'))), kMaxFrameCount);
    return options;
}

bool HasGemSignature(ByteView file)
{
    return AsText(file).starts_with(kSignature);
}

std::optional<GemFile> ReadGemFile(ByteView file)
{
    CByteReader in(file);
    in.Require(HasGemSignature(in.Bytes(kBlockSize)));
    const auto [restartTime, endTime, timeScale, meshCount, textureCount] = ReadNumbers<5>(in);
    GemFile gem{restartTime, endTime, timeScale};

    for (size_t left = in.Count(textureCount, kTextureRecordSize); left > 0; --left)
        gem.textures.push_back(ReadTexture(in));

    // A node takes at least its number block and its name block.
    gem.meshes.resize(in.Count(meshCount, 2 * kBlockSize));
    std::vector<std::optional<std::string>> parentNames;
    for (CGemMesh& mesh : gem.meshes)
        parentNames.push_back(ReadMesh(in, gem.textures, mesh));

    // Face normals follow, which nothing uses.
    gem.hasCompanion = in.Bool32();
    return in.Ok() && LinkParents(gem.meshes, parentNames) ? std::optional(std::move(gem)) : std::nullopt;
}
