/*
 * Reads, writes, tests and lists files by paths that may use either separator, and takes such
 * paths apart. Whatever goes to the disk first passes through NativePath, which on systems other
 * than Windows rebuilds the path step by step in the spelling found there. FileSize is the basis
 * of FileExists, RemoveFile and the whole-file reads, and CreateFolders builds on FolderExists.
 * The helpers that split names work on the text alone and return views into the caller's path,
 * which must outlive them.
 */
#include "common/base/File.h"

#include "common/base/Text.h"

#include <algorithm>
#include <atomic>
#include <sys/stat.h>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <filesystem>
#endif

namespace
{
constexpr std::string_view kSeparators = "\\/";

bool IsSeparator(char c)
{
    return kSeparators.find(c) != std::string_view::npos;
}

/// Removes the first step of a path, with its separator, and returns it.
std::string_view TakeStep(std::string_view& path)
{
    const std::string_view step = path.substr(0, path.find_first_of(kSeparators));
    // The last step has no separator after it, so the count is held to what is left: "a\b" leaves
    // "b", and "b" leaves nothing.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    return step;
}

#ifdef _WIN32
using FileStatus = struct _stati64;

bool ReadStatus(const std::string& path, FileStatus& status)
{
    return _stati64(path.c_str(), &status) == 0;
}

bool ReadStatus(std::FILE* file, FileStatus& status)
{
    return _fstati64(_fileno(file), &status) == 0;
}

void MakeFolder(const std::string& path)
{
    _mkdir(path.c_str());
}

// The C library's search speaks the ANSI code page, as the game's paths do; the standard library's folder listing
// would take them for another encoding.
std::vector<std::string> ListFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    __finddata64_t found{};
    const intptr_t search = _findfirst64(JoinPath(folder, "*").c_str(), &found);
    // A failed search has no handle, so it must not reach _findclose.
    if (search == -1)
        return names;
    do
    {
        if (!(found.attrib & _A_SUBDIR))
            names.emplace_back(found.name);
    } while (_findnext64(search, &found) == 0);
    _findclose(search);
    return names;
}
#else
using FileStatus = struct stat;

bool ReadStatus(const std::string& path, FileStatus& status)
{
    return stat(path.c_str(), &status) == 0;
}

bool ReadStatus(std::FILE* file, FileStatus& status)
{
    return fstat(fileno(file), &status) == 0;
}

void MakeFolder(const std::string& path)
{
    mkdir(path.c_str(), 0777);
}

/// The spelling that `name` has in `folder`, which is empty or ends with a slash; `name` itself if it is not there.
std::string SpellingIn(const std::string& folder, const std::string& name)
{
    std::error_code error;
    // An exact match needs no listing and wins over other spellings, since a case-sensitive folder
    // can hold both "Map" and "map".
    if (std::filesystem::exists(folder + name, error))
        return name;
    // The added dot makes an empty folder mean the current one.
    for (const auto& entry : std::filesystem::directory_iterator(folder + ".", error))
    {
        if (std::string spelling = entry.path().filename().string(); EqualsNoCase(spelling, name))
            return spelling;
    }
    return name;
}

std::vector<std::string> ListFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        if (entry->is_regular_file(error))
            names.push_back(entry->path().filename().string());
    }
    return names;
}
#endif

std::atomic<FileReadObserver> g_readObserver = nullptr;

bool Write(std::string_view path, const char* mode, ByteView contents)
{
    FileStream file = OpenFileStream(path, mode);
    if (!file)
        return false;
    const bool written =
        contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size();
    // The close writes out what is still buffered and can fail where fwrite did not, so it counts
    // too. It stands first so that it also runs after a short write.
    return std::fclose(file.release()) == 0 && written;
}

/// Windows opens a device for these names, in any folder and with any extension.
bool IsDeviceName(std::string_view step)
{
    // Only the part before the first dot counts, in either letter case: "nul.tar.gz" gives "NUL".
    const std::string stem = ToUpper(Trim(step.substr(0, step.find('.'))));
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")))
        return stem[3] >= '1' && stem[3] <= '9';
    return stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$";
}

/// Windows drops the dots and spaces that end a step, so ".. " climbs just as ".." does.
bool IsParentStep(std::string_view step)
{
    // A step such as "..." also counts, while "..a" is an ordinary name.
    return step.starts_with("..") && step.find_first_not_of(". ") == std::string_view::npos;
}
} // namespace

std::optional<Bytes> ReadWholeFile(std::string_view path, size_t maxSize)
{
    Bytes contents;
    if (!ReadWholeFileInto(path, contents, maxSize))
        return std::nullopt;
    return contents;
}

