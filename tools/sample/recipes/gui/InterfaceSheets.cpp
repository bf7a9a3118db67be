/*
 * Paints the art of the standard interface and hands it to the install through recipes. Numbered
 * sheets are built in layers: a base picture chosen by number, then the head-up parts, then the
 * battle parts, and the result is stored as a .vxi file. Pieces are drawn separately at their own
 * size and copied to the rectangles that the client's format headers declare, so the art follows
 * those tables when they change. Single skin files are chosen by words in their path instead, and
 * the message box texture is stretched from the same frame picture that the control sheet holds.
 */
#include "client/gui/format/InterfaceSheets.h"

#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/Skins.h"
#include "common/base/File.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/recipes/gui/BattleArt.h"
#include "tools/sample/recipes/gui/ControlArt.h"
#include "tools/sample/recipes/gui/HudArt.h"
#include "tools/sample/recipes/gui/ScreenArt.h"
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

// One sheet in the making. Pictures are placed by the left and top of a rectangle alone, so a
// picture must already have the rectangle's size: a larger one would run over its neighbours.
class CSheet
{
public:
    CSheet() : m_canvas(kSheetSize, kSheetSize) {}

    const Image& GetImage() const { return m_canvas.GetImage(); }
    void Put(const SheetRect& rect, const Image& picture) { m_canvas.Draw(rect.left, rect.top, picture); }

    // Calls paint(width, height, state) for states 3 down to 0, so rects needs four entries. The
    // states are 0 normal, 1 pressed, 2 hovered and 3 disabled. If states 0 and 3 share a
    // rectangle, 3 is painted first and 0 then covers it.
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

// The label goes on first, so that the close buttons stay whole wherever the two overlap.
Image PaintMainSheet()
{
    CSheet sheet;
    sheet.Label({0, 30, 200, 120}, kInterfaceSheets[kMainSheet]);
    sheet.PutStates(kCloseButtonRects, PaintCloseButton);
    return sheet.GetImage();
}

/// A small button with a plus or a minus on it.
Image PaintSignButton(int width, int height, bool plus, int state)
{
    CCanvas button(width, height, 0u);
    // Direction -1 is none of the four arrow directions, which run 0 up, 1 right, 2 down and 3
    // left, so the button's face can carry the sign instead.
    button.Draw(0, 0, PaintArrowButton(width, height, -1, state));
    const uint32_t sign = state == 3 ? 0xFFA0A0A0 : 0xFFF0E0B0;
    // The pressed sign moves one pixel right and down, to look pushed in.
    const int shift = state == 1 ? 1 : 0;
    const int cx = width / 2 + shift;
    const int cy = height / 2 + shift;
    // The bar is 12 wide and 3 high. The plus adds an upright 3 wide and 12 high across it,
    // shifted by the same amount.
    button.Fill({cx - 6, cy - 1, cx + 6, cy + 2}, sign);
    if (plus)
        button.Fill({cx - 1, cy - 6, cx + 2, cy + 6}, sign);
    return button.GetImage();
}

/// The mark of an attribute that suits a class: a gold diamond.
Image PaintSuitedMark(int width, int height)
{
    CCanvas mark(width, height, 0u);
    const float cx = static_cast<float>(width) / 2;
    const float cy = static_cast<float>(height) / 2;
    mark.Polygon({{cx, 2}, {static_cast<float>(width) - 4, cy}, {cx, static_cast<float>(height) - 2}, {4, cy}},
                 0xFFE0B040);
    return mark.GetImage();
}

// Gathers the parts that the standard controls cut: frame, sign buttons, tabs, scroll bar, check
// boxes and candidate arrows. The order matters where rectangles overlap, since a later piece
// covers an earlier one.
Image PaintControlSheet()
{
    CSheet sheet;
    const Image frame = PaintFrameBox();
    sheet.Put({0, 0, 256, 52}, frame);
    sheet.Label({160, 60, 256, 150}, kInterfaceSheets[kControlSheet]);
    sheet.PutStates(kPlusRects, [](int w, int h, int state) { return PaintSignButton(w, h, true, state); });
    sheet.PutStates(kMinusRects, [](int w, int h, int state) { return PaintSignButton(w, h, false, state); });
    sheet.Put(kSuitedMarkRect, PaintSuitedMark(kSuitedMarkRect.Width(), kSuitedMarkRect.Height()));

    for (const TabRow& row : kTabRows)
    {
        // The open tab, state 1, comes last, so it wins any pixels it shares with the others.
        // TabRect must yield a rectangle for these three states of each row, because its result is
        // dereferenced directly.
        for (const int state : {0, 2, 1})
        {
            const SheetRect rect = *TabRect(row.widthClass, state);
            sheet.Put(rect, PaintTab(rect.Width(), rect.Height(), state));
        }
    }
    sheet.PutStates(kScrollUpRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 0, state); });
    sheet.PutStates(kScrollDownRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 2, state); });
    sheet.Put(kScrollThumbRect, PaintThumb(kScrollThumbRect.Width(), kScrollThumbRect.Height(), 0));
    // Check boxes are painted for these four states alone, and the state number serves both as the
    // index of the rectangle and as the painter's argument.
    for (const int state : {0, 1, 4, 5})
        sheet.Put(kCheckBoxRects[state], PaintCheckBox(kCheckBoxRects[state].Width(), state));
    sheet.PutStates(kCandidateLeftRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 3, state); });
    sheet.PutStates(kCandidateRightRects, [](int w, int h, int state) { return PaintArrowButton(w, h, 1, state); });
    return sheet.GetImage();
}

