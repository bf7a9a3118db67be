#pragma once

#include "client/script/Signature.h"

#include <array>
#include <bit>
#include <functional>
#include <type_traits>
#include <utility>

namespace script
{

/// One argument of a call of a native function.
struct Value
{
    uint32_t word = 0;
    /// The text of a string argument; never null.
    const char* text = "";
};

/// A function of the program in the form in which a script calls it.
struct NativeFunction
{
    Signature signature;
    std::function<Value(std::span<const Value> arguments)> call;
};

/// The script type for which a parameter or result type of a native function stands.
template <class T>
constexpr Type TypeOf()
{
    if constexpr (std::is_void_v<T>)
        return Type::Void;
    else if constexpr (std::is_same_v<T, bool>)
        return Type::Bool;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return Type::Int;
    else if constexpr (std::is_same_v<T, float>)
        return Type::Float;
    else
    {
        static_assert(std::is_convertible_v<const char*, T>, "Scripts know only bool, int, float and string");
        return Type::String;
    }
}

template <class T>
T FromValue(const Value& value)
{
    if constexpr (TypeOf<T>() == Type::String)
        return value.text;
    else if constexpr (TypeOf<T>() == Type::Float)
        return std::bit_cast<float>(value.word);
    else
        return static_cast<T>(static_cast<int32_t>(value.word));
}

template <class T>
Value ToValue(T result)
{
    if constexpr (TypeOf<T>() == Type::String)
    {
        static_assert(std::is_same_v<T, const char*>, "A string result is a const char* that outlives the call");
        return {.text = result ? result : ""};
    }
    else if constexpr (TypeOf<T>() == Type::Float)
        return {.word = std::bit_cast<uint32_t>(result)};
    else
        return {.word = static_cast<uint32_t>(result)};
}

template <class Result, class... Parameters>
NativeFunction MakeNative(std::function<Result(Parameters...)> function)
{
    static_assert(sizeof...(Parameters) <= kMaxArguments);
    const std::array<Type, sizeof...(Parameters)> types = {TypeOf<std::decay_t<Parameters>>()...};

    auto call = [function = std::move(function)](std::span<const Value> arguments) {
        const auto invoke = [&]<size_t... kIndex>(std::index_sequence<kIndex...>)
        {
            return function(FromValue<std::decay_t<Parameters>>(arguments[kIndex])...);
        };
        if constexpr (std::is_void_v<Result>)
        {
            invoke(std::index_sequence_for<Parameters...>());
            return Value();
        }
        else
            return ToValue(invoke(std::index_sequence_for<Parameters...>()));
    };
    return {MakeSignature(TypeOf<Result>(), types), std::move(call)};
}

} // namespace script
