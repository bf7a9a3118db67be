/*
 * Opens the Direct3D device, wraps it in a filtering one and puts it into its starting state. The
 * object owns the interfaces, while g_shared holds plain pointers and settings copied from it,
 * through which the static operations work. Create fills g_shared and the destructor empties it.
 * In each frame ClearView comes before drawing, then ShowState, then Flip.
 */
#include "client/engine/graphics/device/BaseGraphicsLayer.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Error.h"
#include "client/engine/graphics/device/FilteredDevice.h"
#include "client/engine/graphics/device/StateDisplay.h"
#include "client/engine/graphics/format/SqrtTable.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/ResourceTexture.h"
#include "client/engine/graphics/texture/Texture.h"
#include "common/base/math/Projection.h"
#include "common/platform/AdapterTable.h"

namespace
{
constexpr float kFieldOfView = 1.0471667f;
// The projection clips at these two distances; the view camera is given its own, wider pair below.
constexpr float kProjectionNear = 50;
constexpr float kProjectionFar = 320000;
constexpr float kCameraNear = 40;
constexpr float kCameraFar = 1300000;
constexpr DWORD kTextureStageCount = 4;

constexpr RenderState kInitialStates[] = {
    {D3DRS_ZENABLE, TRUE},  {D3DRS_LOCALVIEWER, FALSE},  {D3DRS_CLIPPING, TRUE},
    {D3DRS_LIGHTING, TRUE}, {D3DRS_AMBIENT, 0xFFFFFFFF}, {D3DRS_RANGEFOGENABLE, TRUE},
};

/// What the static operations see of the layer that has the device open.
struct SharedState
{
    // Neither device pointer holds a reference; both stay valid only as long as the layer's
    // m_device.
    IDirect3DDevice8* device = nullptr;
    IDirect3DDevice8* driver = nullptr;
    CStateDisplay* stateDisplay = nullptr;
    D3DPRESENT_PARAMETERS presentation{};
    CardClass cardClass = CardClass::Other;
    D3DCOLOR clearColor = 0;
    DrawCounters drawn;
};

SharedState g_shared;

D3DPRESENT_PARAMETERS ChoosePresentation(const DisplaySelection& display, HWND window, bool windowed, int width,
                                         int height)
{
    const D3DFORMAT desktop = display.adapter->desktopMode.Format;
    // A windowed back buffer has to match the desktop's format, except that it may add alpha. A
    // 32-bit X8R8G8B8 desktop therefore gives A8R8G8B8, and other formats pass through unchanged.
    const D3DFORMAT windowFormat = desktop == D3DFMT_X8R8G8B8 ? D3DFMT_A8R8G8B8 : desktop;
    // The size comes from the caller, not from the chosen mode. A windowed device accepts only the
    // default presentation interval, 0; full screen presents without waiting for the vertical
    // retrace.
    return {
        .BackBufferWidth = static_cast<UINT>(width),
        .BackBufferHeight = static_cast<UINT>(height),
        .BackBufferFormat = windowed ? windowFormat : display.mode->format,
        .BackBufferCount = 1,
        .MultiSampleType = display.device->multiSampleType,
        .SwapEffect = D3DSWAPEFFECT_DISCARD,
        .hDeviceWindow = window,
        .Windowed = windowed,
        .EnableAutoDepthStencil = TRUE,
        .AutoDepthStencilFormat = display.mode->depthStencilFormat,
        .Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER,
        .FullScreen_PresentationInterval = windowed ? 0 : static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE),
    };
}

void SetInitialLighting(IDirect3DDevice8* device)
{
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    // A directional light uses only the direction, here straight down; position and range have no
    // effect on it.
    light.Position = light.Direction = {0, -1, 0};
    light.Range = 1000;
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);

    D3DMATERIAL8 material{};
    // With the white ambient state set above, the ambient term alone already brings lit surfaces
    // to full brightness. The light shows only once drawing code lowers the ambient.
    material.Diffuse = material.Ambient = {1, 1, 1, 1};
    device->SetMaterial(&material);
}

