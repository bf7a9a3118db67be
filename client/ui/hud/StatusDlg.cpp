/*
 * Shows the player's hit points, mana, experience and level, with two panels of combat values that
 * fold out below. While the bar is visible, each update gathers the values from the game data and
 * passes them to ShowValues, which fills labels and gauges and colours the combat values by
 * comparing two status records. The expand button steps the expansion level, and ApplyExpansion
 * turns that level into visible panels and a window height. The constructor goes through the same
 * function, so it must build the controls first.
 */
#include "client/ui/hud/StatusDlg.h"

#include "client/core/GameData.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/ui/hud/HudArt.h"
#include "common/base/Format.h"

namespace
{
using Control = CStatusDlg::Control;

// The bar that GetStatusDlg hands out; null until one is built.
CStatusDlg* g_statusDlg = nullptr;

constexpr int kWidth = 238;
constexpr int kPanelHeight = 21;

// Passes the four pictures on in the order of StateRects: normal, pressed, hover, disabled.
ControlLayout StateButton(Control id, GUIPoint at, int sheet, const HudArt::StateRects& rects, int tooltip)
{
    ControlLayout line = PictureButton(id, at);
    return line.Images(sheet, rects[0], rects[1], rects[2], rects[3]).Tooltip(tooltip, 0);
}

const ControlLayout kControls[] = {
    StateButton(Control::Close, {224, 3}, kMainSheet, kCloseButtonRects, 1868),
    StateButton(Control::Expand, {212, 3}, HudArt::kSecondSheet, HudArt::kStatusExpandRects, 2307),
    Label({212, 26}, ControlLayout::kNoText, Control::Level),
    ProgressBar(Control::HitPointGauge, {18, 16}, {81, 13}),
    ProgressBar(Control::ManaGauge, {120, 16}, {81, 13}),
    ProgressBar(Control::ExperienceGauge, {20, 35}, {182, 1}),
    Label({22, 18}, ControlLayout::kNoText, Control::HitPoints),
    Label({125, 18}, ControlLayout::kNoText, Control::Mana),
    Panel(Control::Panel, {0, 41}, {kWidth, kPanelHeight}).Hidden(),
    Label({46, 5}, ControlLayout::kNoText, Control::Damage).On(Control::Panel).Tooltip(1935, 0),
    Label({177, 5}, ControlLayout::kNoText, Control::Armor).On(Control::Panel).Tooltip(1936, 0),
    Panel(Control::ExPanel, {0, 62}, {kWidth, kPanelHeight}).Hidden(),
    Label({63, 3}, ControlLayout::kNoText, Control::HitRate).On(Control::ExPanel).Tooltip(1937, 0),
    Label({177, 3}, ControlLayout::kNoText, Control::Evade).On(Control::ExPanel).Tooltip(1938, 0),
};

// Joins two pieces that lie apart on one sheet. For the bar itself the left piece is 147 wide, so
// the right one goes to x 147.
CGUIImage PaintTwoParts(int width, int height, int sheet, const SheetRect& left, GUIPoint leftAt,
                        const SheetRect& right, GUIPoint rightAt)
{
    CGUIImage image = CGUIImage::CreateImage(width, height);
    BlitSheet(image, sheet, left, leftAt.x, leftAt.y);
    BlitSheet(image, sheet, right, rightAt.x, rightAt.y);
    return image;
}

// One number to compare damage ranges by, rounded down: 10 ~ 15 gives 10 + 5 / 2 = 12. A range of
// 11 ~ 13 gives 12 as well, so the two count as equal although their texts differ.
int32_t Midpoint(const StatusRecord& record)
{
    return record.minDamage + (record.maxDamage - record.minDamage) / 2;
}
} // namespace

CStatusDlg* GetStatusDlg()
{
    return g_statusDlg;
}

