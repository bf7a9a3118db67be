/*
 * Stands small pictures in for distant houses, all kept on one render target that is divided into
 * slots. A house asks the cache for its imposter and has it drawn; the imposter either renders the
 * house's meshes into its slot or shows the slot as an upright quad that turns with the camera.
 * The page behind g_page is the shared state: Create makes it, Destroy drops it, and a slot moves
 * from the free queue to an owner and back through Free. An imposter must not be used after either
 * Destroy or its owner's Free.
 */
#include "client/engine/world/house/Imposter.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/house/HouseObject.h"
#include "common/base/math/Color.h"
#include "common/base/math/Projection.h"
#include "common/platform/SystemBox.h"

#include <queue>
#include <unordered_map>

namespace
{
constexpr DWORD kPageSize = 1024;
constexpr DWORD kSlotSize = 64;
// 1024 / 64 gives 16 slots in a row and 256 on the page, which is CImposterCache::kSlotCount. The
// three must change together, or GetViewport leaves the page or slots go unused.
constexpr DWORD kSlotsPerRow = kPageSize / kSlotSize;

constexpr float kMinDistance = 20000;
constexpr float kMaxProjectedSize = 550;
/// The cosine of the turn that makes a picture stale.
constexpr float kFreshCosine = 0.5f;
/// Of so many occasions on which any picture is found stale, one takes it anew.
constexpr uint32_t kStaleOccasionsPerPicture = 5;
// The far plane, measured from the viewer; parts of a house beyond it are missing from its
// picture.
constexpr float kPictureDepth = 100000;

/// "Failed to create the surface".
constexpr const char* kNoSurfaceText = "서페이스 생성 실패 : imposter";

// Used both for taking and for showing a picture. It sets the comparison but does not switch the
// alpha test on, which DrawQuad does for itself.
constexpr RenderState kCutOut[] = {
    {D3DRS_ALPHAREF, 238},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
    {D3DRS_ALPHABLENDENABLE, FALSE},
};

// Alpha is written too, because it later tells the house from the empty ground of the slot, which
// is cleared to alpha 0.
constexpr RenderState kPictureStates[] = {
    {D3DRS_TEXTUREFACTOR, kOpaqueWhite},
    {D3DRS_COLORWRITEENABLE, kWriteRgb | D3DCOLORWRITEENABLE_ALPHA},
    {D3DRS_ZENABLE, FALSE},
    {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_FOGENABLE, FALSE},
};

constexpr StageState kOpaqueAlpha[] = {
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
    {0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR},
};

// The picture already contains the lighting, so the texture is shown unmodulated and the second
// stage is off.
constexpr StageState kPlainTexture[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
};

// Each slot index is either in the free queue or held by one imposter. The map's elements keep
// their addresses when it grows, so pointers handed out by Alloc last until the owner is freed.
struct Page
{
    ComPtr<IDirect3DTexture8> texture;
    ComPtr<IDirect3DSurface8> surface;
    ComPtr<IDirect3DSurface8> depth;
    std::unordered_map<const CHouseObject*, CImposter> imposters;
    std::queue<int> freeSlots;
    // Shared by the imposters of the page, so that houses which become stale together take turns.
    uint32_t staleOccasions = 0;
};

/// A plain pointer, since houses may still ask for it while the program's statics are being destroyed.
Page* g_page = nullptr;

/// Interrupts the current scene for one on a cleared slot of the page.
class CSlotScene
{
public:
    CSlotScene(IDirect3DDevice8* device, const D3DVIEWPORT8& slot) : m_device(device)
    {
        device->GetViewport(&m_viewport);
        device->GetRenderTarget(m_target.Put());
        device->GetDepthStencilSurface(m_depth.Put());
        // The page may still be bound from the last quad, and a texture must not be read while it
        // is the render target.
        device->SetTexture(0, nullptr);
        Switch(g_page->surface.Get(), g_page->depth.Get(), slot);
        // Clear is confined to the viewport, so neighbouring slots keep their pictures. The depth
        // flag is left out without a depth surface, since Clear would fail with it.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | (g_page->depth ? D3DCLEAR_ZBUFFER : 0), 0, 1, 0);
    }

    ~CSlotScene() { Switch(m_target.Get(), m_depth.Get(), m_viewport); }

private:
    void Switch(IDirect3DSurface8* target, IDirect3DSurface8* depth, const D3DVIEWPORT8& viewport)
    {
        m_device->EndScene();
        m_device->SetRenderTarget(target, depth);
        // Must follow SetRenderTarget, which resets the viewport to the whole target.
        m_device->SetViewport(&viewport);
        m_device->BeginScene();
    }

    IDirect3DDevice8* m_device;
    D3DVIEWPORT8 m_viewport{};
    ComPtr<IDirect3DSurface8> m_target;
    ComPtr<IDirect3DSurface8> m_depth;
};
} // namespace

D3DVIEWPORT8 CImposter::GetViewport() const
{
    const auto index = static_cast<DWORD>(m_index);
    // Slot 17 lies in column 1 of row 1, so its corner is at 64, 64.
    return {index % kSlotsPerRow * kSlotSize, index / kSlotsPerRow * kSlotSize, kSlotSize, kSlotSize, 0, 1};
}

