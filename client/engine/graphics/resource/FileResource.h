#pragma once

#include "common/base/MemoryFile.h"

#include <memory>
#include <string>
#include <string_view>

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
class CFileResource
{
public:
    CFileResource() = default;
    CFileResource(const CFileResource&) = delete;
    CFileResource& operator=(const CFileResource&) = delete;
    virtual ~CFileResource() = default;

    /// Parses GetBuffer() on a loader thread; must not touch the device. It is called again after a failure, with the
    /// buffer rewound, so it replaces what an earlier call parsed and never appends to it.
    virtual bool Load() = 0;

    /// Makes the device objects, on the main thread, with the buffer still present. The resource counts as loaded
    /// afterwards whatever the result.
    virtual bool Finish() = 0;

    /// The full path of the file.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }

    bool IsLoaded() const { return m_loaded; }

    int GetUseCount() const { return m_useCount; }
    void IncUseCount() { ++m_useCount; }
    /// Returns the new count, which never falls below 0.
    int DecUseCount();

    // The stages of loading, which CResourceLoader runs in this order.
    bool ReadFile();
    bool Parse();
    void Complete();

    /// Counts a failed Parse() and returns how many there have been.
    int CountFailure() { return ++m_failures; }
    void FreeBuffer() { m_buffer.reset(); }

protected:
    /// The bytes of the file; null except between ReadFile() and the end of loading.
    CMemoryFile* GetBuffer() const { return m_buffer.get(); }

private:
    std::string m_name;
    std::unique_ptr<CMemoryFile> m_buffer;
    int m_useCount = 0;
    int m_failures = 0;
    bool m_loaded = false;
};
