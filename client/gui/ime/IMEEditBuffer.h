#pragma once

#include "client/gui/ime/InputLanguage.h"
#include "client/gui/ime/TextInput.h"

#include <string_view>

/// Punctuation, and the bytes of double-byte characters.
constexpr bool IsSymbolChar(uint8_t byte)
{
    return (byte >= 33 && byte <= 47) || (byte >= 58 && byte <= 64) || (byte >= 91 && byte <= 96) ||
           (byte >= 123 && byte <= 126) || (byte >= 128 && byte <= 254);
}

/// Turns key, character and input-method messages into one line of text with a caret, a selection, a pending
/// composition and a page of candidates. Positions are byte indexes, and no insertion splits a character.
class CIMEEditBuffer
{
public:
    static constexpr size_t kCandidatesPerPage = 9;

    /// Attaches to the first window it is given. True if the message was taken.
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window, size_t maxLength);

    void SetMaxLength(size_t length) { m_maxLength = length; }
    void SetNumbersOnly(bool numbersOnly) { m_numbersOnly = numbersOnly; }
    /// Also switches the input method.
    void SetEnglishMode(bool english);
    bool IsEnglishOnly() const { return m_englishOnly; }
    /// For when the focus leaves, and the keys' releases will go elsewhere.
    void ForgetHeldKeys() { m_shiftDown = m_ctrlDown = false; }

    void Clear() { SetText({}); }
    /// Is not held to the maximum length. Puts the caret at the end.
    void SetText(std::string_view text);
    /// With the pending composition in place.
    const std::string& GetText() const { return m_text; }
    size_t GetCaret() const { return m_caret; }
    size_t GetSelectionStart() const { return m_selectionStart; }
    size_t GetSelectionEnd() const { return m_selectionEnd; }
    bool HasSelection() const { return m_selectionStart != m_selectionEnd; }
    const std::string& GetComposition() const { return m_composition.text; }
    const std::string& GetCompositionAttributes() const { return m_composition.attributes; }
    const std::vector<uint32_t>& GetCompositionClauses() const { return m_composition.clauses; }
    const InputLanguageInfo& GetLanguage() const { return m_language; }
    /// Changes whenever the text, the caret or the selection may have.
    uint32_t GetRevision() const { return m_revision; }

    /// The selection, or without one the whole text.
    void Copy();
    void Cut();
    /// With no text on the clipboard, pastes what was last copied, cut or pasted here.
    void Paste();

    /// The page that holds the selected candidate.
    const std::vector<std::string>& GetCandidates() const { return m_candidates; }
    size_t GetCandidateCount() const { return m_candidateCount; }
    size_t GetSelectedCandidate() const { return m_selectedCandidate; }
    size_t GetSelectedOnPage() const { return m_selectedCandidate % kCandidatesPerPage; }
    void NextCandidatePage();
    void PrevCandidatePage();

private:
    void OnInputLangChange(uint32_t layout);
    void OnKeyDown(int key);
    void OnChar(char byte);
    void OnImeComposition(LPARAM flags);
    void OnImeNotify(WPARAM command);

    void Type(std::string_view character);
    void MoveCaret(size_t position);
    void Erase(size_t start, size_t end);
    void DeleteSelection();
    /// Shows the committed text, with the caret at `position` and nothing selected.
    void Settle(size_t position);
    bool RefusesComposition() const;
    /// Shows the committed text with as much of `text` at the insertion point as fits, and returns that size.
    size_t ShowInserted(std::string_view text);
    void UpdateComposition();
    void TakeResult();
    std::string FilterPasted(std::string_view text) const;

    // Character steps, which in Thai are single bytes.
    bool IsSingleByte() const { return m_language.language == InputLanguage::Thai; }
    size_t SizeAt(std::string_view text, size_t position) const;
    size_t Boundary(std::string_view text, size_t position) const;

    HWND m_window = nullptr;
    InputLanguageInfo m_language = DescribeKeyboardLayout(0);
    std::string m_text;
    std::string m_committed;
    IMEComposition m_composition;
    size_t m_maxLength = 64;
    size_t m_caret = 0;
    size_t m_insertionPoint = 0; ///< Also the fixed end of a selection.
    size_t m_selectionStart = 0;
    size_t m_selectionEnd = 0;
    uint32_t m_revision = 0;
    char m_leadByte = 0; ///< Typed, and waiting for its second byte.
    bool m_overwrites = false;
    bool m_englishOnly = false;
    bool m_numbersOnly = false;
    bool m_shiftDown = false;
    bool m_ctrlDown = false;

    std::vector<std::string> m_candidates;
    size_t m_candidateCount = 0;
    size_t m_pageStart = 0;
    size_t m_selectedCandidate = 0;
};
