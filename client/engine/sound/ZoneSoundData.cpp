/*
 * Loads a zone's ambience or music records, with the parser and the failure text picked by record
 * type. Records and folder change only after the file has parsed.
 */
#include "client/engine/sound/ZoneSoundData.h"

#include "common/base/File.h"
#include "common/platform/SystemBox.h"

namespace
{
template <typename Record>
struct FileKind;

template <>
struct FileKind<AmbienceRecord>
{
    static constexpr auto kParse = ParseAmbienceFile;
    static constexpr char kFailureText[] = "Ambience파일을 여는데 실패!!";
};

template <>
struct FileKind<BgmRecord>
{
    static constexpr auto kParse = ParseBgmFile;
    static constexpr char kFailureText[] = "BGM파일을 여는데 실패!!";
};
} // namespace

template <typename Record>
bool CZoneSoundData<Record>::Load(std::string_view path)
{
    const auto file = ReadWholeFile(path);
    auto records = file ? FileKind<Record>::kParse(*file) : std::nullopt;
    if (!records)
    {
        ShowSystemBox(FileKind<Record>::kFailureText, "파일에러");
        return false;
    }

    m_records = std::move(*records);
    // The separator stays: data/zone/a.txt gives data/zone/, so PathOf can append a name directly.
    m_folder = path.substr(0, path.size() - FileNameOf(path).size());
    return true;
}

// Load is defined only here, so each record type in use needs its instantiation.
template class CZoneSoundData<AmbienceRecord>;
template class CZoneSoundData<BgmRecord>;
