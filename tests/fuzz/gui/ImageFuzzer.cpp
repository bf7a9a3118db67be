/*
 * Feeds the same bytes to two image readers, ignoring their results.
 */
#include "client/gui/format/GUIImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadVxiImage({data, size});
    ReadBmpImage({data, size});
    return 0;
}
