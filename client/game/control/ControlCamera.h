#pragma once

#include "common/base/math/Matrix.h"
#include "common/base/math/Vector3.h"

#include <cstdint>
#include <optional>

/// How far the mouse moves, in its counts, to turn or tilt the view by one radian.
constexpr float kMouseCountsPerRadian = 300.0f;

/// The camera of the world view while the player controls a character or a weapon.
///
/// Each frame the active control module calls one of the two updates with the point to look at. The camera turns that
/// point and its angles into an eye, pulls the eye in front of terrain and houses that would hide the point, keeps it
/// above the ground and out of props, shakes it while a quake runs and writes the view into the view camera. In the
/// path modes the eye moves along a straight line instead. The same step drives two timed screen effects: the weather's
/// colour blend and a full-screen tint.
///
/// Times are ticks of the camera timer (`SetCameraTimer`); without one a frame counts no ticks. Main thread only.
class CControlCamera
{
public:
    enum Mode : int32_t
    {
        kOrbit = 0,  ///< Follows the mouse interface's updates.
        kFollow = 1, ///< Follows the keyboard interface's updates.
        kPath = 2,   ///< This and every mode above it up to `kOff` run the path.
        kOff = 100,  ///< The path step does nothing.
    };

    /// Pitches are kept within these before use.
    static constexpr float kMinPitch = -0.8707951f;
    static constexpr float kMaxPitch = 1.2707951f;
    /// Slightly below pi / 2.
    static constexpr float kStartYaw = 1.570795f;
    static constexpr float kStartPitch = 0.4f;
    static constexpr float kStartSecondPitch = 0.3f;
    static constexpr float kStartDistance = 1000.0f;
    static constexpr float kStartSecondDistance = 600.0f;

    /// A straight line that the eye travels in the path modes; per tick and per tick squared.
    struct Path
    {
        CVector3 start;
        CVector3 end;
        CVector3 velocity;
        CVector3 acceleration;
        CVector3 position;
        float elapsed = 0;
        CVector3 target; ///< Looked at along the way.
    };

    /// Also sets the tint colour to opaque white.
    CControlCamera();
    virtual ~CControlCamera() = default;

    /// The orbit camera around the point raised by `heightOffset` and moved along z by `depthOffset`, with the
    /// camera's own yaw (reversed), pitch and distance.
    void UpdateOrbit(float x, float y, float z, float heightOffset, float depthOffset);
    /// The follow camera with the given yaw, the second pitch and the second distance; it dips while the hit shake
    /// runs.
    void UpdateFollow(float x, float y, float z, float yaw, float heightOffset, float depthOffset);
    /// One step along the path; in mode `kOff` nothing.
    void UpdatePath();

    /// Places an eye at `distance` from `lookAt` in the direction of yaw and pitch, pulled in front of the first
    /// terrain or house triangle in between, then as far again as keeps every house out of the nearest drawing, and
    /// held 30 units above the ground; a house that would leave it nearer than the nearest view lifts it over
    /// `lookAt`. A point looked at outdoors keeps the eye out of the rooms of houses. Returns the eye.
    static CVector3 SetCollisionPosition(const CVector3& lookAt, float yaw, float pitch, float distance);

    /// Writes the view from `eye + offset` toward `target` into the view camera and steps the screen effects.
    void LookAt(const CVector3& eye, const CVector3& offset, const CVector3& target);

    /// Back to the view of a new camera: its mode, path, angles and distances. The shared effects run on.
    void ResetView();

    int32_t mode = kFollow;
    int32_t nextMode = kOrbit; ///< Taken when the path ends.
    Path path;
    float yaw = kStartYaw;
    float pitch = kStartPitch;                   ///< Of the orbit.
    float secondPitch = kStartSecondPitch;       ///< Of the follow.
    float followYaw = 0;                         ///< The last yaw given to `UpdateFollow`.
    float distance = kStartDistance;             ///< Of the orbit.
    float secondDistance = kStartSecondDistance; ///< Of the follow.
    CVector3 lastEye;                            ///< Without the quake's offset.
    /// What the view looks at: the look-at point of the follow and orbit updates, the eye on the path.
    CVector3 lookAtPoint;

private:
    CVector3 TakeQuakeOffset();
    /// `SetCollisionPosition`, which also tells how far from `lookAt` the houses let the eye go, before the ground
    /// lifts it.
    static CVector3 PlaceEye(const CVector3& lookAt, float yaw, float pitch, float distance, float& reach);
    void WriteView(const CVector3& eye, const CVector3& target, const CVector3& viewTarget);
};

