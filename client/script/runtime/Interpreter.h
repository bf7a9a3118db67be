#pragma once

#include "client/script/image/X86.h"
#include "client/script/runtime/Processor.h"

#include <array>
#include <deque>
#include <vector>

namespace script
{

/// Runs the instruction forms that the compiler emits, over a checked address space. Any other instruction, any access
/// outside the space and any trap throws CFatalError.
class CInterpreter final : public IProcessor
{
public:
    /// A run that takes more instructions than the limit is stopped.
    explicit CInterpreter(uint64_t stepLimit = UINT64_MAX);

    CAddressSpace& Memory() override { return m_memory; }
    Region Allocate(size_t size) override;
    uint32_t AddGate(Gate gate) override;
    uint32_t Run(uint32_t address) override;

private:
    /// A decoded ModRM byte.
    struct Operand
    {
        /// A register, or an extension of the opcode.
        uint8_t field;
        /// NONE when the operand lies in memory.
        Register reg;
        uint32_t address;
    };

    uint8_t* Access(uint32_t address, uint32_t size);
    uint8_t FetchByte();
    uint32_t FetchSignedByte();
    uint32_t FetchWord();
    Operand FetchOperand();
    /// An operand whose field must be this extension of the opcode.
    Operand FetchOperand(uint8_t digit);
    uint32_t Read(const Operand& operand);
    void Write(const Operand& operand, uint32_t value);
    void Push(uint32_t value);
    uint32_t Pop();

    void Step();
    void StepTwoByte();
    void StepWithOperand(uint8_t code);
    void StepFloat(uint8_t code);
    void Arithmetic(uint8_t operation, const Operand& destination, uint32_t source);
    void Divide(uint32_t divisor);
    void FloatArithmetic(FloatOperation operation, double operand);
    void Call(uint32_t address);
    bool Holds(uint8_t condition) const;
    [[noreturn]] void ThrowUnknownInstruction() const;

    CAddressSpace m_memory{CAddressSpace::Addresses::Virtual};
    std::vector<std::vector<uint8_t>> m_blocks;
    std::deque<Gate> m_gates;
    uint64_t m_stepLimit;
    /// These two take nearly every access, and are tried before the address space is searched.
    Region m_stack;
    Region m_newestBlock;

    std::array<uint32_t, NONE> m_registers = {};
    uint32_t m_next = 0;
    /// The flags: negative, zero or positive. Compiled code tests them only right after CMP or TEST.
    int m_order = 0;
    /// Compiled code keeps no more than one value in the floating-point unit. Rounding it twice, to double and then to
    /// single, gives what the real unit gives.
    double m_float = 0;
    uint8_t m_floatStatus = 0;
};

} // namespace script
