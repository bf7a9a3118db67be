/*
 * Paints three full-screen pictures and two nation cards from simple shapes and hands them out as
 * numbered 256 x 256 sheets. PaintScreenSheet turns a sheet number into a picture and a piece of
 * it: the splash, login and choice pictures are painted once and kept, while a card is painted
 * anew for each sheet asked for and then halved. Shapes are laid down back to front, so the order
 * of the canvas calls decides what covers what. Stars and trees are scattered by fixed formulas,
 * not by chance, so each run gives the same pictures.
 */
#include "tools/sample/recipes/gui/ScreenArt.h"

#include "tools/sample/recipes/scene/ScreenPictures.h"
#include "tools/sample/writers/Canvas.h"

#include <cmath>
#include <vector>

namespace sample
{
namespace
{
// The ranges follow one another without a gap: 23 to 31, 32 to 40 and 41 to 49 for the nine-piece
// pictures, then 50 to 59 for the cards. Whoever moves one must keep them apart, because
// PaintScreenSheet takes the first range that fits.
constexpr int kSplashSheet = 23;
constexpr int kLoginSheet = 32;
constexpr int kChoiceSheet = 41;
constexpr int kFirstCardSheet = 50;
constexpr int kCardSheets = 5; ///< Two halves above, three below, per nation.

constexpr uint32_t kGold = 0xFFD8B060;
constexpr uint32_t kPaleGold = 0xFFF0DCA0;
constexpr char kTitle[] = "EMBER VOW";

/// A ridge of hills across the picture, from `base` up by up to `height`, filled down to the bottom.
void Hills(CCanvas& canvas, float base, float height, float wavelength, float phase, const Paint& paint)
{
    std::vector<CVector2> outline;
    for (int x = 0; x <= kScreenWidth; x += 10)
    {
        const float t = static_cast<float>(x) / wavelength + phase;
        // The weights keep the rise between 0.1 and 1, so base 380 and height 90 put the ridge
        // between y 290 and 371. The second, faster sine breaks up the even swing of the first.
        const float rise = 0.55f + 0.3f * std::sin(t) + 0.15f * std::sin(t * 2.7f + 1.3f);
        outline.push_back({static_cast<float>(x), base - height * rise});
    }
    // The ridge ran from left to right, so the right bottom corner comes first; the other way
    // round the outline would cross itself.
    outline.push_back({static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
    outline.push_back({0, static_cast<float>(kScreenHeight)});
    canvas.Polygon(outline, paint);
}

/// A dark fir standing on `foot`.
void Fir(CCanvas& canvas, float x, float foot, float height, uint32_t colour)
{
    const float w = height * 0.32f;
    for (int tier = 0; tier < 3; ++tier)
    {
        // At height 100 the tiers begin 100, 78 and 56 above the foot and each is 45 high, so
        // neighbours overlap by 23 and no sky shows between them.
        const float top = foot - height + tier * height * 0.22f;
        const float bottom = top + height * 0.45f;
        const float half = w * (0.55f + tier * 0.22f);
        canvas.Polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}, colour);
    }
}

/// A keep with two towers on a hilltop, as a silhouette.
void Castle(CCanvas& canvas, float x, float foot, uint32_t colour)
{
    canvas.Fill(Rect::At(static_cast<int>(x - 40), static_cast<int>(foot - 46), 80, 46), colour);
    for (const float side : {-1.0f, 1.0f})
    {
        const float tx = x + side * 40;
        canvas.Fill(Rect::At(static_cast<int>(tx - 10), static_cast<int>(foot - 70), 20, 70), colour);
        canvas.Polygon({{tx - 13, foot - 70}, {tx + 13, foot - 70}, {tx, foot - 92}}, colour);
    }
    canvas.Fill(Rect::At(static_cast<int>(x - 14), static_cast<int>(foot - 84), 28, 38), colour);
    canvas.Polygon({{x - 17, foot - 84}, {x + 17, foot - 84}, {x, foot - 110}}, colour);
    for (int merlon = 0; merlon < 5; ++merlon)
        canvas.Fill(Rect::At(static_cast<int>(x - 30 + merlon * 14), static_cast<int>(foot - 52), 7, 6), colour);
    // The lit window lies within the middle tower, which would hide it if it were drawn earlier.
    canvas.Fill(Rect::At(static_cast<int>(x - 2), static_cast<int>(foot - 75), 4, 7), 0xFFF0C070);
}

/// The title, large, with a dark shadow under it.
void Title(CCanvas& canvas, int top, int scale)
{
    const Rect line = Rect::At(0, top, kScreenWidth, 7 * scale);
    // The shadow goes down first, three pixels right and below. Letters count as 7 pixels high per
    // step of scale, so the gradient spans just the text: top 350 at scale 7 runs from 350 to 399.
    canvas.CenteredText(Rect::At(3, top + 3, kScreenWidth, 7 * scale), kTitle, 0xA0000000, scale);
    canvas.CenteredText(
        line, kTitle,
        VerticalGradient(static_cast<float>(top), kPaleGold, static_cast<float>(top + 7 * scale), 0xFFB07830), scale);
}

/// A flame inside a ring: the game's emblem.
void Emblem(CCanvas& canvas, CVector2 centre, float radius)
{
    // The rim has the same colour as the middle but no alpha, so the glow fades out without
    // changing hue.
    canvas.Disc(centre, radius * 1.6f, RadialGradient(centre, radius * 1.6f, 0x60F0A040, 0x00F0A040));
    canvas.Ring(centre, radius, radius * 0.12f, kGold);
    // The flame's tip reaches 1.25 * 0.62 = 0.775 of the radius above the centre, which keeps it
    // inside the ring.
    const float r = radius * 0.62f;
    canvas.Polygon({{centre.x, centre.y - r * 1.25f},
                    {centre.x + r * 0.55f, centre.y - r * 0.1f},
                    {centre.x + r * 0.45f, centre.y + r * 0.55f},
                    {centre.x, centre.y + r * 0.8f},
                    {centre.x - r * 0.45f, centre.y + r * 0.55f},
                    {centre.x - r * 0.55f, centre.y - r * 0.1f}},
                   LinearGradient({centre.x, centre.y - r}, 0xFFFFE090, {centre.x, centre.y + r}, 0xFFD04018));
    canvas.Disc({centre.x, centre.y + r * 0.35f}, r * 0.28f, 0xFFFFF0C0);
}

Image PaintSplash()
{
    CCanvas picture(kScreenWidth, kScreenHeight);
    picture.Fill(picture.Bounds(), VerticalGradient(0, 0xFF0C1226, 600, 0xFF020308));
    for (int star = 0; star < 90; ++star)
    {
        // The remainders spread the stars over the full width and the top 380 rows: star 6 falls
        // at x 825 - 800 = 25 and y 427.8 - 380 = 47.8.
        const float x = std::fmod(star * 137.5f, 800.0f);
        const float y = std::fmod(star * 71.3f, 380.0f);
        picture.Disc({x, y}, star % 7 == 0 ? 1.4f : 0.8f, 0xC0E8E8FF);
    }
    Emblem(picture, {400, 230}, 80);
    Title(picture, 350, 7);
    picture.CenteredText(Rect::At(0, 420, kScreenWidth, 14), "A TALE OF TWO NATIONS", 0xFFB0A080, 2);
    return picture.GetImage();
}

Image PaintLogin()
{
    CCanvas picture(kScreenWidth, kScreenHeight);
    picture.Fill(picture.Bounds(), VerticalGradient(0, 0xFF2A2450, 380, 0xFFE08850));
    picture.Disc({560, 330}, 180, RadialGradient({560, 330}, 180, 0x90FFD090, 0x00FFD090));
    picture.Disc({560, 330}, 38, 0xFFFFE8B0);
    // The three ridges go from far to near, each covering the lower part of the one before, and
    // the firs come last, in front of them all.
    Hills(picture, 380, 90, 140, 0.6f, 0xFF5A4060);
    Castle(picture, 650, 318, 0xFF3A2A44);
    Hills(picture, 450, 80, 110, 2.1f, 0xFF3A3040);
    Hills(picture, 540, 70, 90, 4.0f, VerticalGradient(470, 0xFF283428, 600, 0xFF101810));
    for (int tree = 0; tree < 16; ++tree)
    {
        // The remainders break up the even spacing of 52, as they do for foot and height below:
        // tree 1 stands at 20 + 52 + 14 = 86.
        const float x = 20.0f + tree * 52.0f + static_cast<float>((tree * 37) % 23);
        Fir(picture, x, 560 + static_cast<float>((tree * 13) % 30), 60 + static_cast<float>((tree * 29) % 40),
            0xFF0C140C);
    }
    Title(picture, 70, 6);
    return picture.GetImage();
}

Image PaintChoice()
{
    CCanvas picture(kScreenWidth, kScreenHeight);
    picture.Fill(picture.Bounds(), VerticalGradient(0, 0xFF201A16, 600, 0xFF0A0806));
    picture.Disc({400, 300}, 380, RadialGradient({400, 300}, 380, 0x40D8B060, 0x00D8B060));
    picture.Fill(Rect::At(60, 48, 680, 2), 0xFF8A7040);
    picture.CenteredText(Rect::At(0, 22, kScreenWidth, 21), "CHOOSE YOUR NATION", kPaleGold, 3);
    Emblem(picture, {407, 300}, 26);
    return picture.GetImage();
}

/// A standing figure, feet at `foot`: the human slender with a sword, the Ormun broad with horns and an axe.
void Figure(CCanvas& canvas, float x, float foot, bool ormun, uint32_t cloth)
{
    const float shoulder = ormun ? 34 : 24;
    const float hip = ormun ? 20 : 14;
    const uint32_t skin = ormun ? 0xFF8AA070 : 0xFFE8C0A0;
    const float headY = foot - 175;
    // The legs start two pixels above the tunic's hem and are drawn before it, so no gap shows at
    // the hip; the belt then covers the hem.
    canvas.Line({x - hip * 0.6f, foot - 80}, {x - hip * 0.8f, foot - 4}, ormun ? 13 : 10, 0xFF3A2E24);
    canvas.Line({x + hip * 0.6f, foot - 80}, {x + hip * 0.8f, foot - 4}, ormun ? 13 : 10, 0xFF3A2E24);
    canvas.Polygon({{x - shoulder, headY + 28}, {x + shoulder, headY + 28}, {x + hip, foot - 78}, {x - hip, foot - 78}},
                   cloth);
    canvas.Fill(Rect::At(static_cast<int>(x - hip), static_cast<int>(foot - 86), static_cast<int>(hip * 2), 8),
                0xFF6A4A28);
    canvas.Line({x - shoulder + 4, headY + 32}, {x - shoulder - 8, foot - 92}, ormun ? 12 : 9, skin);
    canvas.Line({x + shoulder - 4, headY + 32}, {x + shoulder + 10, foot - 96}, ormun ? 12 : 9, skin);
    canvas.Disc({x, headY + 8}, ormun ? 17 : 15, skin);
    if (ormun)
    {
        canvas.Line({x - 12, headY}, {x - 24, headY - 16}, 5, 0xFFE8E0C8);
        canvas.Line({x + 12, headY}, {x + 24, headY - 16}, 5, 0xFFE8E0C8);
        // The hand is the end point of the right arm drawn above, here and in the human's branch,
        // so the weapon must move whenever that arm does.
        const CVector2 hand{x + shoulder + 10, foot - 96};
        canvas.Line({hand.x, hand.y + 30}, {hand.x, hand.y - 70}, 4, 0xFF6A4A28);
        canvas.Polygon(
            {{hand.x, hand.y - 68}, {hand.x + 26, hand.y - 80}, {hand.x + 26, hand.y - 44}, {hand.x, hand.y - 50}},
            0xFFB8C0C8);
    }
    else
    {
        canvas.Fill(Rect::At(static_cast<int>(x - 15), static_cast<int>(headY - 8), 30, 9), 0xFFE0C060);
        const CVector2 hand{x + shoulder + 10, foot - 96};
        canvas.Line(hand, {hand.x + 26, hand.y - 84}, 5, 0xFFD0D8E0);
        canvas.Line({hand.x - 8, hand.y - 4}, {hand.x + 10, hand.y + 4}, 4, kGold);
    }
}

/// A nation's picture button, 256 x 512: its banner above, its people below. The upper half is lit while the pointer
/// is on the button or it is chosen; the lower half is lit on the pointer and lit and sealed when chosen.
Image PaintCard(bool ormun, bool lit, bool chosen)
{
    const uint32_t colour = ormun ? 0xFF3E7A3A : 0xFFB03A2E;
    CCanvas card(256, 512);
    card.Fill(card.Bounds(), VerticalGradient(0, Shade(colour, 0.45f), 512, 0xFF0E0C0A));
    if (lit)
        card.Fill(card.Bounds(), VerticalGradient(0, 0x40FFF0C0, 512, 0x10FFF0C0));
    const float w = 256;
    const std::vector<CVector2> shield = {{78, 40}, {178, 40}, {178, 130}, {128, 170}, {78, 130}};
    card.Polygon(shield, kGold);
    card.Polygon({{86, 48}, {170, 48}, {170, 126}, {128, 160}, {86, 126}}, colour);
    card.Disc({128, 92}, 18, 0xFFF0E0B0);
    card.CenteredText(Rect::At(0, 190, 256, 14), ormun ? "ORMUN CLANS" : "KINGDOM OF EMBER", kPaleGold, 2);
    card.CenteredText(Rect::At(0, 216, 256, 7), ormun ? "THE ORMUN RACE" : "THE HUMAN RACE", 0xFFB0A080);
    card.Disc({128, 470}, 90, RadialGradient({128, 470}, 90, chosen ? 0x90F0C060 : 0x50F0C060, 0x00F0C060));
    // The strip's top edge is at 468, the same height as the figure's feet below.
    card.Fill(Rect::At(20, 468, 216, 3), 0x60000000);
    Figure(card, 128, 468, ormun, Shade(colour, lit ? 1.15f : 0.9f));
    card.Frame(card.Bounds(), lit ? kPaleGold : 0xFF8A7040, lit ? 4.0f : 3.0f, 10);
    if (chosen)
    {
        // PaintCardSheet uses a chosen card for its lower half only, so this inner frame shows
        // just there, and the seal around y 300 lies wholly below the cut at 256.
        card.Frame(card.Bounds().Inset(6), kGold, 2, 6);
        card.Disc({w - 36, 300}, 16, kGold).Disc({w - 36, 300}, 12, colour);
        card.Line({w - 43, 300}, {w - 37, 307}, 3, 0xFFFFFFFF).Line({w - 37, 307}, {w - 27, 292}, 3, 0xFFFFFFFF);
    }
    return card.GetImage();
}

Image Half(const Image& card, bool lower)
{
    Image half(256, 256);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            half.At(x, y) = card.At(x, y + (lower ? 256 : 0));
    return half;
}

/// The card sheets of a nation in order: upper plain, upper lit, lower plain, lower lit, lower chosen.
Image PaintCardSheet(bool ormun, int index)
{
    // Each half is cut from a card painted whole, so frame and background meet at the seam. There
    // is no chosen upper half: a chosen button pairs the lit upper half with the lower one of the
    // default case, index 4.
    switch (index)
    {
    case 0:
        return Half(PaintCard(ormun, false, false), false);
    case 1:
        return Half(PaintCard(ormun, true, false), false);
    case 2:
        return Half(PaintCard(ormun, false, false), true);
    case 3:
        return Half(PaintCard(ormun, true, false), true);
    default:
        return Half(PaintCard(ormun, true, true), true);
    }
}

/// A file of a full-screen picture on a sheet of its own.
Image OnSheet(const Image& piece)
{
    // Black fills whatever a piece smaller than 256 x 256 leaves free to its right and below.
    CCanvas sheet(256, 256, 0xFF000000);
    sheet.Draw(0, 0, piece);
    return sheet.GetImage();
}
} // namespace

Image PaintLoginPicture()
{
    return PaintLogin();
}

std::optional<Image> PaintScreenSheet(int number)
{
    // Each picture gives nine sheets: paint it once.
    static const Image splash = PaintSplash();
    // The first call paints all three pictures, even when its number is a card's or belongs to
    // none of them.
    static const Image login = PaintLogin();
    static const Image choice = PaintChoice();
    // The pairs hold pointers, so the loop copies no picture. Sheet 36 passes over the splash,
    // fits the login's 32 to 40 and gets piece 36 - 32 = 4.
    for (const auto& [first, picture] :
         {std::pair{kSplashSheet, &splash}, std::pair{kLoginSheet, &login}, std::pair{kChoiceSheet, &choice}})
        if (number >= first && number < first + kScreenPictureFiles)
            return OnSheet(CutScreenPicture(*picture, number - first));
    // The first five sheets are the human card and the next five the Ormun one: sheet 57 is at
    // least 55, so Ormun, and (57 - 50) % 5 = 2 picks the plain lower half.
    if (number >= kFirstCardSheet && number < kFirstCardSheet + 2 * kCardSheets)
        return PaintCardSheet(number >= kFirstCardSheet + kCardSheets, (number - kFirstCardSheet) % kCardSheets);
    return std::nullopt;
}
} // namespace sample
