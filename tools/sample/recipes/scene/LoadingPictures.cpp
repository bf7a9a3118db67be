// The pictures that cover the screen while a zone loads: one 800 x 600 picture per zone, cut into the nine files of
// the full-screen layout.

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/VxiWriter.h"

#include <array>

namespace sample
{
namespace
{
constexpr std::string_view kFolder = "Texture\\Interface\\NeoInterface\\Loading";

/// Where each piece of a file comes from in the whole picture: the file, its place in it, and the picture's part.
struct Piece
{
    int file;
    int x;
    int y;
    Rect source;
};

constexpr std::array<std::string_view, 9> kFiles = {
    "Lz01.vxi", "Lz02.vxi", "Lz03.vxi", "Lz04_08_12.vxi", "Lz05.vxi", "Lz06.vxi", "Lz07.vxi", "Lz09_10.vxi", "Lz11.vxi",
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

constexpr std::array<std::pair<int, int>, 9> kFileSizes = {{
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

Image PaintPicture(int zone)
{
    CCanvas picture(800, 600);
    picture.Fill(picture.Bounds(), VerticalGradient(0, 0xFF18304C, 600, 0xFF06080E));
    picture.Disc({400, 250}, 150, RadialGradient({400, 250}, 150, 0xC0E0B060, 0x00E0B060));
    picture.Frame(Rect::At(40, 40, 720, 520), 0xFFB99E6B, 2, 8);
    picture.CenteredText(Rect::At(0, 230, 800, 40), Format("ZONE %d", zone), 0xFFFFFFFF, 4);
    picture.CenteredText(Rect::At(0, 480, 800, 20), "LOADING", 0xFFE0C080, 2);
    return picture.GetImage();
}

Image Cut(const Image& picture, int file)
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

// Zone 0 is current before the first entry into the world; the others are the sample's zones.
const Recipe kLoadingPictures([](CInstall& install) {
    for (const int zone : {0, 1, 8, 9, 15})
    {
        const Image picture = PaintPicture(zone);
        for (int file = 0; file < static_cast<int>(kFiles.size()); ++file)
            install.Write(Format("%s\\zone%d\\%s", kFolder, zone, kFiles[static_cast<size_t>(file)]),
                          WriteVxi(Cut(picture, file)));
    }
});
} // namespace
} // namespace sample
