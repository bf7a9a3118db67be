/*
 * Gives the patch list reader arbitrary bytes and ignores its result.
 */
#include "login/format/PatchList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadPatchInfo({data, size});
    return 0;
}
