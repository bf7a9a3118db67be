#pragma once

#include "client/gui/format/InterfaceSheets.h"

#include <vector>

class CGUIImage;
class CGUISprite;

/// The sprites that one window made in the registry, given back when it goes.
class CHudSprites
{
public:
    CHudSprites() = default;
    ~CHudSprites();
    CHudSprites(const CHudSprites&) = delete;
    CHudSprites& operator=(const CHudSprites&) = delete;

    CGUISprite* Make(const CGUIImage& image);
    CGUISprite* Cut(int sheet, const SheetRect& rect);

private:
    std::vector<CGUISprite*> m_sprites;
};

/// A part of an interface sheet, laid over an image at (x, y): its translucent pixels darken what lies below them.
void BlitSheet(CGUIImage& image, int sheet, const SheetRect& rect, int x, int y);

/// The title bar of the 512-wide windows: the frame's top, then a dark band from `bandLeft` to the right edge, with
/// an underline and the frame's two-pixel sides, `height` rows in all.
CGUIImage PaintWideTitle(int height, int bandLeft);
