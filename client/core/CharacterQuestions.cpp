/*
 * Answers what the creature and control code asks about weapons, creature ids and the own
 * character, and sends that character's moves, attacks, respawns and pick-ups. Weapon answers go
 * from an item name through the item table to a type number; id answers read the kind from the
 * high bits and the monster prototype from the low 16. The senders gather the own character's id
 * and state, convert world units to metres where positions are sent, and pass the request on.
 * Moves also share a record of the last one sent, kept in the network data, which holds back
 * repeats. The installers store these functions in the callback tables.
 */
#include "client/core/CharacterQuestions.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/MovePackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/WireTypes.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/respawn/RespawnQueueDlg.h"
#include "common/base/Clock.h"

#include <algorithm>

namespace
{

constexpr std::string_view kNoWeapon = "NO_WEAPON_B";
constexpr uint32_t kRepeatInterval = 1000;
// The box for an id without a prototype is centred on the creature's origin, 70 units along x and
// 110 along z.
constexpr CVector3 kDefaultBoundsMin{-35.0f, 0.0f, -55.0f};
constexpr CVector3 kDefaultBoundsMax{35.0f, 0.0f, 55.0f};

/// Server kinds whose respawn is a wait in a queue.
constexpr uint8_t kQueueServerKinds[] = {3, 6};
/// Server kinds that respawn on the battle ground.
constexpr uint8_t kBattleServerKinds[] = {10, 13};

const ItemInfo* FindItemByName(std::string_view name)
{
    // An empty name never reaches the item table; the null it gives becomes type 0 in TypeOf, so
    // the two calls can be chained without a check between them.
    if (name.empty())
        return nullptr;
    return CItemMgr::GetInstance().GetItemInfoByName(name);
}

int TypeOf(const ItemInfo* item)
{
    return item == nullptr ? 0 : static_cast<int>(item->type);
}

/// The pairing of the second hand with the class, 0 for none.
int PairingMark(int secondHandType, int32_t classId)
{
    struct Pairing
    {
        int type;
        int32_t classId;
        int mark;
    };
    // Each row is second-hand type, class and mark. Type 20 with class 7 gives 2, while type 20
    // with class 6 matches no row and gives 0. GetWeaponMotionType compares these marks by number,
    // so a changed mark has to be changed there too.
    static constexpr Pairing kPairings[] = {
        {11, 6, 1}, {13, 6, 1}, {15, 6, 1}, {20, 7, 2}, {40, 24, 3}, {38, 20, 4},
    };
    for (const Pairing& pairing : kPairings)
        if (pairing.type == secondHandType && pairing.classId == classId)
            return pairing.mark;
    return 0;
}

bool InList(auto value, const auto& list)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

CSlotItem* EquippedItem(size_t slot)
{
    return GetGameData().status.GetEquipItem(slot);
}

} // namespace

// The main weapon's type picks the motion, and the second hand only refines it through the pairing
// mark. Weapon type 11 with second-hand type 13 gives "WEAPON_2DO" for class 6 and
// "WEAPON_ONE_HAND" for other classes. The results are string literals, so the returned view does
// not depend on the item or the arguments staying alive.
std::string_view GetWeaponMotionType(std::string_view weapon, std::string_view secondHand, int32_t classId)
{
    const ItemInfo* item = FindItemByName(weapon);
    if (item == nullptr)
        return kNoWeapon;
    // An empty second hand has type 0, which is in no pairing row, so its mark is 0.
    const int mark = PairingMark(TypeOf(FindItemByName(secondHand)), classId);
    switch (TypeOf(item))
    {
    case 11:
    case 13:
    case 15:
        return mark == 1 ? "WEAPON_2DO" : "WEAPON_ONE_HAND";
    case 12:
        return "WEAPON_TWO_HAND";
    case 14:
    case 16:
        return "WEAPON_BLUNT";
    case 17:
        return "WEAPON_BOW";
    case 18:
        return "WEAPON_CROSSBOW";
    case 19:
        return "WEAPON_STAFF";
    case 20:
        // Class 2 gets its motion whatever the second hand holds; class 7 needs a second item of
        // type 20 to leave that same motion for the paired one.
        if (classId == 2)
            return "CLASS_ROGUE";
        if (classId == 7)
            return mark == 2 ? "WEAPON_2DA" : "CLASS_ROGUE";
        return "WEAPON_DAGGER";
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
        // Mark 4 stands for second-hand type 38 with class 20. The names match those of types 11,
        // 13 and 15, but the pairing that selects them is a different one.
        return mark == 4 ? "WEAPON_2DO" : "WEAPON_ONE_HAND";
    case 35:
        if (classId == 24)
            return mark == 3 ? "WEAPON_2CLAW" : "WEAPON_SHADOW_OFF";
        return "WEAPON_CLAW";
    case 36:
        return "WEAPON_SICKLE";
    default:
        return kNoWeapon;
    }
}

