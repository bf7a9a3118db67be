#include "client/gui/window/GUIDialog.h"

#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIComboBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"

namespace
{
std::string_view TextOf(int number)
{
    return number == ControlSpec::kNoText ? std::string_view() : std::string_view(TableText(number));
}

void SizeIfGiven(CGUIObject& control, const ControlSpec& spec)
{
    if (spec.size.width > 0 && spec.size.height > 0)
        control.SetSize(spec.size.width, spec.size.height);
}

std::unique_ptr<CGUIObject> MakeButton(CGUIForm* form, const ControlSpec& spec)
{
    auto button = std::make_unique<CGUIButton>(form);
    SizeIfGiven(*button, spec);
    if (spec.sheet != ControlSpec::kNoSheet)
    {
        for (int state = 0; state < CGUIButton::kStateCount; ++state)
            button->SetImage(spec.sheet, spec.images[static_cast<size_t>(state)], state);
    }
    button->SetCaption(TextOf(spec.text));
    return button;
}

void SetUpLabel(CGUILabelBase& label, const ControlSpec& spec)
{
    SizeIfGiven(label, spec);
    label.SetAutoSize(spec.autoSize);
    label.SetTextColor(spec.colour);
    // The text aligns itself in the box as it changes.
    if (spec.align != GUIAlign::Anchored)
        label.SetMargins(spec.box.left, spec.box.top, spec.box.right, spec.box.bottom);
    label.SetAlign(spec.align);
    label.SetText(TextOf(spec.text));
}

std::unique_ptr<CGUIObject> MakeEdit(CGUIForm* form, const ControlSpec& spec)
{
    auto edit = std::make_unique<CGUIEdit>(form);
    SizeIfGiven(*edit, spec);
    edit->SetTextColor(spec.colour);
    if (spec.maxLength > 0)
        edit->SetMaxLength(static_cast<size_t>(spec.maxLength));
    edit->SetNumbersOnly(spec.numbersOnly);
    if (spec.englishOnly)
        edit->SetEnglishMode(true);
    edit->SetPasswordMode(spec.passwordMask);
    edit->SetDigitGrouping(spec.groupsDigits);
    return edit;
}

std::unique_ptr<CGUIObject> MakeCheckBox(CGUIForm* form, const ControlSpec& spec)
{
    auto box = std::make_unique<CGUICheckBox>(form);
    SizeIfGiven(*box, spec);
    if (spec.sheet != ControlSpec::kNoSheet)
    {
        for (int state = 0; state < CGUIButton::kStateCount; ++state)
            box->SetImage(spec.sheet, spec.images[static_cast<size_t>(state)], state);
    }
    else
        box->SetDefaultImages();
    if (spec.text != ControlSpec::kNoText)
        box->SetCaption(TextOf(spec.text), spec.centred, spec.centred, spec.colour);
    return box;
}
} // namespace

CGUIDialog::~CGUIDialog()
{
    // Later controls may lie on earlier panels; they go first.
    while (!m_controls.empty())
        m_controls.pop_back();
    ForgetFrame();
}

void CGUIDialog::ForgetFrame()
{
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
    for (CGUISprite** sprite : {&m_title, &m_body})
    {
        if (*sprite)
            GetSpriteRegistry().Remove(std::exchange(*sprite, nullptr));
    }
}

void CGUIDialog::SetUpFrame(const WindowLayout& layout, std::span<const BodyMark> marks)
{
    const int titleHeight = layout.frameType % 4 != 0 ? kFrameTopRect.Height() : 0;
    ForgetFrame();
    SetSize(layout.size.width, layout.size.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance(); manager && layout.centred)
    {
        SetPosition((manager->GetScreenWidth() - layout.size.width) / 2,
                    (manager->GetScreenHeight() - layout.size.height) / 2);
    }
    SetFrameType(layout.frameType);
    if (titleHeight > 0)
    {
        m_title = CutSheetSprite(kControlSheet, {kFrameTopRect.left, kFrameTopRect.top,
                                                 kFrameTopRect.left + layout.size.width, kFrameTopRect.bottom});
        SetTitleSprite(m_title);
    }
    m_body =
        GetSpriteRegistry().CreateSprite(PaintWindowBody({layout.size.width, layout.size.height - titleHeight}, marks));
    SetBackgroundSprite(m_body);
}