CStatusDlg::CStatusDlg(int x, int y, int expansionLevel)
{
    SetPosition(x, y);
    SetSize(kWidth, kBaseHeight);
    SetFrameType(0);
    SetBackgroundSprite(m_sprites.Make(PaintTwoParts(kWidth, kBaseHeight, HudArt::kMainSheet, HudArt::kStatusLeft,
                                                     {0, 0}, HudArt::kStatusRight, {147, 0})));
    g_statusDlg = this;
    BuildControls(kControls);

    Get<CGUIProgressBar>(Control::HitPointGauge)
        .SetBarSprite(m_sprites.Cut(HudArt::kSecondSheet, HudArt::kHitPointBar));
    Get<CGUIProgressBar>(Control::ManaGauge).SetBarSprite(m_sprites.Cut(HudArt::kSecondSheet, HudArt::kManaBar));
    Get<CGUIProgressBar>(Control::ExperienceGauge)
        .SetBarSprite(m_sprites.Make(PaintTwoParts(182, 1, HudArt::kSecondSheet, HudArt::kExperienceBarLeft, {0, 0},
                                                   HudArt::kExperienceBarRight, {89, 0})));
    // The gauges stand full at 10 of 10 until the first update brings real values.
    for (const Control gauge : {Control::HitPointGauge, Control::ManaGauge, Control::ExperienceGauge})
    {
        Get<CGUIProgressBar>(gauge).SetMax(10);
        Get<CGUIProgressBar>(gauge).SetPos(10);
    }
    Get<CGUIPanel>(Control::Panel)
        .SetBackground(m_sprites.Make(PaintTwoParts(kWidth, kPanelHeight, HudArt::kSecondSheet, HudArt::kPanelLeft,
                                                    {0, 0}, HudArt::kPanelRight, {131, 0})));
    Get<CGUIPanel>(Control::ExPanel)
        .SetBackground(m_sprites.Make(PaintTwoParts(kWidth, kPanelHeight, HudArt::kSecondSheet, HudArt::kExPanelLeft,
                                                    {0, 0}, HudArt::kExPanelRight, {131, 0})));
    // A panel's labels show their tooltips over their place in the bar.
    for (const auto& [label, panel] : {std::pair{Control::Damage, Control::Panel},
                                       {Control::Armor, Control::Panel},
                                       {Control::HitRate, Control::ExPanel},
                                       {Control::Evade, Control::ExPanel}})
    {
        // The label's place counts from its panel, so the panel's y is added: Damage at y 5 in the
        // panel at y 41 gets its anchor at y 46.
        CGUIObject& control = *Find(label);
        if (CGUITooltipBox* tooltip = control.GetTooltip())
            tooltip->SetAnchor(control.GetRect().Moved(0, Find(panel)->GetY()));
    }

    // ApplyExpansion reads the level and the panels' heights, so it runs after both are in place.
    m_expansionLevel = expansionLevel;
    ApplyExpansion();
}

CStatusDlg::~CStatusDlg()
{
    // Cleared only if it still names this bar, so that one built in the meantime stays reachable.
    if (g_statusDlg == this)
        g_statusDlg = nullptr;
    // The sprite belongs to m_sprites, which is destroyed before the base class, so the background
    // drops it here.
    SetBackgroundSprite(nullptr);
}

// Expects a level from 0 to 2: none, the first or both panels open. An open panel adds its height
// less one row, so panels of 21 rows make the bar 20 rows taller at level 1 and 40 at level 2.
void CStatusDlg::ApplyExpansion()
{
    const int first = Find(Control::Panel)->GetHeight();
    const int second = Find(Control::ExPanel)->GetHeight();
    int height = 0;
    switch (m_expansionLevel)
    {
    case 0:
        height = kBaseHeight;
        break;
    case 1:
        height = kBaseHeight + first - 1;
        break;
    case 2:
        height = kBaseHeight + first + second - 2;
        break;
    default:
        break;
    }
    Find(Control::Panel)->Show(m_expansionLevel == 1 || m_expansionLevel == 2);
    Find(Control::ExPanel)->Show(m_expansionLevel == 2);
    // The height changes while the width stays, and the call comes last, when the panels already
    // match the level.
    ResizeOnScreen(GetWidth(), height);
}

