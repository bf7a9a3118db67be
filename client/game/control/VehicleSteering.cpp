/*
 * Turns held keys and timer ticks into speeds and angles for the wheeled weapons and the drop
 * ship, without touching a model. Steer feeds whole-number counters and derives speed and turn
 * angles from them, while Coast runs the results down on a frame that nothing used. Both work on
 * the same fields, so each call starts from what the last one left.
 */
#include "client/game/control/VehicleSteering.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kFullTurn = 360;
constexpr float kStraightBuildUp = 120.0f;

// Stops at 0 and never crosses it: 0.4 less a step of 1 gives 0, and -3 gives -2. The step must
// not be negative.
float TowardZero(float value, float step)
{
    return value > 0 ? std::max(0.0f, value - step) : std::min(0.0f, value + step);
}

int32_t TowardZero(int32_t value, int32_t step)
{
    return value > 0 ? std::max(0, value - step) : std::min(0, value + step);
}

/// An accumulator that stops at ±limit, and the angle it gives.
float Accumulate(int32_t& accumulator, int32_t step, int32_t limit, float angleLimit)
{
    accumulator = std::clamp(accumulator + step, -limit, limit);
    // With a limit of 35 and an angle limit of 15, an accumulator of 7 gives 3 degrees. The
    // conversion to float comes first, since whole-number division would lose the fraction.
    return static_cast<float>(accumulator) * angleLimit / static_cast<float>(limit);
}

/// The body turn accumulator starts again at 0 once it reaches a full turn either way.
float Turn(int32_t& accumulator, int32_t step, float current)
{
    accumulator += step;
    if (accumulator <= -kFullTurn || accumulator >= kFullTurn)
    {
        // From 355, a step of 5 reaches 360: the accumulator restarts, the body keeps its 355 for
        // this call, and the next step of 5 gives 5.
        accumulator = 0;
        return current;
    }
    return static_cast<float>(accumulator);
}

/// Build-up beyond the top speed caps both; straight driving runs faster than the build-up until then.
float Speed(int32_t& buildUp, bool straight, float top)
{
    const auto limit = static_cast<int32_t>(top);
    if (buildUp > limit || buildUp < -limit)
    {
        buildUp = std::clamp(buildUp, -limit, limit);
        return static_cast<float>(buildUp);
    }
    // A build-up of 60 gives 77.5 when driving straight and 60 on a diagonal.
    return straight ? static_cast<float>(buildUp) * top / kStraightBuildUp : static_cast<float>(buildUp);
}
} // namespace

SteeringCase WheelSteering::Steer(const SteeringKeys& keys, int32_t wheelTicks, int32_t steerTicks)
{
    // Nothing changes in this case, not even the counters; the caller decides whether to coast.
    if (!keys.forward && !keys.back)
        return SteeringCase::None;
    const bool diagonal = keys.left || keys.right;

    wheelCounter += wheelTicks;
    // A count of 361 shows as 360 once, and counting then starts again from 0.
    if (wheelCounter > kFullTurn)
    {
        wheelAngle = static_cast<float>(kFullTurn);
        wheelCounter = 0;
    }
    else
        wheelAngle = static_cast<float>(wheelCounter);

    // Reversing works against the build-up: after 50 forward, S must first use those 50 up before
    // the speed turns negative.
    buildUp += keys.forward ? wheelTicks : -wheelTicks;
    speed = Speed(buildUp, !diagonal, kTopSpeed);

    if (!diagonal)
    {
        frontAngle = TowardZero(frontAngle, 1.0f);
        rearAngle = TowardZero(rearAngle, 1.0f);
        frontSteer = TowardZero(frontSteer, steerTicks);
        rearSteer = TowardZero(rearSteer, steerTicks);
        return SteeringCase::Straight;
    }
    // Reversing steers the front the same way and swings the rear and the body the other way.
    const int32_t front = keys.left ? -steerTicks : steerTicks;
    // W with A makes both steps negative; S with A keeps the front negative and makes the rear
    // positive.
    const int32_t rear = keys.forward ? front : -front;
    frontAngle = Accumulate(frontSteer, front, kSteerLimit, kFrontLimit);
    rearAngle = Accumulate(rearSteer, rear, kSteerLimit, kRearLimit);
    bodyTurn = Turn(turnSteer, rear, bodyTurn);
    return SteeringCase::Diagonal;
}

void WheelSteering::Coast()
{
    // At a speed of 155 the wheels roll 10 degrees per call, at 77.5 they roll 5, and a negative
    // speed turns them back.
    wheelAngle += speed / kTopSpeed * 10.0f;
    if (wheelAngle >= static_cast<float>(kFullTurn))
        wheelAngle = std::fmod(wheelAngle, static_cast<float>(kFullTurn));
    // Clearing the counters lets the next Steer begin from rest. Above this speed the build-up is
    // kept, so pressing W again picks it up where it was.
    if (std::abs(speed) <= kCoastLoss)
    {
        speed = 0;
        buildUp = 0;
        frontSteer = 0;
        rearSteer = 0;
    }
    else
        speed = TowardZero(speed, kCoastLoss);
    frontAngle = TowardZero(frontAngle, 1.0f);
    rearAngle = TowardZero(rearAngle, 1.0f);
}

// The step applies per call, not per tick. With both flags set over lower ground, 500 rises to 510
// and sinks back to 500.
float FlightSteering::Climb(float height, bool rise, bool sink, float ground)
{
    if (rise)
        height = std::min(height + kClimbStep, kCeiling);
    if (sink)
        height = ground >= height ? ground : height - kClimbStep;
    return height;
}

SteeringCase FlightSteering::Steer(const SteeringKeys& keys, int32_t buildTicks, int32_t bankTicks)
{
    // Only this case turns the body; A or D without W banks the ship but leaves its heading alone.
    if (keys.forward && (keys.left || keys.right))
    {
        const int32_t step = keys.left ? -bankTicks : bankTicks;
        buildUp += buildTicks;
        speed = Speed(buildUp, false, kTopSpeed);
        bankAngle = Accumulate(bankSteer, step, kBankSteps, kBankLimit);
        bodyTurn = Turn(turnSteer, step, bodyTurn);
        return SteeringCase::Diagonal;
    }
    if (keys.forward)
    {
        bankAngle = TowardZero(bankAngle, 1.0f);
        bankSteer = TowardZero(bankSteer, bankTicks);
    }
    else if (keys.left || keys.right)
        bankAngle = Accumulate(bankSteer, keys.left ? -bankTicks : bankTicks, kBankSteps, kBankLimit);
    else
        return SteeringCase::None;
    // Forward flight and strafing share one build-up that S does not reduce; the caller picks the
    // direction of the push.
    buildUp += buildTicks;
    speed = Speed(buildUp, true, kTopSpeed);
    return SteeringCase::Straight;
}

void FlightSteering::Coast()
{
    // A speed of 50 falls to 30, and 20 or less stops at once.
    speed = std::abs(speed) <= kCoastLoss ? 0 : TowardZero(speed, kCoastLoss);
    bankAngle = TowardZero(bankAngle, 1.0f);
}
