#pragma once

#include "client/gui/core/GUIListBase.h"
#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/ScrollSkins.h"

class CGUISprite;

/// A list whose rows are made of cells, which it owns. Windows fill it row by row, column 0 first; the selected row is
/// drawn in the highlight colour. A scroll part without a picture for a state shows the skin of that state.
class CGUIListView : public CGUIListBase
{
public:
    static constexpr uint32_t kDefaultHighlight = 0xFFFFFF00;

    CGUIListView(CGUIForm* parentForm, bool hasScrollBar) : CGUIListBase(parentForm, hasScrollBar) {}
    ~CGUIListView() override;

    /// For the rows made afterwards.
    void SetColumnCount(int count) { m_columnCount = count; }
    int GetColumnCount() const { return m_columnCount; }
    /// Column 0 starts a new row; the others fill the last one, and do nothing before there is a row.
    void SetCell(int column, std::string_view text, int width, uint32_t color, int x = CGUIListRow::kFollowing);
    /// Null for a row or column outside the list.
    const std::string* GetCellText(int row, int column) const;
    CGUIListRow* GetListRow(int index) const { return dynamic_cast<CGUIListRow*>(GetRow(index)); }
    void RemoveRow(int index) override;
    void Clear() override;
    void SetHighlightColor(uint32_t color) { m_highlight = color; }

    // The pictures are borrowed. That of state 0 gives the part its size.
    void SetUpImage(int state, CGUISprite* sprite);
    void SetDownImage(int state, CGUISprite* sprite);
    void SetThumbImage(int state, CGUISprite* sprite);
    // Each cuts the picture of a state, 0 to 3, from an interface sheet.
    void SetUpImage(int sheet, const SheetRect& rect, int state);
    void SetThumbImage(int sheet, const SheetRect& rect, int state);
    void SetDownImage(int sheet, const SheetRect& rect, int state);
    /// Null for a state without a picture.
    CGUISprite* GetPartImage(ScrollPart part, int state) const { return m_partImages.Get(part, state); }

    void DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected) override;
    void DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    std::vector<std::unique_ptr<CGUIListRow>> m_ownRows;
    int m_columnCount = 0;
    CScrollPartImages m_partImages;
    uint32_t m_highlight = kDefaultHighlight;
};
