/*
 * Tests the first four bytes of a typed code; later bytes are not looked at.
 */
#include "client/ui/character/CodeRule.h"

#include <algorithm>

namespace
{
bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

bool IsValidCode(std::string_view text)
{
    // The length test comes first, because begin() + kCodeLength must not pass the end.
    return text.size() >= kCodeLength && std::all_of(text.begin(), text.begin() + kCodeLength, IsAsciiLetterOrDigit);
}
