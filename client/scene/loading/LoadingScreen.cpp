#include "client/scene/loading/LoadingScreen.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/scene/Scene.h"
#include "client/scene/ScreenPicture.h"
#include "common/base/Format.h"

#include <array>
#include <string_view>

namespace
{
CLoadingScreen* g_instance = nullptr;

// In the layout of the full-screen pictures: tiles 1 to 3, the right-hand strips, 5 to 7, two bottom bands and 11.
constexpr std::array<std::string_view, CLoadingScreen::kImageCount> kImageNames = {
    "Lz01.vxi", "Lz02.vxi", "Lz03.vxi", "Lz04_08_12.vxi", "Lz05.vxi", "Lz06.vxi", "Lz07.vxi", "Lz09_10.vxi", "Lz11.vxi",
};

/// A picture that is missing or damaged stays as an empty entry, so that the numbers after it keep their images.
void LoadImages(int zone)
{
    SetTextureFolder(GetDataPaths().NeoInterfacePath);
    for (int i = 0; i < CLoadingScreen::kImageCount; ++i)
    {
        CGUIImage image;
        image.LoadFile(InterfaceFilePath(CLoadingScreen::ImageFile(zone, i)));
        GetImageList().SetImage(CLoadingScreen::kFirstImage + i, std::move(image));
    }
}
} // namespace

std::string CLoadingScreen::ImageFile(int zone, int index)
{
    return Format("Loading\\zone%d\\", zone) + std::string(kImageNames.at(static_cast<size_t>(index)));
}

CLoadingScreen::CLoadingScreen() : m_x(ScreenPicturePlace().x), m_y(ScreenPicturePlace().y)
{
    g_instance = this;
    LoadImages(1);
}

CLoadingScreen::~CLoadingScreen()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CLoadingScreen* CLoadingScreen::GetInstance()
{
    return g_instance;
}

int CLoadingScreen::Load(int32_t zone)
{
    CNetworkData* network = FindNetworkData();
    if (zone != -1 && network)
        network->zone.zone = zone;
    LoadImages(network ? network->zone.zone : (zone == -1 ? 1 : zone));
    const CGUIImage picture = ComposeScreenPicture(kFirstImage);
    if (m_picture)
        m_picture->Create(picture, kScreenPictureLevels);
    else
        m_picture = GetSpriteRegistry().CreateSprite(picture, kScreenPictureLevels);
    m_level = CScene::kFadeFull;
    m_mode = 1;
    // No frame ran while the zone loaded, and the next ones show this picture over black: the pointer moved meanwhile
    // was aimed at no view, and must not turn the one that comes.
    CInputState::GetInstance().ForgetMovement();
    return 0;
}

int CLoadingScreen::Render(IDirect3DDevice8* device)
{
    m_covers = false;
    if (m_level < 0)
        return SceneResult::kFail;
    if (m_mode == 1)
    {
        m_level -= kFadeStep;
        m_fading = m_level > 0;
        // The frame in which the fade ends shows what lies behind the picture: cleared, it would be a frame of black.
        if (!m_fading)
            return SceneResult::kOk;
        m_covers = true;
        CInputState::GetInstance().ForgetMovement();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        CScene::SetRenderStates2D(device);
        if (m_picture)
            m_picture->DrawEx(m_x, m_y, static_cast<uint8_t>(CScene::FadeAlpha(m_level)), 0xFFFFFFFF);
    }
    else
    {
        m_covers = true;
        CInputState::GetInstance().ForgetMovement();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        CScene::SetRenderStates2D(device);
        m_level += kFadeStep;
        m_fading = false;
        if (m_picture && m_level > CScene::kFadeFull)
            m_picture->Draw(m_x, m_y);
        else if (m_picture)
            m_picture->DrawEx(m_x, m_y, static_cast<uint8_t>(CScene::FadeAlpha(m_level)), 0xFFFFFFFF);
    }
    return SceneResult::kOk;
}
