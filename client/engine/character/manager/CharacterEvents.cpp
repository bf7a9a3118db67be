/*
 * Runs one step of the managed characters: animation, world transforms, then events and movement.
 * `UpdateEvents` sets the order, and raises swimmers only while they are animated and their nodes
 * placed. `UpdateEntryEvents` turns the animation events into bits, counts, sounds and speeds, and
 * applies velocity and shake. `MoveEntry` then passes the body through the collision, and the
 * contact state it stores decides how the next step treats the fall speed.
 */
#include "client/engine/character/manager/CharacterMgr.h"

#include "client/engine/character/attachment/GradeEffect.h"
#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/NameFileMap.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/glow/GlowItem.h"
#include "client/engine/sound/Sound3D.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/collision/Collision.h"
#include "common/base/Random.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kSwimRise = 3.0f;
constexpr float kSwimSink = 6.0f;
constexpr float kMaxSwimHeight = 160.0f;
constexpr float kSwimRest = 0.1f;
constexpr float kGravity = 0.75384617f;
constexpr float kMaxFallSpeed = 80.0f;
constexpr float kMaxFallStep = 40.0f;
constexpr float kJumpSpeed = -12.0f;
constexpr float kTapJumpSpeed = -6.0f;
constexpr size_t kEventSoundBuffers = 10;
constexpr float kEventSoundNear = 400.0f;
constexpr float kEventSoundFar = 2000.0f;

/// The events that only raise a bit and count it.
struct CountedEvent
{
    const char* name;
    uint32_t bit;
    // Index into `eventCounts`. Places 1, 2 and 3 are missing from the table because JUMP,
    // footsteps and CANCEL are counted in their own code.
    int counter;
};

constexpr CountedEvent kCountedEvents[] = {
    {"HIT", CharacterEvent::Hit, 0},
    {"HIT_LEFT", CharacterEvent::HitLeft, 0},
    {"SHOT", CharacterEvent::Shot, 4},
    {"JUST", CharacterEvent::Just, 5},
    {"JUSTSTART", CharacterEvent::JustStart, 6},
    {"JUSTEND", CharacterEvent::JustEnd, 7},
};

void SetModelPosition(CY3DGeneralChrModel& model, const CVector3& position)
{
    model.SetPosition(position);
}

CVector3 UnitOrZero(const CVector3& v)
{
    const float length = v.Length();
    // Callers pass vectors that may be zero, such as an unset shake offset, and dividing by their
    // length would spread NaN into positions.
    return length < 1e-8f ? CVector3{} : v / length;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

/// A bow's shot sounds one of four recordings: mostly the first two.
std::string ChooseBowSound()
{
    // A roll of 7 to 9 chooses takes 3 and 4, a lower one takes 1 and 2. Roll 8 with `odd` set
    // gives NBOW3.wav.
    const int roll = Random() % 10;
    const bool odd = Random() % 2 != 0;
    const int take = roll > 6 ? (odd ? 3 : 4) : (odd ? 1 : 2);
    return GetDataPaths().SoundPath + "NBOW" + std::to_string(take) + ".wav";
}
} // namespace

