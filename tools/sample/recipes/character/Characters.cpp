// The skeletons, motions, descriptions and event files of the sample figures.

#include "common/base/Format.h"
#include "common/base/Installation.h"
#include "common/base/KeyedText.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/character/Figures.h"
#include "tools/sample/writers/CharacterWriter.h"
#include "tools/sample/writers/SoundWriter.h"
#include "tools/sample/writers/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace sample
{
namespace
{
// CInstall::Write turns these slashes into backslashes, so either kind may be used here.
constexpr std::string_view kDataFolder = "Character/Data/";
// Goes into both forms of the skeleton, the keyed text and the binary file, which must agree.
constexpr int kHolderCount = 2;
// Radians in a full circle. Multiplied by a share of the motion it makes one sine wave per loop,
// so the end meets the start.
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// The values are indices into the bone list of a figure: WritePack applies turn[i] to bones[i],
// and the skeleton text looks up Pelvis, Neck and Spine by them. FigureSkeleton must therefore
// list these bones first and in this order, for both body plans; extra ones follow from BoneCount
// on.
enum Bone
{
    Pelvis,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftForeArm,
    LeftHand,
    RightUpperArm,
    RightForeArm,
    RightHand,
    LeftThigh,
    LeftCalf,
    LeftFoot,
    RightThigh,
    RightCalf,
    RightFoot,
    BoneCount,
};

/// An event of the event file, at a share of its motion's length.
struct MotionEvent
{
    MotionKind kind;
    // From 0 up to, but not including, 1: a share of 1 would give a frame number one past the last
    // key that WritePack writes.
    float at;
    std::string_view event;
    std::string_view argument;
};

// The shares follow the key points of the poses below, so change them together. The footsteps fall
// where the stride is widest, SWING where the biped's arm is highest (0.33), HIT where the
// quadruped's lunge is full (0.5), JUMP at the deepest crouch (0.2) and THUD where the body comes
// to lie (0.6).
constexpr MotionEvent kEvents[] = {
    {MotionKind::Run, 0.25f, "SND", "FOOTSTEP"},  {MotionKind::Run, 0.75f, "SND", "FOOTSTEP"},
    {MotionKind::Attack, 0.27f, "WP_TRL_ON", ""}, {MotionKind::Attack, 0.33f, "SND", "SWING"},
    {MotionKind::Attack, 0.5f, "HIT", ""},        {MotionKind::Attack, 0.67f, "WP_TRL_OFF", ""},
    {MotionKind::Jump, 0.2f, "JUMP", ""},         {MotionKind::Fall, 0.6f, "SND", "THUD"},
};

// The names are the arguments of the SND events in kEvents, and the files are those that the
// recipe writes under Sound at the end. A new sound needs an entry in all three places.
constexpr std::pair<std::string_view, std::string_view> kEventSounds[] = {
    {"FOOTSTEP", "Character\\yangfoot01.wav"},
    {"SWING", "Character\\swing.wav"},
    {"THUD", "Character\\thud.wav"},
};

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

/// A limb that hangs down swings its far end forward (+z).
CQuaternion Forward(float degrees)
{
    // The minus sign makes positive degrees mean forward: (0, -1, 0) turned by -90 degrees about x
    // ends at (0, 0, 1). Negative degrees swing the limb back, which is how the knees bend.
    return QuaternionFromAxisAngle(kAxisX, -Radians(degrees));
}

/// A chain that points up or forward tips its far end forward and down.
CQuaternion Lean(float degrees)
{
    // The sign is opposite to that in Forward because the chain points up: (0, 1, 0) needs +90
    // degrees about x to reach (0, 0, 1). A negative angle tips it backward.
    return QuaternionFromAxisAngle(kAxisX, Radians(degrees));
}

/// Raises a hanging limb sideways, away from the body; `side` is -1 for the left.
CQuaternion Out(float side, float degrees)
{
    return QuaternionFromAxisAngle(kAxisZ, side * Radians(degrees));
}

CQuaternion Twist(float degrees)
{
    return QuaternionFromAxisAngle(kAxisY, Radians(degrees));
}

// Turns about different axes do not commute, so the order of the arguments matters: an arm is
// first spread with Out and then swung with Forward.
CQuaternion Then(const CQuaternion& first, const CQuaternion& second)
{
    return QuaternionMultiply(first, second);
}

/// Through the points (share of the motion, value), straight between them.
float Curve(std::initializer_list<std::pair<float, float>> points, float t)
{
    // Needs at least one point, with the shares in rising order. Before the first point the result
    // is its value, and the test for equal shares keeps that case from dividing by zero; after the
    // last point its value holds. With {0.33, 165} and {0.55, -35}, t = 0.44 lies halfway and
    // gives 165 - 200 * 0.11 / 0.22 = 65.
    auto previous = *points.begin();
    for (const auto& point : points)
    {
        if (t <= point.first)
            return point.first == previous.first
                       ? point.second
                       : previous.second +
                             (point.second - previous.second) * (t - previous.first) / (point.first - previous.first);
        previous = point;
    }
    return previous.second;
}

// How a figure differs from its rest position at one moment. A bone that a pose does not set keeps
// the default quaternion, the same value that WritePack gives to the extra bones.
struct Pose
{
    std::array<CQuaternion, BoneCount> turn{};
    CVector3 shift; ///< Of the root from its place.
};

// Depends on nothing but its arguments, with t running from 0 to just below 1. Angles are in
// degrees and shifts are shares of the figure's own measures, so one set of numbers serves figures
// of any size. A kind without a case yields the rest position.
Pose BipedPose(const FigureShape& shape, MotionKind kind, float t)
{
    Pose pose;
    auto& q = pose.turn;
    const float p = kTurn * t;
    switch (kind)
    {
    case MotionKind::Stand: {
        // One breath per loop. At its height the chest leans 1.5 degrees forward and the head 1
        // degree back, so that the head hardly nods.
        const float breath = std::sin(p);
        q[Chest] = Lean(1.5f * breath);
        q[Head] = Lean(-breath);
        q[LeftUpperArm] = Out(-1, 6 + breath);
        q[RightUpperArm] = Out(1, 6 + breath);
        q[LeftForeArm] = q[RightForeArm] = Forward(10);
        break;
    }
    case MotionKind::Run: {
        // At t = 0.25 swing is 1: the left thigh is 38 degrees forward and the right one 38 back,
        // with the right calf bent by 65 degrees and the left by 20. The arms go against the legs
        // of their side. Half a loop later the sides have changed over.
        const float swing = std::sin(p);
        q[Spine] = Lean(12);
        q[LeftThigh] = Forward(38 * swing);
        q[RightThigh] = Forward(-38 * swing);
        q[LeftCalf] = Forward(-20 - 45 * std::max(0.0f, -swing));
        q[RightCalf] = Forward(-20 - 45 * std::max(0.0f, swing));
        q[LeftUpperArm] = Then(Out(-1, 8), Forward(-35 * swing));
        q[RightUpperArm] = Then(Out(1, 8), Forward(35 * swing));
        q[LeftForeArm] = q[RightForeArm] = Forward(70);
        // Zero at the widest stride and lowest when the thighs pass each other, so the body bobs
        // twice per loop.
        pose.shift.y = 0.025f * shape.height * (std::abs(swing) - 1);
        break;
    }
    case MotionKind::Attack: {
        // The three curves share their key points: wind-up until 0.33, the blow until 0.55, then
        // back to 0. Moving one point alone would pull the arm and the trunk out of step. The left
        // arm and the legs hold one stance throughout.
        const float raise = Curve({{0, 0}, {0.33f, 165}, {0.55f, -35}, {1, 0}}, t);
        const float twist = Curve({{0, 0}, {0.33f, -25}, {0.55f, 30}, {1, 0}}, t);
        const float lean = Curve({{0, 0}, {0.33f, -6}, {0.55f, 18}, {1, 0}}, t);
        q[Spine] = Then(Twist(twist), Lean(lean));
        q[RightUpperArm] = Then(Out(1, 12), Forward(raise));
        q[RightForeArm] = Forward(25);
        q[LeftUpperArm] = Then(Out(-1, 20), Forward(25));
        q[LeftForeArm] = Forward(60);
        q[LeftThigh] = Forward(18);
        q[RightThigh] = Forward(-12);
        q[LeftCalf] = Forward(-10);
        break;
    }
    case MotionKind::Fall: {
        // Reaches 1 at 0.6 and stays there, so the motion ends with the figure lying still instead
        // of returning to its start.
        const float down = Curve({{0, 0}, {0.6f, 1}, {1, 1}}, t);
        const float hip = 0.5f * shape.height;
        // A backward lean, which lays the figure on its back; the spine and the head bend slightly
        // forward against it.
        q[Pelvis] = Lean(-88 * down);
        q[Spine] = Lean(8 * down);
        q[Head] = Lean(20 * down);
        // The arms stay along the body, so that a fallen figure keeps to its own place in a row.
        q[LeftUpperArm] = Out(-1, 10);
        q[RightUpperArm] = Out(1, 10);
        q[LeftThigh] = Forward(-15 * down);
        q[RightCalf] = Forward(-35 * down);
        // Takes the hips to stand at half the height and lowers them to 0.6 of a limb's thickness
        // above the ground. Without it the body would turn flat in mid-air, as the pelvis is the
        // pivot.
        pose.shift.y = -(hip - 0.6f * shape.limb) * down;
        pose.shift.z = -0.1f * shape.height * down;
        break;
    }
    case MotionKind::Jump: {
        // Two crouches, for the take-off at 0.2 and the landing at 0.9, with the tuck at 0.5
        // between them. At t = 0.5 crouch is 0.2 + 0.2 * 0.2 / 0.5 = 0.28, so the thighs are
        // raised by 45 * 0.28 + 40 = 52.6 degrees.
        const float crouch = Curve({{0, 0}, {0.2f, 1}, {0.3f, 0.2f}, {0.8f, 0.4f}, {0.9f, 1}, {1, 0}}, t);
        const float tuck = Curve({{0, 0}, {0.25f, 0}, {0.5f, 1}, {0.75f, 0}, {1, 0}}, t);
        q[LeftThigh] = q[RightThigh] = Forward(45 * crouch + 40 * tuck);
        q[LeftCalf] = q[RightCalf] = Forward(-80 * crouch - 50 * tuck);
        q[Spine] = Lean(20 * crouch);
        q[LeftUpperArm] = Then(Out(-1, 10), Forward(-40 * crouch + 60 * tuck));
        q[RightUpperArm] = Then(Out(1, 10), Forward(-40 * crouch + 60 * tuck));
        // Moves the root down for the crouch and never up: the motion itself holds no gain in
        // height.
        pose.shift.y = -0.13f * shape.height * crouch;
        break;
    }
    }
    return pose;
}

// Uses the same bones as the biped, with the arms as forelegs. As there, t stays below 1 and a
// kind without a case yields the rest position.
Pose QuadrupedPose(const FigureShape& shape, MotionKind kind, float t)
{
    Pose pose;
    auto& q = pose.turn;
    const float p = kTurn * t;
    switch (kind)
    {
    case MotionKind::Stand:
        q[Neck] = Lean(3 * std::sin(p));
        q[Chest] = Lean(1.5f * std::sin(p));
        break;
    case MotionKind::Run: {
        const float swing = std::sin(p);
        // Diagonal legs move together, as in a trot: left fore with right hind. A foreleg bends
        // while it is in front, so at swing 1 the left one is at 32 degrees with its lower part at
        // -25.
        q[LeftUpperArm] = q[RightThigh] = Forward(32 * swing);
        q[RightUpperArm] = q[LeftThigh] = Forward(-32 * swing);
        q[LeftForeArm] = Forward(-25 * std::max(0.0f, swing));
        q[RightForeArm] = Forward(-25 * std::max(0.0f, -swing));
        q[Neck] = Lean(8 * std::cos(p));
        pose.shift.y = 0.05f * shape.height * (std::abs(swing) - 1);
        break;
    }
    case MotionKind::Attack: {
        // Draws back before it strikes: at 0.35 the body is 0.08 of its length behind its place
        // and the neck is raised by 14 degrees; from 0.5 to 0.7 it is 0.2 of its length ahead.
        const float lunge = Curve({{0, 0}, {0.35f, -0.4f}, {0.5f, 1}, {0.7f, 1}, {1, 0}}, t);
        q[Neck] = Lean(35 * lunge);
        q[Head] = Lean(-15 * lunge);
        q[LeftUpperArm] = q[RightUpperArm] = Forward(20 * lunge);
        pose.shift.z = 0.2f * shape.length * lunge;
        break;
    }
    case MotionKind::Fall: {
        const float down = Curve({{0, 0}, {0.6f, 1}, {1, 1}}, t);
        // Rolls the trunk onto its left side: the turn that swings a hanging right limb outward
        // carries the back to the left. As with the biped, the body stays down from 0.6 on.
        q[Pelvis] = QuaternionFromAxisAngle(kAxisZ, Radians(85 * down));
        q[LeftUpperArm] = q[LeftThigh] = Forward(25 * down);
        pose.shift.y = -(shape.height - shape.head - shape.limb) * 0.8f * down;
        break;
    }
    case MotionKind::Jump: {
        // Crouch and stretch take turns. At 0.2 the crouch alone draws the forelegs back by 20
        // degrees and the hind legs forward by 30, under the body; at 0.5 the stretch alone
        // spreads them to 40 and -40.
        const float crouch = Curve({{0, 0}, {0.2f, 1}, {0.35f, 0}, {0.8f, 0}, {0.9f, 0.6f}, {1, 0}}, t);
        const float stretch = Curve({{0, 0}, {0.3f, 0}, {0.5f, 1}, {0.8f, 0}, {1, 0}}, t);
        q[LeftUpperArm] = q[RightUpperArm] = Forward(40 * stretch - 20 * crouch);
        q[LeftThigh] = q[RightThigh] = Forward(-40 * stretch + 30 * crouch);
        pose.shift.y = -0.2f * shape.height * crouch;
        break;
    }
    }
    return pose;
}

// Samples the pose functions into one track per bone, in the order of the bones, since both forms
// of the skeleton name track i for bone i. The motion needs at least one frame, or the tracks get
// no rotations.
Bytes WritePack(const Figure& figure, const std::vector<FigureBone>& bones, const FigureMotion& motion)
{
    // The figures are built facing +z, but the game's direction 0 faces -z (its forward is (-sin, -cos) of the
    // direction): every motion turns the whole figure about the root, so that it walks the way it looks.
    const CQuaternion turnAround = QuaternionFromAxisAngle(kAxisY, std::numbers::pi_v<float>);
    // The same half turn as turnAround, for positions. The root needs both: with the rotation
    // alone, a lunge towards +z would carry the figure backward once it faces -z.
    const auto turned = [](const CVector3& v) { return CVector3{-v.x, v.y, -v.z}; };
    std::vector<PackTrack> tracks(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
    {
        const int parent = bones[i].parent;
        // Bone positions are measured from the figure's origin, while a track holds the offset
        // from the parent. The root has no parent and keeps its full position.
        const CVector3 offset = parent < 0 ? bones[i].position : bones[i].position - bones[parent].position;
        // A child never moves against its parent, so one key at frame 0 is enough. The root gets a
        // position key for each frame below, because the shift of the pose changes.
        if (parent >= 0)
            tracks[i].positions.push_back({0, offset});
        for (int frame = 0; frame < motion.frames; ++frame)
        {
            // Divides by the number of frames and not by one less, so t stops short of 1. With 20
            // frames the last is 0.95, and a loop does not show its first pose twice in a row.
            const float t = static_cast<float>(frame) / static_cast<float>(motion.frames);
            // The whole pose is worked out again for each bone and frame, and a single turn is
            // taken from it.
            const Pose pose = figure.plan == BodyPlan::Biped ? BipedPose(figure.shape, motion.kind, t)
                                                             : QuadrupedPose(figure.shape, motion.kind, t);
            // The extra bones beyond the body's keep their place.
            const CQuaternion turn = i < pose.turn.size() ? pose.turn[i] : CQuaternion{};
            // The bone's own turn comes first and the half turn after it, so that the pose is made
            // in the axes the figure was built in. The root alone gets the half turn, as its
            // children inherit it.
            tracks[i].rotations.push_back({frame, parent < 0 ? Then(turn, turnAround) : turn});
            if (parent < 0)
                tracks[i].positions.push_back({frame, turned(offset + pose.shift)});
        }
    }
    return WriteAniPack(tracks, motion.frames);
}

// Must agree with WriteSkeletonKey, which writes the same parents, holders, tracks and inverse
// matrices as text.
std::vector<SkeletonBone> SkeletonOf(const std::vector<FigureBone>& bones)
{
    std::vector<SkeletonBone> skeleton;
    for (size_t i = 0; i < bones.size(); ++i)
    {
        SkeletonBone bone{.parent = bones[i].parent, .holder = bones[i].holder, .track = static_cast<int>(i)};
        // A plain translation will do because the bones have no rotation at rest: a bone at (0,
        // 90, 0) gets (0, -90, 0), which brings points of the figure into the bone's own space.
        bone.inverseBind.SetTranslation(-bones[i].position);
        skeleton.push_back(bone);
    }
    return skeleton;
}

std::string Number(float value)
{
    // Drops trailing zeros and keeps six significant digits: 0.5 gives "0.5" and 12 gives "12".
    return Format("%g", value);
}

// The text form of the skeleton, for figures with keyedSkeleton set. The columns of a bone are its
// index, parent, holder, track and name; the track repeats the index, as WritePack expects.
std::string WriteSkeletonKey(const Figure& figure, const std::vector<FigureBone>& bones)
{
    std::string text = Format("SKELETON_KEY_DATA\n// %s\nskeletoncount %d\naniholdercount %d\nskeleton\n",
                              std::string(figure.name).c_str(), static_cast<int>(bones.size()), kHolderCount);
    for (size_t i = 0; i < bones.size(); ++i)
        text += Format("    %d %d %d %d %s\n", static_cast<int>(i), bones[i].parent, bones[i].holder,
                       static_cast<int>(i), bones[i].name.c_str());
    text += ";\nTMInverse\n";
    for (size_t i = 0; i < bones.size(); ++i)
    {
        const CVector3 p = -bones[i].position;
        // Nine numbers of an identity rotation, then the translation: the matrix that SkeletonOf
        // builds with SetTranslation.
        text += Format("    m %d 1 0 0 0 1 0 0 0 1 %s %s %s\n", static_cast<int>(i), Number(p.x).c_str(),
                       Number(p.y).c_str(), Number(p.z).c_str());
    }
    // One box round the trunk, from the hips to the neck.
    const CVector3 hips = bones[Pelvis].position, neck = bones[Neck].position;
    const FigureShape& s = figure.shape;
    const bool upright = figure.plan == BodyPlan::Biped;
    // The trunk of a biped runs along y and that of a quadruped along z, so the distance from hips
    // to neck becomes the height of one box and the length of the other.
    const CVector3 size = upright ? CVector3{s.shoulders, neck.y - hips.y, s.limb * 2}
                                  : CVector3{s.shoulders + s.limb, s.limb * 2.5f, neck.z - hips.z};
    text +=
        Format(";\nBoundingVolume\n    OBB %d\n        pos 0 %s 0\n        size %s %s %s\n        rot 0 0 0 1 ;\n;\n",
               static_cast<int>(Spine), Number(upright ? hips.y - bones[Spine].position.y : -size.y / 2).c_str(),
               Number(size.x).c_str(), Number(size.y).c_str(), Number(size.z).c_str());
    return text;
}

// Builds the text that ties a figure's files together. The skeleton, pack, mesh and texture names
// in it must be those under which the files are written, so they come from the same helpers and
// flags that the recipe uses.
std::string WriteDescription(const Figure& figure, const std::vector<FigureBone>& bones)
{
    const std::string name(figure.name);
    std::string text =
        Format("// %s\n%s %s.%s\nmeshtype %d\nskelpart\n", name.c_str(), figure.keyedSkeleton ? "skey" : "skel",
               name.c_str(), figure.keyedSkeleton ? "skey" : "skel", figure.meshType);
    for (size_t i = 0; i < bones.size(); ++i)
        text += Format("    %s %d\n", bones[i].name.c_str(), static_cast<int>(i));
    // The points at the soles where a sliding creature leaves its puffs of smoke.
    text += Format("    D3DVecRFoot %d\n    D3DVecLFoot %d\n", static_cast<int>(RightFoot), static_cast<int>(LeftFoot));
    text += ";\n";

    // Slots in the order of the outfits, static ones first.
    std::vector<std::string_view> staticSlots, outfitSlots, sets;
    std::map<std::string_view, int> capacity;
    for (const FigureOutfit& outfit : figure.outfits)
    {
        // Static slots are listed by name alone, while outfit slots also carry a capacity.
        const bool isStatic = outfit.slot == "FACE" || outfit.slot == "HAIR";
        auto& slots = isStatic ? staticSlots : outfitSlots;
        // The linear search keeps the order of first appearance, which a sorted set would lose.
        if (std::find(slots.begin(), slots.end(), outfit.slot) == slots.end())
            slots.push_back(outfit.slot);
        if (std::find(sets.begin(), sets.end(), outfit.set) == sets.end())
            sets.push_back(outfit.set);
    }
    // The body takes three layers: a shirt, a tunic and armour may be worn at once.
    for (const std::string_view slot : outfitSlots)
        capacity[slot] = slot == "BODY" ? 3 : 1;

    if (!staticSlots.empty())
    {
        text += "staticslot";
        for (const std::string_view slot : staticSlots)
            text += " " + std::string(slot);
        text += " ;\n";
    }
    text += "outfitslot\n";
    for (const std::string_view slot : outfitSlots)
        text += Format("    %s %d\n", std::string(slot).c_str(), capacity[slot]);
    text += ";\n";
    if (!figure.weapons.empty())
        text += "attachmentslot WEAPON SHIELD ;\n";

    text += "motionsheet\n    sheet NO_WEAPON\n";
    // Set by the first motion outside NO_WEAPON and never cleared in the loop, so all later
    // motions land in that one nested sheet. FigureMotionsOf must therefore list the NO_WEAPON
    // motions first and use at most one other sheet.
    bool nestedOpen = false;
    for (const FigureMotion& motion : FigureMotionsOf(figure))
    {
        if (motion.sheet != "NO_WEAPON" && !nestedOpen)
        {
            text += Format("        sheet %s\n", std::string(motion.sheet).c_str());
            nestedOpen = true;
        }
        const std::string pack = FigurePackFile(figure, motion);
        text += Format("%s%s %s %s ;\n", nestedOpen ? "            " : "        ", std::string(motion.name).c_str(),
                       pack.c_str(), pack.c_str());
    }
    if (nestedOpen)
        text += "        ;\n";
    if (figure.mount)
    {
        // While ridden, the mount stands and runs by the rider's sheet.
        text += "        sheet MS\n";
        // Lists packs that the first loop has named already, so a mount needs no files of its own
        // for this sheet.
        for (const FigureMotion& motion : FigureMotionsOf(figure))
        {
            if (motion.sheet != "NO_WEAPON" || (motion.kind != MotionKind::Stand && motion.kind != MotionKind::Run))
                continue;
            const std::string pack = FigurePackFile(figure, motion);
            text += Format("            %s %s %s ;\n", std::string(motion.name).c_str(), pack.c_str(), pack.c_str());
        }
        text += "        ;\n";
    }
    // The first semicolon closes NO_WEAPON, which stayed open so that the nested sheets lie inside
    // it; the second closes motionsheet.
    text += "    ;\n;\n";

    text += "outfitset\n";
    for (const std::string_view set : sets)
    {
        text += Format("    set %s\n", std::string(set).c_str());
        // Goes through all outfits again for each set, so those of one set need not stand together
        // in the table.
        for (const FigureOutfit& outfit : figure.outfits)
            if (outfit.set == set)
                text += Format("        %s %s\n", FigureMeshFile(figure, outfit).c_str(),
                               FigureTextureFile(figure, outfit).c_str());
        text += "    ;\n";
    }
    text += ";\n";

    if (!figure.weapons.empty())
    {
        // Weapons hang on the back until drawn; shields have three places on the back and one on the left arm.
        // The offsets are at life size, as the weapons are.
        const auto scaled = [](float life) { return Number(life * kFigureScale); };
        // Behind the chest, as the figures are built facing +z. The limb is a measure of the
        // figure itself, so the scale applies to the 6 alone.
        const std::string back = Number(-0.6f * figure.shape.limb - 6 * kFigureScale);
        text += "attachmentset\n";
        for (const FigureWeapon& weapon : figure.weapons)
        {
            text += Format("    set %s\n        type %d\n        mesh %s\n        tex %s\n",
                           std::string(weapon.set).c_str(), weapon.type, WeaponMeshFile(weapon).c_str(),
                           WeaponTextureFile(weapon).c_str());
            // The rotations are quaternions in the order x y z w, where 0 0 0 1 is no turn. This
            // one is 135 degrees about z, which slants the weapon across the back; the one for the
            // hand is 90 degrees about x.
            text += Format("        holder skel CHEST pos 0 0 %s rot 0 0 0.9238795 0.3826834 ;\n", back.c_str());
            text += Format("        holder skel R_HAND pos 0 %s 0 rot 0.7071068 0 0 0.7071068 ;\n    ;\n",
                           scaled(-4).c_str());
        }
        // The shield does not come from figure.weapons: each figure with weapons gets this one set
        // under fixed names.
        text += "    set SHIELD01\n        type 0\n        mesh SHIELD01.ams\n        tex SHIELD01.dds\n";
        // The places lie at 0, -5 and -10 along y, before scaling.
        for (int place = 0; place < 3; ++place)
            text += Format("        holder skel CHEST pos 0 %s %s rot 0 0 0 1 ;\n",
                           scaled(-5.0f * static_cast<float>(place)).c_str(), back.c_str());
        text += Format("        holder skel L_FOREARM pos %s %s 0 rot 0 0 0.7071068 0.7071068 ;\n    ;\n;\n",
                       scaled(-6).c_str(), scaled(-12).c_str());
    }

    text += "default_outfit BARE\ndefault_motion NO_WEAPON WAIT\n";
    text += Format("nametag_bias %s\n", Number(figure.shape.head * 0.5f).c_str());
    return text;
}

// Gives each pack a block that ends with a semicolon, even when its motion raises no events. The
// name comes from FigurePackFile, as in the recipe, so that block and pack match.
std::string WriteEvents()
{
    std::string text = "// The frames at which the sample figures' motions raise their events.\n";
    for (const Figure& figure : Figures())
    {
        for (const FigureMotion& motion : FigureMotionsOf(figure))
        {
            text += FigurePackFile(figure, motion) + "\n";
            for (const MotionEvent& event : kEvents)
            {
                if (event.kind != motion.kind)
                    continue;
                // Rounds to the nearest frame: in a motion of 30 frames the attack's shares 0.27,
                // 0.33, 0.5 and 0.67 give frames 8, 10, 15 and 20, so SWING is written as "10 SND
                // : SWING".
                const int frame = static_cast<int>(std::lround(event.at * static_cast<float>(motion.frames)));
                text += Format("    %d %s", frame, std::string(event.event).c_str());
                if (!event.argument.empty())
                    text += " : " + std::string(event.argument);
                text += "\n";
            }
            text += ";\n";
        }
    }
    return text;
}

// The text is encoded with the installation's text key, so a reader needs that same key. The
// binary skeletons and packs do not pass through here.
void WriteKeyed(CInstall& install, std::string_view name, std::string_view text)
{
    install.Write(std::string(kDataFolder) + std::string(name), WriteKeyedText(text, kInstallation.textKey));
}

// Registers itself with Recipe::All before main starts. The lambda captures nothing, as it has to
// convert to a plain function pointer. CInstall refuses a path written twice, so figure names must
// differ by more than case, and each motion needs a pack file name of its own.
const Recipe kCharacters([](CInstall& install) {
    for (const Figure& figure : Figures())
    {
        const std::string name(figure.name);
        const std::vector<FigureBone> bones = FigureSkeleton(figure);
        // WriteDescription picks the extension by the same flag; the two must agree, or the
        // description would name a skeleton that was not written.
        if (figure.keyedSkeleton)
            WriteKeyed(install, name + ".skey", WriteSkeletonKey(figure, bones));
        else
            install.Write(std::string(kDataFolder) + name + ".skel", WriteSkeleton(SkeletonOf(bones), kHolderCount));
        WriteKeyed(install, name + ".GCMDS", WriteDescription(figure, bones));
        for (const FigureMotion& motion : FigureMotionsOf(figure))
            install.Write(std::string(kDataFolder) + "Ani/" + FigurePackFile(figure, motion),
                          WritePack(figure, bones, motion));
    }

    // This file and the sound list cover all figures at once, so they are written once, after the
    // loop.
    WriteKeyed(install, "ChrEvent.EDS", WriteEvents());
    std::string sounds = "// The sounds of the animation events, in the sound folder.\n";
    for (const auto& [event, file] : kEventSounds)
        sounds += Format("%s %s\n", std::string(event).c_str(), std::string(file).c_str());
    WriteKeyed(install, "EventSoundFile.EDS", sounds);

    // The three files under Sound/Character are those that kEventSounds names, there relative to
    // the sound folder.
    install.Write("Sound/Character/yangfoot01.wav", WriteWave(Decay(Mix({Noise(700, 0.12f), Tone(90, 0.12f)}))));
    install.Write("Sound/Character/swing.wav", WriteWave(Decay(Mix({Noise(2500, 0.3f), Sweep(700, 250, 0.3f)}))));
    install.Write("Sound/Character/thud.wav", WriteWave(Decay(Mix({Sweep(110, 40, 0.35f), Noise(300, 0.35f)}))));
    // A creature's jump, and its landing.
    install.Write("Sound/jump.wav", WriteWave(Decay(Mix({Sweep(180, 420, 0.25f), Noise(1200, 0.1f)}))));
    // The tone falls from 140 to 50 here, where that of the jump rises from 180 to 420.
    install.Write("Sound/jump2.wav", WriteWave(Decay(Mix({Sweep(140, 50, 0.3f), Noise(600, 0.2f)}))));
});
} // namespace
} // namespace sample
