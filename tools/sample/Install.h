#pragma once

#include "common/base/Bytes.h"

#include <map>
#include <mutex>
#include <string>

namespace sample
{
/// The sample install while the recipes fill it. Paths are relative, with either separator; failures are thrown.
class CInstall
{
public:
    explicit CInstall(std::string contentFolder);

    /// Each path may be written once, whatever its case.
    void Write(std::string_view path, Bytes contents);
    void Write(std::string_view path, std::string_view text);
    /// Writes the same file into the folder of each language that the install offers.
    void WriteLanguageFile(std::string_view name, const Bytes& contents);

    /// A text source from tools/sample/content.
    std::string Content(std::string_view path) const;
    /// The paths, for Content, of the sources in one folder, in name order.
    std::vector<std::string> ListContent(std::string_view folder) const;

    void SaveTo(std::string_view folder) const;

private:
    struct Entry
    {
        std::string path; ///< A folder's ends with a separator.
        Bytes contents;
    };

    std::string m_contentFolder;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries; ///< By lower-case path.
};
} // namespace sample
