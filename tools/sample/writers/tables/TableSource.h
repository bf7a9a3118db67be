#pragma once

// The syntax of the sources of the data tables. An entry starts at the left margin and goes on over indented lines:
//
//     # A comment.
//     item 701 "Training Sword" type=ONEHANDED_SWORD size=1,3
//         text="Blunted by a hundred recruits."
//
// Words are separated by spaces and may be quoted. Everything that is wrong is thrown as std::runtime_error.

#include "common/base/Format.h"
#include "common/base/Text.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace sample
{
/// A word, or what follows the "=" of a field. Commas make it a list.
class CSourceValue
{
public:
    explicit CSourceValue(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }
    std::vector<CSourceValue> List() const;
    /// One element of the list.
    CSourceValue operator[](size_t index) const;
    float Real() const;

    /// Decimal, or hexadecimal after "0x".
    template <class T>
    T Number() const
    {
        const int64_t value = Integer();
        if (!std::in_range<T>(value))
            throw std::runtime_error(Format("%s is out of range", m_text));
        return static_cast<T>(value);
    }

    /// The place of the value among `names`, in any case.
    size_t IndexIn(std::span<const std::string_view> names) const;

private:
    int64_t Integer() const;

    std::string m_text;
};

struct SourceField
{
    std::string key;
    CSourceValue value;
};

struct SourceEntry
{
    int line = 0;
    std::string kind{};
    std::vector<CSourceValue> arguments{}; ///< The words after the first that are not fields.
    std::vector<SourceField> fields{};

    const CSourceValue& Argument(size_t index) const;
};

std::vector<SourceEntry> ParseTableSource(std::string_view text);
} // namespace sample
