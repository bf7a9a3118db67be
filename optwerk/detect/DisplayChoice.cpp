/*
 * Keeps the chosen adapter, resolution, format and refresh rate, and answers what can be chosen
 * next. BuildModeTable groups the modes of the adapter's HAL device by size, and the choices are
 * indexes into that table, apart from the refresh rate, which is kept as a value. Choosing
 * something resets what lies below it: an adapter resets the resolution, a resolution the format,
 * and a format the rate. Callers restoring several choices therefore have to go from the top down.
 * Without a HAL device the table is empty and Mode is null.
 */
#include "optwerk/detect/DisplayChoice.h"

#include <algorithm>

namespace
{
constexpr UINT kMinWidth = 800;
constexpr UINT kMinHeight = 600;
constexpr int kDefaultDepth = 16;
constexpr size_t kMaxResolutions = 150;
constexpr size_t kMaxFormatsPerResolution = 10;
} // namespace

// Sorts formats into the depths shown to the player, so X8R8G8B8 counts as 32 and R5G6B5 as 16. A
// format without a class is left out of Depths and cannot be picked by ChooseDepth.
std::optional<int> DepthClass(D3DFORMAT format)
{
    switch (static_cast<int>(format))
    {
    case D3DFMT_R8G8B8:
        return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A2B10G10R10:
    case D3DFMT_G16R16:
        return 32;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8:
        return 16;
    default:
        return std::nullopt;
    }
}

CDisplayChoice::CDisplayChoice(AdapterTable table) : m_table(std::move(table))
{
    BuildModeTable();
}

void CDisplayChoice::BuildModeTable()
{
    m_resolutions.clear();
    // Reset before the early return, so that no index from the previous adapter outlives its
    // table.
    m_resolution = m_format = m_refresh = 0;
    if (!Device())
        return;

    // Modes of one size share an entry: 1024 x 768 in R5G6B5 and in X8R8G8B8 becomes one
    // resolution with two formats. An entry is created with its first mode, so its format list is
    // never empty, which ChooseResolution relies on.
    for (const ModeRecord& mode : Device()->modes)
    {
        if (mode.width < kMinWidth || mode.height < kMinHeight)
            continue;
        const auto known = std::ranges::find_if(m_resolutions, [&](const Resolution& resolution) {
            return resolution.width == mode.width && resolution.height == mode.height;
        });
        if (known == m_resolutions.end())
        {
            // At the limit, a mode of a new size is dropped, while further formats for known sizes
            // are still taken.
            if (m_resolutions.size() < kMaxResolutions)
                m_resolutions.push_back({mode.width, mode.height, {mode}});
        }
        else if (known->formats.size() < kMaxFormatsPerResolution)
            known->formats.push_back(mode);
    }
    ChooseResolution(0);
}

std::vector<std::string> CDisplayChoice::AdapterNames() const
{
    std::vector<std::string> names;
    for (const AdapterRecord& adapter : m_table.adapters)
        names.emplace_back(adapter.identifier.Description);
    return names;
}

std::vector<int> CDisplayChoice::Depths() const
{
    std::vector<int> depths;
    if (!Mode())
        return depths;
    for (const ModeRecord& mode : m_resolutions[m_resolution].formats)
    {
        // Several formats can share a class, so each depth is listed once, in order of first
        // appearance: X1R5G5B5, R5G6B5 and X8R8G8B8 give 16 and 32.
        if (const auto depth = DepthClass(mode.format); depth && std::ranges::count(depths, *depth) == 0)
            depths.push_back(*depth);
    }
    return depths;
}

std::vector<UINT> CDisplayChoice::RefreshRates() const
{
    std::vector<UINT> rates = Mode() ? Mode()->refreshRates : std::vector<UINT>();
    // A display that does not tell its rate reports 0 for it, which stands for the display's own rate. Such a mode
    // still has that one rate to offer.
    if (std::ranges::any_of(rates, [](UINT rate) { return rate != 0; }))
        std::erase(rates, 0u);
    else if (!rates.empty())
        rates = {0};
    return rates;
}

// An unknown name returns false and changes nothing. A known one rebuilds the table, even for the
// current adapter, which also drops a size added by OfferWindowSize.
bool CDisplayChoice::ChooseAdapter(std::string_view name)
{
    const std::vector<std::string> names = AdapterNames();
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        return false;
    m_adapter = found - names.begin();
    BuildModeTable();
    return true;
}

void CDisplayChoice::ChooseResolution(size_t index)
{
    // Also catches a negative list selection, which turns into a huge size_t.
    if (index >= m_resolutions.size())
        return;
    m_resolution = index;
    ChooseFormat(m_resolutions[index].formats.front().format);
}

void CDisplayChoice::ChooseDepth(int depth)
{
    if (const D3DFORMAT format = FindModeByDepth(depth); format != D3DFMT_UNKNOWN)
        ChooseFormat(format);
}

// The format has to exist in the current resolution; otherwise m_format would point past the end
// and Mode would read there. It is set before RefreshRates is called, because that reads the rates
// of the current mode.
void CDisplayChoice::ChooseFormat(D3DFORMAT format)
{
    const std::vector<ModeRecord>& formats = m_resolutions[m_resolution].formats;
    m_format = std::ranges::find(formats, format, &ModeRecord::format) - formats.begin();
    const std::vector<UINT> rates = RefreshRates();
    m_refresh = rates.empty() ? 0 : rates.front();
}

