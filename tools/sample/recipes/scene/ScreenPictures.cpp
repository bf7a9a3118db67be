#include "tools/sample/recipes/scene/ScreenPictures.h"

#include "tools/sample/writers/Canvas.h"

#include <array>

namespace sample
{
namespace
{
/// Where each piece of a file comes from in the whole picture: the file, its place in it, and the picture's part.
struct Piece
{
    int file;
    int x;
    int y;
    Rect source;
};

// File 3 holds the right-hand 32-pixel column of all three rows side by side; file 7 two bottom bands one above the
// other.
constexpr std::array<Piece, 12> kPieces = {{
    {0, 0, 0, Rect::At(0, 0, 256, 256)},
    {1, 0, 0, Rect::At(256, 0, 256, 256)},
    {2, 0, 0, Rect::At(512, 0, 256, 256)},
    {3, 0, 0, Rect::At(768, 0, 32, 256)},
    {4, 0, 0, Rect::At(0, 256, 256, 256)},
    {5, 0, 0, Rect::At(256, 256, 256, 256)},
    {6, 0, 0, Rect::At(512, 256, 256, 256)},
    {3, 32, 0, Rect::At(768, 256, 32, 256)},
    {7, 0, 0, Rect::At(0, 512, 256, 88)},
    {7, 0, 88, Rect::At(256, 512, 256, 88)},
    {8, 0, 0, Rect::At(512, 512, 256, 88)},
    {3, 64, 0, Rect::At(768, 512, 32, 88)},
}};

constexpr std::array<std::pair<int, int>, kScreenPictureFiles> kFileSizes = {{
    {256, 256},
    {256, 256},
    {256, 256},
    {96, 256},
    {256, 256},
    {256, 256},
    {256, 256},
    {256, 176},
    {256, 88},
}};
} // namespace

Image CutScreenPicture(const Image& picture, int file)
{
    const auto [width, height] = kFileSizes[static_cast<size_t>(file)];
    Image piece(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0xFF000000);
    for (const Piece& part : kPieces)
    {
        if (part.file != file)
            continue;
        for (int y = 0; y < part.source.Height(); ++y)
            for (int x = 0; x < part.source.Width(); ++x)
                piece.At(static_cast<uint32_t>(part.x + x), static_cast<uint32_t>(part.y + y)) =
                    picture.At(static_cast<uint32_t>(part.source.left + x), static_cast<uint32_t>(part.source.top + y));
    }
    return piece;
}
} // namespace sample
