// The view of a character under a fir: its lowest tiers hang over him and round him, so that the lines from the eye to
// him pass through its boughs from most sides, while a fir that stands beyond him, or beside the way to him, is part of
// the picture.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/mesh/MeshObject.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/sample/recipes/mesh/Trees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
/// How far from the trunk, as a share of the fir's reach, he stands under its boughs.
constexpr float kUnderTheBoughs = 0.7f;

/// The fir of the loaded land nearest to the point.
const CTreeField::Tree* NearestFir(const CVector3& from)
{
    const CTreeField::Tree* nearest = nullptr;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (int j = 0; j < kSamplesPerSide; ++j)
                for (int i = 0; i < kSamplesPerSide; ++i)
                    if (const CTreeField::Tree* tree = sector->GetTrees().FindTree(i, j);
                        tree && tree->kind % sample::kTreeSpeciesCount == static_cast<int>(sample::TreeSpecies::Fir) &&
                        (!nearest || Vec3Distance(tree->position, from) < Vec3Distance(nearest->position, from)))
                        nearest = tree;
    return nearest;
}

/// Level, of unit length.
CVector3 LevelDirection(CVector3 way)
{
    way.y = 0;
    return way.GetNormalized();
}

/// Tilts the view with the middle button held and the mouse moved up or down until its pitch is `wanted`.
bool TiltViewTo(test::CScenario& game, float wanted)
{
    CCharacterControl& control = GetCharacterControl();
    const CControlCamera& camera = control.GetCamera();
    const auto pitch = [&] { return control.keyboardInterface ? camera.secondPitch : camera.pitch; };
    test::SendButton(MOUSEEVENTF_MIDDLEDOWN);
    game.Step(2);
    for (int step = 0; step < 200 && std::abs(wanted - pitch()) >= 0.03f; ++step)
    {
        // A move down raises the eye.
        INPUT input{.type = INPUT_MOUSE};
        input.mi.dy = wanted > pitch() ? 4 : -4;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof(input));
        game.Step();
    }
    test::SendButton(MOUSEEVENTF_MIDDLEUP);
    game.Step(2);
    return std::abs(wanted - pitch()) < 0.05f;
}

/// With the keyboard interface, turns him with the pinned pointer moved sideways until he faces along `way`.
bool TurnHimToward(test::CScenario& game, TAVCreature& own, const CVector3& way)
{
    const auto left = [&] {
        const float facing = -own.GetModel()->GetDirection() - kPi / 2;
        return std::remainder(std::atan2(way.z, way.x) - facing, 2 * kPi);
    };
    float sign = 1;
    for (int step = 0; step < 300; ++step)
    {
        const float before = left();
        if (std::abs(before) < 0.03f)
            return true;
        int dx = static_cast<int>(std::clamp(before * 300 * sign, -20.0f, 20.0f));
        if (dx == 0)
            dx = before * sign > 0 ? 1 : -1;
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + dx, at.y);
        game.Step();
        if (std::abs(left()) > std::abs(before) + 0.001f)
            sign = -sign;
    }
    return false;
}

/// The view as it starts, and raised to look down at him through the tiers above.
constexpr float kPitches[] = {0.3f, 0.8f};

/// The village with the character in it, the fir nearest to where he entered, and the way from it toward him.
class TreeView : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
        own = GetCreatureMgr().GetControlledCreature();
        ASSERT_NE(own, nullptr);
        fir = NearestFir(own->GetPosition());
        ASSERT_NE(fir, nullptr) << "no fir in the loaded land";
        const CMeshObject* mesh = CSceneLayer::TreeMeshes[fir->kind];
        ASSERT_NE(mesh, nullptr);
        box = mesh->GetBox();
        outward = LevelDirection(own->GetPosition() - fir->position);
    }

    float DistanceFromTheTrunk() const
    {
        const CVector3 feet = own->GetPosition();
        return std::hypot(feet.x - fir->position.x, feet.z - fir->position.z);
    }

    /// The yaw of the view whose eye lies on his side of the fir, looking at it past him.
    float OutwardYaw() const { return std::atan2(outward.z, outward.x); }

    /// Each of eight turns of the view about him, at each pitch, shows him, drawn.
    void ExpectHimDrawnAllRound(const std::string& name)
    {
        for (const float pitch : kPitches)
        {
            ASSERT_TRUE(TiltViewTo(game, pitch));
            for (int turn = 0; turn < 8; ++turn)
            {
                ASSERT_TRUE(test::TurnViewTo(game, OutwardYaw() + static_cast<float>(turn) * kPi / 4));
                game.Step(2);
                SCOPED_TRACE(testing::Message()
                             << "the view at pitch " << pitch << ", turned " << turn << " eighths from the fir");
                EXPECT_GT(test::ShareOfTheCharacterDrawn(game, *own,
                                                         name + "-" + std::to_string(static_cast<int>(pitch * 10)) +
                                                             "-" + std::to_string(turn)),
                          0.3f)
                    << "the fir hides him";
            }
        }
    }

    test::CScenario game;
    TAVCreature* own = nullptr;
    const CTreeField::Tree* fir = nullptr;
    MeshBox box;
    CVector3 outward; ///< From the fir toward where he entered the world.
};

