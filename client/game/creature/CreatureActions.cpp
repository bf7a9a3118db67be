// The creature's two animation channels, its action commands and the queue of announced movement.

#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureCallbacks.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "common/base/Clock.h"
#include "common/base/GameTimers.h"
#include "common/base/math/Scalar.h"
#include "common/platform/Win32.h"

#include <cmath>

namespace A = CreatureAction;

namespace
{
// The masks tell SetMotion which body halves to play and the holders tell IsMotionEnded which half
// to ask about; a mask is 1 shifted by its holder, so holder 1 (lower) has mask 2 and 3 covers
// both.
constexpr uint32_t kUpperMask = 1;
constexpr uint32_t kLowerMask = 2;
constexpr uint32_t kBothMasks = 3;
constexpr int kUpperHolder = 0;
constexpr int kLowerHolder = 1;
/// The part of the gap to an announced point that the model closes each frame.
constexpr float kFollowFactor = 0.114285715f;
/// Gaps wider than this are closed at once.
constexpr float kJumpGap = 1000.0f;
// Move tests this limit before it adds a step, so the build-up can end slightly above it: 150 plus
// a step of 10 stops at 160.
constexpr float kRunBuildUpLimit = 155.0f;
/// The weapon type that is aimed like a bow.
constexpr int32_t kAimedWeaponType = 14;

// The directional attacks (AttackAdvance to AttackRetreat) are left out. UpdateIdleAction uses
// this test on the lower channel to leave the animation speed of a plain attack alone.
bool IsAttackAction(uint32_t action)
{
    return action == A::Attack || action == A::Attack2 || action == A::Attack3 || action == A::Attack4 ||
           action == A::Attack5 || action == A::Attack6;
}

// DodgeFront counts as a jump here and not as a dodge, so its end does not trigger the dodge
// countdown and Update treats it as airborne.
bool IsJumpAction(uint32_t action)
{
    return action == A::Jump || action == A::DodgeFront || action == A::JumpB || action == A::JumpC;
}

bool IsDodgeAction(uint32_t action)
{
    return action == A::DodgeLeft || action == A::DodgeRight || action == A::DodgeBack;
}

bool IsAimedAction(uint32_t action)
{
    return action == A::Casting || action == A::AimedShot2 || action == A::AimedShot1;
}

bool IsGatherOrSocial(uint32_t action)
{
    return (action >= A::GatherFirst && action <= A::GatherLast) ||
           (action >= A::SocialFirst && action <= A::SocialLast);
}

void StopModel(CY3DGeneralChrModel* model)
{
    CSceneLayer::SetCharacterMove(model, {}, 0);
}

// Turns a heading in radians into a unit vector on the ground plane, with y at 0. Direction 0
// gives an angle of -pi/2 and so (0, 0, -1); direction pi/2 gives (-1, 0, 0).
CVector3 FacingVector(float direction)
{
    const float angle = -direction - kHalfPi;
    return {std::cos(angle), 0, std::sin(angle)};
}
} // namespace

// Besides looking up a name, this updates the model's swimming flag. In water every action gets
// the name SWIM, while the channels still record the action that was asked for.
std::string TAVCreature::GetAnimationName(uint32_t action)
{
    if (m_model && CSceneLayer::GetCharacterContactState(m_model) == static_cast<int>(ContactState::Water))
    {
        m_model->m_swimming = true;
        return "SWIM";
    }
    if (m_model)
        m_model->m_swimming = false;
    return std::string(GetActionMotionName(action));
}

// Returns true when at least one channel started a motion. Without a model nothing is recorded in
// the channels and the result is false.
bool TAVCreature::SetAction(uint32_t upper, uint32_t lower)
{
    if (!m_model)
        return false;
    return ApplyActions(upper, GetAnimationName(upper), lower, GetAnimationName(lower));
}