int32_t GetWeaponTypeByItemName(std::string_view itemName)
{
    const int type = TypeOf(FindItemByName(itemName));
    // Types 30 to 36 have motions above yet answer 0 here, so 0 does not prove that the item is
    // missing.
    return type >= 11 && type <= 20 ? type : 0;
}

CreatureKind GetCreatureKindFromIdBits(CreatureId id)
{
    // Both bit 31 and bit 29 must be set, and the test has to precede the one for bit 31 alone,
    // which would claim these ids as monsters: 0xA0000001 is ThirdKind, 0x80000001 a Monster.
    if ((id & 0xA0000000) == 0xA0000000)
        return CreatureKind::ThirdKind;
    if ((id & 0x80000000) != 0)
    {
        const uint32_t prototype = id & 0xFFFF;
        // The prototype's number range decides instead of its record: 0x80000FA1 holds 4001 and is
        // a StructureMonster, 0x80000FE7 holds 4071 and is a Monster.
        return prototype >= 4001 && prototype <= 4070 ? CreatureKind::StructureMonster : CreatureKind::Monster;
    }
    if ((id & 0x40000000) != 0)
        return CreatureKind::Npc;
    if ((id & 0x10000000) != 0)
        return CreatureKind::SiegeObject;
    return CreatureKind::Player;
}

CVector3 GetMonsterBoundsMin(CVector3* out, CreatureId id)
{
    // The low 16 bits are the prototype number; the kind bits are not checked, so it is up to the
    // caller to pass a monster's id. The result is both written through the pointer, which must
    // not be null, and returned.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    *out = monster == nullptr ? kDefaultBoundsMin : CVector3{monster->minX, 0.0f, monster->minZ};
    return *out;
}

CVector3 GetMonsterBoundsMax(CVector3* out, CreatureId id)
{
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    *out = monster == nullptr ? kDefaultBoundsMax : CVector3{monster->maxX, 0.0f, monster->maxZ};
    return *out;
}

bool CanAttackWithCurrentWeapon()
{
    // The active set shifts both slots together: set 0 uses 11 for the weapon and 9 for the off
    // hand, set 1 uses 12 and 10.
    const uint8_t set = GetGameData().status.weaponSet;
    // An empty weapon slot does not forbid the attack; only an item that is there with a count of
    // 0 does.
    if (const CSlotItem* weapon = EquippedItem(11 + set);
        weapon != nullptr && weapon->GetItem().GetNumOrDurability() == 0)
        return false;
    const CSlotItem* offHand = EquippedItem(9 + set);
    // Only these off-hand types can block the attack. Any other item in that slot is ignored even
    // when its count is 0.
    static constexpr int kWornOffHandTypes[] = {11, 13, 15, 20};
    return offHand == nullptr || !InList(static_cast<int>(offHand->GetType()), kWornOffHandTypes) ||
           offHand->GetItem().GetNumOrDurability() != 0;
}

bool HasOwnCreature()
{
    return OwnCreature() != nullptr;
}

int32_t SendOwnMove(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3& position)
{
    if (!HasOwnCreature())
        return 0;
    // Packing comes before the comparison, so a move counts as changed only if the packed position
    // that would be sent differs.
    const PackedPosition packed = PackCharPosition(position.x * kWorldToMetres, position.y * kWorldToMetres,
                                                   position.z * kWorldToMetres, direction, 0.0f);
    CNetworkData& network = GetNetworkData();
    OwnMoveCache& last = network.lastMove;
    const uint32_t now = TickCount();
    // A change of position, direction or action goes out at once. An identical move is held back
    // up to and including an age of 1000 and sent again from 1001; the held-back case still
    // answers 1.
    if (last.valid && last.position == packed && last.upperAction == upperAction && last.lowerAction == lowerAction &&
        now - last.time <= kRepeatInterval)
        return 1;
    SendCharMove(GameLink(), network.ownCharacterId, packed, upperAction, lowerAction);
    // Only a sent move renews the time. If held-back repeats renewed it too, a character standing
    // still would never be reported again while the calls kept coming.
    last = {.position = packed, .time = now, .upperAction = upperAction, .lowerAction = lowerAction, .valid = true};
    return 1;
}

