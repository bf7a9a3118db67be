// The outcome of attacks in view: the reply to the player's attack (14), an attack on one creature (49) and the
// broadcast of other characters' attacks (48).

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/FightSupport.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/joystick/JoystickMap.h"
#include "common/base/math/Scalar.h"

#include <array>
#include <cmath>

namespace
{
using namespace fight;

// Size factor for the numbers that ParseCharAttackInfo adds; the handlers of commands 14 and 49
// pass 1.0.
constexpr float kBroadcastScale = 0.5f;
// The hit effect of this skill shows on entry 0 of the packet's target list alone. The index
// counts packet entries, so when entry 0 is skipped no later target shows the effect instead.
constexpr uint16_t kFirstTargetOnlySkill = 0x8708;
constexpr uint16_t kChargeBreakSkill = 0x8606;
constexpr size_t kMaxFirecrackerGrade = 2;
// The highest grade that may index a skill's `grades`, inclusive; GradeOf and BreakOwnCharge both
// check against it.
constexpr size_t kMaxEffectGrade = 4;
// Action numbers of the two damage stages of a destructible monster, set on both channels by
// StoreValues.
constexpr uint32_t kDestructibleWait1 = 58;
constexpr uint32_t kDestructibleWait2 = 60;

enum Text : int
{
    NoHeal = 275,
    YouKilled = 372,
    YouKilledSomeone = 373,
    KilledBy = 374,
    KilledByNoName = 375,
    KillLine = 376,
    KilledSelf = 377,
    KilledByOther = 378,
    KilledByOtherNoName = 379,
    KillLineOther = 380,
    KilledYouPlayer = 381,
    KilledYouOther = 382,
    KilledYouNoName = 383,
    AttackError3 = 418,
    AttackError4 = 419,
    AttackError5 = 1580,
    AttackError6 = 1582,
    OwnKillOfItsOwn = 2772,
    KillOfItsOwn = 2773,
    KilledBySiege = 2799,
    KillOfAnother = 4230,
};

/// No number: the judgements that show nothing of their own.
bool ShowsNothing(uint8_t judgement)
{
    // The default branches of the three handlers ask this before they add a number, so a judgement
    // that is neither listed here nor given its own case does show one.
    switch (judgement)
    {
    case AttackJudgement::Silent7:
    case AttackJudgement::Silent9:
    case AttackJudgement::Survives:
    case AttackJudgement::Silent21:
    case AttackJudgement::Silent22:
    case AttackJudgement::SkillEffect:
    case AttackJudgement::Firecracker:
        return true;
    default:
        return false;
    }
}

bool IsFixedObject(uint16_t objectKind)
{
    return IsCastleStructureId(objectKind) || IsSiegeWeaponId(objectKind);
}

bool IsDestructible(uint32_t id)
{
    // The low 16 bits of an identifier are the key into the monster table. A player's low bits may
    // happen to match a monster's key, which is why the creature kind is tested as well.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
    return GetCreatureTypeFromId(id) != CreatureKind::Player && monster && monster->kind == MonsterKind::Structure;
}

const SkillGradeInfo* GradeOf(const AttackRecord& attack)
{
    // The grade comes from the packet, so it is checked before it indexes the array. The result
    // points into the skill table and is not owned by the caller; null stands for a plain attack,
    // an unknown skill or a grade above 4.
    if (!attack.IsSkill() || attack.grade > kMaxEffectGrade)
        return nullptr;
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(attack.attackId);
    return skill ? &skill->grades[attack.grade] : nullptr;
}

bool ShowsHitEffect(const AttackRecord& attack)
{
    // A skill of grade 0 with charge level 0 shows no hit effect; grade 0 with charge level 3, or
    // grade 1 without a charge, does.
    return attack.IsSkill() && (attack.chargeLevel != 0 || attack.grade != 0);
}

/// "guard_blocking.esf" or "guard_critical.esf" at the creature.
void ShowGuardEffect(TAVCreature& creature, bool critical)
{
    auto script = std::make_unique<CEffectScript>();
    // Ownership goes to the scene layer before the file is loaded, so from here on only the
    // returned pointer may be used. Null means that there is nothing to set up.
    CEffectScript* added = CSceneLayer::AddWorldEffect(std::move(script));
    if (!added)
        return;
    added->Load(critical ? "guard_critical.esf" : "guard_blocking.esf", true);
    const CVector3 at = creature.GetPosition();
    added->SetStartPosition(at.x, at.y, at.z);
    added->SetEndPosition(at.x, at.y, at.z);
    // A scale of 0 means that there is none to apply, and the effect keeps its own size.
    if (const float scale = MonsterScale(creature); scale != 0)
        added->SetScale(scale);
}

void ShowAdminEffect(TAVCreature& attacker)
{
    // Everything is set before the effect manager takes the script, because the local pointer is
    // empty after the move. Start and end are the same point, so the effect stays where the
    // attacker stood.
    auto script = std::make_unique<CEffectScript>();
    script->Load("adminattack.esf", true);
    script->SetEventCallback(&attacker, 0);
    script->SetOwner(attacker.GetModel(), attacker.GetModel());
    const CVector3 back = BackFacing(attacker.GetDirection());
    script->SetDirection(back.x, back.y, back.z);
    const CVector3 at = attacker.GetPosition();
    script->SetStartPosition(at.x, at.y, at.z);
    script->SetEndPosition(at.x, at.y, at.z);
    script->SetPlayerOwned(true);
    GetEffectMgr().AddWorldEffect(std::move(script));
}

void PlayFirecracker(uint8_t grade)
{
    // Only three sounds exist; a higher grade is silent.
    if (grade > kMaxFirecrackerGrade)
        return;
    static constexpr std::array<int, 3> kNumbers = {100, 300, 500};
    // Grade 0 plays ChinaCracker_100.wav, grade 1 the file with 300 and grade 2 the one with 500.
    const std::string name =
        GetDataPaths().InstallFolder + "\\Sound\\ChinaCracker_" + std::to_string(kNumbers[grade]) + ".wav";
    if (CSound* sound = CSoundMgr::GetInstance().GetSound(name, 5))
        sound->Play();
}

void ShowSkillEffectOn(uint32_t id, const AttackRecord& attack)
{
    ShowSkillEffectOnCreature(id, attack.attackId, attack.grade);
}

/// Applies new values to a record and moves a destructible monster through its damage stages.
void StoreValues(TAVCreature& creature, CharData& record, const TargetResult& entry)
{
    // The four values are overwritten here, so a caller that wants the change in hit points or
    // mana must read the old ones first.
    record.vitals.maxHitPoints = entry.maxHitPoints;
    record.vitals.hitPoints = entry.hitPoints;
    record.vitals.maxMana = entry.maxMana;
    record.vitals.mana = entry.mana;
    if (!IsDestructible(creature.GetId()))
        return;
    const uint32_t maximum = record.vitals.maxHitPoints;
    // With a maximum of 100, 50 hit points give 0.5 and start the first stage if the lower channel
    // is waiting; 20 give 0.2 and start the second if the upper channel shows the first. The
    // second stage is thus entered from the first alone. A maximum of 0 gives a ratio of 0, which
    // avoids the division and counts as the lowest range.
    const float r = maximum > 0 ? static_cast<float>(record.vitals.hitPoints) / static_cast<float>(maximum) : 0;
    if (maximum > 0 && r >= 0.34f && r < 0.67f && creature.channels.lower == CreatureAction::Wait)
        creature.SetAction(kDestructibleWait1, kDestructibleWait1);
    else if ((maximum == 0 || r < 0.34f) && creature.channels.upper == kDestructibleWait1)
        creature.SetAction(kDestructibleWait2, kDestructibleWait2);
}

/// The attack of a monster or summon: quicker, and over the run when it runs.
void PlayAttackAnimation(TAVCreature& creature, bool running)
{
    // Without a model nothing is played, and the action channels stay as they are. With one, a
    // running creature gets the attack as an overlay and keeps its channels, while a standing one
    // has both switched to the attack.
    CY3DGeneralChrModel* model = creature.GetModel();
    if (!model)
        return;
    model->SetAnimationSpeed(1.2f);
    if (running)
        model->SetOverlayMotion("ATTACK", 3, 1.0f, 0);
    else
        creature.SetAction(CreatureAction::Attack, CreatureAction::Attack);
}

/// Numbers beside each other: the first takes side 1 and the second, of kind 6, side 2.
void AddHealNumbers(TAVCreature& creature, int32_t hitPoints, int32_t mana, float scale)
{
    // A heal of 40 without mana is one number with no side given; 40 with 15 mana puts 40 at the
    // left and 15 at the right, so that they do not cover each other.
    if (mana == 0)
        return AddNumber(creature, hitPoints, AttackJudgement::Heal, scale);
    AddNumber(creature, hitPoints, AttackJudgement::Heal, scale, 1);
    AddNumber(creature, mana, AttackJudgement::ManaHeal, scale, 2);
}

/// A mana number with the hit-point change at its left, when the hit points changed.
void AddManaNumbers(TAVCreature& creature, int32_t mana, int32_t hitPointGain, float scale, uint16_t kind)
{
    // The sign of the hit-point change picks the kind: with 30 mana and a change of -12, 30 stands
    // at the right and -12 at the left as kind 0, while +12 would be a heal. The sign can be
    // passed on because a record shows its absolute value.
    if (hitPointGain == 0)
        return AddNumber(creature, mana, kind, scale);
    AddNumber(creature, mana, kind, scale, 2);
    AddNumber(creature, hitPointGain, hitPointGain > 0 ? AttackJudgement::Heal : 0, scale, 1);
}

/// The death of the own character, shared by the attack reply and the attacked notice.
void OwnDeath(TAVCreature& own, CharData& record, bool attacked, const std::string& message)
{
    // Both copies of the own hit points, the game status and the creature record, go to 0
    // together. `attacked` is true for the notice of command 49, which also clears the
    // authorization and closes the material windows; the attack reply passes false and an empty
    // message, so it adds no chat line.
    CGameData& game = GetGameData();
    game.status.character.hitPoints = 0;
    record.vitals.hitPoints = 0;
    CCharacterControl& control = GetCharacterControl();
    control.ClearTarget();
    if (attacked)
        game.answers.ClearAuthorization();
    if (!message.empty())
        AddChatLine(message, ChatType::kNotice);
    // Die comes before SendOwnMove, which reads the action channels, so the server is sent the
    // channels as they stand after the death.
    own.Die();
    if (CGameProcess* process = game.GetGameProcess())
        process->CancelPopup();
    game.status.ReleaseSkillItems();
    // The fall ends the chants: the server tells their effects' end, and the next switch of one is a switch-on.
    GetSkillRequestState().itemSkill = 0;
    game.SetWorldInputFlag(0);
    // The standing attack order is dropped together with its target, so that neither is carried
    // past the death.
    control.orders.lastAttackTarget = kNoCreature;
    control.orders.keepAttacking = false;
    SendOwnMove(static_cast<uint8_t>(own.channels.lower), static_cast<uint8_t>(own.channels.upper), own.GetDirection(),
                own.GetPosition());
    if (attacked)
        if (CGameScene* scene = GetGameScene())
            for (CGUIWindow* window : scene->GetWindows<CCampMaterialDlg, CCampMaterialExDlg, CSiegeMaterialDlg>())
                if (window && window->IsVisible())
                    window->Show(false);
    const uint8_t zone = static_cast<uint8_t>(GetNetworkData().zone.zone);
    // Zones 16, 17 and 18 start the countdown; 15 and 19 do not.
    if (zone >= 16 && zone <= 18)
        game.StartRespawnCountdown(60000);
}

/// The death of a defender whose hit points came to 0. True when it left the registry with its record.
bool DefenderDies(TAVCreature& creature, CharData& record, bool onlyHitPoints, std::string_view handler)
{
    // The two notices differ in what they leave behind. Command 49 zeroes the hit points alone,
    // and its handler stores the mana afterwards. The other two handlers also zero the maxima and
    // set hit points and mana to the largest unsigned value, which reads as -1 where a handler
    // casts it to int32_t.
    if (onlyHitPoints)
        record.vitals.hitPoints = 0;
    else
    {
        record.vitals.maxHitPoints = 0;
        record.vitals.maxMana = 0;
        record.vitals.hitPoints = static_cast<uint32_t>(-1);
        record.vitals.mana = static_cast<uint32_t>(-1);
    }
    const uint32_t id = creature.GetId();
    if (GetCreatureTypeFromId(id) != CreatureKind::Player)
    {
        const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF);
        // A structure is deleted at once instead of playing a death, and this frees the creature
        // and its record. After a true result the caller must not use either reference, which is
        // why the identifier was copied above.
        if (monster && monster->kind == MonsterKind::Structure)
        {
            LogCharUnload(id, handler, kFightSourceFile, __LINE__);
            GetCreatureMgr().DeleteCreature(id, false);
            return true;
        }
        // A castle gate stays in the registry without Die being called; its record has already
        // been changed.
        if (static_cast<uint16_t>(creature.marks.monsterKind) != kCastleGateKind)
            creature.Die();
        return false;
    }
    creature.Die();
    return false;
}

