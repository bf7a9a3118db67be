#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/format/GrassTable.h"
#include "client/engine/world/house/HouseObject.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "tests/support/world/TestWorld.h"
#include "tools/sample/recipes/character/Figures.h"
#include "tools/sample/recipes/world/Land.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
constexpr RenderOption kSmallWorld{.plants = 0, .terrainGridSize = 3};

/// Characters in the sample world, on open ground south of the village.
class CharacterWorld : public testing::Test, public test::CTestWorld
{
protected:
    explicit CharacterWorld(const RenderOption& options = kSmallWorld) : CTestWorld(options)
    {
        // Once to load the ground, and again to look at it.
        for (int pass = 0; pass < 2; ++pass)
            LookAtSpot(0);
        // The collision rests for the first frames after the zone has loaded.
        while (CCollision::GetInstance().IsDisabled())
            Step();
    }

    /// The camera 400 south of the spot and 250 above it.
    void LookAtSpot(float east)
    {
        const CVector3 eye = Spot(east) + CVector3{0, 250, -400};
        MoveTo(eye, Spot(east) + CVector3{0, 80, 0} - eye);
    }

    /// A few frames, with every file that the characters asked for loaded.
    void Settle()
    {
        for (int frame = 0; frame < 5; ++frame)
        {
            Step();
            FinishLoading();
        }
    }

    static CCharacterMgr& Manager() { return CCharacterMgr::GetInstance(); }

    static CVector3 Spot(float east = 0)
    {
        CVector3 spot = test::kSampleVillage + CVector3{east, 0, -1500};
        spot.y = CTerrain::GetInstance().GetHeight(spot);
        return spot;
    }

    static CY3DGeneralChrModel* Add(const char* name, const CVector3& at, MoveMode mode = MoveMode::SnapToGround)
    {
        CY3DGeneralChrModel* model = Manager().AddCharacter(name, "FACE01", "HAIR01", -1, nullptr, false, 0, 0, 0, 0);
        EXPECT_NE(model, nullptr);
        model->SetPosition(at);
        Manager().SetMoveMode(model, mode);
        return model;
    }

    /// How far a body gets that walks 1000 units east through the spot, in steps.
    static float WalkEast(const CVector3& spot)
    {
        CCollision& collision = CCollision::GetInstance();
        CVector3 body = spot + CVector3{-500, kBodyHeight + 5, 0};
        for (int step = 0; step < 50; ++step)
        {
            ContactState state = ContactState::Free;
            body = collision.MoveBody(body, {20, 0, 0}, body, state, true);
        }
        return body.x - spot.x;
    }
};
} // namespace

TEST_F(CharacterWorld, ASiegeObjectPlacesAHouseInTheWayAndTakesItAway)
{
    const CVector3 spot = Spot();
    ASSERT_GT(WalkEast(spot), 450) << "the way is open at first";

    CY3DGeneralChrModel* tower =
        Manager().AddCharacter("NPC_ChrSelect.GCMDS", "", "", -1, nullptr, true, 0, spot.x, spot.y, spot.z);
    ASSERT_NE(tower, nullptr);
    CY3DGeneralChrModel::PlacedMesh placed;
    EXPECT_TRUE(tower->GetPlacedMesh(placed));
    EXPECT_EQ(placed.meshName, "wt_sg_a000.v3s");
    Step();
    FinishLoading();
    Step();
    // The house takes its bounds once it has been drawn.
    test::SavePng("siege_tower", Capture());
    EXPECT_LT(WalkEast(spot), -100) << "stopped at the tower's wall";

    Manager().RemoveCharacter(tower);
    Step();
    EXPECT_GT(WalkEast(spot), 450) << "the way is free again";

    CY3DGeneralChrModel* unplaced =
        Manager().AddCharacter("NPC_ChrSelect.GCMDS", "", "", -1, nullptr, true, 8, spot.x, spot.y, spot.z);
    EXPECT_FALSE(unplaced->GetPlacedMesh(placed)) << "siege index 8 places no house";
    Manager().RemoveCharacter(unplaced);
}

