// The own character driven by clicks, held buttons, keys and the joystick in the sample world.

#include "client/core/NetworkData.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/game/control/DirectInput.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemInfo.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/File.h"
#include "tests/client/game/control/devices/ControllerFixture.h"
#include "tests/client/game/control/player/PlayerFixture.h"
#include "tests/support/Environment.h"
#include "tests/support/Png.h"

#include <cmath>
#include <numbers>

namespace
{
using test::g_record;

constexpr float kPi = std::numbers::pi_v<float>;

/// The turn from one direction to another, within half a turn either way.
float Turn(float from, float to)
{
    // The remainder is taken to the nearest whole turn. From 0.1 to 2 * pi - 0.1 it gives -0.2,
    // the short way round, and not nearly a full turn.
    return std::remainder(to - from, 2 * kPi);
}

// Height is left out, so uneven ground between two points does not count toward reach or distance
// run.
float Horizontal(const CVector3& a, const CVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

class MouseControl : public test::PlayerFixture
{
};

TEST_F(MouseControl, AClickRunsToWithinSeventyUnitsSendingPredictedMovesFourTimesASecond)
{
    const CVector3 start = own->GetPosition();
    const CVector3 target = Spot(0, -600);
    // The click is found by projecting a point of the world to the screen. The control goes the
    // other way, from the cursor to the ground, so the destination comes near the target but not
    // exactly onto it.
    const POINT click = ScreenPoint(target);
    Frame(click.x, click.y, {VK_LBUTTON});
    ASSERT_TRUE(control.orders.moving);
    EXPECT_LT(Horizontal(control.orders.destination, target), 40);

    std::vector<CVector3> positions;
    // The limit of 200 frames keeps a run that never ends from hanging the test; the check after
    // the loop then reports it.
    for (int frame = 0; frame < 200 && control.orders.moving; ++frame)
    {
        Frame(click.x, click.y);
        positions.push_back(own->GetPosition());
    }
    EXPECT_FALSE(control.orders.moving);
    EXPECT_GT(Horizontal(own->GetPosition(), start), 450);
    // The run ends inside a radius of 70 around the destination and not on the point itself.
    EXPECT_LE(Horizontal(own->GetPosition(), control.orders.destination), 70);
    test::SavePng("player-mouse-camera", Capture());

    // While running, a move goes out every 250 ms, a quarter second of running ahead of the character.
    std::vector<test::ControlRecord::Move> running;
    // Moves with another lower action, such as one sent on stopping, do not keep the running beat
    // and are left out.
    for (const auto& move : g_record.moves)
        if (move.lower == CreatureAction::Run)
            running.push_back(move);
    ASSERT_GE(running.size(), 3u);
    // Each move is compared with the one before it, and the last running move is skipped, since
    // the end of the run can break the beat. With the three moves required above, at least one
    // pair is checked.
    for (size_t i = 1; i + 1 < running.size(); ++i)
    {
        EXPECT_EQ(running[i].time - running[i - 1].time, 250u) << i;
        // The record holds the position sent and the creature's own position at that moment. They
        // differ by the way run in a quarter of a second, which is kRunSpeed * 0.25.
        EXPECT_NEAR(Horizontal(running[i].position, running[i].creature), kRunSpeed * 0.25f, 1) << i;
    }
}

TEST_F(MouseControl, HoldingTheButtonThreeSecondsStartsContinuousRunning)
{
    const POINT ground = ScreenPoint(Spot(300, -800));
    // The first frame with the button down starts the countdown at its full 3000 and takes nothing
    // off yet, so the frames are counted from the next one.
    Frame(ground.x, ground.y, {VK_LBUTTON});
    EXPECT_EQ(control.orders.holdToRunCountdown, 3000);
    int frames = 0;
    // The loop ends when continuous running is switched on, which the fixture records in
    // worldInput, or after 200 frames if it never is.
    while (g_record.worldInput == 0 && frames < 200)
    {
        Frame(ground.x, ground.y, {VK_LBUTTON});
        ++frames;
    }
    EXPECT_EQ(frames * kFrameMilliseconds, 3000u) << "the countdown counts the milliseconds held";

    // The running goes on after the button is let go, toward the cursor.
    for (int frame = 0; frame < 10; ++frame)
        Frame(ground.x, ground.y);
    // These frames have the button up, so the character is kept running by the mode and no longer
    // by the click.
    EXPECT_EQ(g_record.worldInput, 1);
    EXPECT_TRUE(control.orders.moving);
    EXPECT_EQ(own->channels.lower, CreatureAction::Run);

    // The next click ends it.
    Frame(ground.x, ground.y, {VK_LBUTTON});
    EXPECT_EQ(g_record.worldInput, 0);
}

class KeyboardControl : public test::PlayerFixture
{
protected:
    // The setting is cleared along with the switch, so that the game's input and the control agree
    // on the keyboard interface. The empty frame lets each test start with no key down.
    KeyboardControl()
    {
        game.input.mouseInterface = false;
        control.SwitchInterfaceMode();
        Frame(400, 300);
    }
};

TEST_F(KeyboardControl, WWithATurnsTheModelFortyFiveDegreesAndLettingGoTurnsItBack)
{
    CY3DGeneralChrModel& model = *own->GetModel();
    const float facing = model.GetDirection();
    Frame(400, 300, {'W', 'A'});
    // W with A faces the model an eighth of a turn to the left, which is minus pi / 4, while the
    // character runs on.
    EXPECT_NEAR(Turn(facing, model.GetDirection()), -kPi / 4, 1e-4f);
    EXPECT_EQ(own->channels.lower, CreatureAction::Run);
    Frame(400, 300);
    EXPECT_NEAR(Turn(facing, model.GetDirection()), 0, 1e-4f);
    // The diagonal turn is remembered apart from the direction, so that it can be taken back
    // exactly. It must be 0 again, or the next turn would start from a wrong base.
    EXPECT_FLOAT_EQ(own->GetDiagonalTurn(), 0);

    for (int frame = 0; frame < 20; ++frame)
        Frame(400, 300, {'W'});
    test::SavePng("player-keyboard-camera", Capture());
    Frame(400, 300, {'S'});
    EXPECT_EQ(own->channels.lower, CreatureAction::WalkBack);
}

TEST_F(KeyboardControl, SpaceWithADodgesLeftAndSendsTheLandingPoint)
{
    // Taken before the key, because the dodge is measured from where it starts.
    const CVector3 at = own->GetPosition();
    g_record.moves.clear();
    Frame(400, 300, {VK_SPACE, 'A'});
    EXPECT_EQ(own->channels.lower, CreatureAction::DodgeLeft);
    ASSERT_FALSE(g_record.moves.empty());
    // The first move already names the point where the dodge will end, 262.5 units to the side,
    // although the character has only just begun it.
    EXPECT_NEAR(Horizontal(g_record.moves.front().position, at), 262.5f, 0.5f);
}

TEST_F(KeyboardControl, TheWheelKeepsTheCameraBetweenOneHundredAndOneThousand)
{
    CControlCamera& camera = control.GetCamera();
    // 60 steps of 3 are more than the range holds, so the distance ends at its limit in both
    // directions.
    for (int step = 0; step < 60; ++step)
        control.UpdateCamera(0, 0, 3);
    EXPECT_FLOAT_EQ(camera.secondDistance, 1000);
    for (int step = 0; step < 60; ++step)
        control.UpdateCamera(0, 0, -3);
    EXPECT_FLOAT_EQ(camera.secondDistance, 100);
    // One small step outward, so that the step inward on entering the mode would pass 100 if it
    // were not stopped there.
    control.UpdateCamera(0, 0, 1);
    control.SetControlMode(CCharacterControl::kPlayerMode);
    EXPECT_FLOAT_EQ(camera.secondDistance, 100) << "entering comes one step closer, but not below 100";
}

class JoystickControl : public test::PlayerFixture
{
protected:
    // The devices are registered before the pad is created, and the pad comes from a fake factory,
    // so no real controller is needed.
    JoystickControl()
    {
        SetDirectInputDevices(&devices);
        EXPECT_TRUE(devices.Create(nullptr, false, false, true, test::FakeFactory({&pad})));
    }
    // Clears the global pointer while the devices are still alive; members are destroyed after
    // this body.
    ~JoystickControl() override { SetDirectInputDevices(nullptr); }

    CDirectInput devices;
    test::FakeController pad = test::Gamepad();
};

TEST_F(JoystickControl, AnyJoystickInputSwitchesToTheKeyboardInterfaceOnce)
{
    ASSERT_TRUE(game.input.mouseInterface);
    ASSERT_FALSE(control.keyboardInterface);
    pad.state.lX = 600;
    // A hat value of 0 means pushed up, so the hats must be set to -1, centred. Otherwise they
    // would count as input beside the stick.
    for (DWORD& pov : pad.state.rgdwPOV)
        pov = static_cast<DWORD>(-1);
    // The state is read from the pad by Poll; the frame after it works on what was read.
    devices.Poll();
    Frame(400, 300);
    EXPECT_FALSE(game.input.mouseInterface);
    EXPECT_TRUE(control.keyboardInterface);
    EXPECT_EQ(control.GetCamera().nextMode, CControlCamera::kFollow);

    // A second frame of input leaves the interface as it is: the path the switch started runs on.
    const CVector3 pathStart = control.GetCamera().path.start;
    Frame(400, 300);
    EXPECT_TRUE(control.keyboardInterface);
    EXPECT_EQ(control.GetCamera().path.start, pathStart);
}

TEST_F(MouseControl, TheCameraSettlesAtOnceBehindThePlayerInTheMouseInterface)
{
    // Starts from the keyboard interface, so that the call below has to bring the mouse interface
    // back itself.
    control.SwitchInterfaceMode();
    ASSERT_TRUE(control.keyboardInterface);
    own->GetModel()->SetDirection(1.0f);
    CControlCamera& camera = control.GetCamera();
    control.PlaceCameraBehindPlayer();
    EXPECT_FALSE(control.keyboardInterface);
    // The camera's yaw runs against the character's direction: a direction of 1 gives kStartYaw -
    // 1, which puts the camera behind the back.
    EXPECT_NEAR(camera.yaw, CControlCamera::kStartYaw - 1.0f, 1e-6f);
    const CVector3 eye = camera.path.position;
    // Start and end of the path are the camera's own place. Its length is 0, so one update
    // finishes it and hands over to nextMode.
    EXPECT_EQ(Vec3Distance(camera.path.start, eye), 0.0f);
    EXPECT_EQ(Vec3Distance(camera.path.end, eye), 0.0f);
    EXPECT_EQ(camera.nextMode, CControlCamera::kOrbit);
    camera.UpdatePath();
    EXPECT_EQ(camera.mode, CControlCamera::kOrbit) << "a path of no length ends at its first step";
    EXPECT_LT(Vec3Distance(camera.lastEye, eye), 1e-3f);
}

TEST_F(MouseControl, KeyboardControlAskedForSteersTheCharacterWithTheKeys)
{
    game.input.mouseInterface = true;
    // A free function that is given no control, so it has to find the running one and change both
    // the setting and the control.
    SetKeyboardControlType();
    EXPECT_FALSE(game.input.mouseInterface);
    ASSERT_TRUE(control.keyboardInterface);
    const CVector3 start = own->GetPosition();
    for (int frame = 0; frame < 20; ++frame)
        Frame(400, 300, {'W'});
    EXPECT_EQ(own->channels.lower, CreatureAction::Run);
    // The action alone could be set without any movement, so the distance covered is checked too.
    EXPECT_GT(Vec3Distance(own->GetPosition(), start), 50.0f);
}

TEST_F(MouseControl, SwitchingTheInterfaceTwiceReturnsAlongTheReversePath)
{
    CControlCamera& camera = control.GetCamera();
    control.SwitchInterfaceMode();
    // The path's ends are kept now, because the second switch overwrites them.
    const CVector3 there = camera.path.end;
    const CVector3 from = camera.path.start;
    // The same relation as behind the player, read the other way: the direction is kStartYaw minus
    // the yaw.
    EXPECT_NEAR(Turn(CControlCamera::kStartYaw - camera.yaw, own->GetModel()->GetDirection()), 0, 1e-5f)
        << "the character faces the camera's direction";
    // Modes from kPath up mean that the camera is still on its path. Each round advances the clock
    // by 10 ms and updates the frame timers, which gives the path time to pass; the limit on the
    // rounds keeps a stuck path from hanging the test.
    for (int tick = 0; tick < 100000 && camera.mode >= CControlCamera::kPath; ++tick)
    {
        clock.Advance(10);
        UpdateFrameTimers();
        camera.UpdatePath();
    }
    EXPECT_EQ(camera.mode, CControlCamera::kFollow);
    // The first path has been run to its end, so the way back starts there and leads to where the
    // first one began.
    control.SwitchInterfaceMode();
    EXPECT_LT(Vec3Distance(camera.path.start, there), 1.0f);
    EXPECT_LT(Vec3Distance(camera.path.end, from), 1.0f);
    EXPECT_FALSE(control.keyboardInterface);
    EXPECT_EQ(camera.nextMode, CControlCamera::kOrbit);
}
} // namespace

namespace
{
class Fighting : public test::PlayerFixture
{
protected:
    // Adds another player and lets three frames pass with no button down, so that it is in the
    // scene before a test aims at it.
    TAVCreature* AddFoe(uint32_t id, const CVector3& at)
    {
        const auto added =
            creatures.AddPlayerCreature(id, "Foe", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0, at, 0, false);
        EXPECT_TRUE(added);
        for (int frame = 0; frame < 3; ++frame)
            Frame(400, 300);
        return added.creature;
    }
    // Aims 90 units above the creature's position, so that the cursor falls on its body and not on
    // the ground beside it.
    POINT Over(TAVCreature& creature) { return ScreenPoint(creature.GetPosition() + CVector3{0, 90, 0}); }
};

TEST_F(Fighting, AClickedFoeIsRunToAndStruckFromWithinMeleeReach)
{
    TAVCreature* foe = AddFoe(0x1234, Spot(0, -700));
    const POINT at = Over(*foe);
    Frame(at.x, at.y, {VK_LBUTTON});
    // The click alone names the target. lastAttackTarget follows later, when the strike is made,
    // and that is what the loop waits for.
    ASSERT_EQ(control.GetPlayerControl().attackTarget, 0x1234);
    for (int frame = 0; frame < 200 && control.orders.lastAttackTarget != 0x1234; ++frame)
        Frame(at.x, at.y, {VK_LBUTTON});
    EXPECT_EQ(control.orders.lastAttackTarget, 0x1234);
    // Melee reach is 150 units. The lower bound of 100 shows that the character did not run on up
    // to the foe.
    EXPECT_LE(Horizontal(own->GetPosition(), foe->GetPosition()), 150);
    EXPECT_GT(Horizontal(own->GetPosition(), foe->GetPosition()), 100) << "it stopped as soon as it was in reach";
}

// Outside the test, because the callback's lambda captures nothing and can only reach variables
// with static storage.
int g_attacksSent = 0;

TEST_F(Fighting, AGatheringSkillCountsNoPlayerWhateverItsIdentifier)
{
    g_attacksSent = 0;
    GetControlCallbacks().SendOwnAttack = [](const OwnAttack&) {
        ++g_attacksSent;
        return true;
    };
    // A player whose identifier's low bits fall in the range of the gathering nodes is not one.
    AddFoe(3200, Spot(0, -300));
    // The same target with two skills: the gathering skill is refused and sends nothing, while
    // skill 3 goes through and is sent once. The difference is therefore the skill and not the
    // target.
    EXPECT_FALSE(control.GetPlayerControl().PlayAttackEffect(3200, 0x9E01, 0, 0, 0, false, false));
    EXPECT_EQ(g_attacksSent, 0);
    EXPECT_TRUE(control.GetPlayerControl().PlayAttackEffect(3200, 3, 0, 0, 0, false, false));
    EXPECT_EQ(g_attacksSent, 1);
    EXPECT_FALSE(control.GetPlayerControl().PlayAttackEffect(0x5555, 3, 0, 0, 0, false, false)) << "not in view";
}

TEST_F(Fighting, ACreatureOfTheUntouchableRangeIsNeverAttacked)
{
    // At 120 units the foe is already within the melee reach of 150, so distance cannot be the
    // reason that no strike follows.
    TAVCreature* foe = AddFoe(3200, Spot(0, -120));
    const POINT at = Over(*foe);
    Frame(at.x, at.y, {VK_LBUTTON});
    // The click still takes the creature as its target; it is the attack itself that is held back,
    // for all the frames that follow.
    ASSERT_EQ(control.GetPlayerControl().attackTarget, 3200);
    for (int frame = 0; frame < 20; ++frame)
        Frame(at.x, at.y, {VK_LBUTTON});
    EXPECT_EQ(control.orders.lastAttackTarget, -1);
    EXPECT_FALSE(control.orders.attacking);
}
} // namespace

namespace
{
TEST_F(KeyboardControl, WhileTheDodgeCountdownRunsSpaceNeitherDodgesNorJumps)
{
    // The countdown is tied to the character's model, so it is set directly here instead of by a
    // first dodge.
    CSceneLayer::AddCharacterCountdown(own->GetModel(), 30);
    g_record.moves.clear();
    Frame(400, 300, {VK_SPACE, 'A'});
    EXPECT_NE(own->channels.lower, CreatureAction::DodgeLeft);
    // Space without a dodge must not fall through to a jump either, which it could do if the
    // countdown were checked for the dodge alone.
    EXPECT_FALSE(own->motion.jumping);
    EXPECT_EQ(own->channels.lower, CreatureAction::WalkLeft) << "A alone still walks";
}
} // namespace

namespace
{
// Collects every item handed to the callback, so that a second pick-up of the same item would show
// as a second entry.
std::vector<int32_t> g_pickedUp;

TEST_F(MouseControl, AClickedGroundItemIsRunToAndPickedUpOnceWithinReach)
{
    g_pickedUp.clear();
    GetControlCallbacks().PickUpGroundItemInReach = [](int32_t item) {
        g_pickedUp.push_back(item);
        return true;
    };
    const CVector3 at = Spot(0, -700);
    const int item = CSceneLayer::AddInstanceObject("Sack.V3S", at, 0);
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(400, 300);
        // The scene is drawn as well as updated, because the object is looked up on the screen by
        // the place where it was drawn.
        Capture();
    }
    const POINT click = ScreenPoint(at + CVector3{0, 10, 0});
    // Checked before the click, so that a missed item fails here and not later as a pick-up that
    // never comes.
    ASSERT_EQ(CSceneLayer::FindInstanceObject(click.x, click.y), item) << "drawn where the click lands";
    Frame(click.x, click.y, {VK_LBUTTON});
    EXPECT_EQ(control.orders.pickedGroundItem, item);
    EXPECT_EQ(control.orders.holdToRunCountdown, 0) << "an item click does not start the hold to run";
    // The button is up while the character runs: one click leaves an order that lasts until the
    // item is in reach.
    for (int frame = 0; frame < 200 && g_pickedUp.empty(); ++frame)
        Frame(400, 300);
    ASSERT_EQ(g_pickedUp, std::vector{item});
    // The reach for items is 300 units, twice that of a melee strike.
    EXPECT_LE(Horizontal(own->GetPosition(), at), 300);
    EXPECT_GT(Horizontal(own->GetPosition(), at), 250) << "picked up as soon as it was in reach";
    // The order is dropped with the pick-up. If it stayed, the ten frames below would pick the
    // item up again.
    EXPECT_EQ(control.orders.pickedGroundItem, -1);
    for (int frame = 0; frame < 10; ++frame)
        Frame(400, 300);
    EXPECT_EQ(g_pickedUp.size(), 1u);
    // The scene layer is shared, so the sack is taken out for the tests that follow.
    CSceneLayer::DeleteInstanceObject(item);
}
} // namespace

