#pragma once

// A private copy of the sample install, for a client that writes into its data folder.

#include "tests/support/TempFolder.h"

#include <string>
#include <string_view>

namespace test
{
/// The sample install mirrored into a folder of its own. Its files are links to the shared ones, so a file that is
/// to change must be unlinked and written anew; the few files that the client rewrites in place are copies, and what
/// the client adds (screenshots, guild marks) stays in this folder.
class CInstallCopy
{
public:
    CInstallCopy();

    /// The copy's folder, or a path inside it.
    std::string Path(std::string_view relativePath = {}) const { return m_folder.Path(relativePath); }

private:
    CTempFolder m_folder;
};
} // namespace test
