// A character among the corners of the village: where a fence ends at a house's wall, at the fence's free end, and at
// the corners of each house.

#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/objects/SectorObjects.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ObstacleStep.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/math/Scalar.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
/// The keys move a character by a 35th of his speed, in world units per second, at each step.
constexpr float kStepsPerSecond = 35;

CVector3 Heading(float radians)
{
    return {std::cos(radians), 0, std::sin(radians)};
}

CVector3 Level(const CVector3& v)
{
    return {v.x, 0, v.z};
}

std::vector<const CSectorObject*> Fences()
{
    std::vector<const CSectorObject*> found;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (const CSectorObject& object : sector->GetObjects().GetList())
                if (object.GetMeshName() == "Fence.V3S" && object.IsBoxComputed())
                    found.push_back(&object);
    return found;
}

/// Where a fence's end meets a house's side wall: the end, the way along the fence from it, and the fence's side
/// that faces the house's back.
struct FenceAtAWall
{
    CVector3 end;
    CVector3 alongFence;
    CVector3 towardTheBack;
};

/// The fence end nearest to the middle of a house is the one on its wall.
std::optional<FenceAtAWall> FindFenceAtAWall()
{
    std::optional<FenceAtAWall> found;
    float nearest = 0;
    for (const CSectorObject* fence : Fences())
    {
        const CMatrix& placement = fence->GetWorldMatrix();
        const CVector3 middle = Vec3TransformPoint({}, placement);
        for (const float x : {fence->GetBox().minimum.x, fence->GetBox().maximum.x})
        {
            const CVector3 end = Vec3TransformPoint({x, 0, 0}, placement);
            test::ForEachWalledHouse([&](const CHouseObject& house, const CVector3& houseMiddle) {
                const float distance = Vec3Distance(Level(end), Level(houseMiddle));
                if (found && distance >= nearest)
                    return;
                const CVector3 side = Level(Vec3TransformNormal({0, 0, 1}, placement)).GetNormalized();
                const CVector3 back = Level(Vec3TransformNormal({0, 0, 1}, house.GetWorldMatrix()));
                nearest = distance;
                found = FenceAtAWall{end, Level(middle - end).GetNormalized(), Vec3Dot(side, back) > 0 ? side : -side};
            });
        }
    }
    return found;
}

class CornerWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
        own = GetCreatureMgr().GetControlledCreature();
        ASSERT_NE(own, nullptr);
    }

    float Away(const CVector3& from) const
    {
        return std::hypot(own->GetPosition().x - from.x, own->GetPosition().z - from.z);
    }

    test::CScenario game;
    TAVCreature* own = nullptr;
};

// A fence ends on a house's side wall. W held along the wall runs the character into the corner between the wall
// and the fence, where he stands; from there S walks him back out, and W takes him away once he has turned round.
TEST_F(CornerWalk, TheCornerOfAFenceAndAWallIsLeftWithTheKeys)
{
    CCharacterControl& control = GetCharacterControl();
    const std::optional<FenceAtAWall> corner = FindFenceAtAWall();
    ASSERT_TRUE(corner) << "no fence ends on a house's wall";
    control.SwitchInterfaceMode();
    ASSERT_TRUE(control.keyboardInterface);

    const CVector3 nook = corner->end + corner->alongFence * (kBodyRadius + 2) + corner->towardTheBack * 50;
    test::SetDownOnTheGround(game, *own, nook + corner->towardTheBack * 350);
    CVector3 facing = -corner->towardTheBack;
    control.TurnPlayerToward(facing);
    game.Step(3);
    game.HoldKey('W');
    game.Step(60);
    game.ReleaseKey('W');
    game.Step(3);
    const CVector3 wedged = own->GetPosition();
    ASSERT_LT(std::hypot(wedged.x - nook.x, wedged.z - nook.z), 40.0f) << "W along the wall did not reach the corner";

    game.HoldKey('S');
    game.Step(40);
    game.ReleaseKey('S');
    game.Step(3);
    EXPECT_GT(Away(wedged), 60.0f) << "S did not walk him back out of the corner";

    test::SetDownOnTheGround(game, *own, wedged);
    facing = corner->towardTheBack;
    control.TurnPlayerToward(facing);
    game.Step(3);
    game.HoldKey('W');
    game.Step(40);
    game.ReleaseKey('W');
    game.Step(3);
    EXPECT_GT(Away(wedged), 150.0f) << "turned round, W did not take him out of the corner";
    if (HasFailure())
        game.Capture("corner-walk");
}

