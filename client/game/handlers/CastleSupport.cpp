/*
 * Holds the steps that the siege handlers share: texts and chat lines, prototype and mesh
 * selection, model reloads, and taking siege objects out of the world. Boarding is the most
 * connected part. While the player rides, his ownCharacterId is the vehicle's id, and BoardVehicle
 * and LeaveVehicle use that switch to report whether the player himself was moved. On true,
 * callers lend him the vehicle's skill or give back his former selection, and DeleteSiegeObject
 * unseats all riders in the same way before it deletes anything.
 */
#include "client/game/handlers/CastleSupport.h"

#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/NationNames.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/WireTypes.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/hud/TargetDlg.h"
#include "client/ui/notice/NoticeMgr.h"

#include <algorithm>
#include <set>

namespace siege
{

namespace
{
constexpr float kNoticeLifetime = 30000.0f;
// The number of upgrade steps per stage in the prototype numbering; a step must stay below 6 or it
// would run into the next stage.
constexpr uint16_t kStageSteps = 6;
} // namespace

void ShowErrorText(std::span<const ErrorText> texts, uint16_t code)
{
    // An unlisted code opens no message box.
    const auto found = std::find_if(texts.begin(), texts.end(), [code](const ErrorText& e) { return e.code == code; });
    if (found != texts.end())
        ShowText(found->text);
}

void ShowText(int text, uint32_t style)
{
    CMessageBox::Create().Show(TableText(text), style);
}

void AddLine(std::string_view text, int type)
{
    PrintSystemLine(text, type);
}

void AddNotice(std::string_view text, uint32_t colour)
{
    CNoticeMgr::GetInstance().AddNotice(text, colour, kNoticeLifetime, true);
}

std::string NationName(uint8_t nation)
{
    if (nation == 1)
        return TableText(kFirstNationInLinesText);
    if (nation == 2)
        return TableText(NationNameText(2));
    return {};
}

bool IsCampKind(uint16_t kind)
{
    return kind == kCampKind || kind == kMiningCampKind || kind == kCampShopKind || kind == kFirstWorldWeaponKind ||
           kind == kSecondWorldWeaponKind;
}

const char* VehicleKindName(uint16_t kind)
{
    switch (kind)
    {
    case kShortCastleWeaponKind:
        return "ShortCastleWeapon";
    case kLongCastleWeaponKind:
        return "LongCastleWeapon";
    case kShortSiegeWeaponKind:
        return "ShortSiegeWeapon";
    case kLongSiegeWeaponKind:
        return "LongSeigeWeapon";
    case kDropShipKind:
        return "DropShip";
    default:
        return nullptr;
    }
}

// Mining camp, shop and world weapons have one mesh each, whatever their stage. Other kinds go by
// stage: 0 gives mesh 0, 5 gives mesh 2, and all other stages give -1.
int32_t CampMeshIndex(uint16_t kind, uint8_t stage)
{
    switch (kind)
    {
    case kFirstWorldWeaponKind:
        return 3;
    case kSecondWorldWeaponKind:
        return 4;
    case kMiningCampKind:
        return 5;
    case kCampShopKind:
        return 6;
    default:
        return stage == 0 ? 0 : stage == 5 ? 2 : -1;
    }
}

// Prototype numbers are laid out in blocks of six behind the kind code. Stage 2 with step 3 gives
// kind + 15. The castle emblem has a second step as a middle digit: stage 1, second step 2 and
// step 3 give kind + 3 + (2 + 6) * 6, which is kind + 51.
uint16_t PrototypeOf(uint16_t kind, uint8_t stage, uint8_t upgradeStep, uint8_t secondUpgradeStep)
{
    if (kind == kCastleEmblemKind)
        return static_cast<uint16_t>(kind + upgradeStep + (secondUpgradeStep + stage * kStageSteps) * kStageSteps);
    return static_cast<uint16_t>(kind + upgradeStep + stage * kStageSteps);
}

const MonsterProtoType* FindPrototype(uint16_t prototype)
{
    return CMonsterMgr::GetInstance().GetMonsterInfo(prototype);
}

// Replaces the model and keeps the creature's position, which overrides any position in the given
// placement. The old model is detached before its release, so the creature never points to a
// released one. On false the creature is left without a model, and callers must not use
// GetModel().
bool ReloadModel(TAVCreature& creature, const StructurePlacement& structure)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const CVector3 position = creature.GetPosition();
    if (CY3DGeneralChrModel* old = creature.GetModel())
    {
        creature.SetModel(nullptr);
        creatures.ReleaseModel(old, true);
    }
    StructurePlacement placed = structure;
    placed.position = position;
    if (!creatures.LoadCreatureModel(creature, placed))
        return false;
    creature.SetPosition(position);
    return true;
}

