/*
 * Turns the recent positions of a blade into an indexed triangle ribbon. The constructor fixes the
 * indices and the u coordinates; each Update stores a new pair, spreads the history over every
 * fifth vertex pair, lets BuildPairs fill the gaps and Colour set alpha and v. After Stop, Update
 * takes no more samples and drops the oldest pair per call until the ribbon ends. The getters
 * return just the part in use.
 */
#include "client/engine/character/attachment/RibbonTrail.h"

#include "client/engine/character/attachment/AttachmentObject.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/texture/TextureLoadRequest.h"

#include <algorithm>

namespace
{
// Distance between two stored pairs in the vertex array: the stored one and the four inserted
// after it.
constexpr int kStride = CY3DRibbonTrail::kInsertedPoints + 1;

void SetOwnerWorld(IDirect3DDevice8* device, const CVector3& position, float scale)
{
    CMatrix world = MatrixScaling({scale, scale, scale});
    world.SetTranslation(position);
    device->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(&world));
}
} // namespace

CY3DRibbonTrail::CY3DRibbonTrail(const CY3DAttachmentObject& owner, const CTextureLoadRequest* texture)
    : CRegisteredRenderObject(false), m_owner(owner), m_textureRequest(texture)
{
    // Quad q joins pairs q and q + 1 through vertices 2q to 2q + 3. The last of the 30 quads
    // begins at vertex 58 and ends at 61, the last vertex of the 31 pairs.
    for (int quad = 0; quad < static_cast<int>(m_indices.size() / 6); ++quad)
    {
        const auto first = static_cast<uint16_t>(2 * quad);
        const std::array<uint16_t, 6> triangles = {first,
                                                   static_cast<uint16_t>(first + 2),
                                                   static_cast<uint16_t>(first + 1),
                                                   static_cast<uint16_t>(first + 1),
                                                   static_cast<uint16_t>(first + 2),
                                                   static_cast<uint16_t>(first + 3)};
        std::copy(triangles.begin(), triangles.end(), m_indices.begin() + 6 * quad);
    }
    for (size_t vertex = 0; vertex < m_vertices.size(); ++vertex)
        m_vertices[vertex].u = vertex % 2 == 0 ? 0.0f : 1.0f;
    SetParent(nullptr);
}

// Old history need not be cleared, since only as many samples are read as have been counted.
// Calling this during a fade begins a new ribbon at once.
void CY3DRibbonTrail::Start()
{
    m_head = 0;
    m_sampleCount = 0;
    m_active = true;
    m_stopping = false;
}

void CY3DRibbonTrail::Stop()
{
    m_stopping = true;
}

void CY3DRibbonTrail::Update()
{
    if (!m_active)
        return;
    ownerPosition = m_owner.ownerPosition;
    m_texture = m_textureRequest ? m_textureRequest->GetTexture() : nullptr;

    if (m_stopping)
    {
        // The ribbon shrinks from its oldest end; the stored pairs stay where they were.
        if (m_sampleCount-- < 3)
        {
            // At most one pair is left here, which spans no quad.
            m_active = false;
            return;
        }
        // The count is already lowered, so it now indexes the pair just dropped: going from 5 to 4
        // reads vertices 40 and 41. As the outer control point, that pair keeps the last remaining
        // gap in its old curve.
        Pair dropped{m_vertices[2 * kStride * m_sampleCount].position,
                     m_vertices[2 * kStride * m_sampleCount + 1].position};
        BuildPairs(&dropped);
        Colour(kStride * (m_sampleCount - 1) + 1);
        return;
    }

    // From the seventh sample on the count stays put and each new pair overwrites the oldest.
    m_sampleCount = std::min(m_sampleCount + 1, kHistorySize);
    Pair& newest = m_history[m_head];
    GetWeaponTrailPoints(m_owner, newest.base, newest.tip);
    // Every stored pair is laid out again, because each has become one frame older and moves up by
    // one stride.
    for (int age = 0; age < m_sampleCount; ++age)
    {
        const Pair& pair = Sample(age);
        m_vertices[2 * kStride * age].position = pair.base;
        m_vertices[2 * kStride * age + 1].position = pair.tip;
    }
    BuildPairs(nullptr);
    Colour(kStride * (m_sampleCount - 1) + 1);
    // The head moves last, since Sample counts back from it and must still find the newest pair
    // there.
    m_head = (m_head + 1) % kHistorySize;
}

