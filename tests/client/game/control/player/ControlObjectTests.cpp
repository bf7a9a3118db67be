// The control object: its modes, duels, turning, the sit key and the pause after a mount switch; and the vehicle
// cameras that it hands the mouse and the wheel to.

#include "client/engine/effect/script/EffectScriptHost.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CharData.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "tests/client/game/control/player/PlayerFixture.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <numbers>

namespace
{
using test::g_record;

constexpr float kPi = std::numbers::pi_v<float>;

class ControlObject : public test::PlayerFixture
{
};

TEST_F(ControlObject, DuelTargetsArePendingUntilCommittedAndFlagsCombine)
{
    // The flags of one target are combined bit by bit: 1 for the duel and 2 for the party duel
    // give 3, while target 9 has the first alone and reads 1.
    control.AddDuelTarget(7, CCharacterControl::kDuelOpponent);
    control.AddDuelTarget(7, CCharacterControl::kPartyDuelOpponent);
    control.AddDuelTarget(9, CCharacterControl::kDuelOpponent);
    EXPECT_EQ(control.GetDuelFlags(7), 0) << "not before the duel starts";
    control.CommitDuelTargets();
    EXPECT_EQ(control.GetDuelFlags(7), 3);
    EXPECT_EQ(control.GetDuelFlags(9), 1);
    EXPECT_EQ(control.GetDuelFlags(8), 0);
    // A removal takes effect at once and needs no commit, unlike an addition.
    control.RemoveDuelTarget(9);
    EXPECT_EQ(control.GetDuelFlags(9), 0);
    // The commit after the clear shows that target 7 does not come back from the pending list.
    control.ClearDuelTargets();
    control.CommitDuelTargets();
    EXPECT_EQ(control.GetDuelFlags(7), 0);
}

TEST_F(ControlObject, WhileItLivesTheEffectScriptsReachTheCreaturesAndTheCamera)
{
    // The identifier is cast because the scripts look creatures up by a signed number.
    EXPECT_EQ(GetEffectScriptHost().FindCreature(static_cast<int32_t>(kOwnId)), own);
    EXPECT_TRUE(GetEffectScriptHost().IsModelOfLiveCreature(own->GetModel()));
    GetEffectScriptHost().StartCameraQuake(1000, {5, 5, 5});
    EXPECT_TRUE(IsCameraQuakeRunning());
    // The quake is not part of the fixture, so it is stopped here and does not run on into another
    // test.
    ResetCameraEffects();
}

TEST_F(ControlObject, TurnsThePlayerTowardAVector)
{
    // A direction of 0 faces -z. Half a turn faces +z, a quarter faces -x and three quarters face
    // +x. The vector of length 3 shows that length does not matter.
    const struct
    {
        CVector3 toward;
        float direction;
    } turns[] = {{{0, 0, -1}, 0}, {{0, 0, 1}, kPi}, {{1, 0, 0}, 3 * kPi / 2}, {{-3, 0, 0}, kPi / 2}};
    for (const auto& turn : turns)
    {
        // A copy, because the call normalises its argument in place and the table is constant.
        CVector3 toward = turn.toward;
        control.TurnPlayerToward(toward);
        // The remainder drops whole turns: a model at -90 degrees and an expected 270 differ by a
        // full turn and compare as equal.
        EXPECT_NEAR(std::remainder(own->GetModel()->GetDirection() - turn.direction, 2 * kPi), 0, 1e-4f)
            << turn.toward.x << "," << turn.toward.z;
        EXPECT_NEAR(toward.Length(), 1, 1e-6f) << "normalised in place";
    }
}

TEST_F(ControlObject, OnlyTheFiveKindNamesMakeSiegeObjectsAndAttackEffectsAlwaysAnswerTrue)
{
    EXPECT_EQ(control.CreateSiegeObject(1, "x", 0, 0, 0, 0, "Character"), nullptr);
    EXPECT_EQ(control.CreateSiegeObject(1, "x", 0, 0, 0, 0, "Dropship"), nullptr) << "whole names, case included";
    // The mode is kept as given, even one such as 9. In it PlayAttackEffect still answers true,
    // while ResolveAttack answers false.
    control.SetControlMode(9);
    EXPECT_EQ(control.GetControlMode(), 9u);
    EXPECT_TRUE(control.PlayAttackEffect(1, 3, 0, 0, 0, false, false));
    EXPECT_FALSE(control.ResolveAttack(0, 0, 0, 0, 0, 0, false, false));
    // The player control's own PlayAttackEffect answers false for a target that is not in view.
    // The control object does not pass that answer on.
    control.SetControlMode(CCharacterControl::kPlayerMode);
    EXPECT_TRUE(control.PlayAttackEffect(0x7777, 3, 0, 0, 0, false, false)) << "nobody in view, still true";
}

TEST_F(ControlObject, AMountSwitchHoldsTheControlsForTwoSeconds)
{
    // The W key runs the character in the keyboard interface, so the control is switched over
    // before the pause is started.
    game.input.mouseInterface = false;
    control.SwitchInterfaceMode();
    game.own.mountSwitchTime = TickCount();
    Frame(400, 300, {'W'});
    EXPECT_NE(own->channels.lower, CreatureAction::Run);
    // 1900 ms and the frames so far are still short of the 2000 ms pause. The 100 ms added next
    // complete it.
    clock.Advance(1900);
    Frame(400, 300, {'W'});
    EXPECT_NE(own->channels.lower, CreatureAction::Run);
    EXPECT_NE(game.own.mountSwitchTime, 0u);
    clock.Advance(100);
    Frame(400, 300, {'W'});
    EXPECT_EQ(own->channels.lower, CreatureAction::Run);
    // The frame that ends the pause also resets the time stamp to 0, which stands for no pause
    // running.
    EXPECT_EQ(game.own.mountSwitchTime, 0u);
}

TEST_F(ControlObject, TheSitKeyClearsTheOrdersStopsTheCountdownsAndSends)
{
    // Standing orders are set first, so that their values after the key prove that it cleared
    // them.
    control.orders.follow = true;
    control.orders.followTarget = 5;
    control.orders.keepAttacking = true;
    // Emptied so that the last move recorded is one sent by the frame with the sit key.
    g_record.moves.clear();
    Frame(400, 300, {'C'});
    EXPECT_FALSE(control.orders.follow);
    EXPECT_EQ(control.orders.followTarget, -1);
    EXPECT_FALSE(control.orders.keepAttacking);
    EXPECT_GT(g_record.countdownStops, 0);
    ASSERT_FALSE(g_record.moves.empty());
    EXPECT_EQ(g_record.moves.back().lower, own->channels.lower);

    own->motion.dead = true;
    g_record.moves.clear();
    // A frame with the key up makes the next C a new press. Without it a key still held could
    // explain why nothing was sent, rather than the death.
    Frame(400, 300);
    Frame(400, 300, {'C'});
    EXPECT_TRUE(g_record.moves.empty()) << "the dead do not sit";
}

TEST_F(ControlObject, ACastlesOwnerGivesItsNationToTheCampNpcsOfThatCastleOnly)
{
    CCastle castle;
    // The castle has an identifier and an index. The control is called with the identifier 0x4001,
    // while an NPC's campKey is compared with the index 2.
    castle.id = 0x4001;
    castle.SetIndex(2);
    castle.nation = 3;
    ASSERT_TRUE(CCastleMgr::GetInstance().Add(std::move(castle)));
    // Each row ends with the nation expected after the call. The records start at nation 1, so 3
    // means changed and 1 means untouched; 0 marks the NPC that is given no record.
    const struct
    {
        uint32_t id;
        bool camp;
        uint32_t castleIndex;
        int8_t nation;
    } npcs[] = {
        {0x40000101, true, 2, 3},  // the castle's
        {0x40000102, true, 1, 1},  // another castle's
        {0x40000103, false, 2, 1}, // not a camp NPC
        {0x40000104, true, 2, 0},  // no record in view: nothing to change
    };
    for (const auto& npc : npcs)
    {
        CNPCInfo* info = CNPCMgr::GetInstance().Add(npc.id);
        ASSERT_NE(info, nullptr);
        info->belongsToCamp = npc.camp;
        info->campKey = npc.castleIndex;
        // The NPC stays in the NPC table without a CharData, so the control has to cope with a
        // missing record.
        if (npc.nation == 0)
            continue;
        auto record = std::make_unique<CharData>();
        record->id = npc.id;
        record->identity.nation = 1;
        creatures.GetCharDataMgr().Add(std::move(record));
    }

    control.ApplyCampNationToNpcs(0x4001, 0);
    control.ApplyCampNationToNpcs(0x4999, 0); // an unknown castle changes nothing
    for (const auto& npc : npcs)
    {
        if (npc.nation == 0)
            continue;
        EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(npc.id)->identity.nation, npc.nation) << npc.id;
    }
    // Both managers are shared by the whole process, so their entries are removed for the tests
    // that follow.
    CNPCMgr::GetInstance().Clear();
    CCastleMgr::GetInstance().Clear();
}