void CDisplayChoice::ChooseRefresh(UINT rate)
{
    // A rate that the mode does not offer is ignored, which leaves the first one chosen by
    // ChooseFormat.
    if (std::ranges::count(RefreshRates(), rate) > 0)
        m_refresh = rate;
}

// Takes the stored settings only as a whole: size, format and rate have to match in a single mode,
// or the present choice stays.
void CDisplayChoice::SelectHalDevice(UINT width, UINT height, D3DFORMAT format, UINT rate)
{
    const auto matches = [&](const ModeRecord& mode) {
        return mode.width == width && mode.height == height && mode.format == format &&
               (std::ranges::count(mode.refreshRates, rate) > 0);
    };
    for (size_t index = 0; index < m_resolutions.size(); ++index)
    {
        if (std::ranges::any_of(m_resolutions[index].formats, matches))
        {
            // From the top down, as ChooseResolution resets the format and ChooseFormat resets the
            // rate.
            ChooseResolution(index);
            ChooseFormat(format);
            return ChooseRefresh(rate);
        }
    }
}

// Adds a size that the display does not list, using a mode of the same format as its pattern. If
// no resolution has that format, nothing is added. The minimum size of BuildModeTable is not
// applied here.
void CDisplayChoice::OfferWindowSize(UINT width, UINT height, D3DFORMAT format, UINT rate)
{
    const auto sameSize = [&](const Resolution& resolution) {
        return resolution.width == width && resolution.height == height;
    };
    if (m_resolutions.size() >= kMaxResolutions || std::ranges::any_of(m_resolutions, sameSize))
        return;
    for (const Resolution& resolution : m_resolutions)
    {
        const auto found = std::ranges::find(resolution.formats, format, &ModeRecord::format);
        if (found == resolution.formats.end())
            continue;
        // A copy, because the insertion below invalidates found and resolution. For the same
        // reason the function returns right after it instead of going on with the loop.
        ModeRecord mode = *found;
        mode.width = width;
        mode.height = height;
        mode.refreshRates = {rate};
        // The list stays in the order of size, as the display gives its own.
        const auto place = std::ranges::find_if(m_resolutions, [&](const Resolution& other) {
            return std::pair(other.width, other.height) > std::pair(width, height);
        });
        // An entry inserted at or before the chosen one moves it up by one: with 1024 x 768 chosen
        // at index 1, adding 1000 x 700 at index 1 makes it 2.
        const size_t chosen = m_resolution + (place - m_resolutions.begin() <= static_cast<ptrdiff_t>(m_resolution));
        // Read before the insertion, while m_resolution still points at the chosen entry. The rate
        // is saved too, since ChooseFormat resets it.
        const D3DFORMAT chosenFormat = Mode()->format;
        const UINT chosenRate = m_refresh;
        m_resolutions.insert(place, {width, height, {mode}});
        m_resolution = chosen;
        ChooseFormat(chosenFormat);
        return ChooseRefresh(chosenRate);
    }
}

// Searches the current resolution only and takes the first format of that depth. A format without
// a class never matches.
D3DFORMAT CDisplayChoice::FindModeByDepth(int depth) const
{
    if (!Mode())
        return D3DFMT_UNKNOWN;
    const std::vector<ModeRecord>& formats = m_resolutions[m_resolution].formats;
    const auto found =
        std::ranges::find_if(formats, [&](const ModeRecord& mode) { return DepthClass(mode.format) == depth; });
    return found == formats.end() ? D3DFMT_UNKNOWN : found->format;
}

std::string CDisplayChoice::AdapterName() const
{
    return m_table.adapters.empty() ? "" : m_table.adapters[m_adapter].identifier.Description;
}

// Null without adapters or when the chosen one has no HAL device. The pointer leads into m_table.
const DeviceRecord* CDisplayChoice::Device() const
{
    if (m_table.adapters.empty())
        return nullptr;
    const std::vector<DeviceRecord>& devices = m_table.adapters[m_adapter].devices;
    const auto found = std::ranges::find(devices, D3DDEVTYPE_HAL, &DeviceRecord::type);
    return found == devices.end() ? nullptr : &*found;
}

// The pointer leads into m_resolutions, so it must not be kept across ChooseAdapter or
// OfferWindowSize, which change that vector.
const ModeRecord* CDisplayChoice::Mode() const
{
    return m_resolutions.empty() ? nullptr : &m_resolutions[m_resolution].formats[m_format];
}

int CDisplayChoice::Depth() const
{
    // 16 stands in both for no mode and for a format without a depth class.
    return Mode() ? DepthClass(Mode()->format).value_or(kDefaultDepth) : kDefaultDepth;
}

bool CDisplayChoice::CheckShaderVersions(DWORD pixelVersion, DWORD vertexVersion) const
{
    const DeviceRecord* device = Device();
    // Versions in the form of D3DPS_VERSION and D3DVS_VERSION compare as plain numbers: pixel
    // shader 1.4, 0xFFFF0104, satisfies a request for 1.1, 0xFFFF0101.
    return device && device->caps.PixelShaderVersion >= pixelVersion &&
           device->caps.VertexShaderVersion >= vertexVersion;
}

bool CDisplayChoice::SupportsTextureSize(DWORD width, DWORD height) const
{
    const DeviceRecord* device = Device();
    return device && device->caps.MaxTextureWidth > width && device->caps.MaxTextureHeight > height;
}