namespace
{
class Meeting : public test::PlayerFixture
{
protected:
    // With relation 2 a click on the other player leads to an approach and not to an attack.
    Meeting() { g_record.relation = 2; }

    /// Clicks the friend and follows up until the approach ends.
    void Approach(std::initializer_list<int> keys)
    {
        TAVCreature* friendly = creatures.GetCreature(0x77);
        const POINT at = ScreenPoint(friendly->GetPosition() + CVector3{0, 90, 0});
        // The given keys and the mouse button go into one frame; after it the button is let go
        // while the keys stay down for the whole approach.
        std::vector<int> pressed(keys);
        pressed.push_back(VK_LBUTTON);
        Frame(at, pressed);
        // interactionOrder is set by the click and cleared when the approach is over, which ends
        // the loop; 200 frames is the limit if it never is.
        for (int frame = 0; frame < 200 && control.GetPlayerControl().interactionOrder; ++frame)
            Frame({400, 300}, std::vector<int>(keys));
    }
    void AddFriend()
    {
        // 1400 units lie beyond the reach of 1000, so the first approach has to cover some ground.
        EXPECT_TRUE(creatures.AddPlayerCreature(0x77, "Friend", "PC_MAN.GCMDS", "FACE01", "HAIR01", {}, 0, 0,
                                                Spot(0, -1400), 0, false));
        for (int frame = 0; frame < 3; ++frame)
            Frame(400, 300);
    }
};

TEST_F(Meeting, AFriendIsApproachedToWithinReachButAskedOnlyWithShift)
{
    AddFriend();
    Approach({});
    EXPECT_FALSE(control.orders.interactionRequest);
    EXPECT_LE(Horizontal(own->GetPosition(), creatures.GetCreature(0x77)->GetPosition()), 1000);
    EXPECT_EQ(control.GetPlayerControl().attackTarget, -1);

    // The character already stands within reach from the first approach, so Shift is what makes
    // the difference here.
    Approach({VK_SHIFT});
    EXPECT_TRUE(control.orders.interactionRequest);
    EXPECT_EQ(control.orders.interactionTarget, 0x77);
}
} // namespace

