#pragma once

#include "client/engine/effect/map/StepClock.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/format/ZoneRecords.h"

/// Waves along a shoreline: ribbons that run in and fade at the shore, and two that run out again. Each is laid anew,
/// a little differently, when it has faded. A description with fewer than 2 or more than 16 points gives none.
class CShoreWave
{
public:
    /// Where the description's integers hold the number of points.
    static constexpr size_t kPointCountWord = 3;
    static constexpr int32_t kMaxPoints = 16;

    explicit CShoreWave(const CMapEffectObjectDesc& description);

    void Update();
    void Render();

private:
    struct CWavePoint
    {
        CVector3 position;
        float alpha = 0;
        float alphaSpeed = 0;
        bool reachedShore = false;
    };

    /// Its points alternate between the ribbon's two edges.
    struct Row
    {
        bool back = false;
        CVector3 direction; ///< It moves against this.
        float speed = 1;
        std::vector<CWavePoint> points;
        std::vector<ColoredTexturedVertex> vertices;
    };

    void BuildRow(Row& row);
    void LayCurve(Row& row);
    void Step();
    void MoveRow(Row& row) const;
    bool HitsShore(const CVector3& position) const;
    /// True when the row is to be laid anew.
    static bool FadeRow(Row& row);
    static void BuildRowVertices(Row& row);

    std::vector<CVector3> m_shore;
    std::vector<CVector3> m_jitteredShore; ///< As the last row was laid.
    std::vector<Row> m_rows;
    bool m_wireframe;
    CTexture m_texture;

    CStepClock m_clock;
    uint32_t m_stepsSinceNewRow = 1;
    size_t m_activeRows = 1;
};
