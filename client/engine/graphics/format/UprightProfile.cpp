#include "client/engine/graphics/format/UprightProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float kNothing = -1;

/// The square of the distance from the axis: the greatest square is the square of the greatest distance, so the
/// faces are walked without a root for each point.
float SquaredReachOf(const CVector3& point)
{
    return point.x * point.x + point.z * point.z;
}
} // namespace

CUprightProfile::CUprightProfile(const V3SFile& mesh)
{
    m_reach.fill(kNothing);
    m_bottom = mesh.box.minimum.y;
    const float height = mesh.box.maximum.y - mesh.box.minimum.y;
    if (!(height > 0))
        return;
    m_bandHeight = height / kBandCount;

    for (const MeshBlock& block : mesh.blocks)
    {
        std::visit(
            [&](const auto& vertices) {
                for (size_t i = 0; i + 3 <= block.indices.size(); i += 3)
                {
                    const CVector3& a = vertices[block.indices[i]].position;
                    const CVector3& b = vertices[block.indices[i + 1]].position;
                    const CVector3& c = vertices[block.indices[i + 2]].position;
                    Spread(a, b);
                    Spread(b, c);
                    Spread(c, a);
                }
            },
            block.vertices);
    }
    for (float& reach : m_reach)
        reach = reach >= 0 ? std::sqrt(reach) : kNothing;
}

int CUprightProfile::BandOf(float height) const
{
    const float band = std::floor((height - m_bottom) / m_bandHeight);
    return static_cast<int>(std::clamp(band, 0.0f, static_cast<float>(kBandCount - 1)));
}

/// While the bands are filled, each holds the square of its reach.
void CUprightProfile::Spread(const CVector3& from, const CVector3& to)
{
    const auto [low, high] = std::minmax(from, to, [](const CVector3& a, const CVector3& b) { return a.y < b.y; });
    const int last = BandOf(high.y);
    const float rise = high.y - low.y;
    const float perRise = rise > 0 ? 1 / rise : 0;
    // The distance from the axis along a straight edge has its greatest value at an end of the piece in a band: the
    // edge's own ends, and the points where it crosses the lines between bands, each of which ends the piece in the
    // band below it and starts the one in the band above.
    float start = SquaredReachOf(low);
    for (int band = BandOf(low.y); band <= last; ++band)
    {
        float end = 0;
        if (band == last)
        {
            end = SquaredReachOf(high);
        }
        else
        {
            const float line = m_bottom + static_cast<float>(band + 1) * m_bandHeight;
            end = SquaredReachOf(low + (high - low) * std::clamp((line - low.y) * perRise, 0.0f, 1.0f));
        }
        m_reach[band] = std::max({m_reach[band], start, end});
        start = end;
    }
}

bool CUprightProfile::MeetsSegment(const CVector3& start, const CVector3& end, float lean) const
{
    if (!(m_bandHeight > 0))
        return false;
    const CVector3 way = end - start;
    const float lowest = std::min(start.y, end.y);
    const float highest = std::max(start.y, end.y);
    if (highest < m_bottom || lowest > m_bottom + kBandCount * m_bandHeight)
        return false;

    const float levelSquared = way.x * way.x + way.z * way.z;
    const int last = BandOf(highest);
    for (int band = BandOf(lowest); band <= last; ++band)
    {
        const float reach = m_reach[band];
        if (reach < 0)
            continue;
        const float bandLow = m_bottom + static_cast<float>(band) * m_bandHeight;
        const float bandHigh = bandLow + m_bandHeight;

        // The piece of the segment within the band's heights, as shares of the way from its start.
        float first = 0;
        float second = 1;
        if (way.y != 0)
        {
            first = (bandLow - start.y) / way.y;
            second = (bandHigh - start.y) / way.y;
            if (first > second)
                std::swap(first, second);
            first = std::max(first, 0.0f);
            second = std::min(second, 1.0f);
            if (first > second)
                continue;
        }
        // Where that piece comes nearest to the axis.
        float nearest = first;
        if (levelSquared > 0)
            nearest = std::clamp(-(start.x * way.x + start.z * way.z) / levelSquared, first, second);
        const float x = start.x + way.x * nearest;
        const float z = start.z + way.z * nearest;

        const float corner = std::max(std::abs(bandLow), std::abs(bandHigh));
        const float leant = reach + lean * std::hypot(corner, reach);
        if (x * x + z * z < leant * leant)
            return true;
    }
    return false;
}

std::optional<float> CUprightProfile::ReachAt(float height) const
{
    if (!(m_bandHeight > 0) || height < m_bottom || height > m_bottom + kBandCount * m_bandHeight)
        return std::nullopt;
    const float reach = m_reach[static_cast<size_t>(BandOf(height))];
    return reach >= 0 ? std::optional(reach) : std::nullopt;
}
