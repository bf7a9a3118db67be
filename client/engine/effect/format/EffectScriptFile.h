#pragma once

// An ".esf" effect script, as read from its file. Either it names other scripts to play one after another, or it lists
// the element effects (its parts) with where and when they show, how one of them flies to a target, and the keyed
// events of each part. Fields that the file keeps but nothing reads are still here, so that a writer can repeat them.

#include "common/base/Bytes.h"
#include "common/base/math/Quaternion.h"
#include "common/base/math/Vector2.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The width of every name field.
constexpr size_t kEsfNameSize = 256;

/// The playback rate that leaves every part at its own frame interval; any other rate sets each part's interval to
/// kEsfPlaybackRateSpan - rate milliseconds, and at least 1.
constexpr int32_t kEsfOwnPlaybackRate = 40;
constexpr int32_t kEsfPlaybackRateSpan = 80;

/// The words of the extension header in front of each part's extensions: each counts, or flags, one extension.
namespace EsfExtension
{
enum Word : size_t
{
    kPushKeys,
    kCreatureEffectKeys,
    kLightningStyle,
    kTrailGroups,
    kPartTrails,
    kWeaponEffects,
    kBeam,
    kMarkedNames,
    kTimeWindow,
    kSwarm,
    kBoneAnchor,
    kOverlay,
    kWords = 50,
};
} // namespace EsfExtension

/// A part's key of a timed screen tint. Times in milliseconds.
struct EsfCameraKey
{
    int32_t frame = -1;
    float rise = 0;
    float hold = 0;
    float fall = 0;
    int32_t kind = 0; ///< The tint's ARGB colour.
    bool fired = false;
};

/// A coloured light on a character.
struct EsfLightKey
{
    int32_t frame = -1;
    uint32_t color = 0; ///< 0xRRGGBB; the top byte is not used.
    float range = 0;
    int32_t duration = 0; ///< In frames of the character light.
    bool fired = false;
    int32_t kind = 0; ///< 0 at the owner, 1 at the target.
};

struct EsfQuakeKey
{
    CVector3 amplitude{-1, -1, -1}; ///< A first amplitude of -1 never fires.
    float duration = 0;             ///< Milliseconds.
    float frame = 0;
    bool fired = false;
};

enum class EsfSoundPlace : int32_t
{
    Start = 1,
    Projectile = 2,
    End = 3,
};

struct EsfSoundKey
{
    int32_t frame = -1;
    std::string fileName;
    float minDistance = 1;
    float maxDistance = 10;
    int32_t place = 1; ///< An `EsfSoundPlace`, or something that plays nowhere.
    bool played = false;
};

/// Slides the owning creature along its facing.
struct EsfPushKey
{
    int32_t frame = -1;
    float speed = 0;
    float acceleration = 0;
    float distance = 0; ///< 0: the key does nothing.
    float speedLimit = 0;
    float travelled = 0;
};

/// An effect put on one of the owning creature's bones.
struct EsfCreatureEffectKey
{
    int32_t frame = -1;
    std::string effectName; ///< An ".eff" or ".esf" file.
    std::string boneName;
    int32_t flag = 0; ///< Positive: on.
};

struct EsfLightningStyle
{
    std::string textureName;
    bool jitter = false; ///< The bolt's start strays by a random vector.
    float width = 1;
};

/// Ribbons stretched from near the start point to the target.
struct EsfTrailGroup
{
    int32_t trailCount = 0;
    std::string textureName;
    float width = 10;
    int32_t color = -1;
    float spreadLow = 0;
    float spreadHigh = 10;
    int32_t intervalTicks = 30; ///< Of 40 ms between updates.
    int32_t reaim = 1;
    int32_t startPart = -1;
    int32_t startFrame = 0;
    int32_t endPart = -1;
    int32_t endFrame = 0;
    bool started = false;
    bool ended = false;
    int32_t pointCount = 0;
    int32_t startTime = 0;
    int32_t scrollStep = 0;
    CVector3 spawnOffset;
    int32_t blendMode = 0;
    float jitter = 0;
    int32_t fadeMode = 0;
};

/// A ribbon that follows the flying projectile.
struct EsfPartTrail
{
    int32_t blendMode = 0;
    float width = 0;
    int32_t fadeMode = 0;
    int32_t pointCount = 0;
    std::string textureName;
    float scrollStep = 0;
};

/// Copies of an effect along the owning creature's weapon, for as long as the script lives.
struct EsfWeaponEffect
{
    int32_t count = 0;
    std::string effectName;
};

/// One ribbon laid from the launch point to the target; its head carries the projectile.
struct EsfBeam
{
    static constexpr int32_t kPointCount = 30;

