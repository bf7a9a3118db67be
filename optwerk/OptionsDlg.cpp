/*
 * Starts the options window and passes its events on. Start-up loads the resource library and
 * examines the machine, and ends early if either falls short. It then fills the pages, sets
 * defaults that suit the hardware and lays the stored settings over them. Later events go to the
 * display lists, the tab pages or the mouse handling. The machine and display members feed both
 * the texts shown and the choice of defaults.
 */
#include "optwerk/OptionsDlg.h"

#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/Random.h"
#include "common/platform/Module.h"
#include "common/platform/SystemBox.h"
#include "optwerk/ResourceIds.h"

#include <commctrl.h>

namespace
{
constexpr int kFirstSidePicture = 1102;
constexpr int kSidePictureCount = 4;
// Holds corners, not a size: the control becomes 170 - 12 = 158 wide and 311 - 11 = 300 high.
constexpr RECT kSidePictureRect{12, 11, 170, 311};
constexpr INT_PTR kSidePictureId = 0xFFFF;
constexpr DWORD kSmallTextureSize = 256;
} // namespace

COptionsDlg::COptionsDlg() : CDialog(IDD_OPTIONS)
{
    InitCommonControls();
}

void COptionsDlg::OnInitDialog()
{
    SetIcon(IDI_PROGRAM);
    // Has to come first, since the messages and the side picture are loaded from this library.
    // That is why the text of the failure below is written out here.
    m_resources.reset(LoadLibraryA("Resource.dll"));
    if (!m_resources)
    {
        ShowSystemBox("Load failed Resource Library.", ProgramName(), MB_OK, Handle());
        return End(IDABORT);
    }

    m_machine = Machine::Detect();
    if (!m_machine.HasRequiredDirectX())
    {
        ShowResourceMessage(Text::DirectXTooOld);
        return OnCancel();
    }

    FillSystemPage();
    LoadTexts();
    CreateSidePicture();
    List(IDC_WINDOW_MODE).Select(0);
    List(IDC_LANGUAGE).Select(0);
    CheckDlgButton(Handle(), IDC_MULTI_LANGUAGE, BST_CHECKED);
    // Must precede ApplyHardwareDefaults(), which asks the chosen display what it supports.
    ChooseFirstDisplay();
    ShowTabPage(Page::Display);
    ApplyHardwareDefaults();
    // Comes after the defaults so that stored values replace them; without a key the defaults
    // stand.
    if (const CRegistryKey key = OpenClientKey())
        ApplyStoredSettings(key);
    SelectSummary();

    const ModeRecord* mode = m_display.Mode();
    if (mode && !m_layoutScreen)
        m_layoutScreen = ScreenSize{mode->width, mode->height};
}

void COptionsDlg::OnCommand(int control, int notification)
{
    // Handlers run only for a changed list that has a selection, so they need not deal with -1.
    if (notification != CBN_SELCHANGE || List(control).Selection() < 0)
        return;
    switch (control)
    {
    case IDC_ADAPTER:
        return OnAdapterChange();
    case IDC_RESOLUTION:
        return OnResolutionChange();
    case IDC_DEPTH:
        return OnDepthChange();
    case IDC_REFRESH:
        return OnRefreshChange();
    }
}

std::optional<LRESULT> COptionsDlg::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        OnMouseMove({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE)
        OnTabSelChange();
    return std::nullopt;
}

void COptionsDlg::OnTabSelChange()
{
    // The tab's index is used as the page directly, so the tabs must stand in the order of the
    // Page values.
    ShowTabPage(static_cast<Page>(SendMessageA(Item(IDC_PAGES), TCM_GETCURSEL, 0, 0)));
    SelectSummary();
}

void COptionsDlg::FillSystemPage() const
{
    const MEMORYSTATUS& memory = m_machine.memory;
    SetItemText(IDC_OS, m_machine.os.Text());
    // Shifting by 20 turns bytes into megabytes: 536870912 becomes 512.
    SetItemText(IDC_MEMORY, Format("%d MB (%d MB Free, %d MB FreePage)", m_machine.MemoryMB(), memory.dwAvailPhys >> 20,
                                   memory.dwAvailPageFile >> 20));
    SetItemText(IDC_PROCESSOR, m_machine.processorNames.empty() ? "" : m_machine.processorNames.front());
    SetItemText(IDC_DISK, Format("%5.2f GB", m_machine.GetDiskSizeGB()));
    SetItemText(IDC_DIRECTX, Format("DirectX %s", GetDirectXVersionText(m_machine.directX)));
    SetItemText(IDC_SOUND_CARD, m_machine.soundCard);
}

void COptionsDlg::CreateSidePicture()
{
    SeedRandom(static_cast<uint32_t>(UnixTime()));
    m_sidePicture.reset(
        LoadBitmapA(m_resources.get(), MAKEINTRESOURCEA(kFirstSidePicture + RandomBelow(kSidePictureCount))));

    const RECT& rect = kSidePictureRect;
    const HWND control = CreateWindowExA(0, "STATIC", "my static", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE,
                                         rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, Handle(),
                                         reinterpret_cast<HMENU>(kSidePictureId), nullptr, nullptr);
    // The control does not take over the bitmap, so m_sidePicture has to keep it for as long as it
    // is shown.
    SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_sidePicture.get()));
}

void COptionsDlg::ApplyHardwareDefaults()
{
    const Abilities abilities = GetAbilities();
    SelectQuality(Quality::DefaultsFor(abilities));
    GetRenderOption().plantGridSize = DefaultPlantGridSize(abilities.hardwareClass);
}

Abilities COptionsDlg::GetAbilities() const
{
    // Full textures need all three: 256 by 256 textures, the DXT3 format and a large page file.
    return {.hardwareClass = m_machine.GetHardwareClass(),
            .shaders = HasShaders(),
            .largePageFile = m_machine.HasLargePageFile(),
            .fullTextures = m_display.SupportsTextureSize(kSmallTextureSize, kSmallTextureSize) &&
                            SupportsTextureFormat(D3DFMT_DXT3) && m_machine.HasLargePageFile()};
}

bool COptionsDlg::HasShaders() const
{
    return m_display.CheckShaderVersions(D3DPS_VERSION(1, 1), D3DVS_VERSION(1, 1));
}

std::string COptionsDlg::LoadText(Text text) const
{
    return LoadResourceText(m_resources.get(), static_cast<int>(text));
}

void COptionsDlg::ShowResourceMessage(Text text) const
{
    ShowSystemBox(LoadText(text), ProgramName(), MB_OK, Handle());
}
