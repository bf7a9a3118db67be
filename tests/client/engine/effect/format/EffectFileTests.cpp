/*
 * Writes effect files as hexadecimal text, has them read and checks which bytes land in which
 * field. Track makes a track whose key frame is the number of its field, so FieldsOf turns a body
 * into numbers that run in sequence if the reader kept the order. Read puts the file header before
 * the elements, and ReadBody an element header before a single body. Other tests cover values
 * between keys and files with damage.
 */
#include "client/engine/effect/format/EffectFile.h"
#include "common/base/Format.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

using test::Hex;

namespace
{
/// A track of one key, at the frame that tells which field of the body it is.
std::string Track(int field, int valueSize)
{
    // A 16-bit count of one key, its 16-bit frame and a value of zeros: Track(3, 4) is 01 00 03 00
    // and four zero bytes.
    return Format(" 0100 %02X00 00*%d ", field, valueSize);
}

std::string FloatTracks(int firstField, int lastField)
{
    std::string text;
    for (int field = firstField; field <= lastField; ++field)
        text += Track(field, 4);
    return text;
}

EffectFile Read(const std::string& elements, int count = 1)
{
    // The header holds 30, 33, the float 1 and a 16-bit element count. The callback tells the
    // reader how many parts a mesh file has, so a mesh body here needs two part records.
    return ReadEffectFile(Hex(Format("1E000000 21000000 0000803F %02X00 ", count) + elements),
                          [](const std::string&) { return 2; });
}

template <class Body>
Body ReadBody(int kind, const std::string& body)
{
    // The name is empty. If the element is missing or holds another kind of body, at or get throws
    // and the test fails.
    return std::get<Body>(Read(Format("%02X00 00 00*8 ", kind) + body).elements.at(0).body);
}

template <class... Tracks>
std::vector<int> FieldsOf(const Tracks&... tracks)
{
    return {tracks.Keys()[0].frame...};
}

// These strings are built from one another at startup, so each must stay below the ones it uses.
const std::string kBlend = " 02000000 06000000 ";
const std::string kPlace = Track(1, 16) + Track(2, 12);
const std::string kSprite =
    "0300 0A 'fx\\a.tga' 0000 03000000 09000000  01000000" + kBlend + kPlace + FloatTracks(3, 10);
} // namespace

TEST(KeyframeTrack, HoldsAfterItsKeysAndExtrapolatesBeforeThem)
{
    // The first key is out of order, and no expected value comes from it. Frame 5 follows the line
    // between the other two backwards: 100 - 5 * 10 = 50.
    const FloatTrack track{{20, 7}, {10, 100}, {20, 200}};
    for (const auto& [frame, expected] : {std::pair{5.0f, 50.0f}, {10.5f, 105}, {20, 200}, {25, 200}})
    {
        float value = 0;
        EXPECT_TRUE(track.Interpolate(frame, value));
        EXPECT_FLOAT_EQ(value, expected) << frame;
    }

    uint32_t color = 0;
    EXPECT_TRUE((ColorTrack{{0, 0}, {2, 0xFFFFFFFF}}.Interpolate(1, color)));
    // Half of 0xFF is 127.5, which is cut to 0x7F in each channel.
    EXPECT_EQ(color, 0x7F7F7F7Fu);
    EXPECT_FALSE(ColorTrack().Interpolate(0, color));
}

