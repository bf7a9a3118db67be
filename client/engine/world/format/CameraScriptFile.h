#pragma once

#include "common/base/Bytes.h"
#include "common/base/math/Vector3.h"

#include <optional>
#include <vector>

struct CameraPose
{
    CVector3 eye;
    CVector3 target;
    CVector3 up = kAxisY;
};

struct CCameraScriptKey
{
    CameraPose pose;
    float time = 0;   ///< In units of 30 ms.
    int32_t mode = 0; ///< 0 and 1 follow the path; any other leaves the camera alone.
};

/// The keys of a ".csf" file: none for an unknown version, nothing for a damaged file.
std::optional<std::vector<CCameraScriptKey>> ParseCameraScript(ByteView data);
