/*
 * Walks a printf-style format text once and appends the result to a string. CFormatter keeps the
 * unread rest of the format in m_format, and its helpers take what they recognize off the front.
 * Convert parses one conversion, fetches its argument and hands both to Put, which picks the text,
 * integer or real path; these all end in PutPadded. Arguments are used strictly in order, and a
 * width or precision given as * takes its own before the value.
 */
#include "common/base/Format.h"

#include "common/base/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
using Kind = FormatArg::Kind;

/// Caps widths and precisions, so that a damaged text cannot ask for gigabytes.
constexpr int kMaxField = 1024;
constexpr int kNoPrecision = -1;
constexpr int kDefaultRealPrecision = 6;
constexpr std::string_view kIntegerTypes = "diuoxX";
constexpr std::string_view kRealTypes = "feEgG";

struct Conversion
{
    std::string_view flags;
    int width = 0;
    int precision = kNoPrecision;
    char type = '\0';

    bool Has(char flag) const { return flags.find(flag) != std::string_view::npos; }
    bool IsOneOf(std::string_view types) const { return types.find(type) != std::string_view::npos; }
    std::string_view Sign(bool negative) const { return negative ? "-" : Has('+') ? "+" : Has(' ') ? " " : ""; }
};

int64_t IntegerOf(const FormatArg& arg)
{
    if (arg.kind != Kind::Real)
        return static_cast<int64_t>(arg.integer);
    // Just under 2 to the power of 63, so that the cast below stays in range. A NaN would pass
    // through clamp unchanged, hence the separate test.
    constexpr double kLimit = 9.2e18;
    return std::isnan(arg.real) ? 0 : static_cast<int64_t>(std::clamp(arg.real, -kLimit, kLimit));
}

double RealOf(const FormatArg& arg)
{
    if (arg.kind == Kind::Real)
        return arg.real;
    // A signed value sits in the unsigned field, so -1 would come out as about 1.8e19 without the
    // way through IntegerOf.
    return arg.kind == Kind::Signed ? static_cast<double>(IntegerOf(arg)) : static_cast<double>(arg.integer);
}

class CFormatter
{
public:
    CFormatter(std::string& out, std::string_view format, std::span<const FormatArg> args)
        : m_format(format), m_args(args), m_out(out)
    {
    }

    void Run()
    {
        while (!m_format.empty())
        {
            m_out += Take(m_format.find('%'));
            if (!m_format.empty())
                Convert();
        }
    }

private:
    std::string_view Take(size_t size)
    {
        const std::string_view taken = m_format.substr(0, size);
        m_format.remove_prefix(taken.size());
        return taken;
    }

    std::string_view TakeAnyOf(std::string_view set) { return Take(m_format.find_first_not_of(set)); }
    bool Accept(std::string_view text) { return m_format.starts_with(text) && !Take(text.size()).empty(); }
    const FormatArg* NextArg() { return m_nextArg < m_args.size() ? &m_args[m_nextArg++] : nullptr; }

    int TakeField()
    {
        if (!Accept("*"))
            return std::min<int>(ParseInt(TakeAnyOf("0123456789")), kMaxField);
        const FormatArg* arg = NextArg();
        // A negative width from an argument asks for left alignment, so the sign is kept within
        // the cap.
        return arg ? static_cast<int>(std::clamp<int64_t>(IntegerOf(*arg), -kMaxField, kMaxField)) : 0;
    }

    Conversion TakeConversion()
    {
        Conversion conversion;
        Accept("%");
        conversion.flags = TakeAnyOf("-+ #0");
        conversion.width = TakeField();
        // A negative precision from an argument counts as none, as in C: -5 becomes -1.
        if (Accept("."))
            conversion.precision = std::max(TakeField(), kNoPrecision);
        if (!Accept("I64") && !Accept("I32"))
            TakeAnyOf("hlLz");
        // A format that ends inside a conversion leaves the type at zero, which Convert treats as
        // unknown: "50%" comes out unchanged.
        if (!m_format.empty())
            conversion.type = Take(1).front();
        return conversion;
    }

    void Convert()
    {
        const std::string_view start = m_format;
        const Conversion conversion = TakeConversion();
        if (conversion.type == '%')
            m_out += '%';
        else if (!conversion.IsOneOf("sc") && !conversion.IsOneOf(kIntegerTypes) && !conversion.IsOneOf(kRealTypes))
            m_out += start.substr(0, start.size() - m_format.size());
        else if (const FormatArg* arg = NextArg())
            Put(conversion, *arg);
    }

