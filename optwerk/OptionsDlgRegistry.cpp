#include "optwerk/OptionsDlg.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/platform/Module.h"
#include "common/platform/SystemBox.h"
#include "optwerk/ResourceIds.h"

namespace
{
// What the game assumes for a value that it cannot read.
constexpr uint32_t kDefaultWidth = 800;
constexpr uint32_t kDefaultHeight = 600;
constexpr uint32_t kDefaultDepth = 16;
constexpr uint32_t kDefaultRefresh = 60;

constexpr uint32_t kWrittenLanguage = 1;
constexpr size_t kMaxValueNameSize = 100;

// The mini map's place and size go with the others: kept, its place for another screen would put it in the middle of
// a wider one.
constexpr const char* kWindowPositions[] = {"DlgControl", "SiegeTime", "QuickSlot", "Status",
                                            "Enchant",    "Chat",      "Map",       "MapType"};
constexpr std::pair<const char*, uint32_t> kLayoutDefaults[] = {
    {"Vertical", 0}, {"ChatDlgType", 1}, {"VisibleFlag", 15}};

/// This program has always stored its texts without their terminator.
bool WriteBareText(const CRegistryKey& key, const char* name, std::string_view text)
{
    return key.WriteBytes(name, std::as_bytes(std::span(std::string(text).c_str(), text.size())), REG_SZ);
}
} // namespace

void COptionsDlg::ApplyStoredSettings(const CRegistryKey& key)
{
    const std::optional<uint32_t> width = key.ReadDword("Width");
    const std::optional<uint32_t> height = key.ReadDword("Height");
    m_resetLayout = !width || !height;
    if (width && height)
        m_layoutScreen = ScreenSize{*width, *height};

    const D3DFORMAT format = m_display.FindModeByDepth(key.ReadDword("Depth").value_or(kDefaultDepth));
    if (const auto adapter = key.ReadString("Adapter"); adapter && *adapter != m_display.AdapterName())
        m_display.ChooseAdapter(*adapter);
    const uint32_t refresh = key.ReadDword("Refresh").value_or(kDefaultRefresh);
    // A game in a window keeps its stored size on a display that cannot switch to it: shown, it is also what OK
    // stores again.
    if (width && height && key.ReadDword("WindowMode").value_or(0) != 0)
        m_display.OfferWindowSize(*width, *height, format, refresh);
    m_display.SelectHalDevice(width.value_or(kDefaultWidth), height.value_or(kDefaultHeight), format, refresh);
    FillAdapterList();

    List(IDC_WINDOW_MODE).Select(key.ReadDword("WindowMode").value_or(0));
    // Stored as an index of the list, which holds one entry: the language that OK stores, 1, selects none.
    List(IDC_LANGUAGE).Select(key.ReadDword("Language").value_or(0));
    CheckDlgButton(Handle(), IDC_MULTI_LANGUAGE, key.ReadDword("MLSupport").value_or(1) ? BST_CHECKED : BST_UNCHECKED);
    if (ReadRenderOption(key))
        SelectQuality(Quality::From(GetRenderOption()));
}

void COptionsDlg::OnOK()
{
    const ModeRecord* mode = m_display.Mode();
    if (!mode)
        return End(IDCANCEL);
    const CRegistryKey key = OpenForWriting();
    if (!key)
        return;

    // The places were kept for the stored size, which a stored mode that this machine lacks or another adapter's
    // list at the same place changes as surely as another choice of the player.
    const bool newScreen = m_resetLayout || m_layoutScreen != ScreenSize{mode->width, mode->height};
    if (newScreen)
    {
        for (const char* name : kWindowPositions)
            key.DeleteValue(name);
    }
    WriteSettings(key, *mode);
    if (newScreen)
    {
        for (const auto& [name, value] : kLayoutDefaults)
            key.WriteDword(name, value);
    }
    End(IDOK);
}

void COptionsDlg::OnCancel()
{
    const CRegistryKey key = OpenClientKey();
    if (!key)
        ShowResourceMessage(Text::NothingSaved);
    else if (!CInitValue().Read(key) || !ReadRenderOption(key))
        return OnOK();
    End(IDCANCEL);
}

CRegistryKey COptionsDlg::OpenForWriting()
{
    CRegistryKey key = OpenClientKey(CRegistryKey::Access::Full);
    if (key)
        return key;

    if (GetLastError() == ERROR_FILE_NOT_FOUND)
    {
        key = CreateClientKey();
        if (key && WriteInstallFolder(key))
        {
            m_resetLayout = true;
            return key;
        }
    }
    ShowRegistryError(GetLastError());
    return {};
}

bool COptionsDlg::WriteInstallFolder(const CRegistryKey& key) const
{
    const std::string name =
        LoadResourceText(m_resources.get(), static_cast<int>(Text::FolderValueName), kMaxValueNameSize);
    return WriteBareText(key, name.c_str(), FolderOf(ProgramPath()));
}

void COptionsDlg::WriteSettings(const CRegistryKey& key, const ModeRecord& mode) const
{
    const uint32_t multiLanguage = IsDlgButtonChecked(Handle(), IDC_MULTI_LANGUAGE);
    WriteBareText(key, "Adapter", m_display.AdapterName());
    key.WriteDword("Width", mode.width);
    key.WriteDword("Height", mode.height);
    key.WriteDword("Depth", m_display.Depth());
    key.WriteDword("Refresh", m_display.Refresh());
    key.WriteDword("WindowMode", List(IDC_WINDOW_MODE).Selection());
    key.WriteDword("Language", kWrittenLanguage);
    key.WriteBytes("MLSupport", std::as_bytes(std::span(&multiLanguage, 1)), REG_NONE);

    const CInitValue display{static_cast<int32_t>(mode.width), static_cast<int32_t>(mode.height), m_display.Depth()};
    if (!display.Write(key))
        ShowResourceMessage(Text::InitValueNotSaved);

    SelectedQuality().ApplyTo(GetRenderOption(), HasShaders());
    if (!WriteRenderOption(key))
        ShowResourceMessage(Text::RenderOptionNotSaved);
}

void COptionsDlg::ShowRegistryError(DWORD error) const
{
    char message[1024];
    const bool known = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message, sizeof message, nullptr) != 0;
    const std::string caption = Format("Optwerk Error (Code = %d)", known ? error : GetLastError());
    ShowSystemBox(known ? message : LoadText(Text::UnknownError), caption, MB_OK, Handle());
}
