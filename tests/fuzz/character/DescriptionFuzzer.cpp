/*
 * Loads the input as a text description and builds its bones, provided there is a bone 0 to
 * unlink.
 */
#include "client/engine/character/core/ChrModelDesc.h"
#include "common/base/Installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CY3DChrModelDesc description;
    if (description.LoadText(Bytes(data, data + size), kInstallation.textKey, "") && description.GetSkeletonCount() > 0)
        description.BuildBones()[0].Unlink();
    return 0;
}
