#include "tests/support/graphics/TestDevice.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/platform/AdapterTable.h"

namespace test
{
namespace
{
UniqueWindow OpenWindow(const DeviceOptions& options)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TestDevice";
    RegisterClassA(&windowClass);
    return UniqueWindow(CreateWindowExA(0, windowClass.lpszClassName, "Test device", WS_POPUP | WS_VISIBLE, 0, 0,
                                        options.width, options.height, nullptr, nullptr, windowClass.hInstance,
                                        nullptr));
}
} // namespace

CTestDevice::CTestDevice(const DeviceOptions& options) : m_window(OpenWindow(options))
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
