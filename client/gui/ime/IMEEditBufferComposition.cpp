// The input method's side of the buffer: compositions, their results and the candidates.

#include "client/gui/core/GUIHooks.h"
#include "client/gui/ime/IMEEditBuffer.h"

#include <algorithm>

#include <imm.h>

namespace
{
constexpr int kEnglishInputOnlyText = 2776;
} // namespace

void CIMEEditBuffer::OnImeComposition(LPARAM flags)
{
    // Without flags there is nothing to read, so the committed text is shown again without the
    // composition.
    if (flags == 0)
    {
        m_composition.attributes.clear();
        return Settle(m_insertionPoint);
    }
    if (!(flags & (GCS_COMPSTR | GCS_RESULTSTR)) || RefusesComposition())
        return;
    if (flags & GCS_COMPSTR)
        UpdateComposition();
    // One message can carry both parts. The result comes last because it commits the text and
    // clears the composition just read.
    if (flags & GCS_RESULTSTR)
        TakeResult();
}

bool CIMEEditBuffer::RefusesComposition() const
{
    // Numbers-only mode refuses silently, and is tested first so that no notice appears when both
    // modes are on.
    if (m_numbersOnly)
        return true;
    if (!m_englishOnly)
        return false;
    TheGUIHooks().showNotice(kEnglishInputOnlyText);
    return true;
}

size_t CIMEEditBuffer::ShowInserted(std::string_view text)
{
    Settle(m_insertionPoint);
    // Room is counted from the insertion point, so text behind it gives way: with a maximum of 10,
    // a full line and insertion at 8, two bytes are shown and the old last two drop off. Only
    // m_text changes, so the committed text returns with the next Settle.
    const size_t size = Boundary(text, m_maxLength - std::min(m_maxLength, m_insertionPoint));
    if (size > 0)
    {
        m_text.insert(m_insertionPoint, text.substr(0, size));
        m_text.resize(Boundary(m_text, m_maxLength));
    }
    return size;
}

void CIMEEditBuffer::UpdateComposition()
{
    m_composition = TextInput().Composition(m_window);
    // Cut to what is shown, so that the stored composition matches its part of m_text.
    m_composition.text.resize(ShowInserted(m_composition.text));
    // These input methods keep their own cursor and clause marks.
    if (m_language.language == InputLanguage::TraditionalChinese)
        m_composition = {std::move(m_composition.text), 0, {}, {}};
    // Insertion point 4 and cursor 2 put the caret at 6. The insertion point itself stays, so the
    // next update starts from the same place.
    m_caret = m_insertionPoint + Boundary(m_composition.text, m_composition.cursor);
}

void CIMEEditBuffer::TakeResult()
{
    const std::string result = TextInput().CompositionResult(m_window);
    const size_t size = result.empty() ? 0 : ShowInserted(result);
    m_committed = m_text;
    m_composition = {};
    Settle(m_insertionPoint + size);

    // The keystroke that ended one syllable may have begun the next.
    if (m_language.language != InputLanguage::TraditionalChinese && !TextInput().Composition(m_window).text.empty())
        UpdateComposition();
}

void CIMEEditBuffer::OnImeNotify(WPARAM command)
{
    if (command == IMN_CLOSECANDIDATE)
    {
        m_candidates.clear();
        m_candidateCount = m_selectedCandidate = 0;
    }
    if (command != IMN_OPENCANDIDATE && command != IMN_CHANGECANDIDATE)
        return;

    // Emptied before the query, so a failed one leaves no outdated page.
    m_candidates.clear();
    const auto list = TextInput().Candidates(m_window);
    if (!list)
        return;
    m_candidateCount = list->entries.size();
    m_selectedCandidate = list->selection;
    m_pageStart = list->pageStart;
    // Pages are counted in nines from entry 0: selection 13 is fifth on its page, which starts at
    // 9 and ends at 17 or the last entry.
    const size_t first = m_selectedCandidate - GetSelectedOnPage();
    for (size_t index = first; index < m_candidateCount && index - first < kCandidatesPerPage; ++index)
        m_candidates.push_back(list->entries[index]);
}

void CIMEEditBuffer::NextCandidatePage()
{
    if (!m_candidates.empty())
        TextInput().SetCandidatePageStart(m_window, std::min(m_pageStart + kCandidatesPerPage, m_candidateCount));
}

void CIMEEditBuffer::PrevCandidatePage()
{
    // Subtracting no more than the start itself keeps the unsigned value from wrapping: 12 gives
    // 3, and 4 gives 0.
    if (!m_candidates.empty())
        TextInput().SetCandidatePageStart(m_window, m_pageStart - std::min(m_pageStart, kCandidatesPerPage));
}
