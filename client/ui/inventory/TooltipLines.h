#pragma once

// The lines of an item tooltip, as the text builders make them and the tooltip draws them.

#include "client/gui/text/TextTable.h"
#include "common/base/Format.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tooltip_colour
{
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kOrange = 0xFFFFA800;
constexpr uint32_t kAllowedClass = 0xFFF8C870;
constexpr uint32_t kMetRequirement = 0xFFFFFF99;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kGreen = 0xFF00FF00;
} // namespace tooltip_colour

/// The colour of a text of that grade, 0 ("S") to 8 ("X"); white for 7 and above.
uint32_t GetGradeColor(int grade);

/// One part of a line, in its own colour.
struct TooltipPart
{
    std::string text;
    uint32_t colour = tooltip_colour::kWhite;

    bool operator==(const TooltipPart&) const = default;
};

/// A single line has one part and is centred in the box. A composite line has two to four, laid out left to right
/// and centred as a whole by the width of `measure`.
struct TooltipLine
{
    std::array<TooltipPart, 4> parts{};
    uint8_t partCount = 0;
    std::string measure;
    /// Pixels that the box's width gives the line beyond its text.
    int extraWidth = 0;

    bool IsComposite() const { return partCount > 1; }
    bool operator==(const TooltipLine&) const = default;
};

/// A part as the builders hand it over; the lines copy it into strings of their own.
struct TooltipPartView
{
    std::string_view text;
    uint32_t colour = tooltip_colour::kWhite;
};

/// The lines of one frame. Clearing keeps the strings' room, so that a tooltip refilled each frame with the same
/// texts allocates nothing.
class CTooltipLines
{
public:
    void Clear()
    {
        m_count = 0;
        m_nextScratch = 0;
    }
    size_t Count() const { return m_count; }
    const TooltipLine& operator[](size_t index) const { return m_lines[index]; }

    void AddSingle(std::string_view text, uint32_t colour = tooltip_colour::kWhite);
    /// The parts are given as text and colour pairs.
    void AddComposite(std::string_view measure, std::initializer_list<TooltipPartView> parts);
    /// Counts the last line so many pixels wider when the box is measured.
    void WidenLast(int pixels) { m_lines[m_count - 1].extraWidth = pixels; }

    // Texts formatted into strings that the lines keep from frame to frame. Each call takes the next of a few
    // strings in turn, so that the last three results stay valid together.

    /// Text `number` of the text table as a format.
    template <class... Args>
    const std::string& Text(int number, const Args&... args)
    {
        return Print(TableText(number), args...);
    }
    template <class... Args>
    const std::string& Print(std::string_view format, const Args&... args)
    {
        std::string& out = Scratch();
        FormatInto(out, format, args...);
        return out;
    }
    /// The next of those strings, emptied.
    std::string& Scratch();

    /// The texts, one per line, for tests and traces: a composite line's parts joined.
    std::vector<std::string> Texts() const;

private:
    TooltipLine& Next();

    std::vector<TooltipLine> m_lines;
    size_t m_count = 0;
    std::array<std::string, 4> m_scratch;
    size_t m_nextScratch = 0;
};
