#include "client/script/code/CodeWriter.h"

namespace script
{

CCodeWriter& CCodeWriter::Byte(unsigned value)
{
    if (m_output)
        m_output->code.push_back(static_cast<uint8_t>(value));
    ++m_address;
    return *this;
}

CCodeWriter& CCodeWriter::Word(uint32_t value)
{
    return Byte(value).Byte(value >> 8).Byte(value >> 16).Byte(value >> 24);
}

CCodeWriter& CCodeWriter::Literal(const Constant& literal)
{
    if (!m_output)
        return Word(0);
    if (literal.type == Type::String)
        m_output->fixups.AddConstFixup(m_address);
    return Word(literal.Value());
}

CCodeWriter& CCodeWriter::Offset(const Variable& variable, int32_t extraOffset)
{
    if (m_output && !variable.inFrame)
        m_output->fixups.AddCodeFixup(m_address);
    return Word(static_cast<uint32_t>(variable.offset + extraOffset));
}

CCodeWriter& CCodeWriter::Displacement(uint32_t target)
{
    return Word(target - (m_address + kWordSize));
}

CCodeWriter& CCodeWriter::Direct(uint8_t opcode, uint8_t field, Register operand)
{
    return Byte(opcode).Byte(ModRm(Mode::Direct, field, operand));
}

CCodeWriter& CCodeWriter::Memory(uint8_t opcode, uint8_t field, const Variable& variable, int32_t extraOffset)
{
    Byte(opcode);
    // Negative offsets always take the long form.
    const int32_t offset = variable.offset + extraOffset;
    if (variable.inFrame && offset >= 0 && offset <= INT8_MAX)
        return Byte(ModRm(Mode::ByteOffset, field, EBP)).Byte(static_cast<unsigned>(offset));
    return Byte(ModRm(variable.inFrame ? Mode::WordOffset : Mode::Indirect, field, EBP)).Offset(variable, extraOffset);
}

CCodeWriter& CCodeWriter::Push(const Variable& source, int32_t extraOffset)
{
    return Memory(opcode::kIndirect, digit::kPush, source, extraOffset);
}

CCodeWriter& CCodeWriter::CallRoutine(Routine routine, Register through, uint32_t argumentWords)
{
    Byte(opcode::kLoadWord + through);
    if (m_output)
        m_output->fixups.AddBuiltinCall(routine, m_address);
    Word(0).Direct(opcode::kIndirect, digit::kCall, through);
    return Direct(opcode::kArithmeticByte, digit::kAdd, ESP).Byte(argumentWords * kWordSize);
}

} // namespace script
