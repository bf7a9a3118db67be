#include "client/engine/graphics/format/UprightProfile.h"

#include "tools/sample/writers/V3SWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// A small fir: a trunk of radius 20 up to 400, and one tier, a cone of radius 200 from 100 up to 400 whose sides
/// have vertices only at its rim and its tip.
CUprightProfile SmallFir()
{
    sample::CMeshBuilder builder;
    builder.Part("trunk", "").Cylinder({0, 0, 0}, {0, 400, 0}, 20, 20, 8);
    builder.Part("tier", "").Cone({0, 100, 0}, 200, 300, 8);
    return CUprightProfile(ParseV3S(sample::WriteV3S(builder.Take(), V3SKind::Prelit)).value());
}

TEST(UprightProfile, ReachesAsFarAsTheFacesAtEachHeight)
{
    const CUprightProfile fir = SmallFir();
    EXPECT_NEAR(fir.ReachAt(50).value_or(0), 20, 0.01f);
    // The tier's rim, and halfway up its sides, where no vertex lies.
    EXPECT_NEAR(fir.ReachAt(101).value_or(0), 200, 0.01f);
    EXPECT_NEAR(fir.ReachAt(250).value_or(0), 100, 0.5f);
    EXPECT_FALSE(fir.ReachAt(-1));
    EXPECT_FALSE(fir.ReachAt(401));
    EXPECT_FALSE(CUprightProfile(V3SFile{}).ReachAt(0));
}

TEST(UprightProfile, ASegmentMeetsItWhereItComesNearerThanTheReachAtItsHeight)
{
    const CUprightProfile fir = SmallFir();
    const struct
    {
        const char* name;
        CVector3 start;
        CVector3 end;
        float lean;
        bool meets;
    } cases[] = {
        {"down through the tier to one under it", {600, 300, 0}, {50, 60, 0}, 0, true},
        {"down past the tier's rim to one beyond it", {600, 300, 0}, {300, 60, 0}, 0, false},
        {"under the tier, short of the trunk", {600, 60, 0}, {50, 60, 0}, 0, false},
        {"level through the trunk", {-300, 50, 0}, {300, 50, 0}, 0, true},
        {"level beside the trunk", {-300, 50, 22}, {300, 50, 22}, 0, false},
        {"level beside the trunk as far as it leans", {-300, 50, 22}, {300, 50, 22}, 0.06f, true},
        {"over the tip", {-300, 450, 0}, {300, 450, 0}, 0, false},
        {"upright under the tier", {150, 0, 0}, {150, 90, 0}, 0, false},
        {"upright into the tier", {150, 0, 0}, {150, 120, 0}, 0, true},
        {"from below the mesh to above it, beside it", {300, -100, 0}, {300, 600, 0}, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fir.MeetsSegment(c.start, c.end, c.lean), c.meets) << c.name;
    EXPECT_FALSE(CUprightProfile().MeetsSegment({-300, 0, 0}, {300, 0, 0}));
}
} // namespace
