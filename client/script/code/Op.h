#pragma once

#include "client/script/code/CodeWriter.h"

#include <string>

namespace script
{

/// One x86 instruction, or one fixed sequence around a built-in routine. It borrows the symbols that it names.
class COP
{
public:
    virtual ~COP() = default;

    /// Takes its place in the code and returns the address that follows it.
    uint32_t SetAddress(uint32_t address);
    uint32_t Address() const { return m_address; }
    /// Appends its bytes and fix-ups, and returns the number of bytes.
    uint32_t ToMachineCode(const CodeOutput& output) const;
    /// Its line in a listing.
    virtual std::string Print() const = 0;

private:
    virtual void Encode(CCodeWriter& out) const = 0;

    uint32_t m_address = 0;
};

const char* NameOf(Register reg);
const char* NameOf(Condition condition);

} // namespace script
