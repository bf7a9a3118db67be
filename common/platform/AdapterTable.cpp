#include "common/platform/AdapterTable.h"

#include "common/platform/Direct3DLibrary.h"

#include <algorithm>
#include <map>

namespace
{
constexpr UINT kMinWidth = 640;
constexpr UINT kMinHeight = 400;
constexpr UINT kDefaultWidth = 640;
constexpr UINT kDefaultHeight = 480;
constexpr size_t kMaxRefreshRates = 50;
// What does not fit in these is left out, as the options program has always done.
constexpr size_t kMaxAdapters = 10;
constexpr size_t kMaxCollectedModes = 100;
constexpr size_t kMaxFormats = 20;
constexpr size_t kMaxDeviceModes = 150;

struct DeviceKind
{
    D3DDEVTYPE type;
    std::string_view name;
};
constexpr DeviceKind kDeviceKinds[] = {{D3DDEVTYPE_HAL, "HAL"}, {D3DDEVTYPE_REF, "REF"}};

struct DepthStencilKind
{
    D3DFORMAT format;
    int depthBits;
    int stencilBits;
};

/// In order of preference.
constexpr DepthStencilKind kDepthStencilKinds[] = {
    {D3DFMT_D16, 16, 0},   {D3DFMT_D15S1, 15, 1},   {D3DFMT_D24X8, 24, 0},
    {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
};

AdapterTable g_table;

/// The adapter's display modes, with those that differ only in refresh rate joined, and the formats that they use, the
/// desktop's first.
struct CollectedModes
{
    std::vector<ModeRecord> modes;
    std::vector<D3DFORMAT> formats;
};

CollectedModes CollectModes(IDirect3D8& direct3d, UINT ordinal, D3DFORMAT desktopFormat)
{
    CollectedModes collected{.formats = {desktopFormat}};
    std::vector<ModeRecord>& modes = collected.modes;
    const UINT count = direct3d.GetAdapterModeCount(ordinal);
    for (UINT index = 0; index < count; ++index)
    {
        D3DDISPLAYMODE mode{};
        if (FAILED(direct3d.EnumAdapterModes(ordinal, index, &mode)) || mode.Width < kMinWidth ||
            mode.Height < kMinHeight)
            continue;

        const auto known = std::ranges::find_if(modes, [&](const ModeRecord& other) {
            return other.width == mode.Width && other.height == mode.Height && other.format == mode.Format;
        });
        if (known != modes.end())
        {
            if (known->refreshRates.size() < kMaxRefreshRates)
                known->refreshRates.push_back(mode.RefreshRate);
            continue;
        }
        if (modes.size() == kMaxCollectedModes)
            continue;
        modes.push_back({mode.Width, mode.Height, mode.Format, 0, {mode.RefreshRate}});
        if (collected.formats.size() < kMaxFormats && std::ranges::count(collected.formats, mode.Format) == 0)
            collected.formats.push_back(mode.Format);
    }
    return collected;
}

/// Nothing when the device cannot show `format` full screen with a depth buffer.
std::optional<D3DFORMAT> FindDepthStencilFormat(IDirect3D8& direct3d, UINT ordinal, D3DDEVTYPE type, D3DFORMAT format,
                                                MinimumDepthStencil minimum)
{
    if (FAILED(direct3d.CheckDeviceType(ordinal, type, format, format, FALSE)))
        return std::nullopt;

    for (const DepthStencilKind& kind : kDepthStencilKinds)
    {
        if (minimum.depthBits <= kind.depthBits && minimum.stencilBits <= kind.stencilBits &&
            SUCCEEDED(direct3d.CheckDeviceFormat(ordinal, type, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                                 kind.format)) &&
            SUCCEEDED(direct3d.CheckDepthStencilMatch(ordinal, type, format, format, kind.format)))
            return kind.format;
    }
    return std::nullopt;
}

/// The first 16-bit mode of the default size, or else the last one of that size.
size_t FindDefaultMode(const std::vector<ModeRecord>& modes)
{
    size_t found = 0;
    for (size_t index = 0; index < modes.size(); ++index)
    {
        const ModeRecord& mode = modes[index];
        if (mode.width != kDefaultWidth || mode.height != kDefaultHeight)
            continue;
        found = index;
        if (mode.format == D3DFMT_R5G6B5 || mode.format == D3DFMT_X1R5G5B5 || mode.format == D3DFMT_A1R5G5B5)
            break;
    }
    return found;
}

DeviceRecord ProbeDevice(IDirect3D8& direct3d, const AdapterRecord& adapter, const DeviceKind& kind,
                         const CollectedModes& displayModes, MinimumDepthStencil minimum)
{
    DeviceRecord device;
    device.type = kind.type;
    device.name = kind.name;
    direct3d.GetDeviceCaps(adapter.ordinal, kind.type, &device.caps);

    std::map<D3DFORMAT, std::optional<D3DFORMAT>> probed;
    const auto depthStencilFor = [&](D3DFORMAT format) {
        const auto [entry, isNew] = probed.try_emplace(format);
        if (isNew)
            entry->second = FindDepthStencilFormat(direct3d, adapter.ordinal, kind.type, format, minimum);
        return entry->second;
    };

    const bool hardwareTransform = (device.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    for (ModeRecord mode : displayModes.modes)
    {
        if (device.modes.size() == kMaxDeviceModes)
            break;
        const auto depthStencil =
            std::ranges::count(displayModes.formats, mode.format) > 0 ? depthStencilFor(mode.format) : std::nullopt;
        if (!depthStencil)
            continue;
        mode.behavior = hardwareTransform ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        mode.depthStencilFormat = *depthStencil;
        device.modes.push_back(std::move(mode));
    }

    device.currentMode = FindDefaultMode(device.modes);
    device.canRenderWindowed =
        depthStencilFor(adapter.desktopMode.Format) && (device.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) != 0;
    return device;
}

AdapterRecord ProbeAdapter(IDirect3D8& direct3d, UINT ordinal, MinimumDepthStencil minimum)
{
    AdapterRecord adapter;
    adapter.ordinal = ordinal;
    direct3d.GetAdapterIdentifier(ordinal, 0, &adapter.identifier);
    direct3d.GetAdapterDisplayMode(ordinal, &adapter.desktopMode);

    const CollectedModes displayModes = CollectModes(direct3d, ordinal, adapter.desktopMode.Format);
    for (const DeviceKind& kind : kDeviceKinds)
    {
        DeviceRecord device = ProbeDevice(direct3d, adapter, kind, displayModes, minimum);
        if (!device.modes.empty())
            adapter.devices.push_back(std::move(device));
    }
    return adapter;
}

template <typename Record>
const Record& AtOrFirst(const std::vector<Record>& records, int32_t index)
{
    return static_cast<uint32_t>(index) < records.size() ? records[index] : records.front();
}
} // namespace

std::optional<DisplaySelection> AdapterTable::Select(const CInitValue& choice) const
{
    if (adapters.empty())
        return std::nullopt;
    const AdapterRecord& adapter = AtOrFirst(adapters, choice.adapter);
    const DeviceRecord& device = AtOrFirst(adapter.devices, choice.device);
    return DisplaySelection{&adapter, &device, &AtOrFirst(device.modes, choice.mode)};
}

AdapterTable EnumerateAdapters(IDirect3D8& direct3d, MinimumDepthStencil minimum)
{
    AdapterTable table;
    const UINT count = direct3d.GetAdapterCount();
    for (UINT ordinal = 0; ordinal < count && table.adapters.size() < kMaxAdapters; ++ordinal)
    {
        AdapterRecord adapter = ProbeAdapter(direct3d, ordinal, minimum);
        if (adapter.devices.empty())
            continue;

        const auto windowed = std::ranges::find_if(adapter.devices, &DeviceRecord::canRenderWindowed);
        if (!table.startAdapter && windowed != adapter.devices.end())
        {
            table.startAdapter = table.adapters.size();
            adapter.currentDevice = windowed - adapter.devices.begin();
        }
        table.adapters.push_back(std::move(adapter));
    }
    return table;
}

void ProbeDeviceCaps()
{
    const CDirect3DLibrary direct3d;
    ProbeDeviceCaps(direct3d.Get());
}

void ProbeDeviceCaps(IDirect3D8* direct3d)
{
    g_table = direct3d ? EnumerateAdapters(*direct3d) : AdapterTable{};
}

const AdapterTable& GetAdapterTable()
{
    return g_table;
}