void SetInitialStates(IDirect3DDevice8* device, float aspect)
{
    SetTransform(device, D3DTS_PROJECTION,
                 *MatrixPerspectiveFov(kFieldOfView, aspect, kProjectionNear, kProjectionFar));
    // Only a placeholder, as ClearView sets the camera's view in each frame.
    SetTransform(device, D3DTS_VIEW, MatrixIdentity());
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());

    SetRenderStates(device, kInitialStates);
    for (DWORD stage = 0; stage < kTextureStageCount; ++stage)
    {
        for (const auto filter : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER, D3DTSS_MIPFILTER})
            device->SetTextureStageState(stage, filter, D3DTEXF_LINEAR);
    }
    SetInitialLighting(device);
}
} // namespace

BaseGraphicsLayer::BaseGraphicsLayer() = default;

BaseGraphicsLayer::~BaseGraphicsLayer()
{
    // A layer that never opened a device must not clear the state shared by one that did.
    if (!m_device)
        return;
    // The texture classes let go of the device here, while m_device still holds it; the members
    // are released after this body.
    CResourceTexture::ReleaseDevice();
    CTexture::Shutdown();
    g_shared = {};
}

void BaseGraphicsLayer::Create(HWND window, bool windowed, bool showState, int width, int height)
{
    OpenDevice(window, windowed, width, height);
    IDirect3DDevice8* device = m_device.Get();
    // Read before the texture classes start, so the state display gets the amount free before they
    // load anything.
    const UINT textureMemoryAtStart = device->GetAvailableTextureMem();
    CTexture::Init(device);
    CResourceTexture::InitDevice(device);

    // Height over width: 800 by 600 gives 0.75. The cast keeps the division from being done in
    // integers, which would give 1.
    const float aspect = 1 / (static_cast<float>(width) / height);
    SetInitialStates(device, aspect);
    CViewCamera::GetInstance().Init(aspect, kFieldOfView, kCameraNear, kCameraFar);
    BuildSqrtTable();

    if (showState)
        m_stateDisplay = std::make_unique<CStateDisplay>(device, textureMemoryAtStart);
    g_shared.stateDisplay = m_stateDisplay.get();
}

IDirect3D8* BaseGraphicsLayer::OpenDirect3D()
{
    // A failed attempt leaves the pointer null, so the next call tries again. Adopt takes over the
    // reference that Direct3DCreate8 returns.
    if (!m_direct3d)
        m_direct3d = ComPtr<IDirect3D8>::Adopt(Direct3DCreate8(D3D_SDK_VERSION));
    return m_direct3d.Get();
}

void BaseGraphicsLayer::OpenDevice(HWND window, bool windowed, int width, int height)
{
    constexpr std::string_view kNoDevice = "BaseGraphicsLayer:Create, CreateDevice is failed";

    if (!OpenDirect3D())
        throw CGraphicLayerError("BaseGraphicsLayer:Create,GetDirect3D Interface getting fail");

    const AdapterTable& table = GetAdapterTable();
    const std::optional<DisplaySelection> display = table.Select(m_display);
    if (!display)
        throw CGraphicLayerError(kNoDevice);

    // Not const, because CreateDevice may write back the values it settled on; the copy in
    // g_shared is taken after the call.
    D3DPRESENT_PARAMETERS presentation = ChoosePresentation(*display, window, windowed, width, height);
    ComPtr<IDirect3DDevice8> driver;
    if (FAILED(m_direct3d->CreateDevice(table.StartOrdinal(), display->device->type, window, display->mode->behavior,
                                        &presentation, driver.Put())))
        throw CGraphicLayerError(kNoDevice);
    // The local driver reference ends with this function; from then on the filtered device keeps
    // the driver's device alive.
    m_device = ComPtr<IDirect3DDevice8>::Adopt(CFilteredDevice::Create(driver.Get()));

    g_shared.device = m_device.Get();
    g_shared.driver = driver.Get();
    g_shared.presentation = presentation;
    g_shared.cardClass = ClassifyCard(display->adapter->identifier.Description);
}

void BaseGraphicsLayer::ClearView()
{
    // Totals of the last frame are lost here, so they must be read before the next ClearView.
    g_shared.drawn = {};
    SetTransform(m_device.Get(), D3DTS_VIEW, CViewCamera::GetInstance().GetViewMatrix());
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GetClearColor(), 1, 0);
}

