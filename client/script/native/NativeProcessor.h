#pragma once

#include "client/script/native/ExecutableMemory.h"
#include "client/script/runtime/Processor.h"

#include <deque>
#include <exception>
#include <vector>

namespace script
{

/// Runs scripts on the real processor, on the stack of the calling thread. Exists only in 32-bit x86 programs.
class CNativeProcessor final : public IProcessor
{
public:
    CAddressSpace& Memory() override { return m_memory; }
    Region Allocate(size_t size) override;
    uint32_t AddGate(Gate gate) override;
    uint32_t Run(uint32_t address) override;

private:
    struct BoundGate
    {
        CNativeProcessor& processor;
        Gate gate;
    };

    static uint32_t EnterGate(const BoundGate* bound, const uint32_t* arguments);
    uint32_t TryGate(const Gate& gate, const uint32_t* arguments) noexcept;

    CAddressSpace m_memory{CAddressSpace::Addresses::Real};
    std::vector<ExecutableMemory> m_blocks;
    std::deque<BoundGate> m_gates;
    /// What is left of the newest page of thunks.
    Region m_thunkRoom;

    std::exception_ptr m_failure;
    /// The place on the stack to which a failed gate returns.
    void* m_savedRegisters = nullptr;
};

} // namespace script
