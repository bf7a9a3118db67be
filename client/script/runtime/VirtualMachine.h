#pragma once

#include "client/script/image/Image.h"
#include "client/script/NativeFunction.h"
#include "client/script/runtime/Processor.h"
#include "client/script/runtime/StringHeap.h"

#include <map>

/// One script in memory, relocated and ready to run: its data, constants and code in one block, its functions, and the
/// strings that it allocates. Fatal errors are thrown as script::CFatalError.
class CVirtualMachine
{
public:
    /// The image comes from script::Compile or script::ReadImage, which vouch for its bounds.
    explicit CVirtualMachine(const script::Image& image,
                             std::unique_ptr<script::IProcessor> processor = script::MakeProcessor());

    /// Patches a call of the function into the stub of the script's matching declaration.
    void RegisterFunction(script::NativeFunction function, std::string_view name);
    /// Runs the top-level code and returns what it leaves in EAX.
    int Execute();

    size_t LiveStringCount() const { return m_strings.Count(); }

private:
    void InitBuiltinData(std::span<uint8_t> data, const script::HiddenOffsets& hidden, script::Region texts);
    const script::FunctionEntry& FindNativeStub(script::Signature signature, std::string_view name) const;
    uint32_t CallNative(const script::NativeFunction& function, std::span<const uint32_t> words);

    std::unique_ptr<script::IProcessor> m_processor;
    script::CStringHeap m_strings;
    script::Region m_code;
    std::multimap<std::string, script::FunctionEntry, std::less<>> m_functions;
};
