// A character who walks among the props of the village: barrels, crates, fences and the stone trough.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/objects/SectorObjects.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureAction.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"
#include "common/base/math/Scalar.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Connection.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{
std::vector<const CSectorObject*> PropsNamed(std::string_view mesh)
{
    std::vector<const CSectorObject*> found;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (const CSectorObject& object : sector->GetObjects().GetList())
                if (object.GetMeshName() == mesh)
                    found.push_back(&object);
    return found;
}

/// The wolf cub, whose round passes just beyond the trough.
constexpr uint32_t kWolfCub = 0x80030003;

/// Sets the wolf cub down there for the stand-in too, whose next step of the cub's round would take it back to where
/// it was; within a few steps of the character, the cub stands still. The steps of its round that the stand-in sent
/// before are still on their way when it answers late, and each would put the cub back on its round: so the stand-in
/// tells the cub's new place after them, and the test waits until the client has it, before it sets the cub down
/// exactly. Failures are the test's.
void SetTheCubDown(test::CScenario& game, const CVector3& spot)
{
    TAVCreature* cub = GetCreatureMgr().GetCreature(kWolfCub);
    ASSERT_NE(cub, nullptr);
    const CVector3 metres = CVector3{spot.x, CTerrain::GetInstance().GetHeight(spot), spot.z} / kMetresToWorld;
    {
        const auto lock = game.Server().Lock();
        for (standin::WorldCreature& wolf : game.Server().State<standin::WorldState>().wolves)
            if (wolf.id == kWolfCub)
                wolf.position = metres;
        standin::CConnection* link = game.Server().Client(standin::Service::Game);
        ASSERT_NE(link, nullptr);
        // A monster's move: the place in tenths of a metre, the heading, the speed, the action and the steps.
        CByteWriter move;
        move.U32(kWolfCub);
        for (const float metre : {metres.x, metres.y, metres.z})
            move.U16(static_cast<uint16_t>(std::lround(metre * 10)));
        move.U8(0).U8(0).U8(CreatureAction::Wait).U8(0);
        link->Send({.command = Command::CharMonsterMove, .body = move.Take()});
    }
    ASSERT_TRUE(game.StepUntil([&] {
        return std::hypot(cub->GetPosition().x - spot.x, cub->GetPosition().z - spot.z) < 10;
    })) << "the client was never told the cub's new place";
    test::SetDownOnTheGround(game, *cub, spot);
}

/// The village with the character in it and the pointer resting on open ground; `FindTheTrough` adds the village's
/// one stone trough for the walks that meet it, with the wolf cub sent away from it.
class PropWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
        own = GetCreatureMgr().GetControlledCreature();
        ASSERT_NE(own, nullptr);
    }

    /// Waits until the trough's box is known, then sets the wolf cub down far behind the view of the trough. Each of
    /// the character's moves is a step of the cub's round, which passes just beyond the trough, and where the cub has
    /// got to when a walk there begins depends on when the stand-in's answers came: under the pointer, it would take
    /// the press on the ground for an attack on itself. From there its round keeps it well away. Failures are the
    /// test's.
    void FindTheTrough()
    {
        const std::vector<const CSectorObject*> troughs = PropsNamed("Trough.V3S");
        ASSERT_EQ(troughs.size(), 1u);
        trough = troughs.front();
        ASSERT_TRUE(game.StepUntil([&] { return trough->IsBoxComputed(); }));
        middle = trough->GetPosition();
        box = trough->GetBox();
        ASSERT_NO_FATAL_FAILURE(SetTheCubDown(game, middle + CVector3{0, 0, 2000}));
    }

    /// Before the trough's long side toward the view, which the character faces from its front.
    CVector3 BeforeTheTrough() const { return middle + CVector3{0, 0, box.maximum.z + 235}; }

    test::CScenario game;
    TAVCreature* own = nullptr;
    const CSectorObject* trough = nullptr;
    CVector3 middle;
    MeshBox box;
};

/// Clicks the ground at that point of the world, where it shows between the windows.
bool ClickGround(test::CScenario& game, const CVector3& point)
{
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(point, screen) || screen.z < 0 || screen.z > 1 || screen.x < 10 ||
        screen.x > 620 || screen.y < 60 || screen.y > 420)
        return false;
    game.ClickThroughSystem(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return true;
}

