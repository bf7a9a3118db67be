// The pictures that cover the screen while a zone loads: one 800 x 600 picture per zone, cut into the nine files of
// the full-screen layout.

#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/scene/ScreenPictures.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/VxiWriter.h"

#include <array>

namespace sample
{
namespace
{
constexpr std::string_view kFolder = "Texture\\Interface\\NeoInterface\\Loading";

constexpr std::array<std::string_view, kScreenPictureFiles> kFiles = {
    "Lz01.vxi", "Lz02.vxi", "Lz03.vxi", "Lz04_08_12.vxi", "Lz05.vxi", "Lz06.vxi", "Lz07.vxi", "Lz09_10.vxi", "Lz11.vxi",
};

Image PaintPicture(int zone)
{
    CCanvas picture(kScreenWidth, kScreenHeight);
    picture.Fill(picture.Bounds(), VerticalGradient(0, 0xFF18304C, 600, 0xFF06080E));
    picture.Disc({400, 250}, 150, RadialGradient({400, 250}, 150, 0xC0E0B060, 0x00E0B060));
    picture.Frame(Rect::At(40, 40, 720, 520), 0xFFB99E6B, 2, 8);
    picture.CenteredText(Rect::At(0, 230, 800, 40), Format("ZONE %d", zone), 0xFFFFFFFF, 4);
    picture.CenteredText(Rect::At(0, 480, 800, 20), "LOADING", 0xFFE0C080, 2);
    return picture.GetImage();
}

// Zone 0 is current before the first entry into the world; the others are the sample's zones.
const Recipe kLoadingPictures([](CInstall& install) {
    for (const int zone : {0, 1, 8, 9, 15})
    {
        const Image picture = PaintPicture(zone);
        for (int file = 0; file < static_cast<int>(kFiles.size()); ++file)
            install.Write(Format("%s\\zone%d\\%s", kFolder, zone, kFiles[static_cast<size_t>(file)]),
                          WriteVxi(CutScreenPicture(picture, file)));
    }
});
} // namespace
} // namespace sample