// Clears what refers to the object, then deletes it last, because riders, control and the emblem
// are all resolved through the object or its id. An unknown id does nothing.
void DeleteSiegeObject(CreatureId id)
{
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* object = creatures.GetCreature(id);
    if (!object)
        return;
    for (const CreatureId rider : object->siege.seats)
    {
        if (rider == 0)
            continue;
        // The player on foot again keeps none of the destroyed vehicle's skill.
        if (LeaveVehicle(rider, id))
        {
            ReturnVehicleSkill();
            continue;
        }
        if (TAVCreature* seated = creatures.GetCreature(rider))
            seated->marks.onBoard = false;
        creatures.RemoveRider(rider);
    }
    // A player still steering the object (without a game process to unseat him) keeps no pointer to it.
    if (creatures.GetControlledCreature() == object)
    {
        TAVCreature* own = creatures.GetCreature(GetNetworkData().ownCharacterId);
        // If the player's own id still names the object, there is no other creature to return to,
        // so control becomes null.
        creatures.SetControlledCreature(own == object ? nullptr : own);
    }
    for (const auto& [castleId, castle] : CCastleMgr::GetInstance().GetCastles())
        if (castle.GetEmblem() == id)
            const_cast<CCastle&>(castle).SetEmblem(0);
    if (CCharacterControl* control = FindCharacterControl())
        control->ForgetVehicle(object);
    creatures.DeleteCreature(id, true);
}

bool BoardVehicle(uint16_t kind, CreatureId rider, CreatureId vehicle)
{
    CGameProcess* process = GetGameProcess();
    if (!process)
        return false;
    process->OnBoardVehicle(kind, rider, vehicle);
    // Read after OnBoardVehicle, which gives the player the vehicle's id when he is the one
    // boarding. For other riders the function ends here, without touching windows or control.
    if (vehicle != GetNetworkData().ownCharacterId)
        return false;
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* target = scene->GetWindow<CTargetDlg>())
            target->Show(true);
    process->HideAllWindows();
    GetGameData().SetControllable(1);
    return true;
}

bool LeaveVehicle(CreatureId rider, CreatureId vehicle)
{
    CNetworkData& network = GetNetworkData();
    // Must be read before OnLeaveVehicle changes ownCharacterId. The result is true only if the id
    // was the vehicle's before the call and is the rider's after it.
    const bool player = vehicle == network.ownCharacterId;
    if (CGameProcess* process = GetGameProcess())
        process->OnLeaveVehicle(rider, vehicle);
    if (!player || network.ownCharacterId != rider)
        return false;
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* target = scene->GetWindow<CTargetDlg>())
            target->Show(false);
    return true;
}

void LendVehicleSkill(uint16_t kind)
{
    struct LentSkill
    {
        uint16_t kind;
        uint16_t skill;
    };
    constexpr LentSkill kLentSkills[] = {
        {kShortSiegeWeaponKind, 39425},
        {kLongSiegeWeaponKind, 39426},
        {kShortCastleWeaponKind, 39427},
        {kLongCastleWeaponKind, 39428},
    };
    CGameData& game = GetGameData();
    if (kind == kDropShipKind)
    {
        // The drop ship lends no skill: the selection is cleared and nothing is remembered, so
        // leaving it restores an empty selection.
        game.battle.rememberedSkill = nullptr;
        game.status.SetSelectedItem(nullptr);
        return;
    }
    const auto lent = std::ranges::find(kLentSkills, kind, &LentSkill::kind);
    if (lent == std::end(kLentSkills))
        return;
    SlotPtr skill = CSlotItem::CreateSkill(lent->skill, {.grade = 0, .level = 1}, ContainerKind::QuickSlot, 0);
    if (!skill)
        return;
    // Boarding again before leaving keeps the selection from before the first vehicle.
    if (!game.battle.vehicleSkill)
        game.battle.rememberedSkill = game.status.GetSelectedItem();
    game.battle.vehicleSkill = std::move(skill);
    game.status.SetSelectedItem(game.battle.vehicleSkill.get());
}

void ReturnVehicleSkill()
{
    CGameData& game = GetGameData();
    // The selection moves away first, because it points to the lent skill that the next line
    // destroys.
    game.status.SetSelectedItem(game.battle.rememberedSkill.Get());
    game.battle.vehicleSkill.reset();
}

void SwitchSiegeFlags(uint8_t stateByte, int flags)
{
    if (GetNetworkData().zone.zone != kWarZone)
        return;
    GetGameData().battle.siegeFlagState = stateByte;
    CTerrain::GetInstance().SetSiegeFlags(flags);
}

CharData* RecordOf(const TAVCreature* creature)
{
    return creature ? GetCreatureMgr().GetCharDataMgr().GetCharData(creature->GetId()) : nullptr;
}

bool OwnedByMe(const TAVCreature* creature)
{
    return creature && creature->siege.ownerId == GetNetworkData().ownCharacterId;
}

void RequestGuild(uint32_t guildId)
{
    // The table is searched by the masked id, and the same id is requested, so the two always
    // agree. A guildId of 0 means no guild.
    const uint32_t id = guildId & kGuildIdMask;
    if (guildId == 0 || GetGuildTable().HasGuild(static_cast<int32_t>(id)))
        return;
    GetGuildTable().RequestMissingGuilds(GameLink(), GetNetworkData().ownCharacterId, std::set<uint32_t>{id});
}

bool CampNpcServes(bool whenNoCamp)
{
    const CCampObject* camp = CCampMgr::GetInstance().GetLastFound();
    // The answer depends on the camp that was last looked up; without one the caller's default
    // decides. A camp whose creature has no record, or nation 0, serves nobody.
    if (!camp)
        return whenNoCamp;
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(camp->creatureId);
    return record && record->identity.nation != 0 &&
           static_cast<uint8_t>(record->identity.nation) == GetGameData().account.nation;
}

void SendOwnWarp(const CVector3& point)
{
    CNetworkData& network = GetNetworkData();
    network.zone.warpMark = 1;
    SendCharWarp(GameLink(), network.ownCharacterId, WarpKind::Zone, point);
}

} // namespace siege
