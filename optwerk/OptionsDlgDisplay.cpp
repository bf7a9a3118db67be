/*
 * Fills the four dependent display lists of the options dialog, adapter, resolution, depth and
 * refresh rate, from the state in m_display. Each Fill method refills its own list and goes on to
 * the next one down, ending at the refresh rates. A change handler first passes the selection to
 * m_display, which resets the choices below it, and only then refills the lower lists. Adapter,
 * resolution and depth changes also bring the summary list up to date.
 */
#include "optwerk/OptionsDlg.h"

#include "common/base/Format.h"
#include "common/base/Text.h"
#include "common/platform/Direct3DLibrary.h"
#include "common/platform/Module.h"
#include "common/platform/SystemBox.h"
#include "optwerk/ResourceIds.h"

namespace
{
IDirect3D8* GetOrComplain(const CDirect3DLibrary& library)
{
    if (!library.Get())
        ShowSystemBox("DirectX 8.1 not Installed.", "System Detect");
    return library.Get();
}

AdapterTable DetectAdapters()
{
    const MinimumDepthStencil minimum{ParseInt(LoadResourceText(nullptr, IDS_MIN_DEPTH_BITS)),
                                      ParseInt(LoadResourceText(nullptr, IDS_MIN_STENCIL_BITS))};
    const CDirect3DLibrary library;
    // The pointer is borrowed from library, which therefore stays in scope until the adapters are
    // enumerated. Without Direct3D the empty table leaves CDisplayChoice with no mode to offer.
    IDirect3D8* direct3d = GetOrComplain(library);
    return direct3d ? EnumerateAdapters(*direct3d, minimum) : AdapterTable{};
}

std::string FormatResolution(const Resolution& resolution)
{
    return Format("%d x %d", resolution.width, resolution.height);
}

std::string FormatDepth(int depth)
{
    return Format("%d", depth);
}
} // namespace

std::string COptionsDlg::FormatRefresh(UINT rate) const
{
    return rate == 0 ? LoadText(Text::OwnRefresh) : Format("%d Hz", rate);
}

void COptionsDlg::ChooseFirstDisplay()
{
    // One step up from the least, where there is such a step.
    m_display = CDisplayChoice(DetectAdapters());
    // The constructor has already chosen the first resolution, and an index past the end is
    // ignored, so a list of one keeps its entry. The depth comes second because a new resolution
    // resets it: depths 16 and 32 give 32, and 16 alone gives 16.
    m_display.ChooseResolution(1);
    if (const std::vector<int> depths = m_display.Depths(); !depths.empty())
        m_display.ChooseDepth(depths[depths.size() > 1 ? 1 : 0]);
    FillAdapterList();
}

void COptionsDlg::FillAdapterList() const
{
    const CDropList list = List(IDC_ADAPTER);
    list.Clear();
    for (const std::string& name : m_display.AdapterNames())
        list.Add(name);
    list.Select(m_display.AdapterName());
    FillResolutionList();
}

void COptionsDlg::FillResolutionList() const
{
    const CDropList list = List(IDC_RESOLUTION);
    list.Clear();
    for (const Resolution& resolution : m_display.Resolutions())
        list.Add(FormatResolution(resolution));
    list.Select(static_cast<int>(m_display.ResolutionIndex()));
    FillDepthList();

    // Sitting here rather than in ChooseFirstDisplay, the message also appears when the player
    // picks an adapter without a hardware device.
    if (!m_display.Device())
        ShowResourceMessage(Text::NoHardwareDevice);
}

void COptionsDlg::FillDepthList() const
{
    const CDropList list = List(IDC_DEPTH);
    list.Clear();
    for (const int depth : m_display.Depths())
        list.Add(FormatDepth(depth));
    list.Select(FormatDepth(m_display.Depth()));
    FillRefreshList();
}

void COptionsDlg::FillRefreshList() const
{
    const CDropList list = List(IDC_REFRESH);
    list.Clear();
    for (const UINT rate : m_display.RefreshRates())
        list.Add(FormatRefresh(rate));
    list.Select(FormatRefresh(m_display.Refresh()));
}

void COptionsDlg::OnAdapterChange()
{
    // Relies on the list keeping the order in which FillAdapterList added the names.
    m_display.ChooseAdapter(m_display.AdapterNames()[List(IDC_ADAPTER).Selection()]);
    FillResolutionList();
    SelectSummary();
}

void COptionsDlg::OnResolutionChange()
{
    m_display.ChooseResolution(List(IDC_RESOLUTION).Selection());
    FillDepthList();
    SelectSummary();
}

void COptionsDlg::OnDepthChange()
{
    m_display.ChooseDepth(m_display.Depths()[List(IDC_DEPTH).Selection()]);
    FillRefreshList();
    SelectSummary();
}

// Leaves the summary alone, since FindPreset does not take the refresh rate into account.
void COptionsDlg::OnRefreshChange()
{
    m_display.ChooseRefresh(m_display.RefreshRates()[List(IDC_REFRESH).Selection()]);
}

bool COptionsDlg::SupportsTextureFormat(D3DFORMAT format) const
{
    const CDirect3DLibrary library;
    IDirect3D8* direct3d = GetOrComplain(library);
    const ModeRecord* mode = m_display.Mode();
    // Both pointers are tested first, because mode is null when the adapter offers no usable mode.
    return direct3d && mode &&
           SUCCEEDED(direct3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mode->format, 0, D3DRTYPE_TEXTURE,
                                                 format));
}
