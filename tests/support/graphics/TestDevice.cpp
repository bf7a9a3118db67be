#include "tests/support/graphics/TestDevice.h"

#include "client/engine/graphics/device/FilteredDevice.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/platform/AdapterTable.h"
#include "tests/support/Environment.h"
#include "tests/support/windows/CrashReport.h"

#include <gtest/gtest.h>

#include <cstdio>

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

/// The references on `device` besides the caller's own.
ULONG OtherHolders(IDirect3DDevice8* device)
{
    device->AddRef();
    return device->Release() - 1;
}

void PrintMakers(const Census& alive)
{
    for (const CensusGroup& group : alive)
    {
        std::printf("  %lld %s (%u, %u), made at\n", static_cast<long long>(group.count), group.kind, group.first,
                    group.second);
        std::fflush(stdout);
        for (const uintptr_t address : group.stack)
            if (address)
                PrintCodeAddress(address - 1);
    }
    std::fflush(stdout);
}
} // namespace

void CTestDevice::CReleaseCheck::Hold(IDirect3DDevice8* device, bool outlivedOnPurpose)
{
    m_device = ComPtr<IDirect3DDevice8>::Share(device);
    m_driver = ComPtr<IDirect3DDevice8>::Share(DriverOf(device));
    m_watch.emplace(device);
    m_outlivedOnPurpose = outlivedOnPurpose;
}

CTestDevice::CReleaseCheck::~CReleaseCheck()
{
    if (!m_driver || m_outlivedOnPurpose)
        return;
    // The device that the client draws with is held by what was given it; the driver's device beneath it by that one
    // and by every texture, surface and buffer made. A holder on another thread may still be letting go.
    const bool deviceFree = WaitUntil([&] { return OtherHolders(m_device.Get()) == 0; });
    const ULONG deviceHolders = OtherHolders(m_device.Get());
    m_device.Reset();
    const bool driverFree = deviceFree && WaitUntil([&] { return OtherHolders(m_driver.Get()) == 0; });
    if (!driverFree)
    {
        const Census alive = m_watch->TakeCensus();
        int64_t objects = 0;
        for (const CensusGroup& group : alive)
            objects += group.count;
        ADD_FAILURE() << "The device is still open as the test device closes: " << deviceHolders
                      << " references left on the device that the client draws with, " << OtherHolders(m_driver.Get())
                      << " on the driver's device, " << objects
                      << " textures, surfaces and buffers made since it opened not yet destroyed (their makers follow)";
        PrintMakers(alive);
    }
    m_watch.reset();
    // The last reference, when it is the last, closes the device here.
    m_driver.Reset();
}

CTestDevice::CTestDevice(const DeviceOptions& options) : m_window(PrepareWindow(options))
{
    if (GetAdapterTable().adapters.empty())
        ProbeDeviceCaps();
    m_layer.Create(Window(), true, options.showState, options.width, options.height);
    CViewCamera::GetInstance().SetViewMatrix(MatrixIdentity());
    WatchDevice(Device());
    m_releaseCheck.Hold(Device(), options.outlivedOnPurpose);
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
