#pragma once

#include "common/platform/AdapterTable.h"

#include <span>
#include <string>

/// 16, 24 or 32; nothing for a format that the depth list does not show.
std::optional<int> DepthClass(D3DFORMAT format);

/// One screen size, in each of the formats that the device offers for it.
struct Resolution
{
    UINT width = 0;
    UINT height = 0;
    std::vector<ModeRecord> formats;
};

/// The adapter, resolution, format and refresh rate that the player has chosen from the adapters' hardware devices.
/// Choosing at one level chooses the first entry of the levels below it. What does not exist is ignored.
class CDisplayChoice
{
public:
    explicit CDisplayChoice(AdapterTable table = {});

    std::vector<std::string> AdapterNames() const;
    std::span<const Resolution> Resolutions() const { return m_resolutions; }
    /// Of the chosen resolution, each once.
    std::vector<int> Depths() const;
    /// Of the chosen format; 0, the display's own rate, only where the format has no other.
    std::vector<UINT> RefreshRates() const;

    /// False when no adapter has that description.
    bool ChooseAdapter(std::string_view name);
    void ChooseResolution(size_t index);
    void ChooseDepth(int depth);
    void ChooseRefresh(UINT rate);
    /// Chooses exactly this mode, if the adapter has it.
    void SelectHalDevice(UINT width, UINT height, D3DFORMAT format, UINT rate);
    /// Offers a size that the display lacks, in a format that it has at another size, for a game in a window, which
    /// needs no display mode of its own. A size that is offered already, or a format that is not, changes nothing.
    void OfferWindowSize(UINT width, UINT height, D3DFORMAT format, UINT rate);

    /// The first format of that depth in the chosen resolution, or D3DFMT_UNKNOWN.
    D3DFORMAT FindModeByDepth(int depth) const;

    std::string AdapterName() const;
    /// Null when the adapter has no hardware device.
    const DeviceRecord* Device() const;
    size_t ResolutionIndex() const { return m_resolution; }
    /// Null when there is no resolution to choose.
    const ModeRecord* Mode() const;
    /// Formats of no known depth count as 16.
    int Depth() const;
    UINT Refresh() const { return m_refresh; }

    /// Whether the device has pixel and vertex shaders of at least these versions.
    bool CheckShaderVersions(DWORD pixelVersion, DWORD vertexVersion) const;
    /// Whether the device takes textures larger than this.
    bool SupportsTextureSize(DWORD width, DWORD height) const;

private:
    void BuildModeTable();
    void ChooseFormat(D3DFORMAT format);

    AdapterTable m_table;
    size_t m_adapter = 0;
    std::vector<Resolution> m_resolutions;
    size_t m_resolution = 0;
    size_t m_format = 0;
    UINT m_refresh = 0;
};
