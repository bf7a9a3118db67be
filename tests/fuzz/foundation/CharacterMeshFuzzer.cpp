/*
 * Hands the same bytes to three independent readers and drops the results; only crashes and
 * sanitizer reports count.
 */
#include "client/engine/character/format/AttachmentMeshFile.h"
#include "client/engine/character/format/RawTexture.h"
#include "client/engine/character/format/SkinPartFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadSkinPartFile({data, size});
    ReadAttachmentMeshFile({data, size});
    ReadRawTexture({data, size});
    return 0;
}
