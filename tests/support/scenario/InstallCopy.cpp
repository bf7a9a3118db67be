/*
 * Mirrors the sample install with hard links, and with real copies where the client writes in
 * place or a link cannot be made.
 */
#include "tests/support/scenario/InstallCopy.h"

#include "tests/support/Environment.h"

#include <filesystem>

namespace test
{
namespace
{
namespace fs = std::filesystem;

/// Files that the client rewrites in place, which must not reach the shared install through a link.
bool IsWrittenByClient(const fs::path& relative)
{
    // The generic form has forward slashes on Windows too, so the folder prefix matches.
    const std::string name = relative.generic_string();
    return name == "ClientOption.dat" || name.starts_with("GuildBMP/");
}
} // namespace

CInstallCopy::CInstallCopy()
{
    const fs::path from = SampleInstall();
    const fs::path to = m_folder.Path();
    // The walk gives a folder before its contents, so the target folder exists when its files
    // come.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from))
    {
        const fs::path relative = entry.path().lexically_relative(from);
        if (entry.is_directory())
        {
            fs::create_directories(to / relative);
            continue;
        }
        // Receives the error instead of an exception, so that a failed link falls back to copying.
        std::error_code linkFailed;
        if (!IsWrittenByClient(relative))
            fs::create_hard_link(entry.path(), to / relative, linkFailed);
        if (IsWrittenByClient(relative) || linkFailed)
            fs::copy_file(entry.path(), to / relative);
    }
}
} // namespace test
