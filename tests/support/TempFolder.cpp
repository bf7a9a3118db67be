/*
 * Makes a uniquely named folder under the system's temporary one and deletes it with the object.
 * Relative paths resolve against that folder.
 */
#include "tests/support/TempFolder.h"

#include "common/base/File.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace test
{
CTempFolder::CTempFolder()
{
    std::random_device random;
    // create_directory gives false when the name is already taken, so another is drawn; other
    // errors throw.
    do
        m_path = (std::filesystem::temp_directory_path() / ("test-" + std::to_string(random()))).string();
    while (!std::filesystem::create_directory(m_path));
}

CTempFolder::~CTempFolder()
{
    // With an error code to fill, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTempFolder::Path(std::string_view relativePath) const
{
    return relativePath.empty() ? m_path : JoinPath(m_path, relativePath);
}

std::string CTempFolder::Write(std::string_view relativePath, ByteView contents) const
{
    const std::string path = Path(relativePath);
    if (!CreateFolders(FolderOf(path)) || !WriteWholeFile(path, contents))
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string CTempFolder::Write(std::string_view relativePath, std::string_view text) const
{
    return Write(relativePath, AsBytes(text));
}
} // namespace test
