/*
 * Rebuilds a bent line, in seven slightly shifted copies, on each Update. While active, the bend
 * follows the hand; Stop records how far the hand was from the middle, and the following updates
 * replay that offset through the release table, one entry per call. The points come from the
 * owner's mesh, so without one the vertices stay as they were.
 */
#include "client/engine/character/attachment/StringTrail.h"

#include "client/engine/character/attachment/AttachmentObject.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/texture/TextureLoadRequest.h"

namespace
{
/// How far the released string swings past the middle, by frames left; index 0 is unused.
constexpr float kRelease[CY3DStringTrail::kReleaseFrames + 1] = {0,     -0.03f, 0.03f, -0.04f, 0.07f,
                                                                 -0.1f, 0.3f,   0.7f,  1.0f};
constexpr D3DCOLOR kStringColor = 0xFF0F0F0F;
} // namespace

CY3DStringTrail::CY3DStringTrail(const CY3DAttachmentObject& owner, const CY3DTransformNode* hand,
                                 const CTextureLoadRequest* texture)
    : CRegisteredRenderObject(false), m_owner(owner), m_hand(hand), m_textureRequest(texture)
{
    // Ordinary alpha blending, although the pass is the additive one: the string is nearly black
    // and would hardly show if it were added.
    m_sourceBlend = D3DBLEND_SRCALPHA;
    m_destinationBlend = D3DBLEND_INVSRCALPHA;
    for (size_t vertex = 0; vertex < m_vertices.size(); ++vertex)
    {
        // Four vertices make two lines, first end to bend and bend to second end, so the bend
        // appears twice with v at 0.5.
        static constexpr float kV[4] = {0, 0.5f, 0.5f, 1};
        m_vertices[vertex].color = kStringColor;
        m_vertices[vertex].u = 0.5f;
        m_vertices[vertex].v = kV[vertex % 4];
    }
    SetParent(nullptr);
    SetHidden(true);
}

void CY3DStringTrail::SetHidden(bool hide)
{
    m_hidden = hide ? 1 : 0;
    hidden = hide ? 1 : 0;
}

void CY3DStringTrail::Start()
{
    m_active = true;
    // Drawing again cuts short a release that is still swinging.
    m_releaseCounter = 0;
}

void CY3DStringTrail::Stop()
{
    // Cleared before the mesh is looked at, so the string is let go even when there are no points
    // to swing between.
    m_active = false;
    CVector3 base, tip;
    if (!GetWeaponTrailPoints(m_owner, base, tip))
        return;
    const CVector3 middle = (base + tip) * 0.5f;
    // Without a hand the offset is zero and the string simply rests at the middle.
    m_releaseOffset = (m_hand ? m_hand->worldPosition : middle) - middle;
    m_releaseCounter = kReleaseFrames;
}

void CY3DStringTrail::Update()
{
    ownerPosition = m_owner.ownerPosition;
    m_texture = m_textureRequest ? m_textureRequest->GetTexture() : nullptr;
    CVector3 base, tip;
    if (!GetWeaponTrailPoints(m_owner, base, tip))
        return;
    const CVector3 middle = (base + tip) * 0.5f;
    CVector3 pull = middle;
    // The counter runs from 8 down: the first update after Stop uses 1.0, the hand's position at
    // release, then 0.7, 0.3 and -0.1, past the middle, and so on. At 0 the middle is kept.
    if (m_active && m_hand)
        pull = m_hand->worldPosition;
    else if (!m_active && m_releaseCounter >= 1)
        pull = middle + kRelease[m_releaseCounter--] * m_releaseOffset;

    // Divided by the scale because the world matrix multiplies by it again: at scale 2, 0.05 is
    // drawn as 0.1.
    const float spread = 0.1f / m_owner.GetScale();
    const CVector3 offsets[kGroups] = {
        {}, {spread, 0, 0}, {-spread, 0, 0}, {0, spread, 0}, {0, -spread, 0}, {0, 0, spread}, {0, 0, -spread}};
    for (int group = 0; group < kGroups; ++group)
    {
        // The first group has no offset, so vertex 1 is the exact point that GetPullPoint returns.
        const CVector3 corners[4] = {base, pull, pull, tip};
        for (int corner = 0; corner < 4; ++corner)
            m_vertices[4 * group + corner].position = corners[corner] + offsets[group];
    }
}

void CY3DStringTrail::RenderAdditive()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    device->SetTexture(0, m_textureRequest ? m_textureRequest->GetTexture() : nullptr);
    CMatrix world = MatrixScaling({m_owner.GetScale(), m_owner.GetScale(), m_owner.GetScale()});
    world.SetTranslation(ownerPosition);
    device->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(&world));
    device->SetVertexShader(ColoredTexturedVertex::kFvf);
    device->DrawPrimitiveUP(D3DPT_LINELIST, static_cast<UINT>(m_vertices.size() / 2), m_vertices.data(),
                            sizeof(ColoredTexturedVertex));
}
