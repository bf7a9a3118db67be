// The pictures that cover the screen while a zone loads: one 800 x 600 picture per zone, cut into the nine files of
// the full-screen layout.

#include "client/gamedata/zone/ZoneTable.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/gui/ScreenArt.h"
#include "tools/sample/recipes/scene/ScreenPictures.h"
#include "tools/sample/recipes/script/LanguageScripts.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/VxiWriter.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace sample
{
namespace
{
constexpr std::string_view kFolder = "Texture\\Interface\\NeoInterface\\Loading";

constexpr std::array<std::string_view, kScreenPictureFiles> kFiles = {
    "Lz01.vxi", "Lz02.vxi", "Lz03.vxi", "Lz04_08_12.vxi", "Lz05.vxi", "Lz06.vxi", "Lz07.vxi", "Lz09_10.vxi", "Lz11.vxi",
};

// Zone 0 is current on every arrival at the character select, before the first entry into the world and after each
// return from it; the others are the sample's zones.
constexpr uint8_t kZones[] = {0, 1, 8, 9, 10, 15, 16, 100};

constexpr uint32_t kCaption = 0xFFE0C080;

/// The character select's: the login's own picture, so that the way from the login to the select is one place.
Image PaintSelectPicture()
{
    CCanvas picture(kScreenWidth, kScreenHeight);
    picture.Draw(0, 0, PaintLoginPicture());
    picture.CenteredText(Rect::At(2, 522, 800, 14), "LOADING", 0xA0000000, 2);
    picture.CenteredText(Rect::At(0, 520, 800, 14), "LOADING", kCaption, 2);
    return picture.GetImage();
}

Image PaintZonePicture(std::string_view name)
{
    CCanvas picture(kScreenWidth, kScreenHeight);
    picture.Fill(picture.Bounds(), VerticalGradient(0, 0xFF18304C, 600, 0xFF06080E));
    picture.Disc({400, 250}, 150, RadialGradient({400, 250}, 150, 0xC0E0B060, 0x00E0B060));
    picture.Frame(Rect::At(40, 40, 720, 520), 0xFFB99E6B, 2, 8);
    if (!name.empty())
        picture.CenteredText(Rect::At(0, 230, 800, 40), name, 0xFFFFFFFF, 4);
    picture.CenteredText(Rect::At(0, 480, 800, 20), "LOADING", kCaption, 2);
    return picture.GetImage();
}

/// The zone's name as the game names it, from the sample's texts; empty for a zone without a name.
std::string ZoneName(const std::map<int64_t, std::string>& texts, uint8_t zone)
{
    const std::optional<int> number = ZoneNameTextNumber(zone);
    if (!number)
        return {};
    const auto text = texts.find(*number);
    if (text == texts.end())
        throw std::runtime_error(Format("the texts do not name zone %d (text %d)", zone, *number));
    return ToUpper(text->second);
}

const Recipe kLoadingPictures([](CInstall& install) {
    const std::map<int64_t, std::string> texts = ReadSampleTexts(install);
    for (const uint8_t zone : kZones)
    {
        const Image picture = zone == 0 ? PaintSelectPicture() : PaintZonePicture(ZoneName(texts, zone));
        for (int file = 0; file < static_cast<int>(kFiles.size()); ++file)
            install.Write(Format("%s\\zone%d\\%s", kFolder, zone, kFiles[static_cast<size_t>(file)]),
                          WriteVxi(CutScreenPicture(picture, file)));
    }
});
} // namespace
} // namespace sample
