/*
 * Sorts the process's committed private memory into heaps, thread stacks and other allocations,
 * and its resident pages by kind of region. The allocation base is the common key: the heap and
 * stack helpers collect bases, and TakePrivateMemory looks up each private region's base among
 * them. WatchAllocations patches the virtual memory imports so that g_makers learns which module
 * reserved a base. It has to be called before the reservations whose makers are wanted, since
 * earlier ones stay unnamed.
 */
#include "benchmarks/zone_moves/AddressSpace.h"

#include "benchmarks/support/ImportPatch.h"
#include "common/platform/Handles.h"
#include "common/platform/Win32.h"

#include <malloc.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace bench
{
namespace
{
// Regions split from one reservation share this base, whatever their state or protection. A failed
// query gives 0.
uintptr_t AllocationBaseOf(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(address, &region, sizeof region) == sizeof region
               ? reinterpret_cast<uintptr_t>(region.AllocationBase)
               : 0;
}

/// The module whose code the function is: a forwarded export lives in another module than the one that names it.
HMODULE ModuleOf(const void* function)
{
    // Stays null when the address lies in no module. The module's reference count is left alone,
    // so the caller has nothing to release.
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(function), &module);
    return module;
}

const char* NameOf(HANDLE heap)
{
    if (heap == GetProcessHeap())
        return "process";
    return heap == reinterpret_cast<HANDLE>(_get_heap_handle()) ? "C runtime" : "other";
}

/// The allocations that hold the heaps' regions, and their large blocks, which each have one of their own, by the
/// heap's place in `uses`, which gets the blocks in use in each heap.
std::map<uintptr_t, size_t> HeapAllocations(std::vector<HeapUse>& uses)
{
    // The first call only asks for the number of heaps. The 16 spare places leave room for heaps
    // created before the second call, and the resize then drops the unused ones.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::map<uintptr_t, size_t> bases;
    uses.clear();
    for (HANDLE heap : heaps)
    {
        // The lock keeps other threads from changing the heap during the walk. A heap that cannot
        // be locked gets no entry in `uses`, so its memory is counted among the others.
        if (!HeapLock(heap))
            continue;
        const size_t index = uses.size();
        HeapUse& use = uses.emplace_back(HeapUse{.name = NameOf(heap)});
        constexpr ULONG kLowFragmentationHeap = 2;
        ULONG compatibility = 0;
        use.lowFragmentation =
            HeapQueryInformation(heap, HeapCompatibilityInformation, &compatibility, sizeof compatibility, nullptr) &&
            compatibility == kLowFragmentationHeap;
        // The handle points into the heap's own memory, so this base is known even before the walk
        // reports a region. emplace leaves a base that is already listed as it is.
        bases.emplace(AllocationBaseOf(heap), index);
        PROCESS_HEAP_ENTRY entry{};
        uintptr_t regionStart = 0;
        uintptr_t regionEnd = 0;
        while (HeapWalk(heap, &entry))
        {
            const auto at = reinterpret_cast<uintptr_t>(entry.lpData);
            // A region's entry comes before the blocks inside it, so its bounds are kept for them.
            // They cover the uncommitted part too: 0x1000 committed and 0xF000 uncommitted bytes
            // at 0x10000 end at 0x20000.
            if ((entry.wFlags & PROCESS_HEAP_REGION) != 0)
            {
                regionStart = at;
                regionEnd = at + entry.Region.dwCommittedSize + entry.Region.dwUnCommittedSize;
                bases.emplace(AllocationBaseOf(entry.lpData), index);
            }
            else if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
            {
                use.blocks += entry.cbData;
                // A block outside the current region has an allocation of its own. With the region
                // from 0x10000 to 0x20000, a block at 0x30000 adds its own base.
                if (at < regionStart || at >= regionEnd)
                    bases.emplace(AllocationBaseOf(entry.lpData), index);
            }
            else if ((entry.wFlags & PROCESS_HEAP_UNCOMMITTED_RANGE) == 0)
            {
                // What is left here is free room, as uncommitted ranges were ruled out above. A
                // hole of exactly 65536 bytes counts as large, one of 65535 only in the total.
                constexpr int64_t kLargeHole = 64 * 1024;
                const auto size = static_cast<int64_t>(entry.cbData);
                use.free += size;
                use.freeInLargeHoles += size >= kLargeHole ? size : 0;
                use.largestHole = std::max(use.largestHole, size);
            }
        }
        HeapUnlock(heap);
    }
    return bases;
}

// Has the layout that NtQueryInformationThread fills in for its basic class. Only `teb` is read,
// but the other fields fix its offset and the size passed to the call.
struct ThreadBasicInformation
{
    LONG exitStatus;
    PVOID teb;
    struct
    {
        HANDLE process;
        HANDLE thread;
    } client;
    ULONG_PTR affinity;
    LONG priority;
    LONG basePriority;
};

/// The allocations that hold the stacks of the process's threads.
std::set<uintptr_t> StackAllocations()
{
    using Query = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
    static const auto query = FindExport<Query>(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread");
    std::set<uintptr_t> bases;
    // Without the snapshot or the query function the set stays empty, and the stacks are then
    // counted among the others.
    const UniqueHandle snapshot = AdoptFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!query || !snapshot)
        return bases;
    THREADENTRY32 thread{.dwSize = sizeof(THREADENTRY32)};
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread))
    {
        // The snapshot lists the threads of the whole system, whatever process it is asked for.
        if (thread.th32OwnerProcessID != GetCurrentProcessId())
            continue;
        const UniqueHandle handle(OpenThread(THREAD_QUERY_INFORMATION, FALSE, thread.th32ThreadID));
        ThreadBasicInformation information{};
        constexpr ULONG kThreadBasicInformation = 0;
        // A thread may have ended since the snapshot, so one that cannot be opened or queried is
        // passed over. Negative status values are failures.
        if (!handle || query(handle.get(), kThreadBasicInformation, &information, sizeof information, nullptr) < 0 ||
            !information.teb)
            continue;
        // The thread's block begins with an NT_TIB. Its StackLimit lies within the stack, and an
        // address anywhere in there leads to the stack's allocation base.
        const auto* block = static_cast<const NT_TIB*>(information.teb);
        bases.insert(AllocationBaseOf(block->StackLimit));
    }
    return bases;
}

