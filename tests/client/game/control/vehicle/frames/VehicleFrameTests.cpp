/*
 * Runs whole frames of the character control with the player's own model as the vehicle, and
 * checks what reaches the creature: casts, position and the rotations of its bones. Each test
 * boards a control module, then feeds frames with a pointer position and the keys held. The
 * steering state and the model are read side by side, so that a right angle that never reaches the
 * bones still fails.
 */
#include "client/engine/character/core/TransformNode.h"
#include "client/game/control/VehicleControl.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "common/base/GameTimers.h"
#include "tests/client/game/control/player/PlayerFixture.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <cmath>

namespace
{
using test::g_record;
}

namespace
{
/// The own model taken as the vehicle of a module, steered with the keyboard interface.
class VehicleFrame : public test::PlayerFixture
{
protected:
    VehicleFrame()
    {
        // The steering counts the game's shared timers, which the program registers once.
        static const bool registered = [] {
            // The static initialiser runs at the first fixture built in the process, and later
            // fixtures skip it.
            RegisterGameTimers();
            return true;
        }();
        (void)registered;
        game.input.mouseInterface = false;
        control.SwitchInterfaceMode();
        Frame(400, 300);
    }
    // This body runs before the base fixture is torn down, so the control leaves the vehicle's
    // mode while the creature that the module points to is still there.
    ~VehicleFrame() override { control.SetControlMode(CCharacterControl::kPlayerMode); }

    void Board(CVehicleControl& module, uint32_t mode)
    {
        // The vehicle is set before the mode changes, so the module has its creature from the
        // first moment that it is in charge.
        module.vehicle = own;
        control.SetControlMode(mode);
    }
    /// The angle, in degrees, of a transform slot of the model's attachment.
    float SlotAngle(int attachment, size_t slot) const
    {
        const CY3DTransformNode* node = own->GetModel()->GetBoneTransformAt(attachment);
        // NaN is near no number, so a missing bone or slot fails the check instead of passing as
        // an angle of zero.
        if (!node || node->GetPivots().size() <= slot)
            return NAN;
        const CQuaternion& q = node->GetPivots()[slot].rotation;
        // q and -q are the same rotation, hence the absolute value, and rounding may lift w just
        // above 1, where acos has no result. The angle carries no sign: a bank of -20 degrees has
        // w = cos(10°), about 0.985, and reads as 20.
        return 2 * std::acos(std::min(1.0f, std::abs(q.w))) * 180.0f / 3.14159265f;
    }
};

TEST_F(VehicleFrame, TheLongCastleWeaponCastsAtOnceAndTheShortOneWaitsForItsCooldown)
{
    g_record.canUseSkill = true;
    Board(control.GetShortCastleWeaponControl(), CCharacterControl::kShortCastleWeaponMode);
    // The weapon's skill, lent while the player mans it, still cools down.
    CSkillMgr::GetInstance().SetSkills(
        sample::TableContents(sample::CGameTableSet("skill 39427 \"Loose Bolt\" type=instant target=3").skills));
    game.battle.vehicleSkill = CSlotItem::CreateSkill(39427, {.grade = 0, .level = 1}, ContainerKind::QuickSlot, 0, 3);
    ASSERT_NE(game.battle.vehicleSkill, nullptr);
    Frame(400, 300);
    EXPECT_FALSE(own->motion.casting) << "the cooldown runs";
    // The lent item and the skill table are both cleared, since the skill manager is shared and
    // would carry the skill into later tests.
    game.battle.vehicleSkill.reset();
    CSkillMgr::GetInstance().SetSkills({});

    // Cleared by hand, so that the cast expected below can only come from the long weapon's own
    // frame.
    own->motion.casting = false;
    Board(control.GetLongCastleWeaponControl(), CCharacterControl::kLongCastleWeaponMode);
    Frame(400, 300);
    EXPECT_TRUE(own->motion.casting);

    // The weapon never moves, even while running continuously.
    own->motion.casting = false;
    g_record.canUseSkill = false;
    const CVector3 at = own->GetPosition();
    g_record.worldInput = 1;
    for (int frame = 0; frame < 10; ++frame)
        Frame(400, 300);
    // The running action shows that the input did arrive; without it, a weapon standing still
    // would prove nothing.
    EXPECT_EQ(own->channels.lower, CreatureAction::Run);
    EXPECT_LT((own->GetPosition() - at).Length(), 1.0f);
}

TEST_F(VehicleFrame, TheDropShipClimbsTenAFrameAndItsBodyBanks)
{
    Board(control.GetDropShipControl(), CCharacterControl::kDropShipMode);
    const float start = own->GetModel()->GetPosition().y;
    for (int frame = 0; frame < 5; ++frame)
        Frame(400, 300, {VK_RBUTTON});
    EXPECT_NEAR(own->GetModel()->GetPosition().y, start + 50, 0.5f);

    // More frames than the bank needs to reach its limit, so the test does not hang on the exact
    // count.
    for (int frame = 0; frame < 60; ++frame)
        Frame(400, 300, {'W', 'A'});
    EXPECT_NEAR(control.GetDropShipControl().steering.bankAngle, -20.0f, 1e-3f);
    EXPECT_NEAR(SlotAngle(0, 0), 20.0f, 0.1f) << "the body takes the bank";
}

TEST_F(VehicleFrame, TheSiegeWeaponsFrontWheelsAndBodyTurn)
{
    Board(control.GetLongSiegeWeaponControl(), CCharacterControl::kLongSiegeWeaponMode);
    for (int frame = 0; frame < 60; ++frame)
        Frame(400, 300, {'W', 'D'});
    const WheelSteering& steering = control.GetLongSiegeWeaponControl().steering;
    EXPECT_NEAR(steering.frontAngle, 15.0f, 1e-3f);
    // Right is positive here, as left was negative for the ship. The body's slot reads 10, the
    // limit of the rear wheels, and not the front's 15.
    EXPECT_NEAR(SlotAngle(25, 1), 15.0f, 0.1f) << "the front wheels steer";
    EXPECT_NEAR(SlotAngle(0, 0), 10.0f, 0.1f) << "the body follows the rear";
}

TEST_F(VehicleFrame, APressOverAWindowStrikesNeitherThereNorWhenTheHeldButtonReachesTheWorld)
{
    control.orders.attackEnabled = true;
    // Player mode comes first because the fixture starts in it and boarding is not undone between
    // the passes.
    for (const uint32_t mode : {CCharacterControl::kPlayerMode, CCharacterControl::kLongCastleWeaponMode})
    {
        if (mode == CCharacterControl::kLongCastleWeaponMode)
            Board(control.GetLongCastleWeaponControl(), mode);
        // The pass before ended with a strike, which would otherwise still be set here.
        control.orders.attackRepeat = false;
        worldHasMouse = false;
        Frame(400, 300, {VK_LBUTTON});
        worldHasMouse = true;
        for (int frame = 0; frame < 3; ++frame)
            Frame(400, 300, {VK_LBUTTON});
        EXPECT_FALSE(control.orders.attackRepeat) << "mode " << mode;

        // A frame without the button ends the held press, so the next one counts as a new press,
        // this time begun in the world.
        Frame(400, 300);
        Frame(400, 300, {VK_LBUTTON});
        EXPECT_TRUE(control.orders.attackRepeat) << "mode " << mode << ": a press in the world strikes";
        Frame(400, 300);
    }
}
} // namespace