// A walk whose way runs through the stone trough ends at its rim: the walker neither climbs onto it nor stands in its
// water.
TEST_F(PropWalk, AWalkThroughTheTroughEndsAtItsRim)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    const std::optional<CMatrix> toLocal = MatrixInverse(trough->GetWorldMatrix());
    ASSERT_TRUE(toLocal);

    // From beside each of its four sides, toward the far side where it shows.
    const CVector3 sides[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    int walks = 0;
    for (const CVector3& side : sides)
    {
        const CVector3 reach{box.maximum.x + 150, 0, box.maximum.z + 150};
        test::SetDownOnTheGround(game, *own, Vec3TransformPoint(Vec3Scale(side, reach), trough->GetWorldMatrix()));
        bool clicked = false;
        for (const float share : {-1.0f, -0.5f})
        {
            CVector3 to = Vec3TransformPoint(Vec3Scale(side, reach) * share, trough->GetWorldMatrix());
            to.y = CTerrain::GetInstance().GetHeight(to);
            if ((clicked = ClickGround(game, to)))
                break;
        }
        if (!clicked)
            continue;
        ++walks;
        float deepest = 0;
        for (int frame = 0; frame < 150; ++frame)
        {
            game.Step();
            const CVector3 local = Vec3TransformPoint(own->GetPosition(), *toLocal);
            deepest = std::max(deepest, std::min(std::min(local.x - box.minimum.x, box.maximum.x - local.x),
                                                 std::min(local.z - box.minimum.z, box.maximum.z - local.z)));
        }
        EXPECT_LE(deepest, 0.0f) << "from the side " << side.x << ", " << side.z << " the walker came " << deepest
                                 << " units into the trough";
        if (deepest > 0)
            game.Capture("in-the-trough");
    }
    EXPECT_GE(walks, 2) << "the trough's far side was out of sight";
}

/// Frame by frame, how a run held in one direction went: the stretches of ten frames in which the character ran on
/// the spot, and where he was and what his legs did at the end.
struct HeldRun
{
    int onTheSpot = 0;
    CVector3 end;
    uint32_t endAction = 0;
};

/// Ten frames in which the legs run but the body makes less than a quarter of the run's way.
class CSpotRunCount
{
public:
    explicit CSpotRunCount(TAVCreature& own) : m_own(own), m_from(own.GetPosition()) {}

    void AfterFrame()
    {
        if (++m_frames % kWindow != 0)
            return;
        const CVector3 now = m_own.GetPosition();
        const float made = std::hypot(now.x - m_from.x, now.z - m_from.z);
        const float runWay = GetCharacterControl().status.runSpeed * kWindow * kFrameSeconds;
        if (m_own.channels.lower == CreatureAction::Run && made < runWay / 4)
            ++m_count;
        m_from = now;
    }
    int Count() const { return m_count; }

private:
    static constexpr int kWindow = 10;
    static constexpr float kFrameSeconds = 0.016f;
    TAVCreature& m_own;
    CVector3 m_from;
    int m_frames = 0;
    int m_count = 0;
};

/// The direction `degrees` turned from `straight` about the vertical.
CVector3 Turned(const CVector3& straight, float degrees)
{
    const float a = ToRadians(degrees);
    return {straight.x * std::cos(a) - straight.z * std::sin(a), 0,
            straight.x * std::sin(a) + straight.z * std::cos(a)};
}

/// Where the ground point shows on the screen, between the windows; none when out of sight.
std::optional<POINT> GroundOnScreen(CVector3 point)
{
    point.y = CTerrain::GetInstance().GetHeight(point);
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(point, screen) || screen.z < 0 || screen.z > 1 || screen.x < 10 ||
        screen.x > 620 || screen.y < 60 || screen.y > 420)
        return std::nullopt;
    return POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
}

