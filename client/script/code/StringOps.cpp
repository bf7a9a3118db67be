#include "client/script/code/StringOps.h"

#include "client/script/Diagnostics.h"
#include "client/script/Messages.h"
#include "common/base/Format.h"

namespace script
{
namespace
{

constexpr uint8_t kRadix = 10;
constexpr uint8_t kFloatDigits = 8;

void CheckBuffer(const CCodeWriter& out, const Variable& buffer, const char* className)
{
    if (out.Output() && buffer.type != Type::String)
        ReportSystemError(Format("%s( %s::ToMachineCode() )", message::kNotAStringBuffer, className));
}

CCodeWriter& PushText(CCodeWriter& out, TextOperand text)
{
    return text.variable ? out.Push(*text.variable) : out.Push(text.reg);
}

std::string TextName(TextOperand text)
{
    return text.variable ? text.variable->name : NameOf(text.reg);
}

} // namespace

void COP_itoa::Encode(CCodeWriter& out) const
{
    CheckBuffer(out, m_buffer, "COP_itoa");
    out.Byte(opcode::kPushByte).Byte(kRadix).Push(m_buffer).Push(m_value).CallRoutine(Routine::Itoa, m_value, 3);
}

std::string COP_itoa::Print() const
{
    return Format("ITOA\t\t%s, %s\n", NameOf(m_value), m_buffer.name);
}

void COP_ftoa::Encode(CCodeWriter& out) const
{
    CheckBuffer(out, m_buffer, "COP_ftoa");
    out.Push(m_buffer).Byte(opcode::kPushByte).Byte(kFloatDigits).Push(m_value, kWordSize).Push(m_value);
    out.CallRoutine(Routine::Gcvt, m_scratch, 4);
}

std::string COP_ftoa::Print() const
{
    return Format("FTOA\t\t%s, %s\n", m_value.name, m_buffer.name);
}

void COP_malloc::Encode(CCodeWriter& out) const
{
    out.Push(m_size).CallRoutine(Routine::Malloc, m_size, 1);
    out.Push(EAX).Push(ESI).Push(EAX).CallRoutine(Routine::TrackString, ESI, 1).Pop(ESI).Pop(EAX);
}

std::string COP_malloc::Print() const
{
    return Format("MALLOC\t\t%s\n", NameOf(m_size));
}

void COP_free::Encode(CCodeWriter& out) const
{
    out.Push(m_text).CallRoutine(Routine::Free, ECX, 1);
    out.Push(m_text).CallRoutine(Routine::UntrackString, ECX, 1);
}

std::string COP_free::Print() const
{
    return Format("FREE\t\t%s\n", m_text.name);
}

void COP_strcpy::Encode(CCodeWriter& out) const
{
    PushText(out, m_source).Push(m_destination).CallRoutine(Routine::Strcpy, m_destination, 2);
}

std::string COP_strcpy::Print() const
{
    return Format("STRCPY\t\t%s, %s\n", NameOf(m_destination), TextName(m_source));
}

void COP_strcmp::Encode(CCodeWriter& out) const
{
    out.Push(m_right).Push(m_left).CallRoutine(Routine::Strcmp, m_left, 2);
}

std::string COP_strcmp::Print() const
{
    return Format("STRCMP\t\t%s, %s\n", NameOf(m_left), NameOf(m_right));
}

void COP_strlen::Encode(CCodeWriter& out) const
{
    PushText(out, m_text).CallRoutine(Routine::Strlen, EAX, 1);
}

std::string COP_strlen::Print() const
{
    return Format("STRLEN\t\t%s\n", TextName(m_text));
}

} // namespace script
