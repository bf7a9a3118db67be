#include "client/ui/hud/HudSprites.h"

#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUIButton.h"

CHudSprites::~CHudSprites()
{
    for (CGUISprite* sprite : m_sprites)
        GetSpriteRegistry().Remove(sprite);
}

CGUISprite* CHudSprites::Make(const CGUIImage& image)
{
    CGUISprite* sprite = GetSpriteRegistry().CreateSprite(image);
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
    image.Blit(rect, x, y, GetImageList().GetImage(sheet));
}
