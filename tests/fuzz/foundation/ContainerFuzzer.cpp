/*
 * Unpacks the input as it is, then aborts unless packing and unpacking returns the same bytes.
 */
#include "common/base/Container.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteView input(data, size);
    UnpackContainer(input, kItemTableRow);

    if (UnpackContainer(PackContainer(input, kSkillTableRow), kSkillTableRow) != ToBytes(input))
        std::abort();
    return 0;
}
