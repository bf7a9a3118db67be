// The character-select backdrop: the small world in which the account's five characters stand, and its frame.

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/FigurePlaces.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/charselect/SlotFigures.h"
#include "client/scene/loading/LoadingScreen.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/GameTimers.h"

#include <array>

namespace
{
/// The backdrop stands in the evening, whatever hour the zone's own file gives; the skill use's daylight test reads
/// the same hour.
constexpr float kBackdropHour = 18.0f;
constexpr char kZoneName[] = "Zone15";
constexpr CVector3 kBoundsMin = {47313, 0, 18492};
constexpr CVector3 kBoundsMax = {338671, 0, 306341};
constexpr CVector3 kCameraEye = {138646.98f, 1200.16f, 144921.97f};
// Lies only about one unit from the eye, by (0.35, -0.02, 0.94): it sets the direction of the
// view, not a point among the figures.
constexpr CVector3 kCameraTarget = {138647.33f, 1200.14f, 144922.91f};
constexpr float kFarDistance = 3000.0f;
// Base of the ids for the figures in empty slots: slot 3 gets 0xC0000003. Their own profile id is
// 0 and could not tell them apart.
constexpr uint32_t kPlaceholderId = 0xC0000000;
constexpr size_t kIdleFigures = 5;

std::string BodyModel(uint8_t race, uint8_t sex)
{
    // Only sex 1 passes true; every other value is treated like 0.
    return BodyModelOf(race, sex == 1);
}

EquipmentNames ItemNames(const CharacterSlotRecord& record)
{
    EquipmentNames names;
    const CItemMgr& items = CItemMgr::GetInstance();
    for (size_t i = 0; i < record.equipment.size(); ++i)
    {
        // An empty place keeps its default name, so an index means the same place in the names as
        // in the record.
        if (record.equipment[i] != 0)
            names[i] = std::string(items.GetItemName(record.equipment[i]));
    }
    return names;
}

// Race 0 gives nation 1, race 1 gives nation 2 and any other race gives 0.
int8_t PlaceholderNation(uint8_t race)
{
    return race == 0 ? 1 : race == 1 ? 2 : 0;
}
} // namespace

// Builds the stage first, then one figure per slot, and only at the end moves the phase and the
// step on. Returns 1, or 0 when an empty slot's figure has no character data; in that case the
// phase, the step and the selected slot keep their old values and the figures already added stay.
int CGameProcess::LoadCharSelectWorld()
{
    CGameData& game = GetGameData();
    CSceneLayer::SceneMode = CSceneLayer::kCharacterSelect;
    if (CSceneLayer* layer = CSceneLayer::GetInstance())
    {
        const std::string mapFile = JoinPath(GetDataPaths().InstallFolder, std::string(kZoneName) + ".y3s");
        layer->ChangeZone(false, mapFile, kZoneName, kBoundsMin, kBoundsMax);
    }
    // The terrain refills its emptied grid only where it thinks the viewer has moved to another sector: back from a
    // world in the same sector as this stage, it would stay empty.
    CSceneLayer::ResetTerrainCells();

    CViewCamera& camera = CViewCamera::GetInstance();
    camera.SetFarDistance(kFarDistance);
    if (CCameraScript* script = CSceneLayer::GetCameraScript())
        script->Play(false, false, false);
    camera.LookAt(kCameraEye, kCameraTarget);
    CSceneLayer::HourOfDay = kBackdropHour;

    CharacterSelectState& select = game.characterSelect;
    for (size_t slot = 0; slot < kCharacterSlotCount; ++slot)
    {
        // The places are copied into the shared selection state as well, for the filled and the
        // empty slots alike.
        select.slotPositions[slot] = kFigurePlaces[slot].position;
        select.slotDirections[slot] = kFigurePlaces[slot].direction;
    }

    CCreatureManager& creatures = GetCreatureMgr();
    for (size_t slot = 0; slot < kCharacterSlotCount; ++slot)
    {
        const CharacterSlotRecord& record = select.slots[slot];
        const CharacterProfile& profile = record.profile;
        const FigurePlace& place = kFigurePlaces[slot];
        // An id of 0 marks an empty slot, which gets a placeholder figure further down.
        if (profile.id != 0)
        {
            const EquipmentNames items = ItemNames(record);
            const CCreatureManager::AddResult added = creatures.AddPlayerCreature(
                profile.id, profile.name, BodyModel(profile.race, profile.sex), FaceName(profile.face),
                HairName(profile.hair), items, 0, profile.race, place.position, place.direction, false);
            TAVCreature* creature = added.creature;
            // A character whose figure cannot be made is passed over and the other slots still
            // load, unlike a placeholder without data, which ends the load.
            if (!creature)
                continue;
            // `AddPlayerCreature` takes no nation, so it is written into the creature's data
            // afterwards.
            if (CharData* data = creatures.GetCharDataMgr().GetCharData(profile.id))
            {
                data->identity.race = profile.race;
                // A character in a guild shows its guild's nation, any other the account's.
                const uint8_t guildNation = select.slotGuilds[slot].nation;
                // With an account of nation 1, a character whose guild is of nation 2 gets 2, and
                // one with guild id 0 gets 1.
                data->identity.nation = static_cast<int8_t>(profile.guildId != 0 ? guildNation : game.account.nation);
            }
            creature->ChangeEquipment(items, 0, true);
            creature->SetWeaponState(WeaponState::Away);
            continue;
        }
        const uint32_t id = kPlaceholderId + static_cast<uint32_t>(slot);
        const CCreatureManager::AddResult added = creatures.AddPlayerCreature(
            id, "", kPlaceholderModel, "FACE01", "HAIR01", {}, 0, 0, place.position, place.direction, false);
        CharData* data = creatures.GetCharDataMgr().GetCharData(id);
        if (!data)
            return 0;
        // The figure was added with race 0 and the common placeholder model; the slot's own race
        // goes into the data only.
        data->identity.race = profile.race;
        data->identity.nation = PlaceholderNation(profile.race);
        if (TAVCreature* creature = added.creature)
        {
            creature->ChangeEquipment({}, 0, true);
            creature->SetWeaponState(WeaponState::Away);
        }
    }

    if (CLoadingScreen* loading = CLoadingScreen::GetInstance())
        loading->Load(game.account.relogin != 0 ? 0 : -1);
    // Set after all figures are in place, so that the early return above cannot leave the phase
    // saying that the world is loaded.
    game.phase = GamePhase::CharSelectLoaded;
    select.step = EntryStep::kCharSelectWorldLoaded;
    // No character is chosen yet. The game link's login turns this value into character id 0, so a
    // slot has to be selected before the hand-over.
    select.selectedSlot = -1;
    SetTextureFolder(GetDataPaths().NeoInterfacePath);
    return 1;
}

