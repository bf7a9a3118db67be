/*
 * Sets the fixed-function states for each kind of thing that the terrain draws: lights, material,
 * texture stages, blending and alpha test. The functions write straight to the device and restore
 * nothing, so what one of them leaves out keeps the value from the one before. Moving a call or
 * dropping a state can therefore change a later pass.
 */
#include "client/engine/world/terrain/PassStates.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/world/weather/Weather.h"

namespace
{
constexpr DWORD kLightCount = 8;
constexpr DWORD kWaterStageCount = 4;

constexpr RenderState kAlphaFactors[] = {
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
};

// Only nearly opaque pixels pass: an alpha of 238 is kept, 237 is dropped. The test itself is
// switched on elsewhere, as blending is for the factors above.
constexpr RenderState kCutOutTest[] = {
    {D3DRS_ALPHAREF, 0xEE},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
};

constexpr RenderState kOpaque[] = {
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_ALPHATESTENABLE, FALSE},
};

constexpr StageState kSecondCoordinateSet[] = {
    {1, D3DTSS_TEXCOORDINDEX, 1},
    {1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
};

/// For props and trees: one texture, lit at double strength where the card can do that.
void SetLitMeshStates(IDirect3DDevice8* device)
{
    const DWORD operation = BaseGraphicsLayer::IsVoodoo() ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
    // In stage 0, D3DTA_CURRENT means the diffuse colour, which is the result of the lighting
    // here.
    SetColorOp(device, 0, operation, D3DTA_TEXTURE, D3DTA_CURRENT);
    SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    DisableStage(device, 1);
    SetWhiteMaterial(device);
    SetRenderStates(device, kAlphaFactors);
    SetRenderStates(device, kCutOutTest);
    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_AMBIENT, CWeather::GetInstance().GetAmbient()}});
}
} // namespace

void DisableLights(IDirect3DDevice8* device)
{
    // Covers the lights numbered 0 to 7; one with a higher number would stay on.
    for (DWORD light = 0; light < kLightCount; ++light)
        device->LightEnable(light, FALSE);
}

void SetWhiteMaterial(IDirect3DDevice8* device)
{
    D3DMATERIAL8 material{};
    // White reflects light and ambient colour unchanged. The members left at zero add no highlight
    // and no glow.
    material.Diffuse = material.Ambient = {1, 1, 1, 1};
    device->SetMaterial(&material);
}

void SetFirstStageAddressing(IDirect3DDevice8* device, D3DTEXTUREADDRESS mode)
{
    const auto value = static_cast<DWORD>(mode);
    SetStageStates(device, {{0, D3DTSS_ADDRESSU, value}, {0, D3DTSS_ADDRESSV, value}});
}

void SetGroundStates(IDirect3DDevice8* device)
{
    // The ground has no normals. Its shading is painted on, and the ambient colour gives it the hour's light.
    const CWeather& weather = CWeather::GetInstance();
    device->SetLight(0, &weather.GetTerrainLight());
    // Light 0 is defined above but stays off. With the white material, the lit colour is then
    // exactly the ambient colour, which stage 0 multiplies into the texture.
    DisableLights(device);
    SetWhiteMaterial(device);
    SetRenderStates(device, kOpaque);
    SetRenderStates(device, {{D3DRS_AMBIENT, weather.GetTerrainAmbient()},
                             {D3DRS_LIGHTING, TRUE},
                             {D3DRS_FOGENABLE, TRUE},
                             {D3DRS_ZWRITEENABLE, TRUE}});

    // Keeps filtering at the sector's border from mixing in texels of the opposite edge, which
    // would show as a seam.
    SetFirstStageAddressing(device, D3DTADDRESS_CLAMP);
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    // Hands on the alpha of stage 0's texture, by which the upper ground layers are blended. Stage
    // 1's colour operation is left to CGroundRenderer, whose near and far passes need different
    // ones.
    SetAlphaOp(device, 1, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT);
    DisableStage(device, 2);
}

void SetHouseStates(IDirect3DDevice8* device)
{
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetColorOp(device, 1, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT);
    // The texture factor's alpha scales that of the texture, so a whole house can be faded through
    // one render state.
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
    SetStageStates(device, kSecondCoordinateSet);
    SetTransform(device, D3DTS_TEXTURE1, MatrixIdentity());
    SetRenderStates(device, kAlphaFactors);
    SetRenderStates(device, kCutOutTest);
    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_CULLMODE, D3DCULL_CCW}});
}

void SetObjectStates(IDirect3DDevice8* device)
{
    SetLitMeshStates(device);
    // Must follow SetLitMeshStates. The blend factors and the alpha reference remain set, but
    // neither has an effect while both features are off.
    SetRenderStates(device, kOpaque);
    device->SetTexture(1, nullptr);
    DisableLights(device);
    device->SetLight(0, &CWeather::GetInstance().GetWorldLight());
    device->LightEnable(0, TRUE);
}

void SetWaterStates(IDirect3DDevice8* device)
{
    for (DWORD stage = 0; stage < kWaterStageCount; ++stage)
        device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, stage);

    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    // Lighting is off, so the diffuse alpha comes from the vertices: they decide how transparent
    // the water is, and the texture's alpha is ignored.
    SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    DisableStage(device, 1);
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    SetRenderStates(device, {{D3DRS_LIGHTING, FALSE},
                             {D3DRS_FOGENABLE, TRUE},
                             {D3DRS_ALPHATESTENABLE, FALSE},
                             {D3DRS_CULLMODE, D3DCULL_NONE}});
}

void SetTreeStates(IDirect3DDevice8* device)
{
    // Turns lighting back on after the water. Light 0 is still as SetObjectStates left it, and
    // culling stays off from SetWaterStates, so leaves show from both sides.
    SetLitMeshStates(device);
    SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_FOGENABLE, TRUE}});
}

void SetMapEffectStates(IDirect3DDevice8* device)
{
    DisableLights(device);
    SetRenderStates(device, {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_LIGHTING, FALSE}});
    // Adds to the picture: black or fully transparent pixels change nothing, so no sorting by
    // depth is needed among the effects.
    SetBlend(device, D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    // The colour comes from the vertices alone; the texture contributes only its alpha.
    SetColorOp(device, 0, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    SetStageStates(device, kSecondCoordinateSet);
}
