#pragma once

#include "common/base/Bytes.h"

#include <string>

namespace test
{
/// Bytes written out by hand, separated by white space: "FF 01" are two bytes, "78563412" four in that order,
/// "00*16" repeats, and "'Ann'" is the characters between the quotes. Throws on anything else.
Bytes Hex(std::string_view text);

/// The reverse, as "FF 01", for comparisons whose failure a person can read.
std::string ToHex(ByteView bytes);
} // namespace test