namespace
{
TEST_F(Fighting, AnAimedSkillCastsWithinRangeButNotWhileSitting)
{
    // 300 units are well inside the skill's range of 500, so sitting is the one thing that can
    // stop the first cast.
    TAVCreature* foe = AddFoe(0x1235, Spot(0, -300));
    control.status.selectedSkillRange = 500;
    g_record.canUseSkill = true;
    // The skill is triggered by this recorded answer and not by a mouse button, so the frames
    // below hold no button.
    g_record.triggerHeld = true;

    own->motion.sitting = true;
    const POINT at = Over(*foe);
    Frame(at.x, at.y);
    EXPECT_EQ(control.GetPlayerControl().skillTarget, -1) << "dropped while sitting";
    EXPECT_FALSE(own->motion.casting);

    own->motion.sitting = false;
    // The trigger is still held and the cursor has not moved: standing up is enough for the same
    // frame to cast.
    Frame(at.x, at.y);
    EXPECT_EQ(control.GetPlayerControl().skillTarget, 0x1235);
    EXPECT_TRUE(own->motion.casting);
    EXPECT_EQ(control.orders.hoverTarget, 0x1235);
}
} // namespace

namespace
{
TEST_F(Fighting, ABowmanOfClassEightShootsFromThreeThousandUnits)
{
    // Weapon type 17 is a bow, whatever the item's name.
    GetControlCallbacks().GetWeaponTypeByItemName = [](const char*) { return int32_t{17}; };
    // 2500 units lie between the two ranges, 1800 and 3000, so the class alone decides whether the
    // character shoots or runs closer.
    TAVCreature* foe = AddFoe(0x1236, Spot(0, -2500));
    const float range = Horizontal(own->GetPosition(), foe->GetPosition());
    const POINT at = Over(*foe);

    creatures.GetCharDataMgr().GetCharData(kOwnId)->identity.classId = 5;
    // Two frames, so that the order given by the click has a further frame in which it could
    // shoot.
    Frame(at.x, at.y, {VK_LBUTTON});
    Frame(at.x, at.y, {VK_LBUTTON});
    EXPECT_EQ(control.orders.lastAttackTarget, -1) << "1800 units for other classes";
    EXPECT_EQ(own->channels.lower, CreatureAction::Run);

    creatures.GetCharDataMgr().GetCharData(kOwnId)->identity.classId = 8;
    Frame(at.x, at.y, {VK_LBUTTON});
    EXPECT_EQ(control.orders.lastAttackTarget, 0x1236);
    // The 100 units allow for the short run of the frames before, made while the class was still
    // 5.
    EXPECT_GT(Horizontal(own->GetPosition(), foe->GetPosition()), range - 100) << "shot from where it stood";
}
} // namespace

