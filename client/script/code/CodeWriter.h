#pragma once

#include "client/script/compiler/Symbols.h"
#include "client/script/image/RelocTable.h"
#include "client/script/image/X86.h"

#include <unordered_map>
#include <vector>

namespace script
{

using FunctionAddresses = std::unordered_map<const Function*, uint32_t>;

/// Where the bytes and fix-ups of instructions go.
struct CodeOutput
{
    std::vector<uint8_t>& code;
    CRelocTable& fixups;
    const FunctionAddresses& functions;
};

/// Encodes the pieces of one instruction. Without an output it only measures, so size and bytes follow one rule.
class CCodeWriter
{
public:
    CCodeWriter(uint32_t address, const CodeOutput* output) : m_address(address), m_output(output) {}

    /// The code offset of the next byte.
    uint32_t Address() const { return m_address; }
    const CodeOutput* Output() const { return m_output; }

    CCodeWriter& Byte(unsigned value);
    CCodeWriter& Word(uint32_t value);
    /// The literal's value, with a fix-up if it is a string.
    CCodeWriter& Literal(const Constant& literal);
    /// The variable's offset, with a fix-up unless it lies in the frame.
    CCodeWriter& Offset(const Variable& variable, int32_t extraOffset = 0);
    /// The distance from the end of this field to a code offset.
    CCodeWriter& Displacement(uint32_t target);

    /// An opcode and a ModRM byte whose operand is a register.
    CCodeWriter& Direct(uint8_t opcode, uint8_t field, Register operand);
    /// An opcode and a ModRM byte whose operand is a variable.
    CCodeWriter& Memory(uint8_t opcode, uint8_t field, const Variable& variable, int32_t extraOffset = 0);

    CCodeWriter& Push(Register source) { return Byte(opcode::kPush + source); }
    CCodeWriter& Push(const Variable& source, int32_t extraOffset = 0);
    CCodeWriter& Pop(Register destination) { return Byte(opcode::kPop + destination); }
    /// Calls a built-in routine through a register and removes its arguments.
    CCodeWriter& CallRoutine(Routine routine, Register through, uint32_t argumentWords);

private:
    uint32_t m_address;
    const CodeOutput* m_output;
};

} // namespace script
