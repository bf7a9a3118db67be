#pragma once

// The sample characters: simple jointed figures, each made from a few parameters. The skeleton, the motions, the
// description and the event files come from Figures.cpp; the meshes, attachments and textures are made from the same
// parameters. To add a model, motion or outfit, add a line to the tables of Figures.cpp.

#include "common/base/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sample
{
enum class BodyPlan
{
    Biped,     ///< Stands on two legs; has HEAD, CHEST, R_HAND and L_HAND.
    Quadruped, ///< Stands on four; its fore feet count as its hands.
};

/// How much smaller than life a man is drawn, so that his head stays under his name (Figures.cpp tells why); beasts,
/// weapons and what holds them are drawn at the same scale.
inline constexpr float kFigureScale = 96.0f / 180.0f;

/// The proportions of a figure, in world units (a unit is a centimetre).
struct FigureShape
{
    float height = 180;   ///< Of the top of the head above the feet.
    float shoulders = 44; ///< Width.
    float hips = 30;      ///< Width.
    float limb = 12;      ///< Thickness of arms and legs.
    float head = 24;      ///< Size of the head.
    float length = 0;     ///< Of the body from chest to hips, for a quadruped.
    float waist = 0;      ///< Width of a biped's waist; 0 for 0.9 of its hips.
    float bust = 0;       ///< Size of a biped's breasts; 0 for none.
    float hair = 0;       ///< How far the hair falls below the crown; 0 for a cap.
    float skirt = 0;      ///< Length below the hip joints of a skirt that flares from the waist; 0 for none.
};

/// What a mesh of an outfit covers; its mesh is built over the bones of that region.
enum class BodyRegion
{
    Face,
    Hair,
    Head,
    Torso,
    Pelvis,
    Arms,
    Hands,
    Legs,
    Feet,
};

struct FigureOutfit
{
    std::string_view set;  ///< Outfit set name, as items name their part.
    std::string_view slot; ///< "FACE" and "HAIR" are static slots; others are outfit slots.
    BodyRegion region;
    uint32_t colour; ///< 0xRRGGBB of its texture.
};

enum class WeaponShape
{
    Blade,
    Club,
    Staff,
    Claw,
};

struct FigureWeapon
{
    std::string_view set; ///< Attachment set name, as items name their part.
    WeaponShape shape;
    float length;
    uint32_t colour;
    int type = 0; ///< 5 draws a string trail, others a ribbon.
};

/// How the limbs swing while a motion plays.
enum class MotionKind
{
    Stand,
    Run,
    Attack,
    Fall,
    Jump,
};

struct FigureMotion
{
    std::string_view name;  ///< As the game plays it: "WAIT", "RUN", "ATTACK", "FALLDOWN", "JUMP".
    std::string_view sheet; ///< "NO_WEAPON", or the one-handed sheet nested in it.
    MotionKind kind;
    int frames;
};

struct Figure
{
    std::string_view name; ///< Of its files: name + ".GCMDS", and the skeleton and packs begin with it.
    BodyPlan plan;
    FigureShape shape;
    uint32_t skin;      ///< 0xRRGGBB of the bare body.
    bool keyedSkeleton; ///< A skeleton-key text in place of a binary skeleton.
    int meshType;       ///< 0 or 1, as the description's "meshtype".
    std::span<const FigureOutfit> outfits;
    std::span<const FigureWeapon> weapons;
    bool mount = false; ///< Ridden: its description has the rider's sheet "MS" besides "NO_WEAPON".
    /// Bones beyond the body's, hanging from the root without a mesh: the wheels and arms that a vehicle turns.
    int extraBones = 0;
    /// Motions of this figure alone, after those of every figure.
    std::span<const FigureMotion> ownMotions{};
};

struct FigureBone
{
    std::string name;
    int parent = -1;
    CVector3 position; ///< In the bind pose, relative to the model's origin at the feet.
    int holder = 0;    ///< 0 the upper body, 1 the lower body.
};

/// Every sample figure, in the order of their files.
std::span<const Figure> Figures();
/// The motions that the figure's description lists: those of every figure and its own, the outer sheet's first.
std::vector<FigureMotion> FigureMotionsOf(const Figure& figure);

/// The bones of a figure; bone 0 is the root, and each parent comes before its children.
std::vector<FigureBone> FigureSkeleton(const Figure& figure);
/// The bone whose skeleton part is `part` ("HEAD", "CHEST", "R_HAND", "L_HAND"), or -1.
int FigureBoneOfPart(const Figure& figure, std::string_view part);

/// File names as the description names them, in the folders "Mesh", "AMesh" and "Texture".
std::string FigureMeshFile(const Figure& figure, const FigureOutfit& outfit);
std::string FigureTextureFile(const Figure& figure, const FigureOutfit& outfit);
std::string WeaponMeshFile(const FigureWeapon& weapon);
std::string WeaponTextureFile(const FigureWeapon& weapon);
/// In the folder "Ani".
std::string FigurePackFile(const Figure& figure, const FigureMotion& motion);
} // namespace sample
