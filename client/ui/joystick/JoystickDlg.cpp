#include "client/ui/joystick/JoystickDlg.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"

namespace
{
enum class Control
{
    Tabs = 100,
    Enabled = 0,
    Set = 1,
    Defaults = 2,
    PrevPage = 3,
    NextPage = 4,
    List = 5,
    CancelCapture = 6,
    Capture = 7,
    ActionName = 200,
    ActionText,
    CapturedBinding,
};

namespace Text
{
constexpr int Tab = 4122;
constexpr int Enabled = 4123;
constexpr int Set = 4124;
constexpr int Defaults = 4125;
constexpr int FirstHeader = 4126;
constexpr int CancelCapture = 4129;
constexpr int Capture = 4130;
constexpr int FirstActionName = 4131;
constexpr int FirstActionText = 4164;
} // namespace Text

/// The mapping panel's corner in the window.
constexpr int kPanelX = 0;
constexpr int kPanelY = 36;
constexpr GUIPoint At(int x, int y)
{
    return {kPanelX + x, kPanelY + y};
}
constexpr GUIRect PanelBox(int left, int top, int right, int bottom)
{
    return {kPanelX + left, kPanelY + top, kPanelX + right, kPanelY + bottom};
}

constexpr SheetRect kPrevUp{217, 215, 230, 227};
constexpr SheetRect kPrevDown{217, 243, 230, 255};
constexpr SheetRect kPrevOver{217, 229, 230, 241};
constexpr SheetRect kNextUp{232, 215, 245, 227};
constexpr SheetRect kNextDown{232, 243, 245, 255};
constexpr SheetRect kNextOver{232, 229, 245, 241};

constexpr ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 31}, 4).Tab(Text::Tab),
    CheckBox(Control::Enabled, At(20, 230)),
    Label(PanelBox(45, 232, 54, 244), GUIAlign::Left, Text::Enabled),
    Label(PanelBox(85, 33, 120, 45), GUIAlign::Left, Text::FirstHeader),
    Label(PanelBox(222, 33, 220, 45), GUIAlign::Left, Text::FirstHeader + 1),
    Label(PanelBox(344, 33, 320, 45), GUIAlign::Left, Text::FirstHeader + 2),
    ListView(Control::List, At(20, 59), {420, 170}, 3).RowHeight(16).Unscrolled(),
    PictureButton(Control::PrevPage, At(400, 232), {13, 12})
        .Images(kControlSheet, kPrevUp, kPrevDown, kPrevOver, kPrevUp),
    PictureButton(Control::NextPage, At(416, 232), {13, 12})
        .Images(kControlSheet, kNextUp, kNextDown, kNextOver, kNextUp),
    Button(Control::Set, At(284, 295), 4, Text::Set),
    Button(Control::Defaults, At(356, 295), 4, Text::Defaults),
    Button(Control::CancelCapture, At(356, 260), 4, Text::CancelCapture),
    Button(Control::Capture, At(284, 260), 4, Text::Capture),
    Label(PanelBox(32, 267, 152, 279), GUIAlign::Centre, ControlLayout::kNoText, Control::ActionName).Hidden(),
    Label(PanelBox(173, 267, 276, 279), GUIAlign::Centre, ControlLayout::kNoText, Control::ActionText).Hidden(),
    Label(PanelBox(32, 304, 276, 316), GUIAlign::Centre, ControlLayout::kNoText, Control::CapturedBinding).Hidden(),
};

constexpr WindowLayout kLayout = {.size = {448, 400}, .frameType = 5};

/// The marks of the background, below the title bar: the band beside the tab strip, then the panel's boxes.
constexpr BodyMark kMarks[] = {
    Line({67, 0}, {378, 21}, 0xC0000000),
    Line({67, 20}, {378, 1}, 0xFFA88A60),
    Box({6, 21 + 18}, {435, 324}, 0xFFB99E6B),
    Box({15, 21 + 28}, {414, 197}, 0xFFB99E6B),
    Box({15, 21 + 250}, {414, 80}, 0xFFB99E6B),
    Box({20, 21 + 48}, {404, 1}),
    Box({175, 21 + 31}, {1, 191}),
    Box({290, 21 + 31}, {1, 191}),
    Box({23, 21 + 260}, {140, 25}),
    Box({170, 21 + 260}, {108, 25}),
    Box({23, 21 + 295}, {255, 25}),
};

