// Any bytes as an option file: a whole record must come back unchanged from its own bytes.

#include "client/core/format/ClientOptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<ClientOptions> options = ParseClientOptions({data, size});
    if (!options)
    {
        if (size >= kClientOptionsSize)
            std::abort();
        return 0;
    }
    const std::array<uint8_t, kClientOptionsSize> bytes = SerializeClientOptions(*options);
    if (std::memcmp(bytes.data(), data, bytes.size()) != 0)
        std::abort();
    DeriveEffectSwitches(options->effectRelations);
    DeriveStatusEffectSwitches(options->statusEffectView);
    return 0;
}
