/*
 * Builds and runs the chat window: message rows, input line, filter boxes and mode boxes, in one
 * of several fixed layouts. AddMessage wraps a message into rows for the current layout and stores
 * its unwrapped text in m_history, from which CycleLayout rebuilds the rows. Clicks and keys
 * arrive in OnControl, which toggles modes, folds the window or hands Return to ParseCommand;
 * Update writes the active mode's prefix into the input while that has no focus. The constructor
 * must paint the backgrounds and create the controls before it calls CycleLayout, which uses both.
 */
#include "client/ui/chat/ChatDlg.h"

#include "client/core/ClientApp.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/ime/TextInput.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/ui/chat/ChatArt.h"
#include "client/ui/chat/ChatWorld.h"
#include "client/ui/trade/ItemTradeDlg.h"
#include "common/base/Text.h"

#include <algorithm>
#include <iterator>

namespace
{
using Control = CChatDlg::Control;

CChatDlg* g_chatDlg = nullptr;

// The index is the layout type: narrow low, wide low, narrow high, wide high. CycleLayout steps
// through them in this order, LayoutOf falls back to entry 1, and CreateControls places its
// controls by that entry's numbers.
constexpr ChatLayout kLayouts[CChatDlg::kLayoutCount] = {
    {{359, 121}, {355, 64}, 273, 46, 104, 334, 346, 4, 298, 290},
    {{563, 121}, {559, 64}, 477, 86, 104, 538, 550, 4, 540, 540},
    {{359, 245}, {355, 187}, 273, 46, 229, 334, 346, 13, 298, 290},
    {{563, 245}, {559, 187}, 477, 86, 229, 538, 550, 13, 540, 540},
};

// The list's top left corner, used alike for the control, the painted shade and the area covered
// when folded; 38 is also where the strips of PaintFull end.
constexpr GUIPoint kListAt = {2, 38};
constexpr int kButtonY = 3;
constexpr int kInputX = 84;
constexpr int kInputHeight = 14;
constexpr int kFilterY = 15;
constexpr int kHintWidth = 50;
constexpr int kTradeWrapLimit = 325;
constexpr size_t kIndentSize = 10;

// The array index is the filter's number less one, since IsFilterChecked counts from 1. The box
// sits at x with its label 20 further right, and hint is a text table id.
struct FilterLine
{
    Control box;
    int x;
    int label;
    int hint;
};
constexpr FilterLine kFilters[CChatDlg::kFilterCount] = {
    {Control::Filter1, 5, 2954, 4751},   {Control::Filter2, 65, 2955, 4752},  {Control::Filter3, 125, 2956, 4753},
    {Control::Filter4, 185, 2957, 4754}, {Control::Filter5, 245, 2958, 4755}, {Control::Filter6, 305, 2953, 4756},
};

struct ModeLine
{
    Control box;
    int x;
    int hint;
    int art; ///< The box's row of pictures.
};
// In the order of the mode flags' boxes: whisper, shout, trade, guild, party.
constexpr ModeLine kModes[5] = {
    {Control::WhisperMode, 4, 1787, 0}, {Control::ShoutMode, 20, 1788, 1}, {Control::TradeMode, 36, 2969, 2},
    {Control::GuildMode, 68, 2971, 4},  {Control::PartyMode, 52, 2970, 3},
};

constexpr int kLayoutHint = 1869;

constexpr uint32_t kBandColour = 0xC0000000;
constexpr uint32_t kRuleColour = 0xFFA88A60;
constexpr uint32_t kShadeColour = 0x80000000;

/// The multi-language switch of the display settings: filter 6 starts checked while it is on.
bool MultiLanguage()
{
    const CClientApp* app = FindClientApp();
    return app && app->GetDisplay().mlSupport != 0;
}

// The box starts at the row of the wide, low layout; CycleLayout moves it to the row of the chosen
// one.
ControlLayout ModeBoxLine(const ModeLine& mode)
{
    ControlLayout line = CheckBox(mode.box, {mode.x, kLayouts[1].rowY});
    line.Images(ChatArt::kSmallSheet, ChatArt::ModeBoxRect(mode.art, 0), ChatArt::ModeBoxRect(mode.art, 1),
                ChatArt::ModeBoxRect(mode.art, 2), ChatArt::ModeBoxRect(mode.art, 3));
    return line.Hint(mode.hint);
}

CGUIImage PaintFull(const ChatLayout& layout)
{
    const bool high = layout.window.height > 121;
    const int height = high ? 246 : 121;
    const ChatArt::FramePieces& pieces = high ? ChatArt::kLargeFrame : ChatArt::kSmallFrame;
    const CGUIImage& sheet = GetImageList().GetImage(high ? ChatArt::kLargeSheet : ChatArt::kSmallSheet);
    const CGUIImage& small = GetImageList().GetImage(ChatArt::kSmallSheet);

    CGUIImage image = CGUIImage::CreateImage(layout.window.width, height);
    const int rightX = layout.window.width - pieces.right.Width();
    // The middle piece is tiled first, and its last copy may run past rightX; the end piece
    // painted afterwards covers that overhang.
    for (int x = pieces.left.Width(); x < rightX; x += pieces.middle.Width())
        image.Blit(pieces.middle, x, 0, sheet);
    image.Blit(pieces.left, 0, 0, sheet);
    image.Blit(pieces.right, rightX, 0, sheet);
    image.Blit(ChatArt::kInputRowLeft, 1, layout.rowY - 2, small);
    image.Blit(ChatArt::kInputRowRight, 37, layout.rowY - 2, small);
    // From the top down: the band fills rows 15 to 35, the rule is painted over its last row, 35,
    // and the shade takes 36 and 37, so the list begins at 38 without a gap.
    image.FillRect(kListAt.x, kFilterY, layout.list.width, 21, kBandColour);
    image.FillRect(kListAt.x, 35, layout.list.width, 1, kRuleColour);
    image.FillRect(kListAt.x, 36, layout.list.width, 2, kShadeColour);
    return image;
}

CGUIImage PaintReduced(const ChatLayout& layout)
{
    const int height = layout.window.height > 121 ? 246 : 121;
    CGUIImage image = CGUIImage::CreateImage(layout.window.width, height);
    image.FillRect(kListAt.x, kListAt.y, layout.list.width, layout.list.height, kShadeColour);
    return image;
}

bool IsPlainCharacter(char c)
{
    constexpr std::string_view kPunctuation = " `~!@#$%^&*()-=_+{}|[]\\;':\"<>?,./";
    const auto code = static_cast<uint8_t>(c);
    if (code >= 0x80)
        return false;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kPunctuation.find(c) != std::string_view::npos;
}

/// The name that a clicked row addresses, or nothing when it names none.
std::optional<std::string> NameOfRow(std::string_view row)
{
    if (const size_t colon = row.find(" : "); colon != std::string_view::npos)
        return std::string(CutText(row.substr(0, colon), CChatDlg::kNameLimit));
    const size_t close = row.find(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    // "(to. name) ..." and "(from. name) ..."; a ")" before the name's start names nobody.
    size_t start = 0;
    // The start is the length of the opening: "(to. " has 5 characters and "(from. " has 7. In
    // "(from. Bob) hi" the bracket closes at 10, which leaves characters 7 to 9, "Bob".
    if (row.size() > 1 && row[1] == 't')
        start = 5;
    else if (row.size() > 1 && row[1] == 'f')
        start = 7;
    // An empty name differs from nullopt: WhisperToSelectedRow still writes a whisper prefix for
    // it, whereas nullopt empties the input line.
    if (start == 0 || close <= start)
        return std::string();
    return std::string(CutText(row.substr(start, close - start), CChatDlg::kNameLimit));
}

std::string Indent()
{
    return std::string(kIndentSize, ' ');
}

} // namespace

CChatDlg* GetChatDlg()
{
    return g_chatDlg;
}

const ChatLayout& CChatDlg::LayoutOf(int layoutType)
{
    return layoutType >= 0 && layoutType < kLayoutCount ? kLayouts[layoutType] : kLayouts[1];
}

CChatDlg::CChatDlg(int x, int y, int layoutType)
{
    // The low ten bits of a Windows language id are the primary language: 0x0412 becomes 0x12, or
    // 18, the Korean of IsFilteredLanguage.
    m_systemLanguage = static_cast<uint16_t>(GetSystemDefaultLangID() & 0x3FF);
    BuildBackgrounds();
    g_chatDlg = this;
    CreateControls();
    SetPosition(x, y);
    // A stored type outside the table is taken as the wide, low one.
    m_layoutType = (layoutType >= 0 && layoutType < kLayoutCount ? layoutType : 1) - 1;
    // CycleLayout first steps forward, which is why one was taken off above: type 3 is stored as 2
    // and comes out as 3, and type 0 is stored as -1, which CycleLayout turns into 0.
    CycleLayout();
    SetFrameType(4);
    m_messages->Show(true);
    m_expanded = true;
}

CChatDlg::~CChatDlg()
{
    // A dialog built later may have taken the pointer over, and it must then stay.
    if (g_chatDlg == this)
        g_chatDlg = nullptr;
    // The dialog lets go of its sprite before ReleaseBackgrounds removes it from the registry.
    SetBackgroundSprite(nullptr);
    ReleaseBackgrounds();
}

void CChatDlg::BuildBackgrounds()
{
    for (int type = 0; type < kLayoutCount; ++type)
    {
        m_fullBackgrounds[type] = GetSpriteRegistry().CreateSprite(PaintFull(kLayouts[type]));
        m_reducedBackgrounds[type] = GetSpriteRegistry().CreateSprite(PaintReduced(kLayouts[type]));
    }
}

void CChatDlg::ReleaseBackgrounds()
{
    for (int type = 0; type < kLayoutCount; ++type)
    {
        for (CGUISprite** sprite : {&m_fullBackgrounds[type], &m_reducedBackgrounds[type]})
        {
            // The member is nulled before Remove runs, so a second pass finds nothing to remove.
            if (*sprite)
                GetSpriteRegistry().Remove(std::exchange(*sprite, nullptr));
        }
    }
}

void CChatDlg::CreateControls()
{
    m_hintBox = std::make_unique<CGUITooltipBox>();
    m_hintBox->SetText("Chatting Info", 0, 0);

    // The controls are only described in this list; BuildControls creates them, and the Get calls
    // below must follow it.
    std::vector<ControlLayout> lines;
    for (const FilterLine& filter : kFilters)
        lines.push_back(Label({filter.x + 20, kFilterY + 2}, filter.label));
    for (const FilterLine& filter : kFilters)
        lines.push_back(CheckBox(filter.box, {filter.x, kFilterY}));
    ControlLayout collapse = PictureButton(Control::Collapse, {550, kButtonY});
    collapse
        .Images(ChatArt::kButtonSheet, ChatArt::kCollapseRects[0], ChatArt::kCollapseRects[1],
                ChatArt::kCollapseRects[2], ChatArt::kCollapseRects[3])
        .Hint(kCloseHintText);
    lines.push_back(collapse);
    ControlLayout layout = PictureButton(Control::Layout, {538, kButtonY});
    layout
        .Images(ChatArt::kLayoutButtonSheet, ChatArt::kLayoutRects[0], ChatArt::kLayoutRects[1],
                ChatArt::kLayoutRects[2], ChatArt::kLayoutRects[3])
        .Hint(kLayoutHint);
    lines.push_back(layout);
    lines.push_back(Edit(Control::Input, {kInputX, 104}, {477, kInputHeight}).MaxLength(86));
    lines.push_back(ListBox(Control::Messages, kListAt, kLayouts[1].list));
    for (const ModeLine& mode : kModes)
        lines.push_back(ModeBoxLine(mode));
    BuildControls(lines);

    for (int i = 0; i < kFilterCount; ++i)
    {
        m_filters[i] = &Get<CGUICheckBox>(kFilters[i].box);
        m_filters[i]->SetChecked(i < kFilterCount - 1 || MultiLanguage());
    }
    // Keeps the order of kModes, on which ApplyChatPrefix relies when it takes box 0 for the
    // whisper box.
    for (size_t i = 0; i < std::size(kModes); ++i)
        m_modeBoxes[i] = &Get<CGUICheckBox>(kModes[i].box);
    m_collapseButton = &Get<CGUIButton>(Control::Collapse);
    m_layoutButton = &Get<CGUIButton>(Control::Layout);
    m_input = &Get<CGUIEdit>(Control::Input);
    m_messages = &Get<CGUIListBox>(Control::Messages);
    for (int state = 0; state < 4; ++state)
    {
        m_messages->SetScrollUpImage(kControlSheet, kScrollUpRects[static_cast<size_t>(state)], state);
        m_messages->SetScrollThumbImage(kControlSheet, kScrollThumbRect, state);
        m_messages->SetScrollDownImage(kControlSheet, kScrollDownRects[static_cast<size_t>(state)], state);
    }
    m_input->SetFocus();
    m_input->SetFocusState(false);
}

// Filters are numbered from 1, so number 1 reads slot 0. A number outside the range counts as
// unchecked, and SetFilterChecked ignores it.
bool CChatDlg::IsFilterChecked(int filter) const
{
    return filter >= 1 && filter <= kFilterCount && m_filters[filter - 1]->IsChecked();
}

void CChatDlg::SetFilterChecked(int filter, bool checked)
{
    if (filter >= 1 && filter <= kFilterCount)
        m_filters[filter - 1]->SetChecked(checked);
}

bool CChatDlg::IsInputFocused() const
{
    return m_input->HasFocus();
}

void CChatDlg::CycleLayout()
{
    m_layoutType = m_layoutType + 1 >= kLayoutCount || m_layoutType < 0 ? 0 : m_layoutType + 1;
    const ChatLayout& layout = kLayouts[m_layoutType];
    m_input->SetText("");
    m_input->SetFocus();

    SetBackgroundSprite(m_fullBackgrounds[m_layoutType]);
    ResizeOnScreen(layout.window.width, layout.window.height);

    m_layoutButton->SetPosition(layout.layoutButtonX, kButtonY);
    m_collapseButton->SetPosition(layout.collapseButtonX, kButtonY);
    m_input->SetPosition(kInputX, layout.rowY);
    m_input->SetSize(layout.inputWidth, kInputHeight);
    m_input->SetMaxLength(static_cast<size_t>(layout.inputMaxLength));
    // The rows are as high as the visible-row count of the layout allows.
    m_messages->SetRowHeight(layout.list.height / layout.visibleRows);
    m_messages->SetSize(layout.list.width, layout.list.height);
    // Runs after the new row height and size are in place. A low layout has rows of 64 / 4 = 16, a
    // high one 187 / 13 = 14, rounded down.
    m_messages->ComputeVisibleRows();
    for (CGUICheckBox* box : m_modeBoxes)
        box->SetPosition(box->GetX(), layout.rowY);

    m_messages->ClearRows();
    // The stored messages are wrapped anew, as the limits have changed. AddWrappedLines is called
    // directly because AddMessage would alter m_history during the loop, and the own id as sender
    // keeps old lines from raising balloons.
    for (const CChatHistoryRecord& record : m_history)
        AddWrappedLines(record.text, OwnCharacterId(), record.type);
    if (m_messages->GetRowCount() >= layout.visibleRows)
        m_messages->SetTopIndex(m_messages->GetRowCount() - layout.visibleRows);
}

void CChatDlg::Expand()
{
    for (CGUIObject* control : {static_cast<CGUIObject*>(m_collapseButton), static_cast<CGUIObject*>(m_layoutButton),
                                static_cast<CGUIObject*>(m_input), static_cast<CGUIObject*>(m_messages)})
        control->Show(true);
    for (CGUICheckBox* box : m_modeBoxes)
        box->Show(true);
    SetBackgroundSprite(m_fullBackgrounds[m_layoutType]);
    SetCoveredArea(std::nullopt);
    m_expanded = true;
}

void CChatDlg::Collapse()
{
    // The input gives up its focus state before it is hidden. The message list is not hidden here.
    m_input->SetFocusState(false);
    for (CGUIObject* control : {static_cast<CGUIObject*>(m_collapseButton), static_cast<CGUIObject*>(m_layoutButton),
                                static_cast<CGUIObject*>(m_input)})
        control->Show(false);
    for (CGUICheckBox* box : m_modeBoxes)
        box->Show(false);
    SetBackgroundSprite(m_reducedBackgrounds[m_layoutType]);
    // Folded, the filter boxes and their names stay over the shaded list; the world shows clear above them.
    const ChatLayout& layout = kLayouts[m_layoutType];
    // The rectangle is given by its edges: in a low layout the bottom is 38 + 64 = 102.
    SetCoveredArea(GUIRect{kListAt.x, kFilterY, layout.window.width, kListAt.y + layout.list.height});
    m_expanded = false;
}

void CChatDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (sender == this)
        Expand();
}

void CChatDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (sender == this)
        Collapse();
}

void CChatDlg::OpenInput()
{
    if (!m_expanded)
        Expand();
    m_input->SetFocus();
    m_input->SetFocusState(true);
}

// Opens the input unless it is already unfolded and focused; otherwise only the focus state is
// given up, and the typed text stays.
void CChatDlg::ToggleInput()
{
    if (!m_expanded || !m_input->HasFocus())
        return OpenInput();
    m_input->SetFocusState(false);
}

void CChatDlg::ReleaseInputFocus()
{
    m_input->SetFocus();
    m_input->SetFocusState(false);
}

void CChatDlg::ClearMessages()
{
    // m_history is not touched, and CycleLayout builds the rows from it.
    m_messages->ClearRows();
    m_input->SetText("");
}

// One byte that is not plain is enough, such as a tab or a byte from 0x80 up; an empty text is not
// foreign.
bool CChatDlg::IsForeignText(std::string_view text)
{
    return !std::ranges::all_of(text, IsPlainCharacter);
}

// Expects a bare primary language as kept in m_systemLanguage; a full id such as 0x0412 would
// match none of the four.
bool CChatDlg::IsFilteredLanguage(uint16_t primaryLanguage)
{
    constexpr uint16_t kChinese = 4;
    constexpr uint16_t kJapanese = 17;
    constexpr uint16_t kKorean = 18;
    constexpr uint16_t kThai = 30;
    return primaryLanguage == kChinese || primaryLanguage == kJapanese || primaryLanguage == kKorean ||
           primaryLanguage == kThai;
}

