#include "client/gui/format/InterfaceSheets.h"

#include "client/gui/format/Skins.h"
#include "common/base/File.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/VxiWriter.h"

#include <set>

namespace sample
{
namespace
{
constexpr std::string_view kFolder = "Texture\\Interface\\NeoInterface";
constexpr int kSheetSize = 256;
constexpr int kSkinSize = 16;
constexpr uint32_t kSlate = 0xFF2A303C;
constexpr uint32_t kSteel = 0xFF66728A;

// TODO(E): paint the frames, buttons and scroll parts at the rectangles that the controls cut.
Image PaintSheet(std::string_view name)
{
    CCanvas sheet(kSheetSize, kSheetSize, kSlate);
    return sheet.CenteredText(sheet.Bounds(), name, kSteel).GetImage();
}

Image PaintSkin()
{
    CCanvas skin(kSkinSize, kSkinSize, kSlate);
    return skin.Frame(skin.Bounds(), kSteel).GetImage();
}

const Recipe kSheets([](CInstall& install) {
    for (const std::string_view name : kInterfaceSheets)
        install.Write(JoinPath(kFolder, name) + ".vxi", WriteVxi(PaintSheet(name)));
});

const Recipe kSkins([](CInstall& install) {
    std::set<std::string_view> written;
    for (const SkinFile& skin : kSkinFiles)
        if (written.insert(skin.path).second)
            install.Write(JoinPath(JoinPath(kFolder, kSkinFolder), skin.path), WriteVxi(PaintSkin()));
});

const Recipe kKeyMessages([](CInstall& install) {
    install.Write("KEYMSG.txt", "KEY1 = Hello!\r\nKEY2 = Thank you.\r\nKEY3 = Follow me.\r\n");
});
} // namespace
} // namespace sample
