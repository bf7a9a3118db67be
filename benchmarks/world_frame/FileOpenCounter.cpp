/*
 * Counts calls to CreateFileA and CreateFileW by having an import patch put counting functions in
 * their place. FindOriginals runs as an argument of the patch's constructor, so the real addresses
 * are stored before an entry is replaced.
 */
#include "benchmarks/world_frame/FileOpenCounter.h"

#include "common/platform/Win32.h"

#include <atomic>

namespace bench
{
namespace
{
// Atomic, as files may be opened on several threads at once. The replacements are plain functions
// with no object to reach, so the count is global.
std::atomic<int64_t> g_opens = 0;

using CreateFileAType = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
using CreateFileWType = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
CreateFileAType g_createFileA = nullptr;
CreateFileWType g_createFileW = nullptr;

HANDLE WINAPI CountedCreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE pattern)
{
    // Counting comes before the call, so that nothing runs after it to disturb the last error that
    // the caller may read.
    ++g_opens;
    return g_createFileA(name, access, share, security, disposition, flags, pattern);
}

HANDLE WINAPI CountedCreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE pattern)
{
    ++g_opens;
    return g_createFileW(name, access, share, security, disposition, flags, pattern);
}

HMODULE Kernel()
{
    return GetModuleHandleA("kernel32.dll");
}

/// Taken before the patch, which must not make the counted functions call themselves.
HMODULE FindOriginals()
{
    const HMODULE kernel = Kernel();
    g_createFileA = reinterpret_cast<CreateFileAType>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreateFileA")));
    g_createFileW = reinterpret_cast<CreateFileWType>(reinterpret_cast<void*>(GetProcAddress(kernel, "CreateFileW")));
    // Makes a later counter start from 0 instead of going on from an earlier one's total.
    g_opens = 0;
    return kernel;
}
} // namespace

CFileOpenCounter::CFileOpenCounter()
    : m_patch({{"CreateFileA", reinterpret_cast<void*>(&CountedCreateFileA)},
               {"CreateFileW", reinterpret_cast<void*>(&CountedCreateFileW)}},
              FindOriginals())
{
}

int64_t CFileOpenCounter::Count() const
{
    return g_opens;
}
} // namespace bench