/// The modules that reserved regions, as far as they were watched.
class CMakers
{
public:
    // Called from the watched functions on whatever thread reserves memory, hence the lock around
    // both maps. A base that is given out again after its release takes the name of its latest
    // maker.
    void Note(const void* base, const void* caller)
    {
        const HMODULE module = ModuleOf(caller);
        const std::lock_guard lock(m_mutex);
        auto [name, added] = m_names.try_emplace(module);
        if (added)
        {
            // The question mark stays when the caller lies in no module. It holds no separator, so
            // npos + 1 wraps to 0 below and the whole text is kept; "C:\bin\a.dll" becomes
            // "a.dll".
            char path[MAX_PATH] = "?";
            if (module)
                GetModuleFileNameA(module, path, MAX_PATH);
            const std::string full = path;
            name->second = full.substr(full.find_last_of("\\/") + 1);
        }
        // The pointer refers to a string inside m_names. Nodes of a std::map do not move and none
        // is erased here, so it stays valid for as long as g_makers lives.
        m_makers[reinterpret_cast<uintptr_t>(base)] = name->second.c_str();
    }

    const char* Of(uintptr_t base)
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_makers.find(base);
        return found == m_makers.end() ? "" : found->second;
    }

private:
    std::mutex m_mutex;
    std::map<HMODULE, std::string> m_names;
    std::map<uintptr_t, const char*> m_makers;
};

CMakers g_makers;

using VirtualAllocType = LPVOID(WINAPI*)(LPVOID, SIZE_T, DWORD, DWORD);
using VirtualAllocExType = LPVOID(WINAPI*)(HANDLE, LPVOID, SIZE_T, DWORD, DWORD);
using NtAllocateType = LONG(WINAPI*)(HANDLE, PVOID*, ULONG_PTR, PSIZE_T, ULONG, ULONG);
VirtualAllocType g_virtualAlloc = nullptr;
VirtualAllocExType g_virtualAllocEx = nullptr;
NtAllocateType g_ntAllocate = nullptr;

LPVOID WINAPI WatchedVirtualAlloc(LPVOID at, SIZE_T size, DWORD type, DWORD protection)
{
    LPVOID base = g_virtualAlloc(at, size, type, protection);
    // Committing pages inside an existing reservation is not noted, as it would put the committing
    // module in the maker's place. The return address lies in the code that made the call, which
    // identifies its module.
    if (base && (type & MEM_RESERVE) != 0)
        g_makers.Note(base, __builtin_return_address(0));
    return base;
}

LPVOID WINAPI WatchedVirtualAllocEx(HANDLE process, LPVOID at, SIZE_T size, DWORD type, DWORD protection)
{
    LPVOID base = g_virtualAllocEx(process, at, size, type, protection);
    // Ids are compared because a process can be named by a real handle as well as by the pseudo
    // handle. An address in another process would mean nothing in this one's table.
    if (base && (type & MEM_RESERVE) != 0 && GetProcessId(process) == GetCurrentProcessId())
        g_makers.Note(base, __builtin_return_address(0));
    return base;
}