void ForceFeedback(int strength, uint32_t milliseconds)
{
    if (CJoystickMap::IsActive())
        JoystickForceFeedback(strength, strength, milliseconds);
}
} // namespace

void ShowSkillHitEffect(const AttackRecord& attack, TAVCreature& defender, TAVCreature* attacker)
{
    const SkillGradeInfo* grade = GradeOf(attack);
    // Nothing shows when the attack has no usable grade or when a known attacker is hidden. A
    // missing attacker does not end the function here, since a toggle skill can be shown from the
    // defender alone.
    if (!grade || (attacker && attacker->GetEffect() && attacker->GetEffect()->IsEnchantSet(StatusEffect::Hidden)))
        return;
    const uint32_t ownId = OwnCharacterId();
    const int32_t defenderRelation = GetRelationToOwnCharacter(defender.GetId());
    const bool concealed = defender.GetEffect() && defender.GetEffect()->IsEnchantSet(StatusEffect::Concealed);
    const bool playerOwned = defender.GetId() == ownId || GetGameData().status.IsPartyMember(defender.GetId());
    const bool toggle = grade->type == SkillType::Toggle;
    const std::string name(toggle ? grade->toggleEffect.View() : grade->effect.View());
    if (name.empty())
        return;

    // `shown` goes to Load and does not decide whether the script is added: a concealed defender
    // of relation 0 still gets one, loaded with false. For the own attacks the own switch decides.
    // For the rest the relation of the defender (toggle) or of the attacker picks the switch, and
    // a false result from EffectSwitchFor ends the function. The test for a missing attacker must
    // stand before that last branch, which dereferences the attacker.
    bool shown = false;
    if (defenderRelation == 0 && concealed)
        shown = false;
    else if (!toggle && attacker && attacker->GetId() == ownId)
        shown = GetGameData().GetEffectSwitches().own;
    else if (!toggle && !attacker)
        return;
    else if (!EffectSwitchFor(GetRelationToOwnCharacter(toggle ? defender.GetId() : attacker->GetId()), shown))
        return;

    auto script = std::make_unique<CEffectScript>();
    script->Load(name, shown);
    const CVector3 end = defender.GetPosition();
    static constexpr std::array<std::string_view, 10> kTravelling = {
        "E_Lightning", "E_Grease", "E_Entangle",   "E_LSTRENGTH",    "E_A_Rot",
        "E_A_Shock",   "E_A_Root", "E_CureWounds", "E_purification", "E_Dispel"};
    // An effect travels when its name contains one of these parts, matched with case, and an
    // attacker is present. A toggle never travels.
    const bool travels = !toggle && attacker &&
                         std::any_of(kTravelling.begin(), kTravelling.end(),
                                     [&](std::string_view part) { return name.find(part) != std::string::npos; });
    // A travelling effect starts at the attacker and ends at the defender; any other starts and
    // ends at the defender. Scale, callback, owner and direction all follow the creature it starts
    // from. Dereferencing the attacker is valid because `travels` implies one.
    TAVCreature& from = travels ? *attacker : defender;
    const CVector3 start = from.GetPosition();
    script->SetStartPosition(start.x, start.y, start.z);
    script->SetEndPosition(end.x, end.y, end.z);
    if (const float scale = MonsterScale(from); scale != 0)
        script->SetScale(scale);
    if (toggle)
        script->SetCapExempt(true);
    script->SetEventCallback(&from, 0);
    script->SetOwner(from.GetModel(), defender.GetModel());
    const CVector3 back = BackFacing(from.GetDirection());
    script->SetDirection(back.x, back.y, back.z);
    script->SetPlayerOwned(playerOwned);
    CEffectScript* added = GetEffectMgr().AddWorldEffect(std::move(script));
    // The cast list gets a plain pointer to a script that the effect manager has taken over. Only
    // travelling effects of the own character are tracked, under the defender's identifier.
    if (added && travels && attacker->GetId() == ownId)
        GetCastList().AddTracked({static_cast<int32_t>(defender.GetId()), added});
}

