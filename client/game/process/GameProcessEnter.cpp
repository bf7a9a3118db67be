// Entering the world: the own creature, its character data, the zone, the camera and the world's own pictures.

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HudElement.h"
#include "client/game/process/ZoneEntry.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "client/ui/trade/ExchangeDlg.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// Takes the player into the world: it builds his creature and record, loads the zone, places the
// camera, makes the world's pictures and opens the state to input. The order carries the work,
// since the profile must be filled before the creature is made, the creature must exist before its
// record is filled, and the zone must be loaded before the terrain can give a height. A failure in
// the creature, the record or the zone ends the entry with false and a line on the error stream.
// The helpers before it each handle one stage and work on the shared game data, and the charge
// gauge is laid out from one of the textures loaded here.
enum class Text
{
    Welcome = 140,
    LoginNotice = 2986,
};

// A world position with y below this is taken as having no usable height and is put on the
// terrain.
constexpr float kSnapBelowHeight = 10.0f;

/// The character that an empty name enters as, for trying the world without a server's character.
constexpr char kTestName[] = "Tester";
constexpr char kTestPartner[] = "Partner";
constexpr CVector3 kTestPosition{268742.625f, 2519.8333f, 53045.16f};
constexpr uint32_t kTestPartnerId = 100;
constexpr LearnedSkillRecord kTestSkills[] = {
    {33026, 3, 1}, {33282, 1, 6}, {33027, 1, 2}, {33028, 0, 3}, {33029, 1, 5},
    {33538, 0, 1}, {33795, 0, 5}, {33796, 0, 2}, {33798, 2, 6}, {34052, 1, 6},
};
constexpr uint8_t kTestSkillPosition = 4;

constexpr char kAdminSheet[] = "NO_WEAPON";

// The order matters: the first two textures go to the panel and the third to the charge gauge,
// each picked by its index.
constexpr const char* kWorldTextures[] = {"stone.dds",    "main_shortcut.dds", "mmap01.dds",
                                          "bsmith01.dds", "mmap02.dds",        "LifeExt.dds"};
constexpr size_t kGaugeTexture = 2;
constexpr int kStatuePanelX = 737;
constexpr int kStatuePanelY = 360;

// The charge gauge's cells in "mmap01.dds".
constexpr SheetRect kGaugeFrame{40, 183, 256, 216};
// The fills lie under each other in the sheet, 8 rows apiece, starting where the frame ends. Fill
// 2 takes the rows from 216 + 8 * 2 = 232 to 240.
constexpr int kGaugeFillTop = 216;
constexpr int kGaugeFillStep = 8;

// Runs when the profile has no name and writes the profile, stats, skills, position and party
// straight into the shared data, as if a server had sent them. The race comes from the account's
// nation choice, so that must be set beforehand.
void FillTestCharacter(CGameData& data, uint32_t ownId)
{
    CCharStatus& status = data.status;
    CharacterProfile& profile = status.character.profile;
    profile.name = kTestName;
    profile.race = static_cast<uint8_t>(data.account.nationChoice);
    profile.sex = 1;
    profile.hair = 2;
    profile.face = 1;
    profile.classId = 1;
    profile.level = 1;
    status.character.stats = {.unspentPoints = 1, .attributes = {25, 20, 20, 20, 20}};
    status.character.hitPoints = 100;
    status.character.mana = 100;
    data.own.worldPosition = kTestPosition;

    // Slots and learned entries are emptied before the test skills go in, so nothing of an earlier
    // character stays among them. The count is taken from the table and follows it when entries
    // are added.
    for (SlotPtr& slot : status.skillSlots)
        slot.reset();
    status.learnedSkills.entries = {};
    std::copy(std::begin(kTestSkills), std::end(kTestSkills), status.learnedSkills.entries.begin());
    status.learnedSkills.learnedCount = static_cast<uint16_t>(std::size(kTestSkills));
    const LearnedSkillRecord& first = kTestSkills[0];
    status.skillSlots[0] =
        CSlotItem::CreateSkill(first.skillId, {first.grade, first.level}, ContainerKind::SkillList, kTestSkillPosition);

    // Cleared first, as the own character and the partner are added anew on each such entry.
    status.ClearParty();
    status.SetPartyLeader(ownId);
    status.AddPartyMember(ownId, {}, kTestName);
    status.AddPartyMember(kTestPartnerId, {}, kTestPartner);
    status.UpdateStatus();
}