void CChatDlg::AddMessage(std::string_view text, uint32_t sender, int type)
{
    // The rows are made for the current width only, while the history gets the unwrapped text, so
    // it can be wrapped for another layout later.
    AddWrappedLines(text, sender, type);
    PushHistory(text, type);
}

void CChatDlg::PushHistory(std::string_view text, int type)
{
    if (m_history.size() >= kHistoryLimit)
        m_history.pop_front();
    m_history.push_back({type, std::string(CutText(text, CChatHistoryRecord::kTextCapacity))});
}

void CChatDlg::AddLine(std::string_view text, uint32_t colour)
{
    // AddRow still runs at a count of exactly kListRowLimit, so the list can reach one more; from
    // there AddRowDroppingFirst takes over.
    if (m_messages->GetRowCount() > kListRowLimit)
        m_messages->AddRowDroppingFirst(text, colour, colour);
    else
        m_messages->AddRow(text, colour, colour);
    // The newest row is brought to the bottom, even if the reader had scrolled up: 20 rows with 13
    // visible give a top of 7.
    const int visible = LayoutOf(m_layoutType).visibleRows;
    if (m_messages->GetRowCount() >= visible)
        m_messages->SetTopIndex(m_messages->GetRowCount() - visible);
}

void CChatDlg::AddWrappedLines(std::string_view text, uint32_t sender, int type)
{
    const uint32_t colour = MessageTypeColor(type);
    const ChatLayout& layout = LayoutOf(m_layoutType);
    if (sender != OwnCharacterId())
        ShowChatBalloon(sender, text, kBalloonTime);

    // Measured as the list's font draws the text, so that no row runs under the scroll bar.
    const int indentWidth = static_cast<int>(kIndentSize) * DrawnCharWidth(" ");
    std::string indent;
    int width = 0;
    size_t start = 0;
    size_t length = 0;
    // The indent is still empty for the first row, so only the continuation rows are set in.
    const auto emit = [&] {
        std::string row = indent;
        row.append(CutText(text.substr(start, length), kRowTextLimit));
        AddLine(row, colour);
    };
    for (size_t i = 0; i < text.size();)
    {
        int limit = layout.narrowWrapLimit;
        size_t step = 1;
        if (static_cast<uint8_t>(text[i]) >= 0x80)
        {
            // A lead byte without its second byte ends the text.
            if (i + 1 >= text.size())
                break;
            step = 2;
            limit = layout.wideWrapLimit;
        }
        width += DrawnCharWidth(text.substr(i, step));
        length += step;
        i += step;
        // The test follows the addition, so the character that reaches the limit stays on this
        // row. The next row starts with the indent's width already counted, and length 0 keeps the
        // final emit from adding an empty row when the text ends here.
        if (width >= limit)
        {
            emit();
            indent = Indent();
            width = indentWidth;
            length = 0;
            start = i;
        }
    }
    if (length > 0)
        emit();
}

