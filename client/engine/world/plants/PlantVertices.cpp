/*
 * Builds the eight vertices of a plant for either way of swaying. Both forms take their corners
 * and a random part of the texture from ChooseCorners, then add what their kind of sway needs: a
 * blend weight that varies along x, or the number of a wind matrix and an offset down to the
 * ground. The order of the corners must fit the index pattern in PlantCell.cpp.
 */
#include "client/engine/world/plants/PlantVertices.h"

#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

#include <array>

namespace
{
// Blended plants vary from this up to 159.2; shader plants all have it as it is.
constexpr float kHeight = 80;
constexpr float kBlendedHalfWidth = 60;
constexpr float kShaderHalfWidth = 40;
constexpr float kShaderAltitude = 10000;

/// How fast the sway changes along x.
constexpr float kWeightWavesPerUnit = 0.003f;
constexpr float kWindBandsPerUnit = 0.005f;

constexpr D3DCOLOR kLitColor = 0xFFFFFFFF;
constexpr D3DCOLOR kShadedColor = 0xFF888888;
constexpr float kShadedBrightness = 0.7f;

struct Corner
{
    CVector3 side; ///< From the foot, for a half-width of 1.
    bool isTop;
    float u, v;
};

/// Two crossed quads that show a random quarter of the texture.
std::array<Corner, kVerticesPerPlant> ChooseCorners()
{
    constexpr float kQuarter = 0.5f;
    // Moves the left and top edges into the chosen quarter, so that linear filtering doesn't pick
    // up its neighbour there.
    constexpr float kInset = 0.01f;
    // The low bit picks the column and the high bit the row: variant 2 starts at u = 0 and v =
    // 0.5.
    const int variant = Random() & 3;
    const float left = (variant & 1) * kQuarter;
    const float top = (variant >> 1) * kQuarter;

    std::array<Corner, kVerticesPerPlant> corners;
    for (size_t k = 0; k < corners.size(); ++k)
    {
        // Each quad runs top left, bottom left, top right, bottom right. The first four corners
        // lie along x, the others along z.
        const bool isTop = k % 2 == 0;
        const bool isLeft = k % 4 < 2;
        const CVector3 axis = k < 4 ? kAxisX : kAxisZ;
        corners[k] = {isLeft ? -axis : axis, isTop, left + (isLeft ? kInset : kQuarter),
                      top + (isTop ? kInset : kQuarter)};
    }
    return corners;
}
} // namespace

void BuildPlant(const PlantSpot& spot, std::span<BlendedPlantVertex, kVerticesPerPlant> vertices)
{
    const auto corners = ChooseCorners();
    const float height = kHeight * (1 + RandomBelow(100) * 0.01f);
    // Taken from the world position, so that the sway runs on across cell borders. One wave is
    // about 2094 units long, and in its negative half the tops lean against the rotation.
    const float topWeight = std::sin(spot.worldX * kWeightWavesPerUnit);

    for (size_t k = 0; k < corners.size(); ++k)
    {
        const Corner& corner = corners[k];
        vertices[k] = {.position = spot.foot + corner.side * kBlendedHalfWidth + kAxisY * (corner.isTop ? height : 0),
                       .weight = corner.isTop ? topWeight : 0,
                       .color = spot.isShaded ? kShadedColor : kLitColor,
                       .u = corner.u,
                       .v = corner.v};
    }
}

void BuildPlant(const PlantSpot& spot, std::span<ShaderPlantVertex, kVerticesPerPlant> vertices)
{
    const auto corners = ChooseCorners();
    const CVector3 foot{spot.foot.x, kShaderAltitude, spot.foot.z};
    // Bands 200 units wide share a matrix. At x = 5000 the band is 25, 25 % 19 is 6, and the
    // matrix is 7, stored as offset 28. For x from 0 up the result lies in 1 to 19, which leaves
    // out the still matrix 0.
    const int windMatrix = 1 + TruncateToInt(spot.worldX * kWindBandsPerUnit) % (kWindPhaseCount - 1);

    for (size_t k = 0; k < corners.size(); ++k)
    {
        const Corner& corner = corners[k];
        // Ground at height 500 gives a height offset of -9500, which the shader adds after the
        // rotation.
        vertices[k] = {.position = foot + corner.side * kShaderHalfWidth + kAxisY * (corner.isTop ? kHeight : 0),
                       .weight = corner.isTop ? 1.0f : 0.0f,
                       .heightOffset = spot.foot.y - kShaderAltitude,
                       .swayedMatrix = static_cast<float>(windMatrix * kRegistersPerWindMatrix),
                       .restingMatrix = 0,
                       .u = corner.u,
                       .v = corner.v,
                       .brightness = spot.isShaded ? kShadedBrightness : 1};
    }
}