TEST_F(ControlObject, TheOptionFilesDisplayWordFillsTheStatusEffectDisplayByRelationClass)
{
    const test::CTempFolder folder;
    ClientOptions options;
    // 0x5A is 0101 1010 in binary. The low four bits, read from bit 0 up, give 0, 1, 0, 1 for the
    // first array; the next four give 1, 0, 1, 0 for the second.
    options.statusEffectView = 0x5A;
    ASSERT_TRUE(game.SaveOptions(folder.Path("ClientOption.dat"), options));
    // Nothing has been loaded yet: saving the options already applies them to the control.
    EXPECT_EQ(control.statusEffectDisplay.first, (std::array<uint8_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(control.statusEffectDisplay.second, (std::array<uint8_t, 4>{1, 0, 1, 0}));

    // A missing file brings the defaults, which show every status effect.
    game.LoadOptions(folder.Path("Missing.dat"));
    EXPECT_EQ(control.statusEffectDisplay.first, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(control.statusEffectDisplay.second, (std::array<uint8_t, 4>{1, 1, 1, 1}));
}

class VehicleCamera : public test::PlayerFixture
{
};

TEST_F(VehicleCamera, SiegeWeaponsAndTheDropShipTurnWithTheWheelAndKeepTheirDistances)
{
    control.keyboardInterface = true;
    CControlCamera& camera = control.GetCamera();
    camera.mode = CControlCamera::kFollow;

    // 200 steps of the wheel are more than the range holds, so the distance ends at the limit in
    // each direction, 7000 outward and 200 inward.
    control.SetControlMode(CCharacterControl::kDropShipMode);
    for (int step = 0; step < 200; ++step)
        control.UpdateCamera(0, 0, 3);
    EXPECT_FLOAT_EQ(camera.secondDistance, 7000);
    for (int step = 0; step < 200; ++step)
        control.UpdateCamera(0, 0, -3);
    EXPECT_FLOAT_EQ(camera.secondDistance, 200);

    control.SetControlMode(CCharacterControl::kShortSiegeWeaponMode);
    // A wheel movement this large would show in the distance if the mode let the wheel change it,
    // but it stays at 20.
    control.UpdateCamera(0, 0, 50);
    EXPECT_FLOAT_EQ(camera.secondDistance, 20);

    // The free camera turns by the wheel there, not by the mouse's sideways movement.
    control.freeCamera.on = true;
    // The yaw is compared with this start by remainder, so that passing a full turn does not count
    // as a difference.
    const float yaw = CViewCamera::GetInstance().GetYaw();
    control.UpdateCamera(300, 0, 0);
    EXPECT_NEAR(std::remainder(CViewCamera::GetInstance().GetYaw() - yaw, 2 * kPi), 0, 1e-4f);
    // A wheel movement of 30 takes 0.1 radian off the yaw.
    control.UpdateCamera(0, 0, 30);
    EXPECT_NEAR(std::remainder(CViewCamera::GetInstance().GetYaw() - yaw, 2 * kPi), -0.1f, 1e-3f);
}

TEST_F(VehicleCamera, TheBodyTurnMovesTheYawByEachFramesChangeInRadians)
{
    control.SetControlMode(CCharacterControl::kLongSiegeWeaponMode);
    CControlCamera& camera = control.GetCamera();
    camera.mode = CControlCamera::kOrbit;
    const float yaw = camera.yaw;
    // The body turn is in degrees and the yaw in radians: 90 degrees take half of pi, about 1.571,
    // off the yaw.
    control.GetLongSiegeWeaponControl().bodyTurn = 90;
    control.UpdateCamera(0, 0, 0);
    EXPECT_NEAR(camera.yaw, yaw - kPi / 2, 1e-4f);
    // The camera follows the difference from the turn of the frame before. That is now 0; adding
    // the whole turn again would spin the camera in every frame.
    control.UpdateCamera(0, 0, 0);
    EXPECT_NEAR(camera.yaw, yaw - kPi / 2, 1e-4f) << "an unchanged turn moves nothing";
}
} // namespace

namespace
{
TEST_F(ControlObject, ARespawnRequestClearsTheOrdersAndSendsTheRespawnMoveOnlyWhenAsked)
{
    // The callback's lambda captures nothing, so what it shares with the test must have static
    // storage.
    static bool answer = false;
    static int32_t asked = 0;
    GetControlCallbacks().RequestRespawn = [](int32_t id) {
        asked = id;
        return answer;
    };
    control.orders.moving = true;
    control.orders.holdToRunCountdown = 1200;
    g_record.moves.clear();
    // The orders and the countdowns are dropped whether or not the request is granted; the move
    // depends on the answer.
    control.RequestRespawn();
    EXPECT_EQ(asked, int32_t{kOwnId});
    EXPECT_FALSE(control.orders.moving);
    EXPECT_EQ(control.orders.holdToRunCountdown, 0);
    EXPECT_GT(g_record.countdownStops, 0);
    EXPECT_TRUE(g_record.moves.empty()) << "refused";

    answer = true;
    control.RequestRespawn();
    ASSERT_EQ(g_record.moves.size(), 1u);
    EXPECT_EQ(g_record.moves[0].upper, CreatureAction::Respawn);
    EXPECT_EQ(g_record.moves[0].lower, CreatureAction::Respawn);
    // The respawn move carries the place where the character stands, not a new one.
    EXPECT_EQ(g_record.moves[0].position, own->GetPosition());

    GetControlCallbacks().SendOwnMove = nullptr;
    EXPECT_EQ(control.SendMove(1, 1, 0, {}), 0) << "without its callback nothing is sent";
}
} // namespace

namespace
{
TEST_F(ControlObject, TheFreeCameraFliesAlongItsAxesAndTakesTheCharacterAlong)
{
    control.freeCamera.on = true;
    CViewCamera& view = CViewCamera::GetInstance();
    // The camera looks straight along +z from 400 units up, so flying ahead must change z and
    // leave x alone.
    view.LookAt(Spot() + CVector3{0, 400, 0}, Spot() + CVector3{0, 400, 1000});
    const CVector3 start = view.GetPosition();

    // The collision's move applies the step in each of its two passes.
    Sample(400, 300, {'W'});
    control.UpdateCamera(0, 0, 0);
    const float slow = view.GetPosition().z - start.z;
    // Two passes of a step of 10 make 20. With Shift the step is 100, so two passes make 200, ten
    // times as much.
    EXPECT_NEAR(slow, 20, 0.5f);
    EXPECT_NEAR(view.GetPosition().x, start.x, 0.01f) << "straight ahead";
    EXPECT_NEAR(own->GetPosition().z, view.GetPosition().z, 0.01f);

    const float before = view.GetPosition().z;
    Sample(400, 300, {'W', VK_SHIFT});
    control.UpdateCamera(0, 0, 0);
    EXPECT_NEAR(view.GetPosition().z - before, 10 * slow, 1.0f) << "Shift flies at the free camera's speed of 100";

    const CVector3 held = view.GetPosition();
    // W and a mouse movement of 300 are given together with Alt, so the camera had reason to move
    // and is compared exactly.
    Sample(400, 300, {'W', VK_MENU});
    control.UpdateCamera(300, 0, 0);
    EXPECT_EQ(view.GetPosition(), held) << "Alt holds everything";
}
} // namespace
