/*
 * Packs named files into zip archives in memory and builds the list that describes them.
 * WritePatchSite groups the patched files by archive, zips each group and adds one more archive
 * that holds the list from WritePatchList. A failed libzip call that is checked ends the work with
 * an exception, so no partial archive is returned.
 */
#include "tools/sample/writers/PatchWriter.h"

#include "common/base/ByteWriter.h"
#include "common/base/digest/Crc32.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <zip.h>

namespace sample
{
namespace
{
constexpr size_t kFileNameSize = 200;
constexpr size_t kArchiveNameSize = 52;
/// 1 January 2000, so that the bytes do not depend on the day.
constexpr zip_uint16_t kDosDate = 20 << 9 | 1 << 5 | 1;

void Require(bool condition)
{
    if (!condition)
        throw std::runtime_error("cannot write a zip archive");
}
} // namespace

Bytes WriteZip(const Files& entries)
{
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
    Require(archive);
    // A successful open takes over the caller's reference, and zip_close releases it. This second
    // reference keeps the buffer alive for reading afterwards and is the one that `memory` frees.
    // It is taken only after the check, because a failed open leaves the first reference with the
    // caller.
    zip_source_keep(memory.get());
    for (const auto& [name, contents] : entries)
    {
        // Zip names use forward slashes. Names that differ only in their slashes become equal
        // here, and adding the second one then fails.
        std::string stored = name;
        std::ranges::replace(stored, '\\', '/');
        // libzip does not copy the contents; it reads them during zip_close, so `entries` must
        // stay unchanged until then.
        const zip_int64_t entry =
            zip_file_add(archive, stored.c_str(), zip_source_buffer(archive, contents.data(), contents.size(), 0), 0);
        Require(entry >= 0 && zip_file_set_dostime(archive, entry, 0, kDosDate, 0) == 0);
    }

    zip_stat_t status;
    // The order matters: closing writes the archive into the buffer, and only then are its size
    // and bytes final.
    Require(zip_close(archive) == 0 && zip_source_stat(memory.get(), &status) == 0 &&
            zip_source_open(memory.get()) == 0);
    Bytes file(static_cast<size_t>(status.size));
    Require(zip_source_read(memory.get(), file.data(), file.size()) == std::ssize(file));
    return file;
}

Bytes WritePatchList(uint32_t version, std::span<const PatchedFile> files)
{
    CByteWriter out;
    out.Text("PAT2").U32(version).U32(static_cast<uint32_t>(files.size()));
    for (const PatchedFile& file : files)
    {
        out.FixedText(file.name, kFileNameSize).FixedText(file.archive, kArchiveNameSize);
        // Size and checksum are those of the unpacked contents, not of the zip entry.
        out.U32(static_cast<uint32_t>(file.contents.size())).U32(Crc32Buffer(file.contents)).U32(file.version);
    }
    return out.Take();
}

Files WritePatchSite(uint32_t version, std::span<const PatchedFile> files)
{
    std::map<std::string, Files> archives;
    // The maps sort by name, so the order of `files` affects the list but not the order of entries
    // within an archive.
    for (const PatchedFile& file : files)
        archives[file.archive][file.name] = file.contents;

    Files site{{"PatchInfoV2.zip", WriteZip({{"PatchInfoV2", WritePatchList(version, files)}})}};
    for (const auto& [name, entries] : archives)
        site[name + ".zip"] = WriteZip(entries);
    return site;
}
} // namespace sample
