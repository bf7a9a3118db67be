#pragma once

// The steering rules of the siege weapons and the drop ship, apart from the keys and the models they read and move.
// Counters grow by whole timer ticks; angles are degrees.

#include <cstdint>

/// Which steering keys a frame holds.
struct SteeringKeys
{
    bool forward = false; ///< W
    bool back = false;    ///< S
    bool left = false;    ///< A
    bool right = false;   ///< D
};

enum class SteeringCase
{
    None,     ///< Nothing steered: A or D alone, or no key.
    Straight, ///< W or S alone.
    Diagonal, ///< W or S with A or D.
};

/// A siege weapon on wheels: the front wheels steer, the body turns and the rear follows.
struct WheelSteering
{
    static constexpr float kTopSpeed = 155.0f;
    static constexpr int32_t kSteerLimit = 35;
    static constexpr float kFrontLimit = 15.0f;
    static constexpr float kRearLimit = 10.0f;
    static constexpr float kCoastLoss = 20.0f;

    /// One frame of the keys, with the wheel timer's and the 35-per-second timer's ticks.
    SteeringCase Steer(const SteeringKeys& keys, int32_t wheelTicks, int32_t steerTicks);
    /// A frame without steering: the wheels roll on, the speed runs down and the wheels straighten.
    void Coast();

    float speed = 1.0f; ///< Negative while reversing.
    float wheelAngle = 0;
    float frontAngle = 0;
    float rearAngle = 0;
    float bodyTurn = 0;
    int32_t wheelCounter = 0;
    int32_t buildUp = 0;
    int32_t frontSteer = 0;
    int32_t rearSteer = 0;
    int32_t turnSteer = 0;
};

/// The drop ship: it climbs and sinks, flies forward, strafes and banks.
struct FlightSteering
{
    static constexpr float kTopSpeed = 155.0f;
    static constexpr float kCeiling = 15000.0f;
    static constexpr float kClimbStep = 10.0f;
    static constexpr int32_t kBankSteps = 35;
    static constexpr float kBankLimit = 20.0f;
    static constexpr float kCoastLoss = 20.0f;

    /// The new height: rising to the ceiling, or sinking to no lower than the ground.
    static float Climb(float height, bool rise, bool sink, float ground);
    /// The first matching key case of a frame; S does nothing. A and D strafe.
    SteeringCase Steer(const SteeringKeys& keys, int32_t buildTicks, int32_t bankTicks);
    void Coast();

    float speed = 1.0f;
    float bankAngle = 0;
    float bodyTurn = 0;
    int32_t buildUp = 0;
    int32_t bankSteer = 0;
    int32_t turnSteer = 0;
};
