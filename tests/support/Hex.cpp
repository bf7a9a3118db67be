/*
 * Turns hand-written byte text into bytes and back. The reader consumes one view from the front: a
 * group is taken, then an optional repeat count, and each helper leaves the view at the first
 * character it did not use.
 */
#include "tests/support/Hex.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace test
{
namespace
{
constexpr std::string_view kSpaces = " \t\r\n";
/// More than any packet or file of a test holds: a count that ran into the digits after it, for want of a space.
constexpr size_t kMostRepeatedBytes = 16 << 20;

unsigned ParseNumber(std::string_view digits, int base)
{
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    // Both a bad first digit and leftover characters show as a stop before the end: "0x" in base
    // 16 reads the 0 and stops at the x.
    if (digits.empty() || std::from_chars(digits.data(), end, value, base).ptr != end)
        throw std::invalid_argument("Hex: cannot read \"" + std::string(digits) + '"');
    return value;
}

Bytes ParseDigitPairs(std::string_view digits)
{
    if (digits.size() % 2 != 0)
        throw std::invalid_argument("Hex: odd number of digits in " + std::string(digits));
    Bytes bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(ParseNumber(digits.substr(i, 2), 16)));
    return bytes;
}

// The stop character itself stays in `text`. With no stop found the whole text is taken and `text`
// ends up empty, which is how a missing closing quote is noticed.
std::string_view TakeUntil(std::string_view& text, std::string_view stops)
{
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

Bytes TakeGroup(std::string_view& text)
{
    // Stopping at the star as well leaves "*16" of "00*16" for the caller to read as a count.
    if (!text.starts_with('\''))
        return ParseDigitPairs(TakeUntil(text, " \t\r\n*"));
    text.remove_prefix(1);
    const std::string_view quoted = TakeUntil(text, "'");
    if (text.empty())
        throw std::invalid_argument("Hex: no closing quote");
    text.remove_prefix(1);
    return ToBytes(quoted);
}
} // namespace

Bytes Hex(std::string_view text)
{
    Bytes bytes;
    for (size_t start; (start = text.find_first_not_of(kSpaces)) != text.npos;)
    {
        text.remove_prefix(start);
        const Bytes group = TakeGroup(text);
        const unsigned repeats = text.starts_with('*') ? ParseNumber(TakeUntil(text, kSpaces).substr(1), 10) : 1;
        // Widened first, because a 32-bit product could wrap round and slip under the limit.
        if (static_cast<uint64_t>(group.size()) * repeats > kMostRepeatedBytes)
            throw std::invalid_argument("Hex: " + std::to_string(repeats) + " repeats make too many bytes");
        for (unsigned i = 0; i < repeats; ++i)
            bytes.insert(bytes.end(), group.begin(), group.end());
    }
    return bytes;
}

std::string ToHex(ByteView bytes)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes)
    {
        if (!text.empty())
            text += ' ';
        // High half first: 0x1F gives "1", then "F".
        text += {kDigits[byte >> 4], kDigits[byte & 15]};
    }
    return text;
}
} // namespace test
