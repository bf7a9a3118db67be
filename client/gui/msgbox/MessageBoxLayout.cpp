// How a message box lays out its background, its text list, its buttons and its fields.

#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/WindowLayout.h"

#include <array>
#include <utility>

using namespace MessageBoxStyle;

namespace
{
// Narrower than the 245-wide list, so a wrapped line ends short of the list's right edge.
constexpr int kWrapWidth = 230;
// Three background strips of 5 pixels make one line. Layout's strip counts rest on that ratio, so
// the two heights have to change together.
constexpr int kLineHeight = 15;
/// A text higher than this scrolls.
constexpr int kMaxListHeight = 256;
constexpr int kButtonExtraHeight = 24;
/// The frame's middle strip is 5 pixels high; a box of this many strips is the highest.
constexpr int kStripHeight = 5;
constexpr int kMaxStrips = 58;
constexpr GUIPoint kListPosition = {7, 17};
constexpr int kListWidth = 245;
constexpr GUIPoint kClosePosition = {243, 3};
constexpr int kButtonGap = 23;
constexpr int kWideButtonGap = 54;
// Counted from the list's height, like the button gaps. For two lines the list is 35 high, so a
// field stands at y 63 and the buttons at 58, or at 89 when they go under a wide field.
constexpr int kFieldGap = 28;
constexpr int kFieldX = 27;
constexpr int kWideFieldX = 18;
// One pixel smaller on each side than the 83 by 17 frame that Layout paints into the background
// for the narrow field.
constexpr GUISize kFieldSize = {81, 15};
constexpr size_t kFieldLength = 10;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kFieldBack = 0xFF000000;

// Left edges of the buttons. A button with the caller's caption starts further left than one with
// a standard caption: a pair stands at 132 and 194, or at 91 and 172 when both captions are the
// caller's.
enum class ButtonX
{
    Right = 194,
    RightOwnCaption = 172,
    Middle = 132,
    MiddleOwnCaption = 91,
};

constexpr int kCaptionedClass = 4;
constexpr int kPlainClass = 3;

// Accepts null, so that callers can pass a slot whether or not the style filled it.
void Place(CGUIObject* control, int x, int y)
{
    if (control)
        control->SetPosition(x, y);
}

void PlaceX(CGUIObject* control, ButtonX x)
{
    if (control)
        control->SetX(static_cast<int>(x));
}
} // namespace

// Replaces the lines that Layout and BuildTextList count, so it has to run before either of them
// for a new text to take effect.
void CMessageBox::SetText(std::string_view text)
{
    m_lines.clear();
    // The split yields views into this string, so it must outlive the loop; m_lines then keeps
    // copies of its own.
    const std::string wrapped = m_wrap ? WrapText(text, kWrapWidth) : std::string(text);
    // The split goes by characters, so a trail byte that looks like a backslash breaks nothing.
    for (const std::string_view line : SplitLines(wrapped))
        m_lines.emplace_back(line);
}

