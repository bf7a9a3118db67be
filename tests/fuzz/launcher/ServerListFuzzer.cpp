/*
 * Gives the server list parser arbitrary bytes and ignores its result.
 */
#include "login/format/ServerList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseServerList({data, size});
    return 0;
}
