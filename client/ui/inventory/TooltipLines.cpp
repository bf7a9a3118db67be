/*
 * Stores a tooltip's lines in a list that is refilled rather than rebuilt. Both ways of adding a
 * line go through `Next`, which hands out an old entry while one is left. Formatted texts use a
 * small ring of strings in the same sparing way.
 */
#include "client/ui/inventory/TooltipLines.h"

namespace
{
constexpr std::array<uint32_t, 7> kGradeColours = {0xFFFFFF00, 0xFFFFCC00, 0xFFFF9900, 0xFFFFFF99,
                                                   0xFF00FFFF, 0xFF00FF00, 0xFFCC99FF};
} // namespace

uint32_t GetGradeColor(int grade)
{
    // Grade 6 takes the last colour; 7 and negative grades fall through to white.
    return grade >= 0 && grade < static_cast<int>(kGradeColours.size()) ? kGradeColours[grade] : tooltip_colour::kWhite;
}

TooltipLine& CTooltipLines::Next()
{
    if (m_count == m_lines.size())
        m_lines.emplace_back();
    // Old part texts stay in the entry, hidden by a `partCount` of 0. The reference holds only
    // until the next call, which may grow the vector.
    TooltipLine& line = m_lines[m_count++];
    line.partCount = 0;
    line.measure.clear();
    line.extraWidth = 0;
    return line;
}

void CTooltipLines::AddSingle(std::string_view text, uint32_t colour)
{
    TooltipLine& line = Next();
    line.parts[0].text.assign(text);
    line.parts[0].colour = colour;
    line.partCount = 1;
}

void CTooltipLines::AddComposite(std::string_view measure, std::initializer_list<TooltipPartView> parts)
{
    TooltipLine& line = Next();
    line.measure.assign(measure);
    for (const TooltipPartView& part : parts)
    {
        // A fifth part is dropped.
        if (line.partCount == line.parts.size())
            break;
        line.parts[line.partCount].text.assign(part.text);
        line.parts[line.partCount].colour = part.colour;
        ++line.partCount;
    }
}

std::vector<std::string> CTooltipLines::Texts() const
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_count; ++i)
    {
        std::string text;
        for (size_t part = 0; part < m_lines[i].partCount; ++part)
            text += m_lines[i].parts[part].text;
        texts.push_back(std::move(text));
    }
    return texts;
}

std::string& CTooltipLines::Scratch()
{
    // With four strings, index 3 wraps to 0, so a fifth call overwrites the first result.
    std::string& out = m_scratch[m_nextScratch];
    m_nextScratch = (m_nextScratch + 1) % m_scratch.size();
    out.clear();
    return out;
}
