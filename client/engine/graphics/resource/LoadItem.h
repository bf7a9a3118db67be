#pragma once

#include "common/base/MemoryFile.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

/// A file on its way through a CLoadPipeline: its path, its bytes while it loads, and its failed parses.
class CLoadItem
{
public:
    CLoadItem(const CLoadItem&) = delete;
    CLoadItem& operator=(const CLoadItem&) = delete;
    virtual ~CLoadItem() = default;

    // The stages of loading, which a loader runs in this order. Parse() starts from the first byte every time.
    bool ReadFile();
    bool Parse();
    void Complete();

    /// Counts a failed Parse() and returns how many there have been.
    int CountFailure() { return ++m_failures; }
    void FreeBuffer() { m_buffer.reset(); }

    /// Called by a loader that drops the item: its file could not be read or parsed, or no queue would take it. The
    /// item then never completes; its users stop waiting for it.
    void GiveUp()
    {
        FreeBuffer();
        m_givenUp.store(true, std::memory_order_release);
    }
    /// May be asked on any thread.
    bool IsGivenUp() const { return m_givenUp.load(std::memory_order_acquire); }

protected:
    explicit CLoadItem(std::string_view path = {}) : m_path(path) {}

    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string_view path) { m_path = path; }

    /// The bytes of the file; null except between ReadFile() and the end of loading.
    CMemoryFile* GetBuffer() const { return m_buffer.get(); }

private:
    virtual bool OnParse(CMemoryFile& file) = 0;
    virtual void OnComplete() = 0;

    std::string m_path;
    std::unique_ptr<CMemoryFile> m_buffer;
    int m_failures = 0;
    std::atomic<bool> m_givenUp = false;
};
