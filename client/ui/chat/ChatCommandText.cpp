/*
 * Takes chat input apart and reads its numbers for the command code. The number readers take the
 * longest readable start of a token and ignore the rest, so callers learn only whether something
 * could be read.
 */
#include "client/ui/chat/ChatCommandText.h"

#include "common/base/Format.h"
#include "common/base/Text.h"

#include <charconv>
#include <cstdlib>

namespace
{
bool IsSeparator(char c)
{
    return kCommandSeparators.find(c) != std::string_view::npos;
}
} // namespace

ChatCommandLine SplitCommandLine(std::string_view text)
{
    ChatCommandLine line;
    size_t i = 0;
    std::vector<std::string_view> tokens;
    while (i < text.size())
    {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i > start)
            tokens.push_back(text.substr(start, i - start));
    }
    if (tokens.empty())
        return line;
    line.token = ToLower(tokens.front());
    // The position just behind the token. "/w  Hi" ends at 2, so rest starts at 3 and keeps the
    // second blank; when nothing follows the token, rest is empty.
    const size_t end = static_cast<size_t>(tokens.front().data() - text.data()) + tokens.front().size();
    line.rest = end + 1 <= text.size() ? text.substr(end + 1) : std::string_view();
    line.arguments.assign(tokens.begin() + 1, tokens.end());
    return line;
}

std::string PrefixForZone(int32_t zone, std::string_view text)
{
    switch (zone)
    {
    case 16:
        return Format("[L] %s", text);
    case 17:
        return Format("[M] %s", text);
    case 18:
        return Format("[H] %s", text);
    default:
        return std::string(text);
    }
}

int CooldownSeconds(int32_t milliseconds)
{
    // Adding a half before the cut rounds: 1600 gives 2 and 1400 gives 1.
    return static_cast<int>(milliseconds * 0.001 + 0.5);
}

int CountRepeats(const std::array<std::string, 3>& recent, std::string_view text)
{
    int count = 0;
    for (const std::string& line : recent)
        count += line == text ? 1 : 0;
    return count;
}

uint32_t ParseHexId(std::string_view token)
{
    // The first two characters are dropped unread. After the four zeros only four digits of the
    // token fit into the eight: "0x12345" gives 0x1234.
    const std::string padded = "0x0000" + std::string(token.substr(std::min<size_t>(2, token.size())));
    const std::string_view digits = std::string_view(padded).substr(2, 8);
    uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

std::optional<int64_t> ParseDecimal(std::string_view token)
{
    int64_t value = 0;
    const char* begin = token.data();
    const char* end = token.data() + token.size();
    // std::from_chars accepts a minus sign but no plus.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (stop == begin)
        return std::nullopt;
    // A number too large for 64 bits counts as 0, not as unreadable.
    return error == std::errc() ? value : 0;
}

std::optional<double> ParseCoordinate(std::string_view token)
{
    // strtod needs a terminated string, which a view does not promise.
    const std::string copy(token);
    char* stop = nullptr;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop == copy.c_str())
        return std::nullopt;
    return value;
}
