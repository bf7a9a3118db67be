#pragma once

#include <cstdint>
#include <string>

struct IDirect3DDevice8;
class CGUISprite;

/// The picture that covers the screen while a zone loads: nine image files per zone, shown at once by `Load` and then
/// faded out by 18 levels per drawn frame. It is no scene: the application keeps one, the character-select and the
/// in-game scene draw it last, and the zone code loads it before a zone.
class CLoadingScreen
{
public:
    static constexpr int kFirstImage = 82;
    static constexpr int kImageCount = 9;
    static constexpr int kFadeStep = 18;

    /// Adds the zone-1 pictures to the interface image list as images 82 to 90; a missing file keeps an empty entry.
    CLoadingScreen();
    virtual ~CLoadingScreen();
    CLoadingScreen(const CLoadingScreen&) = delete;
    CLoadingScreen& operator=(const CLoadingScreen&) = delete;

    /// The one loading screen, or null.
    static CLoadingScreen* GetInstance();

    /// Makes `zone` current unless it is -1, reloads the current zone's pictures and shows them fully.
    int Load(int32_t zone);
    /// E_FAIL once the picture has faded away; otherwise clears the screen and draws the picture at its fade level,
    /// except in the frame in which the fade ends, which leaves the screen as the scene drew it.
    int Render(IDirect3DDevice8* device);

    int32_t GetLevel() const { return m_level; }
    /// Set while the picture is drawn fading out.
    bool IsFading() const { return m_fading; }
    /// Whether the last `Render` drew the picture, which then covers whatever was drawn before it in that frame.
    bool CoversTheScreen() const { return m_covers; }
    CGUISprite* GetPicture() const { return m_picture; }

    /// The file of one of the nine pictures of a zone, under the interface folder.
    static std::string ImageFile(int zone, int index);

private:
    /// Owned by the sprite registry; made once and rebuilt by every later load.
    CGUISprite* m_picture = nullptr;
    int m_x;
    int m_y;
    int32_t m_level = -1;
    int32_t m_mode = 1;
    bool m_fading = false;
    bool m_covers = false;
};
