#include "tests/support/graphics/TestDevice.h"

#include <gtest/gtest.h>

namespace
{
using DeviceCounting = test::GraphicsTest;

/// Tracking ends with its scope, also after counting was put in before it or over it, as one test after another
/// of the same program does: what is made after it goes is counted once and tagged no more.
TEST_F(DeviceCounting, TrackingEndsWithItsScope)
{
    const auto makeTexture = [&] {
        ComPtr<IDirect3DTexture8> texture;
        EXPECT_TRUE(SUCCEEDED(Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put())));
        return texture;
    };
    const auto tagsOf = [](auto&& work) {
        const uint64_t before = test::DeviceObjectsMade();
        work();
        return test::DeviceObjectsMade() - before;
    };

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        {
            const test::CDeviceObjectTracking tracking(Device());
            const int64_t bytes = test::DeviceObjectBytes();
            ComPtr<IDirect3DTexture8> kept;
            EXPECT_EQ(tagsOf([&] { kept = makeTexture(); }), 1u);
            EXPECT_EQ(test::DeviceObjectBytes() - bytes, 4 * 4 * 4);
            // The next test's device puts its counting in while this one still tracks.
            test::WatchDevice(Device());
            EXPECT_EQ(test::DeviceUseOf(makeTexture).textures, 1);
        }
        EXPECT_EQ(tagsOf(makeTexture), 0u);
        test::WatchDevice(Device());
        EXPECT_EQ(test::DeviceUseOf(makeTexture).textures, 1);
    }
}
} // namespace
