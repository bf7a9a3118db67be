/*
 * Splits table source text into entries and converts their values. ParseTableSource reads line by
 * line, and TakeWord sorts each word into the entry's kind, arguments or fields. Values stay text
 * until a CSourceValue accessor converts them, so a bad number surfaces when a record is filled,
 * not during parsing.
 */
#include "tools/sample/writers/tables/TableSource.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace sample
{
namespace
{
/// Takes one word off the front of a line that does not begin with a space, and adds it to the entry.
void TakeWord(std::string_view& line, SourceEntry& entry)
{
    std::optional<std::string> key;
    std::string word;
    bool quoted = false;
    // Quotes are dropped and may begin inside a word, and spaces between them are kept. The first
    // = outside quotes ends the key: text=a=b yields the key "text" and the value "a=b".
    for (; !line.empty() && (quoted || line.front() != ' '); line.remove_prefix(1))
    {
        if (line.front() == '"')
            quoted = !quoted;
        else if (line.front() == '=' && !quoted && !key)
            key = std::exchange(word, {});
        else
            word += line.front();
    }
    if (quoted)
        throw std::runtime_error(Format("line %d: a quotation is not closed", entry.line));

    if (key)
        entry.fields.push_back({*key, CSourceValue(word)});
    else if (entry.kind.empty())
        entry.kind = word;
    else
        entry.arguments.emplace_back(word);
}

const CSourceValue& Element(const std::vector<CSourceValue>& values, size_t index)
{
    if (index >= values.size())
        throw std::runtime_error("a value is missing");
    return values[index];
}

template <class Convert>
auto ConvertWhole(const std::string& text, Convert convert)
{
    char* end = nullptr;
    const auto value = convert(text.c_str(), &end);
    // Rejects leftovers such as the x in "12x".
    if (text.empty() || *end != '\0')
        throw std::runtime_error(Format("\"%s\" is not a number", text));
    return value;
}
} // namespace

std::vector<CSourceValue> CSourceValue::List() const
{
    std::vector<CSourceValue> values;
    std::istringstream in(m_text);
    // Splits at every comma, even one that was quoted, as the quotes are gone by now. Empty text
    // gives no elements, and a trailing comma adds none.
    for (std::string element; std::getline(in, element, ',');)
        values.emplace_back(element);
    return values;
}

CSourceValue CSourceValue::operator[](size_t index) const
{
    // Returned by value, since the list is a temporary.
    return Element(List(), index);
}

float CSourceValue::Real() const
{
    return ConvertWhole(m_text, [](const char* text, char** end) { return std::strtof(text, end); });
}

int64_t CSourceValue::Integer() const
{
    // Base 0 accepts prefixes: 0x10 is 16 and 010 is 8.
    return ConvertWhole(m_text, [](const char* text, char** end) { return std::strtoll(text, end, 0); });
}

size_t CSourceValue::IndexIn(std::span<const std::string_view> names) const
{
    const auto found =
        std::ranges::find_if(names, [this](std::string_view name) { return EqualsNoCase(name, m_text); });
    if (found == names.end())
        throw std::runtime_error(Format("\"%s\" is unknown", m_text));
    return found - names.begin();
}

const CSourceValue& SourceEntry::Argument(size_t index) const
{
    return Element(arguments, index);
}

std::vector<SourceEntry> ParseTableSource(std::string_view text)
{
    std::vector<SourceEntry> entries;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::string_view rest = Trim(line);
        if (rest.empty() || rest.front() == '#')
            continue;
        // An indented line continues the entry above it, whose first line is the one that errors
        // name.
        if (line.front() != ' ' || entries.empty())
            entries.push_back({.line = number});
        // Trim removes the space at which TakeWord stopped; without that the loop would not
        // advance.
        for (; !rest.empty(); rest = Trim(rest))
            TakeWord(rest, entries.back());
    }
    return entries;
}
} // namespace sample