void CCharacterMgr::UpdateEvents()
{
    // Without entries nothing below runs, so characters, grade effects, glow items, nodes and
    // lights all stand still.
    if (s_entries.empty())
        return;

    for (CharacterEntry& entry : s_entries)
    {
        CY3DGeneralChrModel& model = *entry.model;
        const CVector3 position = model.GetPosition();
        if (model.m_swimming)
        {
            // The offset is used before it grows, so a swimmer is lifted by 0, 3, 6 and so on, up
            // to 160.
            SetModelPosition(model, {position.x, position.y + model.m_swimHeightOffset, position.z});
            model.m_swimHeightOffset = std::min(model.m_swimHeightOffset + kSwimRise, kMaxSwimHeight);
        }
        else if (model.m_swimHeightOffset > kSwimRest)
        {
            // After swimming the height goes down twice as fast as it rose: from 160 it takes 27
            // steps to reach 0.
            model.m_swimHeightOffset -= kSwimSink;
            SetModelPosition(model, {position.x, position.y + model.m_swimHeightOffset, position.z});
            if (model.m_swimHeightOffset <= 0)
                model.m_swimHeightOffset = 0;
        }
    }

    // At 200 characters the walk outgrows the cache: it asks for the characters ahead of it in three stages, three
    // places ahead the object itself, two places ahead its parts, one place ahead what those parts point to.
    const auto after = [](CY3DCharacter* character) { return character ? character->GetNext() : nullptr; };
    CY3DCharacter* first = CY3DCharacter::GetFirst();
    CY3DCharacter* oneAhead = after(first);
    CY3DCharacter* twoAhead = after(oneAhead);
    CY3DCharacter* threeAhead = after(twoAhead);
    // Follows the characters' own list rather than `s_entries`, and `IsActive` alone decides who
    // steps.
    for (CY3DCharacter* character = first; character; character = character->GetNext())
    {
        if (threeAhead)
            __builtin_prefetch(threeAhead);
        if (twoAhead)
            twoAhead->PrefetchStep(CY3DCharacter::PrefetchStage::Parts);
        if (oneAhead)
            oneAhead->PrefetchStep(CY3DCharacter::PrefetchStage::PartContents);
        // The window moves on by one place. With characters A to E it holds B, C and D at A, then
        // C, D and E at B, and it fills with null near the end.
        oneAhead = twoAhead;
        twoAhead = threeAhead;
        threeAhead = after(threeAhead);
        if (character->IsActive())
            character->Step();
    }
    CY3DGradeEffect::TickAll();
    UpdateGlowItems();

    // Comes after every `Step`, so that local transforms changed there reach the world matrices in
    // the same frame.
    CY3DTransformNode::UpdateAll();

    // Takes the swim height off again before the events and the collision move. Otherwise the lift
    // would be added to an already lifted position on each step.
    for (CharacterEntry& entry : s_entries)
    {
        CY3DGeneralChrModel& model = *entry.model;
        if (model.m_swimming || model.m_swimHeightOffset > kSwimRest)
            SetModelPosition(model, model.GetPreviousPosition());
    }

    for (size_t i = 0; i < s_entries.size(); ++i)
    {
        // As in the walk above: the model two entries ahead, then what the next one points to.
        if (i + 2 < s_entries.size())
            __builtin_prefetch(s_entries[i + 2].model);
        if (i + 1 < s_entries.size())
            s_entries[i + 1].model->PrefetchStep(CY3DCharacter::PrefetchStage::Parts);
        UpdateEntryEvents(s_entries[i]);
    }
    TickLights();
}

