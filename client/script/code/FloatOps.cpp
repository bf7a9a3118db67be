#include "client/script/code/FloatOps.h"

#include "common/base/Format.h"

namespace script
{

void COP_fld::Encode(CCodeWriter& out) const
{
    out.Memory(opcode::kFloatSingle, digit::kFld, m_source);
}

std::string COP_fld::Print() const
{
    return Format("FLD\t\t%s\n", m_source.name);
}

void COP_fstp::Encode(CCodeWriter& out) const
{
    out.Memory(m_asDouble ? opcode::kFloatDouble : opcode::kFloatSingle, digit::kFstp, m_destination);
}

std::string COP_fstp::Print() const
{
    return Format("FSTP\t\t%s\n", m_destination.name);
}

void COP_float::Encode(CCodeWriter& out) const
{
    out.Memory(opcode::kFloatArithmetic, static_cast<uint8_t>(m_operation), m_operand);
}

std::string COP_float::Print() const
{
    constexpr const char* kMnemonics[] = {"FADD", "FMUL", "FCOM", "FCOMP", "FSUB", "FSUBR", "FDIV"};
    return Format("%s\t\t%s\n", kMnemonics[static_cast<size_t>(m_operation)], m_operand.name);
}

void COP_fnstsw::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kFloatStatus).Byte(opcode::kStatusToAx);
}

std::string COP_fnstsw::Print() const
{
    return "FNSTSW\t\tAX\n";
}

} // namespace script
