#pragma once

#include "common/platform/InitValue.h"
#include "common/platform/Win32.h"

#include <d3d8.h>

#include <optional>
#include <string_view>
#include <vector>

/// One size and format that a device can show full screen.
struct ModeRecord
{
    UINT width = 0;
    UINT height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    DWORD behavior = 0; ///< Hardware or software vertex processing, as a flag for CreateDevice.
    std::vector<UINT> refreshRates;
    D3DFORMAT depthStencilFormat = D3DFMT_UNKNOWN;
};

/// The hardware or the reference device of an adapter. It has at least one mode.
struct DeviceRecord
{
    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    D3DCAPS8 caps{};
    std::string_view name; ///< "HAL" or "REF".
    bool canRenderWindowed = false;
    D3DMULTISAMPLE_TYPE multiSampleType = D3DMULTISAMPLE_NONE;
    std::vector<ModeRecord> modes;
    size_t currentMode = 0;
};

/// An adapter with at least one device.
struct AdapterRecord
{
    UINT ordinal = 0; ///< Direct3D's number for it, which differs from its index once an adapter was left out.
    D3DADAPTER_IDENTIFIER8 identifier{};
    D3DDISPLAYMODE desktopMode{};
    std::vector<DeviceRecord> devices;
    size_t currentDevice = 0;
};

/// The records that a CInitValue names. They point into the table.
struct DisplaySelection
{
    const AdapterRecord* adapter;
    const DeviceRecord* device;
    const ModeRecord* mode;
};

/// What the machine can display. The options program stores indexes into this table and the game resolves them, so both
/// must build it with EnumerateAdapters.
struct AdapterTable
{
    std::vector<AdapterRecord> adapters;

    /// Index of the first adapter that can render in a window.
    std::optional<size_t> startAdapter;

    /// The adapter number to give to CreateDevice.
    UINT StartOrdinal() const { return startAdapter ? adapters[*startAdapter].ordinal : D3DADAPTER_DEFAULT; }

    /// An index that is out of range counts as 0. Nothing when the table is empty.
    std::optional<DisplaySelection> Select(const CInitValue& choice) const;
};

struct MinimumDepthStencil
{
    int depthBits = 0;
    int stencilBits = 0;
};

AdapterTable EnumerateAdapters(IDirect3D8& direct3d, MinimumDepthStencil minimum = {});

/// Fills the process-wide table; call it before the graphics layer is created. Without Direct3D the table stays empty.
void ProbeDeviceCaps();
/// The same through an interface that the caller has made; null leaves the table empty.
void ProbeDeviceCaps(IDirect3D8* direct3d);

const AdapterTable& GetAdapterTable();
