#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/gui/core/GUIRef.h"
#include "client/gui/core/GUITypes.h"

#include <memory>

#include <string>
#include <string_view>

class CGUIListView;

/// The lines that appear beside the pointer while it rests on an object, in a dark box without a border.
class CGUITooltipBox : public CGUITracked
{
public:
    CGUITooltipBox();
    ~CGUITooltipBox();

    /// Backslashes separate the lines. An empty text only clears them, and keeps the width of the text before.
    void SetText(std::string_view text, int id, int placement);
    void SetAnchor(const GUIRect& anchor) { m_anchor = anchor; }
    void ClearLines();

    bool HasLines() const { return !m_lines.empty(); }
    const std::vector<std::string>& GetLines() const { return m_lines; }
    const GUIRect& GetAnchor() const { return m_anchor; }
    int GetId() const { return m_id; }
    int GetPlacement() const { return m_placement; }
    /// Of the widest line, with room beside it.
    int GetWidth() const { return m_width; }

    /// Below and to the right of the pointer, kept on the screen. The lines are rendered once for each text.
    void Draw(IDirect3DDevice8* device);
    /// The same beside that point of the client area.
    void Draw(IDirect3DDevice8* device, POINT pointer);

private:
    std::vector<std::string> m_lines;
    std::unique_ptr<CGUIListView> m_rows;
    GUIRect m_anchor;
    int m_id = 0;
    int m_placement = 0;
    int m_width = 0;
};

/// Owns the tooltip boxes of one form.
class CGUITooltipList
{
public:
    CGUITooltipList();

    CGUITooltipBox* Add(std::unique_ptr<CGUITooltipBox> box) { return m_boxes.emplace_back(std::move(box)).get(); }
    /// The first box added with that id, or null.
    CGUITooltipBox* FindById(int id) const;
    void Clear() { m_boxes.clear(); }

private:
    std::vector<std::unique_ptr<CGUITooltipBox>> m_boxes;
};

/// The box under the pointer. The window procedure clears it before each message, and mouse moves set it.
GUIRef<CGUITooltipBox>& CurrentTooltip();

/// Draws the current tooltip beside the point of the move that made it current; false without one. Every message
/// clears it and only a move sets it, so that move is the last mouse message that the manager met. The frame's pointer
/// may stand elsewhere: at a press made before the move, which the frame reads where it was made.
bool DrawCurrentTooltip(IDirect3DDevice8* device);
