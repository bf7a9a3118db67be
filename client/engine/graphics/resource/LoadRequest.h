#pragma once

#include "common/base/MemoryFile.h"

#include <memory>
#include <string>
#include <string_view>

/// The whole file of a load request, with a read position.
using CFileBuffer = CMemoryFile;

/// One file for CBackgroundLoader to load.
///
/// Its maker pushes it into GlobalRequestQueue(), keeps it alive until it is ready or the loader has been stopped, and
/// uses its result only while IsReady().
class CLoadRequest
{
public:
    explicit CLoadRequest(std::string_view fileName) : m_fileName(fileName) {}
    CLoadRequest(const CLoadRequest&) = delete;
    CLoadRequest& operator=(const CLoadRequest&) = delete;
    virtual ~CLoadRequest() = default;

    /// Parses the file on a loader thread; must not touch the device. It is called again after a failure, with the
    /// file rewound, so it replaces what an earlier call parsed and never appends to it.
    virtual bool Load(CFileBuffer& file) = 0;

    /// Makes the device objects, on the main thread, with GetBuffer() still present. True makes the request ready.
    virtual bool Finish() = 0;

    /// The full path of the file.
    const std::string& GetFileName() const { return m_fileName; }

    bool IsReady() const { return m_ready; }

    // The stages of loading, which CBackgroundLoader runs in this order.
    bool ReadFile();
    bool Parse();
    void Complete();

    /// Counts a failed Parse() and returns how many there have been.
    int CountFailure() { return ++m_failures; }
    void FreeBuffer() { m_buffer.reset(); }

protected:
    /// The bytes of the file; null except between ReadFile() and the end of loading.
    CFileBuffer* GetBuffer() const { return m_buffer.get(); }

private:
    std::string m_fileName;
    std::unique_ptr<CFileBuffer> m_buffer;
    int m_failures = 0;
    bool m_ready = false;
};
