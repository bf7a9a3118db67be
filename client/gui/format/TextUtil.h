#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// As in "1,234,567".
std::string FormatThousands(uint32_t number);
std::string FormatSignedThousands(int32_t number);

// For names that are stored in two parts. Both give the whole text when it holds no token.

/// The first token.
std::string StrTokCopy(std::string_view text, std::string_view delimiters = "\\");
/// The first token, joined to what follows the two bytes after it.
std::string StrCutDelimiter(std::string_view text, std::string_view delimiters = "\\");
