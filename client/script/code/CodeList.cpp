#include "client/script/code/CodeList.h"

namespace script
{

OpList* CCodeList::AddFunction(const Function& function)
{
    if (!m_addresses.emplace(&function, 0).second)
        return nullptr;
    return &m_functions.emplace_back(FunctionCode{&function}).ops;
}

uint32_t CCodeList::AssignAddresses(uint32_t start)
{
    uint32_t address = start;
    const auto place = [&](const OpList& ops) {
        for (const auto& op : ops)
            address = op->SetAddress(address);
    };

    place(m_topLevel);
    for (const FunctionCode& code : m_functions)
    {
        m_addresses[code.function] = address;
        place(code.ops);
    }
    return address;
}

uint32_t CCodeList::Emit(std::vector<uint8_t>& code, CRelocTable& fixups) const
{
    const CodeOutput output = {code, fixups, m_addresses};
    uint32_t written = 0;
    const auto emit = [&](const OpList& ops) {
        for (const auto& op : ops)
            written += op->ToMachineCode(output);
    };

    emit(m_topLevel);
    for (const FunctionCode& function : m_functions)
        emit(function.ops);
    return written;
}

} // namespace script
