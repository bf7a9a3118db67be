/*
 * Reads a camera script: a version, a count and records of fixed size, each of which becomes one
 * key.
 */
#include "client/engine/world/format/CameraScriptFile.h"

#include "common/base/ByteReader.h"

std::optional<std::vector<CCameraScriptKey>> ParseCameraScript(ByteView data)
{
    constexpr size_t kKeySize = 88;
    constexpr size_t kOrdinalSize = 4;
    constexpr size_t kUnusedSize = 24;

    CByteReader in(data);
    const float version = in.F32();
    std::vector<CCameraScriptKey> keys(version >= 0.9f && version <= 1.1f ? in.Count(in.I32(), kKeySize) : 0);
    for (CCameraScriptKey& key : keys)
    {
        // The fields read below do not fill the record; its own reader keeps the unread tail from
        // shifting the next key.
        CByteReader record = in.Sub(kKeySize);
        record.Skip(kOrdinalSize);
        key.mode = record.I32();
        key.time = record.F32();
        record.Skip(kUnusedSize);
        key.pose = record.Value<CameraPose>();
        in.Require(std::isfinite(key.time) && key.pose.eye.IsFinite() && key.pose.target.IsFinite());
    }
    return in.Ok() ? std::optional(std::move(keys)) : std::nullopt;
}
