#include "client/script/native/NativeProcessor.h"

#include "client/script/image/Abi.h"
#include "client/script/image/Word.h"

#include <algorithm>
#include <utility>

namespace script
{
namespace
{

constexpr size_t kPageSize = 4096;

// clang-format off
constexpr uint8_t kThunk[] = {
    0x51,                   // PUSH ECX
    0x52,                   // PUSH EDX
    0x8D, 0x44, 0x24, 0x0C, // LEA EAX, [ESP + 12]
    0x50,                   // PUSH EAX            the arguments
    0x68, 0, 0, 0, 0,       // PUSH gate
    0xB8, 0, 0, 0, 0,       // MOV EAX, EnterGate
    0xFF, 0xD0,             // CALL EAX
    0x83, 0xC4, 0x08,       // ADD ESP, 8
    0x5A,                   // POP EDX
    0x59,                   // POP ECX
    0xC3,                   // RET
};
// clang-format on
constexpr size_t kThunkGateOffset = 8;
constexpr size_t kThunkEntryOffset = 13;

/// Windows grows a stack one page at a time, and a script's frame can step over several. Entering a function with a
/// frame this large makes the compiler touch them all.
[[gnu::noinline]] void CommitStack()
{
    uint8_t room[kStackSize];
    asm volatile("" : : "r"(room) : "memory");
}

// No exception can unwind through compiled code, which has no unwind tables. So it is caught on the near side of the
// gate, and AbandonCode drops the frames between there and CallCode, none of which owns anything.

/// Calls the code, keeping the registers that cdecl preserves, and returns its EAX. Notes where it saved them.
[[gnu::naked, gnu::noipa]] uint32_t CallCode(uint32_t /*address*/, void** /*savedRegisters*/)
{
    asm(R"(
        mov 4(%esp), %eax
        mov 8(%esp), %ecx
        push %ebp; push %ebx; push %esi; push %edi
        mov %esp, (%ecx)
        call *%eax
        pop %edi; pop %esi; pop %ebx; pop %ebp
        ret)");
}

/// Returns from the CallCode that is under way.
[[gnu::naked, gnu::noipa]] void AbandonCode(void* /*savedRegisters*/)
{
    asm(R"(
        mov 4(%esp), %esp
        pop %edi; pop %esi; pop %ebx; pop %ebp
        ret)");
}

} // namespace

std::unique_ptr<IProcessor> MakeProcessor()
{
    return std::make_unique<CNativeProcessor>();
}

Region CNativeProcessor::Allocate(size_t size)
{
    return m_memory.Map({m_blocks.emplace_back(AllocateExecutableMemory(size)).get(), size});
}

uint32_t CNativeProcessor::AddGate(Gate gate)
{
    if (m_thunkRoom.bytes.size() < sizeof kThunk)
        m_thunkRoom = Allocate(kPageSize);
    const Region thunk = m_thunkRoom.Part(0, sizeof kThunk);
    m_thunkRoom = m_thunkRoom.Part(sizeof kThunk, m_thunkRoom.bytes.size() - sizeof kThunk);

    const BoundGate& bound = m_gates.emplace_back(BoundGate{*this, std::move(gate)});
    std::copy(std::begin(kThunk), std::end(kThunk), thunk.bytes.begin());
    StoreWord(&thunk.bytes[kThunkGateOffset], reinterpret_cast<uintptr_t>(&bound));
    StoreWord(&thunk.bytes[kThunkEntryOffset], reinterpret_cast<uintptr_t>(&EnterGate));
    return thunk.address;
}

uint32_t CNativeProcessor::Run(uint32_t address)
{
    FlushCodeCache();
    CommitStack();
    const uint32_t result = CallCode(address, &m_savedRegisters);
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return result;
}

[[gnu::force_align_arg_pointer]] uint32_t CNativeProcessor::EnterGate(const BoundGate* bound, const uint32_t* arguments)
{
    const uint32_t result = bound->processor.TryGate(bound->gate, arguments);
    if (bound->processor.m_failure)
        AbandonCode(bound->processor.m_savedRegisters);
    return result;
}

[[gnu::noinline]] uint32_t CNativeProcessor::TryGate(const Gate& gate, const uint32_t* arguments) noexcept
{
    try
    {
        return gate.call({arguments, gate.argumentCount});
    }
    catch (...)
    {
        m_failure = std::current_exception();
        return 0;
    }
}

} // namespace script