/// The places where a body meets two faces at once: each end of each fence, and each corner of each house's box.
std::vector<CVector3> Corners()
{
    std::vector<CVector3> corners;
    const auto addBoxCorners = [&](const MeshBox& box, const CMatrix& placement) {
        for (const float x : {box.minimum.x, box.maximum.x})
            for (const float z : {box.minimum.z, box.maximum.z})
                corners.push_back(Vec3TransformPoint({x, 0, z}, placement));
    };
    for (const CSectorObject* fence : Fences())
        addBoxCorners(fence->GetBox(), fence->GetWorldMatrix());
    test::ForEachWalledHouse(
        [&](const CHouseObject& house, const CVector3&) { addBoxCorners(house.GetBox(), house.GetWorldMatrix()); });
    return corners;
}

/// Whether a body that stands on the ground at `feet` moves there by one step of `pace` toward `heading`, taken as the
/// keys take it: past what it meets, and then through the collision as the character manager moves a body on foot.
bool StepsAway(const CVector3& feet, const CVector3& heading, float pace)
{
    const std::optional<CVector3> way = control::StepPastObstacles(feet, heading * pace);
    if (!way)
        return false;
    const CVector3 reference = feet + CVector3{0, kBodyHeight, 0};
    ContactState state = ContactState::Ground;
    const CVector3 end = CCollision::GetInstance().MoveBody(reference + *way, {}, reference, state, true);
    return std::hypot(end.x - reference.x, end.z - reference.z) > pace / 4;
}

// Around every fence end and house corner of the village, wherever a body can stand on the ground, running or walking,
// at least one way leads on: no place refuses every direction.
TEST_F(CornerWalk, NoPlaceBesideAFenceOrAHouseRefusesEveryDirection)
{
    const CCharacterControl& control = GetCharacterControl();
    const float paces[] = {control.status.runSpeed / kStepsPerSecond, control.status.walkSpeed / kStepsPerSecond};
    CCollision& collision = CCollision::GetInstance();
    const std::vector<CVector3> corners = Corners();
    ASSERT_GT(Fences().size(), 0u) << "no fence in the loaded land";

    int standing = 0;
    for (const CVector3& corner : corners)
        for (const float distance : {kBodyRadius + 3, kBodyRadius + 15, kBodyRadius + 30, kBodyRadius + 50})
            for (int around = 0; around < 16; ++around)
            {
                CVector3 feet = corner + Heading(around * kPi / 8) * distance;
                feet.y = CTerrain::GetInstance().GetHeight(feet);
                const CVector3 reference = feet + CVector3{0, kBodyHeight, 0};
                ContactState state = ContactState::Ground;
                const CVector3 rest = collision.MoveBody(reference, {}, reference, state, true);
                if (std::hypot(rest.x - reference.x, rest.z - reference.z) > 0.01f ||
                    std::abs(rest.y - reference.y) > 1)
                    continue;
                ++standing;
                for (const float pace : paces)
                {
                    bool leads = false;
                    for (int heading = 0; heading < 16 && !leads; ++heading)
                        leads = StepsAway(feet, Heading(heading * kPi / 8), pace);
                    EXPECT_TRUE(leads) << "at " << feet.x << ", " << feet.z << " no way leads on at a pace of " << pace;
                }
            }
    EXPECT_GT(standing, static_cast<int>(corners.size())) << "too few places to stand beside the corners";
}
} // namespace