// Held with the pointer beyond the trough, the button runs the character into it. Straight at it he stopped at its rim
// with his legs still running, bouncing on the spot; a little aslant he crept along it for seconds, running all the
// while. He stands at the rim when he runs straight at it, and slides past it at a slant, at his running pace.
TEST_F(PropWalk, AHeldRunStandsStraightAtTheTroughAndSlidesPastItAslant)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    const CVector3 start = BeforeTheTrough();

    for (const float slant : {0.0f, 30.0f})
    {
        SCOPED_TRACE(testing::Message() << slant << " degrees aslant");
        const CVector3 heading = Turned({0, 0, -1}, slant);
        test::SetDownOnTheGround(game, *own, start - heading * (slant == 0 ? 0 : 100));
        const CVector3 aim = own->GetPosition() + heading * 700;
        const std::optional<POINT> first = GroundOnScreen(aim);
        ASSERT_TRUE(first) << "the ground beyond the trough is out of sight";
        ASSERT_TRUE(game.PointThroughSystemUntilSeen(*first)) << "the pointer never got beyond the trough";

        test::SendButton(MOUSEEVENTF_LEFTDOWN);
        CSpotRunCount spotRuns(*own);
        // Two seconds, less than the hold that starts the run that goes on by itself. The hand keeps the pointer on
        // the place it aims at while the view follows the character.
        for (int frame = 0; frame < 125; ++frame)
        {
            if (const std::optional<POINT> at = GroundOnScreen(aim))
                game.PointThroughSystem(at->x, at->y);
            else
                game.Step();
            spotRuns.AfterFrame();
        }
        const CVector3 local = own->GetPosition() - middle;
        const uint32_t legs = own->channels.lower;
        test::SendButton(MOUSEEVENTF_LEFTUP);
        game.Step(3);

        EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
        if (slant == 0)
        {
            EXPECT_NEAR(local.z, box.maximum.z + kBodyRadius + 2, 20.0f) << "he did not stop at the rim";
            EXPECT_NE(legs, CreatureAction::Run) << "he ran on against the trough";
        }
        else
            EXPECT_LT(local.z, box.minimum.z)
                << "he did not get past the trough, and stood at " << local.x << ", " << local.z << " from its middle";
        if (HasFailure())
            game.Capture("trough-held-run");
    }
}

// A click on the ground straight beyond the trough ends the walk at its rim, with the character standing there.
TEST_F(PropWalk, AClickStraightThroughTheTroughEndsTheWalkAtItsRim)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    test::SetDownOnTheGround(game, *own, BeforeTheTrough());
    const std::optional<POINT> aim = GroundOnScreen(middle + CVector3{0, 0, box.minimum.z - 150});
    ASSERT_TRUE(aim) << "the ground beyond the trough is out of sight";

    game.ClickThroughSystem(aim->x, aim->y);
    ASSERT_TRUE(GetCharacterControl().orders.moving) << "the click gave no order";
    CSpotRunCount spotRuns(*own);
    for (int frame = 0; frame < 125; ++frame)
    {
        game.Step();
        spotRuns.AfterFrame();
    }
    EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
    EXPECT_NEAR(own->GetPosition().z - middle.z, box.maximum.z + kBodyRadius + 2, 20.0f) << "he did not reach the rim";
    EXPECT_FALSE(GetCharacterControl().orders.moving) << "the walk goes on against the trough";
    EXPECT_NE(own->channels.lower, CreatureAction::Run);
}

CVector3 Level(const CVector3& v)
{
    return {v.x, 0, v.z};
}

/// The level way the character faces.
CVector3 Facing(TAVCreature& creature)
{
    const float a = -creature.GetDirection() - kHalfPi;
    return {std::cos(a), 0, std::sin(a)};
}

// Standing at the trough's rim with his back to it, a click on the ground straight beyond it cannot take him there, and
// he stays where he stands rather than running on the spot; he still turns to face where the click was, so that it is
// seen to have been taken.
TEST_F(PropWalk, AClickBeyondTheTroughThatHeStandsAtTurnsHimTowardIt)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    const CVector3 atTheRim = middle + CVector3{0, 0, box.maximum.z + kBodyRadius + 2};
    test::SetDownOnTheGround(game, *own, atTheRim);
    CVector3 awayFromIt{0, 0, 1};
    GetCharacterControl().TurnPlayerToward(awayFromIt);
    game.Step(3);
    const CVector3 standing = own->GetPosition();
    const std::optional<POINT> aim = GroundOnScreen(middle + CVector3{0, 0, box.minimum.z - 150});
    ASSERT_TRUE(aim) << "the ground beyond the trough is out of sight";

    game.ClickThroughSystem(aim->x, aim->y);
    CSpotRunCount spotRuns(*own);
    for (int frame = 0; frame < 50; ++frame)
    {
        game.Step();
        spotRuns.AfterFrame();
    }
    EXPECT_GT(Vec3Dot(Facing(*own), {0, 0, -1}), 0.95f) << "he did not turn toward the click";
    EXPECT_LT(Vec3Distance(Level(own->GetPosition()), Level(standing)), 10.0f) << "he went into the trough";
    EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
    EXPECT_NE(own->channels.lower, CreatureAction::Run);
    if (HasFailure())
        game.Capture("turn-at-the-trough");
}