namespace
{
/// The keyboard interface with the sample tables, the text table and a chat window that takes the refusals.
class Refusals : public test::PlayerFixture
{
protected:
    static constexpr uint16_t kToggleSkill = 0x8105;

    // The chat window comes after the tables, the fonts and the texts, since it is built on them.
    Refusals()
    {
        const std::string install = test::SampleInstall();
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        EXPECT_TRUE(CFontManager::Create());
        EXPECT_TRUE(CFontManager::GetInstance()->InitDevice());
        EXPECT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
        chat = std::make_unique<CChatDlg>(20, 300, 1);
        game.input.mouseInterface = false;
        control.SwitchInterfaceMode();
    }
    // Takes things down in the reverse order. The selected item is a plain pointer to a slot that
    // the test owned, so it goes first. The chat is reset by hand, because as a member it would
    // outlive the fonts and texts released here.
    ~Refusals() override
    {
        game.status.SetSelectedItem(nullptr);
        chat.reset();
        // The skins that the chat's controls loaded are shared and kept until the GUI stops, which it never started.
        GetSpriteRegistry().Clear();
        UnloadTextTable();
        CFontManager::Destroy();
        UnloadGameTables();
    }

    std::string LastLine() const { return chat->GetHistory().empty() ? "" : chat->GetHistory().back().text; }

