/*
 * Prepares the client's world for a zone: the scripts, the hour, the screen effects, the map, the
 * zone's music or mineral veins, and the mini map. LoadGameScripts runs these steps in order and
 * works on shared managers and on the static state of CSceneLayer. It answers 1 when it reaches
 * its end, and 0 when the zone has no entry or the player's own creature or character data is
 * absent. A 0 undoes nothing: the steps taken before it keep their effect.
 */
#include "client/game/process/ZoneEntry.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/WorldServices.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/tables/MineralVeinMap.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "common/base/Format.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Unlocked and switched off at each entry while a post effect exists, even for a zone that has no
// entry in the table.
constexpr ScreenEffect kEffectsOffOnEntry[] = {ScreenEffect::AfterImage, ScreenEffect::Saturation2,
                                               ScreenEffect::Negative};

// These names become part of the sound files' names, as in "BG Client - Waiting room.ogg", so
// changing one changes the file that is looked for.
constexpr char kWaitingRoom[] = "Waiting room";
constexpr char kDeathMatch[] = "Death match";
constexpr char kConquest[] = "Conquer";
constexpr char kMinutesLeft[] = "5 minutes remain";

/// The number at the start of the version file; nothing when it is missing or holds none.
std::optional<int32_t> ReadVersionFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(file), {});
    // The file is read as binary, so carriage returns arrive here too. They are skipped by hand
    // because `from_chars` does not step over blanks.
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return std::nullopt;
    int32_t version = 0;
    // Reading stops at the first character that is not a digit, so "12 beta" gives 12. A number
    // too large for 32 bits is an error and counts as no version.
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), version);
    if (error != std::errc{})
        return std::nullopt;
    return version;
}

// Both helpers below test the result for null, so a sound that cannot be had is left out without
// stopping the zone's entry.
CStreamingSound* BattleSound(const std::string& folder, const char* name)
{
    return CSoundMgr::GetInstance().GetStreamingSound(folder + "\\sound\\am\\BG Client\\BG Client - " + name + ".ogg");
}

void StopBattleSound(const std::string& folder, const char* name)
{
    if (CStreamingSound* sound = BattleSound(folder, name))
        sound->Stop();
}

void LoopBattleSound(const std::string& folder, const char* name)
{
    if (CStreamingSound* sound = BattleSound(folder, name))
    {
        sound->SetLooping(true);
        sound->Play();
    }
}

// A looping track plays until it is stopped, so a battle zone first stops the tracks named in its
// case; otherwise two would sound together.
void AddZoneExtras(const ZoneEntry& entry, const std::string& folder)
{
    switch (entry.extra)
    {
    case ZoneExtra::None:
        break;
    case ZoneExtra::MineralVeins:
        CMineralVeinMap::GetInstance().Load(folder + "\\MineralVein8.gsf");
        break;
    case ZoneExtra::DeathMatch:
        StopBattleSound(folder, kWaitingRoom);
        LoopBattleSound(folder, kDeathMatch);
        break;
    case ZoneExtra::WaitingRoom:
        StopBattleSound(folder, kMinutesLeft);
        StopBattleSound(folder, kConquest);
        StopBattleSound(folder, kDeathMatch);
        LoopBattleSound(folder, kWaitingRoom);
        break;
    case ZoneExtra::Conquest:
        StopBattleSound(folder, kWaitingRoom);
        LoopBattleSound(folder, kConquest);
        break;
    case ZoneExtra::CastleMusic:
        CBgmMgr::GetInstance().PlayMusic(folder + "\\sound\\Bgm\\bground.ogg", MusicType::Loop);
        break;
    }
}

// Chooses among the NPCs that the manager holds, so the zone's NPC script must be loaded first.
// Only x and z of `position` count. The script's positions are multiplied by `kNpcScriptScale` on
// their way into the world.
void PlaceNpcsAround(const CVector3& position)
{
    CCreatureManager& creatures = GetCreatureMgr();
    for (const CNPCInfo* npc : FindNpcsToPlace(CNPCMgr::GetInstance().GetNPCs(), position.x, position.z))
        creatures.AddCreature(npc->id, npc->name, npc->modelFile, npc->position * kNpcScriptScale, npc->direction,
                              false, 0);
}
} // namespace

int LoadGameScripts(int32_t zone)
{
    CClientApp& app = GetClientApp();
    CGameData& data = GetGameData();
    const std::string& folder = app.GetDataFolder();
    const char* language = LanguageFolderCode(app.GetDisplay().language);

    // Without the file the version already held stays.
    if (const auto version = ReadVersionFile(folder + "\\VersionInfo.dat"))
        app.SetClientVersion(*version);
    if (data.cursor.resources == 0)
        app.ShowSystemCursor(false);

    // Set before the map is loaded, so the step stands at kScriptsLoaded even when the function
    // later answers 0.
    data.characterSelect.step = EntryStep::kScriptsLoaded;
    CSceneLayer::SceneMode = CSceneLayer::kGameWorld;

    // Must come before PlaceNpcsAround at the end, which reads the same manager.
    CNPCMgr::GetInstance().Load(folder + "\\Language\\" + language + "\\NPCScript.mcf", zone);
    CSceneLayer::HourOfDay = static_cast<float>(ZoneStartHour(zone));

    if (CPostEffect* effects = CSceneLayer::GetPostEffect())
        for (const ScreenEffect effect : kEffectsOffOnEntry)
        {
            effects->SetLocked(effect, false);
            effects->SetEffect(effect, false);
        }

    // A zone without an entry ends here: its NPC script and hour are already in force, but the
    // scene layer and the mini map stay as they were.
    const auto entry = FindZoneEntry(zone);
    if (!entry)
        return 0;
    if (CSceneLayer* layer = data.GetSceneLayer())
    {
        // The files go by the entry's `mapZone`, not by `zone`, so zones can share a map. A
        // `mapZone` of 3 loads "Zone3.y3s".
        const std::string number = std::to_string(entry->mapZone);
        layer->ChangeZone(entry->mode == 1, folder + "\\Zone" + number + ".y3s", "Zone" + number,
                          CVector3{entry->lowerX, 0, entry->lowerZ}, CVector3{entry->upperX, 0, entry->upperZ});
    }
    ResetTerrainSectors();
    AddZoneExtras(*entry, folder);

    CCreatureManager& creatures = GetCreatureMgr();
    creatures.ClearVehicleMap();
    if (CGameScene* scene = GetGameScene())
    {
        if (CMiniMapDlg* map = scene->GetMiniMapDlg())
        {
            // The old tiles go first, so that those of the former map do not stay beside the new
            // ones.
            map->UnloadTiles();
            map->LoadTiles();
        }
        if (CGUIWindow* status = scene->GetWindow<CStatusDlg>())
            status->Show(true);
    }
    CSceneLayer::HourStep = 0;
    CSceneLayer::ResetTerrainCells();

    // Both the creature and its character data must exist. Without them the answer is 0, though
    // the map has already changed.
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* own = creatures.GetCreature(ownId);
    if (!own || !creatures.GetCharDataMgr().GetCharData(ownId))
        return 0;

    // After a relogin the NPCs are placed around the character and the skill tooltip script is not
    // loaded; otherwise the script is loaded and no NPC is placed here. A missing script object
    // still gives 1.
    if (data.account.relogin != 0)
    {
        const CVector3 position = own->GetPosition();
        PlaceNpcsAround({position.x, 0, position.z});
    }
    else if (CSkillTooltipScript* script = CSkillTooltipScript::GetInstance())
        script->LoadScript(folder + "\\Language\\" + language + "\\SkillScriptEx.gsf");
    return 1;
}
