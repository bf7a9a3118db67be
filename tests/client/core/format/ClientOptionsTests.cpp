/*
 * Tests the option record by itself, without files or game state: parsing, writing back and
 * deriving switches from bits.
 */
#include "client/core/format/ClientOptions.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace
{
TEST(ClientOptions, RecordReadsTwelveLittleEndianWords)
{
    const Bytes bytes = test::Hex("00 00 00 00 01 00 00 00 03 00 00 00 0C 00 00 00 1F 00 00 00 00 00 00 00 "
                                  "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 3F 00 00 00 00 00 00 80 3F");
    const std::optional<ClientOptions> options = ParseClientOptions(bytes);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->tips, 0);
    EXPECT_EQ(options->overlays, 3u);
    EXPECT_EQ(options->effectRelations, 12u);
    EXPECT_EQ(options->effectMute, 1);
    EXPECT_EQ(options->musicMute, 1);
    EXPECT_EQ(options->effectVolume, 0.5f);
    EXPECT_EQ(options->ambienceVolume, 0.0f);
    // Writing the parsed record must give back the same 48 bytes, so no word may be lost, even
    // those not checked one by one above.
    EXPECT_EQ(test::ToHex(SerializeClientOptions(*options)), test::ToHex(bytes));
    // One byte short, the record is refused as a whole rather than read in part.
    EXPECT_FALSE(ParseClientOptions(ByteView(bytes).first(47)));
}

TEST(ClientOptions, EffectSwitchesFollowTheirBits)
{
    EXPECT_EQ(DeriveEffectSwitches(4), (EffectSwitches{.neutral = true}));
    EXPECT_EQ(DeriveEffectSwitches(3), (EffectSwitches{.friendlyAlso = true, .own = true, .friendly = true}));
    // 0xA0 has bits 5 and 7 set. The low four bits belong to the first switch and the next four to
    // the second, so its entries 1 and 3 are on.
    EXPECT_EQ(DeriveStatusEffectSwitches(0xA0), (StatusEffectSwitches{{}, {false, true, false, true}}));
}

} // namespace
