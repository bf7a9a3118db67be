#pragma once

#include "client/script/runtime/AddressSpace.h"

#include <functional>
#include <memory>

namespace script
{

/// A function of the program that compiled code can call: a built-in routine or a native.
struct Gate
{
    /// At most kMaxArguments.
    size_t argumentCount = 0;
    /// Receives the words on top of the stack, the last pushed first, and returns the new EAX.
    std::function<uint32_t(std::span<const uint32_t> arguments)> call;
};

/// What runs the code of one script: the real processor, or an interpreter that stands in for it.
/// All that it hands out lives as long as it does.
class IProcessor
{
public:
    virtual ~IProcessor() = default;

    virtual CAddressSpace& Memory() = 0;
    /// Zero-filled memory that code can read, write and run in.
    virtual Region Allocate(size_t size) = 0;
    /// Returns the address at which to call the gate. A call changes no register but EAX.
    virtual uint32_t AddGate(Gate gate) = 0;
    /// Calls the code at an address and returns its EAX. What a gate throws abandons the code and is thrown from here.
    virtual uint32_t Run(uint32_t address) = 0;
};

/// The real processor in a 32-bit x86 program, and an interpreter in any other.
std::unique_ptr<IProcessor> MakeProcessor();

} // namespace script
