#pragma once

// How the chat input line is taken apart: the command token, its arguments and the rest of the line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Blank, comma, tab and line end.
inline constexpr std::string_view kCommandSeparators = " ,\t\n";

struct ChatCommandLine
{
    std::string token;     ///< Lower-case in its ASCII letters only; the Korean aliases are compared as bytes.
    std::string_view rest; ///< What follows the token and one separator, further blanks included.
    std::vector<std::string_view> arguments; ///< The tokens after the command.
};

/// Borrows from `text`.
ChatCommandLine SplitCommandLine(std::string_view text);

/// "[L] %s", "[M] %s" or "[H] %s" in zones 16, 17 and 18; the text unchanged elsewhere.
std::string PrefixForZone(int32_t zone, std::string_view text);

/// Whole seconds left of a cooldown, rounded.
int CooldownSeconds(int32_t milliseconds);

/// "You cannot say the same thing three times in a row.": the refusal of a line that two remembered lines equal, in
/// the chat and on a stall's board.
constexpr int kRepeatedLineText = 104;
/// How many of the remembered lines equal the text.
int CountRepeats(const std::array<std::string, 3>& recent, std::string_view text);

/// "0x" and up to eight hexadecimal digits of either case, read after four leading zeros are put in.
uint32_t ParseHexId(std::string_view token);
/// A decimal number, nothing for a token that starts with none.
std::optional<int64_t> ParseDecimal(std::string_view token);
std::optional<double> ParseCoordinate(std::string_view token);
