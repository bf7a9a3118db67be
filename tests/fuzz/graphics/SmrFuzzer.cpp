/*
 * Parses the input as an SMR file, sets its morph weights halfway and poses it at several times.
 */
#include "client/engine/graphics/format/NodePose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<SmrFile> parsed = ParseSmr({data, size});
    if (!parsed)
        return 0;

    CNodePose pose(std::move(*parsed));
    // The parsed file has been moved into the pose, so it is read from there.
    const SmrFile& file = pose.File();
    for (size_t part = 0; part < file.parts.size(); ++part)
    {
        const auto& targets = file.parts[part].morphTargets;
        for (size_t target = 0; targets && target < targets->size(); ++target)
            pose.SetTargetWeight(part, target, 0.5f);
    }
    // 3e9 does not fit a signed 32-bit integer.
    for (const float time : {-1.0f, 4.5f, static_cast<float>(file.startTime), static_cast<float>(file.endTime), 3e9f})
        pose.Update(time);
    return 0;
}
