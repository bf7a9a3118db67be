/*
 * Writes skeletons and animation packs field by field, with the counts ahead of the lists.
 */
#include "tools/sample/writers/CharacterWriter.h"

#include "common/base/ByteWriter.h"

namespace sample
{
Bytes WriteSkeleton(const std::vector<SkeletonBone>& bones, int holderCount)
{
    CByteWriter out;
    out.I32(static_cast<int32_t>(bones.size())).I32(holderCount);
    // Values are grouped by field and not by bone: all parents, then all matrices, then the holder
    // and track pairs.
    for (const SkeletonBone& bone : bones)
        out.I32(bone.parent);
    for (const SkeletonBone& bone : bones)
        out.Value(bone.inverseBind);
    if (holderCount >= 2)
        for (const SkeletonBone& bone : bones)
            out.I32(bone.holder).I32(bone.track);
    return out.Take();
}

Bytes WriteAniPack(const std::vector<PackTrack>& tracks, int frameCount)
{
    CByteWriter out;
    out.I16(0).I16(static_cast<int16_t>(tracks.size())).I16(static_cast<int16_t>(frameCount));
    for (const PackTrack& track : tracks)
    {
        // Both key counts precede the keys. Each key is a 16-bit frame number, a 16-bit zero and
        // the value, so frame numbers must fit in 16 bits.
        out.I16(static_cast<int16_t>(track.positions.size())).I16(static_cast<int16_t>(track.rotations.size()));
        for (const auto& [frame, position] : track.positions)
            out.I16(static_cast<int16_t>(frame)).I16(0).Value(position);
        for (const auto& [frame, rotation] : track.rotations)
            out.I16(static_cast<int16_t>(frame)).I16(0).Value(rotation);
    }
    return out.Take();
}
} // namespace sample
