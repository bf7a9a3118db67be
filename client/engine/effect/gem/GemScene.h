#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

#include <functional>
#include <optional>

/// What every GEM object takes from the world around it. The scene layer keeps it up to date.
struct GemScene
{
    /// For nodes that hug the ground.
    std::function<float(const CVector3&)> groundHeight = [](const CVector3&) { return 0.0f; };

    // For lit objects.
    D3DCOLOR ambient = 0xFFFFFFFF;
    D3DLIGHT8 light{.Type = D3DLIGHT_DIRECTIONAL, .Direction = {0, -1, 0}};

    /// Set by the zone effect list around its own drawing: nodes glow in this colour, through anything before them.
    std::optional<D3DCOLOR> tint;
};

inline GemScene& GetGemScene()
{
    static GemScene scene;
    return scene;
}
