/*
 * Runs six ribbons of points over a shoreline and draws them as triangle strips. Update turns
 * elapsed time into fixed steps, and Step moves and fades the rows, refreshes vertices and relays
 * a faded row. BuildRow sets the points that BuildRowVertices turns into what Render draws, so a
 * row needs both in that order. The rows share m_jitteredShore: laying a row overwrites it, and
 * HitsShore tests the front rows against it.
 */
#include "client/engine/effect/map/ShoreWave.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

namespace
{
/// Where the description's integers hold the wireframe switch; its floats are the points.
constexpr size_t kWireframeWord = 0;

constexpr size_t kRowCount = 6;
constexpr size_t kFirstBackRow = 4;
constexpr size_t kPointsPerSegment = 5;
constexpr size_t kAlphaGroupsPerEdge = 6;
constexpr uint32_t kStepsPerNewRow = 300;
constexpr float kAcceleration = 0.01f;
constexpr float kShoreReach = 1250;
constexpr uint32_t kEndColor = 0x00CCCCCC;

struct RowKind
{
    float shoreJitter;
    float curveJitter;
    // From the inner edge to the outer one, along seaward. It is negative for back rows, so in
    // both kinds the outer edge trails.
    float width;
    float pace;
    // Stands in for a draw of 0, which would leave the points dark. It is no lower limit: a draw
    // of 1 gives 0.00001.
    float leastAlphaSpeed;
    float alphaPace;
    float maxAlpha;
};

constexpr RowKind kFront{20, 2, 769.2308f, 6.2f, 0.0001f, 1.5f, 0.9f};
constexpr RowKind kBack{10, 0, -500, 1, 0.002f, 1.2f, 0.3f};

/// Below `limit`, with either sign.
float RandomSigned(int limit)
{
    const auto size = static_cast<float>(RandomBelow(limit));
    return RandomBelow(2) == 1 ? -size : size;
}

/// Up to 15 times `scale` in x and z.
CVector3 Jitter(float scale)
{
    return scale != 0 ? CVector3{RandomSigned(15000), 0, RandomSigned(15000)} * (0.001f * scale) : CVector3{};
}
} // namespace

CShoreWave::CShoreWave(const CMapEffectObjectDesc& description) : m_wireframe(description.b[kWireframeWord] > 0)
{
    const int count = description.b[kPointCountWord];
    if (count < 2 || count > kMaxPoints)
        return;
    for (int point = 0; point < count; ++point)
        m_shore.push_back({description.a[3 * point], description.a[3 * point + 1], description.a[3 * point + 2]});

    // Five curve points per segment and one to close the curve, on two edges: 4 shore points give
    // 2 * (3 * 5 + 1) = 32.
    const size_t pointCount = 2 * ((m_shore.size() - 1) * kPointsPerSegment + 1);
    for (size_t index = 0; index < kRowCount; ++index)
    {
        Row& row = m_rows.emplace_back(Row{.back = index >= kFirstBackRow});
        row.points.resize(pointCount);
        row.vertices.resize(pointCount);
        BuildRow(row);
        BuildRowVertices(row);
    }

    SetTextureFolder(GetDataPaths().EffectTexturePath);
    m_texture.Load("pado.dds");
}

void CShoreWave::LayCurve(Row& row)
{
    const RowKind& kind = row.back ? kBack : kFront;
    m_jitteredShore = m_shore;
    for (CVector3& point : m_jitteredShore)
        point += Jitter(kind.shoreJitter);

    const size_t last = m_shore.size() - 1;
    // Clamping repeats the final shore point where the curve asks for neighbours beyond the end.
    const auto shore = [&](size_t index) { return m_jitteredShore[std::min(index, last)]; };
    for (size_t index = 0; 2 * index < row.points.size(); ++index)
    {
        const size_t segment = index / kPointsPerSegment;
        const float along = static_cast<float>(index % kPointsPerSegment) / kPointsPerSegment;
        const CVector3 onCurve = Vec3CatmullRom(shore(segment > 0 ? segment - 1 : 0), shore(segment),
                                                shore(segment + 1), shore(segment + 2), along);
        row.points[2 * index] = {onCurve + Jitter(along > 0 ? kind.curveJitter : 0)};
    }
}

void CShoreWave::BuildRow(Row& row)
{
    const RowKind& kind = row.back ? kBack : kFront;
    LayCurve(row);
    const CVector3 seaward =
        Vec3Cross((m_jitteredShore.back() - m_jitteredShore.front()).GetNormalized(), kAxisY).GetNormalized();
    const float distance = row.back ? 90 : 1800 - RandomSigned(900);
    row.direction = row.back ? -seaward : seaward;
    row.speed = 1;

    // Neighbouring points share a random speed, so the ribbon brightens in patches. Two shore
    // points give 12 / 2 / 6 = 1, the smallest group, so the remainder below never divides by
    // zero.
    const size_t groupSize = row.points.size() / 2 / kAlphaGroupsPerEdge;
    float alphaSpeed = 0;
    for (size_t index = 0; index < row.points.size(); ++index)
    {
        if (index % groupSize == 0)
        {
            const int drawn = RandomBelow(1000);
            alphaSpeed = drawn != 0 ? static_cast<float>(drawn) * 0.00001f : kind.leastAlphaSpeed;
        }
        // The even point has already been shifted when its odd partner reads it, so the loop must
        // run upward.
        const CVector3 position = index % 2 == 0 ? row.points[index].position + seaward * distance
                                                 : row.points[index - 1].position + seaward * kind.width;
        row.points[index] = {.position = position, .alphaSpeed = alphaSpeed};
    }
}