// With the keyboard interface, W held toward the fir walks him in under its boughs until the trunk stops him; the view
// behind him looks through its lowest tiers, and as the mouse turns him round under it.
TEST_F(TreeView, WalkedUnderAFirByTheKeysTheCharacterStaysInSight)
{
    test::SetDownOnTheGround(game, *own, fir->position + outward * (box.maximum.x + 150));
    ASSERT_TRUE(test::TurnViewTo(game, OutwardYaw()));
    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    game.Step(3);
    ASSERT_TRUE(TurnHimToward(game, *own, -outward));
    game.HoldKey('W');
    for (int frame = 0; frame < 200 && DistanceFromTheTrunk() > 0.4f * box.maximum.x; ++frame)
        game.Step();
    game.ReleaseKey('W');
    game.Step(10);
    ASSERT_LT(DistanceFromTheTrunk(), kUnderTheBoughs * box.maximum.x) << "he did not come in under the boughs";

    // The mouse turns him and the view with him, an eighth of a turn at a time at 300 pixels to the radian.
    for (const float pitch : kPitches)
    {
        ASSERT_TRUE(TiltViewTo(game, pitch));
        for (int turn = 0; turn < 8; ++turn)
        {
            SCOPED_TRACE(testing::Message() << "the view at pitch " << pitch << ", turned " << turn << " eighths");
            EXPECT_GT(test::ShareOfTheCharacterDrawn(game, *own,
                                                     "fir-keys-" + std::to_string(static_cast<int>(pitch * 10)) + "-" +
                                                         std::to_string(turn)),
                      0.3f)
                << "the fir hides him";
            for (int moved = 0; moved < 118; moved += 12)
            {
                POINT at{};
                GetCursorPos(&at);
                SetCursorPos(at.x + 12, at.y);
                game.Step();
            }
            game.Step(3);
        }
    }
}

// With the mouse interface, a click on the ground under the fir walks him there; the view turned round him with the
// middle button keeps him in sight from every side.
TEST_F(TreeView, WalkedUnderAFirByAClickTheCharacterStaysInSightAllRound)
{
    test::SetDownOnTheGround(game, *own, fir->position + outward * (box.maximum.x + 250));
    ASSERT_TRUE(test::TurnViewTo(game, OutwardYaw()));
    CVector3 under = fir->position + outward * 60;
    under.y = CTerrain::GetInstance().GetHeight(under);
    CVector3 screen;
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(under, screen) && screen.z > 0 && screen.z < 1);
    game.ClickThroughSystem(static_cast<int>(screen.x), static_cast<int>(screen.y));
    game.Step(150);
    ASSERT_LT(DistanceFromTheTrunk(), kUnderTheBoughs * box.maximum.x) << "he did not come in under the boughs";
    ExpectHimDrawnAllRound("fir-click");
}

// Beside the fir and clear of its boughs, with the view looking past him at it, straight or aslant, the fir stands
// beyond him and is drawn.
TEST_F(TreeView, AFirBeyondTheCharacterIsDrawn)
{
    test::SetDownOnTheGround(game, *own, fir->position + outward * (box.maximum.x + 120));
    for (const float aslant : {0.0f, 0.4f})
    {
        SCOPED_TRACE(testing::Message() << aslant << " radians aslant");
        ASSERT_TRUE(test::TurnViewTo(game, OutwardYaw() + aslant));
        game.Step(2);
        CVector3 crown;
        ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(fir->position + CVector3{0, 0.45f * box.maximum.y, 0}, crown) &&
                    crown.z > 0 && crown.z < 1 && crown.x > 0 && crown.y > 0 &&
                    crown.x < static_cast<float>(BaseGraphicsLayer::GetScreenWidth()) &&
                    crown.y < static_cast<float>(BaseGraphicsLayer::GetScreenHeight()))
            << "the fir is out of the picture";
        const std::string name = "fir-beyond-" + std::to_string(static_cast<int>(aslant * 10));
        const Image seen = game.Capture(name);
        const auto kept = CSceneLayer::TreeMeshes;
        CSceneLayer::TreeMeshes[fir->kind] = nullptr;
        const Image without = game.Capture(name + "-without-firs");
        CSceneLayer::TreeMeshes = kept;
        EXPECT_GT(test::ShareChangedAround(seen, without, crown, 20, 4).value_or(0), 0.5f)
            << "the fir beyond him is left out";
    }
}
} // namespace