bool ReadWholeFileInto(std::string_view path, Bytes& contents, size_t maxSize)
{
    contents.clear();
    // The size is taken before the file is opened: a file that shrinks in between fails the read
    // below, and one that grows is read only up to this size.
    const std::optional<uint64_t> size = FileSize(path);
    if (!size || *size > maxSize)
        return false;
    const FileStream file = OpenFileStream(path, "rb");
    if (!file)
        return false;
    // One load into a local makes sure that the observer tested is the one called, even if another
    // thread replaces it meanwhile.
    if (const FileReadObserver observer = g_readObserver)
        observer(path);

    contents.resize(static_cast<size_t>(*size));
    if (!contents.empty() && std::fread(contents.data(), 1, contents.size(), file.get()) != contents.size())
    {
        contents.clear();
        return false;
    }
    return true;
}

void ObserveFileReads(FileReadObserver observer)
{
    g_readObserver = observer;
}

bool WriteWholeFile(std::string_view path, ByteView contents)
{
    return Write(path, "wb", contents);
}

bool AppendToFile(std::string_view path, ByteView contents)
{
    return Write(path, "ab", contents);
}

bool RemoveFile(std::string_view path)
{
    // The check keeps folders out, since remove can delete an empty folder on some systems.
    return FileExists(path) && std::remove(NativePath(path).c_str()) == 0;
}

bool FileExists(std::string_view path)
{
    return FileSize(path).has_value();
}

bool FolderExists(std::string_view path)
{
    // The Windows C library wants a separator after a drive and after nothing else.
    while (path.size() > 1 && IsSeparator(path.back()) && path[path.size() - 2] != ':')
        path.remove_suffix(1);
    FileStatus status{};
    return ReadStatus(NativePath(path), status) && S_ISDIR(status.st_mode);
}

std::optional<uint64_t> FileSize(std::string_view path)
{
    FileStatus status{};
    // Folders and devices have no size here, which is why FileExists is false for them; an empty
    // file gives 0, which still counts as existing.
    if (!ReadStatus(NativePath(path), status) || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_size;
}

std::optional<uint64_t> StreamSize(std::FILE* file)
{
    FileStatus status{};
    if (!ReadStatus(file, status) || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_size;
}

bool CreateFolders(std::string_view path)
{
    if (FolderExists(path))
        return true;
    // For "a\b\c" this goes up to "a\b" and then "a", and stops where nothing precedes the last
    // separator. Parents come first because MakeFolder makes a single level. The result is not
    // needed, since the last check decides.
    if (const std::string_view parent = FolderOf(path); !parent.empty())
        CreateFolders(parent);
    MakeFolder(NativePath(path));
    return FolderExists(path);
}

std::vector<std::string> ListFiles(std::string_view folder)
{
    return ListFilesIn(NativePath(folder));
}

FileStream OpenFileStream(std::string_view path, const char* mode)
{
    return FileStream(std::fopen(NativePath(path).c_str(), mode));
}

std::string NativePath(std::string_view path)
{
#ifdef _WIN32
    return std::string(path);
#else
    std::string native;
    while (!path.empty())
    {
        // Looked up before TakeStep, which removes the separator. A leading separator gives an
        // empty step and so keeps its slash, and "Data\Map" becomes "data/map" where the disk
        // spells it so.
        const bool hasSeparator = path.find_first_of(kSeparators) != std::string_view::npos;
        if (const std::string_view step = TakeStep(path); !step.empty())
            native += SpellingIn(native, std::string(step));
        if (hasSeparator)
            native += '/';
    }
    return native;
#endif
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && !IsSeparator(path.back()))
        path += '\\';
    return path.append(name);
}

std::string_view FileNameOf(std::string_view path)
{
    const size_t separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view FolderOf(std::string_view path)
{
    const size_t separator = path.find_last_of(kSeparators);
    return path.substr(0, separator == std::string_view::npos ? 0 : separator);
}

std::string_view ExtensionOf(std::string_view path)
{
    const std::string_view name = FileNameOf(path);
    // Without a dot rfind gives npos, which min turns into an empty result. Searching the file
    // name alone keeps out a dot in a folder: "v1.2\readme" has no extension.
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view WithoutExtension(std::string_view path)
{
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

bool IsContainedPath(std::string_view path)
{
    // The colon stands for drives and streams alike. The cast keeps bytes from 128 up, negative
    // where char is signed, from passing for control characters.
    const auto isForbidden = [](char c) { return c == ':' || static_cast<uint8_t>(c) < ' '; };
    if (path.empty() || IsSeparator(path.front()) || std::any_of(path.begin(), path.end(), isForbidden))
        return false;
    while (!path.empty())
    {
        if (const std::string_view step = TakeStep(path); IsParentStep(step) || IsDeviceName(step))
            return false;
    }
    return true;
}