// Paints a new background as high as the lines and the style need, then sizes, centres and shows
// the window. It reads the style from m_style, not from a parameter, so that has to be set
// beforehand.
void CMessageBox::Layout()
{
    const int lineCount = static_cast<int>(m_lines.size());
    // Three strips for each line, plus 8 (40 pixels) for a row of buttons or 13 (65 pixels) when a
    // wide field stands above that row. Two lines give 6 strips as a notice, 14 as a question and
    // 19 with a wide field. From 18 lines on (270 pixels) the text scrolls, and the height no
    // longer depends on the line count.
    const int strips = lineCount * kLineHeight >= kMaxListHeight ? kMaxStrips
                       : m_style == kNotice                      ? 3 * lineCount
                       : Has(kWideTextField)                     ? 3 * lineCount + 13
                                                                 : 3 * lineCount + 8;
    const int height = kStripHeight * strips + kFrameTopRect.Height() + kFrameBottomRect.Height();

    // One strip higher than the frame drawn into it; the rows below the bottom edge keep the zero
    // fill.
    CGUIImage image = CGUIImage::CreateImage(kWidth, height + kStripHeight);
    image.Fill(0);
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    image.Blit(kFrameTopRect, 0, 0, sheet);
    for (int strip = 0; strip < strips; ++strip)
        image.Blit(kFrameMiddleRect, 0, kFrameTopRect.Height() + kStripHeight * strip, sheet);
    image.Blit(kFrameBottomRect, 0, kFrameTopRect.Height() + kStripHeight * strips, sheet);
    // The input frame is laid over the body: its translucent inside darkens the body rather than cut a hole into it.
    if (Has(kWideTextField))
        PaintBodyMarks(image, std::array{Box({16, kStripHeight * strips - 33}, {224, 17})});
    else if (Has(kTextField | kNumberField))
        PaintBodyMarks(image, std::array{Box({26, kStripHeight * strips - 8}, {83, 17})});

    // The old picture has to go before the new one is set: afterwards, TakeBackgroundSprite would
    // hand over the new one for removal.
    ReleaseBackground();
    SetBackgroundSprite(GetSpriteRegistry().CreateSprite(image));

    // The extra height enlarges the window but not the picture. As centring uses the window's
    // height, 20 extra pixels move the box up by 10.
    SetSize(kWidth, height + m_extraHeight);
    const CGUIManager* manager = CGUIManager::GetInstance();
    if (manager)
        SetPosition((manager->GetScreenWidth() - GetWidth()) / 2, (manager->GetScreenHeight() - GetHeight()) / 2);
    SetFrameType(0);
    CGUIWindow::Show(true);
    SetHasHint(false);
}

// Takes the sprite off the window before the registry removes it, so the window is not left
// pointing at a removed picture. Does nothing when no background is set, as before the first
// layout.
void CMessageBox::ReleaseBackground()
{
    if (CGUISprite* old = TakeBackgroundSprite())
        GetSpriteRegistry().Remove(old);
}

// Makes the list from m_lines. Its height is the base from which Build and PlaceButtons place the
// buttons and fields, so it comes first among the controls.
void CMessageBox::BuildTextList()
{
    const int lineCount = static_cast<int>(m_lines.size());
    // 17 lines take 255 pixels and still fit; 18 take 270 and scroll. Layout tests with >=
    // instead, but no multiple of 15 is 256, so both switch at the same line count.
    const bool scrolls = lineCount * kLineHeight > kMaxListHeight;
    m_textList = std::make_unique<CGUIListBox>(this, scrolls);
    m_textList->SetPosition(kListPosition.x, kListPosition.y);
    m_textList->SetSize(kListWidth, scrolls ? kMaxListHeight : kLineHeight * lineCount + 5);
    if (scrolls)
    {
        // Each image is set before its sprite is noted, since GetPartImage reads what the list
        // holds by then. That makes twelve pictures to give back: three parts in four states.
        for (int state = 0; state < 4; ++state)
        {
            m_textList->SetScrollUpImage(kControlSheet, kScrollUpRects[state], state);
            m_textList->SetScrollThumbImage(kControlSheet, kScrollThumbRect, state);
            m_textList->SetScrollDownImage(kControlSheet, kScrollDownRects[state], state);
            for (const ScrollPart part : {ScrollPart::Up, ScrollPart::Thumb, ScrollPart::Down})
                m_cutPictures.push_back(m_textList->GetPartImage(part, state));
        }
    }
    m_textList->SetRowHeight(kLineHeight);
    m_textList->SetBackColor(kWhite);
    for (const std::string& line : m_lines)
        m_textList->AddRow(line, kWhite, kWhite);
    AddControl(m_textList.get());
}

