/*
 * Creates sprites and keeps them in one list, handing out plain pointers that stay good until
 * Remove or Clear. The various ways of making a sprite all end in Add, and sprites loaded as skins
 * are also entered in a map by type, which finds them again without owning them.
 */
#include "client/gui/sprite/GUISpriteRegistry.h"

#include "client/gui/image/GUIImageList.h"
#include "common/base/File.h"

#include <algorithm>

CGUISprite* CGUISpriteRegistry::Add(std::unique_ptr<CGUISprite> sprite)
{
    return m_sprites.emplace_back(std::move(sprite)).get();
}

void CGUISpriteRegistry::Remove(const CGUISprite* sprite)
{
    // The map's entry goes first, so that no skin is left pointing at a destroyed sprite; the next
    // request for that type loads it anew.
    std::erase_if(m_skins, [&](const auto& skin) { return skin.second == sprite; });
    std::erase_if(m_sprites, [&](const auto& owned) { return owned.get() == sprite; });
}

void CGUISpriteRegistry::Clear()
{
    m_skins.clear();
    m_sprites.clear();
}

CGUISprite* CGUISpriteRegistry::CreateSprite(const CGUIImage& image, MipLevels levels)
{
    CGUISprite* sprite = Add(std::make_unique<CGUISprite>());
    sprite->Create(image, levels);
    return sprite;
}

CGUISprite* CGUISpriteRegistry::CreateSolidSprite(int width, int height, uint32_t color)
{
    CGUIImage image = CGUIImage::CreateImage(width, height);
    image.Fill(color);
    return CreateSprite(image);
}

CGUISprite* CGUISpriteRegistry::CreateSkinSprite(int width, int height, SkinType type, uint32_t color)
{
    if (type == SkinType::Solid || type == SkinType::SecondSolid)
        return CreateSolidSprite(width, height, color);

    const auto file = std::ranges::find(kSkinFiles, type, &SkinFile::type);
    if (file == std::end(kSkinFiles))
        return CreateSprite({});

    CGUISprite*& skin = m_skins[type];
    if (!skin)
    {
        // The sprite is entered before its file is read, so a skin whose file does not load stays
        // as an empty sprite and is not tried at each request.
        skin = CreateSprite({});
        skin->LoadFile(InterfaceFilePath(JoinPath(kSkinFolder, file->path)));
    }
    return skin;
}

CGUISpriteRegistry& GetSpriteRegistry()
{
    // Never destroyed: the controls that give back their sprites may outlive a static of ours at the process's end.
    static auto* const registry = new CGUISpriteRegistry;
    return *registry;
}
