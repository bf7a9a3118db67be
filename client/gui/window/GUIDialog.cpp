/*
 * Builds a window from a table of control lines, owns the controls it makes, and turns their
 * callbacks into calls of one virtual event function. Each line passes through Make, which creates
 * and sets up the control, and then Own, which numbers it, connects it, gives it a parent and
 * stores it. Find searches that same store, so a panel's line must come before the lines of the
 * controls that lie on it. The frame's two sprites come from the sprite registry, and ForgetFrame
 * hands them back.
 */
#include "client/gui/window/GUIDialog.h"

#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/list/GUITabControl.h"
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
/// A window's title and body are drawn only at their own size, so their sprites are made without the smaller levels:
/// each level is one more lock of the texture, which waits for the device.
constexpr MipLevels kFrameLevels = MipLevels::One;

std::string_view TextOf(int number)
{
    return number == ControlLayout::kNoText ? std::string_view() : std::string_view(TableText(number));
}

// Both sides must be positive: a line with the size 120 x 0 leaves the control at the size it was
// constructed with.
void SizeIfGiven(CGUIObject& control, const ControlLayout& line)
{
    if (line.size.width > 0 && line.size.height > 0)
        control.SetSize(line.size.width, line.size.height);
}

std::unique_ptr<CGUIObject> MakeButton(CGUIForm* form, const ControlLayout& line)
{
    auto button = std::make_unique<CGUIButton>(form);
    SizeIfGiven(*button, line);
    // A line with a sheet must fill an image for each of the button's states; without a sheet no
    // image is set here.
    if (line.sheet != ControlLayout::kNoSheet)
    {
        for (int state = 0; state < CGUIButton::kStateCount; ++state)
            button->SetImage(line.sheet, line.images[static_cast<size_t>(state)], state);
    }
    button->SetCaption(TextOf(line.text));
    return button;
}

// The text goes in last, when size, colour, margins and alignment are already in force. The line's
// box is used only by labels that are not Anchored.
void SetUpLabel(CGUILabelBase& label, const ControlLayout& line)
{
    SizeIfGiven(label, line);
    label.SetAutoSize(line.autoSize);
    label.SetTextColor(line.colour);
    // The text aligns itself in the box as it changes.
    if (line.align != GUIAlign::Anchored)
        label.SetMargins(line.box.left, line.box.top, line.box.right, line.box.bottom);
    label.SetAlign(line.align);
    label.SetText(TextOf(line.text));
}

std::unique_ptr<CGUIObject> MakeEdit(CGUIForm* form, const ControlLayout& line)
{
    auto edit = std::make_unique<CGUIEdit>(form);
    SizeIfGiven(*edit, line);
    edit->SetTextColor(line.colour);
    // Zero or less keeps the edit's own limit; a negative number cast to size_t would become a
    // huge one.
    if (line.maxLength > 0)
        edit->SetMaxLength(static_cast<size_t>(line.maxLength));
    edit->SetNumbersOnly(line.numbersOnly);
    // Only ever switched on here, while the other modes are set either way from the line.
    if (line.englishOnly)
        edit->SetEnglishMode(true);
    edit->SetPasswordMode(line.passwordMask);
    edit->SetDigitGrouping(line.groupsDigits);
    return edit;
}

std::unique_ptr<CGUIObject> MakeCheckBox(CGUIForm* form, const ControlLayout& line)
{
    auto box = std::make_unique<CGUICheckBox>(form);
    SizeIfGiven(*box, line);
    if (line.sheet != ControlLayout::kNoSheet)
    {
        for (int state = 0; state < CGUIButton::kStateCount; ++state)
            box->SetImage(line.sheet, line.images[static_cast<size_t>(state)], state);
    }
    else
        box->SetDefaultImages();
    // Without a text, the line's centring and colour go unused.
    if (line.text != ControlLayout::kNoText)
        box->SetCaption(TextOf(line.text), line.centred, line.centred, line.colour);
    return box;
}

// Reads the first `tabCount` entries of the line's tab texts, so the count must not exceed that
// array. An entry of kNoText still makes a tab, with an empty caption.
std::unique_ptr<CGUIObject> MakeTabs(CGUIForm* form, const ControlLayout& line)
{
    auto tabs = std::make_unique<CGUITabControl>(form);
    SizeIfGiven(*tabs, line);
    for (int tab = 0; tab < line.tabCount; ++tab)
        tabs->AddTab(TextOf(line.tabs[static_cast<size_t>(tab)]), line.tabClass);
    return tabs;
}

