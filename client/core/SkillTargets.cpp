/*
 * Works out whom the selected skill may be aimed at and whether it may be used now, with -1
 * standing for no target throughout. A function key goes through CanUseSelectedSkill, which
 * resolves it to a party member, lets UpdateSelectedSkillRange redirect or clear that target, and
 * leaves the key in input.targetKey for GetKeyedPartyTarget to resolve again. A screen point goes
 * through PickSkillTarget, which tests the listed creatures one by one. Both paths rely on
 * IsValidSkillTarget, which in turn asks GetRelationToOwnCharacter. Skill records hold ranges in
 * units of 100 world units, so they are multiplied by 100 before being compared with distances.
 */
#include "client/core/SkillTargets.h"

#include "client/core/CreatureIdRules.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/inventory/ItemContainers.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/ui/joystick/JoystickMap.h"

#include <cmath>

namespace
{

constexpr int kFunctionKeyCount = 10;
constexpr uint8_t kRelationDetailNoOwn = 43;
constexpr int32_t kNoTarget = -1;
constexpr float kRaise = 100.0f;
constexpr float kSiegeViewRaise = 50.0f;
constexpr float kPickDepth = 3000.0f;
constexpr float kSiegePickDepth = 7000.0f;
/// The pick circle's radius on a screen of 600 rows.
constexpr float kPickRadius = 50.0f;
// OnTargetCreatureChanged passes over these skills, so their quick slots keep showing as in range
// at any distance.
constexpr uint16_t kRangeIgnoredSkills[] = {0x8901, 0x8A07, 0x9601};
constexpr uint16_t kSkillNeedingTargetPosition = 0x9502;
// PickSkillTarget accepts these kinds even when the line of sight to them is blocked.
constexpr uint16_t kSeeThroughObjects[] = {
    kCastleGateKind, kCampKind, kMiningCampKind, kCampShopKind, kFirstWorldWeaponKind, kSecondWorldWeaponKind};
constexpr uint16_t kCastleObjectTypes[] = {kCastleEmblemKind,    kCastleGateKind,  kCastleFacilityKind,
                                           kCastleObjectKind,    kCastleTowerKind, kShortCastleWeaponKind,
                                           kLongCastleWeaponKind};

// The status effects that these rules read.

bool Has(TAVCreature& creature, uint8_t effect)
{
    // A creature without an effect object counts as having none of the effects.
    return creature.GetEffect() != nullptr && creature.GetEffect()->IsEnchantSet(effect);
}

bool InList(auto value, const auto& list)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

CharData* RecordOf(uint32_t id)
{
    return GetCreatureMgr().GetCharDataMgr().GetCharData(id);
}

CInputState& Input()
{
    return CInputState::GetInstance();
}

bool Held(uint8_t key)
{
    return Input().IsKeyDown(key);
}

bool IsJoystickActionDown(uint8_t action)
{
    return CJoystickMap::IsActionDown(action);
}

/// The selected skill, its record and its grade, when all three are sound: a grade outside the five blocks of a
/// record counts as no record.
struct SelectedSkill
{
    CSlotItem* slot = nullptr;
    const SkillProtoType* record = nullptr;
    int grade = 0;

