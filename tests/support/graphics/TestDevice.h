#pragma once

#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "common/platform/Handles.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/Pixels.h"

#include <optional>

namespace test
{
struct DeviceOptions
{
    int width = 320;
    int height = 240;
    bool showState = false;
    /// Something of the test holds the device past the test device's end on purpose, and lets it go by itself.
    /// Otherwise the test fails when anything but the test device still holds the device as it closes: a device left
    /// open keeps the driver's drawing thread alive to the end of the program.
    bool outlivedOnPurpose = false;
};

/// A borderless window at the screen's corner with the real device, opened as the client opens it, an empty buffer
/// pool, and the view camera at the origin looking along z. One exists at a time; all use the same window. It closes
/// the device after whatever derives from it has ended, and fails the test if the device stays open then.
class CTestDevice
{
public:
    explicit CTestDevice(const DeviceOptions& options = {});

    IDirect3DDevice8* Device() const { return BaseGraphicsLayer::GetDevice(); }
    HWND Window() const { return m_window; }
    BaseGraphicsLayer& Layer() { return m_layer; }
    CBufferPool& BufferPool() { return *m_bufferPool; }

    /// Clears to the layer's clear colour, black unless changed, and begins the scene.
    void BeginFrame();

    /// Ends the scene and presents it. The first reads its pixels back; the second does not, and allocates nothing.
    Image EndFrame();
    void PresentFrame();

    /// The pixels of a frame in which `draw` runs.
    template <class Draw>
    Image RenderFrame(Draw&& draw)
    {
        BeginFrame();
        draw();
        return EndFrame();
    }

private:
    /// Holds the device from its opening on, and once the layer has let go of it, waits until the only holder left
    /// is this one; otherwise fails the test, with what the device made that is still alive.
    class CReleaseCheck
    {
    public:
        CReleaseCheck() = default;
        CReleaseCheck(const CReleaseCheck&) = delete;
        CReleaseCheck& operator=(const CReleaseCheck&) = delete;
        ~CReleaseCheck();

        void Hold(IDirect3DDevice8* device, bool outlivedOnPurpose);

    private:
        ComPtr<IDirect3DDevice8> m_device;
        ComPtr<IDirect3DDevice8> m_driver;
        std::optional<CDeviceObjectWatch> m_watch;
        bool m_outlivedOnPurpose = false;
    };

    HWND m_window;
    /// Before the layer, so that it ends after it.
    CReleaseCheck m_releaseCheck;
    BaseGraphicsLayer m_layer;
    std::optional<CBufferPool> m_bufferPool;
};

/// The fixture of tests that draw. Each gets a fresh device.
class GraphicsTest : public testing::Test, public CTestDevice
{
protected:
    explicit GraphicsTest(const DeviceOptions& options = {}) : CTestDevice(options) {}
};
} // namespace test
