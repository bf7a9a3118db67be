#pragma once

#include "client/script/code/Op.h"

#include <deque>
#include <memory>
#include <vector>

namespace script
{

using OpList = std::vector<std::unique_ptr<COP>>;

/// The instructions of one script: the top-level code, then each function in the order of its creation.
class CCodeList
{
public:
    struct FunctionCode
    {
        const Function* function;
        OpList ops;
    };

    OpList& TopLevel() { return m_topLevel; }
    /// A new list, which stays in place; null when the function has one already.
    OpList* AddFunction(const Function& function);
    const std::deque<FunctionCode>& Functions() const { return m_functions; }
    /// Valid once addresses are assigned.
    uint32_t AddressOf(const Function& function) const { return m_addresses.at(&function); }

    /// Lays the instructions out from `start` and returns the address after the last one.
    uint32_t AssignAddresses(uint32_t start);
    /// Appends the code, which must have been laid out from 0, and returns the number of bytes written.
    uint32_t Emit(std::vector<uint8_t>& code, CRelocTable& fixups) const;

private:
    OpList m_topLevel;
    std::deque<FunctionCode> m_functions;
    FunctionAddresses m_addresses;
};

} // namespace script
