/*
 * Emulates a subset of 32-bit x86, with m_next as the instruction pointer, m_order for the flags
 * and one floating-point value. Run sets up the stack and loops over Step, which fetches an opcode
 * and handles it or passes it on to StepTwoByte, StepWithOperand or StepFloat. Those decode
 * operands with FetchOperand and move data through Read and Write. The code's own memory traffic
 * passes through Access, which checks bounds, and Call tells script code from gates. Bytes must be
 * fetched in the order in which they lie in the code, since each fetch advances m_next.
 */
#include "client/script/runtime/Interpreter.h"

#include "client/script/Diagnostics.h"
#include "client/script/image/Abi.h"
#include "client/script/image/Word.h"
#include "common/base/Format.h"

#include <bit>
#include <cmath>

namespace script
{
namespace
{

// Gates and the end of a run have addresses at which no memory can lie.
constexpr uint32_t kFirstGate = CAddressSpace::kVirtualEnd;
constexpr uint32_t kEndOfRun = UINT32_MAX;

constexpr uint8_t kRegisterMask = 7;
constexpr uint8_t kConditionMask = 0xF;

int32_t Signed(uint32_t word)
{
    return static_cast<int32_t>(word);
}

} // namespace

CInterpreter::CInterpreter(uint64_t stepLimit) : m_stepLimit(stepLimit)
{
    // This first region gets the lowest virtual address, so a push below the start of the stack
    // lands in unmapped memory and throws.
    m_stack = Allocate(kStackSize);
}

Region CInterpreter::Allocate(size_t size)
{
    // Growth of m_blocks moves the inner vectors but not their buffers, so regions handed out
    // earlier stay valid.
    return m_newestBlock = m_memory.Map(m_blocks.emplace_back(size));
}

uint32_t CInterpreter::AddGate(Gate gate)
{
    m_gates.push_back(std::move(gate));
    return kFirstGate + static_cast<uint32_t>(m_gates.size() - 1);
}

// Not to be nested: the registers and m_next are reset, so a gate that called Run would destroy
// the state of the run around it.
uint32_t CInterpreter::Run(uint32_t address)
{
    m_registers = {};
    m_registers[ESP] = m_stack.address + kStackSize;
    // Call pushes this as the return address, so the RET that ends the outermost function brings
    // m_next back to it and stops the loop.
    m_next = kEndOfRun;
    Call(address);

    for (uint64_t steps = 0; m_next != kEndOfRun; ++steps)
    {
        // Checked before the step: with a limit of 1, one instruction runs and a second one
        // throws.
        if (steps == m_stepLimit)
            throw CFatalError("the script runs too long");
        Step();
    }
    return m_registers[EAX];
}

uint8_t* CInterpreter::Access(uint32_t address, uint32_t size)
{
    for (const Region* region : {&m_newestBlock, &m_stack})
    {
        // An address below the region wraps to a huge offset. The sum is taken in 64 bits because
        // 0x1FFFC against a region at 0x20000 gives 0xFFFFFFFC, and adding 4 in 32 bits would come
        // to 0 and pass.
        const uint32_t offset = address - region->address;
        if (uint64_t{offset} + size <= region->bytes.size())
            return region->bytes.data() + offset;
    }
    return m_memory.At(address, size).data();
}

uint8_t CInterpreter::FetchByte()
{
    return *Access(m_next++, 1);
}

uint32_t CInterpreter::FetchSignedByte()
{
    // 0xFF becomes 0xFFFFFFFF, so adding the result subtracts 1.
    return static_cast<uint32_t>(static_cast<int8_t>(FetchByte()));
}

uint32_t CInterpreter::FetchWord()
{
    const uint32_t word = LoadWord(Access(m_next, kWordSize));
    m_next += kWordSize;
    return word;
}

// Decodes the bytes 0x45 0x08, for example, as mode 1, field 0 and base 5: the operand is the word
// at EBP + 8.
CInterpreter::Operand CInterpreter::FetchOperand()
{
    const uint8_t modRm = FetchByte();
    const auto mode = static_cast<Mode>(modRm >> 6);
    const auto field = static_cast<uint8_t>(modRm >> 3 & kRegisterMask);
    const auto base = static_cast<Register>(modRm & kRegisterMask);

    if (mode == Mode::Direct)
        return {field, base, 0};
    // In mode 0 only base 5 is taken, which there means an absolute address and not EBP. In the
    // offset modes base 4 would announce a further SIB byte, which is not decoded.
    if (mode == Mode::Indirect ? base != EBP : base == ESP)
        ThrowUnknownInstruction();

    const uint32_t offset = mode == Mode::ByteOffset ? FetchSignedByte() : FetchWord();
    return {field, NONE, mode == Mode::Indirect ? offset : m_registers[base] + offset};
}

CInterpreter::Operand CInterpreter::FetchOperand(uint8_t digit)
{
    const Operand operand = FetchOperand();
    if (operand.field != digit)
        ThrowUnknownInstruction();
    return operand;
}

uint32_t CInterpreter::Read(const Operand& operand)
{
    return operand.reg != NONE ? m_registers[operand.reg] : LoadWord(Access(operand.address, kWordSize));
}

void CInterpreter::Write(const Operand& operand, uint32_t value)
{
    if (operand.reg != NONE)
        m_registers[operand.reg] = value;
    else
        StoreWord(Access(operand.address, kWordSize), value);
}

void CInterpreter::Push(uint32_t value)
{
    m_registers[ESP] -= kWordSize;
    StoreWord(Access(m_registers[ESP], kWordSize), value);
}

uint32_t CInterpreter::Pop()
{
    const uint32_t value = LoadWord(Access(m_registers[ESP], kWordSize));
    m_registers[ESP] += kWordSize;
    return value;
}

void CInterpreter::Step()
{
    const uint8_t code = FetchByte();
    // These instructions keep a register number in their low three bits, so masking it off leaves
    // one case for eight opcodes.
    switch (code & ~kRegisterMask)
    {
    case opcode::kPush:
        return Push(m_registers[code & kRegisterMask]);
    case opcode::kPop:
        m_registers[code & kRegisterMask] = Pop();
        return;
    case opcode::kLoadWord:
        m_registers[code & kRegisterMask] = FetchWord();
        return;
    }

    switch (code)
    {
    case opcode::kNop:
        return;
    case opcode::kPushByte:
        return Push(FetchSignedByte());
    case opcode::kCdq:
        m_registers[EDX] = Signed(m_registers[EAX]) < 0 ? UINT32_MAX : 0;
        return;
    case opcode::kRet:
        m_next = Pop();
        return;
    case opcode::kJmp:
    case opcode::kCall: {
        const uint32_t displacement = FetchWord();
        // FetchWord has already moved m_next past the instruction. Displacements count from there,
        // and it is also the return address that Call pushes.
        if (code == opcode::kCall)
            return Call(m_next + displacement);
        m_next += displacement;
        return;
    }
    case opcode::kTestByte:
        if (FetchByte() != opcode::kTestAh)
            ThrowUnknownInstruction();
        // Zero exactly when none of the masked bits is set in AH; bit 7 of the result gives the
        // sign.
        m_order = static_cast<int8_t>(m_registers[EAX] >> 8 & FetchByte());
        return;
    case opcode::kFloatStatus:
        if (FetchByte() != opcode::kStatusToAx)
            ThrowUnknownInstruction();
        // The status goes to AH, where a following TEST AH looks for it. AL becomes zero and the
        // upper half of EAX is kept.
        m_registers[EAX] = (m_registers[EAX] & 0xFFFF0000) | static_cast<uint32_t>(m_floatStatus) << 8;
        return;
    case opcode::kFloatArithmetic:
    case opcode::kFloatSingle:
    case opcode::kFloatDouble:
        return StepFloat(code);
    case opcode::kTwoByte:
        return StepTwoByte();
    default:
        return StepWithOperand(code);
    }
}

void CInterpreter::StepTwoByte()
{
    const uint8_t code = FetchByte();
    if ((code & ~kConditionMask) == opcode::kJcc)
    {
        // Fetched even when the condition fails, so that m_next passes these four bytes.
        const uint32_t displacement = FetchWord();
        m_next += Holds(code & kConditionMask) ? displacement : 0;
        return;
    }

    const Operand operand = FetchOperand();
    // SETcc writes one byte, and only the numbers 0 to 3 mean the low byte of the register with
    // that number; 4 to 7 would be AH to BH. NONE fails the same test, so a target in memory is
    // refused.
    if (code == opcode::kImul)
        m_registers[operand.field] *= Read(operand);
    else if ((code & ~kConditionMask) == opcode::kSetcc && operand.reg <= EBX)
        m_registers[operand.reg] = (m_registers[operand.reg] & 0xFFFFFF00) | Holds(code & kConditionMask);
    else
        ThrowUnknownInstruction();
}

void CInterpreter::StepWithOperand(uint8_t code)
{
    switch (code)
    {
    case opcode::kStore: {
        const Operand operand = FetchOperand();
        return Write(operand, m_registers[operand.field]);
    }
    case opcode::kStoreWord: {
        // The operand's own displacement lies before the immediate, so the operand must be decoded
        // first.
        const Operand operand = FetchOperand(digit::kMov);
        return Write(operand, FetchWord());
    }
    case opcode::kLoad:
    case opcode::kImulByte: {
        const Operand operand = FetchOperand();
        m_registers[operand.field] = Read(operand) * (code == opcode::kImulByte ? FetchSignedByte() : 1);
        return;
    }
    case opcode::kAdd:
    case opcode::kSub:
    case opcode::kCmp: {
        // The opcode holds the same digit as the forms with an immediate.
        const Operand operand = FetchOperand();
        // For SUB, 0x2B >> 3 gives the digit 5. The field names the destination here, and the
        // decoded operand is the source.
        return Arithmetic(code >> 3, {.reg = static_cast<Register>(operand.field)}, Read(operand));
    }
    case opcode::kArithmeticWord:
    case opcode::kArithmeticByte: {
        const Operand operand = FetchOperand();
        return Arithmetic(operand.field, operand, code == opcode::kArithmeticWord ? FetchWord() : FetchSignedByte());
    }
    case opcode::kDivide:
        return Divide(Read(FetchOperand(digit::kIdiv)));
    case opcode::kIndirect: {
        const Operand operand = FetchOperand();
        if (operand.field == digit::kPush)
            return Push(Read(operand));
        if (operand.field == digit::kCall)
            return Call(Read(operand));
    }
    }
    // Reached by opcodes without a case and by kIndirect with a digit that is neither of the two
    // above.
    ThrowUnknownInstruction();
}

void CInterpreter::StepFloat(uint8_t code)
{
    const Operand operand = FetchOperand();
    // Register forms would name other entries of the floating-point stack, and only a single value
    // is modelled.
    if (operand.reg != NONE)
        ThrowUnknownInstruction();

    if (code == opcode::kFloatArithmetic)
        FloatArithmetic(static_cast<FloatOperation>(operand.field), std::bit_cast<float>(Read(operand)));
    else if (code == opcode::kFloatSingle && operand.field == digit::kFld)
        m_float = std::bit_cast<float>(Read(operand));
    else if (code == opcode::kFloatSingle && operand.field == digit::kFstp)
        Write(operand, std::bit_cast<uint32_t>(static_cast<float>(m_float)));
    else if (code == opcode::kFloatDouble && operand.field == digit::kFstp)
        std::memcpy(Access(operand.address, sizeof m_float), &m_float, sizeof m_float);
    else
        ThrowUnknownInstruction();
}

// ADD and SUB leave m_order alone, so it still holds the last CMP or TEST. CMP compares instead of
// subtracting because a difference can overflow: INT32_MIN must order below 1, while their wrapped
// difference is positive.
void CInterpreter::Arithmetic(uint8_t operation, const Operand& destination, uint32_t source)
{
    const uint32_t value = Read(destination);
    if (operation == digit::kAdd)
        Write(destination, value + source);
    else if (operation == digit::kSub)
        Write(destination, value - source);
    else if (operation == digit::kCmp)
        m_order = (Signed(value) > Signed(source)) - (Signed(value) < Signed(source));
    else
        ThrowUnknownInstruction();
}

/// The dividend is EAX: the CDQ before every division only extends its sign.
void CInterpreter::Divide(uint32_t divisor)
{
    const int32_t dividend = Signed(m_registers[EAX]);
    // Both cases trap on the real processor and are undefined in C++, so they must be caught
    // before the division. Other quotients are cut toward zero: -7 / 2 leaves -3 in EAX and -1 in
    // EDX.
    if (divisor == 0 || (dividend == INT32_MIN && Signed(divisor) == -1))
        throw CFatalError("division trap");

    m_registers[EAX] = static_cast<uint32_t>(dividend / Signed(divisor));
    m_registers[EDX] = static_cast<uint32_t>(dividend % Signed(divisor));
}

void CInterpreter::FloatArithmetic(FloatOperation operation, double operand)
{
    switch (operation)
    {
    case FloatOperation::Add:
        m_float += operand;
        return;
    case FloatOperation::Subtract:
        m_float -= operand;
        return;
    case FloatOperation::Multiply:
        m_float *= operand;
        return;
    case FloatOperation::Divide:
        m_float /= operand;
        return;
    case FloatOperation::CompareAndPop:
        // A NaN sets both bits, so a test for either finds it; a greater value leaves the status
        // at zero.
        if (std::isunordered(m_float, operand))
            m_floatStatus = kFloatBelow | kFloatEqual;
        else
            m_floatStatus = m_float < operand ? kFloatBelow : m_float == operand ? kFloatEqual : 0;
        return;
    }
    ThrowUnknownInstruction();
}

void CInterpreter::Call(uint32_t address)
{
    // The unsigned difference wraps for addresses below the gates: 0x10000 gives 0x10010000, too
    // large for a gate number, so one comparison covers both ends.
    if (address - kFirstGate >= m_gates.size())
    {
        Push(m_next);
        m_next = address;
        return;
    }

    // No return address is pushed for a gate, so ESP points at the argument pushed last. ESP stays
    // as it is, which leaves the arguments for the caller to remove. The deque keeps this
    // reference valid even if the gate adds another gate.
    const Gate& gate = m_gates[address - kFirstGate];
    std::array<uint32_t, kMaxArguments> arguments = {};
    for (uint32_t i = 0; i < gate.argumentCount; ++i)
        arguments[i] = LoadWord(Access(m_registers[ESP] + i * kWordSize, kWordSize));
    m_registers[EAX] = gate.call(std::span(arguments).first(gate.argumentCount));
}

bool CInterpreter::Holds(uint8_t condition) const
{
    switch (static_cast<Condition>(condition))
    {
    case Condition::E:
        return m_order == 0;
    case Condition::NE:
        return m_order != 0;
    case Condition::L:
        return m_order < 0;
    case Condition::GE:
        return m_order >= 0;
    case Condition::LE:
        return m_order <= 0;
    case Condition::G:
        return m_order > 0;
    }
    ThrowUnknownInstruction();
}

void CInterpreter::ThrowUnknownInstruction() const
{
    // m_next has already passed the bytes fetched so far, hence the "before" in the message.
    throw CFatalError(Format("unknown instruction before 0x%08X", m_next));
}

} // namespace script
