/*
 * Keeps a fixed pool of sparks that are emitted into dead slots, moved one tick at a time and
 * counted. PlaceFromImage hands picture places to the slots from the front, and a slot keeps its
 * place when it is emitted again, so that later bursts spread into the same picture.
 */
#include "client/engine/effect/particles/ParticleBase.h"

#include "common/base/math/Color.h"
#include "common/base/Random.h"

#include <algorithm>

namespace
{
constexpr float kPixelSpacing = 10;
constexpr float kVelocityScale = 1.2f;
constexpr CVector3 kGravity{0, -0.1f, 0};
constexpr float kSpreadRate = 0.1f;
constexpr float kDriftRate = 0.04f;

float Tremble()
{
    return static_cast<float>(RandomBelow(100)) * 0.1f - 5;
}

// For 32 pixels, index 0 gives -160 and index 31 gives 150. Both are made floats first, as an
// unsigned difference would wrap.
float FromMiddle(uint32_t index, uint32_t size)
{
    return (static_cast<float>(index) - static_cast<float>(size / 2)) * kPixelSpacing;
}

void Move(Spark& spark, SparkMotion motion, float riseHeight)
{
    const CVector3 flight = kVelocityScale * spark.velocity;
    spark.position += flight;
    spark.alpha += spark.alphaStep;
    spark.velocity += kGravity;

    const CVector3 outward{spark.home.x, -spark.home.y, 0};
    switch (motion)
    {
    case SparkMotion::Rise:
        // Height is set, not added to, which overrides the fall in this motion.
        spark.position.y = spark.startHeight + riseHeight;
        break;
    case SparkMotion::Spread:
        spark.position += outward * kSpreadRate;
        break;
    case SparkMotion::Drift:
        // Half of the fall is taken back, so that the picture floats.
        spark.position += outward * kDriftRate + CVector3{Tremble(), -flight.y / 2, Tremble()};
        break;
    }
}
} // namespace

void CParticleBase::PlaceFromImage(const Image& picture)
{
    m_placedCount = 0;
    for (uint32_t y = 0; y < picture.height; ++y)
    {
        for (uint32_t x = 0; x < picture.width && m_placedCount < m_sparks.size(); ++x)
        {
            if (WithAlpha(picture.At(x, y), 0xFF) != kOpaqueWhite)
                m_sparks[m_placedCount++].home = {FromMiddle(x, picture.width), FromMiddle(y, picture.height)};
        }
    }
}

void CParticleBase::EmitBurst(const SparkBurst& burst)
{
    for (size_t i = 0; i < burst.count; ++i)
    {
        // Freeing slot i first ensures that Emit finds a dead one.
        if (burst.resetSlots && i < m_sparks.size())
            m_sparks[i].life = 0;
        Emit(burst);
    }
}

void CParticleBase::Emit(const SparkBurst& burst)
{
    const auto spark = std::ranges::find_if_not(m_sparks, &Spark::IsAlive);
    if (spark == m_sparks.end())
        return;
    const float life = RandomUnit() * burst.maxLife;
    // This also guards the division below. A life of 60 and an alpha of 1 give a step of -1/60, so
    // alpha reaches 0 as life ends.
    if (life <= 0)
        return;

    *spark = {
        .life = life,
        .position = burst.point,
        .startHeight = burst.point.y,
        .velocity = {0, -burst.fallSpeed, 0},
        .color = burst.color,
        .alpha = burst.alpha,
        .alphaStep = -burst.alpha / life,
        .home = spark->home,
    };
}

size_t CParticleBase::Step(SparkMotion motion, float riseHeight)
{
    size_t alive = 0;
    for (Spark& spark : m_sparks)
    {
        // Dead sparks count down too, which keeps them dead.
        --spark.life;
        if (!spark.IsAlive())
            continue;
        Move(spark, motion, riseHeight);
        ++alive;
    }
    return alive;
}
