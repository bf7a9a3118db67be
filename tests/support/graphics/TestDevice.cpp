#include "tests/support/graphics/TestDevice.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/platform/AdapterTable.h"

namespace test
{
namespace
{
HWND OpenWindow()
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TestDevice";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "Test device", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

/// One window serves the whole process: on a display without a window manager, destroying a visible one takes 2 s.
HWND PrepareWindow(const DeviceOptions& options)
{
    static const HWND window = OpenWindow();
    SetWindowPos(window, HWND_TOP, 0, 0, options.width, options.height, SWP_SHOWWINDOW);
    SetFocus(window);

    // Input that an earlier test left behind must not reach this one.
    for (MSG message; PeekMessageA(&message, window, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
    return window;
}
} // namespace

CTestDevice::CTestDevice(const DeviceOptions& options) : m_window(PrepareWindow(options))
{
    if (GetAdapterTable().adapters.empty())
        ProbeDeviceCaps();
    m_layer.Create(Window(), true, options.showState, options.width, options.height);
    CViewCamera::GetInstance().SetViewMatrix(MatrixIdentity());
    WatchDevice(Device());
    m_bufferPool.emplace(Device());
}

void CTestDevice::BeginFrame()
{
    m_layer.ClearView();
    Device()->BeginScene();
}

Image CTestDevice::EndFrame()
{
    Device()->EndScene();
    Image frame = ReadBackBuffer();
    m_layer.Flip();
    return frame;
}

void CTestDevice::PresentFrame()
{
    Device()->EndScene();
    m_layer.Flip();
}
} // namespace test