// Scales experience down so that it fits the gauge's 32-bit numbers. Up to 10^15 the scaled
// maximum is at most 1,000,000: a next level at 250,000,000 gets the divisor 1,000 and a maximum
// of 250,000. The limits are inclusive, so exactly 1,000,000 is still undivided.
uint64_t CStatusDlg::ExperienceDivisor(uint64_t next)
{
    if (next <= 1'000'000)
        return 1;
    if (next <= 1'000'000'000)
        return 1'000;
    if (next <= 1'000'000'000'000)
        return 1'000'000;
    if (next <= 1'000'000'000'000'000)
        return 1'000'000'000;
    return 1;
}

// Equal values take the unchanged colour; the second argument is the one compared against.
uint32_t CStatusDlg::CompareColour(int32_t effective, int32_t before)
{
    if (effective < before)
        return kLowered;
    return effective > before ? kRaised : kUnchanged;
}

void CStatusDlg::ShowValues(const StatusBarValues& values)
{
    // Without an effective record both maxima count as 0, so the gauges go to 0 of 0 while the
    // labels still show the current points.
    const uint16_t maxHP = values.effective ? values.effective->maxHP : 0;
    const uint16_t maxMana = values.effective ? values.effective->maxMP : 0;
    Get<CGUILabel>(Control::HitPoints).SetText(Format("%d / %d", values.hitPoints, maxHP));
    Get<CGUILabel>(Control::Mana).SetText(Format("%d / %d", values.mana, maxMana));
    auto& hitPoints = Get<CGUIProgressBar>(Control::HitPointGauge);
    hitPoints.SetMax(maxHP);
    // Current points can exceed the maximum; the gauge stops at full, while the label above shows
    // the real number.
    hitPoints.SetPos(std::min(values.hitPoints, maxHP));
    auto& mana = Get<CGUIProgressBar>(Control::ManaGauge);
    mana.SetMax(maxMana);
    mana.SetPos(std::min(values.mana, maxMana));

    // Both numbers are divided by the same divisor, which keeps their ratio. With 125,000,400 of
    // 250,000,000 the gauge shows 125,000 of 250,000, the remainder being cut off.
    const uint64_t divisor = ExperienceDivisor(values.nextLevelExperience);
    auto& experience = Get<CGUIProgressBar>(Control::ExperienceGauge);
    experience.SetMax(static_cast<uint32_t>(values.nextLevelExperience / divisor));
    experience.SetPos(static_cast<uint32_t>(values.experience / divisor));
    Get<CGUILabel>(Control::Level).SetText(Format("%d", values.level));

    // The combat values need both records, one for the text and both for the colour; if either is
    // null, their labels keep what they had.
    if (!values.effective || !values.before)
        return;
    const StatusRecord& now = *values.effective;
    const StatusRecord& before = *values.before;
    const auto show = [this](Control id, const std::string& text, uint32_t colour) {
        auto& label = Get<CGUILabel>(id);
        label.SetText(text);
        label.SetTextColor(colour);
    };
    // Labels in a closed panel are skipped and keep old text. A panel just opened is filled by the
    // next update that has game data.
    if (Find(Control::Panel)->IsVisible())
    {
        // The text gives the whole range, but the colour follows the midpoints alone.
        show(Control::Damage, Format("%d ~ %d", now.minDamage, now.maxDamage),
             CompareColour(Midpoint(now), Midpoint(before)));
        show(Control::Armor, Format("%d", now.armor), CompareColour(now.armor, before.armor));
    }
    if (Find(Control::ExPanel)->IsVisible())
    {
        show(Control::HitRate, Format("%d", now.hitRate), CompareColour(now.hitRate, before.hitRate));
        show(Control::Evade, Format("%d", now.evade), CompareColour(now.evade, before.evade));
    }
}

void CStatusDlg::Update(bool& handled, bool& over)
{
    // A hidden bar does no work, so its values are as old as its last visible update.
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // Without game data the controls keep their last values.
    if (const CGameData* game = FindGameData())
    {
        const CCharStatus& status = game->status;
        // The final status is what gets shown, and the equipment status is what it is coloured
        // against. Both are passed as pointers, used only during this call.
        ShowValues({.level = static_cast<int8_t>(status.character.profile.level),
                    .hitPoints = status.character.hitPoints,
                    .mana = status.character.mana,
                    .experience = status.character.experience,
                    .nextLevelExperience = status.GetNextLevelExperience(),
                    .effective = &status.GetFinalStatus(),
                    .before = &status.GetEquipStatus()});
    }
}

void CStatusDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Close))
    {
        Show(false);
        // The scene keeps its own flag for this window, so it is cleared along with hiding the
        // bar.
        if (CGameScene* scene = GetGameScene())
            scene->SetOpenWindowFlag(GameSceneLayout::kStatusVisible, false);
    }
    else if (event.Is(Control::Expand))
    {
        // Goes round through 0, 1, 2 and back to 0, so the third click on a closed bar folds both
        // panels away.
        m_expansionLevel = (m_expansionLevel + 1) % 3;
        ApplyExpansion();
    }
}
