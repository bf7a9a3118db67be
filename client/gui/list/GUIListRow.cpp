#include "client/gui/list/GUIListRow.h"

#include "client/gui/format/TextMetrics.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/FontTextObject.h"

#include <algorithm>

namespace
{
constexpr int kCellHeight = 16;
} // namespace

CGUIListRow::CGUIListRow(int cellCount) : m_cells(static_cast<size_t>(std::max(cellCount, 0))) {}

CGUIListRow::~CGUIListRow() = default;

CGUIListRow::Cell* CGUIListRow::GetCell(int column)
{
    return column >= 0 && column < GetCellCount() ? &m_cells[static_cast<size_t>(column)] : nullptr;
}

void CGUIListRow::SetColumn(int column, int width, int x)
{
    Cell* cell = GetCell(column);
    if (!cell)
        return;
    if (!cell->textObject)
        cell->textObject = CFontManager::NewTextObject();
    cell->textObject->Resize(width, kCellHeight);
    // A new width makes a new, empty texture: the text the cell already holds must show in it too, or a row updated
    // in place loses every cell whose text stayed the same.
    if (!cell->text.empty())
        cell->textObject->SetText(cell->text);
    cell->x = x;
    m_lastColumnWidth = width;
}

void CGUIListRow::SetCellText(int column, std::string_view text)
{
    Cell* cell = GetCell(column);
    if (!cell || !cell->textObject || cell->text == text)
        return;
    cell->textObject->SetText(text);
    cell->text = text;
}

void CGUIListRow::SetCellColor(int column, uint32_t color)
{
    if (Cell* cell = GetCell(column))
    {
        cell->color = color;
        if (cell->textObject)
            cell->textObject->SetColor(color);
    }
}

const std::string* CGUIListRow::GetCellText(int column) const
{
    return column >= 0 && column < GetCellCount() ? &m_cells[static_cast<size_t>(column)].text : nullptr;
}

int CGUIListRow::GetCellWidth(int column) const
{
    if (column < 0 || column >= GetCellCount())
        return 0;
    const Cell& cell = m_cells[static_cast<size_t>(column)];
    return cell.textObject ? cell.textObject->GetWidth() : 0;
}

uint32_t CGUIListRow::GetCellColor(int column) const
{
    return column >= 0 && column < GetCellCount() ? m_cells[static_cast<size_t>(column)].color : 0;
}

void CGUIListRow::RestoreColors()
{
    for (Cell& cell : m_cells)
    {
        if (cell.textObject)
            cell.textObject->SetColor(cell.color);
    }
}

void CGUIListRow::SetAllColor(uint32_t color)
{
    for (Cell& cell : m_cells)
    {
        if (cell.textObject)
            cell.textObject->SetColor(color);
    }
}

void CGUIListRow::Draw(int x, int y)
{
    int runningX = x;
    for (Cell& cell : m_cells)
    {
        if (!cell.textObject)
            continue;
        if (cell.x != kFollowing)
        {
            cell.textObject->Draw(cell.x, y);
            continue;
        }
        const int width = cell.textObject->GetWidth();
        // A text wider than its cell starts at the cell's left edge and is cut at its right one, never reaching into
        // the cell before it.
        cell.textObject->Draw(runningX + std::max(0, (width - TextPixelWidth(cell.text)) / 2), y);
        runningX += width;
    }
}