std::unique_ptr<CGUIObject> CGUIDialog::Make(const ControlSpec& spec)
{
    std::unique_ptr<CGUIObject> control;
    switch (spec.kind)
    {
    case ControlKind::Button:
        control = MakeButton(this, spec);
        break;
    case ControlKind::Label:
        control = std::make_unique<CGUILabel>(this);
        break;
    case ControlKind::ImageLabel:
        control = std::make_unique<CGUIImageLabel>(this);
        break;
    case ControlKind::IconLabel:
        control = std::make_unique<CGUIIconLabel>(this);
        break;
    case ControlKind::Edit:
        control = MakeEdit(this, spec);
        break;
    case ControlKind::CheckBox:
        control = MakeCheckBox(this, spec);
        break;
    case ControlKind::ComboBox:
        control = std::make_unique<CGUIComboBox>(this);
        SizeIfGiven(*control, spec);
        control->SetTextColor(spec.colour);
        break;
    case ControlKind::ProgressBar:
        control = std::make_unique<CGUIProgressBar>(this);
        SizeIfGiven(*control, spec);
        control->SetTextColor(spec.colour);
        break;
    case ControlKind::Panel:
        control = std::make_unique<CGUIPanel>(this);
        SizeIfGiven(*control, spec);
        break;
    }
    control->SetPosition(spec.at.x, spec.at.y);
    // A label may move itself into its box, so it is set up in its place.
    if (auto* label = dynamic_cast<CGUILabelBase*>(control.get()))
        SetUpLabel(*label, spec);
    if (spec.hint != ControlSpec::kNoText)
    {
        control->SetHint(TableText(spec.hint));
        control->SetHasHint(true);
    }
    control->Show(spec.visible);
    return control;
}

void CGUIDialog::BuildControls(std::span<const ControlSpec> specs)
{
    for (const ControlSpec& spec : specs)
        Own(Make(spec), spec.id, spec.parent);
}

void CGUIDialog::Own(std::unique_ptr<CGUIObject> control, int id, int parent)
{
    control->SetId(id);
    Connect(*control);
    if (auto* panel = dynamic_cast<CGUIPanel*>(Find(parent)))
        panel->AddChild(control.get());
    else
        AddControl(control.get());
    m_controls.push_back(std::move(control));
}

void CGUIDialog::Connect(CGUIObject& control)
{
    control.onDoubleClick = [this](CGUIObject* sender, auto...) { Raise(*sender, ControlEventKind::DoubleClick); };
    if (dynamic_cast<CGUIEditBase*>(&control))
    {
        control.onKeyDown = [this](CGUIObject* sender, int key, GUIModifier) {
            Raise(*sender, ControlEventKind::Key, key);
        };
    }
    else if (auto* box = dynamic_cast<CGUICheckBoxBase*>(&control))
        box->onCheckChanged = [this](CGUIObject* sender) { Raise(*sender, ControlEventKind::CheckChanged); };
    else if (auto* combo = dynamic_cast<CGUIComboBase*>(&control))
    {
        combo->onTextChanged = [this, combo](CGUIObject*) {
            Raise(*combo, ControlEventKind::Selected, combo->GetDropList().GetSelectedIndex());
        };
    }
    // A click callback also plays the click sound, so only what is there to be clicked gets one.
    else if (!dynamic_cast<CGUIStaticBase*>(&control) && !dynamic_cast<CGUIPanel*>(&control))
        control.onClick = [this](CGUIObject* sender, int, int) { Raise(*sender, ControlEventKind::Click); };
}

CGUIObject* CGUIDialog::Find(GUINumber id) const
{
    if (id.value == CGUIRoot::kNoId)
        return nullptr;
    const auto found = std::ranges::find(m_controls, id.value, [](const auto& control) { return control->GetId(); });
    return found == m_controls.end() ? nullptr : found->get();
}

void CGUIDialog::Raise(CGUIObject& control, ControlEventKind kind, int value)
{
    OnControl({control.GetId(), kind, control, value});
}

void CGUIDialog::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    const CInputState& input = CInputState::GetInstance();
    if (!input.IsMouseInRect(GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()))
        return;
    over = true;
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        handled = handled || input.IsButtonDown(button) || input.WasButtonDown(button);
}
