/*
 * Builds flat land in a zone record that tests fill with houses and crates. What they add reaches
 * the terrain when Show hands the record over; LookFrom then only moves the camera and captures
 * again.
 */
#pragma once

#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/house/Imposter.h"
#include "client/engine/world/objects/InstanceList.h"
#include "client/engine/world/SceneLayer.h"
#include "tests/support/terrain/TestTerrain.h"

/// One sector of level ground, on which a test places what it needs.
class VillageFixture : public testing::Test, public test::CTestTerrain
{
protected:
    static constexpr float kGround = 1000;
    static constexpr CVector3 kSite{15000, kGround, 15000};

    VillageFixture() : CTestTerrain({.plants = 0, .terrainGridSize = 3}, {640, 480}) {}
    ~VillageFixture() override
    {
        // A derived destructor's body runs before the base's, so these shared objects go while the
        // test terrain still stands.
        CInstanceList::DestroyInstance();
        CCollision::DestroyInstance();
        CImposterCache::Destroy();
    }

    void AddInn(const CMatrix& placement = MatrixTranslation(kSite), const char* rooms = "Inn_In.V3S")
    {
        m_zone.houses[{}].houses.push_back({placement, 0, "Inn.V3S", "Inn_Trim.V3S", rooms, ""});
    }

    void AddCrate() { m_zone.objects[{}].objects.push_back({0, "Crate.V3S", MatrixTranslation(kSite)}); }

    /// Draws a frame, from which houses and props know their sizes.
    Image Show(const CVector3& eyeOffset = {0, 200, -1500})
    {
        SetZone(m_zone);
        return LookFrom(eyeOffset);
    }

    Image LookFrom(const CVector3& eyeOffset)
    {
        // The view runs along the reversed offset: from (0, 200, -1500) it looks along (0, -200,
        // 1500), straight at the site.
        MoveTo(kSite + eyeOffset, -eyeOffset);
        return Capture();
    }

    CSectorHouses& Houses() { return Terrain().FindSector({})->GetHouses(); }

    ZoneFile m_zone = test::MakeLand(1, [](float, float) { return kGround; });
};
