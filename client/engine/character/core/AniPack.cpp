/*
 * Loads animation packs from a binary layout and hands out their key tracks for sampling. Read
 * fetches the file and Parse decodes it: three 16-bit header values, then for each track two key
 * counts, its position keys and its rotation keys. Tracks are built aside and put into the pack
 * once the last one has been read. AnimationPackCache gives its callers one shared cache of such
 * packs.
 */
#include "client/engine/character/core/AniPack.h"

#include "client/engine/character/core/ResourceCache.h"

#include "common/base/ByteReader.h"
#include "common/base/File.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace
{
/// The keys stored in a file, one after another, each read as it is taken: so that a track's keys are written once,
/// where `resize` would first set every key to zero.
template <class Key>
class CStoredKeys
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Key;
    using difference_type = std::ptrdiff_t;
    using pointer = const Key*;
    using reference = Key;

    explicit CStoredKeys(const uint8_t* at) : m_at(at) {}

    Key operator*() const
    {
        Key key;
        // The stored bytes need not be aligned for Key, so the key is copied out rather than read
        // through a cast pointer.
        std::memcpy(&key, m_at, sizeof key);
        return key;
    }
    CStoredKeys& operator++()
    {
        m_at += sizeof(Key);
        return *this;
    }
    CStoredKeys operator++(int)
    {
        const CStoredKeys was = *this;
        ++*this;
        return was;
    }
    CStoredKeys& operator--()
    {
        m_at -= sizeof(Key);
        return *this;
    }
    CStoredKeys& operator+=(difference_type count)
    {
        m_at += count * static_cast<difference_type>(sizeof(Key));
        return *this;
    }
    difference_type operator-(const CStoredKeys& other) const
    {
        // Distance is counted in keys, not bytes. Together with the random-access tag it lets
        // `assign` learn the size up front and allocate once.
        return (m_at - other.m_at) / static_cast<difference_type>(sizeof(Key));
    }
    bool operator==(const CStoredKeys&) const = default;

private:
    const uint8_t* m_at;
};

// Compares the count with the bytes left before any allocation, so a count larger than the file
// fails without reserving memory. The test for a negative count must come first, as the cast to
// size_t would turn it into a huge number. A count of 0 gives an empty list.
template <class Key>
bool ReadKeys(CByteReader& in, int count, std::vector<Key>& keys)
{
    static_assert(std::is_trivially_copyable_v<Key>);
    if (count < 0 || static_cast<size_t>(count) * sizeof(Key) > in.Remaining())
        return false;
    const ByteView bytes = in.Bytes(static_cast<size_t>(count) * sizeof(Key));
    keys.assign(CStoredKeys<Key>(bytes.data()), CStoredKeys<Key>(bytes.data() + bytes.size()));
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
    // Clearing first means that a failure below leaves no tracks or frames of an earlier pack.
    m_tracks.clear();
    m_frameCount = 0;

    CByteReader in(file);
    m_unused = in.I16();
    const int trackCount = in.I16();
    // The two counts are 16 bits each, hence 4 bytes per track: 3 tracks need at least 12 bytes
    // after the header.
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
    // The pointer leads into the pack's own vector, so it lasts until the pack is parsed again or
    // destroyed.
    return index >= 0 && index < GetTrackCount() ? &m_tracks[static_cast<size_t>(index)] : nullptr;
}

void SampleBoneTrack(const KeyTrack& track, float frame, CVector3& position, CQuaternion& rotation)
{
    SampleVec3Track(track, frame, position, rotation);
}

CY3DResourceCache<CY3DAniPack>& AnimationPackCache()
{
    // Built on the first call, so it does not depend on the initialisation order of other globals.
    static CY3DResourceCache<CY3DAniPack> cache;
    return cache;
}
