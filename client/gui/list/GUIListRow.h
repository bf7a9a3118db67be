#pragma once

#include "client/gui/core/GUIItemArray.h"
#include "client/gui/core/GUIRoot.h"

#include <memory>
#include <string>
#include <vector>

class CFontTextObject;

/// One row of a list view: a fixed number of cells, each a text of its own width and colour. A cell operation with a
/// column outside the row does nothing.
class CGUIListRow : public CGUIRoot, public CGUIItem
{
public:
    /// A cell placed this way follows the one before it, its text centred in its width.
    static constexpr int kFollowing = -1;

    explicit CGUIListRow(int cellCount);
    ~CGUIListRow() override;

    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    int GetLastColumnWidth() const { return m_lastColumnWidth; }

    /// Gives the cell a texture of that width and the height of a line. An x other than kFollowing is where the cell
    /// is drawn, whatever the row's position.
    void SetColumn(int column, int width, int x);
    /// Renders the text again only when it changed.
    void SetCellText(int column, std::string_view text);
    void SetCellColor(int column, uint32_t color);
    /// Null for a column outside the row.
    const std::string* GetCellText(int column) const;
    /// The width that SetColumn gave the cell's texture, which cuts its text; 0 for a column outside the row or one
    /// without a texture.
    int GetCellWidth(int column) const;
    /// A cell's own colour; 0 for a column outside the row.
    uint32_t GetCellColor(int column) const;

    /// Back to each cell's own colour.
    void RestoreColors();
    /// Every cell in one colour, until RestoreColors.
    void SetAllColor(uint32_t color);
    void Draw(int x, int y);

private:
    struct Cell
    {
        int x = kFollowing;
        std::unique_ptr<CFontTextObject> textObject;
        std::string text;
        uint32_t color = 0xFFFFFFFF;
    };

    Cell* GetCell(int column);

    std::vector<Cell> m_cells;
    int m_lastColumnWidth = 0;
};
