#pragma once

#include "common/base/Bytes.h"

#include <string>

namespace test
{
/// A new, empty folder that is removed with all it holds.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    /// The folder itself, or a path inside it.
    std::string Path(std::string_view relativePath = {}) const;

    /// Writes a file, with any folders above it, and gives its full path.
    std::string Write(std::string_view relativePath, ByteView contents) const;
    std::string Write(std::string_view relativePath, std::string_view text) const;

private:
    std::string m_path;
};
} // namespace test
