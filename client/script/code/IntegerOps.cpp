#include "client/script/code/IntegerOps.h"

#include "client/script/Diagnostics.h"
#include "client/script/Messages.h"
#include "common/base/Format.h"

namespace script
{
namespace
{

void EncodeArithmetic(CCodeWriter& out, uint8_t registerOpcode, uint8_t immediateDigit, Register destination,
                      IntegerOperand source)
{
    if (source.reg != NONE)
        out.Direct(registerOpcode, destination, source.reg);
    else
        out.Direct(opcode::kArithmeticWord, immediateDigit, destination).Word(static_cast<uint32_t>(source.value));
}

std::string Listing(const char* mnemonic, Register left, IntegerOperand right)
{
    return Format("%s\t\t%s, %s\n", mnemonic, NameOf(left),
                  right.reg != NONE ? NameOf(right.reg) : std::to_string(right.value));
}

} // namespace

void COP_add::Encode(CCodeWriter& out) const
{
    EncodeArithmetic(out, opcode::kAdd, digit::kAdd, m_destination, m_source);
}

std::string COP_add::Print() const
{
    return Listing("ADD", m_destination, m_source);
}

void COP_sub::Encode(CCodeWriter& out) const
{
    EncodeArithmetic(out, opcode::kSub, digit::kSub, m_destination, m_source);
}

std::string COP_sub::Print() const
{
    return Listing("SUB", m_destination, m_source);
}

void COP_imul::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kTwoByte).Direct(opcode::kImul, m_destination, m_source);
}

std::string COP_imul::Print() const
{
    return Listing("IMUL", m_destination, m_source);
}

void COP_idiv::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kCdq).Direct(opcode::kDivide, digit::kIdiv, m_divisor);
}

std::string COP_idiv::Print() const
{
    return Format("IDIV\t\t%s\n", NameOf(m_divisor));
}

void COP_cmp::Encode(CCodeWriter& out) const
{
    if (m_variable)
        out.Memory(opcode::kArithmeticWord, digit::kCmp, *m_variable).Literal(*m_literal);
    else if (m_right.reg != NONE)
        out.Direct(opcode::kCmp, m_left, m_right.reg);
    else
        out.Direct(opcode::kArithmeticByte, digit::kCmp, m_left).Byte(static_cast<uint8_t>(m_right.value));
}

std::string COP_cmp::Print() const
{
    return m_variable ? Format("CMP\t\t%s, %s\n", m_variable->name, m_literal->text) : Listing("CMP", m_left, m_right);
}

COP_setcc::COP_setcc(Condition condition, Register destination) : m_condition(condition), m_destination(destination)
{
    if (destination > EBX)
        ReportSystemError(message::kBadSetccRegister);
}

void COP_setcc::Encode(CCodeWriter& out) const
{
    // MOV clears the register without touching the flags.
    out.Byte(opcode::kLoadWord + m_destination).Word(0);
    out.Byte(opcode::kTwoByte).Direct(opcode::kSetcc + static_cast<uint8_t>(m_condition), 0, m_destination);
}

std::string COP_setcc::Print() const
{
    return Format("SET%s\t\t%s\n", NameOf(m_condition), NameOf(m_destination));
}

void COP_test::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kTestByte).Byte(opcode::kTestAh).Byte(m_mask);
}

std::string COP_test::Print() const
{
    return Format("TEST\t\tAH, %d\n", m_mask);
}

} // namespace script