// The slot has to be empty: assigning over a live button would delete it while the window still
// lists it. Build sees to that by calling DestroyControls first. The position is left to the
// caller, through the returned reference.
CGUIButton& CMessageBox::AddButton(std::unique_ptr<CGUIButton>& slot, int id, std::string_view caption, int widthClass)
{
    slot = std::make_unique<CGUIButton>(this);
    CGUIButton& button = *slot;
    button.SetId(id);
    const StateRects faces = ButtonStateRects(widthClass);
    for (int state = 0; state < 4; ++state)
        button.SetImage(kButtonSheet, faces[static_cast<size_t>(state)], state);
    KeepCutPictures(button);
    button.SetCaption(caption);
    button.SetTextColor(kWhite);
    button.SetBackColor(kWhite);
    button.onClick = [this](CGUIObject* sender, int, int) { OnButtonClick(sender); };
    AddControl(&button);
    return button;
}

// Sets what both fields share; Build adds the digit rules, the position and the focus. As with
// AddButton, the slot has to be empty.
CGUIEdit& CMessageBox::AddField(std::unique_ptr<CGUIEdit>& slot, int id)
{
    slot = std::make_unique<CGUIEdit>(this);
    CGUIEdit& field = *slot;
    field.SetId(id);
    field.SetSize(kFieldSize.width, kFieldSize.height);
    field.SetBackColor(kFieldBack);
    field.SetTextColor(kWhite);
    field.SetMaxLength(kFieldLength);
    AddControl(&field);
    return field;
}

// Replaces all controls with those the style names. Works from the style passed in and the lines
// in m_lines, so SetText has to come first. Empty captions stand for the standard Yes and No.
void CMessageBox::Build(uint32_t style, std::string_view firstCaption, std::string_view secondCaption)
{
    DestroyControls();
    BuildTextList();
    const int listHeight = m_textList->GetHeight();
    const int buttonY = listHeight + kButtonGap;

    if (style & kClose)
    {
        m_closeButton = std::make_unique<CGUIButton>(this);
        m_closeButton->SetId(MessageBoxControl::kClose);
        for (int state = 0; state < 4; ++state)
            m_closeButton->SetImage(kMainSheet, kCloseButtonRects[static_cast<size_t>(state)], state);
        KeepCutPictures(*m_closeButton);
        m_closeButton->SetPosition(kClosePosition.x, kClosePosition.y);
        m_closeButton->onClick = [this](CGUIObject* sender, int, int) { OnButtonClick(sender); };
        AddControl(m_closeButton.get());
    }
    if (style & kPrevious)
        AddButton(m_previousButton, MessageBoxControl::kPrevious, "<-", kPlainClass);
    if (style & kNext)
        AddButton(m_nextButton, MessageBoxControl::kNext, "->", kPlainClass);

    const bool ownFirst = !firstCaption.empty();
    const bool ownSecond = !secondCaption.empty();
    // OK wins over a first free button, and below Cancel wins over a second one: a style with both
    // bits gets only the former, and the caption meant for the other is dropped. Only y is set
    // here; x depends on whether a second button stands beside it, which PlaceButtons decides.
    if (style & kOk)
        AddButton(m_okButton, MessageBoxControl::kOk, TableText(MessageBoxText::kOk), kPlainClass).SetY(buttonY);
    else if (style & kFirstFree)
        AddButton(m_firstFreeButton, MessageBoxControl::kFirstFree,
                  ownFirst ? firstCaption : TableText(MessageBoxText::kYes), ownFirst ? kCaptionedClass : kPlainClass)
            .SetY(buttonY);
    if (style & kCancel)
    {
        AddButton(m_cancelButton, MessageBoxControl::kCancel, TableText(MessageBoxText::kCancel), kPlainClass)
            .SetPosition(static_cast<int>(ButtonX::Right), buttonY);
    }
    else if (style & kSecondFree)
    {
        AddButton(m_secondFreeButton, MessageBoxControl::kSecondFree,
                  ownSecond ? secondCaption : TableText(MessageBoxText::kNo), ownSecond ? kCaptionedClass : kPlainClass)
            .SetPosition(static_cast<int>(ownSecond ? ButtonX::RightOwnCaption : ButtonX::Right), buttonY);
    }

    if (style & kNumberField)
    {
        CGUIEdit& field = AddField(m_numberField, MessageBoxControl::kNumberField);
        field.SetNumbersOnly(true);
        field.SetDigitGrouping(true);
        // Holds only while no text field follows: that one asks for the focus further down, so
        // with both fields typing goes to the text.
        field.SetFocus();
    }
    if (style & (kTextField | kWideTextField))
        AddField(m_textField, MessageBoxControl::kTextField);

    if (style & (kOk | kFirstFree | kAcceptStep))
        PlaceButtons(style, ownFirst, ownSecond);

    if (style & kWideTextField)
    {
        Place(m_textField.get(), kWideFieldX, listHeight + kFieldGap);
        if (m_textField)
            m_textField->SetFocus();
    }
    else if (style & (kNumberField | kTextField | kPlaceFields))
    {
        Place(m_numberField.get(), kFieldX, listHeight + kFieldGap);
        if (m_numberField)
            m_numberField->SetNumbersOnly(true);
        Place(m_textField.get(), kFieldX, listHeight + kFieldGap);
        if (m_textField)
            m_textField->SetFocus();
    }
}

