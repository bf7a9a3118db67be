#include "benchmarks/world_frame/FileOpenCounter.h"

#include "common/platform/Win32.h"

#include <psapi.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace bench
{
namespace
{
std::atomic<int64_t> g_opens = 0;

using CreateFileAType = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
using CreateFileWType = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
CreateFileAType g_createFileA = nullptr;
CreateFileWType g_createFileW = nullptr;

HANDLE WINAPI CountedCreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE pattern)
{
    ++g_opens;
    return g_createFileA(name, access, share, security, disposition, flags, pattern);
}

HANDLE WINAPI CountedCreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE pattern)
{
    ++g_opens;
    return g_createFileW(name, access, share, security, disposition, flags, pattern);
}

struct Replacement
{
    void** slot;
    void* original;
};
std::vector<Replacement> g_replaced;

void Patch(void** slot, void* value)
{
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old))
        return;
    *slot = value;
    VirtualProtect(slot, sizeof(void*), old, &old);
}

/// Replaces the module's imports of the two functions, wherever it takes them from.
int HookModule(HMODULE module)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return 0;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0 || directory.Size == 0)
        return 0;
    int hooked = 0;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name;
         ++import)
    {
        if (import->OriginalFirstThunk == 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots)
        {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const char* name = reinterpret_cast<const char*>(byName->Name);
            void* replacement = nullptr;
            if (std::strcmp(name, "CreateFileA") == 0)
                replacement = reinterpret_cast<void*>(&CountedCreateFileA);
            else if (std::strcmp(name, "CreateFileW") == 0)
                replacement = reinterpret_cast<void*>(&CountedCreateFileW);
            if (!replacement)
                continue;
            auto** slot = reinterpret_cast<void**>(&slots->u1.Function);
            if (*slot == replacement)
                continue;
            g_replaced.push_back({slot, *slot});
            Patch(slot, replacement);
            ++hooked;
        }
    }
    return hooked;
}
} // namespace

CFileOpenCounter::CFileOpenCounter()
{
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    g_createFileA = reinterpret_cast<CreateFileAType>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreateFileA")));
    g_createFileW = reinterpret_cast<CreateFileWType>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreateFileW")));
    g_opens = 0;
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                            &needed))
        return;
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (const HMODULE module : modules)
        if (module != kernel)
            m_hooked += HookModule(module);
}

CFileOpenCounter::~CFileOpenCounter()
{
    for (auto entry = g_replaced.rbegin(); entry != g_replaced.rend(); ++entry)
        Patch(entry->slot, entry->original);
    g_replaced.clear();
}

int64_t CFileOpenCounter::Count() const
{
    return g_opens;
}
} // namespace bench
