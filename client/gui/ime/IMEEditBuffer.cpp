/*
 * Edits one line of text from keys, typed bytes and the clipboard. HandleMessage hands each
 * message to its handler; an edit changes m_committed and ends in Settle, which copies it to
 * m_text, places the caret and raises the revision. The two strings differ while a composition is
 * shown, because its text stands in m_text alone. Positions are moved back to character starts by
 * Boundary, except in Thai, where each byte is a character.
 */
#include "client/gui/ime/IMEEditBuffer.h"

#include "client/gui/core/GUIHooks.h"
#include "common/base/Text.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int kEnglishCharactersOnlyText = 2775;
constexpr uint8_t kLowestTrailByte = 0x41;

/// Shared by all buffers.
std::string g_clipboardText;

bool IsDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

bool IsEnglish(char byte)
{
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // '~'.
    return byte > ' ' && byte <= '~';
}

bool IsTypable(char byte)
{
    // WM_CHAR also brings control codes, such as 8 for Backspace. They fail here, so that
    // OnKeyDown alone acts on those keys.
    return byte == ' ' || IsEnglish(byte) || IsSymbolChar(static_cast<uint8_t>(byte));
}
} // namespace

void CIMEEditBuffer::Attach(HWND window, size_t maxLength)
{
    m_window = window;
    SetMaxLength(maxLength);
    // Zero makes it ask the system for the current layout.
    OnInputLangChange(0);
    // A mode set before there was a window never reached the input method, so it is sent now.
    if (m_englishOnly)
        SetEnglishMode(true);
}

bool CIMEEditBuffer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_window && window)
        Attach(window, m_maxLength);
    if (!m_window)
        return false;

    switch (message)
    {
    case WM_INPUTLANGCHANGE:
        OnInputLangChange(static_cast<uint32_t>(lParam));
        return true;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<int>(wParam));
        return true;
    case WM_KEYUP:
        // Releases are noted but not reported as taken, so the caller can still act on them.
        m_shiftDown = m_shiftDown && wParam != VK_SHIFT;
        m_ctrlDown = m_ctrlDown && wParam != VK_CONTROL;
        return false;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return true;
    case WM_IME_STARTCOMPOSITION:
        // The selection goes first, so that the composition opens where it stood.
        DeleteSelection();
        return true;
    case WM_IME_ENDCOMPOSITION:
        m_composition = {};
        ++m_revision;
        return true;
    case WM_IME_COMPOSITION:
        OnImeComposition(lParam);
        return true;
    case WM_IME_NOTIFY:
        OnImeNotify(wParam);
        return true;
    default:
        return false;
    }
}

void CIMEEditBuffer::OnInputLangChange(uint32_t layout)
{
    m_language = DescribeKeyboardLayout(layout != 0 ? layout : TextInput().KeyboardLayout());
}

void CIMEEditBuffer::SetEnglishMode(bool english)
{
    m_englishOnly = english;
    if (m_window)
        TextInput().SetEnglishMode(m_window, english);
}

void CIMEEditBuffer::SetText(std::string_view text)
{
    m_committed = text;
    m_composition = {};
    m_candidates.clear();
    // A waiting lead byte belongs to the old text and must not join the next byte typed.
    m_leadByte = 0;
    Settle(m_committed.size());
}

size_t CIMEEditBuffer::SizeAt(std::string_view text, size_t position) const
{
    return std::min<size_t>(CharSize(text, position), IsSingleByte() ? 1 : 2);
}

size_t CIMEEditBuffer::Boundary(std::string_view text, size_t position) const
{
    position = std::min(position, text.size());
    // If a double-byte character fills bytes 2 and 3, position 3 becomes 2, but stays 3 in Thai. A
    // position past the end becomes the end.
    return IsSingleByte() ? position : CharStart(text, position);
}

void CIMEEditBuffer::Settle(size_t position)
{
    // Drops any composition on show. A caller that wants to keep it must first copy m_text to
    // m_committed, as Erase does.
    m_text = m_committed;
    m_caret = m_insertionPoint = m_selectionStart = m_selectionEnd = Boundary(m_text, position);
    ++m_revision;
}

void CIMEEditBuffer::Erase(size_t start, size_t end)
{
    // The positions count in the shown text, so that text, composition included, becomes the
    // committed one before the cut.
    m_committed = m_text;
    // The start is clamped because erase throws past the end, while a count that is too long is
    // merely cut short.
    m_committed.erase(std::min(start, m_committed.size()), end - start);
    Settle(start);
}

void CIMEEditBuffer::DeleteSelection()
{
    if (HasSelection())
        Erase(m_selectionStart, m_selectionEnd);
}

void CIMEEditBuffer::MoveCaret(size_t position)
{
    m_caret = position;
    // With Shift held the insertion point stays as the anchor: anchor 5 and caret 3 select 3 to 5.
    // Without Shift both move and the selection is empty.
    if (!m_shiftDown)
        m_insertionPoint = position;
    m_selectionStart = std::min(m_caret, m_insertionPoint);
    m_selectionEnd = std::max(m_caret, m_insertionPoint);
    ++m_revision;
}