// Central gate for both channels: a looping action gives way at once, any other holds its channel
// until UpdateIdleAction clears the busy flag at the end of its motion. Asking again for the
// looping action that already plays changes nothing, so callers may repeat a request every frame.
bool TAVCreature::ApplyActions(uint32_t upper, const std::string& upperName, uint32_t lower,
                               const std::string& lowerName)
{
    // A dead creature takes one pair, its death, and refuses the rest until it lives again.
    if (!motion.dead)
        motion.actionLock = false;
    if (motion.actionLock)
        return false;
    if (motion.dead)
        motion.actionLock = true;

    CreatureChannels& ch = channels;
    // Only a different action frees the channel here. With Run playing, a request for WalkLeft
    // clears the busy flag and starts below, while a second Run finds the channel busy and leaves
    // the motion undisturbed.
    if (upper != ch.upper && IsLoopingAction(ch.upper))
    {
        ch.upper = upper;
        ch.upperBusy = false;
        ch.upperLooping = IsLoopingAction(upper);
    }
    if (lower != ch.lower && IsLoopingAction(ch.lower))
    {
        ch.lower = lower;
        ch.lowerBusy = false;
        ch.lowerLooping = IsLoopingAction(lower);
    }

    if (!m_model)
        return false;
    // The channels may already hold the requested actions from the two steps above, so this tests
    // the new action where one was replaced and the old one elsewhere. The joined motion uses the
    // upper name alone; lowerName is not played, although the lower action is still recorded.
    if (IsJoinableAction(ch.upper) && IsJoinableAction(ch.lower) && !ch.upperBusy && !ch.lowerBusy)
    {
        m_model->SetMotion(upperName.c_str(), kBothMasks, 1, -1);
        ch.upper = upper;
        ch.lower = lower;
        ch.upperBusy = true;
        ch.lowerBusy = true;
        ch.upperLooping = IsLoopingAction(upper);
        ch.lowerLooping = IsLoopingAction(lower);
        return true;
    }

    bool played = false;
    // When the pair cannot be joined, each free half starts its own motion and a busy half keeps
    // the one it has. This is how the legs can change while the upper body finishes an attack.
    if (!ch.upperBusy)
    {
        m_model->SetMotion(upperName.c_str(), kUpperMask, 1, -1);
        ch.upper = upper;
        ch.upperBusy = true;
        ch.upperLooping = IsLoopingAction(upper);
        played = true;
    }
    if (!ch.lowerBusy)
    {
        m_model->SetMotion(lowerName.c_str(), kLowerMask, 1, -1);
        ch.lower = lower;
        ch.lowerBusy = true;
        ch.lowerLooping = IsLoopingAction(lower);
        return true;
    }
    return played;
}

// Plays the given names as they are, without the SWIM substitution of GetAnimationName. A name
// that has no action is recorded as Wait, but the motion requested from the model is still the
// given name.
bool TAVCreature::SetActionByName(const std::string& upperName, const std::string& lowerName)
{
    if (!m_model)
        return false;
    const uint32_t upper = FindActionByMotionName(upperName).value_or(A::Wait);
    const uint32_t lower = FindActionByMotionName(lowerName).value_or(A::Wait);
    return ApplyActions(upper, upperName, lower, lowerName);
}

// An unknown name also yields Wait, so a caller cannot tell it from the real waiting motion.
uint32_t TAVCreature::GetActionByName(const std::string& name) const
{
    return FindActionByMotionName(name).value_or(A::Wait);
}

// The argument follows the mask values: 1 upper, 2 lower, 3 both. It judges the action identifiers
// and not the looping flags, which Dodge and UpdateIdleAction also set to true for actions that do
// not loop. For both channels, Jump in the upper one is accepted as well.
bool TAVCreature::IsChannelLooping(int which) const
{
    switch (which)
    {
    case 1:
        return IsLoopingAction(channels.upper);
    case 2:
        return IsLoopingAction(channels.lower);
    case 3:
        return (IsLoopingAction(channels.upper) || channels.upper == A::Jump) && IsLoopingAction(channels.lower);
    default:
        return false;
    }
}

// A move asked of a sitting creature only makes it stand up; the move itself is dropped and has to
// be asked for again. Kind 0 runs, 1 goes right, 2 back and 3 left, and only running keeps the run
// build-up.
void TAVCreature::Move(uint8_t kind, float step)
{
    if (channels.lowerLooping && motion.sitting)
    {
        SitOrStand();
        return;
    }
    switch (kind)
    {
    case 0:
        if (motion.runBuildUp < kRunBuildUpLimit)
            motion.runBuildUp += step;
        SetAction(A::Run, A::Run);
        break;
    case 1:
        motion.runBuildUp = 0;
        SetAction(A::WalkRight, A::WalkRight);
        break;
    case 2:
        motion.runBuildUp = 0;
        SetAction(A::WalkBack, A::WalkBack);
        break;
    case 3:
        motion.runBuildUp = 0;
        SetAction(A::WalkLeft, A::WalkLeft);
        break;
    default:
        break;
    }
}

// Refuses only while neither channel is flagged as looping; one is enough to go on. The pose that
// follows depends on state: a sitting creature rests, and a stun replaces resting or waiting.
bool TAVCreature::Stop()
{
    if (!channels.upperLooping && !channels.lowerLooping)
        return false;
    motion.runBuildUp = 0;
    const bool stunned = m_effect && m_effect->IsEnchantSet(StatusEffect::Stun);
    if (motion.sitting)
        return stunned ? SetAction(A::Stun, A::Stun) : SetAction(A::Rest, A::Rest);
    // The waits that follow a hit are kept as they are, and this is tested before the stun pose,
    // so a standing creature in one of them does not change to Stun here.
    if (channels.upper == A::WaitH1 || channels.upper == A::WaitH2)
        return SetAction(channels.upper, channels.upper);
    return stunned ? SetAction(A::Stun, A::Stun) : SetAction(A::Wait, A::Wait);
}

