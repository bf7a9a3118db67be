#pragma once

// The pages of the character information window that list entries eight at a time: the running and the completed
// quests. Their controls have the ids of a window page (the page's panel is the page's number).

#include "client/gui/format/ControlSheet.h"
#include "client/gui/window/DialogPage.h"

#include <span>
#include <string>
#include <vector>

/// The paging of a list of entries shown eight at a time. The first shown index is a multiple of eight; it is not
/// corrected when the list shrinks, so a page past the end shows nothing until the player pages back.
class CEntryPaging
{
public:
    static constexpr int kPerPage = 8;
    /// Between the tops of two entries.
    static constexpr int kEntryStep = 41;

    int GetFirst() const { return m_first; }
    /// False on the first page.
    bool Back();
    /// False unless more than a page of entries lies at or after the first shown.
    bool Forward(size_t count);
    /// The index of the entry shown in row `row`, when there is one.
    bool Holds(size_t count, int row, size_t& index) const;
    /// " page / pages", with one page for an empty list.
    std::string_view PageText(size_t count);

private:
    int m_first = 0;
    std::string m_text;
};

/// A page that lists entries eight at a time in fixed rows, with the previous and next buttons and the page label
/// below them; the label stays empty until the page is first laid out. Its controls: the three paging ones, then ten
/// ids for each row.
class CPagedEntryPage : public CDialogPage
{
public:
    enum PagingControl
    {
        PreviousPage = 0,
        NextPage = 1,
        PageLabel = 2,
        /// Each row's controls: the row's base id, 10 + 10 x row, plus the part's own number.
        FirstRow = 10,
    };

    static constexpr int RowId(int row, int part) { return FirstRow + 10 * row + part; }
    /// The top of a row on the page.
    static constexpr int RowTop(int row) { return row * CEntryPaging::kEntryStep + 13; }
    /// The page's control table: the paging controls of page `page`, then what `addRow` adds for each row.
    static std::vector<ControlLayout> MakeLines(int page, void (*addRow)(std::vector<ControlLayout>&, int row));
    /// The frames around the list and around the page label.
    static std::span<const BodyMark> Marks();

    int GetFirstShown() const { return m_paging.GetFirst(); }

protected:
    CPagedEntryPage(CGUIDialog& window, int page) : CDialogPage(window, page) {}

    /// Every row's background part gets its picture, cut from the quest sheet.
    void SetRowBackgrounds(int part, const SheetRect& rect);
    /// The paging buttons turn the page, when it can turn; true when `id` was one of them.
    bool OnPaging(int id, size_t count);
    /// The page's rows from the first shown entry on.
    virtual void ShowPage() = 0;
    /// The page label, centred on x 198.
    void ShowPageLabel(size_t count);

    CEntryPaging m_paging;
};
