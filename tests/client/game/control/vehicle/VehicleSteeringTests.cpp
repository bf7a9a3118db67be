/*
 * Steps the wheeled and the flying steering by hand, one call for a frame, and checks the angles,
 * speeds and counters that come out. Steer takes the keys held, an amount for the build-up of
 * speed and an amount for the turn; Coast stands for a frame without driving. The state lives on
 * between calls, so their order and number decide the values expected.
 */
#include "client/game/control/VehicleSteering.h"

#include <gtest/gtest.h>

namespace
{

constexpr SteeringKeys kForward{.forward = true};
constexpr SteeringKeys kForwardLeft{.forward = true, .left = true};
constexpr SteeringKeys kForwardRight{.forward = true, .right = true};
constexpr SteeringKeys kBackLeft{.back = true, .left = true};

TEST(WheelSteering, TheWheelsReachTheirLimitsInOneSecondAndStayThere)
{
    // The front angle is 15 degrees times a counter that stops at 35: 34 calls give 15 * 34 / 35,
    // about 14.57 to the left, and the 35th fills it. The body's turn does not stop there, so 36
    // calls give 36 degrees.
    WheelSteering wheels;
    for (int frame = 0; frame < 34; ++frame)
        EXPECT_EQ(wheels.Steer(kForwardLeft, 1, 1), SteeringCase::Diagonal);
    EXPECT_GT(wheels.frontAngle, -15.0f);
    wheels.Steer(kForwardLeft, 1, 1);
    EXPECT_FLOAT_EQ(wheels.frontAngle, -15.0f);
    EXPECT_FLOAT_EQ(wheels.rearAngle, -10.0f);
    wheels.Steer(kForwardLeft, 1, 1);
    EXPECT_FLOAT_EQ(wheels.frontAngle, -15.0f);
    EXPECT_FLOAT_EQ(wheels.bodyTurn, -36.0f);

    // Reversing to the left turns the front the same way, but the rear and the body back.
    wheels.Steer(kBackLeft, 1, 1);
    EXPECT_FLOAT_EQ(wheels.frontAngle, -15.0f);
    EXPECT_FLOAT_EQ(wheels.rearAngle, -10.0f * 34 / 35);
    EXPECT_FLOAT_EQ(wheels.bodyTurn, -35.0f);
}

TEST(WheelSteering, StraightDrivingOvershootsTheTopSpeedThenDropsBackToIt)
{
    WheelSteering wheels;
    // A build-up of 130 gives 130 * 155 / 120, about 167.9, which is above the top speed. Another
    // 30 would make 160, but the build-up is held at 155 and the speed falls to it.
    wheels.Steer(kForward, 130, 0);
    EXPECT_FLOAT_EQ(wheels.speed, 130 * 155.0f / 120);
    wheels.Steer(kForward, 30, 0);
    EXPECT_FLOAT_EQ(wheels.speed, 155.0f);
    EXPECT_EQ(wheels.buildUp, 155);
    // Diagonally the speed is the build-up.
    WheelSteering turning;
    turning.Steer(kForwardRight, 100, 1);
    EXPECT_FLOAT_EQ(turning.speed, 100.0f);
}

TEST(WheelSteering, CoastingLoses20AFrameAndStopsWithEveryCounterReset)
{
    WheelSteering wheels;
    wheels.Steer(kForwardRight, 50, 5);
    ASSERT_FLOAT_EQ(wheels.speed, 50.0f);
    wheels.Coast();
    EXPECT_FLOAT_EQ(wheels.speed, 30.0f);
    EXPECT_EQ(wheels.frontSteer, 5);
    // The turn counter stays at 5 while the weapon still rolls. The third call would take the
    // speed from 10 to -10, so it ends at 0, and that stop clears the counters.
    wheels.Coast();
    EXPECT_FLOAT_EQ(wheels.speed, 10.0f);
    wheels.Coast();
    EXPECT_FLOAT_EQ(wheels.speed, 0.0f);
    EXPECT_EQ(wheels.buildUp, 0);
    EXPECT_EQ(wheels.frontSteer, 0);
    EXPECT_EQ(wheels.rearSteer, 0);
}

TEST(WheelSteering, ASideKeyAloneLeavesTheWeaponStanding)
{
    WheelSteering wheels;
    EXPECT_EQ(wheels.Steer({.left = true}, 10, 10), SteeringCase::None);
    EXPECT_EQ(wheels.Steer({.right = true}, 10, 10), SteeringCase::None);
    EXPECT_FLOAT_EQ(wheels.speed, 1.0f);
    EXPECT_FLOAT_EQ(wheels.frontAngle, 0.0f);
}

TEST(FlightSteering, TheShipClimbsTenAFrameToTheCeilingAndSinksOntoTheGround)
{
    struct Case
    {
        float height;
        bool rise;
        bool sink;
        float ground;
        float expected;
    };
    // Climb needs no ship, only the height passed in. 14995 + 10 is cut to the ceiling of 15000,
    // and 1000 - 10 is lifted to ground at 1200. With neither key the height stays at 1000, even
    // with the ground at 5000.
    for (const Case& c :
         {Case{1000, true, false, 0, 1010}, Case{14995, true, false, 0, 15000}, Case{15000, true, false, 0, 15000},
          Case{1000, false, true, 0, 990}, Case{1000, false, true, 1200, 1200}, Case{1000, false, false, 5000, 1000}})
        EXPECT_FLOAT_EQ(FlightSteering::Climb(c.height, c.rise, c.sink, c.ground), c.expected) << c.height;
}

TEST(FlightSteering, TheShipBanksToTwentyDegreesAndStrafesWithTheBankOfItsSide)
{
    FlightSteering ship;
    for (int frame = 0; frame < 40; ++frame)
        ship.Steer(kForwardRight, 1, 1);
    EXPECT_FLOAT_EQ(ship.bankAngle, 20.0f);
    EXPECT_FLOAT_EQ(ship.bodyTurn, 40.0f);

    FlightSteering strafing;
    // A turn of 7 out of 35 banks 20 * 7 / 35 = 4 degrees. The coasting call then levels the ship
    // by one whole degree.
    EXPECT_EQ(strafing.Steer({.left = true}, 10, 7), SteeringCase::Straight);
    EXPECT_FLOAT_EQ(strafing.bankAngle, -4.0f);
    EXPECT_FLOAT_EQ(strafing.speed, 10 * 155.0f / 120);
    strafing.Coast();
    EXPECT_FLOAT_EQ(strafing.bankAngle, -3.0f);
}

TEST(FlightSteering, BackDoesNothingAndAStoppedShipKeepsItsBuildUp)
{
    FlightSteering ship;
    EXPECT_EQ(ship.Steer({.back = true}, 10, 10), SteeringCase::None);
    ship.Steer(kForward, 200, 0);
    // Ten calls are more than the stop needs. Unlike the wheels, the ship keeps its build-up
    // through it, so a single step of 1 brings back the full 155.
    for (int frame = 0; frame < 10; ++frame)
        ship.Coast();
    EXPECT_FLOAT_EQ(ship.speed, 0.0f);
    EXPECT_EQ(ship.buildUp, 155);
    ship.Steer(kForward, 1, 0);
    EXPECT_FLOAT_EQ(ship.speed, 155.0f);
}

} // namespace