// Toggles between sitting and standing, and needs both channels looping so that it cannot cut into
// a sit or stand motion under way. The flag changes as soon as the motion is requested, so when
// SitDown ends UpdateIdleAction already sees a sitting creature and picks Rest.
bool TAVCreature::SitOrStand()
{
    if (!channels.upperLooping || !channels.lowerLooping || !m_model)
        return false;
    motion.runBuildUp = 0;
    const bool slowed =
        m_effect && m_effect->IsEnchantSet(StatusEffect::Frozen) && !m_effect->IsEnchantSet(StatusEffect::Slow);
    m_model->SetAnimationSpeed(slowed ? 0.5f : 1.0f);
    StopModel(m_model);
    SetWeaponState(WeaponState::Away);
    if (motion.sitting)
    {
        SetAction(A::StandUp, A::StandUp);
        motion.sitting = false;
    }
    else
    {
        SetAction(A::SitDown, A::SitDown);
        motion.sitting = true;
    }
    return true;
}

// Kinds are numbered as in Move: 1 right, 2 back, 3 left. Any other kind starts no motion but
// still returns true.
bool TAVCreature::Dodge(uint8_t kind)
{
    if (!channels.upperLooping || motion.sitting)
        return false;
    switch (kind)
    {
    case 1:
        SetAction(A::DodgeRight, A::DodgeRight);
        break;
    case 2:
        SetAction(A::DodgeBack, A::DodgeBack);
        break;
    case 3:
        SetAction(A::DodgeLeft, A::DodgeLeft);
        break;
    default:
        break;
    }
    // SetAction has just cleared this flag if the dodge started. Setting it again lets
    // CheckActionCancel and Cast pass their first test during a dodge, which makes the attack out
    // of a side dodge possible; the busy flag still protects the motion.
    channels.upperLooping = true;
    return true;
}

// The casting flag is set even if the call is then refused. While it is set, UpdateIdleAction does
// not replace an ended cast with Wait, so the same action is played again until another record or
// motion clears the flag.
bool TAVCreature::Cast(int32_t upper, int32_t lower)
{
    motion.casting = true;
    if (!channels.upperLooping)
        return false;

    // Race 1 uses the first weapon slot whatever the set; for the others the low bit of the weapon
    // set picks slot 0 or 1.
    const size_t set = m_race == 1 ? 0 : static_cast<size_t>(m_weaponSet & 1);
    const auto& weaponType = GetCreatureCallbacks().getWeaponTypeByItemName;
    const bool aimedWeapon = weaponType && weaponType(m_equipment[EquipmentPart::Weapon + set]) == kAimedWeaponType;
    const bool aimed = aimedWeapon || lower == static_cast<int32_t>(A::AimedShot1) ||
                       lower == static_cast<int32_t>(A::AimedShot2) || channels.lower == A::AimedShot1 ||
                       channels.lower == A::AimedShot2;
    if (aimed && m_race == 0)
        SetWeaponState(WeaponState::InHand);
    else
        SetWeaponState(WeaponState::Away);

    motion.runBuildUp = 0;
    if (motion.sitting)
    {
        SitOrStand();
        return true;
    }
    // The pair -1, -1 means "carry on": AimedShot1 advances to AimedShot2, and anything else asks
    // again for the current pair.
    if (upper == -1 && lower == -1)
    {
        if (channels.lower == A::AimedShot1)
            SetAction(A::AimedShot2, A::AimedShot2);
        else
            SetAction(channels.upper, channels.lower);
    }
    else
        SetAction(static_cast<uint32_t>(upper), static_cast<uint32_t>(lower));
    return true;
}

// Resets both channels before calling Stop, because an aimed action that still held them would
// keep the next pose from starting.
void TAVCreature::StopCasting()
{
    if (!IsAimedAction(channels.upper))
        return;
    channels = {};
    Stop();
}

