/*
 * Makes sprites in the shared registry and remembers them for their window, and paints images from
 * pieces of the interface sheets. A window usually paints an image, turns it into a sprite through
 * its collection and hands that pointer to a control.
 */
#include "client/ui/hud/HudSprites.h"

#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/ui/hud/HudArt.h"

CHudSprites::~CHudSprites()
{
    // Whatever still shows one of these sprites must have let go of it by now; the windows do so
    // in their destructors.
    for (CGUISprite* sprite : m_sprites)
        GetSpriteRegistry().Remove(sprite);
}

CGUISprite* CHudSprites::Make(const CGUIImage& image)
{
    CGUISprite* sprite = GetSpriteRegistry().CreateSprite(image);
    // A failed sprite is not recorded, and the caller gets the null.
    if (sprite)
        m_sprites.push_back(sprite);
    return sprite;
}

CGUISprite* CHudSprites::Cut(int sheet, const SheetRect& rect)
{
    CGUISprite* sprite = CutSheetSprite(sheet, rect);
    if (sprite)
        m_sprites.push_back(sprite);
    return sprite;
}

void BlitSheet(CGUIImage& image, int sheet, const SheetRect& rect, int x, int y)
{
    image.Blit(rect, x, y, GetImageList().GetImage(sheet), {.over = true});
}

CGUIImage PaintWideTitle(int height, int bandLeft)
{
    constexpr int kWidth = 512;
    CGUIImage title = CGUIImage::CreateImage(kWidth, height);
    // The top edge is a left end of 50, four middle pieces of 100 and a right end of 62, which add
    // up to 512.
    BlitSheet(title, HudArt::kCompoSheet, {0, 0, 50, 13}, 0, 0);
    for (const int x : {50, 150, 250, 350})
        BlitSheet(title, HudArt::kCompoSheet, {50, 0, 150, 13}, x, 0);
    BlitSheet(title, HudArt::kCompoSheet, {194, 0, 256, 13}, 450, 0);
    title.FillRect(bandLeft, 13, kWidth - bandLeft, 21, 0xC0000000);
    title.FillRect(0, 13, 1, 21, 0xFF5B4C35);
    title.FillRect(1, 13, 1, 21, 0xFFE1C995);
    // With bandLeft 55 the underline starts at 57 and is 453 wide, so it ends at 510, where the
    // two-pixel right side begins.
    title.FillRect(bandLeft + 2, 33, kWidth - 2 - bandLeft - 2, 1, 0xFF9F835B);
    title.FillRect(kWidth - 2, 13, 1, 21, 0xFFE1C995);
    title.FillRect(kWidth - 1, 13, 1, 21, 0xFF5B4C35);
    return title;
}