void CIMEEditBuffer::OnChar(char byte)
{
    // A double-byte character typed without the input method comes a byte at a time. It is judged whole, so that a
    // refused one leaves no second byte behind, which may look like a letter.
    const char lead = std::exchange(m_leadByte, 0);
    std::string character(1, byte);
    // The waiting lead is tested first, so a second byte that could itself be a lead still
    // completes the pair. A space, 0x20, is too low to be a second byte: the lead is dropped and
    // the space judged alone.
    if (lead && static_cast<uint8_t>(byte) >= kLowestTrailByte)
        character.insert(character.begin(), lead);
    else if (IsLeadByte(byte) && !IsSingleByte())
    {
        m_leadByte = byte;
        return;
    }

    // Refusals here are silent; only English mode explains itself with a notice. A space passes
    // this test but not the English one.
    if (!std::ranges::all_of(character, IsTypable) || (m_numbersOnly && !std::ranges::all_of(character, IsDigit)))
        return;
    if (m_englishOnly && !std::ranges::all_of(character, IsEnglish))
        return TheGUIHooks().showNotice(kEnglishCharactersOnlyText);
    Type(character);
}

void CIMEEditBuffer::Type(std::string_view character)
{
    DeleteSelection();
    const size_t position = Boundary(m_committed, m_caret);
    // Overwriting replaces the one character after the caret, whatever its size; otherwise zero
    // bytes are replaced, which inserts.
    m_committed.replace(position, m_overwrites ? SizeAt(m_committed, position) : 0, character);
    // The limit trims the end of the text, not the typed character: with a maximum of 4, x typed
    // before abcd gives xabc. Typed after abcd, x itself is cut and Settle pulls the caret back to
    // 4.
    m_committed.resize(Boundary(m_committed, m_maxLength));
    Settle(position + character.size());
}

void CIMEEditBuffer::OnKeyDown(int key)
{
    const size_t previous = m_caret > 0 ? Boundary(m_text, m_caret - 1) : 0;
    const size_t next = m_caret + SizeAt(m_text, m_caret);
    // An arrow without Shift only collapses a selection: with 2 to 5 selected, Left goes to 2 and
    // Right to 5.
    const bool leavesSelection = HasSelection() && !m_shiftDown;
    switch (key)
    {
    case VK_BACK:
        return HasSelection() ? DeleteSelection() : Erase(previous, m_caret);
    case VK_DELETE:
        return HasSelection() ? DeleteSelection() : Erase(m_caret, next);
    case VK_LEFT:
        return MoveCaret(leavesSelection ? m_selectionStart : previous);
    case VK_RIGHT:
        return MoveCaret(leavesSelection ? m_selectionEnd : next);
    case VK_HOME:
        return MoveCaret(0);
    case VK_END:
        return MoveCaret(m_text.size());
    case VK_ESCAPE:
        if (HasSelection())
            MoveCaret(m_insertionPoint);
        return;
    case VK_SHIFT:
        m_shiftDown = true;
        return;
    case VK_CONTROL:
        m_ctrlDown = true;
        return;
    case VK_INSERT:
        m_overwrites = !m_overwrites;
        // Goes on to the shortcuts below, since Insert with Shift or Ctrl pastes or copies.
        break;
    }

    if ((m_ctrlDown && key == 'V') || (m_shiftDown && key == VK_INSERT))
        Paste();
    else if (m_ctrlDown && (key == 'C' || key == VK_INSERT))
        Copy();
    else if (m_ctrlDown && key == 'X')
        Cut();
}

void CIMEEditBuffer::Copy()
{
    // The selection counts in the shown text, which can be longer than the committed one, and
    // substr throws past the end.
    const size_t start = std::min(m_selectionStart, m_committed.size());
    g_clipboardText = HasSelection() ? m_committed.substr(start, m_selectionEnd - start) : m_committed;
    TextInput().SetClipboardText(m_window, g_clipboardText);
}

void CIMEEditBuffer::Cut()
{
    if (!HasSelection())
        return;
    Copy();
    DeleteSelection();
}

std::string CIMEEditBuffer::FilterPasted(std::string_view text) const
{
    const auto accepts = m_numbersOnly ? IsDigit : m_englishOnly ? IsEnglish : IsTypable;
    std::string result;
    for (size_t position = 0; position < text.size(); position += SizeAt(text, position))
    {
        const std::string_view character = text.substr(position, SizeAt(text, position));
        // A lead byte cut off from its second byte would pair with whatever follows it after
        // insertion, so it is dropped.
        const bool isHalf = character.size() == 1 && IsLeadByte(character[0]) && !IsSingleByte();
        if (!isHalf && std::ranges::all_of(character, accepts))
            result += character;
    }
    return result;
}

void CIMEEditBuffer::Paste()
{
    if (!m_composition.text.empty())
        TextInput().CompleteComposition(m_window);
    if (auto text = TextInput().ClipboardText(m_window))
        g_clipboardText = std::move(*text);
    DeleteSelection();

    const std::string pasted = FilterPasted(g_clipboardText);
    // Here the pasted text is cut, not the text behind it: a maximum of 10 with 7 bytes present
    // leaves 3, so two double-byte characters shrink to one. The inner min keeps the unsigned
    // subtraction from wrapping when SetText has exceeded the maximum.
    const size_t size = Boundary(pasted, m_maxLength - std::min(m_maxLength, m_committed.size()));
    const size_t position = Boundary(m_committed, m_insertionPoint);
    m_committed.insert(position, pasted, 0, size);
    Settle(position + size);
}
