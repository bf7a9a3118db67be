#pragma once

#include "common/base/Bytes.h"
#include "common/base/math/Vector2.h"
#include "common/base/math/Vector3.h"

#include <optional>

/// As stored in the file.
struct AttachmentVertex
{
    CVector3 position;
    CVector3 normal;
    CVector2 uv;
    CVector3 tangent;
};

static_assert(sizeof(AttachmentVertex) == 44);

/// The rigid mesh of a weapon, a shield or another thing that is mounted on a bone.
struct AttachmentMeshFile
{
    std::vector<AttachmentVertex> vertices;
    std::vector<uint16_t> indices; ///< A triangle list.
    /// The two vertices between which a weapon trail hangs.
    uint16_t trailBase = 0;
    uint16_t trailTip = 0;
};

/// Nothing if the file is truncated or an index, the trail's included, names no vertex.
std::optional<AttachmentMeshFile> ReadAttachmentMeshFile(ByteView file);