    /// A frame with the right button up, then one in which it goes down.
    void RightClick()
    {
        // The frame with the button up makes every call a new press, even directly after another
        // one.
        Frame(400, 300);
        Frame(400, 300, {VK_RBUTTON});
    }

    std::unique_ptr<CChatDlg> chat;
};

TEST_F(Refusals, AToggledSkillOneManaShortOfItsCostIsRefusedWithText146)
{
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(kToggleSkill);
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->Type(), SkillType::Toggle);
    const SkillStep step{.grade = 0, .level = 3};
    const SkillGradeInfo& grade = skill->Grade(step.grade);
    // The extra cost is counted once and again for each level. With a base of 10, an extra of 2
    // and 3 per level, level 3 costs 10 + 2 + 3 * (2 + 3) = 27.
    const int cost = grade.baseCost + grade.extraCost + step.level * (grade.extraCost + grade.costPerLevel);
    // A cost of 0 would make cost - 1 wrap round to 65535 in the 16-bit mana, and the refusal
    // could not be tested.
    ASSERT_GT(cost, 0);
    SlotPtr slot = CSlotItem::CreateSkill(kToggleSkill, step, ContainerKind::SkillList, 0);
    game.status.SetSelectedItem(slot.get());

    game.status.character.mana = static_cast<uint16_t>(cost - 1);
    RightClick();
    EXPECT_EQ(LastLine(), TableText(146));
    // A refusal leaves the skill selected, so the player can try again without choosing it anew.
    EXPECT_EQ(game.status.GetSelectedItem(), slot.get());
    const size_t lines = chat->GetHistory().size();