void CCharacterMgr::UpdateEntryEvents(CharacterEntry& entry)
{
    CCollision& collision = CCollision::GetInstance();
    // Returns before everything else, so with collision disabled an entry also gets no events,
    // velocity, shake or countdown.
    if (collision.IsDisabled())
    {
        entry.contactState = static_cast<int32_t>(ContactState::Floor);
        return;
    }
    CY3DGeneralChrModel& model = *entry.model;

    const CY3DChrModelDesc* description = model.GetDescription();
    // The holder count is tested first because holder 1 is the one asked about. The flag is only
    // cleared here, never set.
    const bool moving = model.IsValid() && description && description->GetHolderCount() >= 2 && !model.IsMotionEnded(1);
    if (!moving)
        entry.moving = 0;

    const auto state = static_cast<ContactState>(entry.contactState);
    // Works with the contact state that the last move left. In the air the fall speeds up to 80;
    // on a surface a downward speed is dropped, but an upward one is kept, or a jump could not
    // leave the ground. A jump's -12 wears off in 16 steps.
    if (state == ContactState::Wall || state == ContactState::Free)
        entry.fallSpeed = std::min(entry.fallSpeed + kGravity, kMaxFallSpeed);
    else if (entry.fallSpeed > 0)
        entry.fallSpeed = 0;
    else if (entry.fallSpeed < 0)
        entry.fallSpeed += kGravity;
    if (!entry.gravity)
        entry.fallSpeed = 0;

    // Only the direction of `moveDirection` counts, not its length: with -0.5 and (0, 0, 3) the
    // velocity changes by (0, 0, -0.5).
    if (entry.acceleration < 0)
        entry.velocity += entry.acceleration * UnitOrZero(entry.moveDirection);

    // Bits are ORed in and counts added up, so an event stays visible in the entry after the step
    // that raised it.
    for (const CountedEvent& event : kCountedEvents)
        if (model.CheckEvent(event.name))
        {
            entry.eventBits |= event.bit;
            ++entry.eventCounts[event.counter];
        }
    const bool trailOn = model.CheckEvent("WP_TRL_ON");
    const bool trailOff = model.CheckEvent("WP_TRL_OFF");
    // The slot is looked up only when a trail event came, which spares the search on other steps.
    CY3DWeaponAttachment* weapon = trailOn || trailOff ? model.GetSlotAttachment("WEAPON") : nullptr;
    if (weapon)
    {
        // With both events in one step the trail is started and then stopped, so it ends up off.
        if (trailOn)
            weapon->StartTrail();
        if (trailOff)
            weapon->StopTrail();
    }
    int soundArgument = 0;
    if (model.CheckEvent("SND", &soundArgument))
        PlayEventSound(entry, soundArgument);
    // Handled after the gravity above, so the first move of a jump gets the full -12.
    if (model.CheckEvent("JUMP"))
    {
        entry.eventBits |= CharacterEvent::Jump;
        entry.fallSpeed = kJumpSpeed;
        ++entry.eventCounts[1];
    }
    if (model.CheckEvent("CANCEL"))
    {
        entry.eventBits |= CharacterEvent::Cancel;
        ++entry.eventCounts[3];
    }
    // Half the speed of a jump, without a bit or a count. It is tested after JUMP, so it wins when
    // both come in one step.
    if (model.CheckEvent("TAP_JUMP"))
        entry.fallSpeed = kTapJumpSpeed;

    // While shaking, velocity moves `shakeBase` and the model is placed around it, so the jitter
    // does not add up in the path.
    if (entry.shakeFrames > 0)
    {
        entry.shakeBase += entry.velocity;
        const CVector3 jitter{static_cast<float>(Random() % 1000 - 500), static_cast<float>(Random() % 1000 - 500),
                              static_cast<float>(Random() % 1000 - 500)};
        // Fades with the square of the frames left: 20 frames give 12 units, 10 give 3 and 1 gives
        // 0.03. The jitter supplies only a direction.
        const float amplitude = static_cast<float>(entry.shakeFrames * entry.shakeFrames) * 0.01f * 3.0f;
        const CVector3 target = entry.shakeBase + amplitude * UnitOrZero(jitter) + entry.shakeOffset;
        // Takes effect on the next step, as `target` is already computed. The offset keeps its
        // direction and shrinks to a length equal to the frame count.
        entry.shakeOffset = UnitOrZero(entry.shakeOffset) * static_cast<float>(entry.shakeFrames);
        SetModelPosition(model, target);
        // The last frame puts the model exactly on its path, so no jitter remains.
        if (--entry.shakeFrames == 0)
            SetModelPosition(model, entry.shakeBase);
    }
    else
    {
        entry.shakeFrames = 0;
        const CVector3 target = model.GetPosition() + entry.velocity;
        // Kept up to date without a shake too, so that one can begin on any step from the current
        // position.
        entry.shakeBase = target;
        SetModelPosition(model, target);
    }

    entry.countdown = std::max(entry.countdown - 1, 0);

    if (!entry.excluded)
        MoveEntry(entry);
}

