#include "client/script/code/FlowOps.h"

#include "client/script/Diagnostics.h"
#include "client/script/Messages.h"
#include "common/base/Format.h"

namespace script
{

uint32_t CJump::TargetAddress() const
{
    return m_mark ? m_mark->Address() : 0;
}

void COP_jmp::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kJmp).Displacement(TargetAddress());
}

std::string COP_jmp::Print() const
{
    return Format("JMP\t\t%X\n", TargetAddress());
}

void COP_jcc::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kTwoByte).Byte(opcode::kJcc + static_cast<uint8_t>(m_condition)).Displacement(TargetAddress());
}

std::string COP_jcc::Print() const
{
    return Format("J%s\t\t%X\n", NameOf(m_condition), TargetAddress());
}

COP_jmpmark::COP_jmpmark(CJump& jump) : m_jump(&jump)
{
    jump.SetTarget(*this);
}

void COP_jmpmark::Encode(CCodeWriter&) const {}

std::string COP_jmpmark::Print() const
{
    return m_jump ? Format("JMPMARK\t\t%X\n", m_jump->Address()) : "JMPMARK\t\t\n";
}

void COP_call::Encode(CCodeWriter& out) const
{
    uint32_t target = 0;
    if (const CodeOutput* output = out.Output())
    {
        const auto found = output->functions.find(&m_function);
        if (found == output->functions.end())
        {
            ReportWarning(m_line, message::kCallWithoutCode + m_function.signature.Text(m_function.name));
            throw CFatalError(m_line, "function without code : " + m_function.name);
        }
        target = found->second;
    }
    out.Byte(opcode::kCall).Displacement(target);
}

std::string COP_call::Print() const
{
    return Format("CALL\t\t%s\n", m_function.name);
}

void COP_ret::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kRet);
}

std::string COP_ret::Print() const
{
    return "RET\n";
}

void COP_nop::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kNop);
}

std::string COP_nop::Print() const
{
    return "NOP\n";
}

void COP_int3::Encode(CCodeWriter& out) const
{
    out.Byte(opcode::kInt3);
}

std::string COP_int3::Print() const
{
    return "INT\t\t3\n";
}

} // namespace script