// Works in a fixed order: refusal, effects on the attacker, the attacker's number, its new values,
// then each target. Numbers are differences from the stored values, so they must be worked out
// before those are overwritten. False means a refused or unreadable reply, or no own character in
// the registry; an attacker out of view ends the handler with true.
bool ParseCharAttack(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharAttack(packet));
    if (!reply.Succeeded())
    {
        // Error 3 picks text 418 and error 6 text 1582; an error outside 3 to 6 adds no line.
        static constexpr std::array<int, 4> kTexts = {AttackError3, AttackError4, AttackError5, AttackError6};
        if (reply.error >= 3 && reply.error <= 6)
            AddChatLine(TableText(kTexts[reply.error - 3]), ChatType::kNotice);
        // A refused skill whose first grade has a lock code gets its cooldown cleared, so the
        // refusal does not leave it locked.
        if (reply->attack.IsSkill())
            if (const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(reply->attack.attackId);
                skill && skill->grades[0].lockCode != 0)
                GetGameData().ClearSkillCooldown(reply->attack.attackId);
        return false;
    }
    const uint32_t ownId = OwnCharacterId();
    TAVCreature* own = FindCreature(ownId);
    CharData* ownRecord = FindRecord(ownId);
    if (!own || !ownRecord)
        return false;
    TAVCreature* attacker = FindCreature(reply->attackerId);
    CharData* attackerRecord = FindRecord(reply->attackerId);
    if (!attacker || !attackerRecord)
        return true;
    CGameData& game = GetGameData();
    const AttackRecord& attack = reply->attack;
    const bool byOwn = reply->attackerId == ownId;

    if (attacker->marks.administrator != 0)
        ShowAdminEffect(*attacker);
    // The summon's identifier is tested against -1 before the cast, because -1 would turn into
    // 0xFFFFFFFF and could be compared as if it were a creature. The target list must not be
    // empty, since the block reads its front.
    if (game.own.summonId != -1 && static_cast<uint32_t>(game.own.summonId) == reply->attackerId &&
        !reply->targets.empty())
    {
        attackerRecord->targetId = static_cast<int32_t>(reply->targets.front().targetId);
        const uint32_t upper = attacker->channels.upper;
        PlayAttackAnimation(*attacker, upper == CreatureAction::Run || upper == CreatureAction::Walk);
        // The first target's model is turned by half a circle from the creature's own direction;
        // the creature's direction itself is not changed.
        if (TAVCreature* first = FindCreature(reply->targets.front().targetId); first && first->GetModel())
            first->GetModel()->SetDirection(first->GetDirection() + kPi);
    }

    // Taken before the record is overwritten below. A stored 80 and a reply of 100 give a gain of
    // 20; a reply of 50 gives -30.
    const int32_t oldHitPoints = static_cast<int32_t>(attackerRecord->vitals.hitPoints);
    const int32_t oldMana = static_cast<int32_t>(attackerRecord->vitals.mana);
    const int32_t hitPointGain = reply->hitPoints - oldHitPoints;
    const int32_t manaGain = reply->mana - oldMana;
    switch (reply->judgement)
    {
    case AttackJudgement::Heal:
        // The mana gain that the packet names comes first; when it is 0 the difference from the
        // stored mana is used, and a loss counts as 0 so that it shows no second number.
        AddHealNumbers(*attacker, hitPointGain, reply->manaGained != 0 ? reply->manaGained : std::max(manaGain, 0),
                       1.0f);
        break;
    case AttackJudgement::ManaHeal:
        // A loss of hit points is cut to 0 here, which makes AddManaNumbers draw the mana number
        // alone.
        AddManaNumbers(*attacker, manaGain, std::max(hitPointGain, 0), 1.0f, AttackJudgement::ManaHeal);
        break;
    case AttackJudgement::Silent7:
    case AttackJudgement::Plain:
    case AttackJudgement::Silent9:
    case AttackJudgement::Resisted:
    case AttackJudgement::Reflected:
    case AttackJudgement::Survives:
    case AttackJudgement::SkillEffect:
    case AttackJudgement::Firecracker:
    case AttackJudgement::Silent21:
    case AttackJudgement::Silent22:
        break;
    default:
        // Other judgements show a number on the attacker only if it lost hit points: a gain of -30
        // is shown as 30.
        if (hitPointGain < 0)
            AddNumber(*attacker, -hitPointGain, reply->judgement, 1.0f);
        break;
    }

    // A castle structure or siege weapon as the attacker keeps its stored values and does not die
    // by this reply.
    if (!IsFixedObject(static_cast<uint16_t>(attacker->marks.monsterKind)))
    {
        attackerRecord->vitals.hitPoints = reply->hitPoints;
        attackerRecord->vitals.mana = reply->mana;
        if (byOwn)
        {
            game.status.character.hitPoints = reply->hitPoints;
            game.status.character.mana = reply->mana;
            // The own character can come to 0 through its own attack. OwnDeath is then called with
            // an empty message, so no chat line tells of it.
            if (reply->hitPoints == 0)
                OwnDeath(*attacker, *attackerRecord, false, {});
        }
        else if (reply->hitPoints == 0)
            attacker->Die();
    }

    for (size_t i = 0; i < reply->targets.size(); ++i)
    {
        const TargetResult& entry = reply->targets[i];
        // The own character's entry is passed over; when it is the attacker, its values were
        // already stored from the reply's attacker fields.
        if (entry.targetId == ownId)
            continue;
        // Creature and record are looked up anew in each turn, because the death of an earlier
        // target may have removed them.
        TAVCreature* target = FindCreature(entry.targetId);
        CharData* record = FindRecord(entry.targetId);
        if (!target || !record)
            continue;
        // Needed by the reflection case below, after StoreValues has replaced the value in the
        // record.
        const int32_t targetOldHitPoints = static_cast<int32_t>(record->vitals.hitPoints);
        StoreValues(*target, *record, entry);
        // A destructible target removed in an earlier turn may have been the attacker itself.
        if (ShowsHitEffect(attack) && !(attack.attackId == kFirstTargetOnlySkill && i > 0))
            ShowSkillHitEffect(attack, *target, FindCreature(reply->attackerId));

        // Set once a positive value has been shown on this target. The 0 of a mana shell does not
        // count, so such a hit gives no force feedback.
        bool numbered = false;
        const auto number = [&](int32_t value, uint16_t kind, int32_t side = 0) {
            AddNumber(*target, value, kind, 1.0f, side);
            numbered = numbered || value > 0;
        };
        switch (entry.judgement)
        {
        case AttackJudgement::Block:
        case AttackJudgement::Critical:
            number(entry.amount, entry.judgement);
            ShowGuardEffect(*target, entry.judgement == AttackJudgement::Critical);
            break;
        case AttackJudgement::Plain:
            if (entry.amount > 0)
                number(entry.amount, AttackJudgement::Plain);
            break;
        case AttackJudgement::Reflected: {
            // Only a reflection shows the target's hit-point change beside it; a mana gain shows its value alone.
            const int32_t lost = targetOldHitPoints - static_cast<int32_t>(entry.hitPoints);
            if (lost == 0)
                number(entry.amount, entry.judgement);
            else
            {
                number(entry.amount, entry.judgement, 2);
                number(std::abs(lost), lost > 0 ? 0 : AttackJudgement::Heal, 1);
            }
            break;
        }
        case AttackJudgement::ManaShell:
            if (CCreatureEffect* effects = target->GetEffect())
                effects->AddBodyEffect("Chant_ManaShell.esf", 0, false, 0);
            number(0, AttackJudgement::Block);
            break;
        default:
            if (!ShowsNothing(entry.judgement))
                number(entry.amount, entry.judgement);
            break;
        }
        // A hit by someone else, such as the own summon, is noted as a hit record. The own hits
        // give force feedback instead: a critical one the short kind, whether skill or not, and
        // another skill hit the stronger one.
        if (!byOwn)
            GetCharacterControl().AddHitRecord(static_cast<int32_t>(reply->attackerId),
                                               static_cast<int32_t>(entry.targetId), attack.attackId);
        else if (numbered)
        {
            if (entry.judgement == AttackJudgement::Critical)
                ForceFeedback(1000, 200);
            else if (attack.IsSkill())
                ForceFeedback(1500, 500);
        }
        if (entry.hitPoints == 0 && entry.judgement != AttackJudgement::Survives)
        {
            // Copied, not referenced: DefenderDies may free the record, and the chat line below
            // still needs the name. The line is added for players killed by the own character.
            const std::string name = record->name;
            DefenderDies(*target, *record, false, "ParseCharAttack");
            if (byOwn && GetCreatureTypeFromId(entry.targetId) == CreatureKind::Player)
                AddChatLine(name.empty() ? TableText(YouKilledSomeone) : FormatTableText(YouKilled, name.c_str()),
                            ChatType::kInfo);
        }
    }
    return true;
}