const CY3DRibbonTrail::Pair& CY3DRibbonTrail::Sample(int age) const
{
    // The remainder of a negative number is negative in C++, hence the second step: head 1 and age
    // 3 give -2, then 5.
    return m_history[((m_head - age) % kHistorySize + kHistorySize) % kHistorySize];
}

// Fills the gaps between stored pairs with Catmull-Rom curves, base and tip separately. It reads
// the stored pairs from the vertex array, so they must be in place beforehand.
void CY3DRibbonTrail::BuildPairs(const Pair* dropped)
{
    if (m_sampleCount < 2)
        return;
    const auto stored = [this](int sample, int side) { return m_vertices[2 * kStride * sample + side].position; };
    for (int gap = 0; gap + 1 < m_sampleCount; ++gap)
    {
        for (int side = 0; side < 2; ++side)
        {
            // At the newest end there is no earlier neighbour, so the end point stands in for it;
            // the oldest end does the same unless a dropped pair is given.
            const CVector3 before = stored(std::max(gap - 1, 0), side);
            const CVector3 from = stored(gap, side);
            const CVector3 to = stored(gap + 1, side);
            CVector3 after = gap + 2 < m_sampleCount ? stored(gap + 2, side) : to;
            if (gap + 2 >= m_sampleCount && dropped)
                after = side == 0 ? dropped->base : dropped->tip;
            // Steps of 0.2 from 0.2 to 0.8; the ends are the stored pairs themselves. Gap 1 with k
            // = 2 writes pair 7, vertices 14 and 15.
            for (int k = 1; k <= kInsertedPoints; ++k)
            {
                m_vertices[2 * (kStride * gap + k) + side].position =
                    Vec3CatmullRom(before, from, to, after, static_cast<float>(k) / kStride);
            }
        }
    }
}

void CY3DRibbonTrail::Colour(int pairCount)
{
    // With 31 pairs the fade is 15: alpha climbs from 20 to about 100 over the first 7 pairs,
    // holds 184, then falls from about 112 to about 8 over the last 14. The tail is tested first,
    // so it wins where a short ribbon's two ranges overlap.
    const int fade = std::max(pairCount / 2, kInsertedPoints + 2);
    const uint32_t rgb = uint32_t{m_red} << 16 | uint32_t{m_green} << 8 | m_blue;
    for (int pair = 0; pair < pairCount; ++pair)
    {
        const int fromEnd = pairCount - pair;
        int alpha = 184;
        if (fromEnd < fade)
            alpha = 2 * static_cast<int>(static_cast<float>(fromEnd) / fade * 60);
        else if (pair < fade / 2)
            alpha = 2 * static_cast<int>(static_cast<float>(pair) / fade * 100 + 10);
        for (int side = 0; side < 2; ++side)
        {
            ColoredTexturedVertex& vertex = m_vertices[2 * pair + side];
            vertex.color = static_cast<uint32_t>(alpha) << 24 | rgb;
            vertex.v = static_cast<float>(pair) / pairCount;
        }
    }
}

std::span<const ColoredTexturedVertex> CY3DRibbonTrail::GetVertices() const
{
    // Three samples give 11 pairs, thus 22 vertices, and 60 indices in GetIndices.
    const int pairs = m_sampleCount > 0 ? kStride * (m_sampleCount - 1) + 1 : 0;
    return std::span(m_vertices).first(2 * pairs);
}

std::span<const uint16_t> CY3DRibbonTrail::GetIndices() const
{
    const int triangles = m_sampleCount > 1 ? 2 * kStride * (m_sampleCount - 1) : 0;
    return std::span(m_indices).first(3 * triangles);
}

void CY3DRibbonTrail::RenderAdditive()
{
    if (!m_active || m_sampleCount <= 1)
        return;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    device->SetTexture(0, m_textureRequest ? m_textureRequest->GetTexture() : nullptr);
    // The blade points come without the owner's scale, so it is applied here.
    SetOwnerWorld(device, ownerPosition, m_owner.GetScale());
    const std::span<const ColoredTexturedVertex> vertices = GetVertices();
    const std::span<const uint16_t> indices = GetIndices();
    device->SetVertexShader(ColoredTexturedVertex::kFvf);
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertices.size()),
                                   static_cast<UINT>(indices.size() / 3), indices.data(), D3DFMT_INDEX16,
                                   vertices.data(), sizeof(ColoredTexturedVertex));
}
