#include "tools/sample/recipes/world/Village.h"

#include "common/base/math/Color.h"
#include "tools/sample/recipes/world/Land.h"

namespace sample
{
namespace
{
constexpr SectorCell kCell = SectorCellOf(kVillageCenter.x, kVillageCenter.y);

constexpr CVector3 At(CVector2 place, float height)
{
    return {place.x, height, place.y};
}

/// With its front, which is -z, toward the middle of the village.
CMatrix FacingSquare(CVector2 offset)
{
    return MatrixRotationY(std::atan2(offset.x, offset.y)) *
           MatrixTranslation(At(kVillageCenter + offset, kVillageHeight));
}

void AddHouse(ZoneFile& zone, const CMatrix& placement, const std::string& name, bool hasRooms)
{
    zone.houses[kCell].houses.push_back(
        {placement, zone.nextHouseValue++, name + ".V3S", name + "_Trim.V3S", hasRooms ? name + "_In.V3S" : "", ""});
}

void AddProp(ZoneFile& zone, const char* mesh, const CVector3& offset, const CMatrix& house)
{
    zone.objects[kCell].objects.push_back({0, mesh, MatrixTranslation(offset) * house});
}

void AddInn(ZoneFile& zone, const CMatrix& inn)
{
    AddHouse(zone, inn, "Inn", true);
    AddProp(zone, "Barrel.V3S", {-380, 0, -410}, inn);
    AddProp(zone, "Barrel.V3S", {-290, 0, -420}, inn);
    AddProp(zone, "Crate.V3S", {520, 0, -250}, inn);
    AddProp(zone, "LampPost.V3S", {220, 0, -560}, inn);

    // Its light reaches 600 from 150 above the lamp's head; the effect is drawn at the head.
    CZoneEffectEntry lamp;
    lamp.position = Vec3TransformPoint({220, 415, -560}, inn);
    lamp.color = {255, 200, 120};
    lamp.range = 600;
    lamp.level = 450;
    zone.zoneEffects[kCell].entries.push_back(lamp);
}

void AddCottage(ZoneFile& zone, const CMatrix& cottage, bool thatched)
{
    AddHouse(zone, cottage, thatched ? "Cottage" : "Workshop", false);
    AddProp(zone, thatched ? "Barrel.V3S" : "Crate.V3S", {390, 0, -170}, cottage);
    for (const float x : {-620.0f, -420.0f})
        AddProp(zone, "Fence.V3S", {x, 0, -200}, cottage);
}

CMapEffectObjectDesc Mist()
{
    CMapEffectObjectDesc mist{MapEffectKind::ParticleEmitter, At(kLakeCenter, kLakeSurface + 150), ""};
    mist.b[0] = 24;                            // Puffs.
    mist.a[0] = 1;                             // Fade-in rate.
    std::fill_n(mist.a.begin() + 4, 12, 1.0f); // White corners.
    mist.a[16] = 1;                            // Scale of the spread.
    mist.a[17] = 0.12f;                        // Greatest alpha.
    mist.a[23] = mist.a[25] = 4000;            // Spread along x and z.
    mist.a[26] = mist.a[27] = 300;             // Push radius and half size.
    return mist;
}

/// The words are those that `CMapEffectFile` reads: half extents, speeds and lowest height; the count.
CMapEffectObjectDesc Flock(const char* mesh, const CVector3& center, float reach, float speed, int count)
{
    return {MapEffectKind::Flock, center, mesh, {reach, speed, reach / 8, reach, 1, 0}, {count}};
}

CMapEffectObjectDesc Surf()
{
    constexpr int kPoints = 5;
    CMapEffectObjectDesc surf{MapEffectKind::ShoreWave, At(kLakeCenter, kLakeSurface), ""};
    surf.b[3] = kPoints;
    for (int point = 0; point < kPoints; ++point)
    {
        const float angle = ToRadians(182.0f + 17 * point); // The water is on the line's left.
        const CVector2 place =
            kLakeCenter + CVector2{kLakeRadii.x * std::cos(angle), kLakeRadii.y * std::sin(angle)} * 0.8f;
        surf.a[3 * point] = place.x;
        surf.a[3 * point + 1] = kLakeSurface + 5;
        surf.a[3 * point + 2] = place.y;
    }
    return surf;
}

/// A stone basin with rippling water.
void AddTrough(ZoneFile& zone, CVector2 offset)
{
    const CVector3 center = At(kVillageCenter + offset, kVillageHeight);
    AddProp(zone, "Trough.V3S", center, {});
    // Water height, ripple height and spacing; points along x and z.
    zone.effectObjects[kCell].objects.push_back(
        {MapEffectKind::WaterGrid, center - CVector3{100, 0, 50}, "", {kVillageHeight + 80, 2, 10}, {21, 11}});
}
} // namespace

void AddVillage(ZoneFile& zone)
{
    const CMatrix inn = FacingSquare(kHousePlots[0]);
    AddInn(zone, inn);
    for (size_t plot = 1; plot < std::size(kHousePlots); ++plot)
        AddCottage(zone, FacingSquare(kHousePlots[plot]), plot % 3 != 0);

    const CVector3 mast = At(kVillageCenter + CVector2{-500, 900}, kVillageHeight);
    AddProp(zone, "Mast.V3S", mast, {});
    zone.effectObjects[kCell].objects = {
        Mist(),
        Flock("Boid_Gull_T1.GEM", At(kLakeCenter, kLakeSurface), 1200, 16, 7),
        Flock("Boid_Butterfly_T1.GEM", At(kVillageCenter + CVector2{1500, -1500}, kVillageHeight + 100), 500, 5, 6),
        {MapEffectKind::Gem, mast + CVector3{65, 480, 0}, "Banner.gem", {1}, {0, 0, 0, 1}}, // Full speed, looping.
        Surf(),
    };
    AddTrough(zone, {900, -700});
    zone.effectScripts[kCell].scripts.push_back({mast, {}, "MastLight.esf"});
}
} // namespace sample
