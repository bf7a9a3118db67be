// The pictures of the chat window, the status bar, the button bar and the ranking window, painted into the sheets at
// the rectangles that the windows cut; the help pictures; the notices' sounds.

#include "tools/sample/recipes/gui/HudArt.h"
#include "tools/sample/recipes/gui/CharacterSheetArt.h"
#include "tools/sample/recipes/gui/MapArt.h"
#include "tools/sample/recipes/gui/SlotArt.h"

#include "client/gui/format/ControlSheet.h"
#include "client/ui/chat/ChatArt.h"
#include "client/ui/community/PartyArt.h"
#include "client/ui/hud/HudArt.h"
#include "client/ui/option/OptionArt.h"
#include "client/ui/respawn/RespawnArt.h"
#include "common/base/Format.h"
#include "tools/sample/Recipe.h"
#include "tools/sample/TextureFiles.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/SoundWriter.h"
#include "tools/sample/writers/Synthesiser.h"

#include <array>
#include <string>
#include <vector>

namespace sample
{
namespace
{
// Solid: the names and signs of the world pass beneath the fixed windows and must not show through them.
constexpr uint32_t kPanel = 0xFF261C14;
constexpr uint32_t kPanelLight = 0xFF463626;
constexpr uint32_t kGold = 0xFFC8A064;
constexpr uint32_t kDarkGold = 0xFF6E5232;
constexpr uint32_t kTrough = 0xFF100C08;
constexpr uint32_t kLetter = 0xFFF0E0C0;

Rect RectOf(const SheetRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// A framed dark panel.
void Panel(CCanvas& canvas, const SheetRect& rect)
{
    const Rect area = RectOf(rect);
    canvas.Set(area, LinearGradient({0, float(area.top)}, kPanelLight, {0, float(area.bottom)}, kPanel));
    canvas.Frame(area, kDarkGold);
}

/// A small button face: 0 normal, 1 pressed, 2 hover.
void Face(CCanvas& canvas, const SheetRect& rect, int state, std::string_view letter)
{
    const uint32_t colours[] = {0xFF5A4630, 0xFF2E2418, 0xFF8A6E48};
    const Rect area = RectOf(rect);
    canvas.Set(area, 0);
    canvas.RoundedRect(area, 3, colours[state]);
    canvas.Frame(area, state == 2 ? kGold : kDarkGold, 1, 3);
    if (!letter.empty())
        canvas.CenteredText(area, letter, kLetter);
}

void States(CCanvas& canvas, const HudArt::StateRects& rects, std::string_view letter)
{
    Face(canvas, rects[2], 2, letter);
    Face(canvas, rects[1], 1, letter);
    Face(canvas, rects[0], 0, letter);
}

/// A bar button without a use looks sunken in every state.
void BarButton(CCanvas& canvas, const HudArt::StateRects& rects, std::string_view letter)
{
    if (!letter.empty())
        return States(canvas, rects, letter);
    for (const int state : {2, 1, 0})
        Face(canvas, rects[static_cast<size_t>(state)], 1, letter);
}

// Each button shows the key that opens the same window, where one does; the mini map has none, and the seventh button
// no use.
constexpr std::array<std::string_view, HudArt::kBarButtonCount> kButtonLetters = {"M", "U", "Y", "I",  "G",
                                                                                  "O", "",  "H", "F11"};

/// Two framed panels that a window lays side by side, the first at the second's left: the frame runs round them as
/// round one, with no edge where they meet.
void JoinedPanels(CCanvas& canvas, const SheetRect& left, const SheetRect& right)
{
    Panel(canvas, left);
    Panel(canvas, right);
    const auto open = [&](const SheetRect& piece, int column) {
        const Rect area = RectOf(piece);
        canvas.Set({column, area.top + 1, column + 1, area.bottom - 1},
                   LinearGradient({0, float(area.top)}, kPanelLight, {0, float(area.bottom)}, kPanel));
    };
    open(left, left.right - 1);
    open(right, right.left);
}

void PaintMainSheet(CCanvas& canvas)
{
    JoinedPanels(canvas, HudArt::kStatusLeft, HudArt::kStatusRight);
    // The gauges' troughs, where the status bar lays its gauges, and the level's box.
    canvas.Fill(Rect::At(17, 15, 83, 15), kTrough).Fill(Rect::At(119, 15, 28, 15), kTrough);
    canvas.Fill(Rect::At(0, 56, 55, 15), kTrough);
    canvas.Fill(Rect::At(19, 34, 128, 3), kTrough).Fill(Rect::At(0, 75, 56, 3), kTrough);
    canvas.Frame(Rect::At(58, 61, 31, 20), kGold);
    Panel(canvas, HudArt::kBarHorizontal);
    for (int button = 0; button < HudArt::kBarButtonCount; ++button)
        BarButton(canvas, HudArt::HorizontalButtonRects(button), kButtonLetters[static_cast<size_t>(button)]);
    States(canvas, HudArt::kLayoutToggleRects, "");
    States(canvas,
           {ChatArt::kCollapseRects[0], ChatArt::kCollapseRects[1], ChatArt::kCollapseRects[2],
            ChatArt::kCollapseRects[3]},
           "");
    // The party window's two small buttons.
    States(canvas, {PartyArt::kButtonNormal, PartyArt::kButtonPressed, PartyArt::kButtonHover, PartyArt::kButtonNormal},
           "");
    Face(canvas, PartyArt::kButtonDisabled, 1, "");
}

/// The party window: its title in both widths, the rows in their three states, the members' numbers, the bars, the
/// marker of a member elsewhere and the window's foot.
void PaintPartySheet(CCanvas& canvas)
{
    for (const SheetRect& title : {PartyArt::kWideTitle, PartyArt::kCompactTitle})
    {
        const Rect area = RectOf(title);
        canvas.Set(area, LinearGradient({0, float(area.top)}, 0xF0584430, {0, float(area.bottom)}, 0xF0281E14));
        canvas.Fill(Rect::At(area.left, area.bottom - 1, area.Width(), 1), kGold);
        canvas.Text(area.left + 16, area.top + 1, "Party", kLetter);
    }
    constexpr uint32_t kRowColours[] = {0xC0201810, 0xC0504018, 0xC0502018};
    for (size_t state = 0; state < 3; ++state)
    {
        for (const SheetRect& row : {PartyArt::kWideRows[state], PartyArt::kCompactRows[state]})
        {
            const Rect area = RectOf(row);
            canvas.Set(area, kRowColours[state]);
            canvas.Fill(Rect::At(area.left, area.bottom - 1, area.Width(), 1), kDarkGold);
            // The bars' troughs.
            const int bars = area.Width() > 120 ? 115 : 69;
            canvas.Fill(Rect::At(area.left + bars, area.top + 6, 30, 10), kTrough);
        }
    }
    for (size_t badge = 0; badge < PartyArt::kBadges.size(); ++badge)
    {
        const Rect area = RectOf(PartyArt::kBadges[badge]);
        canvas.Set(area, 0xFF6E5232)
            .Frame(area, kGold)
            .CenteredText(area, Format("%d", static_cast<int>(badge) + 1), kLetter);
    }
    const Rect marker = RectOf(PartyArt::kMarker);
    canvas.Set(marker, 0xFF303848).Frame(marker, 0xFF8090B0).CenteredText(marker, "far", 0xFFC0D0F0);
    const Rect hitPoints = RectOf(PartyArt::kHitPointBar);
    canvas.Set(hitPoints,
               LinearGradient({0, float(hitPoints.top)}, 0xFFFF6050, {0, float(hitPoints.bottom)}, 0xFF901810));
    const Rect mana = RectOf(PartyArt::kManaBar);
    canvas.Set(mana, LinearGradient({0, float(mana.top)}, 0xFF60A0FF, {0, float(mana.bottom)}, 0xFF103090));
    for (const SheetRect& foot : {PartyArt::kWideFrame, PartyArt::kCompactFrame})
    {
        const Rect area = RectOf(foot);
        canvas.Set(area, 0xF0281E14).Fill(Rect::At(area.left, area.bottom - 2, area.Width(), 2), kGold);
    }
}

void PaintSecondSheet(CCanvas& canvas)
{
    Panel(canvas, HudArt::kBarVerticalTop);
    Panel(canvas, HudArt::kBarVerticalBottom);
    for (int button = 0; button < HudArt::kBarButtonCount; ++button)
        BarButton(canvas, HudArt::VerticalButtonRects(button), kButtonLetters[static_cast<size_t>(button)]);
    States(canvas, HudArt::kStatusExpandRects, "");
    const auto bar = [&](const SheetRect& rect, uint32_t top, uint32_t bottom) {
        const Rect area = RectOf(rect);
        canvas.Set(area, LinearGradient({0, float(area.top)}, top, {0, float(area.bottom)}, bottom));
    };
    bar(HudArt::kHitPointBar, 0xFFFF6050, 0xFF901810);
    bar(HudArt::kManaBar, 0xFF60A0FF, 0xFF103090);
    bar(HudArt::kExperienceBarLeft, 0xFFFFE060, 0xFFFFE060);
    bar(HudArt::kExperienceBarRight, 0xFFFFE060, 0xFFFFE060);
    for (const SheetRect& part : {HudArt::kPanelLeft, HudArt::kPanelRight, HudArt::kExPanelLeft, HudArt::kExPanelRight})
        Panel(canvas, part);
}

/// The war button's frames glow brighter and darker in turn; the siege frames are blue.
void PaintThirdSheet(CCanvas& canvas)
{
    for (int row = 0; row < 6; ++row)
    {
        for (int column = 0; column < 9; ++column)
        {
            const Rect cell = Rect::At(column * 27, row * 25, 27, 25);
            const bool siege = row >= 3;
            const float glow = 0.5f + 0.5f * static_cast<float>((column + row) % 6) / 5.0f;
            const uint32_t colour = Shade(siege ? 0xFF4080E0 : 0xFFE06020, glow);
            canvas.Set(cell, 0).RoundedRect(cell, 3, colour).Frame(cell, kGold, 1, 3).CenteredText(cell, "S", kLetter);
        }
    }
}

/// Solid and dark: the world's names pass beneath the chat, and its lines, the red ones among them, are read over it.
void PaintChatFrame(CCanvas& canvas, const ChatArt::FramePieces& pieces)
{
    constexpr uint32_t kChatGround = 0xFF140E0A;
    for (const SheetRect& piece : {pieces.left, pieces.middle, pieces.right})
    {
        const Rect area = RectOf(piece);
        canvas.Set(area, kChatGround);
        canvas.Fill(Rect::At(area.left, 0, area.Width(), 2), kGold);
        canvas.Fill(Rect::At(area.left, area.bottom - 2, area.Width(), 2), kDarkGold);
    }
    canvas.Fill(Rect::At(pieces.left.left, 0, 2, pieces.left.bottom), kGold);
    canvas.Fill(Rect::At(pieces.right.right - 2, 0, 2, pieces.right.bottom), kGold);
}

void PaintSmallChatSheet(CCanvas& canvas)
{
    PaintChatFrame(canvas, ChatArt::kSmallFrame);
    Panel(canvas, ChatArt::kInputRowLeft);
    Panel(canvas, ChatArt::kInputRowRight);
    constexpr std::string_view kModeLetters[] = {"W", "S", "T", "P", "G"};
    for (int box = 0; box < 5; ++box)
    {
        const Rect off = RectOf(ChatArt::ModeBoxRect(box, 0));
        const Rect on = RectOf(ChatArt::ModeBoxRect(box, 1));
        canvas.Set(off, 0xFF3A2E20).Frame(off, kDarkGold).CenteredText(off, kModeLetters[box], 0xFF9A8A70);
        canvas.Set(on, 0xFFB08030).Frame(on, kGold).CenteredText(on, kModeLetters[box], 0xFFFFFFFF);
    }
}

void PaintRankSheet(CCanvas& canvas)
{
    States(canvas, kPreviousPageRects, "<");
    States(canvas, kNextPageRects, ">");
}

/// The summon's command bar on sheet 63: its background, four order buttons in three states and its hit point bar.
void PaintSummonSheet(CCanvas& canvas)
{
    Panel(canvas, {0, 97, 155, 138});
    const std::string_view letters[] = {"T", "S", "G", "X"};
    for (int button = 0; button < 4; ++button)
    {
        const int left = 27 * button;
        Face(canvas, {left, 138, left + 25, 163}, 0, letters[button]);
        Face(canvas, {left, 163, left + 25, 188}, 2, letters[button]);
        Face(canvas, {left, 188, left + 25, 213}, 1, letters[button]);
    }
    canvas.Set(RectOf({185, 0, 218, 7}), 0xFFCE2020);
}

/// The pieces of a creature's sign board on sheet 63, for both skins: a gold rim over the board's own shade, with a
/// small pointer under the middle of its foot. The board stands 25 pixels above the name's point, and its picture's
/// last rows reach the row above the name's letters: the foot's pieces leave their last two rows clear, the pointer
/// takes the first of them, and the rest of the pointer's piece stays clear, so that a row is left between.
void PaintSignBoardParts(CCanvas& canvas)
{
    constexpr uint32_t kShade = 0x80000000;
    constexpr int kTop = 138;
    constexpr int kFoot = 156;
    constexpr int kPointer = 160;
    for (const int x : {130, 108})
    {
        canvas.Set({x, kTop, x + 22, kPointer}, kShade);
        // The rim: along the top of the top pieces, down the outer sides and along the foot.
        canvas.Set({x, kTop, x + 22, kTop + 1}, kGold);
        canvas.Set({x, kTop, x + 1, kPointer - 2}, kGold);
        canvas.Set({x + 21, kTop, x + 22, kPointer - 2}, kGold);
        canvas.Set({x, kFoot + 1, x + 22, kFoot + 2}, kGold);
        canvas.Set({x, kPointer - 2, x + 22, kPointer}, 0u);
        // The pointer's piece lies from the foot's last two rows down.
        canvas.Set({x, kPointer, x + 14, kPointer + 9}, 0u);
        canvas.Set({x + 5, kPointer, x + 9, kPointer + 1}, kGold);
    }
}

/// A level button's faces inside a clear rim: the "+" button meets the gauge's frame, which must stay in sight.
void LevelButtonStates(CCanvas& canvas, const HudArt::StateRects& rects, std::string_view letter)
{
    constexpr int kRim = 2;
    for (const int state : {2, 1, 0})
    {
        const SheetRect& rect = rects[static_cast<size_t>(state)];
        canvas.Set(RectOf(rect), 0);
        Face(canvas, {rect.left + kRim, rect.top + kRim, rect.right - kRim, rect.bottom - kRim}, state, letter);
    }
}

/// The option window's level gauges and their "-" and "+" buttons.
void PaintSoundLevelParts(CCanvas& canvas)
{
    const Rect bar = RectOf(OptionArt::kGaugeBar);
    canvas.Set(bar, LinearGradient({0, float(bar.top)}, 0xFFE8C070, {0, float(bar.bottom)}, 0xFF8A5A20));
    LevelButtonStates(canvas, OptionArt::kLowerRects, "-");
    LevelButtonStates(canvas, OptionArt::kRaiseRects, "+");
}

void PaintRespawnWaitBar(CCanvas& canvas)
{
    const Rect bar = RectOf(RespawnArt::kWaitBar);
    canvas.Set(bar, LinearGradient({0, float(bar.top)}, 0xFFF0C868, {0, float(bar.bottom)}, 0xFF9A6420));
}

Image PaintHelpPicture(int number)
{
    CCanvas canvas(256, 256, 0xFF18222E);
    canvas.Frame(canvas.Bounds().Inset(2), kGold, 2);
    canvas.Text(12, 12, Format("Help, page %d", number), kLetter, 2);
    // At most 38 characters to a line and 11 lines to a page, so that each stays inside the frame.
    const std::vector<std::vector<std::string_view>> pages = {
        {"Click the ground to walk there; hold", "the button three seconds to run on",
         "after the pointer until a left click.", "Middle button or Space held: the mouse",
         "turns the view; moved down a third of", "the screen, it lifts a low view again.",
         "Roll the wheel back a notch at a time", "to come nearer, forward to go farther.",
         "U's Effects button: what acts on you.", "A fence or wall straight ahead stops",
         "you there; aslant you slide along it."},
        {"Click a foe to fight it. Click a", "townsman to run to him for his menu;",
         "his board, or E on him, from near.", "A choice or Esc closes it. Shift-click",
         "a player: his menu. E picks up what", "lies near you; an item on the pointer",
         "clicked in the world drops there.", "Fallen? Click to respawn. Enter: chat;",
         "/p, /g, /c, /s to others. Clicking a", "chat line starts a whisper; the world",
         "takes no click until Enter."},
        {"W, A, S or D: keyboard control, where", "they walk, Space jumps and the mouse",
         "turns you with the view; the middle", "button held, it turns the view alone,",
         "back behind you once let go. Tab frees", "the pointer for a window, and pins it",
         "again; Shift frees it while held, for", "a Shift-click. Esc closes the windows;",
         "with none open it changes the control.", "The bar below opens windows; drag them",
         "off the chat, or fold it (top right)."},
        {"F11: system menu. F12 hides windows", "(not while a stall is open). H: help.",
         "Skills: put one from K on a quick", "slot; its key selects it, the right",
         "button held on a foe uses it (keyboard", "control: on the foe above the middle;",
         "look down at it). Options' Joystick", "button works only with UseJoyStick 1",
         "in the registry, else closes Options.", "The close box, Characters, Quit game",
         "count 15 s; a move or a fight ends it."},
    };
    const std::vector<std::string_view>& lines = pages[static_cast<size_t>(number - 1)];
    for (size_t line = 0; line < lines.size(); ++line)
        canvas.Text(12, 50 + static_cast<int>(line) * 18, lines[line], 0xFFD0D8E0);
    return canvas.GetImage();
}

const Recipe kHelpPictures([](CInstall& install) {
    for (int number = 1; number <= 4; ++number)
        WriteTexture(install, Format("Interface\\Help\\Help%02d.dds", number), PaintHelpPicture(number),
                     PixelFormat::A8R8G8B8, MipLevels::One);
});

const Recipe kNoticeSounds([](CInstall& install) {
    install.Write("Sound/NoticeWar.mnd", WriteWave(Melody("E5 G5 C6:4", 0.1f, Voice::Bell)));
    install.Write("Sound/NoticeNormal.mnd", WriteWave(Melody("C6 E6:4", 0.08f, Voice::Bell)));
});
} // namespace

Image PaintHudParts(int sheet, const Image& base)
{
    CCanvas canvas(static_cast<int>(base.width), static_cast<int>(base.height));
    canvas.Draw(0, 0, base);
    PaintMapParts(sheet, canvas);
    switch (sheet)
    {
    case HudArt::kMainSheet:
        PaintMainSheet(canvas);
        break;
    case HudArt::kSecondSheet:
        PaintSecondSheet(canvas);
        break;
    case HudArt::kThirdSheet:
        PaintThirdSheet(canvas);
        break;
    case HudArt::kCompoSheet:
        States(canvas,
               {ChatArt::kLayoutRects[0], ChatArt::kLayoutRects[1], ChatArt::kLayoutRects[2], ChatArt::kLayoutRects[3]},
               "");
        PaintSoundLevelParts(canvas);
        PaintRespawnWaitBar(canvas);
        break;
    case ChatArt::kSmallSheet:
        PaintSmallChatSheet(canvas);
        break;
    case ChatArt::kLargeSheet:
        PaintChatFrame(canvas, ChatArt::kLargeFrame);
        break;
    case kPageButtonSheet:
        PaintRankSheet(canvas);
        break;
    case PartyArt::kSheet:
        // The party window, the summon bar and the sign boards share the sheet, in parts apart.
        PaintPartySheet(canvas);
        PaintSummonSheet(canvas);
        PaintSignBoardParts(canvas);
        break;
    default:
        break;
    }
    PaintSlotParts(sheet, canvas);
    PaintCharacterParts(sheet, canvas);
    return canvas.GetImage();
}
} // namespace sample
