/*
 * Gives the camera script parser arbitrary bytes and ignores its result.
 */
#include "client/engine/world/format/CameraScriptFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseCameraScript({data, size});
    return 0;
}
