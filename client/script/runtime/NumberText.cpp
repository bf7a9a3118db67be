/*
 * Turns a double into decimal text: ToDecimal splits it into rounded digits and an exponent, and
 * WithPoint places the point among the digits.
 */
#include "client/script/runtime/NumberText.h"

#include "common/base/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace script
{
namespace
{

/// d.ddd x 10 ^ exponent
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(double magnitude, int digitCount)
{
    char buffer[32];
    const char* end =
        std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::scientific, digitCount - 1).ptr;
    const std::string text(buffer, static_cast<size_t>(end - buffer));

    const size_t exponentMark = text.find('e');
    // Rounding comes before the exponent is read, so 9.99 at two digits arrives as 1.0e+01 and
    // ends up as "10.".
    Decimal decimal = {text.substr(0, exponentMark), std::stoi(text.substr(exponentMark + 1))};
    std::erase(decimal.digits, '.');
    return decimal;
}

std::string WithPoint(std::string digits, int wholeDigits)
{
    digits.insert(static_cast<size_t>(wholeDigits), wholeDigits == 0 ? "0." : ".");
    // The point just inserted stops the trimming, so 100 at three digits keeps its zeros and gives
    // "100.".
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

} // namespace

std::string FloatToText(double value, int digits)
{
    if (std::isnan(value))
        return "nan";
    // Negative zero is not below zero and gets no sign.
    const std::string sign = value < 0 ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";

    digits = std::clamp(digits, 1, std::numeric_limits<double>::max_digits10);
    const Decimal decimal = ToDecimal(std::abs(value), digits);
    if (decimal.exponent >= -1 && decimal.exponent < digits)
        return sign + WithPoint(decimal.digits, decimal.exponent + 1);
    return sign + WithPoint(decimal.digits, 1) + Format("e%+04d", decimal.exponent);
}

} // namespace script
