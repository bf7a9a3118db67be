#pragma once

// The texts that the login screens send in place of a password: 32 lower-case hexadecimal digits.

#include "common/base/Bytes.h"

#include <string>

/// The first half of the password's SHA-256.
std::string DigestLoginPassword(std::string_view password);
/// The installation's variant of MD5.
std::string DigestUnifiedPassword(std::string_view password);

/// Two lower-case digits per byte.
std::string ToHexDigits(ByteView bytes);