    // The index is not checked here. GetSelected sets the record only after the grade has passed
    // its range check, and code that fills this struct another way must keep that rule. Without a
    // record the accessors below fall back to 0.
    const SkillGradeInfo* Block() const { return record == nullptr ? nullptr : &record->grades[grade]; }
    float Range() const { return Block() == nullptr ? 0.0f : Block()->value; }
    int32_t TargetKind() const { return Block() == nullptr ? 0 : static_cast<int32_t>(Block()->target); }
    int32_t BaseTargetKind() const { return record == nullptr ? 0 : static_cast<int32_t>(record->grades[0].target); }
};

// The slot stays set even when the grade or the record is missing, so callers can tell "nothing
// selected" (slot null) from "selected but without usable data" (record null).
SelectedSkill GetSelected()
{
    SelectedSkill selected{.slot = GetGameData().status.GetSelectedItem()};
    if (selected.slot == nullptr)
        return selected;
    const int grade = selected.slot->GetGrade();
    if (grade < 0 || static_cast<size_t>(grade) >= kSkillGradeCount)
        return selected;
    selected.record = CSkillMgr::GetInstance().GetSkillInfo(selected.slot->GetProtoID());
    selected.grade = grade;
    return selected;
}

// The number is carried over unchanged, so both enums must number their kinds alike.
RelationKind ToRelationKind(CreatureKind kind)
{
    return static_cast<RelationKind>(static_cast<int32_t>(kind));
}

bool IsSiegeOrCastle(uint16_t objectType)
{
    return IsCastleStructureId(objectType) || IsSiegeWeaponId(objectType);
}

// Gathers what the relation rules read about one creature. Siege values are copied only for siege
// objects and for players riding in a camp war; for others the stage and object type stay 0. A
// guild id that is negative when read as signed, such as 0xFFFFFFFF, becomes 0, which the caller's
// test for a guild id above 0 treats as no guild.
RelationRecord BuildRelationRecord(TAVCreature& creature, const CharData& data)
{
    const CreatureKind kind = GetCreatureKindFromIdBits(creature.GetId());
    const bool siegeObject = kind == CreatureKind::SiegeObject;
    // A player in a vehicle copies the siege values only while the camp list reports a camp of kind 5 for its guild.
    const bool ridesInCampWar = kind == CreatureKind::Player && creature.marks.vehicleMark != 0 &&
                                CCampMgr::GetInstance().GetOwnedObjectKinds(data.standing.guildId).blinking;
    const bool copiesSiege = siegeObject || ridesInCampWar;
    RelationRecord record{
        .id = creature.GetId(),
        .kind = ToRelationKind(kind),
        .nation = static_cast<uint8_t>(data.identity.nation),
        .guildId = static_cast<int32_t>(data.standing.guildId) < 0 ? 0 : data.standing.guildId,
        .partyId = data.standing.partyId,
        .warFlag = copiesSiege ? creature.siege.stage : uint8_t{0},
        .objectType = copiesSiege ? creature.siege.kindCode : uint16_t{0},
        // The rules read a riding value that nothing else fills; it is 0 for every creature.
        .ridingValue = 0,
        .peaceMode = data.peaceMode != 0,
        .inCalmArea = creature.IsInCalmArea(),
        .hasCastleObjectType = copiesSiege && InList(creature.siege.kindCode, kCastleObjectTypes),
        .hidden = Has(creature, StatusEffect::Protected),
    };
    // A siege object takes the nation of its guild, when the guild list knows it.
    if (siegeObject)
        if (const CGuildRecord* guild = GetGuildTable().FindGuild(static_cast<int32_t>(record.guildId)))
            record.nation = guild->wire.head.nation;
    return record;
}

/// The party's member identifiers in slot order, with whether each is present; at most ten.
template <typename Visit>
void WalkParty(Visit visit)
{
    const auto members = GetGameData().status.GetPartyMembers();
    // The visitor returns false to stop the walk early.
    const size_t count = std::min(members.size(), kMaxPartyMembers);
    for (size_t index = 0; index < count; ++index)
        if (!visit(members[index]))
            return;
}

/// The member that party key `key` (1 to 10) chooses, or -1: key 1 is the own character, and each present member
/// other than the own one takes the next key.
int32_t PartyMemberForKey(int32_t key)
{
    int32_t found = kNoTarget;
    int32_t counter = 1;
    WalkParty([&](const PartyMember& member) {
        // Key 1 is answered inside the walk, so an empty party yields -1 even for the own
        // character.
        if (key == 1)
        {
            found = static_cast<int32_t>(OwnCharacterId());
            return false;
        }
        // Absent members and the own character take no key. With the slots own, A, B (absent) and
        // C, the counter runs 1, 2, 2, 3, so key 2 gives A and key 3 gives C. A key beyond the
        // last present member leaves -1.
        if (member.marked && member.id != OwnCharacterId())
            ++counter;
        if (counter == key)
        {
            found = static_cast<int32_t>(member.id);
            return false;
        }
        return true;
    });
    return found;
}

// Blocks skills while riding with an item in equipment slot 13, unless that item is of type 70.
// Riding with the slot empty does not block.
bool RidingBlocksSkills()
{
    const CCharStatus& status = GetGameData().status;
    const CSlotItem* mount = status.GetEquipItem(13);
    return status.riding && mount != nullptr && static_cast<int>(mount->GetType()) != 70;
}

// Height is left out, so a creature straight above or below is at distance 0.
float HorizontalDistance(const CVector3& a, const CVector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// Applies the name display mode to one creature's name mark.
void RefreshNameMark(TAVCreature& creature, int32_t mode)
{
    if (mode == 3)
    {
        creature.marks.nameMark = 0;
        return;
    }
    // Mode 0 marks both groups, 1 only players and 2 only the other kinds. Any other value clears
    // the mark, as mode 3 does.
    const CreatureKind kind = GetCreatureTypeFromId(creature.GetId());
    if (kind == CreatureKind::Player)
        creature.marks.nameMark = mode == 0 || mode == 1;
    else
        creature.marks.nameMark = mode == 0 || mode == 2;
}

} // namespace

void ApplyNameDisplayMode(TAVCreature& creature, int32_t mode)
{
    RefreshNameMark(creature, mode);
}

int32_t GetRelationToOwnCharacter(CreatureId id)
{
    CGameData& game = GetGameData();
    TAVCreature* own = OwnCreature();
    const CharData* ownData = own == nullptr ? nullptr : RecordOf(own->GetId());
    if (ownData == nullptr)
    {
        // Besides the return value, callers can read relationDetail. It is written here and after
        // the rules have run; the other early returns leave the previous value in place.
        game.display.relationDetail = kRelationDetailNoOwn;
        return static_cast<int32_t>(Relation::Neutral);
    }
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    CharData* data = RecordOf(id);
    if (creature == nullptr || data == nullptr)
        return static_cast<int32_t>(Relation::Neutral);
    // A creature of this kind is judged by its owner: creature and record are both replaced before
    // the comparison below, so one owned by the own character comes out as Friendly. If the owner
    // cannot be found, the answer is Neutral.
    if (GetCreatureTypeFromId(id) == CreatureKind::ThirdKind)
    {
        const uint32_t summoner = static_cast<uint32_t>(data->ownerId);
        creature = GetCreatureMgr().GetCreature(summoner);
        data = RecordOf(summoner);
        if (creature == nullptr || data == nullptr)
            return static_cast<int32_t>(Relation::Neutral);
    }
    if (creature->GetId() == OwnCharacterId() || creature == own)
        return static_cast<int32_t>(Relation::Friendly);
    const RelationRecord ownRecord = BuildRelationRecord(*own, *ownData);
    const RelationRecord otherRecord = BuildRelationRecord(*creature, *data);
    RelationPair pair;
    constexpr CreatureId kNonPlayerBits = 0xD0000000;
    const CCharacterControl* control = FindCharacterControl();
    // Duel flags are asked only between players: the own id must have none of the bits 31, 30 and
    // 28 set, and the other creature must be a player.
    if (control != nullptr && (own->GetId() & kNonPlayerBits) == 0 &&
        GetCreatureKindFromIdBits(creature->GetId()) == CreatureKind::Player)
        pair.targetFlags = control->GetDuelFlags(static_cast<int32_t>(creature->GetId()));
    // One hostile entry is enough, whichever of the two guilds is listed, but both sides must
    // belong to a guild.
    if (ownRecord.guildId > 0 && otherRecord.guildId > 0)
        pair.guildsHostile = GetGuildTable().IsHostileGuild(static_cast<int32_t>(ownRecord.guildId)) ||
                             GetGuildTable().IsHostileGuild(static_cast<int32_t>(otherRecord.guildId));
    uint8_t detail = 0;
    const Relation relation = CRelationRules::GetInstance().Evaluate(ownRecord, otherRecord, pair, detail);
    game.display.relationDetail = detail;
    return static_cast<int32_t>(relation);
}

// Tells whether a creature fits a skill's target kind. The state, kind and identity checks come
// first, so the relation is worked out only for creatures that pass them. That last step also
// overwrites display.relationDetail, so asking this question is not free of side effects.
bool IsValidSkillTarget(TAVCreature& creature, int32_t targetKind)
{
    // Kinds 4 and 5 accept only the dead, and every other kind only the living.
    const bool wantsDead = targetKind == 4 || targetKind == 5;
    if (creature.motion.dead != wantsDead)
        return false;
    if (GetCreatureTypeFromId(creature.GetId()) == CreatureKind::Npc)
        return false;
    // The own character counts as Friendly and would pass the switch below, so kind 9 has to
    // exclude it here.
    if (targetKind == 9 && creature.GetId() == OwnCharacterId())
        return false;
    const int32_t relation = GetRelationToOwnCharacter(creature.GetId());
    switch (targetKind)
    {
    // A Neutral creature fits neither this group nor the friendly one. Kinds outside both, such as
    // 0 or 8, take any creature that got this far.
    case 1:
    case 3:
    case 5:
    case 7:
    case 10:
        return relation == static_cast<int32_t>(Relation::Hostile);
    case 2:
    case 4:
    case 6:
    case 9:
        return relation == static_cast<int32_t>(Relation::Friendly);
    default:
        return true;
    }
}

// Reads the key that CanUseSelectedSkill stored: 0 for the mouse or joystick button, 1 to 10 for
// F1 to F10. The result tells whether that input is still held. For key 0 it can be true while the
// target is -1, so callers must check both.
bool CGameData::GetKeyedPartyTarget(int32_t* target)
{
    const int32_t key = input.targetKey;
    bool down = false;
    if (key == 0)
        down = Input().IsButtonDown(MouseButton::Right) || IsJoystickActionDown(8);
    else if (key >= 1 && key <= kFunctionKeyCount)
        down = Held(static_cast<uint8_t>(VK_F1 + key - 1));
    const SelectedSkill selected = GetSelected();
    if (key == 0 || selected.slot == nullptr)
    {
        *target = kNoTarget;
        return down;
    }
    // A slot without a usable record reports false even while the key is held.
    if (selected.record == nullptr)
    {
        *target = kNoTarget;
        return false;
    }
    *target = PartyMemberForKey(key);
    return *target != kNoTarget && down;
}

void OnTargetCreatureChanged(int32_t* target)
{
    CGameData& game = GetGameData();
    // Each slot starts as in range and is cleared only when the target is proven too far. With no
    // target, no own creature, or a skill that does not fit the target, it stays 1.
    GetSkillRequestState().quickSlotInRange.fill(1);
    TAVCreature* own = OwnCreature();
    TAVCreature* creature = *target == kNoTarget ? nullptr : GetCreatureMgr().GetCreature(*target);
    if (own == nullptr || creature == nullptr)
        return;
    const float distance = HorizontalDistance(creature->GetPosition(), own->GetPosition());
    for (size_t index = 0; index < kQuickSlotCount; ++index)
    {
        const CSlotItem* slot = game.status.GetQuickSlot(index);
        if (slot == nullptr || !slot->IsSkill())
            continue;
        const SkillProtoType* record = CSkillMgr::GetInstance().GetSkillInfo(slot->GetProtoID());
        const int grade = slot->GetGrade();
        if (record == nullptr || grade < 0 || static_cast<size_t>(grade) >= kSkillGradeCount ||
            InList(record->Id(), kRangeIgnoredSkills) ||
            !IsValidSkillTarget(*creature, static_cast<int32_t>(record->grades[0].target)))
            continue;
        // The target kind above comes from the first grade, but the range from the slot's own
        // grade. A range of 15 reaches 1500 units: a target at 1600 clears the slot, one at
        // exactly 1500 does not. Ranges below 2 never clear it.
        const float range = record->grades[grade].value;
        if (range >= 2.0f && range * 100.0f < distance)
            GetSkillRequestState().quickSlotInRange[index] = 0;
    }
}

// Takes a proposed target and may replace it with the own character or with -1. It also passes the
// skill's range to the character control, which happens even when the target is then dropped.
void UpdateSelectedSkillRange(int32_t* target, int32_t)
{
    const SelectedSkill selected = GetSelected();
    if (selected.record == nullptr)
    {
        *target = kNoTarget;
        return;
    }
    const float range = selected.Range();
    // The mouse interface walks the character this close to the skill's target before the skill starts.
    GetCharacterControl().status.selectedSkillRange = range * 100.0f;
    const int32_t kind = selected.TargetKind();
    if (kind == 8 || kind == 11 || (kind == 3 && range <= 1.0f))
        *target = static_cast<int32_t>(OwnCharacterId());
    // Only kind 2 may keep the own character as its target beyond this point.
    if (kind != 2 && *target == static_cast<int32_t>(OwnCharacterId()))
    {
        *target = kNoTarget;
        return;
    }
    // A friendly skill turns to the own character on request, or when its range is 1 or less,
    // whichever creature was proposed.
    if (kind == 2 && (Held(VK_CONTROL) || IsJoystickActionDown(32) || range <= 1.0f))
        *target = static_cast<int32_t>(OwnCharacterId());
    if (OwnCreature() == nullptr)
        return;
    // The final filter also covers creatures that no longer exist. The Hidden effect rules out any
    // target, while Concealed does so only for a hostile one.
    TAVCreature* creature = *target == kNoTarget ? nullptr : GetCreatureMgr().GetCreature(*target);
    if (creature == nullptr || !IsValidSkillTarget(*creature, kind) || Has(*creature, StatusEffect::Hidden) ||
        (GetRelationToOwnCharacter(creature->GetId()) == static_cast<int32_t>(Relation::Hostile) &&
         Has(*creature, StatusEffect::Concealed)))
        *target = kNoTarget;
}

// Mode 0 asks whether an input edge, such as the release of a function key, has just occurred, and
// changes no state. Other modes look for a button or key being pressed, check its target and store
// the key in input.targetKey. Riding, a cast in progress, and skills of type 1 or 4 refuse in
// either case.
bool CanUseSelectedSkill(int32_t mode)
{
    CGameData& game = GetGameData();
    if (RidingBlocksSkills() || game.requests.skillCasting != 0)
        return false;
    const SelectedSkill selected = GetSelected();
    if (selected.slot == nullptr)
        return false;
    const int type = static_cast<int>(selected.slot->GetSkillType());
    if (type == 4 || type == 1)
        return false;
    if (mode == 0)
    {
        if (Input().IsRButtonEdge())
            return true;
        for (int key = 0; key < kFunctionKeyCount; ++key)
            if (Input().IsKeyUpEdge(static_cast<uint8_t>(VK_F1 + key)))
                return true;
        return false;
    }
    if (Input().IsButtonDown(MouseButton::Right) || IsJoystickActionDown(8))
    {
        GetSkillRequestState().skillByMouse = 1;
        // This skill needs an attack target that still exists; without one the button press is
        // refused and targetKey keeps its old value.
        if (selected.slot->GetProtoID() == kSkillNeedingTargetPosition)
        {
            const CGameProcess* process = game.GetGameProcess();
            if (process == nullptr || process->targets.attack == kNoTarget ||
                GetCreatureMgr().GetCreature(process->targets.attack) == nullptr)
                return false;
        }
        // Key 0 tells GetKeyedPartyTarget to watch the button instead of a function key.
        game.input.targetKey = 0;
        return true;
    }
    int32_t key = 0;
    // F1 counts only at the moment it goes down, whereas F2 to F10 count for as long as they are
    // held. When several are held, the lowest number wins.
    if (Input().IsKeyDownEdge(VK_F1))
        key = 1;
    else
        for (int index = 1; index < kFunctionKeyCount && key == 0; ++index)
            if (Held(static_cast<uint8_t>(VK_F1 + index)))
                key = index + 1;
    if (key == 0 || selected.record == nullptr || game.status.GetPartyMembers().empty())
        return false;
    int32_t target = PartyMemberForKey(key);
    if (target == kNoTarget)
        return false;
    // The party member is only a proposal: this call may turn it into the own character or clear
    // it, so the target is tested again afterwards.
    UpdateSelectedSkillRange(&target, 1);
    if (key > 1)
        OnTargetCreatureChanged(&target);
    if (target == kNoTarget)
        return false;
    // Stored only once every check has passed, so a refused key leaves the earlier one in force.
    // The key is kept rather than the creature, and the member is looked up anew later.
    game.input.targetKey = key;
    return true;
}

// Returns the first suitable creature in list order whose pick circle covers the point, which need
// not be the nearest one. The range is in world units here, so 100 matches a record range of 1.
// Skills aimed at the own character return before the point is looked at.
int32_t CGameData::PickSkillTarget(const CVector2& point, int32_t targetKind, float range)
{
    if (RidingBlocksSkills())
        return kNoTarget;
    const int32_t ownId = static_cast<int32_t>(OwnCharacterId());
    if (targetKind == 8 || targetKind == 11 || (targetKind == 3 && range <= 100.0f))
        return ownId;
    if (targetKind == 2 && (Held(VK_CONTROL) || IsJoystickActionDown(32) || range <= 100.0f))
        return ownId;

    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    const int width = BaseGraphicsLayer::GetScreenWidth();
    const int height = BaseGraphicsLayer::GetScreenHeight();
    CSceneLayer::MakePickRay(x, y, width, height);
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();

    TAVCreature* own = OwnCreature();
    const bool ownIsSiege = own != nullptr && IsSiegeOrCastle(own->siege.kindCode);
    const float depth = ownIsSiege ? kSiegePickDepth : kPickDepth;
    const float radius = BaseGraphicsLayer::PickReach(kPickRadius);
    std::vector<uint32_t> ids;
    GetCreatureMgr().GetCreatureIdList(ids);
    for (const uint32_t id : ids)
    {
        TAVCreature* creature = GetCreatureMgr().GetCreature(id);
        if (creature == nullptr)
            continue;
        // Picking also refreshes name marks, even for creatures that are then skipped. A return
        // from the loop leaves the rest of the list untouched.
        RefreshNameMark(*creature, display.nameMode);
        if (Has(*creature, StatusEffect::Hidden))
            continue;
        // The relation is asked only where it decides: for a concealed creature.
        if (Has(*creature, StatusEffect::Concealed) &&
            GetRelationToOwnCharacter(id) == static_cast<int32_t>(Relation::Hostile))
            continue;
        // A creature with a vehicle mark can be picked only if its siege code is that of a siege
        // weapon or castle structure.
        if (creature->marks.vehicleMark != 0 && !IsSiegeOrCastle(creature->siege.kindCode))
            continue;
        CVector3 raised = creature->GetPosition();
        raised.y += kRaise;
        CVector3 screen;
        if (!BaseGraphicsLayer::ProjectToScreen(raised, screen) || screen.z < 0.0f || screen.z > 1.0f)
            continue;
        const float screenX = screen.x;
        const float screenY = screen.y;
        // The pick circle shrinks with distance from the camera. At depth 3000, a creature 1500
        // away has scale 0.5, so a radius of 50 becomes 25 pixels. Beyond the depth the scale is
        // negative and no point can match.
        const float scale = 1.0f - Vec3Length(raised - eye) / depth;
        const float dx = screenX - point.x;
        const float dy = screenY - point.y;
        if (std::sqrt(dx * dx + dy * dy) > scale * radius)
            continue;
        if (targetKind == kAnyCreatureTarget)
        {
            // The own creature under the point ends the search, unless the mouse interface or the
            // interface mark is on.
            if (creature == own && !input.mouseInterface && input.interfaceMark == 0)
                return kNoTarget;
            // Shows the name whatever the display mode says, until the next refresh of this
            // creature.
            creature->marks.nameMark = 1;
            return static_cast<int32_t>(id);
        }
        if (!IsValidSkillTarget(*creature, targetKind))
            continue;
        // A fitting own creature ends the search with no target, whereas one out of range below
        // merely passes the turn to the next.
        if (own == nullptr || creature == own)
            return kNoTarget;
        if (HorizontalDistance(creature->GetPosition(), own->GetPosition()) > range)
            continue;
        CVector3 from = own->GetPosition();
        from.y += kRaise;
        // The siege view point is the origin until a siege view sets it; the weapon's own place stands for it then.
        if (const CGameProcess* process = GetGameProcess();
            ownIsSiege && process != nullptr && !(process->siegeViewPoint == CVector3{}))
        {
            from = process->siegeViewPoint;
            from.y += kSiegeViewRaise;
        }
        // The line runs between the raised points, not from the ground.
        if (!CSceneLayer::IsSegmentBlocked(from, raised) || InList(creature->siege.kindCode, kSeeThroughObjects))
            return static_cast<int32_t>(id);
        // A blocked line of sight ends the search rather than trying the next creature.
        return kNoTarget;
    }
    return kNoTarget;
}

// Gives 0 when nothing is selected or the selection has no usable record.
int32_t CGameData::GetSelectedSkillTypeValue() const
{
    const SelectedSkill selected = GetSelected();
    return selected.record == nullptr ? 0 : static_cast<int32_t>(selected.record->Type());
}

bool CGameData::IsSelectedSkillLinked() const
{
    const SelectedSkill selected = GetSelected();
    return selected.record != nullptr && selected.record->LinkedId() != 0;
}