bool SendOwnAttack(const OwnAttack& attack)
{
    CharAttackRequest request{
        .position = attack.attackerPosition * kWorldToMetres,
        .direction = attack.direction,
        .attackerId = GetNetworkData().ownCharacterId,
        .attack = attack.attack,
        .targets = attack.targets,
    };
    // This refers into the request, so the edits below alter what is sent and leave the caller's
    // attack untouched.
    AttackRecord& record = request.attack;
    // The flag byte keeps three bits of each; the rule below reads what goes out.
    record.level &= 7;
    // Cutting to three bits can itself produce the 0 that the rule looks for: grade 8 becomes 0
    // here.
    record.grade &= 7;
    record.targetPoint = attack.attack.targetPoint * kWorldToMetres;
    if (record.IsSkill() && record.grade == 0 && record.chargeLevel == 0)
    {
        const CSlotItem* selected = GetGameData().status.GetSelectedItem();
        // With no item selected the skill counts as not a toggle, so the charge level is raised.
        const bool toggleSkill = selected != nullptr && selected->GetSkillType() == SkillType::Toggle;
        if (!toggleSkill)
            record.chargeLevel = 1;
    }
    return SendCharAttack(GameLink(), request);
}

bool RequestRespawn(CreatureId id)
{
    CNetworkData& network = GetNetworkData();
    const uint8_t kind = static_cast<uint8_t>(network.zone.zone);
    // These kinds never send a respawn request and always answer false. The wait is cancelled only
    // if no queue request is pending, no point is being chosen on the large map and the queue
    // dialog is not running; a missing scene or dialog counts as inactive.
    if (InList(kind, kQueueServerKinds))
    {
        const CGameScene* scene = GetGameScene();
        const CLargeMapDlg* map = scene ? scene->GetLargeMapDlg() : nullptr;
        const bool choosing = map && map->IsPointSelectActive() != 0;
        const CRespawnQueueDlg* queue = scene ? scene->GetRespawnQueueDlg() : nullptr;
        const bool queueRunning = queue && queue->IsRunning() != 0;
        if (GetSocialRequestState().respawnQueue == 0 && !choosing && !queueRunning)
            SendCharRespawnWaitCancel(GameLink(), network.ownCharacterId);
        return false;
    }
    // The socket status and the action state change before the request is sent, and nothing here
    // restores them if sending answers false. Without a socket only the status is skipped.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Respawn);
    network.actionState = CNetworkData::kActionRespawn;
    const RespawnKind respawn = InList(kind, kBattleServerKinds) ? RespawnKind::BattleGround : RespawnKind::Ordinary;
    return SendCharRespawn(GameLink(), id, respawn, CVector3{}, 0);
}

int32_t SendSkillEffectChange(int32_t value)
{
    // The attack order on the picked creature.
    return SendSkillEffectInfo(0, static_cast<uint32_t>(value));
}

bool PickUpFieldItem(int32_t instanceId)
{
    const FieldItem* item = GetGameData().FindFieldItemByObject(instanceId);
    TAVCreature* own = OwnCreature();
    if (item == nullptr || own == nullptr)
        return false;
    const CVector3& position = own->GetPosition();
    // Height is left out, so an item far above or below the character is still in reach if it is
    // close in x and z.
    const float dx = item->position.x - position.x;
    const float dz = item->position.z - position.z;
    if (!IsFieldItemInReach(dx, dz))
        return false;
    // The instance id only finds the item; the request names it by its two keys. The true that
    // follows means that the request was made, not that the item was received.
    RequestPickUp(item->firstKey, item->secondKey, 0);
    return true;
}

void ResetCreatureLinkState(TAVCreature* creature)
{
    if (creature != nullptr && creature->marks.actionCancel == 1)
        creature->CheckActionCancel(-1, -1);
}

namespace
{

int32_t SendOwnMoveSlot(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3* position)
{
    return position == nullptr ? 0 : SendOwnMove(upperAction, lowerAction, direction, *position);
}

int32_t WeaponTypeSlot(const char* name)
{
    return GetWeaponTypeByItemName(name != nullptr ? name : "");
}

CVector3* BoundsMinSlot(CVector3* out, int32_t id)
{
    GetMonsterBoundsMin(out, static_cast<CreatureId>(id));
    return out;
}

CVector3* BoundsMaxSlot(CVector3* out, int32_t id)
{
    GetMonsterBoundsMax(out, static_cast<CreatureId>(id));
    return out;
}

} // namespace