std::unique_ptr<CGUIObject> MakeList(CGUIForm* form, const ControlLayout& line)
{
    std::unique_ptr<CGUIListBase> list;
    if (line.kind == ControlKind::ListView)
    {
        // The column count is set before the move, because the shared steps below see only the
        // base class of both list kinds.
        auto view = std::make_unique<CGUIListView>(form, line.scrollBar);
        view->SetColumnCount(line.columns);
        list = std::move(view);
    }
    else
        list = std::make_unique<CGUIListBox>(form, line.scrollBar);
    SizeIfGiven(*list, line);
    if (line.rowHeight > 0)
        list->SetRowHeight(line.rowHeight);
    return list;
}
} // namespace

// The controls are popped by hand because a vector's own destructor promises no order. This runs
// before the base window is destroyed, while the form they were made for still exists.
CGUIDialog::~CGUIDialog()
{
    // Later controls may lie on earlier panels; they go first.
    while (!m_controls.empty())
        m_controls.pop_back();
    ForgetFrame();
}

// The base window lets go of both sprites before the registry removes them, so it never holds a
// removed one. The loop works on the addresses of the members and sets each to null, which makes a
// second call do nothing.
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
    // Types 0 and 4 have no title, so the body takes the full height; type 5 leaves 1 and has one.
    const int titleHeight = layout.frameType % 4 != 0 ? kFrameTopRect.Height() : 0;
    ForgetFrame();
    SetSize(layout.size.width, layout.size.height);
    // A window of 400 x 300 on a screen of 1024 x 768 goes to (312, 234). Without a manager there
    // is no screen size, and the position stays as it was.
    if (const CGUIManager* manager = CGUIManager::GetInstance(); manager && layout.centred)
    {
        SetPosition((manager->GetScreenWidth() - layout.size.width) / 2,
                    (manager->GetScreenHeight() - layout.size.height) / 2);
    }
    SetFrameType(layout.frameType);
    if (titleHeight > 0)
    {
        // A window as wide as the sheet's strip can use it as it is; other widths need a strip
        // composed to measure.
        if (layout.size.width == kFrameTopRect.Width())
            m_title = CutSheetSprite(kControlSheet, kFrameTopRect, kFrameLevels);
        else
        {
            CGUIImage title = CGUIImage::CreateImage(layout.size.width, kFrameTopRect.Height());
            BlitFrameStrip(title, kFrameTopRect, 0, layout.size.width, GetImageList().GetImage(kControlSheet));
            m_title = GetSpriteRegistry().CreateSprite(title, kFrameLevels);
        }
        SetTitleSprite(m_title);
    }
    // The body is made shorter by the title's height because LayoutFrame adds the two sprites'
    // heights: with a title of 20, a window of 300 gets a body of 280 and comes out at 300 again.
    m_body = GetSpriteRegistry().CreateSprite(
        PaintWindowBody({layout.size.width, layout.size.height - titleHeight}, marks, layout.endBand), kFrameLevels);
    SetBackgroundSprite(m_body);
}

// Each kind needs its case here: without one the pointer stays null and is used below. The control
// has no callbacks from Connect yet, so setting it up raises no events through them.
std::unique_ptr<CGUIObject> CGUIDialog::Make(const ControlLayout& line)
{
    std::unique_ptr<CGUIObject> control;
    switch (line.kind)
    {
    case ControlKind::Button:
        control = MakeButton(this, line);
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
        control = MakeEdit(this, line);
        break;
    case ControlKind::CheckBox:
        control = MakeCheckBox(this, line);
        break;
    case ControlKind::ComboBox:
        control = std::make_unique<CGUIComboBox>(this);
        SizeIfGiven(*control, line);
        control->SetTextColor(line.colour);
        break;
    case ControlKind::ProgressBar:
        control = std::make_unique<CGUIProgressBar>(this);
        SizeIfGiven(*control, line);
        control->SetTextColor(line.colour);
        break;
    case ControlKind::Panel:
        control = std::make_unique<CGUIPanel>(this);
        SizeIfGiven(*control, line);
        break;
    case ControlKind::Tabs:
        control = MakeTabs(this, line);
        break;
    case ControlKind::ListBox:
    case ControlKind::ListView:
        control = MakeList(this, line);
        break;
    }
    control->SetPosition(line.at.x, line.at.y);
    // A label may move itself into its box, so it is set up in its place.
    if (auto* label = dynamic_cast<CGUILabelBase*>(control.get()))
        SetUpLabel(*label, line);
    if (line.hint != ControlLayout::kNoText)
    {
        control->SetHint(TableText(line.hint));
        control->SetHasHint(true);
    }
    control->Show(line.visible);
    return control;
}

