/*
 * Draws and drives the joystick settings window, and serves as the view of the mapping panel that
 * it owns. The title and body pictures are painted once in the constructor, and the controls come
 * from one layout table. A click goes through OnControl to a command of the panel, which changes
 * its bindings or capture state and calls back into the Show and Enable methods here. The window
 * keeps no copy of the bindings: ShowRows reads them from the panel. A capture grows without a
 * control event, so Update refreshes its label while the window is visible.
 */
#include "client/ui/joystick/JoystickDlg.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"

namespace
{
// The values double as the control ids in events, and OnControl casts an event's id back to this
// type, so each must stay distinct. The last two follow on from 200 as 201 and 202.
enum class Control
{
    Tabs = 100,
    Panel = 101,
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
// Takes three ids in a row, 4126 to 4128, one for each list column.
constexpr int FirstHeader = 4126;
constexpr int CancelCapture = 4129;
constexpr int Capture = 4130;
// Indexed by action: the 33 names take 4131 to 4163 and the 33 texts 4164 to 4196. With more
// actions the first range would run into the second.
constexpr int FirstActionName = 4131;
constexpr int FirstActionText = 4164;
} // namespace Text

/// The mapping panel's corner in the window; its controls are placed on it.
constexpr int kPanelX = 0;
constexpr int kPanelY = 36;

// Each face is 13 by 12, the size of the page buttons, and the faces of one arrow lie 14 rows
// apart: up from 215, over from 229, down from 243.
constexpr SheetRect kPrevUp{217, 215, 230, 227};
constexpr SheetRect kPrevDown{217, 243, 230, 255};
constexpr SheetRect kPrevOver{217, 229, 230, 241};
constexpr SheetRect kNextUp{232, 215, 245, 227};
constexpr SheetRect kNextDown{232, 243, 245, 255};
constexpr SheetRect kNextOver{232, 229, 245, 241};

// Controls on the panel are placed from the panel's corner, not the window's: the list at row 59
// lies at window row 36 + 59 = 95. Ten rows of 16 take 160 of the list's 170, so a page fits
// without scrolling.
constexpr ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 31}, 4).Tab(Text::Tab),
    Panel(Control::Panel, {kPanelX, kPanelY}, {448, 370}),
    CheckBox(Control::Enabled, {20, 230}).On(Control::Panel),
    Label({45, 232, 54, 244}, GUIAlign::Left, Text::Enabled).On(Control::Panel),
    Label({85, 33, 120, 45}, GUIAlign::Left, Text::FirstHeader).On(Control::Panel),
    Label({222, 33, 220, 45}, GUIAlign::Left, Text::FirstHeader + 1).On(Control::Panel),
    Label({344, 33, 320, 45}, GUIAlign::Left, Text::FirstHeader + 2).On(Control::Panel),
    ListView(Control::List, {20, 59}, {420, 170}, 3).RowHeight(16).Unscrolled().On(Control::Panel),
    PictureButton(Control::PrevPage, {400, 232}, {13, 12})
        .Images(kControlSheet, kPrevUp, kPrevDown, kPrevOver, kPrevUp)
        .On(Control::Panel),
    PictureButton(Control::NextPage, {416, 232}, {13, 12})
        .Images(kControlSheet, kNextUp, kNextDown, kNextOver, kNextUp)
        .On(Control::Panel),
    Button(Control::Set, {284, 295}, 4, Text::Set).On(Control::Panel),
    Button(Control::Defaults, {356, 295}, 4, Text::Defaults).On(Control::Panel),
    Button(Control::CancelCapture, {356, 260}, 4, Text::CancelCapture).On(Control::Panel),
    Button(Control::Capture, {284, 260}, 4, Text::Capture).On(Control::Panel),
    Label({32, 267, 152, 279}, GUIAlign::Centre, ControlLayout::kNoText, Control::ActionName)
        .Hidden()
        .On(Control::Panel),
    Label({173, 267, 276, 279}, GUIAlign::Centre, ControlLayout::kNoText, Control::ActionText)
        .Hidden()
        .On(Control::Panel),
    Label({32, 304, 276, 316}, GUIAlign::Centre, ControlLayout::kNoText, Control::CapturedBinding)
        .Hidden()
        .On(Control::Panel),
};

constexpr GUISize kSize{448, 400};
constexpr int kTitleHeight = 15;
constexpr int kFrameType = 5;

/// A strip of the control sheet cut into five pieces and laid side by side across the window's width.
struct StripPiece
{
    int left;
    int right;
    int x;
};
// The pieces must meet without a gap and end at the window's width: 50 + 100 + 100 + 100 + 36 + 62
// = 448. The 100-wide middle piece is repeated to stretch the strip.
constexpr StripPiece kStripPieces[] = {
    {0, 50, 0}, {50, 150, 50}, {50, 150, 150}, {50, 150, 250}, {50, 86, 350}, {194, 256, 386},
};

void BlitStrip(CGUIImage& image, const CGUIImage& sheet, int top, int bottom, int y)
{
    for (const StripPiece& piece : kStripPieces)
        image.Blit({piece.left, top, piece.right, bottom}, piece.x, y, sheet);
}

