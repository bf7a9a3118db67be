#pragma once

#include "common/base/Bytes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct zip;
struct zip_source;

/// Reads a zip archive. It never writes: where an entry goes is for the caller to say, not for the archive.
class CZipArchive
{
public:
    /// Takes the next piece of an entry; false gives up.
    using Consumer = std::function<bool(ByteView)>;

    /// False afterwards when the file is missing or is no archive.
    explicit CZipArchive(const std::string& path);
    /// An archive held in memory, which it keeps.
    explicit CZipArchive(Bytes contents);
    explicit operator bool() const { return m_archive != nullptr; }

    /// By whole name, ignoring case and the kind of separator.
    std::optional<uint64_t> Find(std::string_view name) const;

    /// True when the whole entry was delivered and matched the archive's checksum.
    bool Read(uint64_t entry, const Consumer& consume) const;

private:
    struct Closer
    {
        void operator()(zip* archive) const;
    };

    void Open(zip_source* source);

    Bytes m_contents;
    std::unique_ptr<zip, Closer> m_archive;
    std::map<std::string, uint64_t> m_entries;
};
