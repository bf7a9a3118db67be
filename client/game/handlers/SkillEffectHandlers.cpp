// Status effects that start and end on creatures, summons and the flight of other creatures' casts.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FightSupport.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/joystick/JoystickMap.h"
#include "common/base/math/Scalar.h"

#include <cmath>

namespace
{
using namespace fight;

constexpr std::string_view kSourceFile = ".\\EventHandler\\GameProcess\\SkillProcess";
constexpr uint8_t kPartyNoticeEffect = 34;
constexpr uint8_t kForceEffect = 1;
constexpr uint32_t kStunAction = 54;
constexpr uint32_t kSummonAction = 56;
constexpr size_t kMaxGrade = 4;
constexpr uint8_t kRecall = CastObject::kRecall;
constexpr uint8_t kLastWeaponType = 43;

enum Text : int
{
    SummonAttacks = 489,
    SummonStops = 490,
    SummonGuards = 491,
    SummonFollows = 492,
    PartyMemberAffected = 2950,
};

/// The effect state is the set of status effects that a creature carries.
bool Carries(const TAVCreature& creature, uint8_t effect)
{
    // A creature without an effect object counts as carrying nothing.
    const CCreatureEffect* effects = creature.GetEffect();
    return effects && effects->IsEnchantSet(effect);
}

/// The relation groups of the status-effect display switches.
size_t DisplayGroup(uint32_t id)
{
    // The own character is sorted out first and gets its own group, without asking for its
    // relation to itself.
    if (id == OwnCharacterId())
        return static_cast<size_t>(RelationClass::Own);
    return static_cast<size_t>(RelationClassFromRelation(GetRelationToOwnCharacter(id)));
}

bool SkillCodeStartsCooldown(uint16_t code)
{
    // Lists the item skill codes whose cooldown begins when their effect starts. The second group
    // is a closed range, so 0x99A1, 0x99A2 and 0x99A3 all match.
    return code == 0x8D12 || code == 0x8D14 || code == 0x8D16 || (code >= 0x99A1 && code <= 0x99A3);
}

/// A creature held or stunned stops; one that leaves the stun stands again.
void ApplyHoldAndStun(TAVCreature& own)
{
    const bool held = Carries(own, StatusEffect::Hold);
    const bool stunned = Carries(own, StatusEffect::Stun);
    // The test of the upper channel catches the moment after a stun: the effect is gone but the
    // body still plays the stun action, so it must go on and be set to Wait. Otherwise a creature
    // that is neither held nor stunned is left alone.
    if (!held && !stunned && own.channels.upper != kStunAction)
        return;
    GetCharacterControl().ClearTarget();
    own.marks.followStop = {1, 1, 0, 0};
    // Hold wins over stun: with both set the creature waits, and the stun action plays only for a
    // stun without a hold.
    if (held || !stunned)
        own.SetAction(CreatureAction::Wait, CreatureAction::Wait);
    else
        own.SetAction(kStunAction, kStunAction);
}
} // namespace

