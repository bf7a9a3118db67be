#pragma once

#include "common/platform/ComPtr.h"
#include "common/platform/Win32.h"

/// The reference counting of our own COM objects, which live on one thread. Make them with MakeCom.
template <typename... Interfaces>
class CComObject : public Interfaces...
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** result) override
    {
        *result = FindInterface(id);
        if (!*result)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

protected:
    virtual ~CComObject() = default;

    /// This object as that interface, or null.
    virtual void* FindInterface(REFIID id) = 0;

private:
    ULONG m_references = 1;
};

template <typename T, typename... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments)
{
    return ComPtr<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}