std::vector<std::string> CChatDlg::WrapTradeChat(std::string_view text)
{
    std::vector<std::string> lines;
    int width = 0;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
        // A two-byte character cut off at the end is dropped; what came before it is still
        // returned.
        if (i + step > text.size())
            break;
        width += DrawnCharWidth(text.substr(i, step));
        i += step;
        // Unlike AddWrappedLines, this breaks above the limit, not at it, and sets no indent: a
        // width of 325 goes on, while 326 ends the row with the character that caused it.
        if (width > kTradeWrapLimit)
        {
            lines.emplace_back(text.substr(start, i - start));
            start = i;
            width = 0;
        }
    }
    if (i > start)
        lines.emplace_back(text.substr(start, i - start));
    return lines;
}

void CChatDlg::AddTradeChatLine(CItemTradeDlg& window, std::string_view text, uint32_t /*sender*/, int type)
{
    // The lines go to the trade window alone: neither the chat rows nor m_history receive them.
    const uint32_t colour = MessageTypeColor(type);
    for (const std::string& line : WrapTradeChat(text))
        window.AddChatLine(line, colour);
}

void CChatDlg::ApplyChatPrefix()
{
    // This runs with each Update, so it must leave a focused line alone or it would overwrite what
    // the player types.
    if (m_input->HasFocus())
        return;
    const auto write = [this](std::string_view prefix) {
        if (m_input->GetText() != prefix)
            m_input->SetText(prefix);
    };
    if (m_shoutMode)
        write("/c ");
    else if (m_tradeMode)
        write("/e ");
    else if (m_partyMode)
        write("/p ");
    else if (m_guildMode)
        write("/g ");
    CSocialRequestState& social = GetSocialRequestState();
    // Whisper mode lasts here only while its box is checked. WhisperToSelectedRow sets the mode
    // without checking the box, so with an unchecked box that mode ends at the first pass after
    // the input loses focus.
    if (social.whisperMode)
    {
        if (m_modeBoxes[0]->IsChecked())
            write("/s ");
        else
            social.whisperMode = 0;
    }
}