/// Clicks the cub where it shows; false when it is out of sight.
bool ClickTheCub(test::CScenario& game)
{
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(GetCreatureMgr().GetCreature(kWolfCub)->GetCenterPosition(), screen) ||
        screen.z < 0 || screen.z > 1)
        return false;
    game.ClickThroughSystem(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return GetCharacterControl().GetPlayerControl().attackTarget == static_cast<int32_t>(kWolfCub);
}

// A chase keeps its quarry while the trough stands straight between: the character stands at its rim rather than
// running on the spot, and runs after the wolf cub once it is no longer straight behind. The trough used to end the
// attack there, with nothing on the screen to say so.
TEST_F(PropWalk, AChaseBlockedByTheTroughKeepsItsQuarryAndRunsOnOnceTheWayIsClear)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    const CVector3 atTheRim = middle + CVector3{0, 0, box.maximum.z + kBodyRadius + 2};
    test::SetDownOnTheGround(game, *own, atTheRim);
    ASSERT_NO_FATAL_FAILURE(SetTheCubDown(game, middle + CVector3{0, 0, box.minimum.z - 250}));

    ASSERT_TRUE(ClickTheCub(game)) << "the cub beyond the trough took no click";
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    CSpotRunCount spotRuns(*own);
    for (int frame = 0; frame < 30; ++frame)
    {
        game.Step();
        spotRuns.AfterFrame();
    }
    EXPECT_TRUE(orders.attacking) << "the trough ended the chase";
    EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
    EXPECT_LT(Vec3Distance(Level(own->GetPosition()), Level(atTheRim)), 10.0f) << "he did not stand at the rim";

    // Out from behind the trough, the cub is run after.
    const CVector3 aside = atTheRim + CVector3{400, 0, 0};
    ASSERT_NO_FATAL_FAILURE(SetTheCubDown(game, aside));
    game.Step(30);
    EXPECT_LT(Vec3Distance(Level(own->GetPosition()), Level(aside)), 250.0f) << "he did not run after the cub";
    if (HasFailure())
        game.Capture("chase-at-the-trough");
}

// A run to a place or after a creature beyond the trough, a little off straight across it near its end, slides along
// the trough and round that end, as the collision takes a body that meets it aslant, and gets there. It stood at the
// rim, and a walk ended there, as though the trough stood straight in the way.
TEST_F(PropWalk, ARunALittleOffStraightAcrossTheTroughGetsRoundItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    const CVector3 atTheRim = middle + CVector3{box.maximum.x - 15, 0, box.maximum.z + kBodyRadius + 2};
    // Eight degrees off straight across, past the trough's end.
    const float across = atTheRim.z - middle.z - (box.minimum.z - 250);
    const CVector3 there = atTheRim + CVector3{std::tan(ToRadians(8.0f)) * across, 0, -across};

    for (const bool chase : {false, true})
    {
        SCOPED_TRACE(chase ? "after the cub" : "to the ground");
        test::SetDownOnTheGround(game, *own, atTheRim);
        // Out of the way of a walk, behind the character, and near enough to him to stand still.
        ASSERT_NO_FATAL_FAILURE(SetTheCubDown(game, chase ? there : atTheRim + CVector3{0, 0, 400}));
        if (chase)
            ASSERT_TRUE(ClickTheCub(game)) << "the cub beyond the trough took no click";
        else
        {
            const std::optional<POINT> aim = GroundOnScreen(there);
            ASSERT_TRUE(aim) << "the ground beyond the trough is out of sight";
            game.ClickThroughSystem(aim->x, aim->y);
        }

        CSpotRunCount spotRuns(*own);
        float nearest = Vec3Distance(Level(own->GetPosition()), Level(there));
        for (int frame = 0; frame < 125; ++frame)
        {
            game.Step();
            spotRuns.AfterFrame();
            nearest = std::min(nearest, Vec3Distance(Level(own->GetPosition()), Level(there)));
        }
        EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
        EXPECT_LT(nearest, chase ? 160.0f : 80.0f) << "he did not get round the trough";
        if (HasFailure())
            game.Capture(chase ? "chase-round-the-trough" : "walk-round-the-trough");
    }
}

