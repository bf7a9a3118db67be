/*
 * Draws the characters of the shared entry list, with their shadows, the night glow on the ground
 * and the glow pass. RenderModels sets up common light and stage states, refreshes visibility,
 * draws each entry through DrawModel and then puts the stages back for later passes. The shadow
 * and ground passes both project a texture onto triangles gathered in m_groundPoints, using a
 * matrix that leads from camera space to the projector's picture. These two expect an open device
 * scene, close it, and leave a new one open. Device states persist between calls, so the restoring
 * blocks matter as much as the drawing.
 */
#include "client/engine/character/manager/CharacterMgr.h"

#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/character/render/RegisteredPasses.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "client/engine/graphics/scene/SceneObject.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/math/Projection.h"
#include "common/platform/RenderOption.h"

#include <algorithm>
#include <cmath>

namespace
{
// Measured from the first entry's model; others farther away cast no shadow, while the first is
// exempt from the test.
constexpr float kShadowRange = 1500;
constexpr float kBelowGround = 10;
/// Of the point over a character's feet at which the sun looks, and through which its line runs on to what takes his
/// shadow.
constexpr float kCasterMiddle = 80;
/// The way from the night glow's projector, over the own character's head, to his middle.
constexpr CVector3 kGlowDirection{0, -105, -1};
// Depth range of both orthographic projectors. The shadow's eye stands about 550 from the
// character and the glow's about 105, so both have the character and the ground near him inside
// it.
constexpr float kProjectionNear = 10;
constexpr float kProjectionFar = 5500;
// Position, normal and two sets of texture coordinates, the second of them with three components.
constexpr DWORD kShaderVertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1);
constexpr DWORD kGroundVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE;
// Already transformed to screen space, so the border lines ignore the light's view and projection
// and land on exact pixels.
constexpr DWORD kBorderVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr const char* kGlowTexture = "CL_Glow.dds";

// Field order and size must match kGroundVertexFormat, because the device reads the vertices as
// raw memory.
struct GroundVertex
{
    CVector3 position;
    D3DCOLOR color;
};

