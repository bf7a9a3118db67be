// What an edit shows of its text, and where.

#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIHooks.h"
#include "common/base/Clock.h"
#include "common/base/Text.h"

#include <algorithm>

namespace
{
constexpr int kTextMargin = 2;
constexpr size_t kDigitsPerGroup = 3;
constexpr uint32_t kCaretShownTime = 500;
constexpr uint32_t kCaretCycleTime = 1000;

/// All carets blink in step. The cycle moves on by whole cycles, so that frames further apart than the caret's lit
/// half still meet it lit; only after a longer pause, when no caret was drawn, does it start again with the caret lit.
bool IsCaretLit()
{
    static uint32_t cycleStart = TickCount();
    const uint32_t now = TickCount();
    if (const uint32_t elapsed = now - cycleStart; elapsed >= kCaretCycleTime)
        cycleStart = elapsed < 2 * kCaretCycleTime ? cycleStart + kCaretCycleTime : now;
    return now - cycleStart < kCaretShownTime;
}

int Width(std::string_view text)
{
    return TheGUIHooks().textWidth(text);
}

bool Fits(std::string_view text, int boxWidth)
{
    return Width(text) + kTextMargin < boxWidth;
}

std::string GroupDigits(std::string text)
{
    for (size_t position = text.size(); position > kDigitsPerGroup;)
        text.insert(position -= kDigitsPerGroup, 1, ',');
    return text;
}

/// Where a position in a text of `size` bytes lies once its digits are grouped. A caret just before a comma stays
/// before it.
size_t GroupedPosition(size_t size, size_t position)
{
    size_t commas = 0;
    for (size_t comma = size; comma > kDigitsPerGroup;)
        commas += (comma -= kDigitsPerGroup) < position ? 1 : 0;
    return position + commas;
}

std::string_view FitHead(std::string_view text, int boxWidth)
{
    size_t end = 0;
    while (end < text.size() && Fits(text.substr(0, end + CharSize(text, end)), boxWidth))
        end += CharSize(text, end);
    return text.substr(0, end);
}

std::string_view FitTail(std::string_view text, int boxWidth)
{
    size_t start = text.size();
    while (start > 0 && Fits(text.substr(CharStart(text, start - 1)), boxWidth))
        start = CharStart(text, start - 1);
    return text.substr(start);
}
} // namespace

CGUIEditBase::Layout CGUIEditBase::ComputeLayout() const
{
    const std::string text = m_passwordMask ? std::string(GetText().size(), m_passwordMask) : GetText();
    const bool grouped = m_groupsDigits && !m_passwordMask;
    const std::string source = grouped ? GroupDigits(text) : text;
    // Positions in the buffer are measured where they fall among the commas that the box shows.
    const auto shownPosition = [&](size_t position) {
        position = std::min(position, text.size());
        return grouped ? GroupedPosition(text.size(), position) : position;
    };
    const auto widthUpTo = [&](size_t end) { return Width(std::string_view(source).substr(0, shownPosition(end))); };
    const int sourceWidth = Width(source);
    const int caretOffset = widthUpTo(m_buffer.GetCaret());
    const bool caretFits = caretOffset + kTextMargin < GetWidth();

    std::string_view shown = source;
    if (!m_passwordMask && sourceWidth >= GetWidth())
    {
        const size_t end = m_buffer.GetCaret() + m_buffer.GetComposition().size();
        shown = caretFits ? FitHead(source, GetWidth())
                          : FitTail(end < text.size() ? CutText(source, shownPosition(end)) : shown, GetWidth());
    }
    const int shownWidth = Width(shown);
    const int scroll = Width(std::string_view(source).substr(0, static_cast<size_t>(shown.data() - source.data())));
    const int height = TheGUIHooks().textHeight(source);
    const int top = (GetHeight() - height) / 2;

    return {
        .revision = m_buffer.GetRevision(),
        .shownText = std::string(shown),
        .textRect = {kTextMargin, top, kTextMargin + std::min(sourceWidth, GetWidth()), top + height},
        .caretX = kTextMargin + (caretFits ? caretOffset : shownWidth),
        .selectionLeft = kTextMargin + std::max(0, widthUpTo(m_buffer.GetSelectionStart()) - scroll),
        .selectionRight = kTextMargin + std::min(shownWidth, widthUpTo(m_buffer.GetSelectionEnd()) - scroll),
    };
}

void CGUIEditBase::Render(int x, int y)
{
    if (!IsVisible())
        return;
    DrawBackground(this, RectAt(x, y));

    if (!m_layout || m_layout->revision != m_buffer.GetRevision())
        m_layout = ComputeLayout();
    const Layout& layout = *m_layout;
    if (m_buffer.HasSelection())
        DrawSelection(this, {x + layout.selectionLeft, y, x + layout.selectionRight, y + GetHeight()});
    if (m_focused && IsCaretLit() && m_buffer.GetCaret() < m_caretLimit)
        DrawCaret(this, {x + layout.caretX, y + 1, x + layout.caretX + 1, y + GetHeight() - 2});
    DrawText(this, layout.textRect.Moved(x, y), layout.shownText);
}