void CShoreWave::Update()
{
    const uint32_t steps = m_rows.empty() ? 0 : m_clock.TakeSteps();
    for (uint32_t step = 0; step < steps; ++step)
        Step();

    // Starting from 1, the count passes 300 after 300 steps, about 9 seconds, and one more row can
    // be seen. Rows beyond the active ones are simulated too, but keep the transparent vertices
    // from the constructor.
    m_stepsSinceNewRow += steps;
    if (m_stepsSinceNewRow > kStepsPerNewRow)
    {
        m_stepsSinceNewRow = 0;
        m_activeRows = std::min(m_activeRows + 1, kRowCount);
    }
}

void CShoreWave::Step()
{
    Row* faded = nullptr;
    for (Row& row : m_rows)
    {
        MoveRow(row);
        if (FadeRow(row))
            faded = &row;
    }
    for (Row& row : std::span(m_rows).first(m_activeRows))
        BuildRowVertices(row);
    // Relaying waits until the loops are done because it replaces the shore that MoveRow tests
    // against. One row is relaid per step; if several have faded, it is the last.
    if (faded)
        BuildRow(*faded);
}

void CShoreWave::MoveRow(Row& row) const
{
    const auto breakAt = [&](size_t index, float push, float fade) {
        if (index >= row.points.size())
            return;
        CWavePoint& point = row.points[index];
        point.position -= row.direction * push;
        point.alphaSpeed = -std::abs(point.alphaSpeed);
        point.alpha += point.alphaSpeed * fade;
    };

    for (size_t index = 0; index < row.points.size(); ++index)
    {
        CWavePoint& point = row.points[index];
        point.position -= row.direction * (row.speed * (row.back ? kBack : kFront).pace);
        // Once set, the flag stays until the row is relaid. Outer points and back rows do not get
        // it.
        point.reachedShore = point.reachedShore || (index % 2 == 0 && !row.back && HitsShore(point.position));
        if (point.reachedShore)
        {
            breakAt(index, 6, 5);
            // Steps of 2 stay on the same edge. At index 0 the unsigned subtraction wraps to a
            // huge number, which breakAt rejects as out of range.
            breakAt(index - 2, 3.5f, 2.5f);
            breakAt(index + 2, 3.5f, 2.5f);
        }
    }
    row.speed += kAcceleration;
}

bool CShoreWave::HitsShore(const CVector3& position) const
{
    return std::ranges::any_of(m_jitteredShore,
                               [&](const CVector3& shore) { return Vec3Distance(shore, position) < kShoreReach; });
}

bool CShoreWave::FadeRow(Row& row)
{
    const RowKind& kind = row.back ? kBack : kFront;
    size_t fadedCount = 0;
    for (CWavePoint& point : row.points)
    {
        // A front point that has reached full alpha turns its speed negative and then holds, until
        // MoveRow breaks it. A speed of 0.005 adds 0.0075 per step, so 0.9 takes about 120 steps.
        if (row.back || point.alphaSpeed > 0)
        {
            point.alpha += point.alphaSpeed * kind.alphaPace;
            if (point.alpha >= kind.maxAlpha)
            {
                point.alpha = kind.maxAlpha;
                point.alphaSpeed = -point.alphaSpeed;
            }
        }
        point.alpha = std::max(point.alpha, 0.0f);
        fadedCount += point.alpha == 0;
    }
    // A front row's outer points do not break and stay above 0, so half means that its whole inner
    // edge has gone dark.
    return fadedCount >= row.points.size() / 2;
}

void CShoreWave::BuildRowVertices(Row& row)
{
    for (size_t index = 0; index < row.points.size(); ++index)
    {
        const CWavePoint& point = row.points[index];
        const bool outerEdge = index % 2 == 1;
        const bool atEnd = index < 2 || index + 2 >= row.points.size();
        // The outer edge has half the alpha: at 0.9 the inner one gives 229 and the outer 114. The
        // first and last pairs are transparent, so that the ribbon has no hard ends.
        const uint32_t color =
            atEnd ? kEndColor : WithAlpha(kOpaqueWhite, TruncateToInt(point.alpha * (outerEdge ? 0.5f : 1) * 255));
        // The last coordinate flips between pairs, so the texture runs forth and back along the
        // ribbon.
        row.vertices[index] = {point.position, color, outerEdge ? 1.0f : 0.0f, index % 4 < 2 ? 0.0f : 1.0f};
    }
}

void CShoreWave::Render()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    CStateScope restored(device);
    restored.SetRenderStates({{D3DRS_LIGHTING, FALSE},
                              {D3DRS_CULLMODE, D3DCULL_NONE},
                              {D3DRS_ZWRITEENABLE, FALSE},
                              {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                              {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                              {D3DRS_FILLMODE, m_wireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID}});
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetTransform(device, D3DTS_WORLD, {});
    device->SetTexture(0, m_texture.GetTexture());
    SetStageStates(device, {{0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR}, {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR}});
    ModulateTextureByDiffuse(device);
    for (const Row& row : m_rows)
        DrawVertices(device, D3DPT_TRIANGLESTRIP, row.vertices);
}