/// A nation's sheet: its emblem, a shield in the nation's colour; the first also holds the banner of the badge.
Image PaintNationSheet(int number)
{
    constexpr uint32_t kColours[] = {0xFFB03A2E, 0xFF3E7A3A, 0xFF2E4E9A};
    // The number must be one of the three consecutive nation sheets, since its distance from the
    // first picks the colour: first + 2 gives index 2, the last entry.
    const uint32_t colour = kColours[number - kFirstNationSheet];
    CSheet sheet;
    sheet.Label({80, 0, kSheetSize, 100}, kInterfaceSheets[number]);
    const SheetRect& e = kNationEmblemRect;
    CCanvas emblem(e.Width(), e.Height(), 0u);
    const float w = static_cast<float>(e.Width());
    const float h = static_cast<float>(e.Height());
    const std::vector<CVector2> shield = {{2, 2}, {w - 2, 2}, {w - 2, h * 0.6f}, {w / 2, h - 2}, {2, h * 0.6f}};
    emblem.Polygon(shield, 0xFFD8B060);
    // The same shield drawn about five pixels further in, which leaves the gold one beneath
    // showing as a rim.
    const std::vector<CVector2> inner = {{7, 7}, {w - 7, 7}, {w - 7, h * 0.58f}, {w / 2, h - 10}, {7, h * 0.58f}};
    emblem.Polygon(inner, colour);
    emblem.Disc({w / 2, h * 0.4f}, w * 0.18f, 0xFFF0E0B0);
    sheet.Put(e, emblem.GetImage());
    if (number == kFirstNationSheet)
    {
        const SheetRect& b = kNationBannerRect;
        CCanvas banner(b.Width(), b.Height(), 0u);
        banner.RoundedRect(banner.Bounds(), 6, 0xC0301C10).Frame(banner.Bounds(), 0xFFD8B060, 2, 6);
        sheet.Put(b, banner.GetImage());
    }
    return sheet.GetImage();
}

/// The icon sheet: the channel list's load lights, lamps of green, amber and red, above the sheet's name.
Image PaintIconSheet()
{
    constexpr uint32_t kLampColours[] = {0xFF48C040, 0xFFE8B030, 0xFFD83028};
    CSheet sheet;
    sheet.Label({0, 20, kSheetSize, kSheetSize}, kInterfaceSheets[kChannelLightSheet]);
    // Each light rectangle takes the lamp colour of the same index, so the table may hold at most
    // three rectangles unless colours are added.
    for (size_t light = 0; light < kChannelLightRects.size(); ++light)
    {
        const SheetRect& rect = kChannelLightRects[light];
        CCanvas lamp(rect.Width(), rect.Height(), 0xFF201810u);
        // The small pale disc, 1.5 pixels up and left of the centre, is the lamp's highlight and
        // has to follow the coloured disc.
        lamp.Frame(lamp.Bounds(), 0xFF8A7048u)
            .Disc(lamp.Bounds().Center(), 4.0f, kLampColours[light])
            .Disc(lamp.Bounds().Center() - CVector2{1.5f, 1.5f}, 1.2f, 0xC0FFFFF0u);
        sheet.Put(rect, lamp.GetImage());
    }
    return sheet.GetImage();
}

