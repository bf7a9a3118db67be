#pragma once

// printf-style formatting that is safe with format texts from data files.
//
// Flags, width, precision, `*` and the conversions d i u o x X c s f e E g G work as in C. Size prefixes (h, l, ll,
// I64) are accepted and ignored, because each argument knows its type. Where a conversion does not suit its argument, a
// number is converted to the kind of number asked for, and anything else is shown in its natural form. A conversion
// without an argument gives nothing; an unknown one, %n included, is copied as it stands. A precision never splits a
// character.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// One argument with its type. Borrows a text.
struct FormatArg
{
    enum class Kind : uint8_t
    {
        Signed,
        Unsigned,
        Real,
        Text,
    };

    template <class T>
    requires std::is_integral_v<T> FormatArg(T value)
        : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), wide(sizeof(T) > sizeof(uint32_t)),
          integer(static_cast<uint64_t>(value))
    {
    }

    template <class T>
    requires std::is_enum_v<T> FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}

    FormatArg(double value) : kind(Kind::Real), real(value) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}

    Kind kind;
    bool wide = false;
    uint64_t integer = 0;
    double real = 0;
    std::string_view text;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

/// Into `out`, which keeps its room: text formatted again and again allocates only when it grows.
void FormatListInto(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
void FormatInto(std::string& out, std::string_view format, const Args&... args)
{
    FormatListInto(out, format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

std::string FormatListBounded(size_t maxSize, std::string_view format, std::span<const FormatArg> args);

/// Like Format, cut between characters to at most `maxSize` bytes.
template <class... Args>
std::string FormatBounded(size_t maxSize, std::string_view format, const Args&... args)
{
    return FormatListBounded(maxSize, format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}