void CChatDlg::ScrollWithPageKeys()
{
    const CInputState& input = CInputState::GetInstance();
    const int visible = LayoutOf(m_layoutType).visibleRows;
    // With 30 rows and 13 visible, lastTop is 17: page down from 10 goes to 17 rather than 23, and
    // page up from 10 goes to 0. With fewer rows than fit it is negative.
    const int lastTop = m_messages->GetRowCount() - visible;
    const int top = m_messages->GetTopIndex();
    if (input.IsKeyDown(VK_PRIOR) && top > 0)
        m_messages->SetTopIndex(std::max(top - visible, 0));
    if (input.IsKeyDown(VK_NEXT) && m_messages->GetTopIndex() < lastTop)
        m_messages->SetTopIndex(std::min(m_messages->GetTopIndex() + visible, lastTop));
}

void CChatDlg::UpdateHint()
{
    const CInputState& input = CInputState::GetInstance();
    m_hintShown = false;
    for (int i = 0; i < kFilterCount; ++i)
    {
        const int left = GetX() + m_filters[i]->GetX();
        const int top = GetY() + m_filters[i]->GetY();
        // The area is 50 wide from the box and so takes in part of its label, which begins 20
        // further right; with boxes 60 apart the areas do not overlap.
        if (input.IsMouseInRect(left, top, left + kHintWidth, top + m_filters[i]->GetHeight()))
        {
            m_hintBox->SetText(TableText(kFilters[i].hint), 0, 0);
            m_hintShown = true;
        }
    }
}

