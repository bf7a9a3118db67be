/*
 * Reads, writes and applies the client's options record. Loading and saving both go through
 * ApplyOptions, which stores the record and derives the effect switches from it, so these never
 * lag behind the options.
 */
#include "client/core/GameData.h"
#include "client/engine/sound/AmbienceMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/game/control/CharacterControl.h"
#include "client/ui/notice/NoticeMgr.h"
#include "common/base/File.h"

#include <cstdio>

bool CGameData::LoadOptions(const std::string& path)
{
    // Defaults apply first, so a failed load never leaves earlier options in force.
    ApplyOptions({});
    if (const FileStream file = OpenFileStream(path, "rb"))
    {
        std::array<uint8_t, kClientOptionsSize> bytes{};
        // Bytes beyond the record size are ignored; a record that the parser rejects is replaced
        // by the defaults like a short one.
        if (std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size())
            if (const std::optional<ClientOptions> options = ParseClientOptions(bytes))
            {
                ApplyOptions(*options);
                return true;
            }
    }
    // A missing or short file is replaced by the defaults at once, and the audio takes their volumes.
    const ClientOptions defaults;
    CSoundMgr::GetInstance().SetVolume(defaults.effectVolume);
    CBgmMgr::GetInstance().SetLevel(defaults.musicVolume);
    CAmbienceMgr::GetInstance().SetLevel(defaults.ambienceVolume);
    SaveOptions(path, defaults);
    return false;
}

bool CGameData::SaveOptions(const std::string& path, const ClientOptions& record)
{
    // Applied before writing, so the options take effect even when the file cannot be written and
    // false is returned.
    ApplyOptions(record);
    const std::array<uint8_t, kClientOptionsSize> bytes = SerializeClientOptions(record);
    const FileStream file = OpenFileStream(path, "wb");
    // The flush matters because fwrite may only have filled the buffer, and a full disk would show
    // up later.
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
           std::fflush(file.get()) == 0;
}

void CGameData::ApplyOptions(const ClientOptions& options)
{
    // Without tips, the tip on show goes too, and not only those still to come.
    if (options.tips == 0 && CNoticeMgr::HasInstance())
        CNoticeMgr::GetInstance().DropPagesOf(NoticeColour::kTip);
    m_options = options;
    m_effectSwitches = DeriveEffectSwitches(options.effectRelations);
    m_statusEffectSwitches = DeriveStatusEffectSwitches(options.statusEffectView);
    // Without a character control, only the switches stored above are updated.
    if (CCharacterControl* control = FindCharacterControl())
        for (size_t relationClass = 0; relationClass < control->statusEffectDisplay.first.size(); ++relationClass)
        {
            control->statusEffectDisplay.first[relationClass] = m_statusEffectSwitches.first[relationClass] ? 1 : 0;
            control->statusEffectDisplay.second[relationClass] = m_statusEffectSwitches.second[relationClass] ? 1 : 0;
        }
}
