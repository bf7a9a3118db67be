/*
 * Loads arbitrary bytes as a script image and briefly runs what loads.
 */
#include "client/script/Script.h"
#include "tests/fuzz/script/RunBriefly.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScriptSetErrorHandler([](const char*) {});
    std::vector<uint8_t> bytes(data, data + size);
    // The input is plain, while ReadImage takes scrambled images.
    script::ScrambleImage(bytes);
    if (const auto image = script::ReadImage(bytes))
        test::RunBriefly(*image);
    return 0;
}
