/*
 * Shows one of three nation emblems with the nation's name, or an empty body. The constructor
 * prepares two body sprites, one blank and one with the banner, and builds all three emblems
 * hidden; `SetNation` then switches between them. It changes only what the window contains, so the
 * window itself stays hidden until it is shown from outside.
 */
#include "client/scene/charselect/NationBadgeDlg.h"

#include "client/gamedata/war/NationNames.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"

namespace
{
CNationBadgeDlg* g_instance = nullptr;

using Control = CNationBadgeDlg::Control;

constexpr int kFirstEmblemImage = kFirstNationSheet;
constexpr int kCaptionText = 2968;
constexpr SheetRect kEmblemRect = kNationEmblemRect;
constexpr SheetRect kBannerRect = kNationBannerRect;
constexpr int kSize = 200;

// The emblem ids must stay 0 to 2, since `SetNation` reaches them by its loop index.
constexpr ControlLayout kControls[] = {
    PictureButton(0, {98, 72}, {68, 108}).Image(kFirstEmblemImage, kEmblemRect).Hidden(),
    PictureButton(1, {98, 72}, {68, 108}).Image(kFirstEmblemImage + 1, kEmblemRect).Hidden(),
    PictureButton(2, {98, 72}, {68, 108}).Image(kFirstEmblemImage + 2, kEmblemRect).Hidden(),
    Label({5, 8}, kCaptionText, Control::Caption),
    Label({99, 41}, ControlLayout::kNoText, Control::Name),
};
} // namespace

CNationBadgeDlg::CNationBadgeDlg()
{
    CGUIImage background = CGUIImage::CreateImage(kSize, kSize);
    background.Fill(0);
    // Both sprites come from the same image, so the blank one has to be made before the banner is
    // drawn into it.
    m_blank = GetSpriteRegistry().CreateSprite(background);
    background.Blit(kBannerRect, 75, 22, GetImageList().GetImage(kFirstEmblemImage));
    m_background = GetSpriteRegistry().CreateSprite(background);
    SetBackgroundSprite(m_blank);
    SetSize(kSize, kSize);
    const CGUIManager* gui = CGUIManager::GetInstance();
    // Flush with the right edge: a screen 1024 wide puts the left side at 824, and without a GUI
    // manager a width of 800 gives 600.
    SetPosition((gui ? gui->GetScreenWidth() : 800) - kSize, 26);
    SetFrameType(0);
    g_instance = this;
    BuildControls(kControls);
    Get<CGUILabel>(Control::Caption).GetTextObject().SetDrawType(TextDrawType::Border);
    Get<CGUILabel>(Control::Caption).Show(false);
    Show(false);
}

CNationBadgeDlg::~CNationBadgeDlg()
{
    // The window lets go of its body sprite before the registry removes both.
    SetBackgroundSprite(nullptr);
    GetSpriteRegistry().Remove(m_background);
    GetSpriteRegistry().Remove(m_blank);
    if (g_instance == this)
        g_instance = nullptr;
}

CNationBadgeDlg* CNationBadgeDlg::GetInstance()
{
    return g_instance;
}

void CNationBadgeDlg::SetNation(int32_t nation)
{
    const int text = NationNameText(nation);
    // The name table decides what counts as a nation: a value without a text is stored as 0, which
    // matches no emblem below. Nation 2 matches at i = 1 and shows the second emblem.
    m_nation = text ? nation : 0;
    for (int i = 0; i < 3; ++i)
    {
        CGUIButton& emblem = Get<CGUIButton>(i);
        const bool shown = m_nation == i + 1;
        emblem.Show(shown);
        emblem.Enable(shown);
    }
    Get<CGUILabel>(Control::Name).SetText(text ? TableText(text) : std::string());
    // Without a nation the badge shows nothing: neither its caption nor its empty name plate stands there alone.
    Get<CGUILabel>(Control::Caption).Show(m_nation != 0);
    SetBackgroundSprite(m_nation != 0 ? m_background : m_blank);
}
