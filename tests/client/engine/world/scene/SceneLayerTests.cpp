#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/ViewRanges.h"
#include "tests/support/world/TestWorld.h"

namespace
{
constexpr RenderOption kSmallWorld{.plants = 0, .terrainGridSize = 3};

class SceneLayerTest : public testing::Test, public test::CTestWorld
{
protected:
    SceneLayerTest() : CTestWorld(kSmallWorld) {}
};

TEST_F(SceneLayerTest, TheWholeVillageDrawsUnderAMovingCamera)
{
    EnterZone("Zone8");
    const CVector3 eye = test::kSampleVillage + CVector3{-3500, 900, -3500};
    MoveTo(eye, test::kSampleVillage - eye);
    const Image first = Capture();
    test::SavePng("scene_village", first);
}
} // namespace
