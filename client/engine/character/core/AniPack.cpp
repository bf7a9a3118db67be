#include "client/engine/character/core/AniPack.h"

#include "client/engine/character/core/ResourceCache.h"

#include "common/base/ByteReader.h"
#include "common/base/File.h"

#include <cstring>

namespace
{
template <class Key>
bool ReadKeys(CByteReader& in, int count, std::vector<Key>& keys)
{
    if (count < 0 || static_cast<size_t>(count) * sizeof(Key) > in.Remaining())
        return false;
    const ByteView bytes = in.Bytes(static_cast<size_t>(count) * sizeof(Key));
    keys.resize(static_cast<size_t>(count));
    if (!bytes.empty())
        std::memcpy(keys.data(), bytes.data(), bytes.size());
    return in.Ok();
}
} // namespace

bool CY3DAniPack::Read(const std::string& path)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    return file && Parse(*file);
}

bool CY3DAniPack::Parse(ByteView file)
{
    m_tracks.clear();
    m_frameCount = 0;

    CByteReader in(file);
    m_unused = in.I16();
    const int trackCount = in.I16();
    const int frameCount = in.I16();
    // Each track takes at least its two counts.
    if (!in.Ok() || trackCount < 0 || frameCount < 0 || static_cast<size_t>(trackCount) * 4 > in.Remaining())
        return false;

    std::vector<KeyTrack> tracks(static_cast<size_t>(trackCount));
    for (KeyTrack& track : tracks)
    {
        const int positionCount = in.I16();
        const int rotationCount = in.I16();
        if (!in.Ok() || !ReadKeys(in, positionCount, track.positions) || !ReadKeys(in, rotationCount, track.rotations))
            return false;
    }

    m_tracks = std::move(tracks);
    m_frameCount = frameCount;
    return true;
}

const KeyTrack* CY3DAniPack::GetTrack(int index) const
{
    return index >= 0 && index < GetTrackCount() ? &m_tracks[static_cast<size_t>(index)] : nullptr;
}

void SampleBoneTrack(const KeyTrack& track, float frame, CVector3& position, CQuaternion& rotation)
{
    SampleVec3Track(track, frame, position, rotation);
}

CY3DResourceCache<CY3DAniPack>& AnimationPackCache()
{
    static CY3DResourceCache<CY3DAniPack> cache;
    return cache;
}