// Width classes 2 to 6 each have their own four state rectangles, and all are filled by one
// painter that adapts to the size it is given.
Image PaintButtonSheet()
{
    CSheet sheet;
    sheet.Label({100, 150, 256, 250}, kInterfaceSheets[kButtonSheet]);
    for (int widthClass = 2; widthClass <= 6; ++widthClass)
        sheet.PutStates(ButtonStateRects(widthClass), PaintButtonFace);
    return sheet.GetImage();
}

// Gives the base picture of a sheet. A screen picture takes precedence over the cases below, and a
// number that nothing claims gets a plain labelled sheet, so the result is a picture for every
// entry of the name table.
Image PaintStandardSheet(int number)
{
    if (std::optional<Image> picture = PaintScreenSheet(number))
        return *std::move(picture);
    switch (number)
    {
    case kMainSheet:
        return PaintMainSheet();
    case kControlSheet:
        return PaintControlSheet();
    case kButtonSheet:
        return PaintButtonSheet();
    case kChannelLightSheet:
        return PaintIconSheet();
    case kFirstNationSheet:
    case kFirstNationSheet + 1:
    case kFirstNationSheet + 2:
        return PaintNationSheet(number);
    default:
        return PaintPlainSheet(kInterfaceSheets[number]);
    }
}

Image PaintSheet(int number)
{
    // The calls nest from the inside out: the standard picture first, the head-up parts over it,
    // the battle parts last and therefore on top.
    return PaintBattleSheet(number, PaintHudParts(number, PaintStandardSheet(number)));
}

/// The state of a skin's picture, by the file's name.
int SkinState(std::string_view path)
{
    // The first match wins and case counts: a path with both "DOWN" and "OVER" gives 1, while one
    // with "Down" alone falls through to 0.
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
    // The order of these tests matters. "CLOSE_BUTTON" also contains "BUTTON", and
    // "CheckBox_Checked" also contains "CheckBox_Check", so the longer word must be tried first.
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
    // A path that matched nothing gets a line one pixel high in row 14 of 16.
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
        // Rows above the middle are copied as they are, the last rows come from the frame's
        // bottom, and five middle rows repeat between them: y = middle + 7 reads row middle + 2.
        // For the bottom, a frame 52 rows high gives 255 - 256 + 52 = 51, its last row. The
        // unsigned subtraction may wrap on the way, but the addition brings it back.
        const uint32_t source = y < middle                         ? y
                                : y >= texture.height - bottomRows ? y - texture.height + frame.height
                                                                   : middle + (y - middle) % 5;
        // The columns are copied one to one, so the frame must be at least as wide as the texture.
        for (uint32_t x = 0; x < texture.width; ++x)
            texture.At(x, y) = frame.At(x, source);
    }
    return texture;
}

// A sheet's number is its index in the name table, and it selects both the file name and the
// painters.
const Recipe kSheets([](CInstall& install) {
    for (int number = 0; number < std::ssize(kInterfaceSheets); ++number)
        install.Write(JoinPath(kFolder, kInterfaceSheets[number]) + ".vxi", WriteVxi(PaintSheet(number)));
});

// Several skin entries may name one file. The set lets the first of them write it and skips the
// rest.
const Recipe kSkins([](CInstall& install) {
    std::set<std::string_view> written;
    for (const SkinFile& skin : kSkinFiles)
        if (written.insert(skin.path).second)
            install.Write(JoinPath(JoinPath(kFolder, kSkinFolder), skin.path), WriteVxi(PaintSkin(skin.path)));
});

// This texture goes through WriteTexture as a .dds file, unlike the sheets and skins, which are
// .vxi.
const Recipe kMessageBoxTexture([](CInstall& install) {
    WriteTexture(install, "Interface\\GUIMsgBox.dds", PaintMessageBoxTexture(), PixelFormat::A8R8G8B8, MipLevels::One);
});

// One message to a line, as a key, an equals sign and the text, with CR LF line ends.
const Recipe kKeyMessages([](CInstall& install) {
    install.Write("KEYMSG.txt", "KEY1 = Hello!\r\nKEY2 = Thank you.\r\nKEY3 = Follow me.\r\n");
});
} // namespace
} // namespace sample