namespace
{
/// A hit on the own character may break the skill being charged; a resting character stands up.
void BreakOwnCharge(TAVCreature& own, const CharAttackedReply& hit)
{
    CGameData& game = GetGameData();
    CCharacterControl& control = GetCharacterControl();
    // Two separate answers: whether the hit ends the charge and whether it makes a resting
    // character stand up. The checks below can only take them back.
    bool breakable = true;
    bool standUp = true;
    const SkillProtoType* skill =
        hit.attack.IsSkill() ? CSkillMgr::GetInstance().GetSkillInfo(hit.attack.attackId) : nullptr;
    const CCreatureEffect* effects = own.GetEffect();
    // Under either of these two states a plain attack does not break the charge. A skill does,
    // unless it is known and its first grade has column 1.
    if (effects && (effects->IsEnchantSet(12) || effects->IsEnchantSet(17)))
        breakable = hit.attack.IsSkill() && (!skill || skill->grades[0].column != 1);
    // Such a skill neither breaks the charge nor makes the character stand up. The release flag
    // below holds back the break alone, so a resting character can still stand up then.
    if (skill && skill->grades[0].breaksCharge == 0)
        breakable = standUp = false;
    if (game.status.skillReleaseFlag != 0)
        breakable = false;
    if (standUp && own.channels.upper == CreatureAction::Rest && own.channels.lower == CreatureAction::Rest)
    {
        own.SetHitTime(false);
        own.marks.actionCancel = 0;
        own.SetAction(CreatureAction::Wait, CreatureAction::Wait);
        own.motion.sitting = false;
    }
    // Standing up has been dealt with above, so ending here does not skip it. Heals of either kind
    // leave the charge running.
    if (!breakable || !own.motion.casting || hit.judgement == AttackJudgement::Heal ||
        hit.judgement == AttackJudgement::ManaHeal)
        return;
    const float hour = CSceneLayer::HourOfDay;
    // Both bounds are exclusive: 9.5 starts the blend, exactly 9 or 16 does not. It does not
    // depend on whether a skill is selected below.
    if (hour > 9 && hour < 16)
        StartWeatherBlend(1, 1, 30);
    const CSlotItem* selected = game.status.GetSelectedItem();
    // Null when nothing is selected or the selected item is no skill. The charge is then still
    // ended below, but no attack is sent and no cooldown starts.
    const SkillProtoType* charged = selected && selected->IsSkill() ? selected->GetSkillInfo() : nullptr;
    const int32_t grade = control.charge.stage;
    if (charged && grade >= 0 && static_cast<size_t>(grade) <= kMaxEffectGrade)
    {
        const SkillGradeInfo& block = charged->grades[static_cast<size_t>(grade)];
        const uint32_t amount = static_cast<uint32_t>(control.charge.time);
        // For the instant and gather types the level is the low byte of the charge time, so 300
        // gives 44. For the others it is the number of full steps, at most 6: a time of 3500 with
        // a step of 500 gives 7, cut to 6. A step of 0 leaves the level at 0 and avoids a division
        // by zero.
        uint32_t level = 0;
        if (block.type == SkillType::Instant || block.type == SkillType::Gather)
            level = amount & 0xFF;
        else if (block.chargeStep != 0)
            level = std::min<uint32_t>(amount / block.chargeStep, 6);
        // The broken charge goes to the server as an attack that carries the level reached so far
        // and names no targets. The cooldown starts with it.
        SendOwnAttack({.attackerPosition = own.GetPosition(),
                       .direction = own.GetDirection() - kHalfPi,
                       .attack = {.attackId = charged->Id(),
                                  .grade = static_cast<uint8_t>(grade),
                                  .chargeLevel = static_cast<uint8_t>(level)}});
        game.StartSkillCooldown(static_cast<uint16_t>(grade), block.lockCode != 0);
    }
    // The reset has to come last, because the stage and the time read above are part of the
    // charge.
    control.charge = {};
    own.StopCasting();
    own.motion.casting = false;
}

/// The chat line of the own death by command 49.
std::string OwnDeathMessage(const CharAttackedReply& hit, const CharData* attackerRecord)
{
    // The judgement decides first, then the attacker's name, then its kind. A nameless attacker
    // that is neither a player nor a siege object gives an empty string, and OwnDeath then adds no
    // chat line. The record may be null when the attacker is not in view.
    if (hit.judgement == AttackJudgement::KillOfItsOwn)
        return TableText(OwnKillOfItsOwn);
    if (hit.judgement == AttackJudgement::KillOfAnother)
        return TableText(KillOfAnother);
    const CreatureKind kind = GetCreatureTypeFromId(hit.attackerId);
    if (attackerRecord && !attackerRecord->name.empty())
        return FormatTableText(kind == CreatureKind::Player ? KilledYouPlayer : KilledYouOther,
                               attackerRecord->name.c_str());
    if (kind == CreatureKind::Player)
        return TableText(KilledYouNoName);
    if (kind == CreatureKind::SiegeObject)
        return TableText(KilledBySiege);
    return {};
}

/// Command 49's attacker: a monster in view turns to its victim and attacks, one out of view joins the registry.
/// False when the handler ends there.
bool ShowAttacker(const CharAttackedReply& hit)
{
    const CreatureKind kind = GetCreatureTypeFromId(hit.attackerId);
    // The packet's direction is negated and turned back by a quarter circle: 0 becomes minus half
    // pi. Both the monster in view and the one that joins get this value.
    const float facing = -hit.attackerDirection - kHalfPi;
    if (IsMonsterKind(kind))
    {
        if (TAVCreature* monster = FindCreature(hit.attackerId))
        {
            CharData* record = FindRecord(hit.attackerId);
            // False here makes ParseCharAttacked end before it notes the hit, shows the hit effect
            // or stores the new values. The target is set before the model is tested, so a monster
            // without a model still gets it.
            if (!record)
                return false;
            record->targetId = static_cast<int32_t>(hit.defenderId);
            if (!monster->GetModel())
                return false;
            PlayAttackAnimation(*monster, monster->channels.upper == CreatureAction::Run ||
                                              monster->channels.lower == CreatureAction::Walk);
            monster->SetDirection(facing);
            return true;
        }
        const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(hit.attackerId & 0xFFFF);
        // An unknown monster cannot be added, but the hit itself still counts, so the handler goes
        // on without an attacker.
        if (!prototype)
            return true;
        LogCharLoad(hit.attackerId, "ParseCharAttacked", kFightSourceFile, __LINE__);
        // Name and model file come from the monster table, the place and the facing from the
        // packet; the position is multiplied by the metre factor to give world units.
        const auto added = GetCreatureMgr().AddCreature(
            hit.attackerId, std::string(prototype->name.View()), std::string(prototype->modelFile.View()),
            hit.attackerPosition * kMetresToWorld, facing, prototype->underground != 0, prototype->hasDetailLevels);
        if (!added.creature || !added.creature->GetModel())
            return false;
        if (CharData* record = FindRecord(hit.attackerId))
            record->targetId = static_cast<int32_t>(OwnCharacterId());
        const uint32_t upper = added.creature->channels.upper;
        PlayAttackAnimation(*added.creature, upper == CreatureAction::Run || upper == CreatureAction::Walk);
        return true;
    }
    // Players are not added to the registry here; another player's attack gives force feedback,
    // twice as strong and twice as long for a skill.
    if (kind == CreatureKind::Player && hit.attackerId != OwnCharacterId())
        ForceFeedback(hit.attack.IsSkill() ? 3000 : 1500, hit.attack.IsSkill() ? 1000 : 500);
    return true;
}
} // namespace