void CChatDlg::Update(bool& handled, bool& over)
{
    const CInputState& input = CInputState::GetInstance();
    // A folded window leaves both flags as they came, so it claims no mouse input.
    if (m_expanded && input.IsMouseInRect(GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()))
    {
        over = true;
        for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            handled = handled || input.IsButtonDown(button) || input.WasButtonDown(button);
    }
    ApplyChatPrefix();
    ScrollWithPageKeys();
    UpdateHint();
}

void CChatDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    // Drawn after the dialog, so the hint lies on top of it.
    if (m_hintShown)
        m_hintBox->Draw(BaseGraphicsLayer::GetDevice());
}

void CChatDlg::UncheckModesBut(Control box)
{
    // While this is set OnControl ignores events, so a change made here by SetChecked cannot start
    // another toggle.
    m_settingModes = true;
    for (size_t i = 0; i < std::size(kModes); ++i)
    {
        if (kModes[i].box != box)
            m_modeBoxes[i]->SetChecked(false);
    }
    m_settingModes = false;
}

void CChatDlg::ToggleMode(int* mode, Control box)
{
    CSocialRequestState& social = GetSocialRequestState();
    // For whisper, mode is null because its flag lives in CSocialRequestState; null equals none of
    // these addresses, so all four are cleared then.
    for (int* other : {&m_shoutMode, &m_tradeMode, &m_partyMode, &m_guildMode})
    {
        if (other != mode)
            *other = 0;
    }
    if (mode)
        social.whisperMode = 0;
    UncheckModesBut(box);

    // The flag, not the box, tells the old state; the box is then set to match the new one,
    // whatever the click did to it.
    const bool on = mode ? *mode != 0 : social.whisperMode != 0;
    CGUICheckBox& own = Get<CGUICheckBox>(box);
    m_settingModes = true;
    own.SetChecked(!on);
    m_settingModes = false;
    if (mode)
        *mode = on ? 0 : 1;
    else
        social.whisperMode = on ? 0 : 1;
    // Switching off removes the prefix. Switching on writes nothing here, as ApplyChatPrefix adds
    // it while the line is unfocused.
    if (on)
        m_input->SetText("");
}