// Keeps the slot number as the index and leaves the name of an empty slot as an empty string, so
// the parts stay in their places.
EquipmentNames EquipmentNamesOf(const CCharStatus& status)
{
    EquipmentNames names;
    for (size_t slot = 0; slot < names.size(); ++slot)
        if (const CSlotItem* item = status.GetEquipItem(slot))
            names[slot] = std::string(CItemMgr::GetInstance().GetItemName(item->GetProtoID()));
    return names;
}

void WearAdministratorBody(TAVCreature& creature)
{
    // Position and direction are read before the model is replaced, so that they can be given back
    // to the creature afterwards.
    const CVector3 position = creature.GetPosition();
    const float direction = creature.GetDirection();
    creature.SetModelName(kGameMasterBody);
    CY3DGeneralChrModel* model = GetCreatureMgr().ReplaceModel(creature, kGameMasterBody);
    // Without a model the creature keeps its new model name but gets no administrator mark, as the
    // mark is set last.
    if (!model)
        return;
    // The casts drop the fraction, so a position whose x or z is, say, 0.7 counts as not set and
    // is not given back.
    if (static_cast<int>(position.x) != 0 && static_cast<int>(position.z) != 0)
        creature.SetPosition(position);
    creature.SetDirection(direction);
    model->SetMotionSheet(kAdminSheet);
    // The empty list and the zero grades replace the player's own parts, which EnterWorld has put
    // on before.
    creature.ChangeEquipment({}, 0, true);
    creature.marks.administrator = 1;
}

// Copies what the character's status and account hold into the record kept for the own creature.
// It is a one-time copy: later changes to the status do not reach the record through it.
void FillOwnRecord(CharData& record, const CGameData& data)
{
    const CharacterProfile& profile = data.status.character.profile;
    record.identity.classId = profile.classId;
    record.vitals.level = static_cast<int8_t>(profile.level);
    record.identity.race = profile.race;
    record.identity.sex = profile.sex;
    record.standing.fame = profile.fame;
    record.standing.mileage = profile.mileage;
    record.standing.guildId = profile.guildId;
    record.standing.partyId = profile.partyId;
    record.vitals.hitPoints = static_cast<uint32_t>(static_cast<int16_t>(data.status.character.hitPoints));
    record.vitals.mana = static_cast<uint32_t>(static_cast<int16_t>(data.status.character.mana));
    record.identity.nation = static_cast<int8_t>(data.account.nation);
    record.peaceMode = GetSocialRequestState().peaceMode;
}

void PlaceCamera(const CVector3& position)
{
    // The view's direction follows from the look; the camera keeps no separate one.
    CViewCamera& camera = CViewCamera::GetInstance();
    // The eye stands 150 above the position and 300 back along z, and looks at a point just as
    // high, so this first view is level.
    camera.LookAt({position.x, position.y + 150, position.z - 300}, {position.x, position.y + 150, position.z});
    // The game camera lives as long as the program: without a fresh start, every return to the character select
    // would lower the view once more and keep the last character's turns.
    CControlCamera& game = GetCharacterControl().GetCamera();
    game.ResetView();
    game.pitch -= 0.16666667f;
}

// Used when the character enters with no hit points. Status and record are both set to 0 so that
// they agree, and the follow order is dropped, as it could still name a creature from before the
// entry.
void EnterDead(CGameData& data, TAVCreature& creature, CharData& record)
{
    if (CPostEffect* effects = CSceneLayer::GetPostEffect())
    {
        effects->SetLocked(ScreenEffect::AfterImage, false);
        effects->SetLocked(ScreenEffect::Saturation2, false);
    }
    data.status.character.hitPoints = 0;
    record.vitals.hitPoints = 0;
    creature.Die();
    data.status.ReleaseSkillItems();
    data.SetWorldInputFlag(0);
    GetCharacterControl().orders.follow = false;
    GetCharacterControl().orders.followTarget = kNoCreature;
}

/// The caller stays where it is; this says why.
bool ReportFailedEntry(const std::string& reason)
{
    std::cerr << "Entering the world failed: " << reason << ".\n";
    return false;
}