void CGameData::InstallCharacterCallbacks()
{
    // Storing a slot again replaces its earlier function, so running this twice leaves the same
    // table.
    CreatureCallbacks& creatures = GetCreatureCallbacks();
    creatures.getWeaponMotionType = [](const std::string& weapon, const std::string& secondHand, int32_t classId) {
        return std::string(GetWeaponMotionType(weapon, secondHand, classId));
    };
    creatures.getWeaponTypeByItemName = [](const std::string& name) { return GetWeaponTypeByItemName(name); };
    creatures.getCreatureTypeFromId = [](uint32_t id) { return GetCreatureTypeFromId(id); };
    creatures.getRelationToOwnCharacter = [](uint32_t id) { return GetRelationToOwnCharacter(id); };

    ControlCallbacks& control = GetControlCallbacks();
    control.GetWeaponTypeByItemName = WeaponTypeSlot;
    control.OnTargetCreatureChanged = OnTargetCreatureChanged;
    control.UpdateSelectedSkillRange = UpdateSelectedSkillRange;
    control.CanUseSelectedSkill = CanUseSelectedSkill;
    control.GetKeyedPartyTarget = [](int32_t* target) { return GetGameData().GetKeyedPartyTarget(target); };
    control.SetWorldInputFlag = [](int32_t flag) { GetGameData().SetWorldInputFlag(flag); };
    control.GetWorldInputFlag = [] { return GetGameData().GetWorldInputFlag(); };
    control.SwitchWeaponSetByKey = SwitchWeaponSetByKey;
    control.SetCallbackValue = [](int32_t value) { GetGameData().SetCallbackValue(value); };
    control.GetMonsterBoundsMin = BoundsMinSlot;
    control.GetMonsterBoundsMax = BoundsMaxSlot;
    control.StartLogoutCountdown = [](int32_t time) { GetGameData().StartLogoutCountdown(time); };
    control.StartQuitCountdown = [](int32_t time) { GetGameData().StartQuitCountdown(time); };
    control.StartCharSelectCountdown = [](int32_t time) { GetGameData().StartCharSelectCountdown(time); };
    control.StartDelayedItemUse = [](int32_t time) { GetGameData().StartDelayedItemUse(time); };
    control.StartDelayedItemUseAlt = [](int32_t time) { GetGameData().StartDelayedItemUseAlt(time); };
    control.StartNoticeCountdown = [](int32_t time) { GetGameData().StartNoticeCountdown(time); };
    control.StartAuthorizePanelCountdown = [](int32_t time, int32_t value) {
        GetGameData().StartAuthorizePanelCountdown(time, value);
    };
    control.CanAttackWithCurrentWeapon = CanAttackWithCurrentWeapon;
    control.GetCreatureTypeFromId = [](int32_t id) {
        return static_cast<int32_t>(GetCreatureTypeFromId(static_cast<uint32_t>(id)));
    };
    control.GetRelationToOwnCharacter = [](int32_t id) {
        return GetRelationToOwnCharacter(static_cast<CreatureId>(id));
    };
    control.ResetCreatureLinkState = ResetCreatureLinkState;
}

void InstallGameCallbacks(ControlCallbacks& control)
{
    control.SendOwnMove = SendOwnMoveSlot;
    control.RequestRespawn = [](int32_t id) { return RequestRespawn(static_cast<CreatureId>(id)); };
    control.HasOwnCreature = HasOwnCreature;
    control.SendOwnAttack = SendOwnAttack;
    control.SendSkillEffectChange = SendSkillEffectChange;
}

void InstallFieldItemPickUp(ControlCallbacks& control)
{
    control.PickUpGroundItemInReach = PickUpFieldItem;
}

CreatureKind GetCreatureTypeFromId(uint32_t id)
{
    // Bit 28 wins over every other bit here: 0x90000001 is a SiegeObject, while
    // GetCreatureKindFromIdBits calls it a Monster.
    if ((id & 0x10000000) != 0)
        return CreatureKind::SiegeObject;
    if ((id & 0x80000000) == 0)
        return (id & 0x40000000) != 0 ? CreatureKind::Npc : CreatureKind::Player;
    // Bit 31 is known to be set from here on, so this test in effect asks for bit 29.
    if ((id & 0xA0000000) == 0xA0000000)
        return CreatureKind::ThirdKind;
    // The prototype's own kind decides, not its number range, so the answer depends on the monster
    // table; without a record the id is a plain Monster.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    return monster != nullptr && monster->kind == MonsterKind::Structure ? CreatureKind::StructureMonster
                                                                         : CreatureKind::Monster;
}
