#pragma once

// For the Windows interfaces that take only UTF-16. Narrow text is in the system's ANSI code page, as paths are.

#include <string>
#include <string_view>

std::wstring ToWide(std::string_view text);
std::string ToNarrow(std::wstring_view text);