/// The band beside the tab strip, then the mapping panel's boxes; places in the window's body, below the title bar.
constexpr int kPanelTop = kPanelY - kTitleHeight;
// The number added to kPanelTop is a row of the panel itself, because the body starts 15 rows
// below the window's top: the box at kPanelTop + 260 is body row 281, window row 296, panel row
// 260. The action's name label at panel rows 267 to 279 falls inside it, so moving a label means
// moving its box here too.
constexpr BodyMark kMarks[] = {
    Line({67, 0}, {378, 21}, 0xC0000000),
    Line({67, 20}, {378, 1}, 0xFFA88A60),
    Box({6, kPanelTop + 18}, {435, 324}, 0xFFB99E6B),
    Box({15, kPanelTop + 28}, {414, 197}, 0xFFB99E6B),
    Box({15, kPanelTop + 250}, {414, 80}, 0xFFB99E6B),
    Box({20, kPanelTop + 48}, {404, 1}),
    Box({175, kPanelTop + 31}, {1, 191}),
    Box({290, kPanelTop + 31}, {1, 191}),
    Box({23, kPanelTop + 260}, {140, 25}),
    Box({170, kPanelTop + 260}, {108, 25}),
    Box({23, kPanelTop + 295}, {255, 25}),
};

CGUIImage PaintTitle()
{
    CGUIImage title = CGUIImage::CreateImage(kSize.width, kTitleHeight);
    BlitStrip(title, GetImageList().GetImage(kControlSheet), 0, kTitleHeight, 0);
    return title;
}

/// The frame's upper body, the mapping panel's ruled background and the boxes.
CGUIImage PaintBody()
{
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    CGUIImage body = CGUIImage::CreateImage(kSize.width, kSize.height - kTitleHeight);
    // Sheet rows 15 to 37 give the 22 rows under the title; the panel's background starts at body
    // row 21 and covers the last of them.
    BlitStrip(body, sheet, 15, 37, 0);
    constexpr int kPanelHeight = 370;
    constexpr int kPanelBottom = 355;
    // The five-row band is laid 71 times, from body row 21 up to 376, where the ten-row bottom
    // edge follows.
    for (int y = 0; y < kPanelBottom; y += 5)
        BlitStrip(body, sheet, 38, 43, kPanelTop + y);
    BlitStrip(body, sheet, 42, 52, kPanelTop + kPanelBottom);
    static_assert(kPanelBottom + 10 <= kPanelHeight);
    // The marks go on last, since the strips would paint over them.
    PaintBodyMarks(body, kMarks);
    return body;
}

// Column widths: 150 + 120 + 130 = 400 stays within the list's 420.
constexpr int kNameWidth = 150;
constexpr int kTextWidth = 120;
constexpr int kBindingWidth = 130;
constexpr uint32_t kRowColour = 0xFFFFFFFF;
} // namespace

// The order matters: the controls must exist before Get looks them up, and the panel before
// ShowRows reads its bindings. The panel registers itself as the joystick map as soon as it is
// made, even when the window can't be shown.
CJoystickDlg::CJoystickDlg(bool useJoystick) : m_useJoystick(useJoystick)
{
    SetSize(kSize.width, kSize.height);
    SetPosition(BaseGraphicsLayer::GetScreenWidth() / 4, 30);
    SetFrameType(kFrameType);
    m_title = GetSpriteRegistry().CreateSprite(PaintTitle());
    m_body = GetSpriteRegistry().CreateSprite(PaintBody());
    SetTitleSprite(m_title);
    SetBackgroundSprite(m_body);
    BuildControls(kControls);
    m_panel = std::make_unique<CJoystickMapPanel>(*this);
    ShowChecked(true);
    // No row is selected yet, so there is nothing to capture for. UpdateSelection turns the two
    // capture buttons on, and StartCapture turns on Set.
    Get<CGUIButton>(Control::Set).Enable(false);
    Get<CGUIButton>(Control::CancelCapture).Enable(false);
    Get<CGUIButton>(Control::Capture).Enable(false);
    ShowRows(0);
}

// The sprites are taken off the window before the registry drops them, so that the base class is
// not left with a removed sprite.
CJoystickDlg::~CJoystickDlg()
{
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
    GetSpriteRegistry().Remove(m_title);
    GetSpriteRegistry().Remove(m_body);
}

// Hiding ends a running capture first: the panel reports no action as held while capturing, so the
// joystick would stay dead in the game after the window closed. Without the joystick setting, a
// request to show becomes a request to hide.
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
    if (event.Is(Control::Enabled))
    {
        // A change made by ShowChecked is not the player's; toggling on it would flip the flag
        // back and send it to the server again.
        if (event.kind == ControlEventKind::CheckChanged && !m_settingCheck)
            m_panel->ToggleEnabled();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::Set:
        return m_panel->ApplyCapture();
    case Control::Defaults:
        return m_panel->RestoreDefaults();
    case Control::PrevPage:
        return m_panel->PrevPage();
    case Control::NextPage:
        return m_panel->NextPage();
    // The row is not taken from the event: the panel asks for it through GetSelectedRow.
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

// Fills the list with one page and drops the selection, so the panel follows it with
// UpdateSelection to keep its selected action in step. Page 3 starts at action 30 and stops after
// 32, which gives three rows.
void CJoystickDlg::ShowRows(uint8_t page)
{
    auto& list = Get<CGUIListView>(Control::List);
    list.Clear();
    list.SetSelectedRow(-1);
    // The defaults serve only a call made before the panel exists.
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
    // A row outside the current contents counts as none: on the last page, with three rows, row 5
    // gives -1.
    return row >= 0 && row < list.GetRowCount() ? row : -1;
}

// A negative action hides both labels and leaves their old texts in place. Action 9 shows texts
// 4140 and 4173.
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

// Sets the box without the panel hearing of it. The flag covers only a change event that is raised
// before SetChecked returns.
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
    // This runs on each visible update, so the text is set only when it differs.
    if (!text.empty() && label.GetText() != text)
        label.SetText(text);
}

bool CJoystickDlg::IsPanelVisible() const
{
    return IsVisible();
}