// Shows the number first, then breaks the own charge, shows the guard effect and the attacker, and
// stores the new values last. The record therefore holds the old hit points and mana until the
// end, and the differences are taken from it. A defender out of view ends the handler with true
// before any of this.
bool ParseCharAttacked(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharAttacked(packet));
    if (!reply.Succeeded())
        return false;
    const CharAttackedReply& hit = reply.body;
    const uint32_t ownId = OwnCharacterId();
    TAVCreature* own = FindCreature(ownId);
    CharData* ownRecord = FindRecord(ownId);
    if (!own || !ownRecord)
        return false;
    TAVCreature* defender = FindCreature(hit.defenderId);
    CharData* record = FindRecord(hit.defenderId);
    if (!defender || !record)
        return true;
    const bool onOwn = hit.defenderId == ownId;
    // Positive for damage: a stored 100 and a hit that leaves 75 give a loss of 25 and a gain of
    // -25.
    const int32_t lost = static_cast<int32_t>(record->vitals.hitPoints) - hit.hitPoints;
    const int32_t hitPointGain = -lost;
    const int32_t manaGain = hit.mana - static_cast<int32_t>(record->vitals.mana);

    switch (hit.judgement)
    {
    case AttackJudgement::Block:
    case AttackJudgement::Critical:
        AddNumber(*defender, lost, hit.judgement, 1.0f);
        break;
    case AttackJudgement::Heal:
        AddHealNumbers(*defender, hitPointGain, hit.manaGained != 0 ? hit.manaGained : std::max(manaGain, 0), 1.0f);
        if (hitPointGain == 0)
            AddChatLine(TableText(NoHeal), ChatType::kNotice);
        break;
    case AttackJudgement::ManaHeal:
        AddManaNumbers(*defender, manaGain, hitPointGain, 1.0f, AttackJudgement::ManaHeal);
        if (manaGain == 0)
            AddChatLine(TableText(NoHeal), ChatType::kNotice);
        break;
    case AttackJudgement::Plain:
        if (lost > 0)
            AddNumber(*defender, lost, AttackJudgement::Plain, 1.0f);
        if (onOwn)
            own->SetHitTime(false);
        break;
    case AttackJudgement::Resisted:
        AddNumber(*defender, 0, AttackJudgement::Resisted, 1.0f);
        break;
    case AttackJudgement::Reflected:
        // The mana number is a fixed 0 of the reflected kind; a change of -25 stands at its left
        // as kind 0. Without a change the 0 stands alone.
        AddManaNumbers(*defender, 0, hitPointGain, 1.0f, AttackJudgement::Reflected);
        break;
    case AttackJudgement::ManaShell:
        if (CCreatureEffect* effects = defender->GetEffect())
            effects->AddBodyEffect("Chant_ManaShell.esf", 0, false, 0);
        AddNumber(*defender, 0, AttackJudgement::Block, 1.0f);
        break;
    case AttackJudgement::Interrupt:
        // Whoever the defender, an interruption ends the own character's charge.
        {
            // Casting is ended here without sending the partial charge. If the own character is
            // also the defender, BreakOwnCharge later finds `casting` false and does not send an
            // attack either.
            own->StopCasting();
            CCharacterControl& control = GetCharacterControl();
            control.charge = {};
            if (const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(kChargeBreakSkill))
                if (const std::string motion(skill->grades[0].motion.View()); motion != kNoSkillMotion)
                    own->PlayMotionByName(motion);
            own->motion.casting = false;
            auto record = std::make_unique<CCastRecord>();
            // After a successful start the local pointer gives up the record without deleting it,
            // since the record must live on past this block. If the start fails, the pointer frees
            // it.
            if (record->Start(static_cast<int32_t>(OwnCharacterId()), kChargeBreakSkill, 0, 0, nullptr))
                record.release();
            if (CGameProcess* process = GetGameData().GetGameProcess())
                process->skillMessageShown = true;
        }
        break;
    case AttackJudgement::SkillEffect:
        // The effect goes to the defender here, while the broadcast of command 48 shows it on the
        // attacker.
        ShowSkillEffectOn(hit.defenderId, hit.attack);
        break;
    case AttackJudgement::Firecracker:
        PlayFirecracker(hit.attack.grade);
        break;
    default:
        if (!ShowsNothing(hit.judgement))
            AddNumber(*defender, lost, hit.judgement, 1.0f);
        break;
    }

    if (onOwn)
        BreakOwnCharge(*own, hit);
    // Stands apart from the switch because a reflection shares the blocking effect with a block,
    // though their numbers differ.
    if (hit.judgement == AttackJudgement::Block || hit.judgement == AttackJudgement::Reflected)
        ShowGuardEffect(*defender, false);
    else if (hit.judgement == AttackJudgement::Critical)
        ShowGuardEffect(*defender, true);

    if (!ShowAttacker(hit))
        return true;
    // The attacker may have joined the registry; the defender's pointers still hold, since nothing was removed.
    GetCharacterControl().AddHitRecord(static_cast<int32_t>(hit.attackerId), static_cast<int32_t>(hit.defenderId),
                                       hit.attack.attackId);
    // Looked up only now, since ShowAttacker may have just added the monster. It can still be
    // null, which ShowSkillHitEffect accepts.
    TAVCreature* attacker = FindCreature(hit.attackerId);
    if (ShowsHitEffect(hit.attack))
        ShowSkillHitEffect(hit.attack, *defender, attacker);

    CGameData& game = GetGameData();
    // At 0 hit points the outcome depends on the judgement: with Survives the stored hit points
    // stay as they are, with any other the defender dies. The mana below is stored in both cases,
    // unless the record went away.
    if (hit.hitPoints > 0)
    {
        record->vitals.hitPoints = hit.hitPoints;
        if (onOwn)
            game.status.character.hitPoints = hit.hitPoints;
    }
    else if (hit.judgement != AttackJudgement::Survives)
    {
        if (onOwn)
        {
            record->vitals.hitPoints = 0;
            OwnDeath(*own, *record, true, OwnDeathMessage(hit, FindRecord(hit.attackerId)));
        }
        else if (DefenderDies(*defender, *record, true, "ParseCharAttacked"))
            return true;
    }
    record->vitals.mana = hit.mana;
    if (onOwn)
        game.status.character.mana = hit.mana;
    return true;
}

