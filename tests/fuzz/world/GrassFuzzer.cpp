#include "client/engine/world/format/GrassTable.h"
#include "common/base/ByteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GrassTable table;
    table.Assign({data, size});

    // The first bytes also serve as a position to look up.
    CByteReader in({data, size});
    const float x = in.F32();
    [[maybe_unused]] volatile const uint8_t square = table.At(x, in.F32());
    return 0;
}
