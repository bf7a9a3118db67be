#pragma once

// The paged list of minerals that the castle, camp and vein windows show, eight lines a page: each line the mineral's
// icon, its name and its count.

#include "client/gamedata/slot/SlotItem.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CGUIButton;
class CGUILabel;
class CGUIWindow;

class CMineralList
{
public:
    static constexpr int kLinesPerPage = 8;

    /// The labels and buttons of one window's lines; buttons may be absent.
    struct Lines
    {
        CGUILabel* page = nullptr;
        std::array<CGUILabel*, kLinesPerPage> names{};
        std::array<CGUILabel*, kLinesPerPage> counts{};
        std::array<CGUIButton*, kLinesPerPage> buttons{};
    };

    /// No minerals, page 0 of 1.
    void Clear();
    /// False, and nothing kept, for a prototype the item table lacks.
    bool Append(uint16_t prototypeId, uint32_t count);
    /// ceil(size / 8), at least 1.
    void SetPagesForSize();
    void SetPageCount(int32_t pages) { m_pageCount = pages; }

    void PreviousPage();
    void NextPage();

    /// Keeps the page within 0 .. page count - 1 (0 when there are no pages).
    void ClampPage();
    /// Empties every line, then fills those of the current page.
    void Show(const Lines& lines) const;
    /// The icons of the current page, centred in 28-pixel boxes whose first line's top is `firstTop`.
    void RenderIcons(const CGUIWindow& window, int boxLeft, int firstTop) const;

    /// The mineral shown at a line of the current page, or null.
    CSlotItem* ItemAtLine(int line) const;
    /// The last mineral of that prototype, or -1.
    int FindLast(uint16_t prototypeId) const;
    void SetCount(size_t index, uint32_t count) { m_counts.at(index) = count; }
    /// Releases the mineral's item.
    void Remove(size_t index);

    size_t GetSize() const { return m_items.size(); }
    uint32_t GetCount(size_t index) const { return m_counts.at(index); }
    const CSlotItem& GetItem(size_t index) const { return *m_items.at(index); }
    int32_t GetPage() const { return m_page; }
    int32_t GetPageCount() const { return m_pageCount; }

private:
    std::vector<SlotPtr> m_items;
    std::vector<uint32_t> m_counts;
    int32_t m_page = 0;
    int32_t m_pageCount = 1;
};
