/*
 * Converts between the ANSI code page and UTF-16 in a buffer sized for the longest result, then
 * cuts it to the length returned. Empty text gives length 0 and stays empty.
 */
#include "common/platform/WideText.h"

#include "common/platform/Win32.h"

std::wstring ToWide(std::string_view text)
{
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string ToNarrow(std::wstring_view text)
{
    // With UTF-8 as the code page, one unit takes at most 3 bytes, and a surrogate pair takes 4
    // for its two units.
    constexpr int kMaxBytesPerUnit = 3;
    const int size = static_cast<int>(text.size());
    std::string narrow(text.size() * kMaxBytesPerUnit, '\0');
    narrow.resize(
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), size * kMaxBytesPerUnit, nullptr, nullptr));
    return narrow;
}