// One frame of the character select: the world moves on, figures whose motion has run out go back
// to waiting, then the current step is carried out. Steps 0, 1 and 2 stay until something else
// changes them. Steps 3, 4 and 5 prepare a dialog once and pass on to 0, 1 and 2, whose update
// therefore first runs in the next frame.
void CGameProcess::UpdateCharSelect()
{
    if (CSceneLayer* layer = CSceneLayer::GetInstance())
        layer->Update(GetTimerTicks(GameTimer::World));

    CCreatureManager& creatures = GetCreatureMgr();
    size_t walked = 0;
    // The manager keeps the place of the walk between the two calls, so the body must not start
    // another walk over the creatures. A creature without a model also counts towards the limit.
    for (TAVCreature* creature = creatures.GetFirstCreature(); creature && walked < kIdleFigures;
         creature = creatures.GetNextCreature(), ++walked)
    {
        CY3DGeneralChrModel* model = creature->GetModel();
        // Restarted only once the motion has ended; setting it every frame would hold the figure
        // at its beginning.
        if (model && model->IsMotionEnded(0))
            model->SetMotion("WAIT", 0, 1, -1);
    }

    CGameData& game = GetGameData();
    // A reference into the game data: the assignments below are what the next frame's switch
    // reads.
    int32_t& step = game.characterSelect.step;
    CCharSelectDlg* select = CCharSelectDlg::GetInstance();
    CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    bool handled = false;
    bool over = false;
    switch (step)
    {
    case 0:
        if (select)
            select->UpdateOverview();
        break;
    case 1:
        if (select)
        {
            select->SetButtonsVisible(true);
            select->Update(handled, over);
        }
        break;
    case 2:
        if (create)
            create->Update(handled, over);
        break;
    case 3:
        if (select)
            select->ResetSelection();
        // The step moves on even when the dialog does not exist, as in steps 4 and 5, so the
        // preparation is not tried again.
        step = 0;
        break;
    case 4:
        if (select)
            select->ResetTimers();
        step = 1;
        break;
    case 5:
        if (create)
        {
            create->Reset();
            create->Show(true);
        }
        step = 2;
        break;
    case EntryStep::kShowChannels:
        if (CChoiceListDlg* channels = CChoiceListDlg::GetInstance())
        {
            channels->Fill();
            channels->Show(true);
        }
        // Matches none of the numbered steps: the list is filled once, and the character dialogs
        // get no update until the step is set anew.
        step = -1;
        break;
    default:
        break;
    }
}
