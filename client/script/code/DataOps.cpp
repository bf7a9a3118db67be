#include "client/script/code/DataOps.h"

#include "common/base/Format.h"

#include <bit>

namespace script
{

void COP_push::Encode(CCodeWriter& out) const
{
    out.Push(m_source);
}

std::string COP_push::Print() const
{
    return Format("PUSH\t\t%s\n", NameOf(m_source));
}

void COP_pop::Encode(CCodeWriter& out) const
{
    out.Pop(m_destination);
}

std::string COP_pop::Print() const
{
    return Format("POP\t\t%s\n", NameOf(m_destination));
}

COP_mov::COP_mov(const Variable& destination, Register source)
    : m_form(Form::Store), m_register(source), m_variable(&destination)
{
}

COP_mov::COP_mov(Register destination, const Variable& source)
    : m_form(Form::Load), m_register(destination), m_variable(&source)
{
}

COP_mov::COP_mov(Register destination, const Constant& source)
    : m_form(Form::LoadLiteral), m_register(destination), m_literal(&source)
{
}

COP_mov::COP_mov(const Variable& destination, int32_t value)
    : m_form(Form::StoreImmediate), m_number(value), m_variable(&destination)
{
}

COP_mov::COP_mov(Register destination, Register source) : m_form(Form::Copy), m_register(destination), m_other(source)
{
}

COP_mov::COP_mov(Register destination, int32_t value)
    : m_form(Form::LoadImmediate), m_register(destination), m_number(value)
{
}

COP_mov::COP_mov(const Variable& array, int32_t index, Register source)
    : m_form(Form::StoreElement), m_register(source), m_number(index), m_variable(&array)
{
}

COP_mov::COP_mov(Register destination, const Variable& array, Register index)
    : m_form(Form::LoadElement), m_register(destination), m_other(index), m_variable(&array)
{
}

void COP_mov::Encode(CCodeWriter& out) const
{
    switch (m_form)
    {
    case Form::Store:
    case Form::StoreElement:
        out.Memory(opcode::kStore, m_register, *m_variable, m_number * static_cast<int32_t>(kWordSize));
        break;
    case Form::Load:
        out.Memory(opcode::kLoad, m_register, *m_variable);
        break;
    case Form::LoadLiteral:
        out.Byte(opcode::kLoadWord + m_register).Literal(*m_literal);
        break;
    case Form::StoreImmediate:
        out.Memory(opcode::kStoreWord, digit::kMov, *m_variable).Word(static_cast<uint32_t>(m_number));
        break;
    case Form::Copy:
        out.Direct(opcode::kStore, m_other, m_register);
        break;
    case Form::LoadImmediate:
        out.Direct(opcode::kStoreWord, digit::kMov, m_register).Word(static_cast<uint32_t>(m_number));
        break;
    case Form::LoadElement:
        out.Direct(opcode::kImulByte, m_other, m_other).Byte(kWordSize);
        if (m_variable->inFrame)
            out.Direct(opcode::kAdd, m_other, EBP);
        out.Byte(opcode::kLoad).Byte(ModRm(Mode::WordOffset, m_register, m_other)).Offset(*m_variable);
        break;
    }
}

std::string COP_mov::Print() const
{
    const char* reg = NameOf(m_register);
    switch (m_form)
    {
    case Form::Store:
        return Format("MOV\t\t%s, %s\n", m_variable->name, reg);
    case Form::Load:
        return Format("MOV\t\t%s, %s\n", reg, m_variable->name);
    case Form::LoadLiteral:
        return Format("MOV\t\t%s, %s\n", reg, m_literal->text);
    case Form::StoreImmediate:
        return Format("MOV\t\t%s, %f\n", m_variable->name, std::bit_cast<float>(m_number));
    case Form::Copy:
        return Format("MOV\t\t%s, %s\n", reg, NameOf(m_other));
    case Form::LoadImmediate:
        return Format("MOV\t\t%s, %d\n", reg, m_number);
    case Form::StoreElement:
        return Format("MOV\t\t%s[%d], %s\n", m_variable->name, m_number, reg);
    default:
        return Format("MOV\t\t%s, %s[%s]\n", reg, m_variable->name, NameOf(m_other));
    }
}

} // namespace script
