// A character's shadow falls on what lies behind him as the sun sees him, on the floor of the inn's room too, and
// never through a house: not on the inside of the inn's wall for one who stands outside it.

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/weather/Weather.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/process/GameProcess.h"
#include "client/net/protocol/WireTypes.h"
#include "common/platform/RenderOption.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/client/game/control/scenario/Views.h"
#include "tests/support/graphics/Pixels.h"
#include "tools/standin/WorldState.h"

#include <cmath>

namespace
{
constexpr CreatureId kMaren = 6001;

/// The sample's inn, in its own space: the inner faces of its walls.
constexpr float kInnerX = 430;
constexpr float kInnerZ = 330;
/// Of the character's middle over his feet, through which the sun's line runs.
constexpr float kMiddle = 80;

/// Puts Maren there for the stand-in too, whose next turn of the world would otherwise bring her back.
void SetMarenDown(test::CScenario& game, TAVCreature& maren, const CVector3& feet)
{
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::WorldState>().other.position = feet / kMetresToWorld;
    }
    maren.SetPosition(feet);
    game.Step(8);
    maren.SetPosition(feet);
    game.Step(2);
}

/// Turns the view with the middle button held until it looks toward the spot.
bool TurnViewToward(test::CScenario& game, const CVector3& spot)
{
    const auto offBy = [&] {
        const CVector3 eye = CViewCamera::GetInstance().GetPosition();
        const CVector3 now = CViewCamera::GetInstance().GetDirection();
        const CVector3 way{spot.x - eye.x, 0, spot.z - eye.z};
        return std::atan2(now.x * way.z - now.z * way.x, now.x * way.x + now.z * way.z);
    };
    // The eye swings round the character as the view turns, so the way to the spot changes with it.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        if (std::abs(offBy()) < 0.1f)
            return true;
        if (!test::TurnViewTo(game, GetCharacterControl().GetCamera().yaw + offBy()))
            return false;
    }
    return false;
}

/// The pixels of the area that are darker in `after` than in `before`.
int DarkenedIn(const Image& before, const Image& after, const GUIRect& area)
{
    const auto brightness = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    int darkened = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, static_cast<int>(after.height)); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, static_cast<int>(after.width)); ++x)
        {
            const uint32_t was = before.At(x, y);
            const uint32_t is = after.At(x, y);
            if (test::ColorDifference(was, is) > 24 && brightness(is) < brightness(was))
                ++darkened;
        }
    return darkened;
}

/// Those around `spot`; -1 when it is not on the screen.
int DarkenedAround(const Image& before, const Image& after, const CVector3& spot)
{
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(spot, screen) || screen.z < 0 || screen.z > 1)
        return -1;
    constexpr int kReach = 12;
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);
    return DarkenedIn(before, after, {x - kReach, y - kReach, x + kReach + 1, y + kReach + 1});
}

TEST(HouseShadow, TheShadowOfOneOutsideTheInnDoesNotFallOnTheInsideOfItsWall)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kMaren) != nullptr; }));
    TAVCreature& maren = *GetCreatureMgr().GetCreature(kMaren);
    TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    const CHouseObject* inn = test::FindTheInn();
    ASSERT_NE(inn, nullptr);
    const CVector3 base = inn->GetPosition();
    const auto world = [&](const CVector3& local) { return Vec3TransformPoint(local, inn->GetWorldMatrix()); };

    // The sun's way in the inn's own space, and the wall toward which it shines: the inside of that wall faces it.
    const D3DVECTOR light = CWeather::GetInstance().GetWorldLight().Direction;
    const CVector3 sun =
        (inn->ToLocal(base + CVector3{light.x, light.y, light.z}) - inn->ToLocal(base)).GetNormalized();
    ASSERT_LT(sun.y, -0.1f) << "the sun does not shine down";
    const CVector3 walls[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const CVector3 away = *std::ranges::max_element(walls, {}, [&](const CVector3& n) { return Vec3Dot(n, sun); });
    const CVector3 along{away.z, 0, away.x};
    const float inner = away.x != 0 ? kInnerX : kInnerZ;
    // Clear of the windows, of the door in the front wall and of the ramp along the back wall.
    const float lateral = away.x != 0 ? 0.0f : away.z < 0 ? 150.0f : -370.0f;

    // Beyond that wall, the sun's line through her middle rises back through it, onto its inside between the
    // windows and the upper floor.
    const CVector3 onTheWall = away * inner + along * lateral + CVector3{0, 250, 0};
    const CVector3 outside = onTheWall + sun * ((onTheWall.y - kMiddle) / -sun.y) - CVector3{0, kMiddle, 0};
    ASSERT_GT(Vec3Dot(outside, away), inner + 20 + 40) << "the sun is too steep for her to stand outside the wall";

    // In the room, he stands before that spot, and the view looks up at it from the floor behind him; she stands
    // far off.
    const CVector3 player = away * (inner - 380) + along * (lateral * 0.5f);
    SetMarenDown(game, maren, world({0, 0, -kInnerZ - 1500}));
    test::SetDownOnTheGround(game, own, world(player));

    // In the room, before him, her shadow falls on its floor, which the view looks down on from behind him.
    ASSERT_TRUE(TurnViewToward(game, world(onTheWall))) << "the view never looked toward the wall";
    SetMarenDown(game, maren, world(player + away * 200 - along * 150));
    GetRenderOption().shadowsOnHouses = 0;
    game.Step(2);
    const Image bareFloor = game.Capture("inn-shadow-bare-floor");
    GetRenderOption().shadowsOnHouses = 1;
    game.Step(2);
    const Image shadedFloor = game.Capture("inn-shadow-on-the-floor");
    EXPECT_GT(DarkenedIn(bareFloor, shadedFloor,
                         {0, 0, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight()}),
              200)
        << "her shadow does not fall on the floor";
    SetMarenDown(game, maren, world({0, 0, -kInnerZ - 1500}));

    test::TiltViewToTheGround(game);
    ASSERT_TRUE(TurnViewToward(game, world(onTheWall))) << "the view never looked at the spot";
    ASSERT_TRUE(inn->Holds(CViewCamera::GetInstance().GetPosition())) << "the view is not in the room";
    const Image before = game.Capture("inn-shadow-before");

    SetMarenDown(game, maren, world(outside));
    const Image after = game.Capture("inn-shadow-after");
    const int darkened = DarkenedAround(before, after, world(onTheWall));
    ASSERT_GE(darkened, 0) << "the spot is not on the screen";
    EXPECT_LT(darkened, 5) << "her shadow shows on the inside of the wall";
}
} // namespace
