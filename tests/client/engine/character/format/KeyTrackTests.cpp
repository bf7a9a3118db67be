/*
 * Samples hand-made key tracks at chosen frames and checks the interpolated position or rotation,
 * and the key index and fraction returned.
 */
#include "client/engine/character/format/KeyTrack.h"

#include <gmock/gmock.h>

TEST(KeyTrack, InterpolatesBetweenKeysAndHoldsBeyondThem)
{
    const KeyTrack track{.positions = {{.frame = 10, .value = {1, 0, 0}},
                                       {.frame = 20, .value = {3, 0, 0}},
                                       {.frame = 24, .value = {7, 0, 0}}}};
    const CQuaternion untouched{1, 0, 0, 0};
    // Frame 15 is halfway from 1 to 3, giving 2; frame 21 is a quarter from 3 to 7, giving 4.
    for (const auto& [frame, x] : {std::pair(0.0f, 1.0f), {10, 1}, {15, 2}, {20, 3}, {21, 4}, {24, 7}, {99, 7}})
    {
        CVector3 position;
        CQuaternion rotation = untouched;
        SampleVec3Track(track, frame, position, rotation);
        EXPECT_EQ(position.x, x) << frame;
        EXPECT_EQ(rotation, untouched);
    }
}

TEST(KeyTrack, TurnsEvenlyAndReportsItsPlace)
{
    const KeyTrack track{
        .rotations = {{.frame = 0}, {.frame = 4}, {.frame = 8, .value = QuaternionFromAxisAngle(kAxisY, 2)}}};
    CVector3 position;
    CQuaternion rotation;
    // Frame 5 is a quarter past key 1, so the turn is 2 * 0.25 = 0.5 radians and y is the sine of
    // half that.
    EXPECT_THAT(SampleVec3Track(track, 5, position, rotation), testing::FieldsAre(1, 0.25f));
    EXPECT_NEAR(rotation.y, std::sin(0.25f), 1e-6);
}
