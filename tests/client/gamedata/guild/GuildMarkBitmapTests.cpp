#include "client/gamedata/guild/GuildMarkBitmap.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace
{
/// The two headers of a bitmap file whose pixels follow at once, in the notation of test::Hex().
std::string Headers(const std::string& width, const std::string& height, const std::string& depth)
{
    return "'BM' 00000000 00000000 36000000 28000000 " + width + " " + height + " 0100 " + depth + " 00*24";
}

/// A bitmap of 18 x 12 in 24 bits with zero pixels and the header's fields as given.
Bytes Bitmap(const std::string& width = "12000000", const std::string& height = "0C000000",
             const std::string& depth = "1800")
{
    Bytes file = test::Hex(Headers(width, height, depth));
    file.resize(54 + 12 * 56);
    return file;
}

TEST(GuildMarkBitmap, AStoredLineBecomesThePictureLineCountedFromTheBottom)
{
    Bytes file = Bitmap();
    constexpr size_t kPixels = 54;
    constexpr size_t kLine = 56;
    // The first stored line is the bottom: blue, green, red, white, and a grey that loses its low bits.
    const Bytes bottom = test::Hex("FF0000 00FF00 0000FF FFFFFF 0F1F2F");
    std::copy(bottom.begin(), bottom.end(), file.begin() + kPixels);
    // The last stored line is the top; its padding bytes are never pixels.
    file[kPixels + 11 * kLine] = 0x08;
    file[kPixels + 11 * kLine + 54] = 0xFF;
    file[kPixels + 11 * kLine + 55] = 0xFF;

    const auto parsed = ParseGuildMarkBitmap(file);
    ASSERT_TRUE(std::holds_alternative<GuildMarkImage>(parsed));
    const GuildMarkImage& mark = std::get<GuildMarkImage>(parsed);
    EXPECT_TRUE(mark.present);
    constexpr size_t kBottom = 11 * 18;
    EXPECT_EQ(mark.pixels[kBottom + 0], 0x001F);
    EXPECT_EQ(mark.pixels[kBottom + 1], 0x07E0);
    EXPECT_EQ(mark.pixels[kBottom + 2], 0xF800);
    EXPECT_EQ(mark.pixels[kBottom + 3], 0xFFFF);
    EXPECT_EQ(mark.pixels[kBottom + 4], 0x28E1);
    EXPECT_EQ(mark.pixels[0], 0x0001);
    EXPECT_EQ(mark.pixels[17], 0x0000);
    EXPECT_EQ(mark.pixels[18], 0x0000) << "the padding of the top line is not the next line's first pixel";
}

TEST(GuildMarkBitmap, AFileThatCannotBeAMarkSaysWhy)
{
    Bytes notBitmap = Bitmap();
    notBitmap[0] = 'X';
    Bytes cut = Bitmap();
    cut.resize(cut.size() - 1);
    const struct
    {
        const char* what;
        Bytes file;
        GuildMarkBitmapError error;
    } kCases[] = {
        {"19 wide", Bitmap("13000000"), GuildMarkBitmapError::WrongSize},
        {"13 high", Bitmap("12000000", "0D000000"), GuildMarkBitmapError::WrongSize},
        {"top line first", Bitmap("12000000", "F4FFFFFF"), GuildMarkBitmapError::WrongSize},
        {"8 bits", Bitmap("12000000", "0C000000", "0800"), GuildMarkBitmapError::WrongDepth},
        {"32 bits", Bitmap("12000000", "0C000000", "2000"), GuildMarkBitmapError::WrongDepth},
        {"not BM", notBitmap, GuildMarkBitmapError::NotABitmap},
        {"one pixel byte short", cut, GuildMarkBitmapError::Unreadable},
        {"only a file header", test::Hex("'BM' 00*12"), GuildMarkBitmapError::Unreadable},
        {"empty", Bytes{}, GuildMarkBitmapError::Unreadable},
    };
    for (const auto& c : kCases)
    {
        const auto parsed = ParseGuildMarkBitmap(c.file);
        ASSERT_TRUE(std::holds_alternative<GuildMarkBitmapError>(parsed)) << c.what;
        EXPECT_EQ(std::get<GuildMarkBitmapError>(parsed), c.error) << c.what;
    }
}
} // namespace