    void Put(Conversion conversion, const FormatArg& arg)
    {
        if (arg.kind == Kind::Text)
        {
            const bool cut = conversion.type == 's' && conversion.precision != kNoPrecision;
            return PutPadded(conversion, "", cut ? CutText(arg.text, conversion.precision) : arg.text, false);
        }
        if (conversion.type == 'c')
            return PutPadded(conversion, "", std::string(1, static_cast<char>(IntegerOf(arg))), false);

        // For a text the precision is a maximum length, so it is dropped when a number is shown
        // instead.
        if (conversion.type == 's')
        {
            conversion.type = arg.kind == Kind::Real ? 'g' : arg.kind == Kind::Signed ? 'd' : 'u';
            conversion.precision = kNoPrecision;
        }
        if (conversion.IsOneOf(kRealTypes))
            PutReal(conversion, RealOf(arg));
        else
            PutInteger(conversion, arg);
    }

    void PutInteger(const Conversion& conversion, const FormatArg& arg)
    {
        // As in C, the conversion decides whether the argument's 32 or 64 bits have a sign.
        const bool isSigned = conversion.IsOneOf("di");
        int64_t value = IntegerOf(arg);
        // A 32-bit -1 is stored with all 64 bits set, so %x would print sixteen digits; cut to 32
        // bits it gives ffffffff. Reals are not cut: 3e9 with %d gives 3000000000.
        if (!arg.wide && arg.kind != Kind::Real)
            value = isSigned ? int64_t{static_cast<int32_t>(value)} : int64_t{static_cast<uint32_t>(value)};
        const bool negative = isSigned && value < 0;
        // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart
        // does not fit int64_t.
        const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);

        char buffer[24];
        const int radix = conversion.IsOneOf("xX") ? 16 : conversion.type == 'o' ? 8 : 10;
        std::string digits(buffer, std::to_chars(buffer, std::end(buffer), magnitude, radix).ptr);
        if (conversion.precision == 0 && magnitude == 0)
            digits.clear();
        if (conversion.precision > std::ssize(digits))
            digits = std::string(conversion.precision - digits.size(), '0') + digits;

        std::string_view prefix = isSigned ? conversion.Sign(negative) : "";
        if (conversion.Has('#') && magnitude != 0 && radix != 10)
            prefix = conversion.type == 'x' ? "0x" : conversion.type == 'X' ? "0X" : "0";
        // A precision switches zero filling off, as in C: %08.3d turns 5 into five spaces and 005.
        PutPadded(conversion, prefix, conversion.type == 'X' ? ToUpper(digits) : digits,
                  conversion.precision == kNoPrecision);
    }

    void PutReal(const Conversion& conversion, double value)
    {
        const auto style = conversion.type == 'f'     ? std::chars_format::fixed
                           : conversion.IsOneOf("eE") ? std::chars_format::scientific
                                                      : std::chars_format::general;
        const int precision = conversion.precision == kNoPrecision ? kDefaultRealPrecision : conversion.precision;

        constexpr int kMaxWholeDigits = 309;
        // The largest double has 309 digits before the point, and TakeField caps the precision at
        // 1024. The last 8 leave room for the point, so to_chars does not run out of space.
        char buffer[kMaxWholeDigits + kMaxField + 8];
        const std::string digits(buffer,
                                 std::to_chars(buffer, std::end(buffer), std::fabs(value), style, precision).ptr);
        // The sign comes from the sign bit and the digits from the absolute value, so -0.0 keeps
        // its minus and zeros can go between the two. Infinity and NaN are filled with spaces
        // only.
        PutPadded(conversion, conversion.Sign(std::signbit(value)), conversion.IsOneOf("EG") ? ToUpper(digits) : digits,
                  std::isfinite(value));
    }

    void PutPadded(const Conversion& conversion, std::string_view prefix, std::string_view body, bool mayFillZeros)
    {
        const size_t width = std::abs(conversion.width);
        const size_t fill = width - std::min(width, prefix.size() + body.size());
        // Zero filling goes behind the prefix: %06d turns -42 into -00042. Left alignment
        // overrides it.
        if (conversion.Has('-') || conversion.width < 0)
            m_out.append(prefix).append(body).append(fill, ' ');
        else if (conversion.Has('0') && mayFillZeros)
            m_out.append(prefix).append(fill, '0').append(body);
        else
            m_out.append(fill, ' ').append(prefix).append(body);
    }

    std::string_view m_format;
    std::span<const FormatArg> m_args;
    size_t m_nextArg = 0;
    std::string& m_out;
};
} // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args)
{
    std::string text;
    CFormatter(text, format, args).Run();
    return text;
}

void FormatListInto(std::string& out, std::string_view format, std::span<const FormatArg> args)
{
    // Neither the format nor a text argument may point into the output string, since clearing it
    // loses them before they are read.
    out.clear();
    CFormatter(out, format, args).Run();
}

std::string FormatListBounded(size_t maxSize, std::string_view format, std::span<const FormatArg> args)
{
    std::string text = FormatList(format, args);
    text.resize(CharStart(text, maxSize));
    return text;
}
