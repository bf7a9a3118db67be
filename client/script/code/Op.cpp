#include "client/script/code/Op.h"

namespace script
{

uint32_t COP::SetAddress(uint32_t address)
{
    m_address = address;
    CCodeWriter measure(address, nullptr);
    Encode(measure);
    return measure.Address();
}

uint32_t COP::ToMachineCode(const CodeOutput& output) const
{
    CCodeWriter out(m_address, &output);
    Encode(out);
    return out.Address() - m_address;
}

const char* NameOf(Register reg)
{
    constexpr const char* kNames[] = {"EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI", "NONE"};
    return kNames[reg];
}

const char* NameOf(Condition condition)
{
    switch (condition)
    {
    case Condition::G:
        return "G";
    case Condition::GE:
        return "GE";
    case Condition::L:
        return "L";
    case Condition::LE:
        return "LE";
    case Condition::E:
        return "E";
    default:
        return "NE";
    }
}

} // namespace script
