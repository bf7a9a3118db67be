/*
 * Turns key tables from rows of hexadecimal text into bytes at compile time, and then takes in the
 * installation's values.
 */
#include "common/base/Installation.h"

#include <stdexcept>

namespace
{
// These run in the compiler, so a malformed key table stops the build at the message that applies.

constexpr size_t HexDigit(char digit)
{
    // The digits stand twice, once per letter case, 16 places apart: "a" is found at 26, which
    // leaves 10.
    const size_t value = std::string_view("0123456789ABCDEF0123456789abcdef").find(digit);
    return value != std::string_view::npos ? value % 16 : throw std::invalid_argument("not a hexadecimal digit");
}

constexpr KeyTable ParseKeyTable(const std::string_view (&rows)[kKeyGroupCount * kKeyRowsPerGroup])
{
    KeyTable table{};
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        const std::string_view digits = rows[row];
        if (digits.size() != 2 * kKeyRowSize)
            throw std::invalid_argument("the key table needs 50 rows of 80 digits");
        // Rows run through the groups in turn: row 23 is row 3 of group 2.
        KeyTableRow& bytes = table[row / kKeyRowsPerGroup][row % kKeyRowsPerGroup];
        for (size_t i = 0; i < kKeyRowSize; ++i)
            bytes[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
    }
    return table;
}
} // namespace

#include "InstallationValues.inl"