// Switches one status effect on or off for a creature, then updates what depends on it: the party
// notice, the attack target, the own effect tables and the own character's hold or stun.
bool ParseCharEnchantInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharEnchantInfo(packet));
    if (!reply.Succeeded())
        return false;
    // The kind indexes the own tables and the 128-bit effect set; one beyond the known effects is ignored whole.
    if (reply->kind >= kStatusEffectCount)
        return false;
    const uint32_t ownId = OwnCharacterId();
    const bool own = reply->creatureId == ownId;
    CGameData& game = GetGameData();
    if (TAVCreature* creature = FindCreature(reply->creatureId))
    {
        const size_t group = DisplayGroup(reply->creatureId);
        const CCharacterControl::StatusEffectDisplay& display = GetCharacterControl().statusEffectDisplay;
        // The set is changed first because the Carries tests further down, including those in
        // ApplyHoldAndStun, read it.
        if (CCreatureEffect* effects = creature->GetEffect())
            effects->SetEnchantEffect(reply->kind, reply->started, own, display.first[group], display.second[group]);
        if (reply->started)
        {
            // The notice is for party members other than the player, and appears when the effect
            // starts, not when it ends.
            if (!own && reply->kind == kPartyNoticeEffect && game.status.IsInParty(reply->creatureId))
                if (const CharData* record = FindRecord(reply->creatureId))
                    if (CGameScene* scene = GetGameScene())
                        if (CChatDlg* chat = scene->GetChatDlg())
                            chat->AddWrappedLines(FormatTableText(PartyMemberAffected, record->name.c_str()), ownId,
                                                  ChatType::kInfo);
            // Asks the whole effect set, not the kind in this packet, so the start of another
            // effect on a concealed creature drops the target as well. The value -1 stands for no
            // target.
            if (Carries(*creature, StatusEffect::Concealed))
                if (CGameProcess* process = game.GetGameProcess();
                    process && process->targets.attack == static_cast<int32_t>(reply->creatureId))
                {
                    process->targets.attack = -1;
                    process->targets.attackLocked = false;
                }
        }
    }
    if (own)
    {
        // Looked up once for both branches: a start may begin the skill's cooldown and an end
        // clears it, where 0 means that no skill belongs to the effect.
        const uint16_t code = game.status.FindItemSkillCode(reply->kind);
        if (reply->started)
        {
            game.status.effectLevels[reply->kind] = reply->level;
            game.status.effectSeconds[reply->kind] = static_cast<uint16_t>(reply->seconds);
            // The cooldown is passed in thousandths of a second, so 30 seconds become 30000.
            if (SkillCodeStartsCooldown(code))
                game.ApplySkillCooldownById(code, static_cast<int32_t>(reply->seconds * 1000));
            if (CJoystickMap::IsActive() && reply->kind == kForceEffect)
                JoystickForceFeedback(2000, 2000, 1000);
        }
        else
        {
            game.status.effectLevels[reply->kind] = 0;
            game.status.effectSeconds[reply->kind] = 0;
            if (code != 0)
                game.ClearSkillCooldown(code);
            ForgetItemSkillToggleOfEffect(reply->kind);
        }
        // Called after either branch, when the level and seconds already hold their new values.
        game.status.UpdateStatus();
    }
    // Runs for packets about other creatures too, and works from the effects the own character
    // carries at this moment.
    if (TAVCreature* self = FindCreature(ownId))
        ApplyHoldAndStun(*self);
    return true;
}

// Adds a summoned creature, fills its record from the prototype and plays the summoning effect at
// its place. If the prototype is unknown, no creature is added but the effect can still play.
bool ParseCharSummon(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharSummon(packet));
    if (!reply.Succeeded())
        return false;
    CGameData& game = GetGameData();
    const uint32_t ownId = OwnCharacterId();
    if (reply->summonerId == ownId)
    {
        // The summon has arrived, so the targeting mode is switched off and its id is kept; a
        // dismissal later sets that id back to -1.
        SetSummonTargetMode(false);
        game.own.summonId = static_cast<int32_t>(reply->summonId);
    }
    TAVCreature* own = FindCreature(ownId);
    const CVector3 at = reply->position * kMetresToWorld;
    // The low 16 bits of the summon id are the prototype number: 0x000303F0 gives 0x03F0, which is
    // 1008.
    const uint32_t prototypeId = reply->summonId & 0xFFFF;
    if (const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(prototypeId))
    {
        LogCharLoad(reply->summonId, "ParseCharSummon", kSourceFile, 1160);
        // The new creature's facing is taken from the own character, so without one the packet
        // ends here, before the effect as well.
        if (!own)
            return true;
        // Adding pi turns the summon half a circle from the own character's facing, whoever
        // summoned it.
        const auto added = GetCreatureMgr().AddCreature(
            reply->summonId, std::string(prototype->name.View()), std::string(prototype->modelFile.View()), at,
            own->GetDirection() + kPi, prototype->underground != 0, prototype->nation);
        if (added.creature)
        {
            if (CharData* record = FindRecord(reply->summonId))
            {
                record->ownerId = static_cast<int32_t>(reply->summonerId);
                // The summon starts with full hit points and mana, because the current and maximum
                // values are set together from the prototype.
                record->vitals.hitPoints = record->vitals.maxHitPoints = prototype->status.maxHP;
                record->vitals.mana = record->vitals.maxMana = prototype->status.maxMP;
            }
            added.creature->SetAction(kSummonAction, kSummonAction);
        }
    }
    // Three runs of seven prototype numbers have their own effect file, and other numbers fall
    // back to the first file. Number 1008 lies in 1006 to 1012 and so gets summon_main2.esf.
    const char* name = prototypeId >= 1006 && prototypeId <= 1012   ? "summon_main2.esf"
                       : prototypeId >= 1013 && prototypeId <= 1019 ? "summon_main3.esf"
                       : prototypeId >= 1020 && prototypeId <= 1026 ? "summon_main4.esf"
                                                                    : "summon_main1.esf";
    bool shown = false;
    // A false result means no effect is made at all, but the packet still counts as handled. The
    // flag it fills in goes on to Load.
    if (!EffectSwitchFor(GetRelationToOwnCharacter(reply->summonId), shown))
        return true;
    auto effect = std::make_unique<CEffectScript>();
    effect->Load(name, shown);
    // The height comes from the terrain and not from the packet, so the effect sits on the ground
    // even if the summon's position is above it.
    const float ground = CTerrain::GetInstance().GetHeight(at.x, at.z);
    effect->SetStartPosition(at.x, ground, at.z);
    effect->SetEndPosition(at.x, ground, at.z);
    const CVector3 back = BackFacing(own ? own->GetDirection() : 0.0f);
    effect->SetDirection(back.x, back.y, back.z);
    effect->SetPlayerOwned(true);
    GetEffectMgr().AddWorldEffect(std::move(effect));
    return true;
}

