#include "client/engine/character/core/ChrModelDesc.h"

#include "client/engine/character/core/ChrModelDescWords.h"
#include "common/base/ByteReader.h"
#include "common/base/File.h"
#include "common/base/Installation.h"

#include <algorithm>
#include <cstdint>

using namespace chr_desc;

namespace
{
/// Pack tracks are counted in 16 bits, so no further bone could be animated.
constexpr int kMaxBones = 0x7FFF;
constexpr int kMatrixSize = 64;
} // namespace

void CY3DChrModelDesc::ResizeSkeleton(int count)
{
    const auto n = static_cast<size_t>(count);
    m_parents.assign(n, -1);
    m_holderIndices.assign(n, 0);
    m_trackIndices.resize(n);
    for (size_t bone = 0; bone < n; ++bone)
        m_trackIndices[bone] = static_cast<int>(bone);
    m_boneNames.assign(n, std::string());
    m_inverseBind.assign(n, CMatrix{});
}

bool CY3DChrModelDesc::CheckSkeleton() const
{
    const int count = GetSkeletonCount();
    const int holders = std::max(m_holderCount, 1);
    for (int bone = 0; bone < count; ++bone)
    {
        const int parent = m_parents[bone];
        const int holder = m_holderIndices[bone];
        if (parent < -1 || parent >= count || holder < 0 || holder >= holders)
            return false;
    }

    // Each walk up from a bone stops at a bone already known to reach a root, or finds a cycle.
    enum : uint8_t
    {
        Unknown,
        OnPath,
        ReachesRoot
    };
    std::vector<uint8_t> state(static_cast<size_t>(count), Unknown);
    std::vector<int> path;
    for (int start = 0; start < count; ++start)
    {
        path.clear();
        int bone = start;
        while (bone != -1 && state[bone] == Unknown)
        {
            state[bone] = OnPath;
            path.push_back(bone);
            bone = m_parents[bone];
        }
        if (bone != -1 && state[bone] == OnPath)
            return false;
        for (const int walked : path)
            state[walked] = ReachesRoot;
    }
    return true;
}

bool CY3DChrModelDesc::ReadSkeletonFile(const std::string& path)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    return file && ReadSkeleton(*file);
}

bool CY3DChrModelDesc::ReadSkeleton(ByteView file)
{
    CByteReader in(file);
    const int32_t count = in.I32();
    const int32_t holders = in.I32();
    if (!in.Ok() || count < 0 || count > kMaxBones || holders < 0 || holders > kMaxBones)
        return false;
    const size_t perBone = 4 + kMatrixSize + (holders >= 2 ? 8 : 0);
    if (in.Remaining() < perBone * static_cast<size_t>(count))
        return false;

    ResizeSkeleton(count);
    m_holderCount = holders;
    for (int32_t& parent : m_parents)
        parent = in.I32();
    for (CMatrix& matrix : m_inverseBind)
        matrix = in.Value<CMatrix>();
    if (holders >= 2)
    {
        for (int bone = 0; bone < count; ++bone)
        {
            m_holderIndices[bone] = in.I32();
            m_trackIndices[bone] = in.I32();
        }
    }
    return in.Ok() && CheckSkeleton();
}

bool CY3DChrModelDesc::ReadSkeletonKeyFile(const std::string& path)
{
    CTextTokenizer tokens;
    return tokens.Open(path, kInstallation.textKey) && ReadSkeletonKey(tokens);
}

bool CY3DChrModelDesc::ReadSkeletonKey(CTextTokenizer& tokens)
{
    if (!Is(tokens.NextToken(), "SKELETON_KEY_DATA"))
        return false;
    ResizeSkeleton(0);
    m_holderCount = 0;
    m_volumes.clear();

    const auto boneOf = [this](int index) { return index >= 0 && index < GetSkeletonCount() ? index : -1; };
    while (const Token section = tokens.NextToken())
    {
        if (Is(section, "skeletoncount"))
        {
            const Token count = tokens.NextToken();
            const int n = count ? ToInt(*count) : -1;
            if (n < 0 || n > kMaxBones)
                return false;
            ResizeSkeleton(n);
        }
        else if (Is(section, "aniholdercount"))
        {
            const Token count = tokens.NextToken();
            m_holderCount = count ? ToInt(*count) : -1;
            if (m_holderCount < 0 || m_holderCount > kMaxBones)
                return false;
        }
        else if (Is(section, "skeleton"))
        {
            for (Token index = tokens.NextToken(); IsWord(index); index = tokens.NextToken())
            {
                Token values[4];
                for (Token& value : values)
                    value = tokens.NextToken();
                const int bone = boneOf(ToInt(*index));
                if (bone < 0 || !values[3])
                    continue;
                m_parents[bone] = ToInt(*values[0]);
                m_holderIndices[bone] = ToInt(*values[1]);
                m_trackIndices[bone] = ToInt(*values[2]);
                m_boneNames[bone] = *values[3];
            }
        }
        else if (Is(section, "TMInverse"))
        {
            for (Token lead = tokens.NextToken(); IsWord(lead); lead = tokens.NextToken())
            {
                const Token index = tokens.NextToken();
                CMatrix matrix;
                for (int row = 0; row < 4; ++row)
                    matrix.SetRow(row, NextVector(tokens));
                if (const int bone = index ? boneOf(ToInt(*index)) : -1; bone >= 0)
                    m_inverseBind[bone] = matrix;
            }
        }
        else if (Is(section, "BoundingVolume"))
            ReadBoundingVolumes(tokens);
    }
    return CheckSkeleton();
}

void CY3DChrModelDesc::ReadBoundingVolumes(CTextTokenizer& tokens)
{
    for (Token kind = tokens.NextToken(); IsWord(kind); kind = tokens.NextToken())
    {
        BoundingVolume volume;
        if (Is(kind, "OBB"))
            volume.kind = VolumeKind::Obb;
        else if (Is(kind, "CYLINDER"))
            volume.kind = VolumeKind::Cylinder;
        else if (Is(kind, "SPHERE"))
            volume.kind = VolumeKind::Sphere;
        else
            continue;
        const Token bone = tokens.NextToken();
        volume.bone = bone ? ToInt(*bone) : 0;

        CVector3 position, size;
        CQuaternion rotation;
        for (Token word = tokens.NextToken(); IsWord(word); word = tokens.NextToken())
        {
            if (Is(word, "pos"))
                position = NextVector(tokens);
            else if (Is(word, "rot"))
                rotation = NextQuaternion(tokens);
            else if (Is(word, "size"))
                size = NextVector(tokens);
        }
        // Every kind is placed as a box is: its base at the position, standing up along its rotated height.
        volume.centre = position + QuaternionRotateVector({0, size.y / 2, 0}, rotation);
        volume.halfSize = size / 2;
        volume.rotation = rotation;
        m_volumes.push_back(volume);
    }
}

std::unique_ptr<CY3DBone[]> CY3DChrModelDesc::BuildBones() const
{
    const int count = GetSkeletonCount();
    auto bones = std::make_unique<CY3DBone[]>(static_cast<size_t>(count));
    for (int bone = 0; bone < count; ++bone)
    {
        const int parent = m_parents[bone];
        bones[bone].SetParent(parent >= 0 ? &bones[parent] : nullptr);
        bones[bone].holderIndex = m_holderIndices[bone];
        bones[bone].trackIndex = m_trackIndices[bone];
    }
    return bones;
}
