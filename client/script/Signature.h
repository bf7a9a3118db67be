#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace script
{

enum class Type : uint8_t
{
    Void,
    Bool,
    Int,
    Float,
    String,
};

/// Every variable, argument and result is one 32-bit word.
inline constexpr uint32_t kWordSize = 4;
inline constexpr size_t kMaxArguments = 7;

/// The type of a function: its argument types in 4-bit groups from bit 0, its result type in the top group.
struct Signature
{
    uint32_t word = 0;

    Type Result() const;
    Type Argument(size_t index) const;
    /// The argument list ends at the first void.
    size_t ArgumentCount() const;
    /// The result type takes no part in finding a function.
    bool Matches(Signature other) const;
    /// As in "void AddString( int, string )".
    std::string Text(std::string_view name) const;
};

/// Reads no more than kMaxArguments arguments.
Signature MakeSignature(Type result, std::span<const Type> arguments);

} // namespace script