// Starts an attack if the current motion allows it. An explicit pair is played as given, while -1,
// -1 derives the attack from what the legs are doing. A sitting creature only stands up, and the
// call still returns true.
bool TAVCreature::CheckActionCancel(int32_t upper, int32_t lower)
{
    if (motion.jumping)
    {
        SetWeaponState(WeaponState::InHand);
        const bool jumpAttacking = channels.lower == A::JumpAttack || channels.lower == A::JumpAttack2;
        const int16_t c = m_class;
        const bool jumpClass = c == 2 || c == 6 || c == 7 || c == 20 || c == 24;
        // A jump attack is possible only after take-off, for the listed classes, and once per
        // jump, since a jump attack already in the lower channel rules out another. Free is needed
        // because the jump still holds both channels.
        if (!jumpAttacking && motion.takeOff && jumpClass)
        {
            channels.Free();
            // The high bit of GetAsyncKeyState means that the key is down at this moment. Classes
            // 6 and 24 get JumpAttack whether or not S is held.
            const bool strong = (GetAsyncKeyState('S') & 0x8000) != 0 && (c == 2 || c == 7 || c == 20);
            const uint32_t action = strong ? A::JumpAttack2 : A::JumpAttack;
            SetAction(action, action);
            return true;
        }
    }

    if (!channels.upperLooping)
        return false;
    SetWeaponState(WeaponState::InHand);
    motion.runBuildUp = 0;
    if (motion.sitting)
    {
        SitOrStand();
        return true;
    }

    uint32_t up = static_cast<uint32_t>(upper);
    uint32_t down = static_cast<uint32_t>(lower);
    if (upper == -1 && lower == -1)
    {
        const int16_t c = m_class;
        const bool dodgeAttackClass = c == 1 || c == 5 || c == 6 || c == 19 || c == 20;
        // The legs keep their action, so attacking while running gives AttackAdvance above and Run
        // below. Only the default case replaces both halves.
        down = channels.lower;
        switch (channels.lower)
        {
        case A::Run:
        case A::Walk:
            up = A::AttackAdvance;
            break;
        case A::WalkBack:
            up = A::AttackRetreat;
            break;
        case A::WalkLeft:
            up = A::AttackLeft;
            break;
        case A::WalkRight:
            up = A::AttackRight;
            break;
        case A::DodgeLeft:
        case A::DodgeRight:
            if (!dodgeAttackClass)
                return false;
            // The dodge still marks the upper channel busy and is not a looping action, so
            // ApplyActions would refuse the attack. Naming the channel Wait makes it replaceable:
            // after DodgeLeft the arms play AttackLeft while the legs finish the dodge.
            if (channels.upper == channels.lower)
                channels.upper = A::Wait;
            up = channels.lower == A::DodgeLeft ? A::AttackLeft : A::AttackRight;
            break;
        default: {
            static constexpr uint32_t kAttackSteps[] = {A::Attack,  A::Attack2, A::Attack3,
                                                        A::Attack4, A::Attack5, A::Attack6};
            // The step is only read here: step 3 gives Attack4, and a value outside 0 to 5 falls
            // back to Attack.
            const int32_t step = motion.attackStep;
            up = down = step >= 0 && step < 6 ? kAttackSteps[step] : A::Attack;
            break;
        }
        }
    }

    if (!SetAction(up, down))
        return false;
    const size_t set = m_race == 1 ? 0 : static_cast<size_t>(m_weaponSet & 1);
    if (!m_equipment[EquipmentPart::Weapon + set].empty() && m_model)
    {
        const bool frozen = m_effect && m_effect->IsEnchantSet(StatusEffect::Frozen);
        m_model->SetAnimationSpeed(frozen ? 0.6f : 1.2f);
    }
    return true;
}

// Frees both channels first, so a skill cuts off whatever is playing; a dead creature that has
// taken its last pair still refuses it.
void TAVCreature::PlaySkillMotion(const std::string& name)
{
    channels.Free();
    const size_t set = m_race == 1 ? 0 : static_cast<size_t>(m_weaponSet & 1);
    const auto& weaponType = GetCreatureCallbacks().getWeaponTypeByItemName;
    const bool aimed = (weaponType && weaponType(m_equipment[EquipmentPart::Weapon + set]) == kAimedWeaponType) ||
                       name == "AIMED_SHOT1";
    SetWeaponState(aimed && m_race == 0 ? WeaponState::InHand : WeaponState::Away);
    SetActionByName(name, name);
}

// Interrupts the current motion like PlaySkillMotion and also ends casting. GATHER02 is the one
// gather motion that leaves the weapon state as it was.
void TAVCreature::PlayMotionByName(const std::string& name)
{
    channels.Free();
    motion.casting = false;
    if (name == "FIRE1" || name == "FIRE2" || name == "SHOT" || name == "JUMP_SHOT")
        SetWeaponState(WeaponState::InHand);
    else if (name.starts_with("SOCIAL") || (name.starts_with("GATHER") && name != "GATHER02"))
        SetWeaponState(WeaponState::Away);

    // A Facing record at the head of the queue is applied now, so that the creature is turned and
    // placed before the motion starts and a later Update does not interrupt the motion with it.
    // The record is copied because pop_front destroys the original.
    if (!m_queue.empty() && m_queue.front().lowerAction == A::Facing)
    {
        const CreatureActionRecord facing = m_queue.front();
        m_queue.pop_front();
        SetDirection(facing.direction);
        SetPosition(facing.position);
        if (m_model)
            StopModel(m_model);
        motion.sitting = false;
        SetAction(A::Wait, A::Wait);
        // Leaves Wait in both channels even if the call above was refused, so that the named
        // action finds a looping action to replace.
        channels.upper = channels.lower = A::Wait;
    }
    SetActionByName(name, name);
}

