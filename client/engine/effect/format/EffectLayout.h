#pragma once

// The order of each element's fields in an ".eff" file, for both the reader and the sample writer. `fields` is called
// with each member in turn: a track, a flag (32 bits in the file), or a plain value.

#include "client/engine/effect/format/ElementBodies.h"

template <class Fields>
void Layout(Fields& fields, ParticleBody& body)
{
    bool unusedAtlasFlag = false;
    fields(unusedAtlasFlag, body.blend, body.variance, body.life, body.lifeVariance, body.spin, body.frameRate);
    fields(body.shape, body.boxSize, body.ringInnerRadius, body.ringWidth);
    fields(body.rotation, body.offset, body.emission, body.opacity, body.speed, body.spread, body.acceleration);
    fields(body.emissionRotation, body.width, body.height, body.color);
}

template <class Fields>
void TextureLayout(Fields& fields, SurfaceLook& look)
{
    fields(look.u0, look.v0, look.u1, look.v1, look.atlasFrame);
}

template <class Fields>
void Layout(Fields& fields, PlaneBody& body)
{
    SurfaceLook& look = body.look;
    fields(look.atlas, look.blend, body.axial, look.rotation, look.offset, look.color, body.width, body.height);
    TextureLayout(fields, look);
}

template <class Fields>
void Layout(Fields& fields, CylinderBody& body)
{
    SurfaceLook& look = body.look;
    fields(look.atlas, look.blend, look.rotation, look.offset, body.segments, look.color);
    fields(body.upperHeight, body.upperRadius, body.lowerDepth, body.lowerRadius);
    TextureLayout(fields, look);
}

template <class Fields>
void Layout(Fields& fields, SpriteBody& body)
{
    SurfaceLook& look = body.look;
    fields(look.atlas, look.blend, look.rotation, look.offset, look.color, body.width, body.height);
    TextureLayout(fields, look);
}

template <class Fields>
void Layout(Fields& fields, SphereBody& body)
{
    SurfaceLook& look = body.look;
    fields(look.atlas, look.blend, look.rotation, look.offset, body.segments, body.rings);
    for (Hemisphere* half : {&body.upper, &body.lower})
        fields(half->textureFollowsExtent, half->fromPole, half->shown);
    fields(look.color, body.heightFactor, body.radius, body.upper.extent, body.lower.extent);
    TextureLayout(fields, look);
}

/// `parts` must have its length by the time the file name has been visited: the mesh file decides it.
template <class Fields>
void Layout(Fields& fields, MeshBody& body)
{
    fields(body.blend);
    fields.MeshName(body);
    for (MeshPartTrack& part : body.parts)
        fields(part.color, part.frameInterval, part.frameStart);
}