// Does nothing without a game scene or chat window. The second message appears only if the login
// notice flag is set.
void ShowWelcome(uint32_t ownId)
{
    CGameScene* scene = GetGameScene();
    CChatDlg* chat = scene ? scene->GetChatDlg() : nullptr;
    if (!chat)
        return;
    chat->AddMessage(TableText(Text::Welcome), ownId, ChatType::kInfo);
    if (GetSocialRequestState().loginNotice)
        chat->AddMessage(TableText(Text::LoginNotice), ownId, ChatType::kGuildNews);
}
} // namespace

// Returns true once the player stands in the world. On false the old world has already been
// cleared, and a creature made before the failure is still in the manager; the phase, the entry
// step and the socket status are then unchanged.
bool CGameProcess::EnterWorld()
{
    CGameData& data = GetGameData();
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;

    // Objects and creatures of the previous world go first, so that the own creature is added to
    // an empty manager.
    ClearWorldObjects();
    creatures.RemoveAll();

    if (data.status.character.profile.name.empty())
        FillTestCharacter(data, ownId);
    // A reference to the live profile, taken after the test character may have filled it. Body,
    // face, hair and race below are all read through it.
    const CharacterProfile& profile = data.status.character.profile;

    // Every entry starts with the first weapon set and on foot.
    data.status.weaponSet = 0;
    data.status.riding = false;
    if (CHumanEquipPanel* human = GetHumanEquipPanel())
    {
        human->SelectWeaponSetButtons(0);
        human->SetRideActive(false);
    }
    if (COrmunEquipPanel* ormun = GetOrmunEquipPanel())
        ormun->SetRideActive(false);
    const EquipmentNames parts = EquipmentNamesOf(data.status);
    const std::string body = BodyModelOf(profile.race, profile.sex == 1);
    // Two digits at least: face 3 gives "FACE03".
    const std::string face = FormatBounded(15, "FACE%02d", profile.face);
    const std::string hair = FormatBounded(15, "HAIR%02d", profile.hair);
    const uint16_t grades = data.GetEquipmentGradeMask();

    // Made at the stored position, whose height may still be unusable; that is settled once the
    // terrain is loaded.
    creatures.AddPlayerCreature(ownId, profile.name, body, face, hair, parts, grades, profile.race,
                                data.own.worldPosition, 0, false);
    TAVCreature* own = creatures.GetCreature(ownId);
    if (!own)
        return ReportFailedEntry("the own character could not be made");

    creatures.SetControlledCreature(own);
    GetCharacterControl().SetControlMode(CCharacterControl::kPlayerMode);
    // And in the mouse interface, as the first one does: the keyboard interface that the player may have left the
    // world in would go on unannounced, with the pointer free, and turn his clicks on the ground into blows at the air.
    data.input.mouseInterface = true;
    data.input.releasedCursor = 0;
    GetCharacterControl().keyboardInterface = false;
    // The server begins it with no chant on: the one that was on when the world was left is a switch-on again.
    GetSkillRequestState().itemSkill = 0;
    // The player has the character now; until then the windows leave the cursor flags alone.
    data.input.initialControl = false;
    // The first four of the login reply's entry bytes are the creature's follow and stop flags.
    std::copy_n(data.own.loginFlags.begin(), own->marks.followStop.size(), own->marks.followStop.begin());
    own->marks.visible = true;
    own->ChangeEquipment(parts, grades, true);
    own->SetWeaponState(WeaponState::Away);

    // Comes after the ordinary equipment, which would otherwise be put on over the administrator's
    // body. The flag is cleared either way, so it holds for one entry.
    if (data.own.adminModel)
        WearAdministratorBody(*own);
    data.own.adminModel = false;

    data.status.UpdateStatus();
    CharData* record = creatures.GetCharDataMgr().GetCharData(ownId);
    if (!record)
        return ReportFailedEntry("the own character has no record");
    // Filled after UpdateStatus has run, so the record takes the hit points and mana as they stand
    // after it.
    FillOwnRecord(*record, data);
    creatures.GetCharDataMgr().SetOwnRecord(record);

    // A zone without a map is a failed entry: the caller reports it and stays where it is.
    if (!LoadGameScripts(GetNetworkData().zone.zone))
        return ReportFailedEntry("zone " + std::to_string(GetNetworkData().zone.zone) + " cannot be entered");
    CCastleMgr::GetInstance().Clear();
    CCampMgr::GetInstance().Clear();

    // A reference, so a corrected height is stored in the game data as well and the camera below
    // is placed by it.
    CVector3& position = data.own.worldPosition;
    if (position.y < kSnapBelowHeight)
    {
        // Needs the zone loaded above. A y of 0 is replaced by the ground's height at x and z,
        // while 2519.8 is kept.
        position.y = CTerrain::GetInstance().GetHeight(position.x, position.z);
        own->SetPosition(position);
    }
    PlaceCamera(position);

    // Stands after the record and the creature are complete, since it changes both.
    if (data.status.character.hitPoints == 0)
        EnterDead(data, *own, *record);

    if (CLoadingScreen* loading = CLoadingScreen::GetInstance())
        loading->Load(-1);
    data.phase = GamePhase::EnteringWorld;
    data.StartTipCountdown(data.tips.interval);

    // The folder is a shared setting: it is switched to the interface pictures for these bare file
    // names and put back afterwards, or later loads would look in the wrong place.
    const std::string folder = GetTextureFolder();
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    for (const char* name : kWorldTextures)
    {
        // Appends, while the code below picks textures by index from 0. That fits only if the list
        // is empty when the loop starts.
        auto& texture = worldTextures.emplace_back(std::make_unique<CTexture>());
        texture->Load(name);
    }
    SetTextureFolder(folder);

    // The panel gets plain pointers to textures that `worldTextures` owns, so they must live as
    // long as it does.
    auto& panel = hudElements.emplace_back(std::make_unique<CHudElement>(worldTextures[0].get(), worldTextures[1].get(),
                                                                         BaseGraphicsLayer::GetScreenWidth()));
    panel->Build(kStatuePanelX, kStatuePanelY);
    PlaceChargeGauge(worldTextures[kGaugeTexture].get());

    GetCharacterControl().useCursor = true;
    data.characterSelect.step = EntryStep::kInWorld;
    // No request waits any longer, so the world takes input.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    ShowWelcome(ownId);

    if (CGameScene* scene = GetGameScene())
    {
        if (CLargeMapDlg* map = scene->GetLargeMapDlg())
            map->ReloadZoneMap();
        if (CHelpDlg* help = scene->GetHelpDlg())
            help->LoadPictures();
        if (data.status.IsTrading())
        {
            // Both windows are shown before the exchange is completed. Either may be missing,
            // hence the check in the loop.
            for (CGUIWindow* window : scene->GetWindows<CInvenSkillDlg, CExchangeDlg>())
                if (window)
                    window->Show(true);
            if (CExchangeDlg* exchange = scene->GetExchangeDlg())
                exchange->Complete();
        }
        if (COptionTabDlg* options = scene->GetOptionTabDlg())
            options->ApplyOptions();
    }
    // A camera script of the character select must not fly the view away from the player.
    if (CCameraScript* script = CSceneLayer::GetCameraScript())
        script->Stop();
    return true;
}

