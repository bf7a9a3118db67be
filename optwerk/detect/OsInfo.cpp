/*
 * Turns the Windows version into a display name and a coarse OsKind. DetectOs fills an OsInfo,
 * with a registry lookup when the extended query is refused. Text then joins a base name with an
 * edition, and GetOsKind uses the same version table.
 */
#include "optwerk/detect/OsInfo.h"

#include "common/base/Format.h"
#include "common/base/Text.h"
#include "common/platform/Registry.h"

namespace
{
struct KnownSystem
{
    DWORD platform;
    DWORD major;
    DWORD minor;
    const char* name;
    OsKind kind;
};

// A row has to match platform, major and minor exactly. The trailing blanks let an edition follow
// directly.
constexpr KnownSystem kSystems[] = {
    {VER_PLATFORM_WIN32_WINDOWS, 4, 0, "Microsoft Windows 95 ", OsKind::Other},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 10, "Microsoft Windows 98 ", OsKind::Windows98},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 90, "Microsoft Windows Millennium Edition", OsKind::WindowsMe},
    {VER_PLATFORM_WIN32_NT, 5, 0, "Microsoft Windows 2000 ", OsKind::Windows2000},
    {VER_PLATFORM_WIN32_NT, 5, 1, "Microsoft Windows XP ", OsKind::WindowsXp},
    {VER_PLATFORM_WIN32_NT, 5, 2, "Microsoft Windows Server&nbsp;2003 family, ", OsKind::Other},
};

constexpr std::pair<const char*, const char*> kProductTypes[] = {
    {"WINNT", "Workstation "},
    {"LANMANNT", "Server "},
    {"SERVERNT", "Advanced Server "},
};

const KnownSystem* FindSystem(const OSVERSIONINFOEXA& version)
{
    for (const KnownSystem& system : kSystems)
    {
        if (system.platform == version.dwPlatformId && system.major == version.dwMajorVersion &&
            system.minor == version.dwMinorVersion)
            return &system;
    }
    return nullptr;
}

const char* Name(const OSVERSIONINFOEXA& version)
{
    if (version.dwPlatformId == VER_PLATFORM_WIN32s)
        return "Microsoft Win32s";
    // NT 4 and older share one name and never reach the table; their version number comes with the
    // edition text.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4)
        return "Microsoft Windows NT ";
    const KnownSystem* system = FindSystem(version);
    return system ? system->name : "";
}

const char* WorkstationEdition(const OSVERSIONINFOEXA& version)
{
    if (version.dwMajorVersion == 4)
        return "Workstation 4.0 ";
    return version.wSuiteMask & VER_SUITE_PERSONAL ? "Home Edition " : "Professional ";
}

const char* ServerEdition(const OSVERSIONINFOEXA& version)
{
    const bool datacenter = version.wSuiteMask & VER_SUITE_DATACENTER;
    const bool enterprise = version.wSuiteMask & VER_SUITE_ENTERPRISE;
    if (version.dwMajorVersion == 5 && version.dwMinorVersion == 2)
    {
        // Datacenter wins when both suite bits are set.
        if (datacenter || enterprise)
            return datacenter ? "Datacenter Edition " : "Enterprise Edition ";
        // Web Edition needs the blade bit to be the only one in the mask.
        return version.wSuiteMask == VER_SUITE_BLADE ? "Web Edition " : "Standard Edition ";
    }
    if (version.dwMajorVersion == 5 && version.dwMinorVersion == 0)
        return datacenter ? "Datacenter Server " : enterprise ? "Advanced Server " : "Server ";
    return enterprise ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
}

std::string Edition(const OsInfo& os)
{
    if (os.extended && os.version.wProductType == VER_NT_WORKSTATION)
        return WorkstationEdition(os.version);
    if (os.extended && os.version.wProductType == VER_NT_SERVER)
        return ServerEdition(os.version);
    // The registry word counts only without an extended answer. With one, a product type not
    // handled above gives no edition.
    if (os.extended || !os.productType)
        return {};

    std::string edition;
    for (const auto& [word, text] : kProductTypes)
    {
        if (EqualsNoCase(*os.productType, word))
            edition = text;
    }
    // For version 4.0, LANMANNT gives "Server 4.0 ". An unknown word leaves just the number.
    return edition + Format("%d.%d ", os.version.dwMajorVersion, os.version.dwMinorVersion);
}

bool QueryVersion(OSVERSIONINFOEXA& version, DWORD size)
{
    // The size tells the system which structure it is given; the plain one is the leading part of
    // the extended one, which makes the cast work. The assignment also wipes what an earlier
    // attempt left.
    version = {.dwOSVersionInfoSize = size};
    return GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version));
}
} // namespace

std::string OsInfo::Text() const
{
    // A query always sets the size, so zero marks an OsInfo without a version.
    if (version.dwOSVersionInfoSize == 0)
        return {};
    return Name(version) + (version.dwPlatformId == VER_PLATFORM_WIN32_NT ? Edition(*this) : "");
}

OsKind OsInfo::GetOsKind() const
{
    // Windows 2000 Server has the same version number as Professional, so only the product type
    // can tell them apart. Without the extended answer the table's kind stands.
    const bool server =
        version.dwPlatformId == VER_PLATFORM_WIN32_NT && extended && version.wProductType == VER_NT_SERVER;
    const KnownSystem* system = FindSystem(version);
    return system && !server ? system->kind : OsKind::Other;
}

OsInfo DetectOs()
{
    constexpr size_t kMaxProductTypeSize = 80;

    OsInfo os;
    os.extended = QueryVersion(os.version, sizeof(OSVERSIONINFOEXA));
    if (os.extended)
        return os;
    if (!QueryVersion(os.version, sizeof(OSVERSIONINFOA)))
        return {};
    // Also read on systems outside the NT platform, where Text ignores it.
    os.productType = CRegistryKey::Open(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions")
                         .ReadString("ProductType", kMaxProductTypeSize);
    return os;
}
