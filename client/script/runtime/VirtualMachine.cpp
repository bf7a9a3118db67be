/*
 * Loads a compiled image into a processor, links it with built-in routines and native functions,
 * and runs it. The constructor lays out data, constants and code, relocates the code and indexes
 * the functions by name. RegisterFunction then overwrites the NOPs of a matching stub with a call
 * to a gate, and that gate leads to CallNative, which converts words to values and back. A native
 * has to be registered before Execute runs code that calls it.
 */
#include "client/script/runtime/VirtualMachine.h"

#include "client/script/Diagnostics.h"
#include "client/script/image/Word.h"
#include "client/script/image/X86.h"
#include "client/script/Messages.h"
#include "client/script/runtime/Routines.h"
#include "common/base/ByteWriter.h"

#include <algorithm>
#include <cstring>

using namespace script;

namespace
{

/// The two texts of a bool, then the buffer of every number-to-text conversion.
constexpr char kBuiltinTexts[32] = "true\0false";
// "true" takes 5 bytes with its zero and "false" takes 6, so the second text starts at 5 and the
// buffer at 11, with 21 bytes left for it.
constexpr uint32_t kFalseTextOffset = 5;
constexpr uint32_t kConvBufferOffset = 11;

void RaiseFault(Fault fault, int line)
{
    switch (fault)
    {
    case Fault::DivisionByZero:
        throw CFatalError(line, "division by zero");
    case Fault::DivisionOverflow:
        throw CFatalError(line, "division overflow");
    default:
        throw CFatalError(line, "array index out of range");
    }
}

/// The script pushed its first argument first. Pushing them all again, the last one first, gives the cdecl order.
Bytes StubPatch(size_t argumentCount, uint32_t patchAddress, uint32_t target)
{
    CByteWriter patch;
    for (size_t i = 0; i < argumentCount; ++i)
    {
        // The arguments are addressed from EBP, so the pushes do not shift them. The lowest offset
        // holds the last argument, which goes first.
        patch.U8(opcode::kIndirect).U8(ModRm(Mode::ByteOffset, digit::kPush, EBP));
        patch.U8(static_cast<uint8_t>(kLastArgumentOffset + i * kWordSize));
    }
    // A CALL counts from its own end, which is also the end of the patch. Two arguments take 2 * 3
    // + 5 = 11 bytes, and StubPatchSize has to agree with that.
    patch.U8(opcode::kCall).U32(target - patchAddress - static_cast<uint32_t>(StubPatchSize(argumentCount)));
    return patch.Take();
}

} // namespace

CVirtualMachine::CVirtualMachine(const Image& image, std::unique_ptr<IProcessor> processor)
    : m_processor(std::move(processor)), m_strings(m_processor->Memory())
{
    const Region texts = m_processor->Allocate(sizeof kBuiltinTexts);
    // Being a single block and the last one allocated here, this is the newest block that
    // CInterpreter::Access tries first, for data, constants and code alike.
    const Region block = m_processor->Allocate(image.dataSize + image.constants.size() + image.code.size());
    const Region data = block.Part(0, image.dataSize);
    const Region constants = block.Part(image.dataSize, image.constants.size());
    m_code = block.Part(image.dataSize + image.constants.size(), image.code.size());

    std::copy(image.constants.begin(), image.constants.end(), constants.bytes.begin());
    std::copy(image.code.begin(), image.code.end(), m_code.bytes.begin());
    // Works on the copy, so the image stays unchanged. The routines get their gates first, because
    // the code is patched with their addresses.
    image.fixups.Relocate(m_code.bytes, data.address, constants.address, AddRoutines(*m_processor, m_strings));
    InitBuiltinData(data.bytes, image.hidden, texts);

    for (const FunctionEntry& function : image.functions)
        m_functions.emplace(function.name, function);
    // For an image without this function FindNativeStub would throw, so the handler is bound only
    // when the function is there.
    if (m_functions.contains(kFaultFunction))
        RegisterFunction(MakeNative(std::function(RaiseFault)), kFaultFunction);
}

void CVirtualMachine::InitBuiltinData(std::span<uint8_t> data, const HiddenOffsets& hidden, Region texts)
{
    std::memcpy(texts.bytes.data(), kBuiltinTexts, sizeof kBuiltinTexts);
    StoreWord(&data[hidden.floatUnit], std::bit_cast<uint32_t>(1.0f));
    StoreWord(&data[hidden.trueText], texts.address);
    StoreWord(&data[hidden.falseText], texts.address + kFalseTextOffset);
    StoreWord(&data[hidden.convBuffer], texts.address + kConvBufferOffset);
}

const FunctionEntry& CVirtualMachine::FindNativeStub(Signature signature, std::string_view name) const
{
    // Overloads share a name, so the signature picks among them.
    for (auto [entry, end] = m_functions.equal_range(name); entry != end; ++entry)
    {
        if (entry->second.signature.Matches(signature))
            return entry->second;
    }
    throw CFatalError(message::kNativeNotFound + signature.Text(name));
}

void CVirtualMachine::RegisterFunction(NativeFunction function, std::string_view name)
{
    const size_t argumentCount = function.signature.ArgumentCount();
    const size_t offset = FindNativeStub(function.signature, name).codeOffset + kStubPatchOffset;
    const size_t size = StubPatchSize(argumentCount);

    // A function with a body has no such run of NOPs, and neither has a stub that is already bound.
    const auto isNop = [](uint8_t byte) { return byte == opcode::kNop; };
    // The bounds test has to come first, as subspan must not reach past the code.
    if (offset + size > m_code.bytes.size() || !std::ranges::all_of(m_code.bytes.subspan(offset, size), isNop))
        return ReportSystemError("RegisterFunction Error!!( at CVirtualMachine::RegisterFunction )");

    const Region room = m_code.Part(offset, size);
    // The gate keeps a pointer to this object, which therefore must stay in place as long as the
    // code can run.
    const uint32_t gate =
        m_processor->AddGate({argumentCount, std::bind_front(&CVirtualMachine::CallNative, this, std::move(function))});
    const auto patch = StubPatch(argumentCount, room.address, gate);
    std::copy(patch.begin(), patch.end(), room.bytes.begin());
}

uint32_t CVirtualMachine::CallNative(const NativeFunction& function, std::span<const uint32_t> words)
{
    CAddressSpace& memory = m_processor->Memory();
    std::array<Value, kMaxArguments> arguments;
    for (size_t i = 0; i < words.size(); ++i)
    {
        arguments[i].word = words[i];
        if (function.signature.Argument(i) == Type::String)
        {
            // The native may count on the text until the script is closed.
            m_strings.Pin(words[i]);
            // The native gets a pointer straight into the script's memory; Text has checked that a
            // zero byte ends it.
            arguments[i].text = memory.Text(words[i]).data();
        }
    }

    const Value result = function.call(std::span(arguments).first(words.size()));
    if (function.signature.Result() != Type::String)
        return result.word;

    const std::string_view text = result.text;
    // The script gets a copy of its own, left unpinned so that it can free it like its other
    // strings.
    const uint32_t copy = m_strings.Allocate(text.size() + 1);
    memory.WriteText(copy, text);
    return copy;
}

int CVirtualMachine::Execute()
{
    // The run starts at the first byte of the code, so the image must have its entry point there.
    return static_cast<int>(m_processor->Run(m_code.address));
}
