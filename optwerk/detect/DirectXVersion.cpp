/*
 * Finds the installed DirectX version, first through the DxDiag provider and, if that gives no
 * full answer, from the versions of known system files. The file route walks kFileMarks from old
 * to new and keeps the last mark that was reached. The file lookup is passed in as a function, so
 * the walk itself does not touch the system. initguid.h has to come before dxdiag.h, so that the
 * identifiers used by AskProvider are defined here.
 */
#include "optwerk/detect/DirectXVersion.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "common/platform/ComPtr.h"
#include "common/platform/Win32.h"

#include <initguid.h>

#include <dxdiag.h>
#include <oleauto.h>

namespace
{
struct FileMark
{
    const char* file;
    DirectXVersion version;
    FileVersion minimum;
    /// When given, the two lines of Windows number the file differently, and each minimum holds for its own first part.
    std::optional<FileVersion> otherMinimum;

    bool IsReachedBy(const FileVersion& found) const
    {
        if (!otherMinimum)
            return found >= minimum;
        const FileVersion& own = found[0] == minimum[0] ? minimum : *otherMinimum;
        return found[0] == own[0] && found >= own;
    }
};

/// The last mark reached decides.
constexpr FileMark kFileMarks[] = {
    {"ddraw.dll", {1, 0}, {4, 2, 0, 95}},
    {"ddraw.dll", {2, 0}, {4, 3, 0, 1096}},
    {"ddraw.dll", {3, 0}, {4, 4, 0, 68}},
    {"d3drg8x.dll", {3, 0, 'a'}, {4, 4, 0, 70}},
    {"ddraw.dll", {5, 0}, {4, 5, 0, 155}},
    {"ddraw.dll", {6, 0}, {4, 6, 0, 318}},
    {"ddraw.dll", {6, 1}, {4, 6, 0, 436}},
    {"dplayx.dll", {6, 1, 'a'}, {4, 6, 3, 518}},
    {"ddraw.dll", {7, 0}, {4, 7, 0, 700}},
    {"dinput.dll", {7, 0, 'a'}, {4, 7, 0, 716}},
    {"ddraw.dll", {8, 0}, {4, 8, 0, 400}, FileVersion{5, 1, 2258, 400}},
    {"d3d8.dll", {8, 1}, {4, 8, 1, 881}, FileVersion{5, 1, 2600, 881}},
    {"d3d8.dll", {8, 1, 'a'}, {4, 8, 1, 901}, FileVersion{5, 1, 2600, 901}},
    {"mpg2splt.ax", {8, 1, 'b'}, {6, 3, 1, 885}},
    {"dpnet.dll", {8, 2}, {4, 9, 0, 134}, FileVersion{5, 2, 3677, 134}},
    {"d3d9.dll", {9, 0}, {0, 0, 0, 0}},
};

std::optional<FileVersion> GetFileVersion(const char* systemFile)
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    const std::string path = JoinPath(folder, systemFile);

    // The size is 0 for a file that is missing or has no version data, and the empty buffer then
    // ends the attempt.
    Bytes resource(GetFileVersionInfoSizeA(path.c_str(), nullptr));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (resource.empty() ||
        !GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(resource.size()), resource.data()) ||
        !VerQueryValueA(resource.data(), "\\", reinterpret_cast<void**>(&info), &size) || size < sizeof *info)
        return std::nullopt;
    // info points into resource, so the numbers are copied out before the buffer goes. Each 32-bit
    // half holds two parts: 0x00040008 gives 4 and 8.
    return FileVersion{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                       LOWORD(info->dwFileVersionLS)};
}

/// One property of a diagnostics container; empty when it cannot be read.
class CProperty
{
public:
    CProperty(IDxDiagContainer& container, const wchar_t* name) { container.GetProp(name, &m_value); }
    ~CProperty() { VariantClear(&m_value); }
    // A copy would share the string in the VARIANT, and both destructors would free it.
    CProperty(const CProperty&) = delete;

    std::optional<uint32_t> Number() const
    {
        return m_value.vt == VT_UI4 ? std::optional<uint32_t>(m_value.ulVal) : std::nullopt;
    }

    std::optional<char> FirstCharacter() const
    {
        // An empty string counts as unreadable, unlike a space, which is a valid answer meaning no
        // letter.
        if (m_value.vt != VT_BSTR || !m_value.bstrVal || !*m_value.bstrVal)
            return std::nullopt;
        // One wide character can take more than one byte in the ANSI code page, hence the room;
        // only the first byte is used.
        char converted[4] = {};
        WideCharToMultiByte(CP_ACP, 0, m_value.bstrVal, 1, converted, sizeof converted, nullptr, nullptr);
        return converted[0];
    }

private:
    // Zeroed, it is VT_EMPTY, so after a failed GetProp the type tests in Number and
    // FirstCharacter give nullopt.
    VARIANT m_value{};
};

std::optional<DirectXVersion> AskProvider()
{
    DXDIAG_INIT_PARAMS parameters{.dwSize = sizeof parameters, .dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION};
    ComPtr<IDxDiagProvider> provider;
    ComPtr<IDxDiagContainer> root;
    ComPtr<IDxDiagContainer> system;
    // Each step uses the pointer that the one before it filled in, so the chain has to stop at the
    // first failure.
    if (FAILED(CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider,
                                provider.PutVoid())) ||
        FAILED(provider->Initialize(&parameters)) || FAILED(provider->GetRootContainer(root.Put())) ||
        FAILED(root->GetChildContainer(L"DxDiag_SystemInfo", system.Put())))
        return std::nullopt;

    const auto major = CProperty(*system, L"dwDirectXVersionMajor").Number();
    const auto minor = CProperty(*system, L"dwDirectXVersionMinor").Number();
    const auto letter = CProperty(*system, L"szDirectXVersionLetter").FirstCharacter();
    // One missing part discards the whole answer, and the file marks decide instead.
    return major && minor && letter ? std::optional(DirectXVersion{*major, *minor, *letter}) : std::nullopt;
}

std::optional<DirectXVersion> GetDirectXVersionFromDxDiag()
{
    // A failure can mean that the thread already uses COM in another mode. The provider is asked
    // all the same, but only a successful call may be balanced by CoUninitialize.
    const bool initialised = SUCCEEDED(CoInitialize(nullptr));
    // AskProvider is a function of its own so that its COM pointers are released before
    // CoUninitialize runs.
    const std::optional<DirectXVersion> version = AskProvider();
    if (initialised)
        CoUninitialize();
    return version;
}
} // namespace

uint32_t DirectXVersion::Packed() const
{
    const char lower = ToLower(letter);
    // 9.0c gives 0x90003. A letter outside a to z adds 0, so 8.1 sorts below 8.1a.
    return (major << 16) + (minor << 8) + (lower >= 'a' && lower <= 'z' ? lower - 'a' + 1 : 0);
}

std::string GetDirectXVersionText(const DirectXVersion& version)
{
    if (version.letter == ' ')
        return Format("%d.%d", version.major, version.minor);
    return Format("%d.%d%c", version.major, version.minor, ToLower(version.letter));
}

DirectXVersion DetectDirectXVersion()
{
    const std::optional<DirectXVersion> reported = GetDirectXVersionFromDxDiag();
    return reported ? *reported : GetDirectXVersionFromFiles(GetFileVersion);
}

DirectXVersion GetDirectXVersionFromFiles(const FileVersionLookup& versionOf)
{
    DirectXVersion version;
    for (const FileMark& mark : kFileMarks)
    {
        if (const auto found = versionOf(mark.file); found && mark.IsReachedBy(*found))
            version = mark.version;
    }
    return version;
}
