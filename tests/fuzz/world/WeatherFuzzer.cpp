/*
 * Parses the bytes as a weather table, blending two entries halfway, then as a kind list.
 */
#include "client/engine/world/format/WeatherTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto file = ParseWeatherFile({data, size}))
        BlendWeather(file->table[0], file->table[1], 0.5f);
    ParseWeatherKindList({reinterpret_cast<const char*>(data), size});
    return 0;
}
