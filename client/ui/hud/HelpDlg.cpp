/*
 * Shows the help picture as four 256 x 256 tiles in one panel below a painted title bar. The
 * constructor sets up the tiles with empty textures and icon records, and LoadPictures later fills
 * the textures and gives the tiles records that point to them. The window owns the textures, while
 * the tiles own only the records.
 */
#include "client/ui/hud/HelpDlg.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/ui/hud/HudArt.h"
#include "common/base/Format.h"

namespace
{
using Control = CHelpDlg::Control;

CHelpDlg* g_helpDlg = nullptr;

// The height is the title's 34 rows plus the 512 of the picture.
constexpr GUISize kSize = {512, 546};
constexpr int kPictureSize = 256;

const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 13}, {511, 23}, 3).Tab(172).Tooltip(173, 2),
    Panel(Control::Pictures, {0, 34}, {512, 512}),
    IconLabel(Control::Picture1, {0, 0}, {kPictureSize, kPictureSize}).On(Control::Pictures),
    IconLabel(Control::Picture2, {256, 0}, {kPictureSize, kPictureSize}).On(Control::Pictures),
    IconLabel(Control::Picture3, {0, 256}, {kPictureSize, kPictureSize}).On(Control::Pictures),
    IconLabel(Control::Picture4, {256, 256}, {kPictureSize, kPictureSize}).On(Control::Pictures),
};

} // namespace

CHelpDlg* GetHelpDlg()
{
    return g_helpDlg;
}

CHelpDlg::CHelpDlg()
{
    SetSize(kSize.width, kSize.height);
    // Centred on the screen; without a manager the position is left alone.
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kSize.width) / 2, (manager->GetScreenHeight() - kSize.height) / 2);
    SetTitleSprite(m_sprites.Make(PaintWideTitle(34, 55)));
    SetFrameType(5);
    SetBackgroundSprite(m_sprites.Make(CGUIImage::CreateImage(kSize.width, kSize.height - 34)));
    BuildControls(kControls);
    for (int i = 0; i < kPictureCount; ++i)
    {
        m_textures[static_cast<size_t>(i)] = std::make_unique<CTexture>();
        // Counting up from Picture1 needs the four picture identifiers to stay consecutive in the
        // enum.
        auto& picture = Get<CGUIIconLabel>(static_cast<int>(Control::Picture1) + i);
        picture.SetOwnedIcon(std::make_unique<CSpriteRecord>());
        picture.SetBlendStates(true);
    }
    g_helpDlg = this;
}

CHelpDlg::~CHelpDlg()
{
    if (g_helpDlg == this)
        g_helpDlg = nullptr;
    // Title and background let go of their sprites before m_sprites gives them back to the
    // registry.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

void CHelpDlg::LoadPictures()
{
    // The names below are relative to this folder, so it has to be set before the first load.
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    for (int i = 0; i < kPictureCount; ++i)
    {
        // A picture that stays the same is kept: loading its name again neither reads the file nor makes a texture.
        CTexture& texture = *m_textures[static_cast<size_t>(i)];
        texture.Load(Format("Help\\Help%02d.dds", i + 1));
        auto& label = Get<CGUIIconLabel>(static_cast<int>(Control::Picture1) + i);
        auto record = std::make_unique<CSpriteRecord>();
        // The record covers the whole tile and keeps the texture's address, so the texture must
        // outlive its use by the label.
        record->Set(0, 0, 0, 0, kPictureSize, kPictureSize, &texture);
        label.SetOwnedIcon(std::move(record));
    }
}

void CHelpDlg::OnControl(const ControlEvent& event)
{
    // There is a single tab, number 0, and clicking it shows the picture panel.
    if (event.Is(Control::Tabs) && event.kind == ControlEventKind::Click && event.value == 0)
        Find(Control::Pictures)->Show(true);
}
