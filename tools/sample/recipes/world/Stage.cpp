#include "tools/sample/recipes/world/Stage.h"

#include "client/game/process/FigurePlaces.h"
#include "tools/sample/recipes/world/Land.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace sample
{
namespace
{
constexpr size_t kFigures = kFigurePlaces.size();
/// How far a figure's rise spreads: about two and a half cells.
constexpr float kRiseWidth = 1300;

/// Over this width beyond the village's rim a rise grows from nothing to its full height.
constexpr float kVillageMargin = 500;

/// 0 in the village, where the houses and their props stand on level ground, rising smoothly to 1 a margin beyond its
/// rim, where the figures stand.
float OutsideVillage(float x, float z)
{
    const float share =
        std::clamp(((CVector2{x, z} - kVillageCenter).Length() - kVillageRadius) / kVillageMargin, 0.0f, 1.0f);
    return share * share * (3 - 2 * share);
}

/// The ground's height at a point is a weighted sum of three samples: those of the cell's triangle that holds it.
using Weights = std::array<std::pair<int, float>, 3>;

/// As the client's ground mesh interpolates a fully detailed sector: every cell is cut along its diagonal through the
/// corner whose indices are both even.
Weights WeightsAt(float x, float z)
{
    const int i = std::clamp(static_cast<int>(x / kCellSize), 0, kCellsPerSide - 1);
    const int j = std::clamp(static_cast<int>(z / kCellSize), 0, kCellsPerSide - 1);
    const int fromI = i + i % 2;
    const int fromJ = j + j % 2;
    const int stepI = i % 2 == 0 ? 1 : -1;
    const int stepJ = j % 2 == 0 ? 1 : -1;
    const float u = (x / kCellSize - static_cast<float>(fromI)) * static_cast<float>(stepI);
    const float v = (z / kCellSize - static_cast<float>(fromJ)) * static_cast<float>(stepJ);
    const int side = u > v ? SampleIndex(fromI + stepI, fromJ) : SampleIndex(fromI, fromJ + stepJ);
    return {{{SampleIndex(fromI, fromJ), 1 - std::max(u, v)},
             {side, std::max(u, v) - std::min(u, v)},
             {SampleIndex(fromI + stepI, fromJ + stepJ), std::min(u, v)}}};
}

float HeightAt(const Weights& weights, const SectorHeights& heights)
{
    float height = 0;
    for (const auto& [sample, weight] : weights)
        height += weight * heights[static_cast<size_t>(sample)];
    return height;
}

/// Solves the small system in place by elimination with the largest pivot; the figures stand in distinct places, so
/// it has a solution.
std::array<double, kFigures> Solve(std::array<std::array<double, kFigures>, kFigures> matrix,
                                   std::array<double, kFigures> right)
{
    for (size_t column = 0; column < kFigures; ++column)
    {
        size_t pivot = column;
        for (size_t row = column + 1; row < kFigures; ++row)
            if (std::abs(matrix[row][column]) > std::abs(matrix[pivot][column]))
                pivot = row;
        std::swap(matrix[column], matrix[pivot]);
        std::swap(right[column], right[pivot]);
        for (size_t row = column + 1; row < kFigures; ++row)
        {
            const double factor = matrix[row][column] / matrix[column][column];
            for (size_t k = column; k < kFigures; ++k)
                matrix[row][k] -= factor * matrix[column][k];
            right[row] -= factor * right[column];
        }
    }
    std::array<double, kFigures> solution{};
    for (size_t row = kFigures; row-- > 0;)
    {
        double sum = right[row];
        for (size_t k = row + 1; k < kFigures; ++k)
            sum -= matrix[row][k] * solution[k];
        solution[row] = sum / matrix[row][row];
    }
    return solution;
}
} // namespace

void ShapeStageUnderFigures(SectorCell cell, SectorHeights& heights)
{
    const CVector3 origin = cell.Origin();
    std::array<Weights, kFigures> weights;
    std::array<double, kFigures> missing{};
    for (size_t k = 0; k < kFigures; ++k)
    {
        const CVector3& feet = kFigurePlaces[k].position;
        if (SectorCell{static_cast<int32_t>(feet.x / kSectorSize), static_cast<int32_t>(feet.z / kSectorSize)} != cell)
            return;
        weights[k] = WeightsAt(feet.x - origin.x, feet.z - origin.z);
        missing[k] = feet.y - HeightAt(weights[k], heights);
    }

    // The change is a sum of broad round rises, one centred on each figure, so that the ground stays smooth and the
    // coarser triangles that the client draws from afar follow it as well; each rise's height is what makes the
    // sum meet every figure. The rises stop short of the village, whose houses stand at its height.
    const auto rise = [&](size_t figure, int sample) {
        const CVector3& feet = kFigurePlaces[figure].position;
        const float x = static_cast<float>(sample % kSamplesPerSide) * kCellSize + origin.x;
        const float z = static_cast<float>(sample / kSamplesPerSide) * kCellSize + origin.z;
        const float dx = x - feet.x;
        const float dz = z - feet.z;
        return std::exp(-(dx * dx + dz * dz) / (2 * kRiseWidth * kRiseWidth)) * OutsideVillage(x, z);
    };
    std::array<std::array<double, kFigures>, kFigures> reach{};
    for (size_t a = 0; a < kFigures; ++a)
        for (size_t b = 0; b < kFigures; ++b)
            for (const auto& [sample, weight] : weights[a])
                reach[a][b] += static_cast<double>(weight) * rise(b, sample);
    const std::array<double, kFigures> scale = Solve(reach, missing);

    for (int sample = 0; sample < kSampleCount; ++sample)
    {
        double change = 0;
        for (size_t k = 0; k < kFigures; ++k)
            change += scale[k] * rise(k, sample);
        heights[static_cast<size_t>(sample)] += static_cast<float>(change);
    }
}
} // namespace sample