// Centres the gauge across the screen and puts it a third of the way down the free height. The 216
// by 33 is the frame's size in the sheet: on 1024 by 768 it stands at (404, 245).
void CGameProcess::PlaceChargeGauge(const CTexture* sheet)
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    const int width = gui ? gui->GetScreenWidth() : BaseGraphicsLayer::GetScreenWidth();
    const int height = gui ? gui->GetScreenHeight() : BaseGraphicsLayer::GetScreenHeight();
    gauge.x = (width - 216) / 2;
    gauge.y = (height - 33) / 3;
    // Sprites from an earlier entry are reused and only set again, which also points them at the
    // newly loaded sheet. The sheet is not owned here and must outlive their drawing.
    if (!gauge.frame)
        gauge.frame = std::make_unique<CSpriteRecord>();
    gauge.frame->Set(gauge.x, gauge.y, kGaugeFrame.left, kGaugeFrame.top, kGaugeFrame.right, kGaugeFrame.bottom, sheet);
    for (size_t k = 0; k < gauge.fills.size(); ++k)
    {
        if (!gauge.fills[k])
            gauge.fills[k] = std::make_unique<CSpriteRecord>();
        const int top = kGaugeFillTop + kGaugeFillStep * static_cast<int>(k);
        // All fills share one spot inside the frame, 3 pixels in and 2 down, and differ only in
        // their rows of the sheet. They would cover each other if more than one had a ratio above
        // 0.
        gauge.fills[k]->Set(gauge.x + 3, gauge.y + 2, 40, top, 246, top + kGaugeFillStep, sheet);
    }
}
