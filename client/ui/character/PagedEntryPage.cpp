/*
 * Supplies what the pages of eight entries share: the control table with its arrows and label, the
 * index arithmetic, and the handling of the arrow buttons. A derived page passes its clicks to
 * OnPaging, which moves the first shown index and calls the page's own ShowPage when the page
 * really turned. ShowPage in turn uses Holds to fill its rows and ShowPageLabel to write the page
 * number.
 */
#include "client/ui/character/PagedEntryPage.h"

#include "client/gui/format/TextMetrics.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/character/CharacterArt.h"
#include "common/base/Format.h"

namespace
{
constexpr int kPageLabelCentre = 198;
constexpr int kPageLabelY = 355;

constexpr ControlLayout Arrow(int page, int id, GUIPoint at, const StateRects& rects)
{
    // The four pictures are passed in the order normal, pressed, hover, disabled.
    return OnDialogPage(page,
                        PictureButton(id, at, {13, 12}).Images(kControlSheet, rects[0], rects[1], rects[2], rects[3]));
}

constexpr BodyMark kPagedListMarks[] = {
    Box({6, 3}, {243, 344}, 0xFFB99E6B),
    Box({167, 351}, {68, 18}),
};
} // namespace

bool CEntryPaging::Back()
{
    if (m_first == 0)
        return false;
    // The index moves only in steps of eight from 0, so the test against 0 is enough to keep it
    // from going negative.
    m_first -= kPerPage;
    return true;
}

bool CEntryPaging::Forward(size_t count)
{
    // With 20 entries the index goes 0, 8, 16 and stops there, because 20 - 16 = 4 is not more
    // than a page.
    if (static_cast<int64_t>(count) - m_first <= kPerPage)
        return false;
    m_first += kPerPage;
    return true;
}

bool CEntryPaging::Holds(size_t count, int row, size_t& index) const
{
    index = static_cast<size_t>(m_first + row);
    return row >= 0 && row < kPerPage && index < count;
}

std::string_view CEntryPaging::PageText(size_t count)
{
    // Eight entries give 7 / 8 + 1 = 1 page, nine give 8 / 8 + 1 = 2.
    const int pages = count == 0 ? 1 : static_cast<int>((count - 1) / kPerPage) + 1;
    FormatInto(m_text, " %2d / %2d", m_first / kPerPage + 1, pages);
    // The view refers to m_text, and the next call overwrites it.
    return m_text;
}

std::vector<ControlLayout> CPagedEntryPage::MakeLines(int page, void (*addRow)(std::vector<ControlLayout>&, int row))
{
    std::vector<ControlLayout> lines = {
        Arrow(page, PreviousPage, {152, 354}, kCandidateLeftRects),
        Arrow(page, NextPage, {237, 354}, kCandidateRightRects),
        OnDialogPage(page, Label({179, 355}, ControlLayout::kNoText, PageLabel)),
    };
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
        addRow(lines, row);
    return lines;
}

std::span<const BodyMark> CPagedEntryPage::Marks()
{
    return kPagedListMarks;
}

void CPagedEntryPage::SetRowBackgrounds(int part, const SheetRect& rect)
{
    // Each row cuts its own sprite; when none can be cut, the row's label is left as it was.
    for (int row = 0; row < CEntryPaging::kPerPage; ++row)
        if (CGUISprite* sprite = CutSheetSprite(CharacterArt::kQuestSheet, rect))
            Get<CGUIImageLabel>(RowId(row, part)).SetSprite(sprite);
}

bool CPagedEntryPage::OnPaging(int id, size_t count)
{
    if (id == PreviousPage)
    {
        if (m_paging.Back())
            ShowPage();
        // True even when the page could not turn: the id was a paging button, and the caller must
        // not take it for a row's control.
        return true;
    }
    if (id == NextPage)
    {
        if (m_paging.Forward(count))
            ShowPage();
        return true;
    }
    return false;
}

void CPagedEntryPage::ShowPageLabel(size_t count)
{
    auto& label = Get<CGUILabel>(PageLabel);
    // The text is set before the position, which depends on its width: a text 50 pixels wide
    // starts at 198 - 25 = 173.
    label.SetText(m_paging.PageText(count));
    label.SetPosition(kPageLabelCentre - TextPixelWidth(label.GetText()) / 2, kPageLabelY);
}
