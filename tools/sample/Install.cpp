/*
 * Gathers the sample install in memory and puts it on disk in one pass. The Write overloads and
 * WriteLanguageFile all end in one map, guarded by a mutex because recipes fill it from several
 * threads. Content and ListContent read the source folder and leave the map alone. SaveTo walks
 * the map without taking the lock, so it must run after the last writer has finished.
 */
#include "tools/sample/Install.h"

#include "common/base/File.h"
#include "common/base/Text.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace sample
{
CInstall::CInstall(std::string contentFolder) : m_contentFolder(std::move(contentFolder)) {}

void CInstall::Write(std::string_view path, Bytes contents)
{
    Entry entry{std::string(path), std::move(contents)};
    std::ranges::replace(entry.path, '/', '\\');
    // "Tip/A.dat" and "tip\a.dat" both give the key "tip\a.dat", so the second one throws; the
    // entry keeps the spelling of the first.
    const std::string key = ToLower(entry.path);

    const std::scoped_lock lock(m_mutex);
    if (!m_entries.emplace(key, std::move(entry)).second)
        throw std::runtime_error(std::string(path) + " is written twice");
}

void CInstall::Write(std::string_view path, std::string_view text)
{
    Write(path, ToBytes(text));
}

void CInstall::WriteLanguageFile(std::string_view name, const Bytes& contents)
{
    // The options program always selects the second.
    for (const char* folder : {"Language\\ENG", "Language\\CHS"})
        Write(JoinPath(folder, name), contents);
}

std::string CInstall::Content(std::string_view path) const
{
    const auto contents = ReadWholeFile(JoinPath(m_contentFolder, path));
    if (!contents)
        throw std::runtime_error("cannot read the source " + std::string(path));
    return std::string(AsText(*contents));
}

std::vector<std::string> CInstall::ListContent(std::string_view folder) const
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(JoinPath(m_contentFolder, folder)))
    {
        if (entry.is_regular_file())
            paths.push_back(JoinPath(folder, entry.path().filename().string()));
    }
    // A directory iterator promises no order, and recipes must give the same bytes on each run.
    std::ranges::sort(paths);
    return paths;
}

void CInstall::SaveTo(std::string_view folder) const
{
    if (!CreateFolders(folder))
        throw std::runtime_error("cannot create " + std::string(folder));

    // In name order, so that a folder which the recipes spell in two cases always gets the same one.
    for (const auto& [key, entry] : m_entries)
    {
        const std::string path = JoinPath(folder, entry.path);
        // A path that ends with a separator stands for a bare folder: it is created and no file is
        // written.
        if (!CreateFolders(FolderOf(path)) || !(path.ends_with('\\') || WriteWholeFile(path, entry.contents)))
            throw std::runtime_error("cannot write " + path);
    }
}
} // namespace sample
