#pragma once

#include "client/gui/format/Skins.h"
#include "client/gui/sprite/GUISprite.h"

#include <map>
#include <memory>

/// Owns the sprites that windows keep, until they are removed or the GUI stops. Controls only borrow them.
class CGUISpriteRegistry
{
public:
    CGUISprite* Add(std::unique_ptr<CGUISprite> sprite);
    /// Destroys the sprite, unless it is not one of these.
    void Remove(const CGUISprite* sprite);
    void Clear();
    size_t GetCount() const { return m_sprites.size(); }

    CGUISprite* CreateSprite(const CGUIImage& image, MipLevels levels = MipLevels::All);
    /// `color` is ARGB.
    CGUISprite* CreateSolidSprite(int width, int height, uint32_t color);
    /// A skin from a file is loaded once and shared. Size and colour matter only to the solid types, which give a new
    /// sprite each time. Any other type gives an empty one.
    CGUISprite* CreateSkinSprite(int width, int height, SkinType type, uint32_t color = 0xFFFFFFFF);

private:
    std::vector<std::unique_ptr<CGUISprite>> m_sprites;
    std::map<SkinType, CGUISprite*> m_skins;
};

CGUISpriteRegistry& GetSpriteRegistry();