void CChatDlg::ToggleWhisperMode()
{
    ToggleMode(nullptr, Control::WhisperMode);
}

void CChatDlg::ToggleShoutMode()
{
    ToggleMode(&m_shoutMode, Control::ShoutMode);
}

void CChatDlg::ToggleTradeMode()
{
    ToggleMode(&m_tradeMode, Control::TradeMode);
}

void CChatDlg::ToggleGuildMode()
{
    ToggleMode(&m_guildMode, Control::GuildMode);
}

void CChatDlg::TogglePartyMode()
{
    ToggleMode(&m_partyMode, Control::PartyMode);
}

void CChatDlg::WhisperToSelectedRow()
{
    const std::string* row = m_messages->GetRowText(m_messages->GetSelectedRow());
    if (!row)
        return;
    const std::optional<std::string> name = NameOfRow(*row);
    CSocialRequestState& social = GetSocialRequestState();
    social.whisperTarget = name.value_or("");
    social.whisperReplyName = social.whisperTarget;
    social.whisperMode = 1;
    // A row "Bob : hi" gives "/s Bob ", ready for the message; SendWhisper sends nothing until
    // text follows.
    m_input->SetText(name ? "/s " + *name + " " : std::string());
    m_input->SetFocus();
    m_input->SetFocusState(true);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        TextInput().CancelComposition(manager->GetWindow());
}

void CChatDlg::OnControl(const ControlEvent& event)
{
    // A double click comes between the two clicks it is made of, which act already.
    if (m_settingModes || event.kind == ControlEventKind::DoubleClick)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::Layout:
        return CycleLayout();
    case Control::Collapse:
        return Collapse();
    case Control::Input:
        if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
            ParseCommand();
        return;
    case Control::WhisperMode:
        return ToggleWhisperMode();
    case Control::ShoutMode:
        return ToggleShoutMode();
    case Control::TradeMode:
        return ToggleTradeMode();
    case Control::GuildMode:
        return ToggleGuildMode();
    case Control::PartyMode:
        return TogglePartyMode();
    case Control::Messages:
        // The folded chat's lines let clicks through to the world: a row picked there would hand the hidden input
        // line the keyboard, and the world would take no click after it.
        if (event.kind == ControlEventKind::Click && m_expanded)
            WhisperToSelectedRow();
        return;
    default:
        return;
    }
}
