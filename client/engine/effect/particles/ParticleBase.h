#pragma once

#include "client/engine/graphics/format/Image.h"
#include "common/base/math/Vector2.h"
#include "common/base/math/Vector3.h"

#include <span>
#include <vector>

struct Spark
{
    float life = 0; ///< Ticks left.
    CVector3 position;
    float startHeight = 0;
    CVector3 velocity;
    CVector3 color; ///< Red, green and blue, from 0 to 1.
    float alpha = 0;
    float alphaStep = 0;
    CVector2 home; ///< Its place in the picture, from the middle, with y downward.

    bool IsAlive() const { return life > 0; }
};

/// A batch of sparks from one point. Each lives for a random time and fades out over it.
struct SparkBurst
{
    CVector3 point;
    float fallSpeed = 0;
    size_t count = 0;
    bool resetSlots = false; ///< Takes the first `count` sparks even if they are alive.
    float maxLife = 0;
    CVector3 color{1, 1, 1};
    float alpha = 1;
};

/// What moves the sparks in a tick, besides their own velocity.
enum class SparkMotion
{
    Rise,   ///< They ride with the rocket.
    Spread, ///< They fly apart into the picture.
    Drift,  ///< The picture widens slowly, trembles and sinks.
};

/// The sparks of a firework, each of which may have a place in a picture.
class CParticleBase
{
public:
    explicit CParticleBase(size_t count) : m_sparks(count) {}

    /// Gives one spark to each pixel that is not pure white, as far as they go.
    void PlaceFromImage(const Image& picture);

    /// Sparks for which no dead one is left are dropped.
    void EmitBurst(const SparkBurst& burst);

    /// One tick. Returns how many sparks are still alive.
    size_t Step(SparkMotion motion, float riseHeight);

    /// The sparks that have a place in the picture. No others are drawn.
    std::span<const Spark> GetPlaced() const { return std::span(m_sparks).first(m_placedCount); }

private:
    void Emit(const SparkBurst& burst);

    std::vector<Spark> m_sparks;
    size_t m_placedCount = 0;
};
