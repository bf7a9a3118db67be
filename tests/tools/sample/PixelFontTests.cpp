#include "tools/sample/writers/Canvas.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{
/// The first and last rows that hold ink, counted from where the text was drawn.
struct InkRows
{
    int top = -1;
    int bottom = -1;

    bool operator==(const InkRows&) const = default;
    friend void PrintTo(const InkRows& rows, std::ostream* out)
    {
        *out << "rows " << rows.top << " to " << rows.bottom;
    }
};

InkRows InkRowsOf(const std::string& text, int scale)
{
    constexpr int kRoom = 40;
    sample::CCanvas canvas(static_cast<int>(text.size()) * 6 * scale, kRoom);
    canvas.Text(0, 0, text, 0xFFFFFFFFu, scale);
    const Image& image = canvas.GetImage();
    InkRows rows;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (image.At(x, y) != 0)
            {
                rows.top = rows.top < 0 ? static_cast<int>(y) : rows.top;
                rows.bottom = static_cast<int>(y);
            }
    return rows;
}

TEST(PixelFont, LettersWithTailsHangBelowTheLineOthersStandOnIt)
{
    struct Case
    {
        const char* text;
        int scale;
        InkRows rows;
    };
    // The line is 7 dots from a capital's top to its foot; small letters start 2 dots down; tails go 2 below.
    const Case cases[] = {
        {"H", 1, {0, 6}}, {"1", 1, {0, 6}}, {"aceos", 1, {2, 6}}, {"g", 1, {2, 8}},     {"p", 1, {2, 8}},
        {"q", 1, {2, 8}}, {"y", 1, {2, 8}}, {"j", 1, {0, 8}},     {"page", 2, {4, 17}}, {"ace", 2, {4, 13}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(InkRowsOf(test.text, test.scale), test.rows) << test.text << " at " << test.scale;
}
} // namespace
