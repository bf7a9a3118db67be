#pragma once

// What an ".eff" file says about each kind of element.

#include "client/engine/effect/format/KeyframeTrack.h"

/// Two D3DBLEND values; the default is additive.
struct BlendFactors
{
    int32_t source = 5;
    int32_t destination = 2;
};

/// What planes, cylinders, sprites and spheres share.
struct SurfaceLook
{
    /// The texture is 4 x 4 cells, which `atlasFrame` cross-fades through; otherwise the four edges cut a rectangle.
    bool atlas = false;
    BlendFactors blend;
    RotationTrack rotation = RotationTrack::Constant({});
    VectorTrack offset = VectorTrack::Constant({});
    ColorTrack color = ColorTrack::Constant(kOpaqueWhite);
    FloatTrack u0 = FloatTrack::Constant(0);
    FloatTrack v0 = FloatTrack::Constant(0);
    FloatTrack u1 = FloatTrack::Constant(1);
    FloatTrack v1 = FloatTrack::Constant(1);
    FloatTrack atlasFrame;
};

enum class EmitterShape : int32_t
{
    Point = 0,
    Box = 1,
    Ring = 2,
};

struct ParticleBody
{
    BlendFactors blend;
    float variance = 0; ///< Of speed and spin: a random factor from 1 - v to 1 + v.
    float life = 0;     ///< In frames.
    float lifeVariance = 0;
    float spin = 0;
    float frameRate = 0; ///< Atlas cells per percent of life; 0 for a plain texture.
    EmitterShape shape = EmitterShape::Point;
    CVector3 boxSize;
    float ringInnerRadius = 0;
    float ringWidth = 0;

    // By effect frame.
    RotationTrack rotation = RotationTrack::Constant({});
    VectorTrack offset = VectorTrack::Constant({});
    FloatTrack emission; ///< Each key is a burst of that many particles.
    FloatTrack opacity = FloatTrack::Constant(1);
    FloatTrack speed = FloatTrack::Constant(0);
    FloatTrack spread = FloatTrack::Constant(0); ///< Radians from the emission axis.
    VectorTrack acceleration = VectorTrack::Constant({});
    RotationTrack emissionRotation = RotationTrack::Constant({});

    // By percent of a particle's life.
    FloatTrack width;
    FloatTrack height;
    ColorTrack color;
};

struct PlaneBody
{
    SurfaceLook look;
    /// Turns only about its long axis to face the camera.
    bool axial = false;
    FloatTrack width;
    FloatTrack height;
};

struct CylinderBody
{
    SurfaceLook look;
    int32_t segments = 0;
    FloatTrack upperHeight;
    FloatTrack upperRadius;
    FloatTrack lowerDepth;
    FloatTrack lowerRadius;
};

struct SpriteBody
{
    SurfaceLook look;
    FloatTrack width;
    FloatTrack height;
};

struct Hemisphere
{
    bool textureFollowsExtent = false;
    bool fromPole = false;
    bool shown = false;
    /// The share of the quarter circle that is drawn.
    FloatTrack extent = FloatTrack::Constant(1);
};

struct SphereBody
{
    SurfaceLook look;
    int32_t segments = 0;
    int32_t rings = 0; ///< Of each hemisphere.
    Hemisphere upper;
    Hemisphere lower;
    FloatTrack heightFactor = FloatTrack::Constant(1);
    FloatTrack radius;
};

struct MeshPartTrack
{
    ColorTrack color;
    int32_t frameInterval = 0;
    int32_t frameStart = 0;
};

struct MeshBody
{
    BlendFactors blend;
    std::string fileName; ///< Beside the effect file.
    std::vector<MeshPartTrack> parts;
};