// Runs after the buttons are made and overrides the positions Build gave them. A narrow field
// leaves the buttons in its own row, to its right; a wide one needs that row, so they move 31
// pixels down.
void CMessageBox::PlaceButtons(uint32_t style, bool ownFirstCaption, bool)
{
    const int y = m_textList->GetHeight() + ((style & kWideTextField) ? kWideButtonGap : kButtonGap);
    for (CGUIButton* button : {m_okButton.get(), m_firstFreeButton.get(), m_cancelButton.get()})
    {
        if (button)
            button->SetY(y);
    }
    // With nothing to refuse with, the accepting button takes the right-hand place that Cancel or
    // the second button would have.
    if (!(style & (kCancel | kSecondFree)))
    {
        PlaceX(m_okButton.get(), ButtonX::Right);
        PlaceX(m_firstFreeButton.get(), ownFirstCaption ? ButtonX::RightOwnCaption : ButtonX::Right);
        return;
    }
    PlaceX(m_okButton.get(), ButtonX::Middle);
    PlaceX(m_firstFreeButton.get(), ownFirstCaption ? ButtonX::MiddleOwnCaption : ButtonX::Middle);
    PlaceX(m_cancelButton.get(), ButtonX::Right);
}

// Window first, then controls, then pictures: the window holds plain pointers to the controls, and
// the controls use the pictures, so each goes only after its user has let go. Empty slots are
// skipped, so it can run on a box that has no controls yet.
void CMessageBox::DestroyControls()
{
    // The click is kept as a number, not as a pointer, so it would outlive its button and could
    // count for a new one.
    m_clickedButton = kNoButton;
    for (CGUIObject* control : std::initializer_list<CGUIObject*>{
             m_textList.get(), m_closeButton.get(), m_previousButton.get(), m_nextButton.get(), m_okButton.get(),
             m_firstFreeButton.get(), m_cancelButton.get(), m_secondFreeButton.get(), m_numberField.get(),
             m_textField.get()})
    {
        if (control)
            RemoveControl(control);
    }
    m_textList.reset();
    for (auto* slot : {&m_closeButton, &m_previousButton, &m_nextButton, &m_okButton, &m_firstFreeButton,
                       &m_cancelButton, &m_secondFreeButton})
        slot->reset();
    m_numberField.reset();
    m_textField.reset();
    // The exchange empties the list as it is read, so a second call does not remove the same
    // pictures again.
    for (const CGUISprite* picture : std::exchange(m_cutPictures, {}))
        GetSpriteRegistry().Remove(picture);
}

// Call it once the button's images are all set, since it notes the sprites the button holds at
// that moment. The list does not own them; DestroyControls gives them back.
void CMessageBox::KeepCutPictures(const CGUIButton& button)
{
    for (int state = 0; state < CGUIButton::kStateCount; ++state)
        m_cutPictures.push_back(button.GetStateImage(state));
}
