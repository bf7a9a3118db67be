#pragma once

#include "client/engine/effect/format/ElementBodies.h"

#include <functional>
#include <variant>

struct ElementRecord
{
    /// In the order of the kinds' numbers in the file.
    using Body = std::variant<ParticleBody, PlaneBody, CylinderBody, SpriteBody, SphereBody, MeshBody>;

    std::string textureName; ///< Without a folder; may be empty.
    Body body;
    // Only the editor uses these: an element shows and hides itself through its tracks.
    int32_t startFrame = 0;
    int32_t endFrame = 0;
};

/// An ".eff" file: elements that play together on one frame clock.
struct EffectFile
{
    uint32_t frameCount = 0;
    uint32_t frameInterval = 33; ///< Milliseconds per step; at least 1.
    float frameStep = 0;         ///< Frames per step.
    std::vector<ElementRecord> elements;

    /// Reading stopped at a kind of element that does not exist.
    bool hasUnknownKind = false;
};

/// How many parts the mesh file of that name has, since the effect holds a track for each.
using CountMeshParts = std::function<size_t(const std::string& fileName)>;

/// Of a damaged file, gives the whole elements that come before the damage.
EffectFile ReadEffectFile(ByteView file, const CountMeshParts& countMeshParts);