TEST_F(CharacterWorld, AJumpLiftsTheBodyAndItLandsOnTheGround)
{
    const CVector3 spot = Spot();
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", spot + CVector3{0, 300, 0}, MoveMode::Walk);
    ASSERT_NE(man->SetMotion("JUMP"), 0);
    float highest = man->GetPosition().y;
    bool jumped = false;
    for (int frame = 0; frame < 200; ++frame)
    {
        Step();
        CharacterEntry entry;
        Manager().GetEntry(entry, man);
        jumped = jumped || entry.fallSpeed < -11;
        highest = std::max(highest, man->GetPosition().y);
    }
    EXPECT_TRUE(jumped) << "the JUMP event sets the fall speed -12";
    EXPECT_EQ(Manager().GetContactState(man), static_cast<int>(ContactState::Ground));
    EXPECT_NEAR(man->GetPosition().y, spot.y, 2) << "landed";
}

namespace
{
/// Pixels of the box around the point that are darker in `a` than in `b` by more than `by` in every channel.
size_t CountDarker(const Image& a, const Image& b, int x, int y, int half, int by, int top = -1)
{
    size_t count = 0;
    for (int v = std::max(top < 0 ? y - half : top, 0); v < std::min<int>(y + half, a.height); ++v)
        for (int u = std::max(x - half, 0); u < std::min<int>(x + half, a.width); ++u)
        {
            const uint32_t p = a.At(static_cast<uint32_t>(u), static_cast<uint32_t>(v));
            const uint32_t q = b.At(static_cast<uint32_t>(u), static_cast<uint32_t>(v));
            bool darker = true;
            for (int shift : {0, 8, 16})
                darker = darker && static_cast<int>((q >> shift) & 0xFF) - static_cast<int>((p >> shift) & 0xFF) > by;
            count += darker;
        }
    return count;
}
} // namespace

TEST_F(CharacterWorld, ShadowsFallOnlyWithin1500OfTheOwnCharacter)
{
    CSceneLayer::HourOfDay = 12;
    CSceneLayer::NightLight = false;
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", Spot());
    CY3DGeneralChrModel* wolf = Add("MON_Wolf.GCMDS", Spot(-1400));
    LookAtSpot(-1400);
    Settle();
    wolf->m_paused = true;
    const Image withShadow = Capture();
    CharacterEntry entry;
    Manager().GetEntry(entry, wolf);
    test::SavePng("character_shadow_near", withShadow);

    // The own character walks off: the wolf, 1700 away now, casts no shadow.
    man->SetPosition(Spot(300));
    Step();
    const Image withoutShadow = Capture();
    test::SavePng("character_shadow_far", withoutShadow);
    EXPECT_GT(CountDarker(withShadow, withoutShadow, entry.screenX, entry.screenY, 60, 12), 40u);
    EXPECT_EQ(CountDarker(withoutShadow, withShadow, entry.screenX, entry.screenY, 60, 12), 0u);
}

TEST_F(CharacterWorld, TheNightLightLaysAGlowCircleAroundTheOwnCharacter)
{
    CSceneLayer::HourOfDay = 22;
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", Spot());
    Settle();
    man->m_paused = true;
    CSceneLayer::NightLight = false;
    const Image dark = Capture();
    CSceneLayer::NightLight = true;
    const Image glowing = Capture();
    test::SavePng("character_night_glow", glowing);
    test::SavePng("character_night_dark", dark);
    CharacterEntry entry;
    Manager().GetEntry(entry, man);
    // Below the feet, where the figure itself is not.
    EXPECT_GT(CountDarker(dark, glowing, entry.screenX, entry.screenY, 80, 8, entry.screenY + 4), 1000u);
}

namespace
{
/// The sample's inn: the one house of the window with rooms.
const CHouseObject* FindTheInn()
{
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
        if (sector)
            for (const CHouseObject& house : sector->GetHouses().GetList())
                if (house.HasRooms())
                    return &house;
    return nullptr;
}
} // namespace

