#pragma once

// The texts that the client shows by number, in the chosen language. Each feature names its own numbers in an enum.

#include "common/base/Format.h"

#include <functional>

constexpr int kTextCount = 8192;
constexpr size_t kMaxTextSize = 1023;

/// The chat macros of the keypad keys 1 to 9.
constexpr int kFirstMacroText = 581;
constexpr int kMacroTextCount = 9;

/// Runs the language script, then takes the macros from the key-message file if there is one.
/// False if the script is damaged; a missing one ends the process.
bool LoadTextTable(const std::string& scriptPath, std::string_view keyMessagePath);
void UnloadTextTable();

/// Empty for a number that was given no text. Valid until the table is loaded or unloaded.
const std::string& TableText(int number);

template <class Number>
requires std::is_enum_v<Number>
const std::string& TableText(Number number)
{
    return TableText(static_cast<int>(number));
}

/// A text as a printf format; see Format.h for what happens when it does not suit the arguments.
template <class Number, class... Args>
std::string FormatTableText(Number number, const Args&... args)
{
    return FormatBounded(kMaxTextSize, TableText(number), args...);
}

/// The handler hears of each request for a number without a text. Returns the previous one.
using MissingTextHandler = std::function<void(int number)>;
MissingTextHandler SetMissingTextHandler(MissingTextHandler handler);
