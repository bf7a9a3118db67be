#pragma once

#include <string>

namespace script
{

/// A number rounded to 1 to 17 significant digits, the same on every system. Zeros after the point are dropped and the
/// point stays: "2.5", "2.". Below 0.1, or with more whole digits than `digits`, it has an exponent: "1.25e-002".
std::string FloatToText(double value, int digits);

} // namespace script