HRESULT BaseGraphicsLayer::Flip()
{
    return m_device->Present(nullptr, nullptr, GetWindow(), nullptr);
}

void BaseGraphicsLayer::ShowState()
{
    SetRenderStates(m_device.Get(), {{D3DRS_LIGHTING, FALSE}, {D3DRS_FOGENABLE, FALSE}});
    // Counted even without a state display, so the rate does not depend on it.
    m_frameRate.CountFrame();
    if (m_stateDisplay)
        m_stateDisplay->Draw(m_frameRate.GetText(), CViewCamera::GetInstance().GetPosition());
}

void BaseGraphicsLayer::SetDebugLine(int index, std::string_view text)
{
    if (g_shared.stateDisplay)
        g_shared.stateDisplay->SetLine(index, text);
}

bool BaseGraphicsLayer::ProjectToScreen(const CVector3& point, CVector3& screen, float& w)
{
    // Reads back what is set on the device now, so the result follows the latest SetTransform. To
    // project many points, multiply once and call ProjectWithMatrix.
    const CMatrix viewProjection = GetTransform(GetDevice(), D3DTS_VIEW) * GetTransform(GetDevice(), D3DTS_PROJECTION);
    return ProjectWithMatrix(point, viewProjection, screen, w);
}

bool BaseGraphicsLayer::ProjectToScreen(const CVector3& point, CVector3& screen)
{
    float w = 0;
    return ProjectToScreen(point, screen, w);
}

bool BaseGraphicsLayer::ProjectWithMatrix(const CVector3& point, const CMatrix& viewProjection, CVector3& screen,
                                          float& w)
{
    const int width = GetScreenWidth();
    const int height = GetScreenHeight();
    const CVector4 clip = Vec4Transform(ToVector4(point, 1), viewProjection);
    w = clip.w;
    // Dividing by w gives -1 to 1 across the view, and y is flipped because rows count downwards.
    // On 800 by 600, x and y of 0.5 become 600 and 150. The halves are integer divisions, so an
    // odd size loses half a pixel.
    screen = {(clip.x / w + 1) * (width / 2), (1 - clip.y / w) * (height / 2), clip.z / w};
    // Depth is not tested. With w at 0 the coordinates are infinite or not numbers, and the
    // comparisons fail. The outputs are written even when the result is false.
    return screen.x > 0 && screen.x < width && screen.y > 0 && screen.y < height;
}

float BaseGraphicsLayer::PickReach(float pixelsOn600Rows)
{
    constexpr float kReferenceRows = 600;
    // A reach of 10 becomes 20 on 1200 rows.
    return pixelsOn600Rows * static_cast<float>(GetScreenHeight()) / kReferenceRows;
}

IDirect3DDevice8* BaseGraphicsLayer::GetDevice()
{
    return g_shared.device;
}

IDirect3DDevice8* BaseGraphicsLayer::GetDriverDevice()
{
    return g_shared.driver;
}

HWND BaseGraphicsLayer::GetWindow()
{
    return g_shared.presentation.hDeviceWindow;
}

const D3DPRESENT_PARAMETERS& BaseGraphicsLayer::GetPresentParameters()
{
    return g_shared.presentation;
}

int BaseGraphicsLayer::GetScreenWidth()
{
    // Zero while no device is open.
    return static_cast<int>(g_shared.presentation.BackBufferWidth);
}

int BaseGraphicsLayer::GetScreenHeight()
{
    return static_cast<int>(g_shared.presentation.BackBufferHeight);
}

CardClass BaseGraphicsLayer::GetCardClass()
{
    return g_shared.cardClass;
}

D3DCOLOR BaseGraphicsLayer::GetClearColor()
{
    return g_shared.clearColor;
}

void BaseGraphicsLayer::SetClearColor(D3DCOLOR color)
{
    // Takes effect at the next ClearView. OpenDevice leaves this field alone, so a colour set
    // before Create is kept.
    g_shared.clearColor = color;
}

void BaseGraphicsLayer::CountDrawn(uint32_t triangles, uint32_t vertices)
{
    g_shared.drawn.triangles += triangles;
    g_shared.drawn.vertices += vertices;
}

DrawCounters BaseGraphicsLayer::GetDrawCounters()
{
    return g_shared.drawn;
}
