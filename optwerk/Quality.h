#pragma once

#include "common/platform/RenderOption.h"
#include "optwerk/detect/Machine.h"

/// What the machine and its chosen display can do, as far as the quality settings care.
struct Abilities
{
    HardwareClass hardwareClass = HardwareClass::Low;
    bool shaders = false;
    bool largePageFile = false;
    bool fullTextures = false;
};

/// The selected entry of each quality list, lowest setting first; -1 for none.
struct Quality
{
    int characterShadows = 0;
    int houseShadows = 0;
    int viewRange = 0;
    int textures = 0;
    int plants = 0;
    int screenEffect = 0;
    int waterEffect = 0;
    int glow = 0;
    int weather = 0;

    static Quality DefaultsFor(const Abilities& abilities);
    static Quality From(const RenderOption& option);

    /// Sets all of the record but its plant grid size, which no list shows.
    void ApplyTo(RenderOption& option, bool shaders) const;

    bool operator==(const Quality&) const = default;
};

int DefaultPlantGridSize(HardwareClass hardwareClass);

/// Which of the three presets these settings are; 0 for none.
int FindPreset(UINT width, UINT height, int depth, const Quality& quality);