    int32_t style = 0;
    std::string textureName;
    int32_t scrollStep = 0;
    float paramA = 0.1f;
    float width = 10;
    float paramB = 0.03f;
    float paramC = 0.1f;
    float paramD = 100;
    float length = 0;
    int32_t pointCount = kPointCount; ///< Always 30, whatever the file says.
    float paramE = 0.5f;
    float paramF = 30;
    int32_t paramG = 0;
    int32_t paramH = 0;
    int32_t paramI = 0;
    int32_t paramJ = 0;
};

struct EsfTimeWindow
{
    int32_t firstHour = -1;
    int32_t lastHour = -1;
};

/// Many thin random ribbons crackling around the start point, one texture name each.
struct EsfSwarm
{
    int32_t trailCount = 0;
    float scrollRange = 0.5f;
    float spreadScale = 0;
    int32_t blendMode = 0;
    float minWidth = 0;
    float maxWidth = 0;
    int32_t startPart = -1;
    int32_t startFrame = -1;
    int32_t endPart = -1;
    int32_t endFrame = -1;
    bool started = false;
    bool ended = false;
    CVector3 spawnOffset;
    int32_t startTime = 0;
    std::vector<std::string> textureNames;
};

/// Holds the start parts to a bone of the owner.
struct EsfBoneAnchor
{
    std::string boneName;
    CVector3 offset;
    CQuaternion rotation;
    bool followPosition = true;
    CVector3 frozenPosition;
    bool followRotation = true;
    CQuaternion frozenRotation;
    bool captured = false;
};

struct EsfOverlay
{
    std::string textureName;
    int32_t red = 255;
    int32_t green = 255;
    int32_t blue = 255;
    int32_t reserved = 0;
};

/// One element effect of a part script, with its keys.
struct EsfPart
{
    std::string effectName; ///< Its "EXTn_" prefixes switch behaviour.
    float scale = 1;
    int32_t firstFrame = -1; ///< -1: the effect's own start.
    std::vector<EsfCameraKey> cameraKeys;
    std::vector<EsfLightKey> lightKeys;
    CVector3 driftVelocity; ///< Added to the projectile's step every tick.
    CVector3 driftAcceleration;
    CVector3 startOffset;
    bool faceDirection = false;
    int32_t loopFirstFrame = -1; ///< -1: no loop.
    int32_t loopEndFrame = -1;
    int32_t reservedPartWord = 0;
    std::vector<EsfQuakeKey> quakeKeys;
    std::vector<EsfSoundKey> soundKeys;
    /// Frames at which the script reports an event; the file's -1 entries are left out.
    std::vector<int32_t> eventFrames;
    std::vector<EsfPushKey> pushKeys;
    std::vector<EsfCreatureEffectKey> creatureEffectKeys;
};

struct EsfSubScript
{
    int32_t delay = 0; ///< 40 ms ticks from the start of the one before.
    std::string name;
};

struct EsfScript
{
    /// Not empty: a composite script, and nothing below is set.
    std::vector<EsfSubScript> subScripts;

    std::vector<EsfPart> parts;
    bool screenEffect = false;
    CVector2 screenPoint;
    int32_t reservedStartWord = 0;
    int32_t launchFrame = -1; ///< Of the first start part; -1: at once.
    // Part indexes; an entry out of range is read as -1, and -1 ends the moving and hit lists.
    std::vector<int32_t> startParts;
    int32_t reservedMovingWord = 0;
    std::vector<int32_t> movingParts; ///< The first is the projectile.
    CVector3 hitOffset;
    int32_t reservedHitWord = 0;
    std::vector<int32_t> hitParts;
    float initialSpeed = 0; ///< Per 40 ms tick.
    float maxSpeed = 0;
    float minSpeed = 0;
    float acceleration = 0;
    std::array<int32_t, 3> reservedFlight{};
    bool startSet = false;
    CVector3 startPoint;
    CVector3 currentPoint;
    CVector3 previousPoint;
    CVector3 launchOffset;
    CVector3 flightAngles; ///< Pitch, yaw, roll in radians.
    bool fixedOrientation = false;
    std::vector<CVector3> endPoints;
    int32_t startDelay = 0; ///< 40 ms ticks.
    int32_t playbackRate = kEsfOwnPlaybackRate;
    std::array<float, 3> screenTransition{-1, -1, -1}; ///< Rise, hold, fall; -1 first: none.

    // The extensions.
    std::optional<EsfLightningStyle> lightningStyle;
    std::vector<EsfTrailGroup> trailGroups;
    std::vector<EsfPartTrail> partTrails;
    std::vector<EsfWeaponEffect> weaponEffects;
    std::optional<EsfBeam> beam;
    std::vector<std::string> markedNames;
    std::optional<EsfTimeWindow> timeWindow;
    std::optional<EsfSwarm> swarm;
    std::optional<EsfBoneAnchor> boneAnchor;
    std::optional<EsfOverlay> overlay;
};

/// Nothing for a damaged file. A file that ends where a newer block would begin is not damaged: what comes before
/// is kept.
std::optional<EsfScript> ReadEffectScriptFile(ByteView file);
