#pragma once

#include "client/engine/graphics/resource/LoadItem.h"

enum class ResourceKind
{
    Texture = 1,
    Mesh = 2,
    Octree = 3,
};

/// An asset that is named by its file, shared through CResourceRegistry and loaded in the background.
///
/// Until IsLoaded() a loader thread may be working on the object, so its users look at nothing else. A resource whose
/// file cannot be read or parsed stays unloaded for good.
class CFileResource : public CLoadItem
{
public:
    /// Parses GetBuffer() on a loader thread; must not touch the device. It is called again after a failure, with the
    /// buffer rewound, so it replaces what an earlier call parsed and never appends to it.
    virtual bool Load() = 0;

    /// Makes the device objects, on the main thread, with the buffer still present. The resource counts as loaded
    /// afterwards whatever the result.
    virtual bool Finish() = 0;

    /// The full path of the file.
    const std::string& GetName() const { return GetPath(); }
    void SetName(std::string_view name) { SetPath(name); }

    bool IsLoaded() const { return m_loaded; }

    int GetUseCount() const { return m_useCount; }
    void IncUseCount() { ++m_useCount; }
    /// Returns the new count, which never falls below 0.
    int DecUseCount();

private:
    bool OnParse(CMemoryFile&) final { return Load(); }
    void OnComplete() final;

    int m_useCount = 0;
    bool m_loaded = false;
};