namespace
{
// Text for a player's death, seen from outside. For a player as the killer the killer comes first
// and the victim second; for any other killer the order of the arguments is reversed. A player who
// killed himself is named once. A missing or nameless killer gets the text without a name.
std::string KillMessage(const CharAttackInfoReply& info, const TargetResult& entry, const CharData& defender)
{
    if (entry.judgement == AttackJudgement::KillOfItsOwn)
        return FormatTableText(KillOfItsOwn, defender.name.c_str());
    if (entry.judgement == AttackJudgement::KillOfAnother)
        return FormatTableText(KillOfAnother, defender.name.c_str());
    const CharData* attacker = FindRecord(info.attackerId);
    const bool named = attacker && !attacker->name.empty();
    if (GetCreatureTypeFromId(info.attackerId) == CreatureKind::Player)
    {
        const std::string who = named ? attacker->name + TableText(KilledBy) : TableText(KilledByNoName);
        if (info.attackerId == entry.targetId)
            return FormatTableText(KilledSelf, who.c_str());
        return FormatTableText(KillLine, who.c_str(), defender.name.c_str());
    }
    const std::string who = named ? attacker->name + TableText(KilledByOther) : TableText(KilledByOtherNoName);
    return FormatTableText(KillLineOther, defender.name.c_str(), who.c_str());
}

// Entries with these judgements are not passed to UpdatePartyMemberInfo, and as the first entry
// they keep a broadcast of the own attack from being cut short.
bool OnlyForParty(uint8_t judgement)
{
    return judgement == AttackJudgement::SkillEffect || judgement == AttackJudgement::Firecracker || judgement == 21 ||
           judgement == 22;
}
} // namespace

