/*
 * Checks how the table of display adapters, devices and modes is built and how a choice from it is
 * resolved. Most tests fill a fake Direct3D object with adapters and modes, enumerate it and
 * compare the records that remain. The fake answers by simple rules: what a hardware or reference
 * device accepts, which depth formats exist and which colour format each goes with. The last test
 * runs on the real Direct3D of the machine.
 */
#include "common/platform/AdapterTable.h"

#include <gmock/gmock.h>
#include <set>

using namespace testing;

namespace
{
struct FakeAdapter
{
    std::vector<D3DDISPLAYMODE> modes;
    // Concerns the hardware device alone; the reference device can render in a window whatever
    // this says.
    bool hardwareIsWindowed = true;
};

/// Its hardware devices have hardware transforms and lack 24-bit colour; its reference devices have only 32-bit colour.
struct FakeDirect3D : IDirect3D8
{
    std::vector<FakeAdapter> adapters;
    // Clearing this set leaves every device without a depth format and so without a usable mode.
    std::set<D3DFORMAT> depthFormats = {D3DFMT_D15S1, D3DFMT_D24S8, D3DFMT_D32};

    static HRESULT Answer(bool yes) { return yes ? D3D_OK : D3DERR_NOTAVAILABLE; }

    UINT WINAPI GetAdapterCount() override { return adapters.size(); }
    UINT WINAPI GetAdapterModeCount(UINT adapter) override { return adapters[adapter].modes.size(); }

    HRESULT WINAPI EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode) override
    {
        *mode = adapters[adapter].modes[index];
        return D3D_OK;
    }

    HRESULT WINAPI GetAdapterDisplayMode(UINT, D3DDISPLAYMODE* mode) override
    {
        *mode = {1024, 768, 60, D3DFMT_X8R8G8B8};
        return D3D_OK;
    }

    HRESULT WINAPI GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override
    {
        const bool isHardware = type == D3DDEVTYPE_HAL;
        // Decides the vertex processing that a mode record carries: 64 is
        // D3DCREATE_HARDWARE_VERTEXPROCESSING, and 32, which the reference device gets, is the
        // software one.
        caps->DevCaps = isHardware ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
        caps->Caps2 = !isHardware || adapters[adapter].hardwareIsWindowed ? D3DCAPS2_CANRENDERWINDOWED : 0;
        return D3D_OK;
    }

    HRESULT WINAPI CheckDeviceType(UINT, D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT, BOOL) override
    {
        return Answer(type == D3DDEVTYPE_HAL ? format != D3DFMT_R8G8B8
                                             : format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8);
    }

    HRESULT WINAPI CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT depth) override
    {
        return Answer(depthFormats.contains(depth));
    }

    HRESULT WINAPI CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT format, D3DFORMAT, D3DFORMAT depth) override
    {
        // D15S1 goes with R5G6B5 alone, so modes in other colour formats have to move on to D24S8.
        return Answer(depth != D3DFMT_D15S1 || format == D3DFMT_R5G6B5);
    }

    HRESULT WINAPI GetAdapterIdentifier(UINT, DWORD, D3DADAPTER_IDENTIFIER8*) override { return D3D_OK; }
    HRESULT WINAPI QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The fake lives on the test's stack, so references aren't counted and releasing it deletes
    // nothing.
    ULONG WINAPI AddRef() override { return 1; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI RegisterSoftwareDevice(void*) override { return E_NOTIMPL; }
    HMONITOR WINAPI GetAdapterMonitor(UINT) override { return nullptr; }

    HRESULT WINAPI CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE) override
    {
        return E_NOTIMPL;
    }

    HRESULT WINAPI CreateDevice(UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*, IDirect3DDevice8**) override
    {
        return E_NOTIMPL;
    }
};

// A mix of usable and unusable modes: 320x480 and 640x350 are too small, R8G8B8 is refused by the
// devices, and 800x600 in X8R8G8B8 comes twice with different refresh rates.
const std::vector<D3DDISPLAYMODE> kModes = {
    {800, 600, 60, D3DFMT_X8R8G8B8}, {320, 480, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_X8R8G8B8},
    {640, 350, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_R8G8B8},   {640, 480, 60, D3DFMT_R5G6B5},
    {640, 480, 60, D3DFMT_A8R8G8B8}, {800, 600, 75, D3DFMT_X8R8G8B8},
};
} // namespace

