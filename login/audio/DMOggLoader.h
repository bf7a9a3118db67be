#pragma once

#include "login/audio/DirectMusic.h"
#include "login/ComObject.h"

#include <string>
#include <vector>

/// A DirectMusic loader that makes wave segments of Ogg files, and keeps what it has loaded.
class CDMOggLoader final : public CComObject<IDirectMusicLoader8>
{
public:
    /// Fetches the General MIDI collection, for which DirectMusic asks every loader.
    HRESULT Init();

    /// Loaded objects may refer to their loader, so its owner calls this before letting go of it.
    void ReleaseCachedObjects() { m_cache.clear(); }

    STDMETHODIMP GetObject(DMUS_OBJECTDESC* description, REFIID id, void** result) override;
    /// Always loads a segment, whatever class and interface are named.
    STDMETHODIMP LoadObjectFromFile(REFGUID, REFIID, WCHAR* path, void** result) override;
    STDMETHODIMP SetSearchDirectory(REFGUID, WCHAR* path, BOOL) override;
    STDMETHODIMP ReleaseObjectByUnknown(IUnknown* object) override;
    STDMETHODIMP_(void) CollectGarbage() override {}

    STDMETHODIMP SetObject(DMUS_OBJECTDESC*) override { return E_NOTIMPL; }
    STDMETHODIMP ScanDirectory(REFGUID, WCHAR*, WCHAR*) override { return E_NOTIMPL; }
    STDMETHODIMP CacheObject(IDirectMusicObject*) override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseObject(IDirectMusicObject*) override { return E_NOTIMPL; }
    STDMETHODIMP ClearCache(REFGUID) override { return E_NOTIMPL; }
    STDMETHODIMP EnableCache(REFGUID, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumObject(REFGUID, DWORD, DMUS_OBJECTDESC*) override { return E_NOTIMPL; }

private:
    struct Entry
    {
        std::wstring fileName;
        GUID guid{};
        ComPtr<IDirectMusicObject> object;
    };

    void* FindInterface(REFIID id) override;
    const Entry* FindCached(const DMUS_OBJECTDESC& description) const;
    HRESULT Load(IDirectMusicObject& object, const DMUS_OBJECTDESC& description, MUSIC_TIME& length);
    void Cache(const ComPtr<IDirectMusicObject>& object, const DMUS_OBJECTDESC& request);
    std::string FullPath(std::wstring_view name) const;

    std::wstring m_searchDirectory = L".\\";
    std::vector<Entry> m_cache;
};
