#pragma once

#include "client/engine/sound/format/AmbienceFile.h"
#include "client/engine/sound/format/BgmFile.h"

/// The records of the current zone's ambience or music file.
template <typename Record>
class CZoneSoundData
{
public:
    /// A missing or malformed file is shown to the player and leaves the data as it is.
    /// The sounds that the file names are looked for in its own folder.
    bool Load(std::string_view path);
    void Clear() { m_records.clear(); }

    std::optional<RecordHit<Record>> FindRecord(const CVector3& position) const
    {
        return FindRecordAt(m_records, position);
    }

    std::string PathOf(std::string_view soundFile) const { return std::string(m_folder).append(soundFile); }
    /// The same path made in the string's own storage, which a frame that finds the same sound needs no new block for.
    void AssignPathOf(std::string& path, std::string_view soundFile) const { path.assign(m_folder).append(soundFile); }
    /// Whether `path` is what `PathOf` makes of the sound file.
    bool IsPathOf(std::string_view path, std::string_view soundFile) const
    {
        return path.size() == m_folder.size() + soundFile.size() && path.starts_with(m_folder) &&
               path.ends_with(soundFile);
    }

private:
    std::vector<Record> m_records;
    std::string m_folder;
};

using CAmbienceData = CZoneSoundData<AmbienceRecord>;
using CBgmData = CZoneSoundData<BgmRecord>;