void CCharacterMgr::MoveEntry(CharacterEntry& entry)
{
    CY3DGeneralChrModel& model = *entry.model;
    const CVector3 position = model.GetPosition();
    const CVector3 previous = model.GetPreviousPosition();
    // The collision works with a point `kBodyHeight` above the model's position. Points are raised
    // by it on the way in and lowered by it on the way out.
    const CVector3 fallback{previous.x, previous.y + kBodyHeight, previous.z};
    // The speed may build up to 80, but one step moves the body down by 40 at most.
    const float fall = std::min(entry.fallSpeed, kMaxFallStep);
    CCollision& collision = CCollision::GetInstance();
    auto state = static_cast<ContactState>(entry.contactState);

    // Captures `state` by reference and runs after `MoveBody`, its argument, has returned, so it
    // stores the state as it stands after that call.
    const auto land = [&](const CVector3& reference) {
        // The cast drops the fraction, so a result with x or z between -1 and 1, such as (0.4, 50,
        // 300), leaves the model where it is. The contact state is stored all the same.
        if (static_cast<int>(reference.x) != 0 && static_cast<int>(reference.z) != 0)
            model.SetPosition({reference.x, reference.y - kBodyHeight, reference.z});
        entry.contactState = static_cast<int32_t>(state);
    };

    switch (entry.moveMode)
    {
    case MoveMode::Walk:
        // A fall of 5 lowers the point by 5 and passes (0, -5, 0); a jump's -12 raises it by 12.
        land(collision.MoveBody({position.x, position.y + kBodyHeight - fall, position.z}, {0, -fall, 0}, fallback,
                                state, true));
        break;
    case MoveMode::Fall:
        // Once the state is floor or terrain the body is no longer moved, so it stays where it
        // landed.
        if (state == ContactState::Wall || static_cast<int>(state) == 3 || state == ContactState::Free ||
            state == ContactState::Water)
        {
            // The collision object is shared, so the mode has to be switched back right after the
            // call, or the moves of later entries would run in it too.
            collision.SetWholeGridMode(true);
            const CVector3 reference = collision.MoveBody({position.x, position.y + kBodyHeight - fall, position.z},
                                                          {0, -fall, 0}, fallback, state, false);
            collision.SetWholeGridMode(false);
            model.SetPosition({reference.x, reference.y - kBodyHeight, reference.z});
            entry.contactState = static_cast<int32_t>(state);
        }
        model.m_fallPlaced = true;
        break;
    case MoveMode::Stand:
        land(collision.MoveBody({position.x, position.y + kBodyHeight, position.z}, {}, fallback, state, true));
        break;
    // `None` and `SnapToGround` make no collision move here and keep their contact state.
    default:
        break;
    }
}

void CCharacterMgr::PlayEventSound(CharacterEntry& entry, int argumentId)
{
    // An argument without a mapped file ends here, before a footstep could be counted.
    const std::string& mapped = EventSoundMap().Get(argumentId);
    if (mapped.empty())
        return;
    std::string bowSound;
    // The mapped bow file only marks the shot; the recording played is drawn anew each time.
    if (Contains(mapped, "bow3.wav"))
        bowSound = ChooseBowSound();
    else if (Contains(mapped, "yangfoot"))
    {
        // Raised before the sound is requested, so a footstep counts even when no sound can be
        // had.
        entry.eventBits |= CharacterEvent::Footstep;
        ++entry.eventCounts[2];
    }
    CSound3D* sound = CSoundMgr::GetInstance().GetSound3D(bowSound.empty() ? mapped : bowSound, kEventSoundBuffers);
    if (!sound)
        return;
    sound->Play();
    sound->SetPosition(entry.model->GetPosition());
    sound->SetMinDistance(kEventSoundNear);
    sound->SetMaxDistance(kEventSoundFar);
}
