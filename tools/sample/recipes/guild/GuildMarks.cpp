// The bitmaps of the guild mark window: a mark that it offers, and one of the wrong size that it refuses.

#include "client/engine/graphics/format/BmpFile.h"
#include "tools/sample/Recipe.h"

namespace sample
{
namespace
{
/// A flame on a dark field, leaning to the right, so that a mark turned or mirrored shows at once.
Image PaintMark()
{
    Image mark(18, 12, 0xFF1A2440);
    for (uint32_t x = 0; x < 18; ++x)
        mark.At(x, 0) = 0xFFFF0000;
    for (uint32_t y = 0; y < 12; ++y)
        mark.At(0, y) = 0xFF00FF00;
    for (uint32_t y = 2; y < 11; ++y)
        for (uint32_t x = 4 + (11 - y) / 2; x < 9 + (11 - y); ++x)
            mark.At(x, y) = y < 6 ? 0xFFFFD040 : 0xFFFF7020;
    mark.At(17, 11) = 0xFF0000FF;
    return mark;
}

const Recipe kGuildMarks([](CInstall& install) {
    install.Write("GuildBMP\\Flame.BMP", WriteBmp(PaintMark()));
    install.Write("GuildBMP\\Banner.BMP", WriteBmp(Image(20, 12, 0xFF808080)));
});
} // namespace
} // namespace sample
