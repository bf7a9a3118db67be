/*
 * Moves a body through small scenes and checks where CCollision lets it end up. Each test builds a
 * zone, loads it with Show, puts the body down with Place and repeats MoveBody through Walk, then
 * reads the position with Feet and the kind of contact from the state. Scenes have to be complete
 * before Show. The collision and character objects are shared instances, so what one test changes
 * in them stays until it is reset.
 */
#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"
#include "tests/client/engine/world/houses/VillageFixture.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"

namespace
{
// Position and contact state carry over from one move to the next, so several Walk calls in a row
// form a single path.
class Collision : public VillageFixture
{
protected:
    /// The body's feet, relative to the site.
    void Place(const CVector3& feet) { m_body = kSite + feet + kAxisY * kBodyHeight; }
    // The reverse of Place: the body's own position is kBodyHeight above the feet.
    CVector3 Feet() const { return m_body - kSite - kAxisY * kBodyHeight; }

    /// Under gravity.
    void Walk(float x, float z, int moves)
    {
        while (moves-- > 0)
            m_body = m_collision.MoveBody(m_body, {x, -8, z}, m_body, m_state, true);
    }

    CCollision& m_collision = CCollision::GetInstance();
    CVector3 m_body;
    ContactState m_state = ContactState::Free;
};

TEST_F(Collision, AMoveCountsTwiceUnlessItIsJitterDisabledOrOutOfBounds)
{
    Show();
    Place({});
    // The step is applied twice, so 10 becomes 20, while the ground takes up the pull of gravity.
    Walk(10, 0, 1);
    EXPECT_EQ(Feet(), (CVector3{20, 0, 0}));
    EXPECT_EQ(m_state, ContactState::Ground);
    EXPECT_TRUE(m_collision.IsOpenGround());

    // A move of a unit or less across the ground is a tremble, and the body stays; along either diagonal a longer one
    // is a step.
    Place({0, 500, 0});
    EXPECT_EQ(m_collision.MoveBody(m_body, {0.2f, 0, -0.2f}, m_body, m_state, true), m_body);
    EXPECT_NE(m_collision.MoveBody(m_body, {3, 0, -3}, m_body, m_state, true), m_body);
    EXPECT_NE(m_collision.MoveBody(m_body, {3, 0, 3}, m_body, m_state, true), m_body);

    // The floor is set 50 above the body, which is lifted onto it: feet at 500 end at 550.
    m_collision.SetFloorCeiling(m_body.y + 50, CCollision::kUnsetHeight);
    m_collision.SetBounds({}, {});
    Walk(10, 0, 1);
    EXPECT_EQ(Feet(), (CVector3{20, 550, 0}));
    EXPECT_EQ(m_state, ContactState::Floor);

    // The body is now 20 beyond the upper bound in x. While collision is disabled it does not
    // move; the first move after that puts it 30 above kSite, the corner given here.
    m_collision.SetBounds({}, kSite);
    m_collision.Disable();
    Walk(10, 0, 1);
    EXPECT_EQ(Feet().x, 20);
    m_collision.Enable();
    Walk(10, 0, 1);
    EXPECT_EQ(m_body, kSite + kAxisY * 30);
}

TEST_F(Collision, ATurnedWallStopsABody42UnitsAway)
{
    // The turn comes first in the product, so the house turns about its own origin and is then
    // carried to the site.
    AddInn(MatrixRotationY(kHalfPi) * MatrixTranslation(kSite));
    Show();
    Place({520, 0, 100});
    // Without the wall, 30 moves of 2 * 10 would take the body from 520 to -80.
    Walk(-10, 0, 30);
    EXPECT_NEAR(Feet().x, 350 + 42, 0.1);
    EXPECT_NEAR(Feet().z, 100, 0.1);
    EXPECT_NEAR(Feet().y, 0, 0.1);
}

TEST_F(Collision, ABodyWalksThroughTheDoorAndUpToTheUpperFloor)
{
    AddInn();
    Show();
    Place({0, 0, -500});
    // Each move covers 10 units, so 50 of them lead from z = -500 to the middle of the house,
    // whose ground floor is 10 up.
    Walk(0, 5, 50);
    EXPECT_NEAR(Feet().y, 10, 0.1);
    // The path goes 370 to the left, 250 back, 720 to the right and 300 forward, and has climbed
    // to the upper floor by its end.
    Walk(-5, 0, 37);
    Walk(0, 5, 25);
    Walk(5, 0, 72);
    Walk(0, -5, 30);
    EXPECT_NEAR(Feet().y, 320, 0.1);
    EXPECT_LT(Feet().z, 0);
    EXPECT_EQ(m_state, ContactState::Floor);
    EXPECT_FALSE(m_collision.IsOpenGround());
}

TEST_F(Collision, AMoveIntoTheCeilingKeepsTheBodyWhereItWas)
{
    AddInn();
    Show();
    // The underside of the upper floor is 305 up; the head probe reaches it from 20 below.
    Place({0, 305 - 30 - kBodyHeight, -50});
    // The body is 30 below the ceiling, and a rise of 10 brings the probe into it. The whole move
    // is then refused, not shortened.
    const CVector3 start = m_body;
    EXPECT_EQ(m_collision.MoveBody(start, {0, 10, 0}, start, m_state, true), start);
    EXPECT_EQ(m_state, ContactState::Wall);
}

TEST_F(Collision, PropsAndTrunksAreInTheWay)
{
    AddCrate();
    m_zone.trees[{}].trees.push_back({0, 20, 20});
    Show();
    Place({10, 0, -200});
    Walk(0, 10, 30);
    // The crate's side is 45 from its centre and the body keeps 42 from it. Unhindered, it would
    // have gone on to z = 400.
    EXPECT_NEAR(Feet().z, -45 - 42, 0.1);
    Place({10, 200, 0});
    Walk(0, 0, 30);
    EXPECT_NEAR(Feet().y, 90, 0.1);

    // The tree's cell as a distance from the site. It serves for x and z alike.
    const float tree = 20 * kCellSize - kSite.x;
    Place({tree + 5, 0, tree - 300});
    Walk(0, 10, 30);
    EXPECT_NEAR(Feet().z, tree - 42 - 45, 15);
    EXPECT_FALSE(m_collision.IsOpenGround());
}

TEST_F(Collision, OnlySlopesOver45DegreesPushABodyDown)
{
    // The slope's angle is atan(0.95), about 43.5 degrees; the second land has atan(1.05), about
    // 46.4.
    m_zone = test::MakeLand(1, [](float x, float) { return kGround + 0.95f * x; });
    Show();
    m_body = {kSite.x, Terrain().GetHeight(kSite), kSite.z + 77};
    Walk(0, 0, 5);
    EXPECT_FALSE(m_collision.IsOnSteepSlope());
    EXPECT_EQ(Feet().x, 0);

    m_zone = test::MakeLand(1, [](float x, float) { return kGround + 1.05f * x; });
    Show();
    Walk(0, 0, 5);
    EXPECT_TRUE(m_collision.IsOnSteepSlope());
    EXPECT_LT(Feet().x, -50);
}

TEST_F(Collision, WaterTakesABodyThatIs40UnitsUnder)
{
    m_zone.water[{}].height = kGround + 500;
    Show();
    // The body starts 10 under the surface and sinks 2 * 8 in a move: 26 under after the first,
    // still free, and 42 after the second, which is past 40. The water then sets it 80 below the
    // surface.
    Place({0, 500 - kBodyHeight - 10, 0});
    Walk(0, 0, 1);
    EXPECT_EQ(m_state, ContactState::Free);
    Walk(0, 0, 1);
    EXPECT_EQ(m_state, ContactState::Water);
    EXPECT_EQ(m_body.y, kGround + 500 - 80);
}

TEST_F(Collision, TheInnerCastleFliesAFlagAndHoldsWhoeverIsInsideUntilItIsDeleted)
{
    // Copies of the inn stand in for the castle's files under the names that the house below asks
    // for. The folder has to outlive the loaded scene.
    const test::CTempFolder folder;
    const std::pair<const char*, const char*> copies[] = {{"Objects/House/Inn.V3S", "InnerCastle_Out.V3S"},
                                                          {"Objects/House/Inn_In.V3S", "INNERCASTLE_IN.V3S"},
                                                          {"Objects/Object/Mast.V3S", "SiezeFlag_M.v3s"},
                                                          {"Octree/Inn.OCT", "InnerCastle_Out.OCT"}};
    for (const auto& [from, to] : copies)
        folder.Write(to, ReadWholeFile(test::SampleInstall(from)).value());
    // Houses and octrees are both looked up in the one folder.
    GetDataPaths().HousePath = GetDataPaths().OctreePath = folder.Path();
    m_zone.houses[{}].houses = {{MatrixTranslation(kSite), 0, "InnerCastle_Out.V3S", "", "INNERCASTLE_IN.V3S", ""}};
    Show();

    const CHouseObject& castle = Houses().GetList().front();
    EXPECT_TRUE(castle.GetMeshSet().GetFlagMesh().GetLoaded());
    // In this state no flag flies, so the mesh slot is emptied.
    Terrain().SetSiegeFlags(3);
    EXPECT_FALSE(castle.GetMeshSet().GetFlagMesh());

    Place({0, 10, 0});
    Walk(0, 0, 1);
    EXPECT_EQ(CSceneLayer::InnerHouse, &castle);
    EXPECT_GT(test::CountOtherPixels(Capture(), 0), 10000u);
    // 25 moves of 20 units lead 500 out through the front, and the next 25 lead back in.
    Walk(0, -10, 25);
    EXPECT_FALSE(CSceneLayer::InsideInnerHouse);
    Walk(0, 10, 25);
    EXPECT_TRUE(CSceneLayer::InsideInnerHouse);

    // The castle pointer and the inside flag are static and outlive the terrain, so the unload
    // itself has to clear them.
    Terrain().Unload();
    EXPECT_FALSE(CSceneLayer::InnerHouse);
    EXPECT_FALSE(CSceneLayer::InsideInnerHouse);
}
TEST_F(Collision, OtherCharactersStandInTheWayButNotTheOwnOrAnExcludedOne)
{
    Show();
    CCharacterMgr& characters = CCharacterMgr::GetInstance();
    ASSERT_TRUE(characters.Init());
    for (const CVector3& feet : {CVector3{0, 0, 100}, CVector3{0, 0, 300}})
    {
        CY3DGeneralChrModel* model =
            characters.AddCharacter("PC_MAN.GCMDS", "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
        ASSERT_NE(model, nullptr);
        model->SetPosition(kSite + feet);
    }
    // A reference to the manager's list, so the changes made below show through it.
    const std::vector<CharacterEntry>& entries = CCharacterMgr::GetEntries();
    ASSERT_EQ(entries.size(), 2u);

    // The own character, first in the list, is walked through; the other keeps the centres 2 x 40 + 2 apart, when
    // level with it.
    Place({});
    // No gravity here, so that the body stays level with the characters. Unhindered it would reach
    // z = 600.
    for (int move = 0; move < 30; ++move)
        m_body = m_collision.MoveBody(m_body, {0, 0, 10}, m_body, m_state, true);
    // The second pass repeats the deflected step, so the body rocks 2 units either side.
    EXPECT_NEAR(Feet().z, 300 - 82, 2.01);
    EXPECT_TRUE(m_collision.IsOpenGround());
    entries[1].model->m_fallPlaced = true;
    Walk(0, 0, 1);
    EXPECT_FALSE(m_collision.IsOpenGround()) << "a fall-placed character within 500";

    // The entry is changed in a copy and takes effect when SetEntry hands it back.
    CharacterEntry other = entries[1];
    other.excluded = 1;
    characters.SetEntry(other);
    Walk(0, 10, 30);
    // From about 218 the body now passes the character at 300 and comes out beyond its reach.
    EXPECT_GT(Feet().z, 300 + 82);

    CCharacterMgr::DestroyInstance();
    CY3DCharacterModel::ReleaseAll();
}
} // namespace
