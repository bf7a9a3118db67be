#include "client/gui/format/InterfaceSheets.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/Skins.h"
#include "common/base/File.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/gui/ControlArt.h"
#include "tools/sample/recipes/gui/HudArt.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/VxiWriter.h"

#include <set>

namespace sample
{
namespace
{
constexpr std::string_view kFolder = "Texture\\Interface\\NeoInterface";
constexpr int kSheetSize = 256;

class CSheet
{
public:
    CSheet() : m_canvas(kSheetSize, kSheetSize) {}

    const Image& GetImage() const { return m_canvas.GetImage(); }
    void Put(const SheetRect& rect, const Image& picture) { m_canvas.Draw(rect.left, rect.top, picture); }

    void PutStates(const StateRects& rects, auto paint)
    {
        // A rectangle that serves two states is painted for the first.
        for (int state = 3; state >= 0; --state)
            Put(rects[state], paint(rects[state].Width(), rects[state].Height(), state));
    }

    void Label(const SheetRect& rect, std::string_view name)
    {
        Put(rect, PaintLabel(rect.Width(), rect.Height(), name));
    }

private:
    CCanvas m_canvas;
};

/// The sheets that no standard control cuts from keep a label, for the windows that will.
Image PaintPlainSheet(std::string_view name)
{
    CSheet sheet;
    sheet.Label({0, 0, kSheetSize, kSheetSize}, name);
    return sheet.GetImage();
}

Image PaintMainSheet()
{
    CSheet sheet;
    sheet.Label({0, 30, 200, 120}, kInterfaceSheets[kMainSheet]);
    sheet.PutStates(kCloseButtonRects, PaintCloseButton);
    return sheet.GetImage();
}

Image PaintControlSheet()
{
    CSheet sheet;
    const Image frame = PaintFrameBox();
    sheet.Put({0, 0, 256, 52}, frame);
    sheet.Label({0, 60, 256, 150}, kInterfaceSheets[kControlSheet]);

    for (const TabRow& row : kTabRows)
    {
        for (const int state : {0, 2, 1})
        {
            const SheetRect rect = *TabRect(row.widthClass, state);
            sheet.Put(rect, PaintTab(rect.Width(), rect.Height(), state));
        }
    }
    sheet.PutStates(kScrollUpRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 0, state); });
    sheet.PutStates(kScrollDownRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 2, state); });
    sheet.Put(kScrollThumbRect, PaintThumb(kScrollThumbRect.Width(), kScrollThumbRect.Height(), 0));
    for (const int state : {0, 1, 4, 5})
        sheet.Put(kCheckBoxRects[state], PaintCheckBox(kCheckBoxRects[state].Width(), state));
    sheet.PutStates(kCandidateLeftRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 3, state); });
    sheet.PutStates(kCandidateRightRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 1, state); });
    return sheet.GetImage();
}

Image PaintButtonSheet()
{
    CSheet sheet;
    sheet.Label({100, 150, 256, 250}, kInterfaceSheets[kButtonSheet]);
    for (int widthClass = 2; widthClass <= 6; ++widthClass)
        sheet.PutStates(ButtonStateRects(widthClass), PaintButtonFace);
    return sheet.GetImage();
}

Image PaintStandardSheet(int number)
{
    switch (number)
    {
    case kMainSheet:
        return PaintMainSheet();
    case kControlSheet:
        return PaintControlSheet();
    case kButtonSheet:
        return PaintButtonSheet();
    default:
        return PaintPlainSheet(kInterfaceSheets[number]);
    }
}

Image PaintSheet(int number)
{
    return PaintHudParts(number, PaintStandardSheet(number));
}

/// The state of a skin's picture, by the file's name.
int SkinState(std::string_view path)
{
    if (path.find("DOWN") != std::string_view::npos)
        return 1;
    if (path.find("OVER") != std::string_view::npos || path.find("ENTER") != std::string_view::npos)
        return 2;
    if (path.find("DISABLE") != std::string_view::npos || path.find("DISIBLE") != std::string_view::npos)
        return 3;
    return 0;
}

bool Has(std::string_view path, std::string_view part)
{
    return path.find(part) != std::string_view::npos;
}

/// Every skin is as large as the sample's first ones were, which the controls' tests measure; the small buttons are as
/// large as a list's arrows, so that the arrows and the thumb that they stand for lie apart.
Image PaintSkin(std::string_view path)
{
    constexpr int kSkinSize = 16;
    constexpr int kSmallButtonSize = 13;
    const int state = SkinState(path);
    if (Has(path, "CLOSE_BUTTON"))
        return PaintCloseButton(kSkinSize, kSkinSize, state);
    if (Has(path, "Caption_Mini"))
        return PaintArrowButton(kSkinSize, kSkinSize, 2, state);
    if (Has(path, "Combo_Button"))
        return PaintArrowButton(kSkinSize, kSkinSize, 2, state);
    if (Has(path, "CheckBox_Checked"))
        return PaintCheckBox(kSkinSize, 1);
    if (Has(path, "CheckBox_Check"))
        return PaintCheckBox(kSkinSize, 0);
    if (Has(path, "Small_Button"))
        return PaintArrowButton(kSmallButtonSize, kSmallButtonSize, -1, state);
    if (Has(path, "BUTTON"))
        return PaintButtonFace(kSkinSize, kSkinSize, state);
    if (Has(path, "tab") || Has(path, "TAB"))
        return PaintTab(kSkinSize, kSkinSize, Has(path, "open") || Has(path, "OPEN") ? 1 : 0);
    CCanvas line(kSkinSize, kSkinSize);
    return line.Fill({0, kSkinSize - 2, kSkinSize, kSkinSize - 1}, 0xFFB99E6B).GetImage();
}

/// The message boxes' own texture: a framed panel, stretched the way the boxes stretch the frame.
Image PaintMessageBoxTexture()
{
    const Image frame = PaintFrameBox();
    const uint32_t middle = static_cast<uint32_t>(kFrameMiddleRect.top);
    const uint32_t bottomRows = static_cast<uint32_t>(kFrameBottomRect.Height());
    Image texture(kSheetSize, kSheetSize);
    for (uint32_t y = 0; y < texture.height; ++y)
    {
        const uint32_t source = y < middle                         ? y
                                : y >= texture.height - bottomRows ? y - texture.height + frame.height
                                                                   : middle + (y - middle) % 5;
        for (uint32_t x = 0; x < texture.width; ++x)
            texture.At(x, y) = frame.At(x, source);
    }
    return texture;
}

const Recipe kSheets([](CInstall& install) {
    for (int number = 0; number < std::ssize(kInterfaceSheets); ++number)
        install.Write(JoinPath(kFolder, kInterfaceSheets[number]) + ".vxi", WriteVxi(PaintSheet(number)));
});

const Recipe kSkins([](CInstall& install) {
    std::set<std::string_view> written;
    for (const SkinFile& skin : kSkinFiles)
        if (written.insert(skin.path).second)
            install.Write(JoinPath(JoinPath(kFolder, kSkinFolder), skin.path), WriteVxi(PaintSkin(skin.path)));
});

const Recipe kMessageBoxTexture([](CInstall& install) {
    WriteTexture(install, "Interface\\GUIMsgBox.dds", PaintMessageBoxTexture(), PixelFormat::A8R8G8B8, MipLevels::One);
});

const Recipe kKeyMessages([](CInstall& install) {
    install.Write("KEYMSG.txt", "KEY1 = Hello!\r\nKEY2 = Thank you.\r\nKEY3 = Follow me.\r\n");
});
} // namespace
} // namespace sample
