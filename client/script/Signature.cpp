#include "client/script/Signature.h"

#include <algorithm>

namespace script
{
namespace
{

constexpr unsigned kGroupBits = 4;
constexpr uint32_t kGroupMask = 0xF;
constexpr unsigned kResultShift = 28;
constexpr uint32_t kArgumentsMask = (1u << kResultShift) - 1;

std::string TypeName(Type type)
{
    constexpr const char* kNames[] = {"void", "bool", "int", "float", "string"};
    return type <= Type::String ? kNames[static_cast<size_t>(type)] : "?";
}

} // namespace

Type Signature::Result() const
{
    return static_cast<Type>(word >> kResultShift);
}

Type Signature::Argument(size_t index) const
{
    return static_cast<Type>(word >> (index * kGroupBits) & kGroupMask);
}

size_t Signature::ArgumentCount() const
{
    size_t count = 0;
    while (count < kMaxArguments && Argument(count) != Type::Void)
        ++count;
    return count;
}

bool Signature::Matches(Signature other) const
{
    return (word & kArgumentsMask) == (other.word & kArgumentsMask);
}

std::string Signature::Text(std::string_view name) const
{
    std::string text = TypeName(Result()) + ' ' + std::string(name) + '(';
    const size_t count = ArgumentCount();
    for (size_t i = 0; i < count; ++i)
        text += (i == 0 ? " " : ", ") + TypeName(Argument(i));
    return text + (count == 0 ? ")" : " )");
}

Signature MakeSignature(Type result, std::span<const Type> arguments)
{
    uint32_t word = static_cast<uint32_t>(result) << kResultShift;
    for (size_t i = 0; i < std::min(arguments.size(), kMaxArguments); ++i)
        word |= static_cast<uint32_t>(arguments[i]) << (i * kGroupBits);
    return {word};
}

} // namespace script