// Decides what follows a motion that has ended, without starting it: it writes the next action and
// clears the busy flag, and the SetAction call that comes later in the update plays it. An ended
// Attack thus becomes Wait here and begins to play when Update repeats the channels' pair.
void TAVCreature::UpdateIdleAction()
{
    CreatureChannels& ch = channels;
    if (motion.dead)
        ch.upper = ch.lower = A::FallDown;
    const bool frozen = m_effect && m_effect->IsEnchantSet(StatusEffect::Frozen);
    const bool petrified = m_effect && m_effect->IsEnchantSet(StatusEffect::Stone);
    if (m_model && !IsAttackAction(ch.lower))
        m_model->SetAnimationSpeed(frozen ? 0.6f : 1.2f);

    // The order of the tests is a priority: hit waits, petrification, swimming, sitting, then
    // casting. A dead creature is skipped, which leaves its upper channel busy with the fall.
    if (m_model && m_model->IsMotionEnded(kUpperHolder) && !motion.dead)
    {
        if (ch.upper == A::Hit1 || ch.upper == A::WaitH1)
            ch.upper = A::WaitH1;
        else if (ch.upper == A::Hit2 || ch.upper == A::WaitH2)
            ch.upper = A::WaitH2;
        else if (petrified)
            ch.upper = A::Stun;
        else if (ch.upper == A::Swim)
            ;
        else if (motion.sitting)
            ch.upper = A::Rest;
        else if (!motion.casting)
            ch.upper = A::Wait;
        ch.upperLooping = true;
        ch.upperBusy = false;
    }

    if (m_model && m_model->IsMotionEnded(kLowerHolder))
    {
        const uint32_t lower = ch.lower;
        // Puts the weapon back in hand after the motions for which it may have been put away, such
        // as gathering and social actions.
        if (lower == A::Fire1 || lower == A::Fire2 || lower == A::Shot || lower == A::JumpShot ||
            IsGatherOrSocial(lower))
            SetWeaponState(WeaponState::InHand);
        if (!motion.dead)
        {
            if (IsDodgeAction(lower))
            {
                CSceneLayer::SetCharacterMoving(m_model, false);
                CSceneLayer::AddCharacterCountdown(m_model, 30);
            }
            // Follows the same priority as the upper channel, except that a jump keeps its action.
            // Update needs to see it to go on treating the creature as airborne and not play Wait
            // in mid-jump.
            if (lower == A::Hit1 || lower == A::WaitH1)
                ch.lower = A::WaitH1;
            else if (lower == A::Hit2 || lower == A::WaitH2)
                ch.lower = A::WaitH2;
            else if (petrified)
                ch.lower = A::Stun;
            else if (lower == A::Swim)
                ;
            else if (motion.sitting)
                ch.lower = A::Rest;
            else if (IsJumpAction(lower))
                ;
            else if (!motion.casting)
                ch.lower = A::Wait;
            ch.lowerLooping = true;
        }
        ch.lowerBusy = false;
    }
}

// Only the lower action is checked: 165 is accepted and 166 is dropped. Records are consumed in
// order of arrival.
void TAVCreature::QueueAction(const CreatureActionRecord& record)
{
    if (record.lowerAction <= A::Last)
        m_queue.push_back(record);
}

