#pragma once

#include <cstdint>

enum class ServerType : int32_t
{
    Test = 0,
    Normal = 1,
    BattleGround = 2,
};

/// Bits of the feature mask.
enum class ServerFeature : uint32_t
{
    Runes = 0x100,
    BattleGrounds = 0x400,
    AttributeLimits = 0x4000,
};

/// The bits of the war zone's war kinds; the war rules ask for all three.
constexpr uint32_t kWarKindFeatures = 0x38;

constexpr uint32_t kStandardFeatures = 0x84FB;
constexpr uint8_t kStandardRegion = 22;

/// What the rules need to know about the service that the client plays on. Start-up sets it; this is the only copy.
struct ServerProfile
{
    uint32_t featureMask = kStandardFeatures;
    int32_t serviceType = 0;
    ServerType serverType = ServerType::Test;
    uint8_t region = kStandardRegion;

    bool Has(ServerFeature feature) const { return (featureMask & static_cast<uint32_t>(feature)) != 0; }
};

inline ServerProfile& GetServerProfile()
{
    static ServerProfile profile;
    return profile;
}
