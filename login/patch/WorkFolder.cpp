/*
 * Keeps a scratch folder that is emptied when the object is made and removed when it goes.
 * NewFile() only hands out numbered names, and creating the files is left to the caller. Holds()
 * compares resolved paths, so that different spellings of one place are recognised.
 */
#include "login/patch/WorkFolder.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "common/platform/Win32.h"

CWorkFolder::CWorkFolder(std::string_view installFolder)
    : m_path(JoinPath(installFolder, kName)), m_resolved(ResolvedPath(m_path))
{
    CreateDirectoryA(m_path.c_str(), nullptr);
    m_ready = FolderExists(m_path);
    if (m_ready)
        Empty();
}

CWorkFolder::~CWorkFolder()
{
    if (!m_ready)
        return;
    Empty();
    RemoveDirectoryA(m_path.c_str());
}

std::string CWorkFolder::NewFile()
{
    return JoinPath(m_path, Format("%d.tmp", ++m_files));
}

bool CWorkFolder::Holds(std::string_view path) const
{
    const std::string resolved = ResolvedPath(path);
    // A path that cannot be resolved counts as held, so callers refuse it. The added backslash
    // keeps a neighbour such as "~PatchOld" from matching.
    return resolved.empty() || resolved == m_resolved || resolved.starts_with(m_resolved + "\\");
}

void CWorkFolder::Empty() const
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(JoinPath(m_path, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string file = JoinPath(m_path, found.cFileName);
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveFile(file);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

std::string ResolvedPath(std::string_view path)
{
    const std::string text(path);
    std::string resolved(MAX_PATH, '\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const DWORD size =
            GetFullPathNameA(text.c_str(), static_cast<DWORD>(resolved.size()), resolved.data(), nullptr);
        if (size == 0)
            return {};
        // On success the size leaves out the terminating null and is below the buffer's. Otherwise
        // it is the size needed: 300 makes the second attempt use 300 characters, which then
        // yields 299.
        if (size < resolved.size())
        {
            resolved.resize(size);
            std::ranges::replace(resolved, '/', '\\');
            return ToLower(resolved);
        }
        resolved.resize(size);
    }
    return {};
}