TEST(AdapterTable, KeepsTheUsableModesAndJoinsTheirRefreshRates)
{
    FakeDirect3D direct3d;
    direct3d.adapters = {{kModes}};
    const AdapterTable table = EnumerateAdapters(direct3d);
    ASSERT_EQ(table.adapters.size(), 1u);
    ASSERT_EQ(table.adapters[0].devices.size(), 2u);

    const DeviceRecord& hardware = table.adapters[0].devices[0];
    EXPECT_EQ(hardware.name, "HAL");
    // Eight modes shrink to four: two are too small, one has a refused format, and the 75 Hz entry
    // joins the record of the 60 Hz one.
    EXPECT_THAT(hardware.modes, ElementsAre(FieldsAre(800, 600, D3DFMT_X8R8G8B8, 64, ElementsAre(60, 75), D3DFMT_D24S8),
                                            FieldsAre(640, 480, D3DFMT_X8R8G8B8, 64, ElementsAre(60), D3DFMT_D24S8),
                                            FieldsAre(640, 480, D3DFMT_R5G6B5, 64, ElementsAre(60), D3DFMT_D15S1),
                                            FieldsAre(640, 480, D3DFMT_A8R8G8B8, 64, ElementsAre(60), D3DFMT_D24S8)));
    // Index 2 is 640x480 in R5G6B5, chosen over the same size in X8R8G8B8 at index 1.
    EXPECT_EQ(hardware.currentMode, 2u);

    const DeviceRecord& reference = table.adapters[0].devices[1];
    EXPECT_THAT(reference.modes[reference.currentMode], FieldsAre(640, 480, D3DFMT_A8R8G8B8, 32, _, _));

    const AdapterTable deeper = EnumerateAdapters(direct3d, {.depthBits = 16});
    // D15S1 has just 15 bits of depth, so asking for 16 moves the R5G6B5 mode to D24S8.
    EXPECT_EQ(deeper.adapters[0].devices[0].modes[2].depthStencilFormat, D3DFMT_D24S8);
}

TEST(AdapterTable, StartsOnTheFirstDeviceThatCanRenderInAWindow)
{
    FakeDirect3D direct3d;
    // The first adapter has no modes and is left out. The second has a single 16-bit mode, which
    // the reference device refuses, and its hardware can't render in a window. The third can,
    // through its reference device, so the search ends there before it reaches the fourth.
    direct3d.adapters = {{}, {{{800, 600, 60, D3DFMT_R5G6B5}}, false}, {kModes, false}, {kModes}};
    const AdapterTable table = EnumerateAdapters(direct3d);
    ASSERT_EQ(table.adapters.size(), 3u);
    EXPECT_EQ(table.startAdapter, 1u);
    // The table's index 1 is Direct3D's adapter 2, because the left-out adapter still counts in
    // Direct3D's own numbering.
    EXPECT_EQ(table.StartOrdinal(), 2u);
    EXPECT_EQ(table.adapters[1].currentDevice, 1u);

    direct3d.depthFormats.clear();
    // With no depth format there is no device to choose, so the selection comes back empty.
    EXPECT_FALSE(EnumerateAdapters(direct3d).Select({}));
}

TEST(AdapterTable, LeavesOutWhatDoesNotFitItsTables)
{
    // 120 sizes in one format, then the same size in 25 formats that the device takes as well.
    std::vector<D3DDISPLAYMODE> many;
    for (UINT i = 0; i < 120; ++i)
        many.push_back({640 + i, 480, 60, D3DFMT_X8R8G8B8});
    std::vector<D3DDISPLAYMODE> formats;
    for (int i = 0; i < 25; ++i)
        formats.push_back({800, 600, 60, static_cast<D3DFORMAT>(100 + i)});
    FakeDirect3D direct3d;
    // Twelve adapters are two more than the table takes; the first two are then replaced by the
    // crowded ones.
    direct3d.adapters.assign(12, {kModes});
    direct3d.adapters[0] = {many};
    direct3d.adapters[1] = {formats};

    const AdapterTable table = EnumerateAdapters(direct3d);
    EXPECT_EQ(table.adapters.size(), 10u);
    EXPECT_EQ(table.adapters[0].devices[0].modes.size(), 100u);
    // The first 100 widths are kept, from 640 to 639 + 100 = 739.
    EXPECT_EQ(table.adapters[0].devices[0].modes.back().width, 739u);
    // The desktop's format comes first among the 20 kept, so 19 of the 25 remain usable.
    const std::vector<ModeRecord>& kept = table.adapters[1].devices[0].modes;
    ASSERT_EQ(kept.size(), 19u);
    // The 19 kept formats run from 100 to 118.
    EXPECT_EQ(kept.back().format, static_cast<D3DFORMAT>(118));
}

TEST(AdapterTable, AnIndexOutOfRangeCountsAsZero)
{
    FakeDirect3D direct3d;
    direct3d.adapters = {{kModes}, {kModes}};
    const AdapterTable table = EnumerateAdapters(direct3d);
    EXPECT_EQ(table.Select({.adapter = 1, .device = 1, .mode = 2})->mode, &table.adapters[1].devices[1].modes[2]);
    // There are two adapters, so 2 counts as 0, and so does device -1. Mode 3 stays, as the
    // hardware device has four modes.
    EXPECT_EQ(table.Select({.adapter = 2, .device = -1, .mode = 3})->mode, &table.adapters[0].devices[0].modes[3]);
    // Each index is judged by itself: the reference device has just three modes, so mode 3 falls
    // back to 0 while adapter and device stay at 1.
    EXPECT_EQ(table.Select({.adapter = 1, .device = 1, .mode = 3})->mode, &table.adapters[1].devices[1].modes[0]);
}

TEST(AdapterTable, FindsAWindowedDeviceOnThisMachine)
{
    // Has to run before the table is read, and needs a machine whose display offers a device that
    // can render in a window.
    ProbeDeviceCaps();
    ASSERT_TRUE(GetAdapterTable().startAdapter);
    EXPECT_GE(GetAdapterTable().Select({})->mode->width, 640u);
}