    // Mana equal to the cost is enough; the limit is not one above it.
    game.status.character.mana = static_cast<uint16_t>(cost);
    RightClick();
    EXPECT_EQ(chat->GetHistory().size(), lines) << "paid for: the toggle goes out without a word";
    EXPECT_EQ(game.status.GetSelectedItem(), slot.get()) << "and the skill is selected again";
}

TEST_F(Refusals, ABowWhoseRequirementIsNotMetSaysWhatIsMissingAndDoesNotShoot)
{
    constexpr uint16_t kShortBow = 1301;
    SlotPtr bow =
        CSlotItem::CreateFromProtoID(kShortBow, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::kMainHand));
    ASSERT_NE(bow, nullptr);
    const ItemInfo& info = bow->GetItem().GetInfo();
    const int kind = static_cast<int>(info.requirementKind);
    // The kind picks the text, 37 + kind - 1, so kinds 1 to 5 use texts 37 to 41. A kind outside
    // them would compare against an unrelated text.
    ASSERT_GE(kind, 1);
    ASSERT_LE(kind, 5);
    // The slot is moved into the equipment and bow is empty afterwards, so its item was read
    // before this.
    game.status.SetEquipItem(EquipSlot::kMainHand, std::move(bow), false);
    ASSERT_EQ(static_cast<int>(game.status.GetWeaponKind()), 17);
    // What is missing is the requirement less the character's present value: 30 required and 12
    // present leave 18 to name in the text.
    const int missing = info.requirementValue - game.status.GetCurrentStats().Get(info.requirementKind);
    ASSERT_GT(missing, 0);

    // Each round lets the button go and presses it again, so the refusal has to hold for every new
    // press and not just for the first.
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(400, 300);
        Frame(400, 300, {VK_LBUTTON});
        EXPECT_EQ(LastLine(), FormatTableText(37 + kind - 1, missing));
        EXPECT_NE(own->channels.upper, CreatureAction::Attack) << "no shot while the requirement is not met";
    }
}
} // namespace
