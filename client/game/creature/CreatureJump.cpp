/*
 * Runs a creature's jump from take-off to landing, the slide that pushes it over the ground, and
 * the smoke left along its path. Jump picks the motion and raises motion.jumping; while that is
 * set, CheckLanding reads the model's contact with the scene and ends the jump through EndJump
 * once a take-off event has been seen. CheckTimedFlag is the other way out, dropping the flag
 * after a timeout. StartSlide only stores a slide, and each call of UpdateSlide moves the creature
 * one step along it.
 */
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/Sound3D.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/ui/joystick/JoystickMap.h"
#include "common/base/Clock.h"
#include "common/base/math/Scalar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <windows.h>

namespace
{

constexpr uint32_t kJumpTimeout = 3000;
constexpr float kSmokeRaise = 20.0f;
constexpr float kJumpSoundNear = 1000.0f;
constexpr float kJumpSoundFar = 2000.0f;
constexpr uint16_t kLandingSound = 200;

constexpr uint32_t kJumpEventBit = 0x8;

// The status effects that hold a creature on the ground or stop its slide.

/// Motion sheets whose moving jump forward is a dodge and which have no jump backwards.
constexpr const char* kDodgingSheets[] = {"CLASS_ROGUE", "WEAPON_SHADOW_OFF", "WEAPON_2CLAW", "WEAPON_2DA"};
/// Classes that keep running out of a landing while Space is held.
constexpr int16_t kRunningLandingClasses[] = {2, 7, 24};
constexpr int16_t kJumpAttackClass = 20;

bool KeyHeld(int key)
{
    // The high bit means that the key is down now; the low bit, which tells of earlier presses, is
    // masked away.
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

bool Has(const TAVCreature& creature, uint8_t effect)
{
    return creature.GetEffect() != nullptr && creature.GetEffect()->IsEnchantSet(effect);
}

bool IsDodgingSheet(const char* sheet)
{
    // Jump passes null for a creature without a model, and strcmp may not be given that.
    if (sheet == nullptr)
        return false;
    for (const char* name : kDodgingSheets)
        if (std::strcmp(sheet, name) == 0)
            return true;
    return false;
}

/// Where a foot bone is, from the model's place: the bone's placement in the model, times the model's scale.
CVector3 FootOffset(CY3DGeneralChrModel& model, const char* bone)
{
    const CY3DTransformNode* node = model.GetBoneTransform(bone);
    return node == nullptr ? CVector3{} : node->worldPosition * GetCharacterModelScale(model);
}

} // namespace

// Restarts the jump clock whether the flag is raised or lowered; CheckTimedFlag measures from this
// moment.
void TAVCreature::SetHitTime(bool flag)
{
    motion.jumping = flag;
    motion.jumpStart = TickCount();
}

// Returns the jump flag. With check set it first drops a jump older than kJumpTimeout; without it
// this is a plain read.
bool TAVCreature::CheckTimedFlag(bool check)
{
    if (check && motion.jumping)
    {
        const uint32_t now = TickCount();
        // The smaller reading is taken from the larger, so a start slightly ahead of now does not
        // wrap: start 5000 and now 4990 give 10, not some four billion.
        const uint32_t elapsed = now >= motion.jumpStart ? now - motion.jumpStart : motion.jumpStart - now;
        if (elapsed > kJumpTimeout)
            motion.jumping = false;
    }
    return motion.jumping;
}

// Returns true only when SetAction accepted a directed motion (DodgeFront, JumpB or JumpC). A jump
// on the spot gives false although it starts as well, so false does not mean that nothing
// happened.
bool TAVCreature::Jump()
{
    if (marks.gmBody || !channels.upperLooping || !channels.lowerLooping || motion.sitting)
        return false;
    bool result = false;
    if (channels.lower != CreatureAction::Wait)
    {
        const bool forward = KeyHeld('W') || CJoystickMap::IsActionDown(0);
        const bool backward = KeyHeld('S') || CJoystickMap::IsActionDown(1);
        const char* sheet = m_model != nullptr ? m_model->GetMotionSheetName() : nullptr;
        if (IsDodgingSheet(sheet))
        {
            // Forward is tested first, so W and S held together dodge.
            if (forward)
                result = SetAction(CreatureAction::DodgeFront, CreatureAction::DodgeFront);
            else if (!backward)
                SetAction(CreatureAction::Jump, CreatureAction::Jump);
        }
        else if (forward)
            result = SetAction(CreatureAction::JumpB, CreatureAction::JumpB);
        else if (backward)
            result = SetAction(CreatureAction::JumpC, CreatureAction::JumpC);
        else
            SetAction(CreatureAction::Jump, CreatureAction::Jump);
        // Makes the guard at the top refuse another jump until the lower channel loops again.
        channels.lowerLooping = false;
    }
    else
    {
        SetAction(CreatureAction::Jump, CreatureAction::Jump);
        m_moveVector = {};
    }
    // A stunned or rooted creature plays the jump without leaving the ground.
    if (!Has(*this, StatusEffect::Stun) && !Has(*this, StatusEffect::Hold))
        SetHitTime(true);
    if (CSound3D* sound = CSoundMgr::GetInstance().GetSound3D(GetDataPaths().SoundPath + "jump.wav", 1))
    {
        sound->Play();
        sound->SetPosition(GetPosition());
        sound->SetMinDistance(kJumpSoundNear);
        sound->SetMaxDistance(kJumpSoundFar);
    }
    return result;
}

// Ends the jump state but starts no new motion; that is left to the caller. takeOff has to be
// cleared here, or the next jump would count as landed at its first touch of the ground.
void TAVCreature::EndJump()
{
    motion.jumping = false;
    motion.jumpStart = TickCount();
    m_moveVector = {};
    motion.takeOff = false;
    channels.upperBusy = false;
    channels.lowerBusy = false;
}

// Returns false only while the model is free in the air. True covers not jumping, still standing
// before take-off, and having landed.
bool TAVCreature::CheckLanding(CCharacterControl& control)
{
    if (!motion.jumping)
        return true;
    const auto state = static_cast<ContactState>(CSceneLayer::GetCharacterContactState(m_model));
    // The event is remembered in takeOff because the landing usually comes in a later call.
    if (CSceneLayer::TakeCharacterEventCount(m_model, kJumpEventBit) > 0)
        motion.takeOff = true;
    if (state == ContactState::Free)
    {
        channels.upperLooping = false;
        channels.lowerLooping = false;
        channels.upperBusy = true;
        channels.lowerBusy = true;
        return false;
    }
    // Ground contact before the take-off event belongs to the start of the jump, when the feet are
    // still down. Without the takeOff test the jump would end as soon as it began.
    if ((state != ContactState::Floor && state != ContactState::Ground && state != ContactState::Water) ||
        !motion.takeOff)
        return true;
    if (state != ContactState::Water)
        control.PlayHitSound(kLandingSound, GetPosition());
    EndJump();
    StartCameraHitShake();
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(m_id);
    const int16_t classId = record != nullptr ? static_cast<int16_t>(record->identity.classId) : m_class;
    // A landing out of JumpAttack2 skips the Land motion: class 20 goes on to action 52, other
    // classes get no new action here.
    if (channels.lower == CreatureAction::JumpAttack2)
    {
        if (classId == kJumpAttackClass)
        {
            SetAction(52, 52);
            control.SendMove(52, 52, GetDirection(), GetPosition());
        }
        return true;
    }
    if (KeyHeld(VK_SPACE) && std::find(std::begin(kRunningLandingClasses), std::end(kRunningLandingClasses), classId) !=
                                 std::end(kRunningLandingClasses))
        return true;
    SetAction(CreatureAction::Land, CreatureAction::Land);
    motion.attackPhase = 0;
    control.SendMove(CreatureAction::Land, CreatureAction::Land, GetDirection(), GetPosition());
    return true;
}

// Replaces a slide in progress. Speed and acceleration count per call of UpdateSlide, which knows
// no elapsed time. A travelled above zero shortens the slide: distance 100 with travelled 40
// leaves 60.
void TAVCreature::StartSlide(int32_t frame, float speed, float acceleration, float distance, float speedLimit,
                             float travelled)
{
    slide = {.frame = frame,
             .speed = speed,
             .acceleration = acceleration,
             .distance = distance,
             .speedLimit = speedLimit,
             .travelled = travelled,
             .active = true};
}

void TAVCreature::UpdateSlide()
{
    // Hold cancels the slide for good; it does not resume when the effect ends.
    if (Has(*this, StatusEffect::Hold))
    {
        slide.active = false;
        return;
    }
    if (!slide.active)
        return;
    const float direction = m_model != nullptr ? GetDirection() : m_direction;
    // Turns the heading into an angle on the XZ plane. Direction 0 gives a facing of (0, 0, -1),
    // and as the step is facing times -speed, a positive speed then moves towards +z.
    const float angle = -direction - kHalfPi;
    const CVector3 facing = CVector3{std::cos(angle), 0.0f, std::sin(angle)}.GetNormalized();
    CVector3 step{};
    if (slide.travelled < slide.distance)
    {
        step = facing * -slide.speed;
        slide.speed += slide.acceleration;
        // The limit is a ceiling while speeding up and a floor otherwise. Speed 10, acceleration
        // -2, limit 4 and distance 30 give steps of 10, 8, 6, 4 and 4; the slide stops at 32, as
        // the last step is not cut short.
        if (slide.acceleration > 0 ? slide.speed > slide.speedLimit : slide.speed < slide.speedLimit)
            slide.speed = slide.speedLimit;
    }
    else
        slide.active = false;
    slide.travelled += Vec3Length(step);
    const CVector3 from = GetPosition();
    SetPosition({from.x + step.x, from.y, from.z + step.z});
    if (slide.active && !motion.jumping)
        PlayFootstepEffect(from, GetPosition(), 30.0f);
}

// Lays pairs of smoke puffs, one per foot, from the end of the path back towards its start. Length
// 70 with spacing 30 puts pairs 30, 60 and 90 behind the end; even a very short path gets one
// pair.
void TAVCreature::PlayFootstepEffect(const CVector3& from, const CVector3& to, float spacing)
{
    if (m_model == nullptr)
        return;
    const CVector3 path = to - from;
    const float length = Vec3Length(path);
    // A zero length would be divided by below, and a zero spacing would never finish the loop.
    if (length <= 0.0f || spacing <= 0.0f)
        return;
    const CVector3 along = path / length;
    const CVector3 right = FootOffset(*m_model, "D3DVecRFoot");
    const CVector3 left = FootOffset(*m_model, "D3DVecLFoot");
    CVector3 walked{};
    int pair = 0;
    do
    {
        walked += along * spacing;
        for (const CVector3& foot : {right, left})
        {
            CEffectObjectPool::Handle smoke =
                CEffectObjectPool::GetInstance().Take(GetDataPaths().EffectPath, "smoke.eff", true, false);
            CVector3 place = to - walked + foot;
            place.y += kSmokeRaise;
            smoke->SetPosition(place);
            // Pairs farther back start later in the effect, at frames 0, 2, 4 and so on, so they
            // look older.
            smoke->SetCurrentFrame(static_cast<float>(2 * pair));
            CSceneLayer::AddEffectObject(std::move(smoke));
        }
        ++pair;
    } while (Vec3Length(walked) < length);
}
