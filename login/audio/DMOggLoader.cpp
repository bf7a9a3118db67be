/*
 * Answers DirectMusic's requests for objects from a cache, or else by creating and loading them.
 * GetObject is the centre: LoadObjectFromFile only builds a description for it, FindCached looks
 * first, Load fills a new object and Cache keeps it. A file name is read through a COggWaveStream,
 * and other requests through a clone of the caller's stream. Each cache entry holds a reference to
 * its object until it is released.
 */
#include "login/audio/DMOggLoader.h"

#include "common/base/File.h"
#include "common/platform/WideText.h"
#include "login/audio/OggWaveStream.h"
#include "login/audio/SoundError.h"

namespace
{
/// The one pointer by which COM tells whether two interfaces belong to the same object.
ComPtr<IUnknown> IdentityOf(IUnknown& object)
{
    ComPtr<IUnknown> identity;
    object.QueryInterface(IID_IUnknown, identity.PutVoid());
    return identity;
}
} // namespace

HRESULT CDMOggLoader::Init()
{
    // The standard loader serves only to fetch the collection. The cache then keeps that under its
    // GUID, so that later requests for it are met by FindCached.
    ComPtr<IDirectMusicLoader8> standard;
    HRESULT result =
        CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, standard.PutVoid());

    DMUS_OBJECTDESC description{.dwSize = sizeof description,
                                .dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_OBJECT,
                                .guidObject = GUID_DefaultGMCollection,
                                .guidClass = CLSID_DirectMusicCollection};
    ComPtr<IDirectMusicObject> collection;
    if (SUCCEEDED(result))
        result = standard->GetObject(&description, IID_IDirectMusicObject, collection.PutVoid());
    if (SUCCEEDED(result))
        m_cache.push_back({{}, GUID_DefaultGMCollection, collection});
    return result;
}

void* CDMOggLoader::FindInterface(REFIID id)
{
    return id == IID_IUnknown || id == IID_IDirectMusicLoader ? this : nullptr;
}

STDMETHODIMP CDMOggLoader::LoadObjectFromFile(REFGUID, REFIID, WCHAR* path, void** result)
{
    DMUS_OBJECTDESC description{
        .dwSize = sizeof description, .dwValidData = DMUS_OBJ_FILENAME, .guidClass = CLSID_DirectMusicSegment};
    // Copies at most DMUS_MAX_FILENAME characters including the terminator, so a longer path is
    // cut.
    lstrcpynW(description.wszFileName, path, DMUS_MAX_FILENAME);
    return GetObject(&description, IID_IDirectMusicSegment8, result);
}

STDMETHODIMP CDMOggLoader::GetObject(DMUS_OBJECTDESC* description, REFIID id, void** result)
{
    // QueryInterface adds a reference for the caller, and the cache keeps its own.
    if (const Entry* cached = FindCached(*description))
        return cached->object->QueryInterface(id, result);

    ComPtr<IDirectMusicObject> object;
    MUSIC_TIME length = 0;
    HRESULT status = CoCreateInstance(description->guidClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectMusicObject,
                                      object.PutVoid());
    // The second test runs only if creation succeeded, and it stores its own result in `status`.
    // Either failure returns before anything is cached.
    if (FAILED(status) || FAILED(status = Load(*object, *description, length)))
        return status;

    Cache(object, *description);
    status = object->QueryInterface(id, result);
    // `length` is still 0 unless the object came from a file, and then the segment keeps its own
    // length. The test of `id` is what makes the cast valid, as it tells which interface `result`
    // holds.
    if (SUCCEEDED(status) && id == IID_IDirectMusicSegment8 && length > 0)
        static_cast<IDirectMusicSegment8*>(*result)->SetLength(length);
    return status;
}

// A GUID takes precedence: when the description has one, the file name is not tried. Names are
// compared exactly as requested, before FullPath, so two spellings of one path make two entries.
const CDMOggLoader::Entry* CDMOggLoader::FindCached(const DMUS_OBJECTDESC& description) const
{
    for (const Entry& entry : m_cache)
    {
        if (description.dwValidData & DMUS_OBJ_OBJECT
                ? entry.guid == description.guidObject
                : (description.dwValidData & DMUS_OBJ_FILENAME) && entry.fileName == description.wszFileName)
            return &entry;
    }
    return nullptr;
}

// The handler around the whole body turns a SoundError into E_FAIL, because exceptions must not
// cross a COM interface.
HRESULT CDMOggLoader::Load(IDirectMusicObject& object, const DMUS_OBJECTDESC& description, MUSIC_TIME& length)
try
{
    ComPtr<IPersistStream> persistent;
    if (const HRESULT status = object.QueryInterface(IID_IPersistStream, persistent.PutVoid()); FAILED(status))
        return status;

    if (description.dwValidData & DMUS_OBJ_FILENAME)
    {
        const auto stream = MakeCom<COggWaveStream>(FullPath(description.wszFileName), *this);
        length = stream->SegmentLength();
        return persistent->Load(stream.Get());
    }

    ComPtr<IStream> clone;
    // A clone has its own seek position, so loading does not move the caller's. A request with
    // neither file name nor stream fails.
    const HRESULT status = description.dwValidData & DMUS_OBJ_STREAM ? description.pStream->Clone(clone.Put()) : E_FAIL;
    return FAILED(status) ? status : persistent->Load(clone.Get());
}
catch (const SoundError&)
{
    return E_FAIL;
}

void CDMOggLoader::Cache(const ComPtr<IDirectMusicObject>& object, const DMUS_OBJECTDESC& request)
{
    DMUS_OBJECTDESC own{.dwSize = sizeof own};
    object->GetDescriptor(&own);
    const bool named = request.dwValidData & DMUS_OBJ_FILENAME;
    // An object with neither a file name nor a GUID could not be found again, so it is not kept.
    if (named || (own.dwValidData & DMUS_OBJ_OBJECT))
        m_cache.push_back({named ? request.wszFileName : L"", own.guidObject, object});
}

std::string CDMOggLoader::FullPath(std::wstring_view name) const
{
    // A leading backslash or a colon at index 1, as in "C:\a.ogg", marks an absolute path. "a.ogg"
    // is joined to the search directory.
    const bool absolute = name.starts_with(L'\\') || name.find(L':') == 1;
    return absolute ? ToNarrow(name) : JoinPath(ToNarrow(m_searchDirectory), ToNarrow(name));
}

STDMETHODIMP CDMOggLoader::SetSearchDirectory(REFGUID, WCHAR* path, BOOL)
{
    m_searchDirectory = path;
    return S_OK;
}

STDMETHODIMP CDMOggLoader::ReleaseObjectByUnknown(IUnknown* object)
{
    // One object may be known by different interface pointers, so identities are compared. Finding
    // no match still counts as success.
    std::erase_if(m_cache, [&](const Entry& entry) { return IdentityOf(*entry.object) == IdentityOf(*object); });
    return S_OK;
}
