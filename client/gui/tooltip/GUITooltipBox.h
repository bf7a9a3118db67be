#pragma once

#include "client/gui/core/GUIRef.h"
#include "client/gui/core/GUITypes.h"

#include <string>
#include <string_view>

/// The lines that appear beside the pointer while it rests on an object.
class CGUITooltipBox : public CGUITracked
{
public:
    /// Backslashes separate the lines. An empty text only clears them.
    void SetText(std::string_view text, int id, int placement);
    void SetAnchor(const GUIRect& anchor) { m_anchor = anchor; }
    void ClearLines() { m_lines.clear(); }

    bool HasLines() const { return !m_lines.empty(); }
    const std::vector<std::string>& GetLines() const { return m_lines; }
    const GUIRect& GetAnchor() const { return m_anchor; }
    int GetId() const { return m_id; }
    int GetPlacement() const { return m_placement; }

    // TODO(E): measure the box's width and draw it, once the text utilities and list views exist.

private:
    std::vector<std::string> m_lines;
    GUIRect m_anchor;
    int m_id = 0;
    int m_placement = 0;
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
