#include "client/gui/tooltip/GUITooltipBox.h"

#include "common/base/Text.h"

namespace
{
constexpr size_t kMaxChars = 1024;
} // namespace

void CGUITooltipBox::SetText(std::string_view text, int id, int placement)
{
    ClearLines();
    if (text.empty())
        return;

    bool startsLine = true;
    for (size_t count = 0; count < kMaxChars && !text.empty(); ++count)
    {
        const std::string_view character = text.substr(0, CharSize(text, 0));
        text.remove_prefix(character.size());
        const bool isBreak = character == "\\";
        if (!isBreak)
            (startsLine ? m_lines.emplace_back() : m_lines.back()) += character;
        startsLine = isBreak;
    }
    m_id = id;
    m_placement = placement;
}

CGUITooltipList::CGUITooltipList()
{
    CurrentTooltip() = nullptr;
}

CGUITooltipBox* CGUITooltipList::FindById(int id) const
{
    const auto found = std::ranges::find(m_boxes, id, &CGUITooltipBox::GetId);
    return found == m_boxes.end() ? nullptr : found->get();
}

GUIRef<CGUITooltipBox>& CurrentTooltip()
{
    static GUIRef<CGUITooltipBox> current;
    return current;
}
