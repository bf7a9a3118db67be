/*
 * Checks how boarding and leaving a vehicle move control between the player's own character and
 * the vehicle. The fixture adds a weapon and a second rider, then each test calls the process
 * handlers directly and reads the outcome from the shared network, control, input and creature
 * state. Control is expected to stay put when someone else rides or the vehicle is unknown.
 */
#include "client/game/control/CharacterControl.h"
#include "tests/client/game/support/PlayerWorldTest.h"

namespace
{
constexpr CreatureId kWeapon = 0x10000200;
constexpr CreatureId kOther = 0x00000300;
constexpr uint16_t kShortSiegeWeapon = 5596;
constexpr uint16_t kDropShip = 5704;

class Vehicles : public test::PlayerWorldTest
{
protected:
    Vehicles()
    {
        AddCharacter(kWeapon, "Ram", kOwnNation);
        AddCharacter(kOther, "Passenger", kOwnNation);
    }
};

TEST_F(Vehicles, ThePlayerBoardsASiegeWeaponAndTakesBackHisCharacterOnLeaving)
{
    game.input.mouseInterface = false;
    // The arguments are vehicle type, rider, vehicle; leaving takes just rider and vehicle.
    process->OnBoardVehicle(kShortSiegeWeapon, kOwnId, kWeapon);
    EXPECT_EQ(network.ownCharacterId, kWeapon);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kShortSiegeWeaponMode);
    EXPECT_EQ(creatures.GetControlledCreature(), creatures.GetCreature(kWeapon));
    // The mark sits on the rider, not on the weapon that is now controlled.
    EXPECT_TRUE(creatures.GetCreature(kOwnId)->marks.onBoard);

    // Another passenger getting out of the same weapon leaves the player where he is.
    process->OnBoardVehicle(kShortSiegeWeapon, kOther, kWeapon);
    process->OnLeaveVehicle(kOther, kWeapon);
    EXPECT_EQ(network.ownCharacterId, kWeapon);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kShortSiegeWeaponMode);

    process->OnLeaveVehicle(kOwnId, kWeapon);
    EXPECT_EQ(network.ownCharacterId, kOwnId);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
    EXPECT_EQ(creatures.GetControlledCreature(), creatures.GetCreature(kOwnId));
    EXPECT_FALSE(creatures.GetCreature(kOwnId)->marks.onBoard);
}

TEST_F(Vehicles, BoardingInMouseControlSwitchesToTheKeyboardOnce)
{
    game.input.mouseInterface = true;
    process->OnBoardVehicle(kShortSiegeWeapon, kOwnId, kWeapon);
    EXPECT_FALSE(game.input.mouseInterface);
    EXPECT_EQ(Rows().size(), 1u);
    process->OnLeaveVehicle(kOwnId, kWeapon);
    process->OnBoardVehicle(kShortSiegeWeapon, kOwnId, kWeapon);
    // The first boarding left mouseInterface false, so this one has nothing to switch and the row
    // count stays at 1.
    EXPECT_EQ(Rows().size(), 1u) << "already in keyboard control";
}

TEST_F(Vehicles, AnotherPlayerBoardingChangesNoControlAndAMissingVehicleIsNotBoarded)
{
    process->OnBoardVehicle(kDropShip, kOther, kWeapon);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
    EXPECT_TRUE(creatures.GetCreature(kOther)->marks.onBoard);
    EXPECT_EQ(creatures.GetRiderVehicle(kOther), kWeapon);

    // The constructor adds no creature with this id, so the player must keep his own id and mode.
    process->OnBoardVehicle(kShortSiegeWeapon, kOwnId, 0x10000999);
    EXPECT_EQ(network.ownCharacterId, kOwnId);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
}
} // namespace