constexpr int kNameWidth = 150;
constexpr int kTextWidth = 120;
constexpr int kBindingWidth = 130;
constexpr uint32_t kRowColour = 0xFFFFFFFF;
} // namespace

CJoystickDlg::CJoystickDlg(bool useJoystick) : m_useJoystick(useJoystick)
{
    SetUpFrame(kLayout, kMarks);
    SetPosition(BaseGraphicsLayer::GetScreenWidth() / 4, 30);
    BuildControls(kControls);
    m_panel = std::make_unique<CJoystickMapPanel>(*this);
    ShowChecked(true);
    Get<CGUIButton>(Control::Set).Enable(false);
    Get<CGUIButton>(Control::CancelCapture).Enable(false);
    Get<CGUIButton>(Control::Capture).Enable(false);
    ShowRows(0);
}

CJoystickDlg::~CJoystickDlg() = default;

void CJoystickDlg::Show(bool show)
{
    if (!show && m_panel)
        m_panel->ResetCapture();
    CGUIDialog::Show(show && m_useJoystick);
}

void CJoystickDlg::Update(bool& handled, bool& over)
{
    CGUIDialog::Update(handled, over);
    if (IsVisible())
        m_panel->UpdateCaptureLabel();
}

void CJoystickDlg::OnControl(const ControlEvent& event)
{
    switch (static_cast<Control>(event.id))
    {
    case Control::Enabled:
        if (event.kind == ControlEventKind::CheckChanged && !m_settingCheck)
            m_panel->ToggleEnabled();
        return;
    case Control::Set:
        return m_panel->ApplyCapture();
    case Control::Defaults:
        return m_panel->RestoreDefaults();
    case Control::PrevPage:
        return m_panel->PrevPage();
    case Control::NextPage:
        return m_panel->NextPage();
    case Control::List:
        return m_panel->UpdateSelection();
    case Control::CancelCapture:
        return m_panel->CancelCapture();
    case Control::Capture:
        return m_panel->StartCapture();
    default:
        return;
    }
}

void CJoystickDlg::ShowRows(uint8_t page)
{
    auto& list = Get<CGUIListView>(Control::List);
    list.Clear();
    list.SetSelectedRow(-1);
    const JoystickBindings& bindings = m_panel ? m_panel->GetBindings() : kDefaultJoystickBindings;
    for (int row = 0; row < CJoystickMapPanel::kRowsPerPage; ++row)
    {
        const int action = page * CJoystickMapPanel::kRowsPerPage + row;
        if (action >= static_cast<int>(JoystickAction::kCount))
            break;
        list.SetCell(0, TableText(Text::FirstActionName + action), kNameWidth, kRowColour);
        list.SetCell(1, TableText(Text::FirstActionText + action), kTextWidth, kRowColour);
        list.SetCell(2, JoystickBindingText(bindings[static_cast<size_t>(action)]), kBindingWidth, kRowColour);
    }
}

int CJoystickDlg::GetSelectedRow() const
{
    const auto& list = Get<CGUIListView>(Control::List);
    const int row = list.GetSelectedRow();
    return row >= 0 && row < list.GetRowCount() ? row : -1;
}

void CJoystickDlg::ShowSelectedAction(int action)
{
    auto& name = Get<CGUILabel>(Control::ActionName);
    auto& text = Get<CGUILabel>(Control::ActionText);
    name.Show(action >= 0);
    text.Show(action >= 0);
    if (action < 0)
        return;
    name.SetText(TableText(Text::FirstActionName + action));
    text.SetText(TableText(Text::FirstActionText + action));
}

void CJoystickDlg::EnableCaptureButtons(bool enabled)
{
    Get<CGUIButton>(Control::CancelCapture).Enable(enabled);
    Get<CGUIButton>(Control::Capture).Enable(enabled);
}

void CJoystickDlg::EnableSet(bool enabled)
{
    Get<CGUIButton>(Control::Set).Enable(enabled);
}

void CJoystickDlg::ShowChecked(bool checked)
{
    m_settingCheck = true;
    Get<CGUICheckBox>(Control::Enabled).SetChecked(checked);
    m_settingCheck = false;
}

void CJoystickDlg::ShowCapturedBinding(const std::string& text)
{
    auto& label = Get<CGUILabel>(Control::CapturedBinding);
    label.Show(!text.empty());
    if (!text.empty() && label.GetText() != text)
        label.SetText(text);
}

bool CJoystickDlg::IsPanelVisible() const
{
    return IsVisible();
}
