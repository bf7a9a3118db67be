#pragma once

#include "common/base/Bytes.h"
#include "common/base/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// A zone's start values, from its ".info" file.
struct ZoneInfo
{
    /// A floor or ceiling height that stands for none.
    static constexpr float kNoHeight = -123.0f;

    int32_t hourOfDay = 0;
    bool cullsHouses = true;
    bool cullsObjects = true;
    bool cullsEffects = true;
    int32_t folderZone = 0; ///< The number of the zone whose folders this one uses; 0 for its own.
    CVector3 collisionMin;
    CVector3 collisionMax;
    float floorHeight = kNoHeight;
    float ceilingHeight = kNoHeight;
};

/// Nothing when the file is too short.
std::optional<ZoneInfo> ParseZoneInfo(ByteView file);

/// `rootPath` ends in a separator. Nothing without a zone name, or when the file is missing or too short.
std::optional<ZoneInfo> ReadZoneInfo(std::string_view rootPath, std::string_view zoneName);