TEST(EffectFile, ReadsEachKindsFieldsInTheirOrder)
{
    using testing::ElementsAre;

    const EffectFile file = Read(kSprite);
    EXPECT_THAT(file, testing::FieldsAre(30, 33, 1, testing::SizeIs(1), false));
    // The name's length of 10 includes two zero bytes; they are gone, and so is the folder.
    EXPECT_EQ(file.elements.at(0).textureName, "a.tga");
    const auto& [look, width, height] = std::get<SpriteBody>(file.elements[0].body);
    EXPECT_TRUE(look.atlas && look.blend.source == 2 && look.blend.destination == 6);
    EXPECT_THAT(FieldsOf(look.rotation, look.offset, look.color, width, height, look.u0, look.v0, look.u1, look.v1,
                         look.atlasFrame),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));

    const auto plane = ReadBody<PlaneBody>(1, "00*4" + kBlend + "01000000" + kPlace + FloatTracks(3, 10));
    EXPECT_TRUE(plane.axial && !plane.look.atlas);
    EXPECT_THAT(FieldsOf(plane.look.color, plane.width, plane.height, plane.look.atlasFrame), ElementsAre(3, 4, 5, 10));

    const auto tube = ReadBody<CylinderBody>(2, "00*4" + kBlend + kPlace + "07000000" + FloatTracks(3, 12));
    EXPECT_EQ(tube.segments, 7);
    EXPECT_THAT(
        FieldsOf(tube.look.color, tube.upperHeight, tube.upperRadius, tube.lowerDepth, tube.lowerRadius, tube.look.u0),
        ElementsAre(3, 4, 5, 6, 7, 8));

    // The upper flags are 1, 0, 1 and the lower ones 0, 1, 0, so a flag taken from the slot next
    // to it would show.
    const auto ball = ReadBody<SphereBody>(4, "00*4" + kBlend + kPlace +
                                                  "08000000 04000000  01000000 00*4 01000000  00*4 01000000 00*4" +
                                                  FloatTracks(3, 12));
    EXPECT_THAT(std::tuple(ball.segments, ball.rings), testing::FieldsAre(8, 4));
    EXPECT_THAT(ball.upper, testing::FieldsAre(true, false, true, testing::_));
    EXPECT_THAT(ball.lower, testing::FieldsAre(false, true, false, testing::_));
    EXPECT_THAT(
        FieldsOf(ball.look.color, ball.heightFactor, ball.radius, ball.upper.extent, ball.lower.extent, ball.look.u0),
        ElementsAre(3, 4, 5, 6, 7, 8));

    // The floats run from 1 to 8, with the shape after the fifth and the box's two zeros after the
    // sixth.
    const auto p = ReadBody<ParticleBody>(
        0, "00*4" + kBlend + "0000803F 00000040 00004040 00008040 0000A040 02000000 0000C040 00*8 0000E040 00000041" +
               kPlace + FloatTracks(3, 6) + Track(7, 12) + Track(8, 16) + FloatTracks(9, 11));
    EXPECT_THAT((std::vector{p.variance, p.life, p.lifeVariance, p.spin, p.frameRate, p.boxSize.x, p.ringInnerRadius,
                             p.ringWidth}),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(p.shape, EmitterShape::Ring);
    EXPECT_THAT(FieldsOf(p.emission, p.opacity, p.speed, p.spread, p.acceleration, p.emissionRotation, p.width,
                         p.height, p.color),
                ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11));

    // A mesh has no atlas flag. Finding 3 and 4 in the second part shows that the first was read
    // at its full length.
    const auto mesh =
        ReadBody<MeshBody>(5, kBlend + "06 'a.gem' 00" + Track(1, 4) + "00*8" + Track(2, 4) + "03000000 04000000");
    EXPECT_EQ(mesh.fileName, "a.gem");
    EXPECT_THAT(mesh.parts.at(1), testing::FieldsAre(testing::_, 3, 4));
}

TEST(EffectFile, KeepsTheElementsBeforeTheDamage)
{
    // Kind 6 is unknown and sets the last flag. A known kind whose data stops before its tracks is
    // left out without setting it.
    EXPECT_THAT(Read(kSprite + "0600", 2), testing::FieldsAre(30, 33, 1, testing::SizeIs(1), true));
    EXPECT_THAT(Read(kSprite + "0300 00 00*20", 2), testing::FieldsAre(30, 33, 1, testing::SizeIs(1), false));
    // Fourteen zero bytes are a whole header without elements, so the callback may be empty; the
    // interval of 0 is raised to 1.
    EXPECT_EQ(ReadEffectFile(Hex("00*14"), {}).frameInterval, 1u);
}