TEST_F(CharacterWorld, TheNightGlowFallsOnWhatTheLightReachesInTheInnAndNotThroughAFloor)
{
    CSceneLayer::HourOfDay = 22;
    EnterTheVillageWithItsHousesWalled();
    Settle();
    const CHouseObject* inn = FindTheInn();
    ASSERT_NE(inn, nullptr);
    const auto world = [&](const CVector3& local) { return Vec3TransformPoint(local, inn->GetWorldMatrix()); };
    // In the inn's own space: a spot of the ground floor under the upper one, seen from a corner of the lower room, and
    // the top of the counter, which stands higher than a man's middle, seen from above it.
    constexpr float kUpperFloor = 320;
    const CVector3 below{0, 10, -100};
    const CVector3 onTheCounter{260, 115, -160};
    const CVector3 fromTheCorner{-330, 220, -260};

    struct Case
    {
        const char* name;
        const char* picture;
        CVector3 feet;
        CVector3 eye;
        CVector3 spot;
        /// The pixels looked at: this far to either side of the spot, and from this far above it down as far.
        int half;
        int above;
        /// How many of them the glow must brighten at least; none where it must not fall.
        size_t glowing;
    };
    // Beside and below his feet, where the figure itself is not; the counter's top only, which none of the floor's
    // glow reaches.
    const Case cases[] = {
        {"on the ground floor", "inn_glow_ground_floor", below, fromTheCorner, below, 80, -4, 500},
        {"on the upper floor",
         "inn_glow_upper_floor",
         {below.x, kUpperFloor, below.z},
         fromTheCorner,
         below,
         80,
         -4,
         0},
        {"beside the counter", "inn_glow_counter", {200, 10, -20}, {110, 290, -160}, onTheCounter, 10, 10, 100},
    };
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", world(below), MoveMode::Stand);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MoveTo(world(c.eye), world(c.spot) - world(c.eye));
        man->SetPosition(world(c.feet));
        Settle();
        man->m_paused = true;
        ASSERT_TRUE(inn->Holds(CViewCamera::GetInstance().GetPosition())) << "the view is not in the room";
        // The night lights the houses too: only the glow that the houses take makes the difference.
        CSceneLayer::NightLight = true;
        GetRenderOption().shadowsOnHouses = 0;
        const Image dark = Capture();
        GetRenderOption().shadowsOnHouses = 1;
        const Image glowing = Capture();
        test::SavePng(c.picture, glowing);
        CVector3 spot;
        ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(world(c.spot), spot));
        const int x = static_cast<int>(spot.x);
        const int y = static_cast<int>(spot.y);
        const size_t lit = CountDarker(dark, glowing, x, y, c.half, 8, y - c.above);
        if (c.glowing > 0)
            EXPECT_GT(lit, c.glowing) << "no glow where the light reaches";
        else
            EXPECT_EQ(lit, 0u) << "the glow shows through the upper floor";
        man->m_paused = false;
    }
    CSceneLayer::NightLight = false;
}

namespace
{
/// The byte of the sector's ground-shadow table that lies under a point.
uint8_t& ShadowSquare(const CVector3& at)
{
    const GrassTable* table = CTerrain::GetInstance().GetGrassTable(at.x, at.z);
    EXPECT_NE(table, nullptr);
    const float size = kSectorSize;
    const float originX = std::trunc(at.x / size) * size, originZ = std::trunc(at.z / size) * size;
    const int column = static_cast<int>((at.x - originX) * 256 / size);
    const int row = static_cast<int>((at.z - originZ) * 256 / size);
    return const_cast<GrassTable*>(table)->squares[static_cast<size_t>(row * 256 + column)];
}
} // namespace

TEST_F(CharacterWorld, ByDayAFigureOnAShadedSquareIsDrawnWithoutTheDoubling)
{
    CSceneLayer::NightLight = false;
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", Spot());
    Settle();
    man->m_paused = true;
    ASSERT_NE(CTerrain::GetInstance().GetGrassTable(Spot().x, Spot().z), nullptr);
    uint8_t& square = ShadowSquare(man->GetPosition());
    const uint8_t saved = square;

    struct Case
    {
        float hour;
        MoveMode mode;
        uint8_t square;
        bool darker;
    };
    const Case cases[] = {
        {12, MoveMode::SnapToGround, 0x01, true},
        {12, MoveMode::Stand, 0x83, true},         // bit 0 alone marks the shade, whatever else the byte holds
        {12, MoveMode::SnapToGround, 0x80, false}, // plants only
        {12, MoveMode::Fall, 0x01, false},         // a falling character keeps the doubling
        {22, MoveMode::SnapToGround, 0x01, false}, // by night the table is not read
    };
    for (const Case& c : cases)
    {
        CSceneLayer::HourOfDay = c.hour;
        Manager().SetMoveMode(man, c.mode);
        square = 0;
        const Image open = Capture();
        square = c.square;
        const Image marked = Capture();
        CharacterEntry entry;
        Manager().GetEntry(entry, man);
        // The upper body, about halved where the table shades it; the figure is drawn smaller than life.
        const auto chest = static_cast<int>(60 * sample::kFigureScale);
        const size_t darker = CountDarker(marked, open, entry.screenX, entry.screenY - chest, 25, 15);
        if (c.darker)
            EXPECT_GT(darker, static_cast<size_t>(200 * sample::kFigureScale * sample::kFigureScale))
                << c.hour << " " << static_cast<int>(c.square);
        else
            EXPECT_EQ(darker, 0u) << c.hour << " " << static_cast<int>(c.square);
        if (c.square == 0x01 && c.darker)
            test::SavePng("character_shaded_square", marked);
    }
    square = saved;
}