// One frame of a creature that follows announced records; it takes at most one record. First the
// ended motions are resolved and the current pair is repeated, then the record sets direction,
// state and place, and last its action is passed to the command that fits it.
void TAVCreature::Update()
{
    if (!m_model)
    {
        if (m_queue.empty())
            return;
        const CreatureActionRecord record = m_queue.front();
        m_queue.pop_front();
        SetPosition(record.position);
        SetDirection(record.direction);
        // A record with any upper action other than FallDown brings the creature back to life.
        // Without a model SetAction plays nothing, so only the place and the life state change in
        // this branch.
        if (record.upperAction != A::FallDown)
            SetDead(false);
        if (motion.dead)
            return;
        if (record.upperAction == A::FallDown)
            Die();
        else
            SetAction(record.upperAction, record.lowerAction);
        return;
    }

    UpdateIdleAction();
    const uint32_t lower = channels.lower;
    // These actions are not repeated below: a fallen or jumping creature keeps its last motion
    // until a record changes it. This has to be read after UpdateIdleAction, which may have just
    // replaced the lower action.
    const bool airborne =
        lower == A::FallDown || IsJumpAction(lower) || lower == A::JumpAttack || lower == A::JumpAttack2;
    if (!airborne)
    {
        if (m_model->IsMotionEnded(kUpperHolder))
            StopModel(m_model);
        // On this path a castle gate ends its frame before it repeats a motion, reads events or
        // takes a record.
        if (siege.kindCode == kCastleGateKind)
            return;
        SetAction(channels.upper, channels.lower);
    }

    int argument = 0;
    if (m_model->CheckEvent("EFFECT", &argument) && m_effect)
        m_effect->PlayEventEffect(Y3DNames().events.GetName(argument), channels.upper == A::Attack);

    if (m_queue.empty())
        return;
    // Copied into a member because the queue entry is gone after pop_front, while the reference
    // below is used to the end of the method.
    m_currentRecord = m_queue.front();
    m_queue.pop_front();
    const CreatureActionRecord& record = m_currentRecord;

    m_direction = record.direction;
    m_model->SetDirection(record.direction);

    // SitDown and StandUp leave the flag alone because SitOrStand, called further down, reads it
    // to choose the direction and then flips it.
    if (record.upperAction == A::Rest)
        motion.sitting = true;
    else if (record.upperAction != A::SitDown && record.upperAction != A::StandUp)
        motion.sitting = false;
    if (!IsAimedAction(record.upperAction))
        motion.casting = false;

    // Unlike in Move, the build-up starts over once it has reached 255: 250 plus 10 ticks gives
    // 260, and the next Run record sets it to 0.
    if (record.lowerAction == A::Run)
        motion.runBuildUp = motion.runBuildUp < 255 ? motion.runBuildUp + GetTimerTicks(GameTimer::World) : 0;
    if (record.lowerAction == A::Respawn)
        Respawn();

    const CVector3 here = GetPosition();
    const CVector3 gap = record.position - here;
    const auto placeAtRecord = [&] {
        SetPosition(record.position);
        StopModel(m_model);
    };
    // A wide gap is closed at once, and so is any gap for an action that does not travel.
    // Otherwise the model glides: a gap of 70 units gives a move of 8, since 70 x 0.114285715 is
    // 8.
    if (gap.Length() > kJumpGap)
        placeAtRecord();
    else
    {
        switch (record.lowerAction)
        {
        case A::Run:
        case A::WalkBack:
        case A::WalkLeft:
        case A::WalkRight:
        case A::Walk:
        case A::JumpAttack:
        case A::JumpAttack2:
        case A::DodgeFront:
        case A::JumpB:
        case A::JumpC:
        case A::Swim:
            CSceneLayer::SetCharacterMove(m_model, gap * kFollowFactor, 0);
            break;
        case A::DodgeLeft:
        case A::DodgeRight:
        case A::DodgeBack:
            CSceneLayer::SetCharacterMove(m_model, gap * kFollowFactor, -1.1f);
            break;
        default:
            placeAtRecord();
            break;
        }
    }

    // Reviving comes before the test for death, so only a FallDown record can find the creature
    // still dead here, and Die is not run a second time.
    if (record.upperAction != A::FallDown)
        SetDead(false);
    if (motion.dead)
        return;

    // Leaving the water takes this whole record: its place has been applied above, but its action
    // is not played.
    if (channels.upper == A::Swim && channels.lower != A::Swim)
    {
        SetAction(A::Wait, A::Wait);
        channels.Free();
        return;
    }

    const int32_t recordUpper = static_cast<int32_t>(record.upperAction);
    const int32_t recordLower = static_cast<int32_t>(record.lowerAction);
    switch (record.upperAction)
    {
    case A::Attack:
    case A::Attack2:
    case A::Attack3:
    case A::Attack4:
    case A::Attack5:
    case A::Attack6:
        // An announced attack must not be refused because an earlier swing still holds the
        // channels, so they are moved to Wait and freed first. The directional attacks below skip
        // this and can be refused.
        SetAction(A::Wait, A::Wait);
        channels.Free();
        CheckActionCancel(recordUpper, recordLower);
        return;
    case A::AttackAdvance:
    case A::AttackLeft:
    case A::AttackRight:
    case A::AttackRetreat:
        CheckActionCancel(recordUpper, recordLower);
        return;
    case A::SitDown:
    case A::StandUp:
        SitOrStand();
        return;
    case A::FallDown:
        Die();
        return;
    default:
        break;
    }

    switch (record.lowerAction)
    {
    case A::DodgeLeft:
        Dodge(3);
        break;
    case A::DodgeRight:
        Dodge(1);
        break;
    case A::DodgeBack:
        Dodge(2);
        break;
    case A::Casting:
    case A::AimedShot2:
    case A::AimedShot1:
        Cast(recordUpper, recordLower);
        break;
    case A::JumpAttack:
    case A::JumpAttack2:
        // Several records may announce the same jump, so the motion starts only if the lower
        // channel does not hold it yet. A jump attack frees the channels first because it has to
        // cut off the jump in progress.
        if (channels.lower != record.lowerAction)
        {
            channels.Free();
            SetAction(record.upperAction, record.lowerAction);
        }
        break;
    case A::Jump:
    case A::DodgeFront:
    case A::JumpB:
    case A::JumpC:
        if (channels.lower != record.lowerAction)
            SetAction(record.upperAction, record.lowerAction);
        break;
    default:
        if (IsGatherOrSocial(record.lowerAction))
            SetWeaponState(WeaponState::Away);
        SetAction(record.upperAction, record.lowerAction);
        break;
    }
}

