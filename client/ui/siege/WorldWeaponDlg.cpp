/*
 * Lets the player type a target's x and z and sends the fire command for the weapon of m_campId.
 * Showing the window puts the focus in the X field and enables Fire only for a ready weapon. While
 * it is visible, Update holds back the character's control in each frame, and OnHide gives it
 * back, so every way of closing must go through hiding. PlayImpactEffect is separate from this
 * input and places the impact at the coordinates it is given.
 */
#include "client/ui/siege/WorldWeaponDlg.h"

#include "client/core/GameData.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/SiegeWindowSupport.h"

#include <cstdlib>
#include <memory>

namespace
{
using Control = CWorldWeaponDlg::Control;

enum class Text
{
    Title = 3185,
    First = 3186,
    XCaption = 3187,
    ZCaption = 3188,
    Second = 3189,
    Third = 3190,
};

constexpr uint32_t kFieldText = 0xFF000000;
constexpr uint32_t kFieldGround = 0xFFE8E0D0;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({18, 42}, Text::First),
    Label({18, 60}, Text::Second),
    Label({18, 78}, Text::Third),
    Label({30, 111}, Text::XCaption),
    Label({140, 111}, Text::ZCaption),
    Button(Control::Fire, {33, 150}, 4, kOkText),
    Button(Control::Cancel, {143, 150}, 4, kCancelText),
    Edit(Control::X, {52, 110}, {60, 15}).MaxLength(CWorldWeaponDlg::kDigitLimit).NumbersOnly(),
    Edit(Control::Z, {162, 110}, {60, 15}).MaxLength(CWorldWeaponDlg::kDigitLimit).NumbersOnly(),
};

constexpr BodyMark kMarks[] = {
    Box({51, 94}, {62, 17}, BodyMark::kBoxBorder, kFieldGround),
    Box({161, 94}, {62, 17}, BodyMark::kBoxBorder, kFieldGround),
};

CWorldWeaponDlg* g_worldWeaponDlg = nullptr;

/// The leading decimal number of a text; 0 for none.
uint32_t LeadingNumber(const std::string& text)
{
    // Reading stops at the first character that is no digit, so "12a" gives 12, and a field
    // without a number gives 0.
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

bool IsReady(uint32_t campId)
{
    // The creature is tested on its own because CampSubStage answers 0 both for a missing creature
    // and for a real sub-stage 0.
    return siegeui::CampCreature(campId) && siegeui::CampSubStage(campId) == CWorldWeaponDlg::kReadyState;
}
} // namespace

CWorldWeaponDlg* GetWorldWeaponDlg()
{
    return g_worldWeaponDlg;
}

CWorldWeaponDlg::CWorldWeaponDlg()
{
    SetUpFrame({.size = {256, 182}, .frameType = 1, .centred = true}, kMarks);
    BuildControls(kControls);
    for (const Control field : {Control::X, Control::Z})
    {
        Get<CGUIEdit>(field).SetTextColor(kFieldText);
        Get<CGUIEdit>(field).SetBackColor(kFieldGround);
    }
    g_worldWeaponDlg = this;
    Show(false);
    // Set last, so that a hide raised while the window is being built leaves OnHide early, before
    // it touches the chat focus or the character's control.
    m_built = true;
}

CWorldWeaponDlg::~CWorldWeaponDlg()
{
    if (g_worldWeaponDlg == this)
        g_worldWeaponDlg = nullptr;
}

void CWorldWeaponDlg::Fire()
{
    // Another member may have fired it since the window opened.
    if (!IsReady(m_campId))
        return;
    // The fields must be read before Show(false), because OnHide empties them.
    m_x = LeadingNumber(Get<CGUIEdit>(Control::X).GetText());
    m_z = LeadingNumber(Get<CGUIEdit>(Control::Z).GetText());
    siegeui::SendCampCommand(m_campId, m_x, m_z, CampCommand::FireWeapon);
    Show(false);
}

void CWorldWeaponDlg::PlayImpactEffect(float x, float z)
{
    const TAVCreature* creature = siegeui::CampCreature(m_campId);
    if (!siegeui::FindCamp(m_campId))
        return;
    // The kind code of the camp's creature picks the script; without a creature the other script
    // is used.
    const bool ormun = creature && creature->siege.kindCode == kSecondWorldWeaponKind;
    auto effect = std::make_unique<CEffectScript>();
    effect->Load(ormun ? "WWeaponOrmun.esf" : "WWeaponHuman.esf");
    // Ownership of the effect passes to the scene layer, so only the returned pointer may be used
    // from here on, and it can be null.
    CEffectScript* placed = CSceneLayer::AddWorldEffect(std::move(effect));
    if (!placed)
        return;
    // The effect is set on the terrain's height at that point. Start and end are the same, so it
    // has no distance to travel.
    const float height = CTerrain::GetInstance().GetHeight(x, z);
    placed->SetStartPosition(x, height, z);
    placed->SetEndPosition(x, height, z);
    placed->SetDirection(0, 0, 1.0f);
    placed->SetOwner(nullptr, nullptr);
}

bool CWorldWeaponDlg::HasEditFocus() const
{
    return Get<CGUIEdit>(Control::X).HasFocus() || Get<CGUIEdit>(Control::Z).HasFocus();
}

void CWorldWeaponDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    Get<CGUIEdit>(Control::X).SetFocus();
    // This is decided once per opening; a weapon that becomes ready later does not enable the
    // button until the window is shown again.
    Get<CGUIButton>(Control::Fire).Enable(IsReady(m_campId));
}

void CWorldWeaponDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (!m_built)
        return;
    for (const Control field : {Control::X, Control::Z})
    {
        CGUIEdit& edit = Get<CGUIEdit>(field);
        // Both fields lose focus and text, so the next opening starts without the old target.
        edit.SetFocusState(false);
        edit.SetText("");
    }
    if (CChatDlg* chat = GetChatDlg())
    {
        chat->GetInputEdit().SetFocus();
        chat->GetInputEdit().SetFocusState(false);
    }
    // This undoes the lock that Update sets. Without it the character would stay uncontrollable
    // after the window closes.
    if (CGameData* game = FindGameData())
        game->SetControllable(1);
}

void CWorldWeaponDlg::Update(bool& handled, bool& over)
{
    // A hidden window must return before the lines below, or it would take control from the
    // character again right after OnHide gave it back.
    if (!IsVisible())
        return;
    // Typed digits must not move the character.
    if (CGameData* game = FindGameData())
    {
        game->SetWorldInputFlag(0);
        game->SetControllable(0);
    }
    siegeui::HoldMouse(*this, handled, over);
}

void CWorldWeaponDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Key)
    {
        // Enter moves the focus from X to Z and back; it does not fire. Other keys need no
        // handling here.
        if (event.value != VK_RETURN)
            return;
        if (event.Is(Control::X))
            Get<CGUIEdit>(Control::Z).SetFocus();
        else if (event.Is(Control::Z))
            Get<CGUIEdit>(Control::X).SetFocus();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Fire))
        Fire();
    else if (event.Is(Control::Cancel))
        Show(false);
}