// Must match kBorderVertexFormat in the same way: transformed position with rhw, colour, then one
// pair of texture coordinates.
struct BorderVertex
{
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

bool IsNight()
{
    // Both ends are exclusive: 19 and 5 still count as day, 20 and 4 as night.
    return CSceneLayer::HourOfDay > 19 || CSceneLayer::HourOfDay < 5;
}

// The colour's own top byte is ignored and alpha comes from the argument: 0xFF804000 with alpha 0
// gives about 0.5, 0.25, 0 and 0.
D3DCOLORVALUE ColorOf(D3DCOLOR color, float alpha)
{
    return {((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f, alpha};
}

CVector3 SunlessDirection()
{
    // A fixed slanting direction, about -0.577 on each axis. The fixed-pipeline light and the
    // shader constant both use it, so the two paths are lit from the same side.
    return (CVector3{-1, -1, -1}).GetNormalized();
}

/// Maps the orthographic clip space to texture space. The stage divides by the third coordinate, which is made the
/// point's w (1), so that the divide changes nothing.
CMatrix TextureProjection()
{
    CMatrix matrix;
    // Clip x from -1 to 1 becomes u from 0 to 1. The y factor is negative because v grows
    // downward: clip y 1, the top, gives v 0, and -1 gives v 1.
    matrix.m[0][0] = 0.5f;
    matrix.m[1][1] = -0.5f;
    matrix.m[2][2] = 0;
    matrix.m[3][0] = 0.5f;
    matrix.m[3][1] = 0.5f;
    matrix.m[3][2] = 1;
    return matrix;
}

D3DTEXTUREOP PlainModulate()
{
    return BaseGraphicsLayer::IsVoodoo() ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
}

/// Stage 0's colour operation for a character that stands or walks: plain modulate in the inner house and on a
/// square that the sector's grass table marks as shaded by day, the doubled one otherwise.
D3DTEXTUREOP DaylightColorOp(const CTerrain* terrain, const CVector3& position)
{
    // The inner house is tested before the hour, so a character inside gets plain modulate at
    // night too.
    if (CSceneLayer::InsideInnerHouse)
        return D3DTOP_MODULATE;
    if (IsNight())
        return D3DTOP_MODULATE2X;
    const GrassTable* table = terrain ? terrain->GetGrassTable(position.x, position.z) : nullptr;
    if (!table)
        return D3DTOP_MODULATE2X;
    // Bit 0 of the cell marks shade. A lit square goes through PlainModulate, so a Voodoo device
    // gets the plain operation there as well.
    return (table->At(position.x, position.z) & 0x01) != 0 ? D3DTOP_MODULATE : PlainModulate();
}

/// Whether the model stands deeper in the ground than a shadow or a glow can show.
bool IsUnderground(const CTerrain* terrain, const CVector3& position)
{
    // With the ground at 100, a model at 90 still counts as above and one at 89 does not. Without
    // a terrain nothing is underground.
    return terrain && terrain->GetHeight(position) - kBelowGround > position.y;
}

/// Drops, from `first` on, the house triangles that a light along `direction` reaches before `from` or only through a
/// house: what a character casts, his shadow from his middle or his glow from over his head, falls on a surface beyond
/// that point as the light sees it, not on a wall, a floor or a roof between the two, nor through one onto the next. A
/// triangle counts by the point where the light's line through `from` meets its plane; one that the light only grazes
/// takes nothing.
void KeepSurfacesBeyond(const CTerrain& terrain, const CVector3& from, const CVector3& direction,
                        std::vector<CVector3>& points, size_t first)
{
    // The line stops short of the plane, which the receiver itself would block.
    constexpr float kShortOfPlane = 1;
    constexpr float kGrazing = 0.0001f;
    // Triangles before first stay as they are. The rest are compacted in place, with kept as the
    // write position.
    size_t kept = first;
    for (size_t i = first; i + 3 <= points.size(); i += 3)
    {
        const TriangleCorners corners(&points[i], 3);
        const CVector3 normal = TriangleNormal(corners);
        // Negative when the surface faces the light. Surfaces turned away or nearly parallel to
        // the light are dropped here, which also keeps the division below away from zero.
        const float facing = Vec3Dot(normal, direction);
        if (facing > -kGrazing)
            continue;
        // Distance along the light's line to the plane. A floor 80 below the start gives 80 for a
        // light straight down, and 160 when the light is slanted so that facing is -0.5. This
        // holds only for a direction of length 1, which is why callers normalise it.
        const float reach = PlaneDistance(normal, corners[0], from) / -facing;
        // A small or negative reach means the plane lies at the start or behind it, on the light's
        // side of the caster. Otherwise the segment up to 1 short of the plane must be free of
        // obstacles.
        if (reach <= kShortOfPlane || terrain.IsSegmentBlocked(from, from + direction * (reach - kShortOfPlane)))
            continue;
        // The write position never passes the read position, so triangles still to be tested are
        // not overwritten.
        std::copy_n(points.begin() + static_cast<std::ptrdiff_t>(i), 3,
                    points.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += 3;
    }
    points.resize(kept);
}

bool CanProject(const CharacterEntry& entry)
{
    // Shared by the shadow and the ground glow, so a character that is excluded, not visible or
    // without a shown skin casts neither.
    return !entry.excluded && entry.model->IsValid() && !entry.model->IsSkinHidden() && entry.visible;
}

void DrawGround(IDirect3DDevice8* device, const std::vector<CVector3>& points, D3DCOLOR color)
{
    if (points.empty())
        return;
    // Drawn from memory a triangle at a time would be slow; the gathered lists are short and drawn whole.
    static std::vector<GroundVertex> vertices;
    vertices.clear();
    for (const CVector3& point : points)
        vertices.push_back({point, color});
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size() / 3), vertices.data(),
                            sizeof(GroundVertex));
}
} // namespace

void CCharacterMgr::SetModelsVisibility()
{
    for (CharacterEntry& entry : s_entries)
    {
        // Excluded entries are left wholly alone, so their hidden state and screen position stay
        // as they were last set.
        if (entry.excluded)
            continue;
        CY3DGeneralChrModel& model = *entry.model;
        // The entry's visible flag is applied first, because IsActive is asked right after it. A
        // model that is not active skips the bounds and frustum work and keeps its last screen
        // position.
        model.SetHidden(!entry.visible);
        model.SetInactive(entry.visible ? 0 : 1);
        if (!model.IsActive())
            continue;

        CVector3 minimum, maximum;
        model.GetBounds(minimum, maximum);
        CSceneObject sphere;
        sphere.SetWorldMatrix(MatrixTranslation(model.GetPosition()));
        // The full diagonal of the bounds serves as radius, a generous choice because the sphere
        // is centred on the model's position and not on the middle of its box. A box of 60 by 180
        // by 60 gives about 199.
        sphere.SetRadius((maximum - minimum).Length());
        CVector3 screen;
        if (sphere.IsInFrustum())
        {
            model.SetHidden(false);
            BaseGraphicsLayer::ProjectToScreen(model.GetPosition(), screen);
            entry.screenX = static_cast<int32_t>(screen.x);
            entry.screenY = static_cast<int32_t>(screen.y);
        }
        else
        {
            model.SetHidden(true);
            // A position of -1, -1 marks a model outside the view, so screen coordinates from an
            // earlier frame are not taken for current ones.
            entry.screenX = entry.screenY = -1;
        }
    }
}

void CCharacterMgr::RenderModels(IDirect3DDevice8* device)
{
    // The option alone is not enough: the shaders must also have been created. DrawModel repeats
    // this test, and the two must agree, since the light set-up below is done only for the fixed
    // pipeline.
    const bool shaders = GetRenderOption().characterShaders != 0 && m_shaders;
    const CWeather& weather = CWeather::GetInstance();
    if (!shaders)
    {
        SetColorOp(device, 0, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT);
        DisableStage(device, 1);
        device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device->LightEnable(0, TRUE);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        // Light 0 for the fixed pipeline. A directional light uses only its direction, so the
        // position and range have no effect on it.
        D3DLIGHT8 sun{};
        sun.Type = D3DLIGHT_DIRECTIONAL;
        sun.Diffuse = ColorOf(weather.GetCharacterLight(), 0);
        const CVector3 direction = SunlessDirection();
        sun.Direction = {direction.x, direction.y, direction.z};
        sun.Position = sun.Direction;
        sun.Range = 1000;
        device->SetLight(0, &sun);
        device->SetRenderState(D3DRS_AMBIENT, weather.GetCharacterAmbient());
    }
    SetTransform(device, D3DTS_WORLD, CMatrix());

    // Has to run before the draw loop, which relies on the hidden and active flags set here for
    // this frame.
    SetModelsVisibility();
    RenderRegisteredObjects(device);

    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    if (shaders)
    {
        const CVector3 light = SunlessDirection();
        // The direction is the same for all models, so it is set once here; the constants that
        // depend on a model are set in DrawModel.
        m_shaders.GetVertexShader().SetConstant(12, {light.x, light.y, light.z, 0});
        SetStageStates(device, {{1, D3DTSS_TEXCOORDINDEX, 1},
                                {2, D3DTSS_TEXCOORDINDEX, 2},
                                {1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
                                {2, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
                                {0, D3DTSS_MIPFILTER, D3DTEXF_POINT},
                                {1, D3DTSS_MIPFILTER, D3DTEXF_POINT}});
    }
    device->SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, FloatState(0));
    device->SetTextureStageState(1, D3DTSS_MIPMAPLODBIAS, FloatState(0));

    // Runs backwards so that the first entry is drawn last, over the others where it is
    // translucent. Testing before the decrement lets the unsigned index stop after 0: three
    // entries give 2, 1, 0.
    for (size_t i = s_entries.size(); i-- > 0;)
    {
        CharacterEntry& entry = s_entries[i];
        if (!entry.excluded && entry.visible)
            DrawModel(device, entry, i == 0);
    }

    // DrawModel leaves blend, test and stage states that depend on the last model, so they are
    // brought to known values before the additive objects are drawn.
    SetRenderStates(device, {{D3DRS_ALPHAREF, 0},
                             {D3DRS_ALPHABLENDENABLE, FALSE},
                             {D3DRS_ALPHATESTENABLE, FALSE},
                             {D3DRS_LIGHTING, FALSE}});
    device->SetTextureStageState(0, D3DTSS_MIPMAPLODBIAS, FloatState(0));
    device->SetTextureStageState(1, D3DTSS_MIPMAPLODBIAS, FloatState(0));
    SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // Handle 0 selects the fixed pixel pipeline, so a character shader does not carry over to the
    // additive objects.
    device->SetPixelShader(0);
    RenderRegisteredAdditive(device);
    // DrawModel may have left light 1 on for an entry with its own light; later passes must not
    // inherit it.
    for (DWORD light = 1; light < 8; ++light)
        device->LightEnable(light, FALSE);
    SetStageStates(device, {{1, D3DTSS_TEXCOORDINDEX, 1},
                            {2, D3DTSS_TEXCOORDINDEX, 2},
                            {1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
                            {2, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
                            {0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
                            {1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR},
                            {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
                            {2, D3DTSS_COLOROP, D3DTOP_DISABLE}});
    SetTransform(device, D3DTS_TEXTURE1, CMatrix());
    // Unbinds the textures of stages 1 to 3, because the device keeps a reference to each bound
    // texture.
    for (DWORD stage = 1; stage < 4; ++stage)
        device->SetTexture(stage, nullptr);
}

void CCharacterMgr::UseNearZoneLight(IDirect3DDevice8* device, const CVector3& position) const
{
    CTerrainSector* sector = m_terrain ? m_terrain->FindSectorAt(position) : nullptr;
    if (!sector)
        return;
    CZoneEffectList& zoneEffects = sector->GetEffects().GetZoneEffects();
    // PickNear fills the near-light list for this position, so it has to come before GetNearLights
    // is read.
    zoneEffects.PickNear(position);
    if (zoneEffects.GetNearLights().empty())
        return;

    const ZoneLight& nearest = zoneEffects.GetNearLights().front();
    // Colour components are divided by 255 to reach the 0 to 1 scale of the device. Brightness
    // falls as 1 / (0.2 + 0.005 d): a factor of 5 at the lamp and 1 at a distance of 160. Fields
    // not named here are zero.
    D3DLIGHT8 light{.Type = D3DLIGHT_POINT,
                    .Diffuse = {nearest.color.x / 255, nearest.color.y / 255, nearest.color.z / 255, 1},
                    .Position = {nearest.position.x, nearest.position.y, nearest.position.z},
                    .Range = nearest.range,
                    .Falloff = 1,
                    .Attenuation0 = 0.2f,
                    .Attenuation1 = 0.005f};
    device->SetLight(0, &light);
    SetColorOp(device, 0, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT);
}

void CCharacterMgr::DrawModel(IDirect3DDevice8* device, CharacterEntry& entry, bool isFirst)
{
    CY3DGeneralChrModel& model = *entry.model;
    const CVector3 position = model.GetPosition();
    const bool shaders = GetRenderOption().characterShaders != 0 && m_shaders;

    // Daylight: the ground-shadow table of the sector marks where a character stands in shade.
    D3DTEXTUREOP colorOp = PlainModulate();
    // Only these modes look up the shade of the square; in any other mode the character keeps
    // PlainModulate wherever he is.
    const bool daylightMode = entry.moveMode == MoveMode::None || entry.moveMode == MoveMode::Walk ||
                              entry.moveMode == MoveMode::SnapToGround || entry.moveMode == MoveMode::Stand;
    if (daylightMode)
        colorOp = DaylightColorOp(m_terrain, position);
    SetColorOp(device, 0, colorOp, D3DTA_TEXTURE, D3DTA_CURRENT);
    for (UINT stream = 0; stream < 3; ++stream)
        device->SetStreamSource(stream, nullptr, 0);

    // The entry's own light replaces light 0 instead of adding to it. Both enables are set in
    // either branch, because the previous model may have left them the other way round.
    if (entry.lightFrames > 0)
    {
        device->SetLight(1, &entry.light);
        device->LightEnable(1, TRUE);
        device->LightEnable(0, FALSE);
    }
    else
    {
        device->LightEnable(1, FALSE);
        device->LightEnable(0, TRUE);
    }

    if (CSceneLayer::InsideInnerHouse || IsNight())
        UseNearZoneLight(device, entry.shakeBase);

    if (CSceneLayer::NightLight)
    {
        // A reference, not a copy: the first entry moves the shared scene light. RenderModels
        // draws that entry last, so the other entries are measured against the place where the
        // light was left earlier.
        D3DLIGHT8& light = CSceneLayer::SceneLight;
        if (isFirst)
        {
            const CVector3 towardEye = (CViewCamera::GetInstance().GetPosition() - entry.shakeBase).GetNormalized();
            // The lamp stands 250 from the character on the line to the camera, so the side the
            // viewer sees is the lit one.
            const CVector3 lamp = entry.shakeBase + 250 * towardEye;
            light.Position = {lamp.x, lamp.y, lamp.z};
            light.Range = 3000;
        }
        const CVector3 lamp{light.Position.x, light.Position.y, light.Position.z};
        // The first entry takes the light without a distance test; another takes it only when it
        // stands within the light's range.
        if (isFirst || Vec3Distance(lamp, entry.shakeBase) <= light.Range)
        {
            device->SetLight(0, &light);
            SetColorOp(device, 0, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT);
        }
    }

    if (shaders)
    {
        const CViewCamera& camera = CViewCamera::GetInstance();
        const CMatrix world = MatrixTranslation(position);
        const CVertexShaderProgram& vertexShader = m_shaders.GetVertexShader();
        // Vectors are rows, so the product reads left to right: model to world, to view, to clip
        // space.
        vertexShader.SetTransform(8, world * GetTransform(device, D3DTS_VIEW) * GetTransform(device, D3DTS_PROJECTION));
        vertexShader.SetTransform(0, world);
        const CVector3 eye = camera.GetPosition();
        vertexShader.SetConstant(24, {eye.x, eye.y, eye.z, 0});
        // Direction from the eye to a point 150 above the model's position, normalised for the
        // shader.
        const CVector3 toModel = (position - eye + CVector3{0, 150, 0}).GetNormalized();
        vertexShader.SetConstant(13, {toModel.x, toModel.y, toModel.z, 0});
        vertexShader.SetConstant(33, {0.5f, 0.5f, 0.5f, 0.5f});
        device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    }

    if (model.IsActive())
    {
        // The meshes are brought up to date before the shaders are applied and before RenderPlain
        // draws them below.
        model.UpdateMeshes();
        if (shaders)
            m_shaders.Apply();
    }

    const bool alphaUsed = model.GetDescription() && model.GetDescription()->IsAlphaUsed();
    // An alpha of 0 means no translucency at all, so such a character is drawn opaque and not
    // invisible. Blending is turned on by a positive alpha or by a description that uses texture
    // alpha; each combination picks its own alpha source below.
    if (entry.alpha > 0 || alphaUsed)
    {
        SetRenderStates(device,
                        {{D3DRS_ALPHABLENDENABLE, TRUE},
                         {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                         {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                         {D3DRS_TEXTUREFACTOR, D3DCOLOR_ARGB(static_cast<int>(entry.alpha * 255), 255, 255, 255)}});
        // Texture alpha is multiplied by the entry's. The alpha test must be off: with alpha 0.5
        // even a solid texel comes to about 127, and a limit of 160 would cut the whole model
        // away.
        if (entry.alpha > 0 && alphaUsed)
        {
            SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        }
        else if (alphaUsed)
        {
            // With texture alpha alone, texels below 160 are rejected, so cut-out parts write
            // neither colour nor depth.
            SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
            SetRenderStates(
                device, {{D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_ALPHAREF, 160}, {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}});
        }
        else
        {
            // The texture's alpha is ignored and the factor fades the whole model evenly: 0.5
            // gives 127 of 255.
            SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        }
        device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }
    else
        SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ALPHATESTENABLE, FALSE}});

    if (model.IsActive())
    {
        model.RenderPlain(device);
        SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ALPHATESTENABLE, FALSE}});
    }
}

void CCharacterMgr::RenderShadows(IDirect3DDevice8* device)
{
    if (!s_shadowTarget || !s_shadowTarget->GetTexture() || s_entries.empty())
        return;
    const RenderOption& options = GetRenderOption();
    // Each target is drawn in a scene of its own, so the caller's scene is closed here and a new
    // one is opened at the end.
    device->EndScene();

    SetColorOp(device, 0, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetStageStates(device, {{0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP}, {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP}});
    const CMatrix view = GetTransform(device, D3DTS_VIEW);
    const CMatrix projection = GetTransform(device, D3DTS_PROJECTION);
    const CMatrix inverseView = MatrixInverse(view).value_or(CMatrix());
    // The width of the sun's view in world units, with 150 more than the texture size; a larger
    // side makes the character smaller in the picture and the shadow coarser.
    const float side = static_cast<float>(CSceneLayer::ShadowTextureSize + 150);
    const CMatrix lightProjection = MatrixOrthoLH(side, side, kProjectionNear, kProjectionFar);
    // Texture coordinates are generated from the camera-space position of each vertex, which is
    // why the texture matrix later starts with the inverse view.
    SetStageStates(device, {{0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION},
                            {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED}});
    for (DWORD light = 0; light <= 8; ++light)
        device->LightEnable(light, FALSE);
    // With the lights off, ambient alone colours the caster. 0x99 is 153 of 255, so a material
    // that passes ambient unchanged gives 0.6, and the ground under the shadow keeps 60 percent of
    // its colour.
    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE},
                             {D3DRS_AMBIENT, 0xFF999999},
                             {D3DRS_ALPHATESTENABLE, FALSE},
                             {D3DRS_FOGENABLE, FALSE}});
    const D3DVECTOR sun = CWeather::GetInstance().GetWorldLight().Direction;
    const CVector3 sunDirection = (CVector3{sun.x, sun.y, sun.z}).GetNormalized();
    const float edge = static_cast<float>(CSceneLayer::ShadowTextureSize - 1);
    // A white frame along the edge of the picture. Clamped addressing repeats the edge texels over
    // everything outside the picture, so a dark texel there would smear across the ground as a
    // long streak.
    const BorderVertex border[] = {{0, 0, 0.1f, 0.1f, 0xFFFFFFFF, 0, 0},
                                   {edge, 0, 0.1f, 0.1f, 0xFFFFFFFF, 0, 0},
                                   {0, edge, 0.1f, 0.1f, 0xFFFFFFFF, 0, 0},
                                   {edge, edge, 0.1f, 0.1f, 0xFFFFFFFF, 0, 0}};
    const BorderVertex borderLines[] = {border[0], border[1], border[1], border[3],
                                        border[3], border[2], border[2], border[0]};
    const CVector3 first = s_entries.front().model->GetPosition();

