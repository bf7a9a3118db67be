/*
 * Draws the cells of the grid, either through the vertex shader or by blending two world matrices.
 * Render sets the states both ways share, hands over to one of them and afterwards puts back the
 * states listed for what is drawn next. Both ways skip cells that IsVisible rejects and pass the
 * same sight to every cell's Draw, so that plants before the character looked at are left out. The
 * shader way draws a cell twice, first its colour and then its depth, while the blending way needs
 * one draw and shows the cell's fade-in.
 */
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/plants/PlantGrid.h"
#include "client/engine/world/plants/PlantShader.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/weather/Weather.h"

#include <algorithm>

namespace
{
// The top of a shader plant stands at 10080 above the axis, so even this small angle moves it by
// about 30 units.
constexpr float kMaxWindAngle = 0.003f;
// Here the axis lies at height 0 of the cell, so the movement grows with the height of the ground:
// a top at 10000 moves by up to 78 units.
constexpr float kMaxCellAngle = 0.008f;

constexpr RenderState kPlantStates[] = {
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_FOGENABLE, FALSE},
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
    {D3DRS_ALPHAREF, 16},
    {D3DRS_CULLMODE, D3DCULL_NONE},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_ZWRITEENABLE, TRUE},
};

constexpr StageState kLinearFiltering[] = {
    {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
    {0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
    {0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
};

// Soft edges are blended without hiding anything; only the solid middle of a blade goes into the depth buffer.
constexpr RenderState kColorPass[] = {
    {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_COLORWRITEENABLE, kWriteRgb}, {D3DRS_ALPHAREF, 16}};
// The higher alpha reference keeps the soft edges, which the colour pass has already blended, out
// of the depth buffer.
constexpr RenderState kDepthPass[] = {{D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_COLORWRITEENABLE, 0}, {D3DRS_ALPHAREF, 80}};

constexpr RenderState kStatesAfter[] = {
    {D3DRS_COLORWRITEENABLE, kWriteRgb}, {D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    {D3DRS_CULLMODE, D3DCULL_CCW},       {D3DRS_ALPHAREF, 238},
};

constexpr StageState kStagesAfter[] = {
    {0, D3DTSS_MIPMAPLODBIAS, 0},           {0, D3DTSS_MAXMIPLEVEL, 0},
    {2, D3DTSS_TEXCOORDINDEX, 2},           {2, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {2, D3DTSS_COLOROP, D3DTOP_DISABLE},    {2, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
    {2, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP},
};

// A turn about x, which moves the tops along z. The sine is cut off at 0.98, so the plants rest
// for a moment at each end of the sway.
CMatrix SwayRotation(float phase, float maxAngle)
{
    constexpr float kLimit = 0.98f;
    return MatrixRotationAxis(kAxisX, std::clamp(std::sin(phase), -kLimit, kLimit) * maxAngle);
}

/// The body of the character that the view looks at is about this wide on each side of its middle.
constexpr float kSightMargin = 40;

/// Plants that cross the lines from the eye to what it looks at are left out, so that a view from low down in the grass
/// sees the character rather than the tufts before the eye.
std::optional<PlantSight> Sight()
{
    const CViewCamera& camera = CViewCamera::GetInstance();
    // Without a point to look at, Draw gets no sight and leaves nothing out.
    if (!camera.GetLookAtPoint())
        return std::nullopt;
    const CVector3& target = *camera.GetLookAtPoint();
    return PlantSight{camera.GetPosition(), target, CTerrain::GetInstance().GetHeight(target), kSightMargin};
}

IDirect3DTexture8* PlantTexture()
{
    // A texture from the weather takes precedence over the usual grass.
    IDirect3DTexture8* ofWeather = CWeather::GetInstance().GetKindTexture();
    return ofWeather ? ofWeather : CSceneLayer::GrassTexture.GetMadeTexture();
}
} // namespace

bool CPlantGrid::IsVisible(const CPlantCell& cell) const
{
    const CViewCamera& camera = CViewCamera::GetInstance();
    const auto cameraCell = CPlantCell::Place::Of(camera.GetPosition());
    // Places reach 2^24 either way, so the squares of their differences need 64 bits.
    const int64_t dx = cell.GetPlace().x - cameraCell.x;
    const int64_t dz = cell.GetPlace().z - cameraCell.z;
    // The plant count comes first, because a bare cell may still have the box of an earlier place.
    // The distance is in cells: with a size of 8, a cell 5 and 6 away passes with 61 against 64,
    // and one 6 and 6 away fails with 72.
    return cell.GetPlantCount() > 0 && dx * dx + dz * dz <= m_size * m_size &&
           camera.IsBoxVisible(cell.GetBox().minimum, cell.GetBox().maximum);
}

void CPlantGrid::Render(IDirect3DDevice8* device) const
{
    if (m_cells.empty())
        return;

    const CWeather& weather = CWeather::GetInstance();
    SetRenderStates(device, kPlantStates);
    SetStageStates(device, kLinearFiltering);
    DisableStage(device, 1);
    device->SetRenderState(D3DRS_AMBIENT, weather.GetPlantAmbient());
    device->SetTexture(0, PlantTexture());

    if (m_shader)
        RenderWithShader(device, weather.GetPlantLight());
    else
        RenderWithBlending(device, weather.GetPlantLight());

    // Blending leaves the matrix of its last cell behind.
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    SetRenderStates(device, kStatesAfter);
    SetStageStates(device, kStagesAfter);
    device->SetTexture(2, nullptr);
}

void CPlantGrid::RenderWithShader(IDirect3DDevice8* device, D3DCOLOR light) const
{
    SetColorOp(device, 0, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    // Alpha comes from the texture alone, so the cells' fade colour has no effect in this way of
    // drawing.
    SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    m_shader->Apply(light);
    // Matrix 0 stays the identity because every vertex names it as its resting matrix. The phases
    // therefore start at 1.
    m_shader->SetWind(0, MatrixIdentity());
    for (int i = 1; i < kWindPhaseCount; ++i)
        m_shader->SetWind(i, SwayRotation(m_windPhases[i], kMaxWindAngle));

    // A vertex shader doesn't see the device's transforms, so their product is passed as
    // constants. It is the same for all cells, and the loop only puts each cell's translation in
    // front.
    const CMatrix viewProjection = GetTransform(device, D3DTS_VIEW) * GetTransform(device, D3DTS_PROJECTION);
    const std::optional<PlantSight> sight = Sight();
    for (const CPlantCell& cell : m_cells)
    {
        if (!IsVisible(cell))
            continue;

        m_shader->SetWorldViewProjection(MatrixTranslation(cell.GetOrigin()) * viewProjection);
        // Both passes draw the same plants, since they get the same sight.
        SetRenderStates(device, kColorPass);
        cell.Draw(device, sight);
        SetRenderStates(device, kDepthPass);
        cell.Draw(device, sight);
    }
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
}

void CPlantGrid::RenderWithBlending(IDirect3DDevice8* device, D3DCOLOR light) const
{
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
    // With one weight per vertex, the first world matrix counts by that weight and the second by
    // the rest. Feet have weight 0 and so stay where the second matrix puts them.
    SetRenderStates(device, {{D3DRS_AMBIENT, light}, {D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS}});
    device->SetVertexShader(BlendedPlantVertex::kFvf);

    const std::optional<PlantSight> sight = Sight();
    for (const CPlantCell& cell : m_cells)
    {
        if (!IsVisible(cell))
            continue;

        const CMatrix atRest = MatrixTranslation(cell.GetOrigin());
        // The rotation comes before the translation, so that the cell turns about its own origin
        // and not the world's.
        SetTransform(device, D3DTS_WORLD, SwayRotation(cell.GetPhase(), kMaxCellAngle) * atRest);
        SetTransform(device, D3DTS_WORLD1, atRest);
        // The alpha of the factor multiplies that of the texture. While it is below the alpha
        // reference of 16, nothing of the cell shows.
        device->SetRenderState(D3DRS_TEXTUREFACTOR, cell.GetFadeColor());
        cell.Draw(device, sight);
    }
}
