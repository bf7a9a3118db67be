/*
 * Loads the meshes of a house, merges their boxes and draws them through the fixed-function
 * texture stages. Render sets what the meshes share, then RenderMesh picks lightmap or light
 * states for each one and turns blending and lighting off again after it. Other states stay as the
 * last mesh left them, so both state functions set up or disable stage 1 themselves. A mesh that
 * is not loaded is left out of the box and of the drawing.
 */
#include "client/engine/world/house/HouseMeshSet.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/world/terrain/PassStates.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/math/Color.h"

namespace
{
/// On top of the inner castle, in world space.
constexpr CVector3 kFlagPosition{237305, 16055, 236122};

// Stage 0 multiplies the texture by the house ambient colour, doubled if `modulate2x` is set.
// Stage 1 multiplies that by the lightmap and doubles it, so a lightmap value of one half changes
// nothing: 0.6 * 0.5 * 2 = 0.6.
void SetLightmapStates(IDirect3DDevice8* device, const CResourceTexture* lightmap, bool modulate2x)
{
    const D3DCOLOR ambient = WithAlpha(CWeather::GetInstance().GetHouseAmbient(), 0xFF);
    device->LightEnable(0, FALSE);
    SetRenderStates(device, {{D3DRS_LIGHTING, FALSE}, {D3DRS_AMBIENT, ambient}, {D3DRS_TEXTUREFACTOR, ambient}});
    SetColorOp(device, 0, modulate2x ? D3DTOP_MODULATE2X : D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);

    IDirect3DTexture8* texture = lightmap ? lightmap->GetTexture() : nullptr;
    device->SetTexture(1, texture);
    if (!texture)
        return DisableStage(device, 1);
    SetColorOp(device, 1, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT);
    // Alpha comes from stage 0 alone, so the lightmap cannot change what blending and the alpha
    // test see.
    SetAlphaOp(device, 1, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
}

void SetLitStates(IDirect3DDevice8* device)
{
    const CWeather& weather = CWeather::GetInstance();
    device->SetLight(0, &weather.GetWorldLight());
    device->LightEnable(0, TRUE);
    SetRenderStates(
        device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_AMBIENT, weather.GetAmbient()}, {D3DRS_TEXTUREFACTOR, kOpaqueWhite}});
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    DisableStage(device, 1);
}

void SetBlended(IDirect3DDevice8* device, bool on)
{
    SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, on}, {D3DRS_ALPHATESTENABLE, on}});
}
} // namespace

CHouseMeshSet::MeshSlot CHouseMeshSet::Acquire(std::string_view path, bool hasLightmap)
{
    MeshSlot mesh(ResourceKind::Mesh, path);
    // Only the lit path needs normals; with a lightmap the mesh is drawn with lighting off.
    if (mesh && !hasLightmap)
        mesh->ComputeNormals();
    return mesh;
}

std::optional<MeshBox> CHouseMeshSet::GetBoundingBox(BoxOf which) const
{
    std::optional<MeshBox> box;
    for (const MeshSlot* slot : {&m_outside, &m_medium, &m_inside})
    {
        const CV3SMesh* mesh = slot->GetLoaded();
        if (!mesh || (which == BoxOf::InsideMesh && slot != &m_inside))
            continue;
        if (box)
            box->Include(mesh->GetBox());
        else
            box = mesh->GetBox();
    }
    return box;
}

void CHouseMeshSet::Render(IDirect3DDevice8* device) const
{
    SetWhiteMaterial(device);
    DisableStage(device, 2);
    RenderMesh(device, m_outside, m_outsideLightmap, false);
    RenderMesh(device, m_medium, m_outsideLightmap, true);
    RenderMesh(device, m_inside, InsideLighting(), false);

    if (m_flag.GetLoaded())
    {
        // The flag's own world matrix replaces the current one, so it has to come after the house
        // meshes, which use the matrix set before Render.
        SetTransform(device, D3DTS_WORLD, MatrixTranslation(kFlagPosition));
        RenderMesh(device, m_flag, {}, false);
    }
}

void CHouseMeshSet::RenderMesh(IDirect3DDevice8* device, const MeshSlot& slot, const Lightmap& lightmap,
                               bool blended) const
{
    const CV3SMesh* mesh = slot.GetLoaded();
    if (!mesh)
        return;

    if (lightmap)
        SetLightmapStates(device, lightmap.GetLoaded(), m_modulate2x);
    else
        SetLitStates(device);
    SetBlended(device, blended);
    mesh->Render(device);
    SetBlended(device, false);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
}