// Carries out the answer to a summon command: it reports the command in the chat and keeps the
// summon id, the guard flag and the targeting mode in step.
bool ParseCharSkillEffectInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharSkillEffectInfo(packet));
    CGameData& game = GetGameData();
    if (!reply.Succeeded())
    {
        // A refused command also ends the targeting mode, so the player isn't left choosing a
        // target.
        SetSummonTargetMode(false);
        return false;
    }
    switch (reply->command)
    {
    case SummonCommand::Attack:
        SetSummonTargetMode(false);
        // The message needs the target's name, so without a record it is left out; the targeting
        // mode has already been ended above.
        if (const CharData* other = FindRecord(reply->creatureId))
            AddChatLine(FormatTableText(SummonAttacks, other->name.c_str()), ChatType::kInfo);
        break;
    case SummonCommand::Stop:
        AddChatLine(TableText(SummonStops), ChatType::kInfo);
        break;
    case SummonCommand::Dismiss:
        // The summon may have left the view already.
        if (TAVCreature* summon = FindCreature(reply->creatureId))
            summon->Die();
        // The creature dies for whoever owned it, but the player's own summon state is reset only
        // if the dismissal names the own character.
        if (reply->characterId == OwnCharacterId())
        {
            game.own.summonId = -1;
            SetSummonTargetMode(false);
            game.own.summonGuard = false;
        }
        break;
    case SummonCommand::GuardOn:
        game.own.summonGuard = true;
        AddChatLine(TableText(SummonGuards), ChatType::kInfo);
        break;
    case SummonCommand::GuardOff:
        game.own.summonGuard = false;
        AddChatLine(TableText(SummonFollows), ChatType::kInfo);
        break;
    default:
        break;
    }
    return true;
}

