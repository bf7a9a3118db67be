/*
 * Compiles arbitrary text, then writes, scrambles, reloads and briefly runs the image that
 * results.
 */
#include "client/script/compiler/Compiler.h"
#include "client/script/Script.h"
#include "tests/fuzz/script/RunBriefly.h"
#include "tools/sample/writers/ScriptImageWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScriptSetErrorHandler([](const char*) {});
    try
    {
        if (const auto image = script::Compile(AsText({data, size})))
        {
            // Whatever the compiler makes, the loader must accept.
            Bytes file = sample::WriteScriptImage(*image);
            script::ScrambleImage(file);
            // An image that the loader refuses makes value() throw std::bad_optional_access, which
            // the handler for CFatalError lets through as a crash.
            test::RunBriefly(script::ReadImage(file).value());
        }
    }
    catch (const script::CFatalError&)
    {
    }
    return 0;
}