bool ParseCharAttackInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const auto reply = Keep(ReadCharAttackInfo(packet));
    if (!reply.Succeeded())
        return false;
    const CharAttackInfoReply& info = reply.body;
    if (info.targets.empty())
        return true;
    CGameData& game = GetGameData();
    const uint32_t ownId = OwnCharacterId();
    const uint8_t first = info.targets.front().judgement;
    // The own attack is already shown by ParseCharAttack, so its broadcast only updates the
    // party's values. The first entry's judgement decides for the whole packet; reading it is
    // valid because an empty list returned above.
    if (info.attackerId == ownId && first != AttackJudgement::KillOfItsOwn && first != AttackJudgement::KillOfAnother &&
        !OnlyForParty(first))
    {
        for (const TargetResult& entry : info.targets)
            game.status.UpdatePartyMemberInfo(entry, info.attack);
        return true;
    }
    TAVCreature* attacker = FindCreature(info.attackerId);
    CharData* attackerRecord = FindRecord(info.attackerId);
    if (attacker && attacker->marks.administrator != 0)
        ShowAdminEffect(*attacker);
    // The attacker may be out of view; the targets are still handled. A monster takes its new
    // target from the first entry, and only a plain attack plays the attack action here.
    if (attacker && attackerRecord && IsMonsterKind(GetCreatureTypeFromId(info.attackerId)) &&
        first != AttackJudgement::KillOfItsOwn && first != AttackJudgement::KillOfAnother)
    {
        attackerRecord->targetId = static_cast<int32_t>(info.targets.front().targetId);
        if (!info.attack.IsSkill())
            attacker->CheckActionCancel(CreatureAction::Attack, CreatureAction::Attack);
    }

    for (size_t i = 0; i < info.targets.size(); ++i)
    {
        const TargetResult& entry = info.targets[i];
        // Stands before the test for the own character, so the own entry reaches the party data
        // too, although nothing else is done with it.
        if (!OnlyForParty(entry.judgement))
            game.status.UpdatePartyMemberInfo(entry, info.attack);
        if (entry.targetId == ownId)
            continue;
        TAVCreature* target = FindCreature(entry.targetId);
        CharData* record = FindRecord(entry.targetId);
        if (!target || !record)
            continue;
        // Both old values must be read before StoreValues replaces them; the gains below are taken
        // against them.
        const int32_t oldHitPoints = static_cast<int32_t>(record->vitals.hitPoints);
        const int32_t oldMana = static_cast<int32_t>(record->vitals.mana);
        StoreValues(*target, *record, entry);
        const int32_t hitPointGain = static_cast<int32_t>(entry.hitPoints) - oldHitPoints;
        const int32_t manaGain = static_cast<int32_t>(entry.mana) - oldMana;
        switch (entry.judgement)
        {
        case AttackJudgement::Heal:
            // The hit points shown are the packet's amount, not the difference. For the mana the
            // positive difference comes first and the packet's value second, the other way round
            // than in ParseCharAttack.
            AddHealNumbers(*target, entry.amount, manaGain > 0 ? manaGain : entry.manaGained, kBroadcastScale);
            break;
        case AttackJudgement::ManaHeal:
        case AttackJudgement::Reflected:
            // The entry's own judgement is passed as the kind, so one call serves the mana heal
            // and the reflection; the hit-point change stands at its left if there is one.
            AddManaNumbers(*target, entry.amount, hitPointGain, kBroadcastScale, entry.judgement);
            break;
        case AttackJudgement::Plain:
            if (entry.amount > 0)
                AddNumber(*target, entry.amount, AttackJudgement::Plain, kBroadcastScale);
            break;
        case AttackJudgement::ManaShell:
            if (CCreatureEffect* effects = target->GetEffect())
                effects->AddBodyEffect("Chant_ManaShell.esf", 0, false, 0);
            AddNumber(*target, entry.amount, AttackJudgement::Block, kBroadcastScale);
            break;
        case AttackJudgement::SkillEffect:
            ShowSkillEffectOn(info.attackerId, info.attack);
            break;
        case AttackJudgement::Firecracker:
            PlayFirecracker(info.attack.grade);
            break;
        case AttackJudgement::Block:
        case AttackJudgement::Critical:
        case AttackJudgement::Resisted:
        case AttackJudgement::Interrupt:
            AddNumber(*target, entry.amount, entry.judgement, kBroadcastScale);
            break;
        default:
            // In this handler hit records come from this branch alone; the judgements with their
            // own case above leave none.
            if (!ShowsNothing(entry.judgement))
            {
                GetCharacterControl().AddHitRecord(static_cast<int32_t>(info.attackerId),
                                                   static_cast<int32_t>(entry.targetId), info.attack.attackId);
                AddNumber(*target, entry.amount, entry.judgement, kBroadcastScale);
            }
            break;
        }
        if (ShowsHitEffect(info.attack) && !(info.attack.attackId == kFirstTargetOnlySkill && i > 0))
            ShowSkillHitEffect(info.attack, *target, FindCreature(info.attackerId));

        // Survives keeps a target with 0 hit points from dying, but StoreValues has already put
        // the 0 into its record.
        if (entry.hitPoints != 0 || entry.judgement == AttackJudgement::Survives)
            continue;
        const bool player = GetCreatureTypeFromId(entry.targetId) == CreatureKind::Player;
        // Name and message are made before DefenderDies, which may free the record they read.
        const std::string name = record->name;
        const std::string message = player ? KillMessage(info, entry, *record) : std::string();
        DefenderDies(*target, *record, false, "ParseCharAttackInfo");
        // A nameless victim and a member of the own party get no line here. For a victim of
        // relation 2 the line is a notice, for others plain information.
        if (player && !name.empty() && !game.status.IsPartyMember(entry.targetId))
            AddChatLine(message, GetRelationToOwnCharacter(entry.targetId) == 2 ? ChatType::kNotice : ChatType::kInfo);
    }
    return false;
}