// One frame of a monster, whose record can last several steps. A new record is applied at once and
// uses one step; each further step waits for the upper motion to end. With 3 steps, the first
// plays on arrival and the other two follow the ends of the motions. Nothing here calls Die,
// Respawn or SetDead.
void TAVCreature::MonsterUpdate()
{
    if (!m_model)
    {
        if (m_queue.empty() && m_currentRecord.remainingSteps == 0)
            return;
        if (!m_queue.empty())
        {
            m_currentRecord = m_queue.front();
            m_queue.pop_front();
        }
        // Without a model there is no motion to spread the steps over, so the monster goes
        // straight to the end point and the steps are cleared.
        SetPosition(DeadReckon(m_currentRecord));
        SetDirection(m_currentRecord.direction);
        if (!motion.dead)
            SetAction(m_currentRecord.upperAction, m_currentRecord.lowerAction);
        m_currentRecord.stepCount = 0;
        m_currentRecord.remainingSteps = 0;
        return;
    }

    UpdateIdleAction();
    const bool upperEnded = m_model->IsMotionEnded(kUpperHolder);
    // The monster goes idle only when its motion, its queue and its steps have all run out; with
    // steps left, the record is played again below.
    if (upperEnded && m_queue.empty() && m_currentRecord.remainingSteps == 0)
    {
        StopModel(m_model);
        SetAction(channels.upper, channels.lower);
    }

    bool fresh = false;
    if (!m_queue.empty())
    {
        m_currentRecord = m_queue.front();
        m_queue.pop_front();
        fresh = true;
    }
    else if (m_currentRecord.remainingSteps == 0)
        return;
    if (!upperEnded && !fresh)
        return;

    CreatureActionRecord& record = m_currentRecord;
    SetDirection(record.direction);
    // A record may arrive with 0 steps and is still played once; the test keeps the unsigned
    // counter from wrapping to 65535.
    const auto useStep = [&] {
        if (record.remainingSteps > 0)
            --record.remainingSteps;
    };

    int argument = 0;
    // Attack and Casting play as an overlay, so the channels, the place and the movement are left
    // as they are for this step.
    if (record.lowerAction == A::Attack || record.lowerAction == A::Casting)
    {
        m_model->SetOverlayMotion(record.lowerAction == A::Attack ? "ATTACK" : "CASTING", 0, 0.7f, 0);
        useStep();
        if (m_model->CheckEvent("EFFECT", &argument) && m_effect)
            m_effect->PlayEventEffect(Y3DNames().events.GetName(argument), true);
        return;
    }

    if (m_model->CheckEvent("EFFECT", &argument) && m_effect)
        m_effect->PlayEventEffect(Y3DNames().events.GetName(argument), false);
    // Slow takes precedence over Frozen and the two do not combine. A speed of 2 becomes 0.5 under
    // Slow, which gives a move vector of length 50 below.
    float speed = record.speed;
    if (m_effect && m_effect->IsEnchantSet(StatusEffect::Slow))
        speed *= 0.25f;
    else if (m_effect && m_effect->IsEnchantSet(StatusEffect::Frozen))
        speed *= 0.5f;
    switch (record.lowerAction)
    {
    case A::Run:
    case A::WalkBack:
    case A::WalkLeft:
    case A::WalkRight:
    case A::Walk:
        CSceneLayer::SetCharacterMove(m_model, FacingVector(record.direction) * (speed * 100.0f), 0);
        break;
    default:
        SetPosition(record.position);
        StopModel(m_model);
        break;
    }
    if (!motion.dead)
        SetAction(record.upperAction, record.lowerAction);
    useStep();
}

