#pragma once

#include "client/script/Signature.h"

#include <algorithm>
#include <string>

namespace script
{

struct Variable
{
    std::string name;
    Type type = Type::Void;
    /// The number of elements; 1 for a scalar.
    int32_t count = 1;
    /// From EBP for a parameter or local, else from the start of the data area.
    int32_t offset = 0;
    bool inFrame = false;

    /// An empty array keeps one word, since its name can still be read and assigned.
    int32_t Size() const { return std::max(count, 1) * static_cast<int32_t>(kWordSize); }
};

struct Constant
{
    /// A string literal without its quotes.
    std::string text;
    Type type = Type::Void;
    /// Of a string, in the constant area.
    uint32_t offset = 0;

    /// The literal as a 32-bit immediate; for a string, its offset.
    uint32_t Value() const;
};

struct Function
{
    std::string name;
    Signature signature;
    bool defined = false;
};

} // namespace script
