/*
 * Parses the input as an animation pack and samples its tracks.
 */
#include "client/engine/character/core/AniPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CY3DAniPack pack;
    if (!pack.Parse({data, size}))
        return 0;
    for (int track = 0; track < pack.GetTrackCount(); ++track)
    {
        // Covers a frame before the start, fractions between frames, and the frame count itself,
        // one past the last index.
        for (const float frame : {-1.0f, 0.0f, 0.5f, 7.25f, static_cast<float>(pack.GetFrameCount())})
        {
            CVector3 position;
            CQuaternion rotation;
            SampleBoneTrack(*pack.GetTrack(track), frame, position, rotation);
        }
    }
    return 0;
}
