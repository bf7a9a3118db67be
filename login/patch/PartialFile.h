#pragma once

#include "common/base/File.h"

/// A file that gets its name only once it is whole. Until then it lies beside its place under another, and it is
/// removed if it is never committed.
class CPartialFile
{
public:
    explicit CPartialFile(std::string path);
    ~CPartialFile();

    bool Append(ByteView bytes);

    /// Replaces whatever has the name, even if that is read-only. False after any failure so far.
    bool Commit();

private:
    std::string m_path;
    std::string m_temporaryPath;
    FileStream m_stream;
};
