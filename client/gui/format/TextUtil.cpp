#include "client/gui/format/TextUtil.h"

#include "common/base/Text.h"

#include <algorithm>

namespace
{
struct MessageColor
{
    int type;
    uint32_t color;
};

constexpr MessageColor kMessageColors[] = {
    {1, 0xFF8DB4F4},   {3, 0xFFFFE539},   {7, 0xFF35DAC1},   {8, 0xFFDCDCDC},   {9, 0xFFFF8040},   {10, 0xFFFF80EF},
    {11, 0xFFCC80FF},  {13, 0xFFFF8040},  {14, 0xFFFF8040},  {16, 0xFFFF8040},  {128, 0xFF64FF64}, {129, 0xFFFF0000},
    {130, 0xFFFCEE5C}, {131, 0xFFFF7800}, {132, 0xFFFEFE80}, {133, 0xFFFE0000}, {134, 0xFF6FFF7B}, {140, 0xFFFFFF00},
    {200, 0xFF328064}, {201, 0xFF00FFFF}, {202, 0xFF009696}, {300, 0xFFD3DC2C},
};

std::string_view FirstToken(std::string_view text, std::string_view delimiters)
{
    const size_t start = std::min(text.find_first_not_of(delimiters), text.size());
    size_t end = start;
    while (end < text.size() && delimiters.find(text[end]) == std::string_view::npos)
        end += CharSize(text, end);
    return text.substr(start, end - start);
}
} // namespace

std::string FormatThousands(uint32_t number)
{
    std::string text = std::to_string(number);
    for (size_t end = text.size(); end > 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

std::string FormatSignedThousands(int32_t number)
{
    const auto bits = static_cast<uint32_t>(number);
    return number < 0 ? '-' + FormatThousands(0u - bits) : FormatThousands(bits);
}

uint32_t MessageTypeColor(int messageType)
{
    const auto found = std::ranges::find(kMessageColors, messageType, &MessageColor::type);
    return found == std::end(kMessageColors) ? 0xFFFFFFFF : found->color;
}

std::string StrTokCopy(std::string_view text, std::string_view delimiters)
{
    const std::string_view token = FirstToken(text, delimiters);
    return std::string(token.empty() ? text : token);
}

std::string StrCutDelimiter(std::string_view text, std::string_view delimiters)
{
    const std::string_view token = FirstToken(text, delimiters);
    if (token.empty())
        return std::string(text);
    return std::string(token).append(text.substr(CharStart(text, std::min(token.size() + 2, text.size()))));
}
