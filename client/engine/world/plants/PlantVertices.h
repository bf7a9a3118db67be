#pragma once

// The geometry of one plant, in the two forms that can sway.

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

#include <span>

enum class PlantSway
{
    Blending, ///< The tops follow a second world matrix of their cell.
    Shader,   ///< The tops follow one of the wind matrices.
};

/// The first wind matrix is the identity.
constexpr int kWindPhaseCount = 20;
constexpr int kRegistersPerWindMatrix = 4;
constexpr size_t kVerticesPerPlant = 8;

struct BlendedPlantVertex
{
    static constexpr DWORD kFvf = D3DFVF_XYZB1 | D3DFVF_DIFFUSE | D3DFVF_TEX1;

    CVector3 position;
    float weight;
    D3DCOLOR color;
    float u, v;
};

/// Stands far above the origin, so that a tiny rotation about it moves the top sideways.
struct ShaderPlantVertex
{
    CVector3 position;
    float weight;
    float heightOffset; ///< From there down to the ground.
    float swayedMatrix; ///< As offsets into the wind matrices' registers.
    float restingMatrix;
    float u, v;
    float brightness;
};

/// Where the vertex stands while the plant is still.
inline CVector3 RestingPosition(const BlendedPlantVertex& vertex)
{
    return vertex.position;
}
inline CVector3 RestingPosition(const ShaderPlantVertex& vertex)
{
    return vertex.position + CVector3{0, vertex.heightOffset, 0};
}

struct PlantSpot
{
    CVector3 foot; ///< Relative to the cell's corner at height 0.
    float worldX = 0;
    bool isShaded = false;
};

/// These choose the plant's look at random.
void BuildPlant(const PlantSpot& spot, std::span<BlendedPlantVertex, kVerticesPerPlant> vertices);
void BuildPlant(const PlantSpot& spot, std::span<ShaderPlantVertex, kVerticesPerPlant> vertices);