/// The way from the point looked at to the eye at the yaw and pitch, of length 1.
CVector3 EyeDirection(float yaw, float pitch);
/// How far the eye goes from the point looked at along the direction, up to the distance, before a house holds it.
float ReachBeforeHouses(const CVector3& lookAt, const CVector3& direction, float distance);
/// How far from the eye the plane at which the device begins to draw reaches, at the corners of the picture. A house
/// nearer than that is cut open there, and one little farther fills the picture.
float EyeClearance();
/// How far along the direction, up to `reach`, the eye may go with no house nearer to it than the device's nearest
/// drawing reaches at the corners of the picture, so that no wall or roof beside, above or before it is cut open or
/// fills the view; never nearer to the point looked at than `nearest`, unless `reach` is.
float ReachClearOfHouses(const CVector3& lookAt, const CVector3& direction, float reach, float nearest);
/// The eye pushed away from each house that comes nearer to it than its clearance, as far as that clearance, when that
/// leaves it clear of them all with no house between it and the point looked at; nothing when the eye is clear already
/// or no push clears it. A push that brings it nearer than `nearest` to the point looked at carries it on, flat, to
/// that distance; nothing when it is not clear there.
std::optional<CVector3> EyePushedClearOfHouses(const CVector3& lookAt, const CVector3& eye, float nearest);
/// Where an eye whose line from the point looked at, `distance` long, meets a house's floor first comes to rest
/// instead: out where the line would have ended, and above the floor where the line met it by the eye's clearance, but
/// no higher than the point looked at; nothing when the line meets no house, or a wall or a roof first.
std::optional<CVector3> EyeRestingAboveFloor(const CVector3& lookAt, const CVector3& direction, float distance);
/// Whether the point stands in a house's room: the first part of a house straight below it, above the ground, is a
/// floor that one may stand on, and a part of the house closes the room over it. Beside a house or under its eaves the
/// ground comes first, above it its roof, and above a chimney nothing closes it.
bool StandsInAHouseRoom(const CVector3& point);
/// For a point looked at outdoors, the eye kept out of the rooms of houses: where the line to it comes into a room,
/// through a doorway, the doorway holds it as the wall around it does, clear of its sides; held nearer than `nearest`,
/// it is carried on flat, away from the doorway and over the point looked at, to that distance, as an eye pushed off a
/// wall right behind the character is. The eye itself when it is in no room.
CVector3 EyeKeptOutOfRooms(const CVector3& lookAt, const CVector3& eye, float nearest);
/// The eye where the line along the direction from the point looked at ends, `held` units out, pushed clear of the
/// houses beside it (`EyePushedClearOfHouses`).
std::optional<CVector3> EyeMovedOffHouses(const CVector3& lookAt, const CVector3& direction, float held);

/// The camera timer whose ticks all camera times count; registered by the character control.
void SetCameraTimer(int timer, float ticksPerSecond);
float GetCameraTicksPerSecond();

// The camera's effects, shared by the program. A new start replaces a running one.

/// The half sine wave by which the follow camera dips when the own character is hit or dies.
void StartCameraHitShake();
float GetCameraHitShake();
/// Random offsets scaled per axis by `amplitude` for `length` ticks.
void StartCameraQuake(float length, const CVector3& amplitude);
bool IsCameraQuakeRunning();
/// Blends the time-of-day colours toward the weather's second set: rises over `rise` ticks, holds, falls.
void StartWeatherBlend(float rise, float hold, float fall);
bool IsWeatherBlendRunning();
/// A full-screen tint in an ARGB colour over the same curve.
void StartScreenTint(float rise, float hold, float fall, uint32_t color);
/// Stops every effect above, as after start-up.
void ResetCameraEffects();

/// Per ARGB channel a + trunc((b - a) x fraction), each channel kept to 8 bits; a fraction above 1 counts only its
/// fractional part. Also returned.
uint32_t LerpColor(uint32_t& out, uint32_t a, uint32_t b, float fraction);
