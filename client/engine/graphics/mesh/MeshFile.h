#pragma once

#include "common/base/Bytes.h"

#include <string_view>

/// A mesh file, read whole and handed out piece by piece. Unlike the other whole-file readers it tells the player
/// about a file that is not there.
class CMeshFile
{
public:
    CMeshFile() = default;
    CMeshFile(const CMeshFile&) = delete;
    CMeshFile& operator=(const CMeshFile&) = delete;

    /// A file that cannot be opened shows its name in a message box. That, or a failed read, leaves no data. The
    /// memory of the last file's bytes serves the next.
    void Open(std::string_view name);

    /// Copies the next bytes; when too few remain, copies nothing and keeps its place.
    bool Read(MutableByteView destination);

    /// The bytes that `Read` has not handed out.
    ByteView Remaining() const { return m_remaining; }

private:
    Bytes m_data;
    ByteView m_remaining;
};
