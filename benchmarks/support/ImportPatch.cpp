#include "benchmarks/support/ImportPatch.h"

#include "common/platform/Win32.h"

#include <psapi.h>

#include <algorithm>

namespace bench
{
namespace
{
void Write(void** slot, void* value)
{
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old))
        return;
    *slot = value;
    VirtualProtect(slot, sizeof(void*), old, &old);
}
} // namespace

CImportPatch::CImportPatch(std::vector<Replacement> replacements, const void* spared)
    : m_replacements(std::move(replacements))
{
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                            &needed))
        return;
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (const HMODULE module : modules)
        if (module != spared)
            PatchModule(module);
}

CImportPatch::~CImportPatch()
{
    for (auto entry = m_slots.rbegin(); entry != m_slots.rend(); ++entry)
        Write(entry->slot, entry->original);
}

void CImportPatch::PatchModule(void* module)
{
    auto* base = static_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0 || directory.Size == 0)
        return;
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
            const std::string_view name = reinterpret_cast<const char*>(byName->Name);
            const auto found = std::ranges::find(m_replacements, name, &Replacement::first);
            auto** slot = reinterpret_cast<void**>(&slots->u1.Function);
            if (found == m_replacements.end() || *slot == found->second)
                continue;
            m_slots.push_back({slot, *slot});
            Write(slot, found->second);
        }
    }
}
} // namespace bench
