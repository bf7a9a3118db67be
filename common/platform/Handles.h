#pragma once

#include "common/platform/Win32.h"

#include <memory>

/// An owned Windows handle that `Close` releases. Null means none.
template <typename Handle, auto Close>
struct HandleCloser
{
    using pointer = Handle;
    void operator()(Handle handle) const { Close(handle); }
};

template <typename Handle, auto Close>
using UniqueResource = std::unique_ptr<Handle, HandleCloser<Handle, Close>>;

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueLibrary = UniqueResource<HMODULE, FreeLibrary>;
using UniqueWindow = UniqueResource<HWND, DestroyWindow>;
using UniqueMemoryDC = UniqueResource<HDC, DeleteDC>;

template <typename Handle>
using UniqueGdiObject = UniqueResource<Handle, DeleteObject>;

/// For the calls that report failure with INVALID_HANDLE_VALUE instead of null.
inline UniqueHandle AdoptFileHandle(HANDLE handle)
{
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

/// Looks up an export as the given function pointer type; null when the library lacks it.
template <typename FunctionPointer>
FunctionPointer FindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<FunctionPointer>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
