#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>

class CY3DGeneralChrModel;

/// The animation events that a character raised, as bits of `CharacterEntry::eventBits`. Each but `Unnamed` has one
/// of the entry's counters; HIT and HIT_LEFT share the first.
namespace CharacterEvent
{
constexpr uint32_t Hit = 0x1;
constexpr uint32_t Jump = 0x8;
constexpr uint32_t Footstep = 0x10; ///< A sound event whose file is a footstep ("yangfoot").
constexpr uint32_t Cancel = 0x20;
constexpr uint32_t Shot = 0x40;
constexpr uint32_t Just = 0x80;
constexpr uint32_t JustStart = 0x100;
constexpr uint32_t JustEnd = 0x200;
constexpr uint32_t HitLeft = 0x400;
} // namespace CharacterEvent

/// How the events step moves a character.
enum class MoveMode : int32_t
{
    None = 0,
    Walk = 1,         ///< Falls with gravity and slides along what it meets.
    SnapToGround = 2, ///< Stands on the terrain.
    Fall = 3,         ///< Falls into place without meeting other characters.
    Stand = 4,        ///< Only pushed out of what it stands in.
};

/// Everything the scene keeps about one character of the character manager. Copied whole in and out.
struct CharacterEntry
{
    /// As `ContactState` of the collision: 0 floor, 1 wall or stopped, 2 terrain, 4 free, 5 water.
    int32_t contactState = 4;
    /// Owned by the manager's list.
    CY3DGeneralChrModel* model = nullptr;
    /// Of the model position in the last main pass; -1 outside the view.
    int32_t screenX = 0;
    int32_t screenY = 0;
    uint32_t eventBits = 0;
    /// Frames, counted down once per events step.
    int32_t countdown = 0;
    D3DLIGHT8 light{};
    /// The light shines while this is above 0.
    int32_t lightFrames = 0;
    CVector3 velocity;
    /// Below 0, slows `velocity` along `moveDirection` on every step.
    float acceleration = 0;
    CVector3 moveDirection;
    /// The position without the shake.
    CVector3 shakeBase;
    int32_t shakeFrames = 0;
    /// Positive downward; a jump sets -12.
    float fallSpeed = 0;
    CVector3 shakeOffset;
    /// What the game last aimed at the character: kind 10 is the push of a hit, with its vector.
    int32_t targetKind = 0;
    CVector3 targetVector;
    uint8_t moving = 0;
    /// Whether other bodies collide with it. The first entry never blocks.
    uint8_t blocksOthers = 1;
    /// 0 keeps `fallSpeed` at 0.
    uint8_t gravity = 1;
    MoveMode moveMode = MoveMode::None;
    /// 0 hides the model and stops its animation.
    uint8_t visible = 1;
    /// 1 leaves the character out of every pass, move and collision.
    uint8_t excluded = 0;
    uint8_t siege = 0;
    /// Above 0 draws the model blended with it.
    float alpha = -1.0f;
    /// HIT and HIT_LEFT, JUMP, footstep, CANCEL, SHOT, JUST, JUSTSTART, JUSTEND.
    std::array<int32_t, 8> eventCounts{};
};