namespace
{
constexpr RenderOption kShaderWorld{.plants = 0, .terrainGridSize = 3, .characterShaders = 1};

class CharacterShaderWorld : public CharacterWorld
{
protected:
    CharacterShaderWorld() : CharacterWorld(kShaderWorld) {}
};
} // namespace

TEST_F(CharacterShaderWorld, TheShaderPathDrawsTheFigures)
{
    CSceneLayer::HourOfDay = 12;
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", Spot());
    Add("PC_Ormun_A.GCMDS", Spot(150));
    Settle();
    const Image shown = Capture();
    test::SavePng("character_shader_path", shown);
    CharacterEntry entry;
    Manager().GetEntry(entry, man);
    entry.visible = 0;
    Manager().SetEntry(entry);
    const Image hidden = Capture();
    EXPECT_GT(test::CountChangedPixels(shown, hidden), 300u);
}

TEST_F(CharacterWorld, PickingFindsTheLastListedCharacterAtThePoint)
{
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", Spot());
    CY3DGeneralChrModel* woman = Add("PC_WOMAN.GCMDS", Spot(20));
    Settle();
    Capture(); // which sets the view that projects the points
    CVector3 head;
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(man->GetPosition() + CVector3{0, 100, 0}, head));
    const int x = static_cast<int>(head.x), y = static_cast<int>(head.y);
    EXPECT_EQ(CSceneLayer::PickCharacter(x, y), woman) << "both are near the point; the later one wins";
    CSceneLayer::DeleteCharacter(woman);
    EXPECT_EQ(CSceneLayer::PickCharacter(x, y), man);
    EXPECT_EQ(CSceneLayer::PickCharacter(x, 5), nullptr) << "the sky";
}

namespace
{
/// Where a figure's body is drawn now, and whether that lies beyond the pick's reach of the point 100 units above its
/// feet, so that only the body itself can make the pick.
struct BodyOnScreen
{
    int x = 0, y = 0;
    bool beyondHeadReach = false;
};

BodyOnScreen FindBody(const CY3DGeneralChrModel& model)
{
    CVector3 low, high;
    model.GetBounds(low, high);
    CVector3 body, head;
    EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(model.GetPosition() + CVector3{0, (low.y + high.y) / 2, 0}, body));
    const CVector3 raised = model.GetPosition() + CVector3{0, 100, 0};
    EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(raised, head));
    const float reach =
        (1 - Vec3Distance(raised, CViewCamera::GetInstance().GetPosition()) / 10000) * BaseGraphicsLayer::PickReach(50);
    return {static_cast<int>(body.x), static_cast<int>(body.y), std::hypot(body.x - head.x, body.y - head.y) > reach};
}
} // namespace

TEST_F(CharacterWorld, AFigureOfALowBuildIsPickedByItsBodyAndAFallenManIsNot)
{
    CY3DGeneralChrModel* wolf = Add("MON_Wolf.GCMDS", Spot(-120));
    CY3DGeneralChrModel* man = Add("PC_MAN.GCMDS", Spot(120));
    Settle();
    man->SetMotion("FALLDOWN");
    for (int frame = 0; frame < 40; ++frame)
        Step();
    Settle();
    Capture(); // which sets the view that projects the points
    CVector3 low, high;
    man->GetBounds(low, high);
    ASSERT_LT(high.y, 50) << "the man has not fallen, so his body proves nothing";

    const BodyOnScreen wolfBody = FindBody(*wolf);
    ASSERT_TRUE(wolfBody.beyondHeadReach);
    EXPECT_EQ(CSceneLayer::PickCharacter(wolfBody.x, wolfBody.y), wolf) << "a wolf's body is found";
    // A man lying down is no smaller a figure: he is found about his head's height, as one standing is, and the
    // ground under and beside him (where what he dropped lies) stays the ground.
    const BodyOnScreen manBody = FindBody(*man);
    ASSERT_TRUE(manBody.beyondHeadReach);
    EXPECT_EQ(CSceneLayer::PickCharacter(manBody.x, manBody.y), nullptr) << "a fallen man is found by his body";
}