// A chase after the cub close behind the middle of the trough, from a little aside, slides along the rim until the cub
// lies straight across, and stands there, without running to and fro about that point, until the cub comes out.
TEST_F(PropWalk, AChaseFromALittleAsideStandsStraightAcrossTheTroughFromTheCub)
{
    ASSERT_NO_FATAL_FAILURE(FindTheTrough());
    const CVector3 aside = middle + CVector3{-40, 0, box.maximum.z + kBodyRadius + 2};
    test::SetDownOnTheGround(game, *own, aside);
    ASSERT_NO_FATAL_FAILURE(SetTheCubDown(game, middle + CVector3{0, 0, box.minimum.z - kBodyRadius}));

    ASSERT_TRUE(ClickTheCub(game)) << "the cub beyond the trough took no click";
    CSpotRunCount spotRuns(*own);
    for (int frame = 0; frame < 60; ++frame)
    {
        game.Step();
        spotRuns.AfterFrame();
    }
    const CVector3 local = own->GetPosition() - middle;
    EXPECT_TRUE(GetCharacterControl().orders.attacking) << "the trough ended the chase";
    EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
    EXPECT_LT(std::abs(local.x), 15.0f) << "he stood aside of the cub";
    EXPECT_NEAR(local.z, box.maximum.z + kBodyRadius + 2, 10.0f) << "he left the rim";
    if (HasFailure())
        game.Capture("chase-along-the-trough");
}

/// The tree of the loaded land nearest to the point.
std::optional<CVector3> NearestTree(const CVector3& from)
{
    std::optional<CVector3> nearest;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (int j = 0; j < 65; ++j)
                for (int i = 0; i < 65; ++i)
                    if (const CTreeField::Tree* tree = sector->GetTrees().FindTree(i, j);
                        tree && (!nearest || Vec3Distance(tree->position, from) < Vec3Distance(*nearest, from)))
                        nearest = tree->position;
    return nearest;
}

// With the keyboard interface, W held toward a tree stands the character in front of its trunk instead of running on
// the spot, and W held a little aslant takes him past it.
TEST_F(PropWalk, WalkingIntoATreeWithTheKeysStandsOrSlidesPast)
{
    CCharacterControl& control = GetCharacterControl();
    const std::optional<CVector3> tree = NearestTree(own->GetPosition());
    ASSERT_TRUE(tree) << "no tree in the loaded land";
    control.SwitchInterfaceMode();
    ASSERT_TRUE(control.keyboardInterface);

    for (const float slant : {0.0f, 20.0f})
    {
        SCOPED_TRACE(testing::Message() << slant << " degrees aslant");
        // Set down west of the tree, facing it, or turned a little away from it.
        const CVector3 toTree{1, 0, 0};
        test::SetDownOnTheGround(game, *own, *tree - toTree * 300 + CVector3{0, 0, slant == 0 ? 0.0f : 60.0f});
        CVector3 facing = Turned(toTree, slant == 0 ? 0.0f : -slant);
        control.TurnPlayerToward(facing);
        game.Step(3);

        game.HoldKey('W');
        CSpotRunCount spotRuns(*own);
        for (int frame = 0; frame < 125; ++frame)
        {
            game.Step();
            spotRuns.AfterFrame();
        }
        const CVector3 local = own->GetPosition() - *tree;
        const uint32_t legs = own->channels.lower;
        game.ReleaseKey('W');
        game.Step(3);

        EXPECT_EQ(spotRuns.Count(), 0) << "stretches of a tenth of a second and more run on the spot";
        if (slant == 0)
        {
            EXPECT_LT(local.x, 0.0f) << "he went through the tree";
            EXPECT_GT(local.x, -150.0f) << "he stopped short of the tree";
            EXPECT_NE(legs, CreatureAction::Run) << "he ran on against the trunk";
        }
        else
            EXPECT_GT(local.x, 0.0f) << "he did not get past the tree, and stood at " << local.x << ", " << local.z
                                     << " from it";
        if (HasFailure())
            game.Capture("tree-walk");
    }
}
} // namespace
