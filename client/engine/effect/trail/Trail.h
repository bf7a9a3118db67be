#pragma once

#include "client/engine/effect/trail/TrailCurve.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"
#include "common/base/math/Color.h"

#include <array>
#include <optional>

/// As the effect scripts store it. Any other value keeps the device's blend factors.
enum class TrailBlend
{
    Additive,
    Translucent,
};

struct TrailStyle
{
    int pointCount = 0; ///< A trail of fewer than two points does nothing.
    float halfWidth = 10;
    bool crossStrips = false; ///< Ribbons fixed across each other, in place of one that faces the camera.
    uint32_t color = kOpaqueWhite;
    float scrollSpeed = 0; ///< Of the texture along the ribbon, per step.
    float fadeStep = 0;    ///< If positive, the ribbon is white and each vertex built is this much more transparent.
    float jitterMin = 0;   ///< How far a bolt's inner points stray from the straight line on each axis.
    float jitterMax = 10;
};

/// A textured ribbon along a line of points. It is used in one of three ways:
///
/// - a bolt, which grows from the first point to the last and is bent anew at every `Update`;
/// - a streak, after `SetParams`, which `Update` runs along a curve from the first point to the last;
/// - a tail, which follows the points given to `AddPoint` and is drawn with `RenderWithTail`.
class CTrail
{
public:
    static constexpr int kMaxPointCount = 4096;

    /// The texture is looked for in the effect texture folder.
    CTrail(const TrailStyle& style, std::string_view textureName);

    /// Makes this a streak.
    void SetParams(const TrailCurveParams& params) { m_curve.emplace(params); }

    void SetFirstPoint(const CVector3& point);
    void SetLastPoint(const CVector3& point);
    /// Lays the inner points on a jagged line between the first and the last.
    void FillPoints();

    /// Drops the oldest point once all are in use.
    void AddPoint(const CVector3& point);
    std::span<const CVector3> GetAddedPoints() const { return std::span(m_points).first(m_addedCount); }
    /// From now on the tail collapses towards its head, in about `tailDivisor` frames.
    void SetStickyTail(int tailDivisor) { m_tailDivisor = std::max(tailDivisor, 1); }

    /// One step of a bolt or streak; true once it has reached the last point. With `fixedAlpha` the ribbon is white,
    /// and a streak fades at its own rate.
    bool Update(bool fixedAlpha = false);
    /// The front of a streak; the first point while there is none.
    CVector3 GetHead() const;

    void Render(TrailBlend blend) const;
    void RenderWithTail(TrailBlend blend);

private:
    using Strip = std::vector<ColoredTexturedVertex>;

    bool UpdateBolt();
    bool UpdateStreak();
    void BuildStrip(bool textureByPoint);
    void BuildCurveStrip();
    void ClearStrips();
    /// Appends the two edge vertices at a point to one strip for each of `sides`.
    void AppendEdges(const CVector3& point, std::span<const CVector3> sides, float v);
    CVector3 GetFacing(const CVector3& point) const;
    float GetTextureV(size_t point, size_t pointCount, bool textureByPoint) const;
    uint32_t NextVertexColor();
    void DrawStrips(TrailBlend blend, size_t vertexCount) const;

    TrailStyle m_style;
    CTexture m_texture;
    std::vector<CVector3> m_points;
    std::array<Strip, 3> m_strips;
    float m_scroll = 0;
    float m_fadeAlpha = 1;
    bool m_fixedAlpha = false;
    int m_alpha = 255;

    size_t m_shownTriangles = 0;        ///< Of a bolt.
    std::optional<CTrailCurve> m_curve; ///< Of a streak.
    size_t m_addedCount = 0;            ///< Of a tail.
    std::optional<int> m_tailDivisor;
};