// Returns false for the siege kinds that do not fall, and true otherwise, even if the creature was
// already dead. In that case only the jump, movement and attack phase are reset, and the death
// itself is not repeated.
bool TAVCreature::Die()
{
    if (siege.kindCode == kCastleEmblemKind || siege.kindCode == kCastleObjectKind ||
        siege.kindCode == kShortCastleWeaponKind)
        return false;
    motion.jumping = false;
    motion.jumpStart = TickCount();
    m_moveVector = {};
    motion.takeOff = false;
    // Clears the busy flags so that Land can start in the middle of another motion. It is
    // requested before SetDead, while a living creature is not yet limited to one last pair.
    channels.upperBusy = channels.lowerBusy = false;
    if (GetCreatureMgr().GetControlledCreature() == this)
        StartCameraHitShake();
    SetAction(A::Land, A::Land);
    motion.attackPhase = 0;
    if (motion.dead)
        return true;

    motion.runBuildUp = 0;
    motion.sitting = false;
    motion.removalCountdown = 1.0f;
    SetDead(true);
    channels.Free();
    motion.attackStep = 0;
    motion.attackPhase = 0;
    motion.weaponByte = 0;
    if (!m_model)
        return true;
    m_model->SetAnimationSpeed(1.0f);
    SetWeaponState(WeaponState::Away);
    StopModel(m_model);
    CSceneLayer::SetCharacterMoving(m_model, false);
    // This must be the first pair requested after SetDead(true): ApplyActions accepts one and then
    // locks, so an earlier request would take the place of the fall. The Free above releases the
    // channels that Land has just taken.
    SetAction(A::FallDown, A::FallDown);
    return true;
}

// The scene is told only when the state really changes, and a dead creature no longer blocks
// others. The action lock is not touched here; ApplyActions clears it on the next request after
// revival.
void TAVCreature::SetDead(bool dead)
{
    if (motion.dead == dead)
        return;
    motion.dead = dead;
    if (m_model)
        CSceneLayer::SetCharacterBlocksOthers(m_model, !dead);
}

void TAVCreature::Respawn()
{
    Reset(true);
    // With Wait already in the channels, ApplyActions has nothing to replace, so it is the cleared
    // busy flags that let the call below start the motion.
    channels.upper = channels.lower = A::Wait;
    channels.upperBusy = channels.lowerBusy = false;
    channels.upperLooping = channels.lowerLooping = true;
    SetAction(A::Wait, A::Wait);
}

// Entry point for announced movement: it turns the values into a record, then applies it at once
// or queues it for the creature's update, depending on the kind and on whether a model exists. An
// unknown id is ignored.
void CCreatureManager::UpdateCreatureMove(uint32_t id, uint32_t upper, uint32_t lower, float direction,
                                          const CVector3& position, float speed, uint16_t steps, uint32_t rate)
{
    // Announcements for the creature under the player's control are dropped, except a respawn, so
    // they do not pull it away from its own movement.
    if (m_controlled && m_controlled->GetId() == id && lower != A::Respawn)
        return;
    TAVCreature* creature = GetCreature(id);
    if (!creature)
        return;

    CY3DGeneralChrModel* model = creature->GetModel();
    const CreatureKind kind = creature->GetKind();
    // A stunned monster gets Stun in place of the announced pair. MonsterUpdate then takes its
    // default case, which places the monster and stops it instead of letting it walk.
    if (model && kind == CreatureKind::Monster && creature->GetEffect() &&
        creature->GetEffect()->IsEnchantSet(StatusEffect::Stun))
        upper = lower = A::Stun;
    if (model && kind == CreatureKind::Player)
        creature->SetShadowMode(0);
    else if (model && kind == CreatureKind::Npc)
        creature->SetShadowMode(3);
    else if (model && kind == CreatureKind::Monster)
        creature->SetShadowMode(creature->GetShadowMode());

    CreatureActionRecord record{.lowerAction = lower,
                                .upperAction = upper,
                                .direction = direction,
                                .position = position,
                                .speed = speed,
                                .stepCount = steps,
                                .remainingSteps = steps,
                                .rate = rate};
    const auto applyAtOnce = [&](const CVector3& point) {
        creature->SetPosition(point);
        creature->SetDirection(direction);
        creature->SetAction(upper, lower);
    };
    switch (kind)
    {
    case CreatureKind::Monster:
        if (model)
        {
            // The announced height is replaced with the model's current one, so a record moves the
            // monster only across the ground plane.
            record.position.y = model->GetPosition().y;
            creature->SetPosition(record.position);
            creature->QueueAction(record);
        }
        else
            applyAtOnce(DeadReckon(record));
        break;
    case CreatureKind::SiegeObject:
        // A siege object with a model is placed at once and its record is queued as well; without
        // one, the queued record is applied by the branch of Update that handles a missing model.
        if (model)
            applyAtOnce(position);
        creature->QueueAction(record);
        break;
    default:
        if (model)
            creature->QueueAction(record);
        else
            applyAtOnce(position);
        break;
    }
}
