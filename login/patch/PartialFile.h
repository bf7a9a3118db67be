#pragma once

#include "common/base/File.h"

/// A file that gets its name only once it is whole. Until then it is written under a temporary name, which it removes
/// if it is never committed.
class CPartialFile
{
public:
    /// The temporary file must be on the same volume, so that the commit is a rename.
    CPartialFile(std::string path, std::string temporaryPath);
    ~CPartialFile();
    CPartialFile(const CPartialFile&) = delete;
    CPartialFile& operator=(const CPartialFile&) = delete;

    bool Append(ByteView bytes);

    /// Replaces whatever has the name, even if that is read-only. False after any failure so far.
    bool Commit();

private:
    std::string m_path;
    std::string m_temporaryPath;
    FileStream m_stream;
};