LONG WINAPI WatchedNtAllocate(HANDLE process, PVOID* base, ULONG_PTR zeroBits, PSIZE_T size, ULONG type,
                              ULONG protection)
{
    const LONG status = g_ntAllocate(process, base, zeroBits, size, type, protection);
    // `base` is read after the call, which writes the address actually given there. Only calls
    // that pass the current process's pseudo handle are noted.
    if (status >= 0 && (type & MEM_RESERVE) != 0 && process == GetCurrentProcess())
        g_makers.Note(*base, __builtin_return_address(0));
    return status;
}

// Stores the real functions before the patch that takes this result is built. The module returned
// is the one that holds VirtualAlloc's code, which need not be kernel32 itself.
HMODULE FindVirtualAlloc()
{
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    g_virtualAlloc = FindExport<VirtualAllocType>(kernel, "VirtualAlloc");
    g_virtualAllocEx = FindExport<VirtualAllocExType>(kernel, "VirtualAllocEx");
    return ModuleOf(reinterpret_cast<const void*>(g_virtualAlloc));
}

HMODULE FindNtAllocate()
{
    g_ntAllocate = FindExport<NtAllocateType>(GetModuleHandleA("ntdll.dll"), "NtAllocateVirtualMemory");
    return ModuleOf(reinterpret_cast<const void*>(g_ntAllocate));
}
} // namespace

PrivateMemory TakePrivateMemory()
{
    PrivateMemory memory;
    // Fills eachHeap as well, and the map's values are indexes into it, so its order must not
    // change before the walk below is done.
    const std::map<uintptr_t, size_t> heaps = HeapAllocations(memory.eachHeap);
    const std::set<uintptr_t> stacks = StackAllocations();
    MEMORY_BASIC_INFORMATION region{};
    // Starts at address 0 and steps to the end of each region, free ones included, until the query
    // fails beyond the last address.
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize != 0;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
    {
        if (region.State != MEM_COMMIT || region.Type != MEM_PRIVATE)
            continue;
        const auto base = reinterpret_cast<uintptr_t>(region.AllocationBase);
        const auto size = static_cast<int64_t>(region.RegionSize);
        // One allocation can appear as several regions with different protection, so sizes are
        // added up: two regions of 4096 and 8192 bytes under one base give 12288.
        if (const auto heap = heaps.find(base); heap != heaps.end())
            memory.eachHeap[heap->second].committed += size;
        else if (stacks.contains(base))
            memory.stacks += size;
        else
        {
            memory.others += size;
            memory.allocations[base].committed += size;
        }
    }
    for (const HeapUse& heap : memory.eachHeap)
    {
        memory.heaps += heap.committed;
        memory.heapBlocks += heap.blocks;
    }
    // Done after the walk, when the bases are all known. Those that were never noted get an empty
    // name.
    for (auto& [base, allocation] : memory.allocations)
        allocation.maker = g_makers.Of(base);
    return memory;
}

ResidentPages TakeResidentPages()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    ResidentPages resident;
    std::vector<PSAPI_WORKING_SET_EX_INFORMATION> pages;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize != 0;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
    {
        if (region.State != MEM_COMMIT)
            continue;
        // One entry per page: a region of 65536 bytes with pages of 4096 needs 16. The vector is
        // reused from region to region to save allocations.
        pages.resize(region.RegionSize / page);
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i].VirtualAddress = static_cast<char*>(region.BaseAddress) + i * page;
        // A region whose pages cannot be queried adds nothing to the totals.
        if (!QueryWorkingSetEx(GetCurrentProcess(), pages.data(),
                               static_cast<DWORD>(pages.size() * sizeof(PSAPI_WORKING_SET_EX_INFORMATION))))
            continue;
        // Valid marks a page that is in the working set now; committed pages that are not resident
        // lack it.
        const auto valid = static_cast<int64_t>(std::ranges::count_if(
            pages, [](const PSAPI_WORKING_SET_EX_INFORMATION& info) { return info.VirtualAttributes.Valid != 0; }));
        int64_t& kind = region.Type == MEM_PRIVATE ? resident.privateBytes
                        : region.Type == MEM_IMAGE ? resident.imageBytes
                                                   : resident.mappedBytes;
        kind += valid * static_cast<int64_t>(page);
    }
    return resident;
}

// The patches are function statics: the first call installs them, later calls change nothing, and
// they stay until the program ends.
void WatchAllocations()
{
    // The system's own functions call each other through their import tables: each is watched where it is called
    // from outside its exporter, and the outermost call, which comes last, names the maker.
    static const CImportPatch kVirtualAlloc({{"VirtualAlloc", reinterpret_cast<void*>(&WatchedVirtualAlloc)},
                                             {"VirtualAllocEx", reinterpret_cast<void*>(&WatchedVirtualAllocEx)}},
                                            FindVirtualAlloc());
    static const CImportPatch kNtAllocate({{"NtAllocateVirtualMemory", reinterpret_cast<void*>(&WatchedNtAllocate)}},
                                          FindNtAllocate());
}
} // namespace bench
