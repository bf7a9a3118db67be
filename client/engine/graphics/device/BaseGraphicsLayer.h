#pragma once

#include "client/engine/graphics/device/CardClass.h"
#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/device/FrameRateCounter.h"
#include "common/base/math/Matrix.h"
#include "common/base/math/Vector3.h"
#include "common/platform/InitValue.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CStateDisplay;

/// What the static meshes have drawn since the view was last cleared.
struct DrawCounters
{
    uint32_t triangles = 0;
    uint32_t vertices = 0;
};

/// Owns the program's one Direct3D device and sets the state that all drawing code assumes.
///
/// The application holds the object; everyone else uses the static operations. Main thread only. The device is never
/// reset, so nothing needs to handle its loss.
class BaseGraphicsLayer
{
public:
    BaseGraphicsLayer();
    ~BaseGraphicsLayer();

    /// Chooses records of the adapter table for `Create`. An index that is out of range means the first record.
    void SelectDisplay(const CInitValue& choice) { m_display = choice; }

    /// The Direct3D interface that `Create` opens the device with, made on the first call; null without Direct3D.
    /// Probing the adapters through it spares making a second one, which measures the adapters again.
    IDirect3D8* OpenDirect3D();

    /// Opens the device. `ProbeDeviceCaps` must have filled the adapter table. Throws `CGraphicLayerError`.
    void Create(HWND window, bool windowed, bool showState, int width, int height);

    /// Starts a frame: applies the view camera and clears colour and depth.
    void ClearView();
    HRESULT Flip();

    /// Counts a frame and, if `Create` was asked to, draws the frame rate, the viewer's place and the debug lines.
    /// Leaves lighting and fog off.
    void ShowState();

    /// Sets one of the ten lines under the state display; other indices are ignored.
    static void SetDebugLine(int index, std::string_view text);

    /// Projects a world point with the device's view and projection to pixels and depth; true when that is strictly
    /// inside the back buffer. Points behind the camera are not rejected: their depth is above 1.
    static bool ProjectToScreen(const CVector3& point, CVector3& screen, float& w);
    static bool ProjectToScreen(const CVector3& point, CVector3& screen);
    static bool ProjectWithMatrix(const CVector3& point, const CMatrix& viewProjection, CVector3& screen, float& w);
    /// A pick's reach in pixels, given for a screen of 600 rows, on this screen. The projection keeps its vertical
    /// field of view, so what the world shows grows with the rows in both directions; a reach that grows alike meets
    /// the same part of a figure at every resolution.
    static float PickReach(float pixelsOn600Rows);

    /// The device to draw with; null while none is open. It drops the settings of states and textures to the values
    /// that they hold already.
    static IDirect3DDevice8* GetDevice();
    /// The driver's device beneath it, which sees only the calls that get through.
    static IDirect3DDevice8* GetDriverDevice();
    static HWND GetWindow();
    static const D3DPRESENT_PARAMETERS& GetPresentParameters();
    static int GetScreenWidth();
    static int GetScreenHeight();
    static CardClass GetCardClass();
    static bool IsVoodoo() { return GetCardClass() == CardClass::Voodoo; }

    static D3DCOLOR GetClearColor();
    static void SetClearColor(D3DCOLOR color);

    static void CountDrawn(uint32_t triangles, uint32_t vertices);
    static DrawCounters GetDrawCounters();

private:
    void OpenDevice(HWND window, bool windowed, int width, int height);

    CInitValue m_display;
    ComPtr<IDirect3D8> m_direct3d;
    /// The filtered device, which holds the driver's.
    ComPtr<IDirect3DDevice8> m_device;
    CFrameRateCounter m_frameRate;
    std::unique_ptr<CStateDisplay> m_stateDisplay;
};