// Shows casts and shots by other characters. The own character's are turned away at the start. A
// recall needs neither caster nor target in view, whereas the other casts need a caster with a
// record.
bool ParseCharCastObject(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharCastObject(packet));
    if (!reply.Succeeded() || reply->casterId == OwnCharacterId())
        return false;
    const CastObject& cast = reply->cast;
    TAVCreature* caster = FindCreature(reply->casterId);
    TAVCreature* target = FindCreature(reply->targetId);
    // Handled before the weapon type is checked against the highest allowed value and before the
    // caster is required, since the effect can be placed from the packet's point alone.
    if (cast.weaponType == kRecall)
    {
        bool shown = false;
        if (!EffectSwitchFor(GetRelationToOwnCharacter(reply->casterId), shown))
            return true;
        auto effect = std::make_unique<CEffectScript>();
        effect->Load("recall2.esf", shown);
        const CVector3& at = cast.targetPoint;
        effect->SetStartPosition(at.x, at.y, at.z);
        effect->SetEndPosition(at.x, at.y, at.z);
        // A scale of 0 means that there is none to apply, so the effect keeps its own size.
        if (caster)
            if (const float scale = MonsterScale(*caster, true); scale != 0)
                effect->SetScale(scale);
        // The recall effect is turned by the own character's facing, not the caster's, which may
        // be out of view.
        if (TAVCreature* own = FindCreature(OwnCharacterId()))
        {
            const CVector3 back = BackFacing(own->GetDirection());
            effect->SetDirection(back.x, back.y, back.z);
        }
        GetEffectMgr().AddWorldEffect(std::move(effect));
        return true;
    }
    // Weapon type 43 is still accepted and 44 is not. A caster carrying the Hidden effect shows
    // neither motion nor effect, so its place isn't given away.
    if (cast.weaponType > kLastWeaponType || !caster || !FindRecord(reply->casterId) ||
        Carries(*caster, StatusEffect::Hidden))
        return true;
    auto effect = std::make_unique<CEffectScript>();
    CVector3 end = cast.targetPoint;
    // This flag in the attack id separates skills from plain attacks. It is used again near the
    // end to decide on the event callback.
    const bool skillCast = (cast.attackId & kSkillAttackFlag) != 0;
    if (skillCast)
    {
        const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(cast.attackId);
        // The grade is a byte of the packet; only five grades exist.
        if (!skill || cast.grade > kMaxGrade)
            return true;
        const SkillGradeInfo& grade = skill->grades[cast.grade];
        // The motion starts before the effect switch is asked, so a caster still moves when
        // effects for its relation are switched off.
        caster->StopCasting();
        // Monsters use the common attack action, while other casters play the motion named by the
        // skill's grade.
        if (IsMonsterKind(caster->GetKind()))
            caster->SetAction(CreatureAction::Attack, CreatureAction::Attack);
        else
            caster->PlayMotionByName(std::string(grade.motion.View()));
        const CharData* record = FindRecord(reply->casterId);
        effect->SetClassAndSex(record && record->identity.sex == 1 ? 1 : 2, cast.weaponType);
        bool shown = false;
        if (!EffectSwitchFor(GetRelationToOwnCharacter(reply->casterId), shown))
            return true;
        effect->Load(std::string(grade.effect.View()), shown);
        // A height of exactly 0 is filled in from the target, while x and z stay as sent: (50, 0,
        // 70) with a target at height 12 becomes (50, 12, 70).
        if (end.y == 0 && target)
            end.y = target->GetPosition().y;
    }
    else if (cast.attackId == 3 || cast.attackId == 4)
    {
        // Attack ids 3 and 4 fly an arrow without asking the effect switch. It goes to the
        // target's present position, or to the packet's point when the target isn't found. Other
        // plain attacks leave without an effect.
        effect->Load("arrow_normal.esf", true);
        if (target)
            end = target->GetPosition();
    }
    else
        return true;
    const CVector3 start = caster->GetPosition();
    effect->SetStartPosition(start.x, start.y, start.z);
    effect->SetEndPosition(end.x, end.y, end.z);
    if (const float scale = MonsterScale(*caster); scale != 0)
        effect->SetScale(scale);
    // The target may be missing, in which case a null model is passed and the end point set above
    // is what remains.
    effect->SetOwner(caster->GetModel(), target ? target->GetModel() : nullptr);
    const CVector3 back = BackFacing(caster->GetDirection());
    effect->SetDirection(back.x, back.y, back.z);
    // Only skills hook the caster to the effect's events; an arrow runs without a callback.
    if (skillCast)
        effect->SetEventCallback(caster, 0);
    effect->SetPlayerOwned(false);
    // Others' casts count against the world list's cap, which spares a crowd's frame.
    effect->SetCapped(true);
    GetEffectMgr().AddWorldEffect(std::move(effect));
    return true;
}
