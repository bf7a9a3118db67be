#pragma once

#include "client/engine/character/format/KeyTrack.h"
#include "common/base/Bytes.h"

#include <string>
#include <vector>

/// Key frames of position and rotation for every bone track of a skeleton. Shared by all models through the
/// animation-pack cache.
class CY3DAniPack
{
public:
    /// False when the file cannot be opened, is cut short, or has a negative count; the pack is then empty.
    bool Read(const std::string& path);
    bool Parse(ByteView file);

    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    int GetFrameCount() const { return m_frameCount; }
    /// Null when there is no such track.
    const KeyTrack* GetTrack(int index) const;

private:
    int16_t m_unused = 0;
    std::vector<KeyTrack> m_tracks;
    int m_frameCount = 0;
};

/// Interpolates a track at `frame`, holding the first and last keys before and after them. A track without keys of
/// one kind leaves that output as it is.
void SampleBoneTrack(const KeyTrack& track, float frame, CVector3& position, CQuaternion& rotation);
