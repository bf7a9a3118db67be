#pragma once

#include "client/engine/graphics/resource/LoadItem.h"

/// The whole file of a load request, with a read position.
using CFileBuffer = CMemoryFile;

/// One file for CBackgroundLoader to load.
///
/// Its maker pushes it into GlobalRequestQueue(), keeps it alive until it is ready or the loader has been stopped, and
/// uses its result only while IsReady().
class CLoadRequest : public CLoadItem
{
public:
    explicit CLoadRequest(std::string_view fileName) : CLoadItem(fileName) {}

    /// Parses the file on a loader thread; must not touch the device. It is called again after a failure, with the
    /// file rewound, so it replaces what an earlier call parsed and never appends to it.
    virtual bool Load(CFileBuffer& file) = 0;

    /// Makes the device objects, on the main thread, with GetBuffer() still present. True makes the request ready.
    virtual bool Finish() = 0;

    /// The full path of the file.
    const std::string& GetFileName() const { return GetPath(); }

    bool IsReady() const { return m_ready; }

private:
    bool OnParse(CMemoryFile& file) final { return Load(file); }
    void OnComplete() final { m_ready = Finish(); }

    bool m_ready = false;
};