// Can be called again to add more lines, since the new controls join those already stored.
void CGUIDialog::BuildControls(std::span<const ControlLayout> lines)
{
    for (const ControlLayout& line : lines)
    {
        std::unique_ptr<CGUIObject> control = Make(line);
        if (line.tooltip != ControlLayout::kNoText)
            control->SetTooltip(GetTooltips(), TableText(line.tooltip), line.tooltipId, line.tooltipPlacement);
        Own(std::move(control), line.id, line.parent);
    }
}

// The parent is looked up before the control is stored, so it cannot find itself. With kNoId, an
// unknown id or the id of something other than a panel, the control joins the window directly.
// Parents and callbacks keep plain pointers, which stay good when the vector grows because only
// the unique_ptrs move.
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

void CGUIDialog::Discard(GUINumber id)
{
    const auto owned =
        std::ranges::find_if(m_controls, [&](const auto& control) { return control->GetId() == id.value; });
    if (owned == m_controls.end())
        return;
    CGUIObject* control = owned->get();
    // A control that the window does not hold directly must be on a panel, so each panel is asked.
    // It is taken out before the erase deletes it, or its parent would keep a dangling pointer.
    if (!RemoveControl(control))
    {
        for (const auto& other : m_controls)
            if (auto* panel = dynamic_cast<CGUIPanel*>(other.get()))
                panel->RemoveChild(control);
    }
    m_controls.erase(owned);
}

// The callbacks capture the window, so a control connected here must not be used after the window
// is gone. The branches exclude each other: an edit reports keys and a check box its changes, and
// neither gets a Click from here.
void CGUIDialog::Connect(CGUIObject& control)
{
    // Set for every control first; the list branch replaces it with one that carries the row.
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
        // The captured combo is reported, not the sender, so the event bears the combo's id.
        combo->onTextChanged = [this, combo](CGUIObject*) {
            Raise(*combo, ControlEventKind::Selected, combo->GetDropList().GetSelectedIndex());
        };
    }
    else if (auto* tabs = dynamic_cast<CGUIRadioGroup*>(&control))
        tabs->onClick = [this, tabs](CGUIObject*, int, int) {
            Raise(*tabs, ControlEventKind::Click, tabs->GetSelected());
        };
    else if (auto* list = dynamic_cast<CGUIListBase*>(&control))
    {
        list->onClick = [this, list](CGUIObject*, int, int) {
            Raise(*list, ControlEventKind::Click, list->GetSelectedRow());
        };
        list->onDoubleClick = [this, list](CGUIObject*, auto...) {
            Raise(*list, ControlEventKind::DoubleClick, list->GetSelectedRow());
        };
    }
    // A click callback also plays the click sound, so only what is there to be clicked gets one.
    else if (!dynamic_cast<CGUIStaticBase*>(&control) && !dynamic_cast<CGUIPanel*>(&control))
        control.onClick = [this](CGUIObject* sender, int, int) { Raise(*sender, ControlEventKind::Click); };
}

// Controls on panels are found too, as all are kept in one flat store: control 7 of page 2 is id
// 207. If an id occurs twice, the one created first is returned.
CGUIObject* CGUIDialog::Find(GUINumber id) const
{
    if (id.value == CGUIRoot::kNoId)
        return nullptr;
    const auto found = std::ranges::find(m_controls, id.value, [](const auto& control) { return control->GetId(); });
    return found == m_controls.end() ? nullptr : found->get();
}

// The handler may delete the window, so nothing may touch a member after this call, here or in the
// callbacks.
void CGUIDialog::Raise(CGUIObject& control, ControlEventKind kind, int value)
{
    OnControl({control.GetId(), kind, control, value});
}

// Both flags are only raised, never cleared, so what an earlier window reported is kept. A
// button's earlier state counts as well as its present one.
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
