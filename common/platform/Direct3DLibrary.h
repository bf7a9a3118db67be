#pragma once

#include "common/platform/ComPtr.h"
#include "common/platform/Handles.h"

#include <d3d8.h>

/// Direct3D, loaded at run time: the options program must start on a machine without it in order to say so.
class CDirect3DLibrary
{
public:
    CDirect3DLibrary() : m_library(LoadLibraryA("d3d8.dll"))
    {
        using Create = decltype(&Direct3DCreate8);
        if (const auto create = m_library ? FindExport<Create>(m_library.get(), "Direct3DCreate8") : nullptr)
            m_direct3d = ComPtr<IDirect3D8>::Adopt(create(D3D_SDK_VERSION));
    }

    /// Null when it is not installed.
    IDirect3D8* Get() const { return m_direct3d.Get(); }

private:
    UniqueLibrary m_library;
    ComPtr<IDirect3D8> m_direct3d;
};
