#include "tools/sample/recipes/character/Figures.h"

#include "common/base/Format.h"
#include "common/base/Text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace sample
{
namespace
{
constexpr uint32_t kHumanSkin = 0xD8A47C;
constexpr uint32_t kOrmunSkin = 0x7C9A5A;

// Rows that share a set name are the pairs of one outfit set. "BARE" is every model's default set; the sets that
// items name replace its pieces, region by region.
constexpr FigureOutfit kHumanOutfits[] = {
    {"FACE01", "FACE", BodyRegion::Face, 0xE8B894},    {"HAIR01", "HAIR", BodyRegion::Hair, 0x4A3020},
    {"HAIR02", "HAIR", BodyRegion::Hair, 0xC8A050},    {"BARE", "BODY", BodyRegion::Head, kHumanSkin},
    {"BARE", "BODY", BodyRegion::Torso, kHumanSkin},   {"BARE", "BODY", BodyRegion::Pelvis, 0x6A5A48},
    {"BARE", "BODY", BodyRegion::Arms, kHumanSkin},    {"BARE", "BODY", BodyRegion::Hands, kHumanSkin},
    {"BARE", "BODY", BodyRegion::Legs, kHumanSkin},    {"BARE", "BODY", BodyRegion::Feet, 0x8A6A4A},
    {"BODY01", "BODY", BodyRegion::Torso, 0xE0DCC8},   {"BODY02", "BODY", BodyRegion::Torso, 0x3060A8},
    {"BODY03", "BODY", BodyRegion::Torso, 0x4C6A30},   {"BODY04", "BODY", BodyRegion::Torso, 0x6A3A8A},
    {"BODY05", "BODY", BodyRegion::Torso, 0x9A8A6A},   {"TUNIC01", "BODY", BodyRegion::Torso, 0xA04030},
    {"ARMOUR01", "BODY", BodyRegion::Torso, 0x8A5A30}, {"ARMOUR02", "BODY", BodyRegion::Torso, 0x9AA0A8},
    {"ARMOUR03", "BODY", BodyRegion::Torso, 0x5A4030}, {"ARMOUR04", "BODY", BodyRegion::Torso, 0xC8A040},
    {"HELM01", "HEAD", BodyRegion::Head, 0x8A8A90},    {"HELM02", "HEAD", BodyRegion::Head, 0xB09040},
    {"HAND01", "HAND", BodyRegion::Hands, 0x6A4A30},   {"HAND02", "HAND", BodyRegion::Hands, 0x9AA0A8},
    {"FOOT01", "FOOT", BodyRegion::Feet, 0x5A3A20},    {"FOOT02", "FOOT", BodyRegion::Feet, 0x30302A},
};

constexpr FigureOutfit kOrmunOutfits[] = {
    {"FACE01", "FACE", BodyRegion::Face, 0x8AAA6A},         {"HAIR01", "HAIR", BodyRegion::Hair, 0x5A4428},
    {"BARE", "BODY", BodyRegion::Head, kOrmunSkin},         {"BARE", "BODY", BodyRegion::Torso, kOrmunSkin},
    {"BARE", "BODY", BodyRegion::Pelvis, 0x4A3A2A},         {"BARE", "BODY", BodyRegion::Arms, kOrmunSkin},
    {"BARE", "BODY", BodyRegion::Hands, kOrmunSkin},        {"BARE", "BODY", BodyRegion::Legs, kOrmunSkin},
    {"BARE", "BODY", BodyRegion::Feet, 0x5A4A30},           {"ORMUN_HEAD01", "HEAD", BodyRegion::Head, 0x9A7A4A},
    {"ORMUN_BODY01", "BODY", BodyRegion::Torso, 0xB08A5A},  {"ORMUN_BODY02", "BODY", BodyRegion::Torso, 0x6A8A9A},
    {"ORMUN_FOOT01", "PELVIS", BodyRegion::Legs, 0x7A5A3A}, {"ORMUN_FOOT02", "PELVIS", BodyRegion::Legs, 0x4A6A7A},
    {"ORMUN_HAND01", "ARM", BodyRegion::Arms, 0x8A6A4A},
};

// The figure that stands in an empty place of the character select: all of one pale grey, like a statue, so that
// it does not pass for a character.
constexpr uint32_t kKeeperStone = 0xB4B4AE;
constexpr FigureOutfit kKeeperOutfits[] = {
    {"FACE01", "FACE", BodyRegion::Face, kKeeperStone}, {"HAIR01", "HAIR", BodyRegion::Hair, 0x9A9A94},
    {"BARE", "BODY", BodyRegion::Head, kKeeperStone},   {"BARE", "BODY", BodyRegion::Torso, kKeeperStone},
    {"BARE", "BODY", BodyRegion::Pelvis, kKeeperStone}, {"BARE", "BODY", BodyRegion::Arms, kKeeperStone},
    {"BARE", "BODY", BodyRegion::Hands, kKeeperStone},  {"BARE", "BODY", BodyRegion::Legs, kKeeperStone},
    {"BARE", "BODY", BodyRegion::Feet, 0x8A8A84},
};

constexpr FigureOutfit kWolfOutfits[] = {
    {"BARE", "BODY", BodyRegion::Head, 0x707070},   {"BARE", "BODY", BodyRegion::Torso, 0x808080},
    {"BARE", "BODY", BodyRegion::Pelvis, 0x787878}, {"BARE", "BODY", BodyRegion::Arms, 0x686868},
    {"BARE", "BODY", BodyRegion::Legs, 0x686868},   {"BARE", "BODY", BodyRegion::Feet, 0x404040},
};

constexpr FigureOutfit kHorseOutfits[] = {
    {"BARE", "BODY", BodyRegion::Head, 0x6A4428},   {"BARE", "BODY", BodyRegion::Torso, 0x7A5030},
    {"BARE", "BODY", BodyRegion::Pelvis, 0x704A2C}, {"BARE", "BODY", BodyRegion::Arms, 0x5A3A22},
    {"BARE", "BODY", BodyRegion::Legs, 0x5A3A22},   {"BARE", "BODY", BodyRegion::Feet, 0x2A2A2A},
};

constexpr FigureOutfit kAdministratorOutfits[] = {
    {"FACE01", "FACE", BodyRegion::Face, 0xE8B894}, {"HAIR01", "HAIR", BodyRegion::Hair, 0xF0F0F0},
    {"BARE", "BODY", BodyRegion::Head, kHumanSkin}, {"BARE", "BODY", BodyRegion::Torso, 0xD8B040},
    {"BARE", "BODY", BodyRegion::Pelvis, 0xD8B040}, {"BARE", "BODY", BodyRegion::Arms, 0xD8B040},
    {"BARE", "BODY", BodyRegion::Hands, 0xF0F0F0},  {"BARE", "BODY", BodyRegion::Legs, 0x806020},
    {"BARE", "BODY", BodyRegion::Feet, 0x403020},
};

constexpr FigureWeapon kHumanWeapons[] = {
    {"SWORD01", WeaponShape::Blade, 90, 0xC8C8D0, 1},       {"SWORD02", WeaponShape::Blade, 100, 0xD8D0A0, 1},
    {"GREATSWORD01", WeaponShape::Blade, 150, 0xB0B8C0, 2}, {"DAGGER01", WeaponShape::Blade, 40, 0xC0C0C0, 1},
    {"AXE01", WeaponShape::Club, 80, 0x8A7A6A, 3},          {"MACE01", WeaponShape::Club, 75, 0x909098, 3},
    {"STAFF01", WeaponShape::Staff, 160, 0x8A5A2A, 4},      {"BOW01", WeaponShape::Staff, 130, 0x7A4A1A, 5},
    {"CROSSBOW01", WeaponShape::Club, 70, 0x6A4A2A, 5},
};

constexpr FigureWeapon kOrmunWeapons[] = {
    {"CLUB01", WeaponShape::Club, 100, 0xC8C0A0, 3},
    {"TALON01", WeaponShape::Claw, 45, 0xE0E0D0, 1},
};

/// A figure `height` tall with the build of `life`, every other length in proportion.
constexpr FigureShape ScaledTo(const FigureShape& life, float height)
{
    const float k = height / life.height;
    return {.height = height,
            .shoulders = life.shoulders * k,
            .hips = life.hips * k,
            .limb = life.limb * k,
            .head = life.head * k,
            .length = life.length * k,
            .waist = life.waist * k,
            .bust = life.bust * k,
            .hair = life.hair * k,
            .skirt = life.skirt * k};
}

// The builds are drawn at life size in centimetres and the figures at the heights below: the world writes a name from
// 150 units above the feet downward, and its last row, 23 pixels under that point, lies about 46 units lower in the
// game camera's widest view (1000 units away on an 800 x 600 screen), so a head must stay below about 100 units to stay
// under its name. The beasts keep their size beside a man; the taller builds are drawn less than a head taller than he
// is.
constexpr FigureShape kMan =
    ScaledTo({.height = 180, .shoulders = 44, .hips = 30, .limb = 12, .head = 24}, 180 * kFigureScale);
constexpr FigureShape kWoman = ScaledTo({.height = 166,
                                         .shoulders = 36,
                                         .hips = 34,
                                         .limb = 10,
                                         .head = 22,
                                         .waist = 22,
                                         .bust = 8,
                                         .hair = 48,
                                         .skirt = 34},
                                        90);
constexpr FigureShape kOrmunMan = ScaledTo({.height = 215, .shoulders = 66, .hips = 38, .limb = 18, .head = 30}, 100);
constexpr FigureShape kOrmunWoman = ScaledTo({.height = 195,
                                              .shoulders = 52,
                                              .hips = 42,
                                              .limb = 15,
                                              .head = 27,
                                              .waist = 30,
                                              .bust = 11,
                                              .hair = 56,
                                              .skirt = 40},
                                             95);
constexpr FigureShape kKeeper = ScaledTo({.height = 172, .shoulders = 40, .hips = 34, .limb = 12, .head = 24}, 92);
constexpr FigureShape kHorse =
    ScaledTo({.height = 150, .shoulders = 46, .hips = 46, .limb = 24, .head = 44, .length = 140}, 150 * kFigureScale);
constexpr FigureShape kWolf =
    ScaledTo({.height = 75, .shoulders = 24, .hips = 22, .limb = 9, .head = 22, .length = 90}, 75 * kFigureScale);
// Siege engines: squat, broad frames on four stout legs.
constexpr FigureShape kEngine{.height = 160, .shoulders = 90, .hips = 90, .limb = 30, .head = 50, .length = 220};
constexpr FigureShape kGuard{.height = 220, .shoulders = 70, .hips = 60, .limb = 28, .head = 40};

// The castle gate stands on the guard's figure: it goes down to open and stands up again to close.
constexpr FigureMotion kGateMotions[] = {{"open", "NO_WEAPON", MotionKind::Fall, 30},
                                         {"close", "NO_WEAPON", MotionKind::Stand, 30}};
// The long siege weapon turns its wheels on bones 23 and 25.
constexpr int kCatapultExtraBones = 9;

constexpr Figure kFigures[] = {
    {"PC_MAN", BodyPlan::Biped, kMan, kHumanSkin, false, 1, kHumanOutfits, kHumanWeapons},
    {"PC_WOMAN", BodyPlan::Biped, kWoman, kHumanSkin, true, 1, kHumanOutfits, kHumanWeapons},
    {"PC_Ormun_A", BodyPlan::Biped, kOrmunMan, kOrmunSkin, false, 0, kOrmunOutfits, kOrmunWeapons},
    {"PC_Ormun_B", BodyPlan::Biped, kOrmunWoman, kOrmunSkin, true, 0, kOrmunOutfits, kOrmunWeapons},
    {"NPC_ChrSelect", BodyPlan::Biped, kKeeper, kHumanSkin, false, 1, kKeeperOutfits, {}},
    {"MON_Wolf", BodyPlan::Quadruped, kWolf, 0x808080, true, 1, kWolfOutfits, {}},
    {"PC_GM", BodyPlan::Biped, kMan, kHumanSkin, false, 1, kAdministratorOutfits, {}},
    // Mounts, one for each race and sex of rider.
    {"mnt_horse_M", BodyPlan::Quadruped, kHorse, 0x7A5030, false, 1, kHorseOutfits, {}, true},
    {"mnt_horse_W", BodyPlan::Quadruped, kHorse, 0x7A5030, false, 1, kHorseOutfits, {}, true},
    {"mnt_horse_C", BodyPlan::Quadruped, kHorse, 0x7A5030, false, 1, kHorseOutfits, {}, true},
    {"mnt_horse_O", BodyPlan::Quadruped, kHorse, 0x7A5030, false, 1, kHorseOutfits, {}, true},
    // Siege objects.
    {"Siege_Guard", BodyPlan::Biped, kGuard, 0x8A8A80, true, 1, kWolfOutfits, {}, false, 0, kGateMotions},
    {"SIEGE_Catapult", BodyPlan::Quadruped, kEngine, 0x6A4A2A, true, 1, kHorseOutfits, {}, false, kCatapultExtraBones},
    {"Siege_WallBreaker", BodyPlan::Quadruped, kEngine, 0x5A3A22, true, 1, kHorseOutfits, {}},
    {"SIEGE_Dropship", BodyPlan::Quadruped, kEngine, 0x707078, true, 1, kWolfOutfits, {}},
};

constexpr FigureMotion kMotions[] = {
    {"WAIT", "NO_WEAPON", MotionKind::Stand, 40},    {"RUN", "NO_WEAPON", MotionKind::Run, 20},
    {"ATTACK", "NO_WEAPON", MotionKind::Attack, 30}, {"FALLDOWN", "NO_WEAPON", MotionKind::Fall, 30},
    {"JUMP", "NO_WEAPON", MotionKind::Jump, 20},     {"ATTACK", "WEAPON_ONE_HAND", MotionKind::Attack, 24},
};

/// The bones of both plans, in this order; the names are their skeleton parts.
constexpr std::array<std::string_view, 17> kBoneNames = {
    "PELVIS",    "SPINE",  "CHEST",   "NECK",   "HEAD",   "L_UPPERARM", "L_FOREARM", "L_HAND", "R_UPPERARM",
    "R_FOREARM", "R_HAND", "L_THIGH", "L_CALF", "L_FOOT", "R_THIGH",    "R_CALF",    "R_FOOT"};
constexpr std::array<int, 17> kBoneParents = {-1, 0, 1, 2, 3, 2, 5, 6, 2, 8, 9, 0, 11, 12, 0, 14, 15};

/// The slot number of a piece, which its mesh file name carries.
int SlotOf(BodyRegion region)
{
    return static_cast<int>(region) + 1;
}

std::string_view RegionName(BodyRegion region)
{
    constexpr std::string_view kNames[] = {"face", "hair", "head", "torso", "pelvis", "arms", "hands", "legs", "feet"};
    return kNames[static_cast<size_t>(region)];
}
} // namespace

std::span<const Figure> Figures()
{
    return kFigures;
}

std::vector<FigureMotion> FigureMotionsOf(const Figure& figure)
{
    std::vector<FigureMotion> motions(std::begin(kMotions), std::end(kMotions));
    motions.insert(motions.end(), figure.ownMotions.begin(), figure.ownMotions.end());
    // The description lists the outer sheet's motions before it opens the nested one.
    std::stable_partition(motions.begin(), motions.end(),
                          [](const FigureMotion& motion) { return motion.sheet == kMotions[0].sheet; });
    return motions;
}

std::vector<FigureBone> FigureSkeleton(const Figure& figure)
{
    const FigureShape& s = figure.shape;
    std::vector<CVector3> at(kBoneNames.size());
    if (figure.plan == BodyPlan::Biped)
    {
        // Facing +z, so the right side is +x.
        const float h = s.height;
        const float hip = 0.50f * h, shoulder = 0.81f * h, knee = 0.27f * h, ankle = 0.05f * h;
        const float elbow = shoulder - 0.19f * h, wrist = elbow - 0.16f * h;
        const float arm = s.shoulders / 2, leg = s.hips / 4;
        at = {{0, hip, 0},         {0, 0.62f * h, 0}, {0, 0.74f * h, 0}, {0, 0.84f * h, 0},  {0, h - s.head, 0},
              {-arm, shoulder, 0}, {-arm, elbow, 0},  {-arm, wrist, 0},  {arm, shoulder, 0}, {arm, elbow, 0},
              {arm, wrist, 0},     {-leg, hip, 0},    {-leg, knee, 0},   {-leg, ankle, 0},   {leg, hip, 0},
              {leg, knee, 0},      {leg, ankle, 0}};
    }
    else
    {
        // On all fours: the spine lies along z, the fore legs hang from the chest and the hind legs from the hips.
        const float back = s.height - s.head * 0.5f, half = s.length / 2;
        const float knee = back * 0.5f, ankle = back * 0.1f, side = s.shoulders / 2, hind = s.hips / 2;
        at = {{0, back, -half},
              {0, back, 0},
              {0, back, half},
              {0, back + 0.25f * s.head, half + 0.45f * s.head},
              {0, s.height, half + s.head},
              {-side, back, half},
              {-side, knee, half},
              {-side, ankle, half + 2},
              {side, back, half},
              {side, knee, half},
              {side, ankle, half + 2},
              {-hind, back, -half},
              {-hind, knee, -half - 4},
              {-hind, ankle, -half},
              {hind, back, -half},
              {hind, knee, -half - 4},
              {hind, ankle, -half}};
    }

    std::vector<FigureBone> bones;
    for (size_t i = 0; i < kBoneNames.size(); ++i)
    {
        const bool lower = i == 0 || i >= 11;
        bones.push_back({std::string(kBoneNames[i]), kBoneParents[i], at[i], lower ? 1 : 0});
    }
    for (int extra = 0; extra < figure.extraBones; ++extra)
        bones.push_back({Format("PART%02d", extra + 1), 0, at[0], 1});
    return bones;
}

int FigureBoneOfPart(const Figure&, std::string_view part)
{
    for (size_t i = 0; i < kBoneNames.size(); ++i)
        if (EqualsNoCase(kBoneNames[i], part))
            return static_cast<int>(i);
    return -1;
}

std::string FigureMeshFile(const Figure& figure, const FigureOutfit& outfit)
{
    return Format("%s_%s_%s_%02d.msh", std::string(figure.name).c_str(), std::string(outfit.set).c_str(),
                  std::string(RegionName(outfit.region)).c_str(), SlotOf(outfit.region));
}

std::string FigureTextureFile(const Figure& figure, const FigureOutfit& outfit)
{
    // The skins of mesh type 0 copy raw texel blocks into one texture; those of type 1 load one texture a piece.
    return Format("%s_%s_%s_%02d.%s", std::string(figure.name).c_str(), std::string(outfit.set).c_str(),
                  std::string(RegionName(outfit.region)).c_str(), SlotOf(outfit.region),
                  figure.meshType == 0 ? "rtd" : "dds");
}

std::string WeaponMeshFile(const FigureWeapon& weapon)
{
    return std::string(weapon.set) + ".ams";
}

std::string WeaponTextureFile(const FigureWeapon& weapon)
{
    return std::string(weapon.set) + ".dds";
}

std::string FigurePackFile(const Figure& figure, const FigureMotion& motion)
{
    const bool nested = motion.sheet != kMotions[0].sheet;
    return Format("%s_%s%s.ani", std::string(figure.name).c_str(), std::string(motion.name).c_str(),
                  nested ? "_H1" : "");
}
} // namespace sample