bool CImposter::Update(IDirect3DDevice8* device, const CVector3& eye, const CVector3& target)
{
    const CVector3 direction = (target - eye).GetNormalized();
    // Without a picture m_direction is zero, the product is 0 and the imposter counts as stale.
    // The counter moves only for stale ones, as the first test cuts the second off; the fifth,
    // tenth and so on go ahead.
    if (Vec3Dot(direction, m_direction) > kFreshCosine || ++g_page->staleOccasions % kStaleOccasionsPerPicture != 0)
        return false;

    const CV3SMesh* mesh = m_owner.GetMeshSet().GetOutsideMesh().GetLoaded();
    // A picture taken with textures missing would stay until the view turns again. Leaving
    // m_direction alone keeps the imposter stale for a later turn.
    if (!mesh || !mesh->AreTexturesLoaded())
        return false;

    m_direction = direction;
    TakePicture(device, eye, target);
    return true;
}

void CImposter::TakePicture(IDirect3DDevice8* device, const CVector3& eye, const CVector3& target) const
{
    const float size = 2 * m_owner.GetRadius();
    // Declared before the state scope, so the states are restored first and the old target after
    // them.
    const CSlotScene scene(device, GetViewport());
    CStateScope states(device);
    states.SetTransform(D3DTS_VIEW, MatrixLookAt(eye, target, kAxisY));
    states.SetTransform(D3DTS_PROJECTION, MatrixOrthoLH(size, size, 1, kPictureDepth));
    states.SetTransform(D3DTS_WORLD, m_owner.GetWorldMatrix());
    states.SetRenderStates(kCutOut);
    states.SetRenderStates(kPictureStates);
    states.SetStageStates(kOpaqueAlpha);
    // Goes to the mesh set directly; the house's own Render could choose the imposter again.
    m_owner.GetMeshSet().Render(device);
}

void CImposter::Draw(IDirect3DDevice8* device, const CVector3& eye, const CVector3& target)
{
    // Before its first picture the slot holds another house's, or nothing defined.
    if (!Update(device, eye, target) && m_direction != CVector3{})
        DrawQuad(device);
}

void CImposter::DrawQuad(IDirect3DDevice8* device) const
{
    CStateScope states(device);
    states.SetStageStates(kPlainTexture);
    states.SetRenderStates(kCutOut);
    states.SetRenderStates({{D3DRS_ALPHATESTENABLE, TRUE}, {D3DRS_ZENABLE, TRUE}, {D3DRS_ZWRITEENABLE, TRUE}});
    device->SetTexture(0, g_page->texture.Get());

    const CMatrix& view = CViewCamera::GetInstance().GetViewMatrix();
    // The first column of the view matrix is the camera's right axis in the world. Dropping its
    // height keeps the quad upright when the camera looks up or down.
    const CVector3 right{view.m[0][0], 0, view.m[2][0]};
    SetTransform(device, D3DTS_WORLD, MatrixFromAxes(right, kAxisY, Vec3Cross(right, kAxisY), m_owner.GetPosition()));

    constexpr float kSpan = static_cast<float>(kSlotSize) / kPageSize;
    const D3DVIEWPORT8 slot = GetViewport();
    const float u = static_cast<float>(slot.X) / kPageSize;
    const float v = static_cast<float>(slot.Y) / kPageSize;
    const float r = m_owner.GetRadius();
    // The quad is two radii wide like the projection in TakePicture, so the house appears at its
    // true size. For slot 17, u and v run from 0.0625 to 0.125.
    const TexturedVertex quad[] = {
        {{-r, r, 0}, u, v}, {{r, r, 0}, u + kSpan, v}, {{-r, -r, 0}, u, v + kSpan}, {{r, -r, 0}, u + kSpan, v + kSpan}};
    DrawVertices(device, D3DPT_TRIANGLESTRIP, quad);
}

bool CImposterCache::Create()
{
    // Also makes a failure below leave g_page null, which is what disabled means here.
    Destroy();
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    auto page = std::make_unique<Page>();
    if (FAILED(device->CreateTexture(kPageSize, kPageSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                     page->texture.Put())))
        return false;
    if (FAILED(page->texture->GetSurfaceLevel(0, page->surface.Put())))
    {
        ShowSystemBox(kNoSurfaceText, "Error");
        return false;
    }

    // Pictures are taken without a depth test, so they can do without this.
    device->CreateDepthStencilSurface(kPageSize, kPageSize,
                                      BaseGraphicsLayer::GetPresentParameters().AutoDepthStencilFormat,
                                      D3DMULTISAMPLE_NONE, page->depth.Put());
    for (int index = 0; index < kSlotCount; ++index)
        page->freeSlots.push(index);
    g_page = page.release();
    return true;
}

void CImposterCache::Destroy()
{
    delete std::exchange(g_page, nullptr);
}

bool CImposterCache::IsEnabled()
{
    return g_page != nullptr;
}

bool CImposterCache::ShouldUse(float distance, const CSceneObject& object)
{
    const float radius = object.GetRadius();
    // A radius of 3000 at a distance of 25000 gives 360 and passes; a radius of 4000 gives 640
    // there and keeps its meshes until about 29100.
    return IsEnabled() && distance > kMinDistance && radius * (radius / distance) < kMaxProjectedSize;
}

CImposter* CImposterCache::Alloc(const CHouseObject& owner)
{
    if (!IsEnabled())
        return nullptr;
    if (const auto held = g_page->imposters.find(&owner); held != g_page->imposters.end())
        return &held->second;
    if (g_page->freeSlots.empty())
        return nullptr;

    const int index = g_page->freeSlots.front();
    g_page->freeSlots.pop();
    return &g_page->imposters.try_emplace(&owner, index, owner).first->second;
}

void CImposterCache::Free(const CHouseObject& owner)
{
    if (!IsEnabled())
        return;
    // The handle is empty for a house that never had a slot, so nothing is queued twice.
    if (const auto held = g_page->imposters.extract(&owner))
        g_page->freeSlots.push(held.mapped().GetIndex());
}
