// The layer's frame: the update and the passes in their fixed order.

#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/gem/GemScene.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/particles/SeasonalEffects.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/resource/ResourceRegistry.h"
#include "client/engine/sound/AmbienceMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/EventMusic.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/CubeRenderer.h"
#include "client/engine/world/objects/InstanceList.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/math/Projection.h"
#include "common/platform/RenderOption.h"

#include <algorithm>
#include <numbers>

namespace
{
// Five whole ticks move the water on by two frames.
constexpr float kWaterFramesPerTick = 0.4f;

// Fractions of full health. At 0.25 the heartbeat and Saturation2 are on; AfterImage joins them at
// 0.2.
constexpr float kHeartbeatHealth = 0.3f;
constexpr float kBlurHealth = 0.2f;

/// How far ahead of the camera the snow and rain fall, and how high above it they start.
constexpr float kPrecipitationLead = 700;
// Compared with the weather's kind of precipitation; a value other than these two switches both
// snow and rain off.
constexpr int kSnowKind = 67;
constexpr int kRainKind = 101;

constexpr float kReflectionNear = 50;
constexpr float kReflectionFar = 620000;

// Set after the last scene pass. Stage 0 passes on the texture's colour and alpha alone, and stage
// 1 ends the chain.
constexpr StageState kDefaultStages[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
    {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2},
    {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
    {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
    {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
    {0, D3DTSS_ADDRESSW, D3DTADDRESS_CLAMP},
    {0, D3DTSS_TEXCOORDINDEX, 0},
    {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
    {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

constexpr RenderState kDefaultStates[] = {
    {D3DRS_LOCALVIEWER, FALSE},          {D3DRS_NORMALIZENORMALS, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHABLENDENABLE, FALSE},
};

// Vertices already in screen coordinates, with two colours and one set of texture coordinates.
constexpr DWORD kDefaultFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

/// A length of 1e-8 or less gives zero.
CVector3 NormalizedOrZero(const CVector3& vector)
{
    constexpr float kShortest = 1e-8f;
    const float length = Vec3Length(vector);
    return length > kShortest ? vector / length : CVector3{};
}

CVector3 CameraPosition()
{
    // The translation of the inverse view matrix is the eye in world space.
    return CViewCamera::GetInstance().GetInverseViewMatrix().GetTranslation();
}

/// How many of i = 1, 2, ... stay below the limit.
int CountBelow(float limit)
{
    // The comparison is strict: a limit of 3 gives 2, 3.5 gives 3, and 1 or less gives 0.
    int count = 0;
    for (int i = 1; static_cast<float>(i) < limit; ++i)
        ++count;
    return count;
}

void PlayHeartbeat(bool play)
{
    CSound* sound = CSoundMgr::GetInstance().GetSound(GetDataPaths().SoundEffectMsndPath + kHeartbeatSound, 1);
    // Without the sound the call does nothing, yet UpdateHeartbeat still changes its flag.
    if (!sound)
        return;
    if (play)
    {
        sound->SetLooping(true);
        sound->Play();
    }
    else
    {
        sound->Stop();
    }
}
} // namespace

CVector3 CSceneLayer::GetViewerPosition()
{
    const CCameraScript* script = GetCameraScript();
    // While a camera script plays in the game world, its eye stands in for the player.
    if (SceneMode == kGameWorld && script && script->IsPlaying())
        return script->GetPose().eye;
    return GetPlayerPosition();
}

CVector3 CSceneLayer::GetPlayerPosition()
{
    // An entry may be inserted without a model; the camera stands in for it as for an empty list.
    const std::vector<CharacterEntry>& characters = CCharacterMgr::GetEntries();
    // The first entry of the list is taken to be the player.
    if (SceneMode == kGameWorld && !characters.empty() && characters.front().model)
        return characters.front().model->GetPosition();
    return CViewCamera::GetInstance().GetPosition();
}

// Advances the layer by a number of ticks, which may have a fraction. Sound, terrain, weather and
// loading are served on each call. Then a test for lag may end the call, and only after it come
// characters, effects, the heartbeat and collision.
void CSceneLayer::Update(float ticks)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const CViewCamera& camera = CViewCamera::GetInstance();

    CListener& listener = CSoundMgr::GetInstance().GetListener();
    listener.SetPosition(CameraPosition());
    listener.SetOrientation(NormalizedOrZero(camera.GetDirection()), NormalizedOrZero(camera.GetUpVector()));

    // Ambience and music follow the player, while the listener above sits at the camera.
    const CVector3 player = GetPlayerPosition();
    CAmbienceMgr::GetInstance().Update(player, HourOfDay, IsCharSelectZone);
    CBgmMgr::GetInstance().Update(player, IsCharSelectZone);
    CEventMusic::GetInstance().Update();

    CTerrain& terrain = CTerrain::GetInstance();
    terrain.UpdateGrid();
    if (terrain.CheckViewerCell())
        terrain.UpdateSectorObjects();

    // The fraction is cut off: 2.9 ticks count as 2, and less than one tick leaves water and
    // clouds where they are.
    const int wholeTicks = static_cast<int>(ticks);
    terrain.GetWater().Advance(static_cast<float>(wholeTicks) * kWaterFramesPerTick);
    CWeather& weather = CWeather::GetInstance();
    weather.UpdateClouds(static_cast<float>(wholeTicks));
    terrain.Update(static_cast<float>(wholeTicks));
    if (SeasonalSwitch && m_seasonalEffects)
        m_seasonalEffects->Update();

    constexpr float kDayLength = 24;
    // Four ticks give two steps of the hour; two ticks or fewer give none.
    for (int step = CountBelow(ticks - 1); step > 0; --step)
    {
        HourOfDay += HourStep;
        if (HourOfDay >= kDayLength)
            HourOfDay = 0;
    }
    // Comes after the hour has moved and before the gems copy the light, so they get the values of
    // this frame.
    weather.UpdateByHour(HourOfDay, device);
    GemScene& gems = GetGemScene();
    gems.ambient = weather.GetAmbient();
    gems.light = weather.GetWorldLight();

    if (m_postEffect)
        m_postEffect->SetHealthFraction(PlayerHealthRatio);

    // Finished loads are taken over before the test for lag, so loading goes on even through slow
    // frames.
    if (m_backgroundLoader)
        m_backgroundLoader->FinishLoaded();
    if (m_registry)
        m_registry->Update();
    if (m_resourceLoader)
        m_resourceLoader->FinishLoaded();

    // A frame this long skips the rest of the update. After LagLimit such frames in a row the
    // threshold rises by 10, so a machine that is slow all the time gets its characters moving
    // again. The rise stops once the threshold has reached 60; from 55 it still goes to 65.
    if (ticks >= LagThreshold)
    {
        constexpr float kThresholdStep = 10;
        constexpr float kHighestThreshold = 60;
        if (++LagCount >= LagLimit)
        {
            LagCount = 0;
            if (LagThreshold < kHighestThreshold)
                LagThreshold += kThresholdStep;
        }
        return;
    }
    // One frame below the threshold breaks the row, so scattered slow frames do not raise it.
    LagCount = 0;

    CCharacterMgr& characters = CCharacterMgr::GetInstance();
    characters.ClearModelEvents();
    if (SceneMode == kCharacterSelect)
    {
        // Character selection only steps the events: four ticks give three steps.
        for (int step = CountBelow(ticks); step > 0; --step)
            characters.UpdateEvents();
    }
    else
    {
        // Here four ticks give two event steps and then one full update. A frame shorter than one
        // tick gets neither.
        for (int step = CountBelow(ticks - 1); step > 0; --step)
            characters.UpdateEvents();
        if (ticks >= 1)
            characters.Update(-1);
    }

    UpdatePerTick(wholeTicks);
    UpdateHeartbeat();

    if (m_registry)
        m_registry->EndSyncLoad(ResourceKind::Octree);
    // The zone's settling lasts its 60 frames while they are short, but no more than as many ticks when they are long:
    // counted in frames alone, a slow machine held the characters still for many seconds, running on the spot where
    // the player had sent them.
    for (int tick = std::max(wholeTicks, 1); tick > 0; --tick)
        CCollision::GetInstance().Enable();
}

void CSceneLayer::UpdatePerTick(int ticks)
{
    const CWeather& weather = CWeather::GetInstance();
    // Picked once, so the ticks of a call share one sector. Without a whole tick there is no pick
    // at all.
    CTerrainSector* picked = ticks > 0 ? PickSector() : nullptr;
    for (int tick = 0; tick < ticks; ++tick)
    {
        if (picked)
            picked->GetEffects().UpdateEffects(true);
        GetEffectMgr().UpdateEffectObjects();
        if (m_cameraScript)
            m_cameraScript->Update(false, false, false);

        const CVector3 camera = CameraPosition();
        const CVector3 direction = CViewCamera::GetInstance().GetDirection().GetNormalized();
        // The lead is horizontal. With the camera at x = 100 looking along +x the centre lies at x
        // = 800; looking straight down it lies at the camera itself.
        const CVector3 center{camera.x + kPrecipitationLead * direction.x, camera.y,
                              camera.z + kPrecipitationLead * direction.z};
        const CPrecipitation::Area area{center, 1000, 1000, camera.y + kPrecipitationLead};
        // Both are updated on each tick, and the one whose kind is not current is told so instead
        // of being left out.
        m_snow.Update(area, weather.GetPrecipitationKind() == kSnowKind);
        m_rain.Update(area, weather.GetPrecipitationKind() == kRainKind);
    }
}

// Turns low health into a looping sound and two screen effects. It runs on each update that passes
// the test for lag, so HeartbeatPlaying keeps the sound from being started again while it runs.
void CSceneLayer::UpdateHeartbeat()
{
    // The sound depends on the post effect as well: without one there is no heartbeat.
    if (!m_postEffect)
        return;
    CPostEffect& post = *m_postEffect;
    const float health = PlayerHealthRatio;

    if (health <= kHeartbeatHealth)
    {
        if (health >= 0 && !HeartbeatPlaying)
        {
            HeartbeatPlaying = true;
            PlayHeartbeat(true);
        }
        post.SetEffect(ScreenEffect::Saturation2, true);
        post.SetEffect(ScreenEffect::AfterImage, health <= kBlurHealth);
        // Health of 0 or less stops the sound, but the screen effects stay on.
        if (HeartbeatPlaying && health <= 0)
        {
            PlayHeartbeat(false);
            HeartbeatPlaying = false;
        }
    }
    else if (post.IsEffectOn(ScreenEffect::Saturation2))
    {
        // Saturation2 doubles as the memory of low health, so this cleaning up happens once on
        // recovery and not on each healthy frame.
        post.SetEffect(ScreenEffect::Saturation2, false);
        post.SetEffect(ScreenEffect::AfterImage, false);
        if (HeartbeatPlaying)
        {
            PlayHeartbeat(false);
            HeartbeatPlaying = false;
        }
    }
}

// Draws the frame in an order that matters: capture for the post effect begins before the first
// pass, the flash goes over the finished scene, and the post effect works on the result.
void CSceneLayer::Render()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    if (m_postEffect)
        m_postEffect->Begin(BaseGraphicsLayer::GetClearColor());

    if (m_cameraScript && m_cameraScript->IsPlaying())
    {
        constexpr float kSmallest = 1e-7f;
        const CameraPose& pose = m_cameraScript->GetPose();
        // An eye at the origin counts as a pose that is not there yet, and the camera keeps its
        // view. One coordinate of 1e-7 or more is enough to accept the pose.
        if (std::abs(pose.eye.x) >= kSmallest || std::abs(pose.eye.y) >= kSmallest || std::abs(pose.eye.z) >= kSmallest)
        {
            CViewCamera& camera = CViewCamera::GetInstance();
            camera.LookAt(pose.eye, pose.target);
            // LookAt is given no device, so the new view has to be handed over separately.
            SetTransform(device, D3DTS_VIEW, camera.GetViewMatrix());
        }
    }

    CWeather& weather = CWeather::GetInstance();
    // Inside a house no sky is drawn, and depth testing and writing are switched on here
    // explicitly before the terrain follows.
    if (!InsideInnerHouse)
        weather.RenderSky(device);
    else
        SetRenderStates(device, {{D3DRS_ZENABLE, D3DZB_TRUE}, {D3DRS_ZWRITEENABLE, TRUE}});

    CTerrain& terrain = CTerrain::GetInstance();
    terrain.Render(device);
    // A shadow size of 0 turns off the ground projection along with the shadows, and so does this
    // zone.
    if (ShadowTextureSize != 0 && ZoneName != "Zone100")
    {
        CCharacterMgr::GetInstance().RenderShadows(device);
        CCharacterMgr::GetInstance().RenderGroundProjection(device);
    }
    CInstanceList::GetInstance().Render(device);
    if (!InsideInnerHouse)
        terrain.GetPlants().Render(device);
    weather.RenderSkyObjects(device);
    GetEffectMgr().RenderEffectObjects();
    GetEffectMgr().RenderWorldEffects();
    terrain.RenderSectorEffects();

    m_snow.Render(device);
    m_rain.Render(device);
    if (SeasonalSwitch && m_seasonalEffects)
        m_seasonalEffects->Render();

    // The glow has to be drawn before it can be composited. The flash follows both, so it
    // brightens the glow too.
    CCharacterMgr::GetInstance().RenderGlowPass(device);
    CompositeGlow();
    RenderScreenFlash();

    // The passes leave their own states behind; the post effect and later drawing start from this
    // known set.
    SetStageStates(device, kDefaultStages);
    SetRenderStates(device, kDefaultStates);
    device->SetTexture(1, nullptr);
    device->SetVertexShader(kDefaultFvf);

    if (m_postEffect)
    {
        m_postEffect->End();
        m_postEffect->Render();
    }
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
}

void CSceneLayer::RenderScreenFlash() const
{
    // The colour is added to the picture, so 0 would change nothing.
    if (ScreenFlashColor == 0)
        return;

    // The members must keep the order and sizes that the vertex format below declares: position
    // with rhw, diffuse, specular.
    struct FlashVertex
    {
        float x, y, z, rhw;
        D3DCOLOR diffuse;
        D3DCOLOR specular;
    };
    // While the scene is captured, the target has the size of the capture, which the quad must
    // cover instead of the screen.
    const bool isCaptured = m_postEffect && m_postEffect->IsEnabled();
    const float width = static_cast<float>(isCaptured ? m_postEffect->GetCaptureWidth()
                                                      : static_cast<UINT>(BaseGraphicsLayer::GetScreenWidth()));
    const float height = static_cast<float>(isCaptured ? m_postEffect->GetCaptureHeight()
                                                       : static_cast<UINT>(BaseGraphicsLayer::GetScreenHeight()));
    constexpr float kDepth = 0.1f;
    const D3DCOLOR color = ScreenFlashColor;
    // A strip in the order bottom left, top left, bottom right, top right, since y runs downwards.
    // Equal rhw values mean no perspective.
    const FlashVertex quad[] = {
        {0, height, kDepth, kDepth, color, 0},
        {0, 0, kDepth, kDepth, color, 0},
        {width, height, kDepth, kDepth, color, 0},
        {width, 0, kDepth, kDepth, color, 0},
    };

    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    device->SetTexture(0, nullptr);
    SetColorOp(device, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
    DisableStage(device, 1);
    // Source and target are added in full: 0x00400000 raises red by 64, up to the limit of 255.
    // The alpha of the colour has no influence on this.
    SetBlend(device, D3DBLEND_ONE, D3DBLEND_ONE);
    // For vertices in screen coordinates vertex fog takes its factor from the specular alpha. That
    // is 0 here, which would mean full fog.
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(FlashVertex));
}

// Draws sky and terrain around the camera into the reflection cube. Without the option, the
// renderer or the cube it returns before touching the device.
void CSceneLayer::RenderReflection()
{
    if (!GetRenderOption().waterReflections || !m_cubeRenderer || !ReflectionCube)
        return;

    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    D3DVIEWPORT8 savedViewport;
    device->GetViewport(&savedViewport);
    // The cube renderer restores target, depth surface and viewport but no transforms, so they are
    // kept here.
    const CMatrix savedView = GetTransform(device, D3DTS_VIEW);
    const CMatrix savedProjection = GetTransform(device, D3DTS_PROJECTION);
    const CMatrix savedWorld = GetTransform(device, D3DTS_WORLD);

    // A right angle with an aspect of 1 makes the six faces meet without gap or overlap.
    const CMatrix projection =
        MatrixPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1, kReflectionNear, kReflectionFar);
    const CVector3 camera = CameraPosition();
    const CVector3 direction = CViewCamera::GetInstance().GetDirection().GetNormalized();

    if (SUCCEEDED(m_cubeRenderer->Begin(device, ReflectionCube.Get())))
    {
        CWeather& weather = CWeather::GetInstance();
        CTerrain& terrain = CTerrain::GetInstance();
        for (int face = 0; face < 6; ++face)
        {
            // A face that cannot be selected is left out, and the others are still drawn.
            if (FAILED(m_cubeRenderer->SelectFace(static_cast<D3DCUBEMAP_FACES>(face))))
                continue;
            CVector3 faceDirection;
            // Clearing comes before the choice below, so a face that is not drawn shows the clear
            // colour and not an older picture.
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BaseGraphicsLayer::GetClearColor(), 1, 0);
            // The world is moved so that the camera is at the origin, then turned towards the
            // face. The call also fills faceDirection, which the tests below need.
            SetTransform(device, D3DTS_VIEW, MatrixTranslation(-camera) * GetCubeFaceView(face, faceDirection));
            SetTransform(device, D3DTS_PROJECTION, projection);
            SetTransform(device, D3DTS_WORLD, MatrixIdentity());

            const bool isUp = face == D3DCUBEMAP_FACE_POSITIVE_Y;
            const bool isSide = faceDirection.y == 0;
            // The top is drawn in any case, the bottom never, and a side unless it points away
            // from the view. Looking along +x draws +x, +z and -z but not -x.
            if (isUp || (isSide && Vec3Dot(faceDirection, direction) >= 0))
            {
                weather.RenderReflectionSky(device);
                terrain.RenderReflection(device);
            }
        }
        m_cubeRenderer->End();
    }

    // Reached whether or not Begin succeeded, so the transforms are put back on both paths.
    SetTransform(device, D3DTS_VIEW, savedView);
    SetTransform(device, D3DTS_PROJECTION, savedProjection);
    SetTransform(device, D3DTS_WORLD, savedWorld);
    device->SetViewport(&savedViewport);
}
