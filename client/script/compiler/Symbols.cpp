#include "client/script/compiler/Symbols.h"

#include <bit>
#include <charconv>
#include <limits>

namespace script
{
namespace
{

/// Stops at the first digit that does not fit the base. Wraps, so that masks such as 0xFFFFFFFF can be written.
uint32_t IntegerValue(std::string_view text)
{
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    const int base = hexadecimal ? 16 : text.starts_with('0') ? 8 : 10;

    uint32_t value = 0;
    for (const char& character : text.substr(hexadecimal ? 2 : 0))
    {
        uint32_t digit = 0;
        if (std::from_chars(&character, &character + 1, digit, base).ec != std::errc())
            break;
        value = value * static_cast<uint32_t>(base) + digit;
    }
    return value;
}

float FloatValue(std::string_view text)
{
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return static_cast<float>(value);

    const bool tooLarge = text.find_first_not_of('0') < text.find('.');
    return tooLarge ? std::numeric_limits<float>::infinity() : 0.0f;
}

} // namespace

uint32_t Constant::Value() const
{
    switch (type)
    {
    case Type::Bool:
        return text == "true";
    case Type::Int:
        return IntegerValue(text);
    case Type::Float:
        return std::bit_cast<uint32_t>(FloatValue(text));
    default:
        return offset;
    }
}

} // namespace script
