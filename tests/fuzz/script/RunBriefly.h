#pragma once

#include "client/script/Diagnostics.h"
#include "client/script/runtime/Interpreter.h"
#include "client/script/runtime/VirtualMachine.h"

#include <cstring>

namespace test
{
/// Binds every function of the image to a native that reads its texts, and interprets the start of the script.
inline void RunBriefly(const script::Image& image)
{
    const auto readTexts = [](std::span<const script::Value> arguments) {
        script::Value result;
        for (const script::Value& argument : arguments)
            result.word += static_cast<uint32_t>(std::strlen(argument.text));
        return result;
    };

    try
    {
        CVirtualMachine machine(image, std::make_unique<script::CInterpreter>(5000));
        for (const script::FunctionEntry& function : image.functions)
            machine.RegisterFunction({function.signature, readTexts}, function.name);
        machine.Execute();
    }
    catch (const script::CFatalError&)
    {
    }
}
} // namespace test
