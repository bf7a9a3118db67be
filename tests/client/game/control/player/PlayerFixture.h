#pragma once

// The own character in the sample world under the character control, on a stopped clock, with input samples for the
// player's keys and buttons and the control callbacks recorded.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/FrameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/support/graphics/InputFrames.h"
#include "tests/support/world/TestWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <vector>

namespace test
{
/// What the control asked of the game through its callbacks.
struct ControlRecord
{
    struct Move
    {
        uint8_t upper;
        uint8_t lower;
        float direction;
        CVector3 position;
        uint32_t time;
        CVector3 creature; ///< Where the controlled creature was when it went out.
    };
    std::vector<Move> moves;
    std::vector<int32_t> worldInputFlags;
    int32_t worldInput = 0;
    int countdownStops = 0;
    bool canUseSkill = false;
    bool triggerHeld = false;
    int32_t relation = 0;
};

inline ControlRecord g_record;

class PlayerFixture : public testing::Test, public CTestWorld
{
protected:
    static constexpr uint32_t kOwnId = 0x42;
    static constexpr uint32_t kFrameMilliseconds = 25;
    static constexpr float kRunSpeed = 400;
    static constexpr float kWalkSpeed = 150;

    PlayerFixture() : CTestWorld(RenderOption{.plants = 0, .terrainGridSize = 3}, {800, 600})
    {
        for (int pass = 0; pass < 2; ++pass)
            MoveTo(Spot() + CVector3{0, 250, -400}, CVector3{0, -170, 400});
        while (CCollision::GetInstance().IsDisabled())
            Step();

        network.ownCharacterId = kOwnId;
        SetCreatureMgr(&creatures);
        SetCharacterControl(&control);
        g_record = {};
        InstallCallbacks();
        control.Init();
        control.useCursor = true;
        control.status.runSpeed = kRunSpeed;
        control.status.walkSpeed = kWalkSpeed;
        ResetFrameClock();
        UpdateFrameTimers();

        const auto added = creatures.AddPlayerCreature(kOwnId, "Rowan", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0,
                                                       Spot(), 0, false);
        EXPECT_TRUE(added);
        own = added.creature;
        creatures.SetControlledCreature(own);
        creatures.GetCharDataMgr().SetOwnRecord(creatures.GetCharDataMgr().GetCharData(kOwnId));
        for (int frame = 0; frame < 5; ++frame)
        {
            Step();
            FinishLoading();
        }
        Sample(400, 300);
        // The control's camera takes the view over.
        Frame(400, 300);
    }

    ~PlayerFixture() override
    {
        GetControlCallbacks() = {};
        creatures.RemoveAll();
        SetCharacterControl(nullptr);
        SetCreatureMgr(nullptr);
        CInputState::GetInstance().Update(InputSample{});
    }

    static CVector3 Spot(float east = 0, float north = 0)
    {
        CVector3 spot = kSampleVillage + CVector3{east, 0, -1500 + north};
        spot.y = CTerrain::GetInstance().GetHeight(spot);
        return spot;
    }

    /// One frame of input: the cursor and these keys held, mouse buttons among them.
    void Sample(int x, int y, std::initializer_list<int> keys = {})
    {
        UpdateInput({x, y}, {keys.begin(), keys.size()});
    }

    /// A frame of the game: the clock, the input, the control's update and camera, the world.
    void Frame(int x, int y, std::initializer_list<int> keys = {}) { Frame({x, y}, {keys.begin(), keys.size()}); }
    void Frame(POINT at, std::span<const int> keys)
    {
        clock.Advance(kFrameMilliseconds);
        UpdateFrameTimers();
        UpdateInput(at, keys);
        // A window under the cursor holds the click, as the game process reports it.
        control.Update(worldHasMouse, worldHasMouse ? 0 : 1, 0, 0);
        control.UpdateCamera(0, 0, 0);
        Step();
        FinishLoading();
        // As the world's render pass would: the view that picking and projection read.
        const CMatrix view = CViewCamera::GetInstance().GetViewMatrix();
        Device()->SetTransform(D3DTS_VIEW, reinterpret_cast<const D3DMATRIX*>(&view));
    }

    /// Where a world point shows on the screen.
    static POINT ScreenPoint(const CVector3& point)
    {
        CVector3 screen;
        EXPECT_TRUE(BaseGraphicsLayer::ProjectToScreen(point, screen));
        return {static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
    }

    CManualClock clock;
    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CCharacterControl control;
    TAVCreature* own = nullptr;
    /// False while the cursor is over a window.
    bool worldHasMouse = true;

private:
    static void InstallCallbacks()
    {
        ControlCallbacks& callbacks = GetControlCallbacks();
        callbacks.SendOwnMove = [](uint8_t upper, uint8_t lower, float direction, const CVector3* position) {
            TAVCreature* own = GetCreatureMgr().GetControlledCreature();
            g_record.moves.push_back({upper, lower, direction, *position, TickCount(), own->GetPosition()});
            return 1;
        };
        callbacks.SetWorldInputFlag = [](int32_t flag) {
            g_record.worldInput = flag;
            g_record.worldInputFlags.push_back(flag);
        };
        callbacks.GetWorldInputFlag = [] { return g_record.worldInput; };
        callbacks.StartLogoutCountdown = [](int32_t value) { g_record.countdownStops += value == 0; };
        callbacks.CanUseSelectedSkill = [](int32_t mode) { return mode == 1 && g_record.canUseSkill; };
        callbacks.GetRelationToOwnCharacter = [](int32_t id) { return id == int32_t{kOwnId} ? 2 : g_record.relation; };
        callbacks.CanAttackWithCurrentWeapon = [] { return true; };
        callbacks.GetKeyedPartyTarget = [](int32_t* target) {
            *target = -1;
            return g_record.triggerHeld;
        };
    }
};
} // namespace test