    for (size_t i = 0; i < s_entries.size(); ++i)
    {
        CharacterEntry& entry = s_entries[i];
        if (!CanProject(entry))
            continue;
        const CVector3 position = entry.model->GetPosition();
        if (IsUnderground(m_terrain, position) || (i != 0 && Vec3Distance(position, first) > kShadowRange))
            continue;

        // The caster, seen from the sun, white where nothing is.
        const CMatrix lightView = MatrixLookAt(position + CVector3{0, 85, 0} - 550 * sunDirection,
                                               position + CVector3{0, kCasterMiddle, 0}, {0, 1, 0});
        if (FAILED(s_shadowTarget->Begin(device)))
            continue;
        // White is the neutral value of the multiplying blend below: where the caster leaves it,
        // the ground keeps its colour.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
        device->BeginScene();
        SetTransform(device, D3DTS_VIEW, lightView);
        SetTransform(device, D3DTS_PROJECTION, lightProjection);
        SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_LIGHTING, TRUE}});
        if (options.characterShaders)
            device->SetVertexShader(kShaderVertexFormat);
        entry.model->Render(device, -1);
        // The frame is drawn after the caster, so that it can cover parts of him that reach the
        // edge.
        device->SetVertexShader(kBorderVertexFormat);
        device->DrawPrimitiveUP(D3DPT_LINELIST, 4, borderLines, sizeof(BorderVertex));
        device->EndScene();
        s_shadowTarget->End(device);

        // The receiver: the ground under the character, darkened through the picture.
        device->BeginScene();
        // The point list is shared by all casters and by the ground glow, so it is emptied for
        // each of them.
        m_groundPoints.clear();
        if (m_terrain)
        {
            m_terrain->GetGroundTriangle(position, m_groundPoints);
            if (options.shadowsOnHouses)
            {
                // Remembers where the house triangles begin; KeepSurfacesBeyond filters from there
                // on and leaves the ground triangles untouched.
                const size_t houses = m_groundPoints.size();
                m_terrain->GetHouseTriangles(position, sunDirection, m_groundPoints);
                KeepSurfacesBeyond(*m_terrain, position + CVector3{0, kCasterMiddle, 0}, sunDirection, m_groundPoints,
                                   houses);
            }
        }
        SetTransform(device, D3DTS_VIEW, view);
        // Takes a camera-space point back to the world, into the sun's view, to its clip space and
        // on to texture coordinates. It must use the same light matrices as the caster's picture,
        // or the shadow would shift away from him.
        SetTransform(device, D3DTS_TEXTURE0, inverseView * lightView * lightProjection * TextureProjection());
        SetTransform(device, D3DTS_PROJECTION, projection);
        device->SetTexture(0, s_shadowTarget->GetTexture());
        device->SetVertexShader(kGroundVertexFormat);
        SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
        SetAlphaOp(device, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
        DisableStage(device, 1);
        // The result is the ground's colour times the picture's: white leaves it, 0.6 darkens it
        // to 60 percent.
        SetBlend(device, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
        // The triangles lie exactly on ground that is already drawn; the depth bias lets them win
        // the depth test without flicker, and depth itself is left unwritten.
        SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ZBIAS, 14}, {D3DRS_ZWRITEENABLE, FALSE}});
        SetTransform(device, D3DTS_WORLD, CMatrix());
        // The vertex colour does not show, because stage 0 takes its colour from the texture
        // alone.
        DrawGround(device, m_groundPoints, 0xFFFF0000);
        SetRenderStates(device, {{D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_ZBIAS, 0}, {D3DRS_ALPHABLENDENABLE, FALSE}});
        device->EndScene();
    }

    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_FOGENABLE, TRUE}});
    SetStageStates(device, {{0, D3DTSS_TEXCOORDINDEX, 0},
                            {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
                            {0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
                            {0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP}});
    // The loop switched view and projection to the sun's, so the camera's matrices are set once
    // more before the caller goes on in the new scene.
    SetTransform(device, D3DTS_VIEW, view);
    SetTransform(device, D3DTS_PROJECTION, projection);
    device->BeginScene();
}

void CCharacterMgr::RenderGroundProjection(IDirect3DDevice8* device)
{
    if (!CSceneLayer::NightLight || s_entries.empty())
        return;
    const CharacterEntry& entry = s_entries.front();
    if (!CanProject(entry))
        return;
    const CVector3 position = entry.model->GetPosition();
    if (IsUnderground(m_terrain, position))
        return;
    if (!m_glowTexture.GetTexture())
    {
        // Loaded on first use. The texture folder is a global setting, so it is switched for this
        // one load and then put back for other loaders.
        const std::string folder = GetTextureFolder();
        SetTextureFolder(GetDataPaths().EffectTexturePath);
        m_glowTexture.Load(kGlowTexture);
        SetTextureFolder(folder);
    }

    device->EndScene();
    SetColorOp(device, 0, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetStageStates(device, {{0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
                            {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
                            {0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION},
                            {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED}});
    const CMatrix inverseView = MatrixInverse(GetTransform(device, D3DTS_VIEW)).value_or(CMatrix());
    const float side = static_cast<float>(CSceneLayer::ShadowTextureSize) + CSceneLayer::ShadowDistance;
    const CMatrix projectorProjection = MatrixOrthoLH(side, side, kProjectionNear, kProjectionFar);
    for (DWORD light = 0; light <= 8; ++light)
        device->LightEnable(light, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);

    // The offset of 1 in z keeps the view from being exactly vertical, where it would be parallel
    // to the up vector and the look-at matrix would be undefined. From 185 down to 80 is -105, so
    // kGlowDirection must change together with these numbers.
    const CVector3 projector{position.x, position.y + 185, position.z + 1};
    const CMatrix projectorView = MatrixLookAt(projector, {position.x, position.y + 80, position.z}, {0, 1, 0});
    device->BeginScene();
    m_groundPoints.clear();
    if (m_terrain)
    {
        m_terrain->GetGroundTriangle(position, m_groundPoints);
        if (GetRenderOption().shadowsOnHouses)
        {
            const size_t houses = m_groundPoints.size();
            m_terrain->GetHouseTriangles(position, kGlowDirection, m_groundPoints);
            // The glow is a light over his head: what it reaches from there, higher than his middle too, takes it.
            KeepSurfacesBeyond(*m_terrain, projector, kGlowDirection.GetNormalized(), m_groundPoints, houses);
        }
    }
    SetTransform(device, D3DTS_TEXTURE0, inverseView * projectorView * projectorProjection * TextureProjection());
    device->SetTexture(0, m_glowTexture.GetTexture());
    device->SetVertexShader(kGroundVertexFormat);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
    SetColorOp(device, 0, D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_TFACTOR);
    DisableStage(device, 1);
    // The result is the ground plus the ground times the source, so it can only brighten. A texel
    // of 0.25 is doubled to 0.5 by the stage and lifts the ground to 1.5 times its colour; a black
    // texel changes nothing.
    SetBlend(device, D3DBLEND_DESTCOLOR, D3DBLEND_ONE);
    SetRenderStates(
        device,
        {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_ZBIAS, 14}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_LIGHTING, FALSE}});
    SetTransform(device, D3DTS_WORLD, CMatrix());
    DrawGround(device, m_groundPoints, 0xFFFF0000);
    SetRenderStates(device, {{D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_ZBIAS, 0}, {D3DRS_ALPHABLENDENABLE, FALSE}});
    device->EndScene();

    // The projecting matrix and generated coordinates are taken off stage 0, or the next textured
    // draw would sample through the projector.
    SetTransform(device, D3DTS_TEXTURE0, CMatrix());
    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_FOGENABLE, TRUE}});
    SetStageStates(device, {{0, D3DTSS_TEXCOORDINDEX, 0},
                            {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
                            {0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
                            {0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP}});
    device->BeginScene();
}

void CCharacterMgr::RenderGlowPass(IDirect3DDevice8* device)
{
    BeginGlowPass();
    for (size_t i = s_entries.size(); i-- > 0;)
    {
        CharacterEntry& entry = s_entries[i];
        // The entry's visible flag is not asked here; it acts through SetInactive in
        // SetModelsVisibility, so that must have run earlier in the frame for this pass to match
        // the drawn models.
        if (entry.model->IsActive() && !entry.excluded)
            entry.model->RenderGlow(device);
    }
    EndGlowPass();
}
