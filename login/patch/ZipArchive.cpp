#include "login/patch/ZipArchive.h"

#include "common/base/Text.h"

#include <algorithm>
#include <zip.h>

namespace
{
/// Under the size from which a block gets pages of its own from the system, fresh for every entry read.
constexpr size_t kBufferSize = 32 * 1024;

std::string KeyOf(std::string_view name)
{
    std::string key = ToLower(name);
    std::ranges::replace(key, '/', '\\');
    return key;
}
} // namespace

void CZipArchive::Closer::operator()(zip* archive) const
{
    zip_discard(archive);
}

CZipArchive::CZipArchive(const std::string& path)
{
    Open(zip_source_win32a_create(path.c_str(), 0, -1, nullptr));
}

CZipArchive::CZipArchive(Bytes contents) : m_contents(std::move(contents))
{
    // An empty file holds no archive, as an empty file on disk does not: memory would open as one without entries.
    if (!m_contents.empty())
        Open(zip_source_buffer_create(m_contents.data(), m_contents.size(), 0, nullptr));
}

void CZipArchive::Open(zip_source_t* source)
{
    m_archive.reset(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr);
    if (!m_archive)
    {
        zip_source_free(source);
        return;
    }

    for (zip_int64_t entry = 0; entry < zip_get_num_entries(m_archive.get(), 0); ++entry)
    {
        // Names are in the game's code page, like the patch list's.
        if (const char* name = zip_get_name(m_archive.get(), entry, ZIP_FL_ENC_RAW))
            m_entries.emplace(KeyOf(name), entry);
    }
}

std::optional<uint64_t> CZipArchive::Find(std::string_view name) const
{
    const auto found = m_entries.find(KeyOf(name));
    return found == m_entries.end() ? std::nullopt : std::optional(found->second);
}

bool CZipArchive::Read(uint64_t entry, const Consumer& consume) const
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_archive.get(), entry, 0),
                                                                  zip_fclose);
    Bytes buffer(kBufferSize);
    while (file)
    {
        const zip_int64_t size = zip_fread(file.get(), buffer.data(), buffer.size());
        if (size <= 0)
            return size == 0;
        if (!consume(ByteView(buffer).first(static_cast<size_t>(size))))
            break;
    }
    return false;
}
