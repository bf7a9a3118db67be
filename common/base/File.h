#pragma once

// Files by the game's paths: in the system's ANSI code page, with either separator, in any case. Where the file system
// is stricter than Windows, NativePath makes up for it.

#include "common/base/Bytes.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// No data file comes near this, and a 32-bit process could not hold much more.
constexpr size_t kMaxFileSize = size_t{512} << 20;

/// Nothing if the file cannot be read to its end or is larger than `maxSize`.
std::optional<Bytes> ReadWholeFile(std::string_view path, size_t maxSize = kMaxFileSize);
/// The same into `contents`, whose memory serves again where it is large enough: false, with `contents` empty, if the
/// file cannot be read to its end or is larger than `maxSize`.
bool ReadWholeFileInto(std::string_view path, Bytes& contents, size_t maxSize = kMaxFileSize);
/// Told the path of every file that ReadWholeFile opens, on the thread that reads it; null tells nobody. For measuring
/// what a task reads.
using FileReadObserver = void (*)(std::string_view path);
void ObserveFileReads(FileReadObserver observer);
/// Creates or replaces the file; its folder must exist.
bool WriteWholeFile(std::string_view path, ByteView contents);
bool AppendToFile(std::string_view path, ByteView contents);
bool RemoveFile(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
std::optional<uint64_t> FileSize(std::string_view path);
/// Creates the folder and any missing folders above it. True if it exists afterwards.
bool CreateFolders(std::string_view path);
/// The names of the files in the folder, without its subfolders, in no particular order; none if it cannot be read.
std::vector<std::string> ListFiles(std::string_view folder);

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

/// For files too large to hold whole. `mode` is fopen's; null on failure.
FileStream OpenFileStream(std::string_view path, const char* mode);
/// The size of the open file; nothing when it is not a regular file.
std::optional<uint64_t> StreamSize(std::FILE* file);

/// The path as the C library of this system wants it.
std::string NativePath(std::string_view path);

/// Joins with one backslash, unless `folder` is empty or ends with a separator.
std::string JoinPath(std::string_view folder, std::string_view name);
/// What follows the last separator.
std::string_view FileNameOf(std::string_view path);
/// What precedes the last separator; empty if there is none.
std::string_view FolderOf(std::string_view path);
/// The file name's last dot and what follows it; empty if there is none.
std::string_view ExtensionOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);
/// Whether a name from outside, joined to a folder, names something inside that folder: it is not empty and has no
/// root, drive, stream, control character, device name or ".." step.
bool IsContainedPath(std::string_view path);
