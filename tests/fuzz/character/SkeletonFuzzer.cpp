/*
 * Reads the input as a binary skeleton and again as a keyed text one, and runs each that loads
 * through one step of the mixer.
 */
#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniMixer.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "common/base/Installation.h"
#include "common/base/TextTokenizer.h"

#include <vector>

namespace
{
/// A skeleton that loads must be safe to build and blend, whatever its numbers.
void Animate(const CY3DChrModelDesc& description)
{
    const int count = description.GetSkeletonCount();
    const auto bones = description.BuildBones();
    // At least one holder, so that data() points at an element even when the description names
    // none.
    std::vector<Y3DAniHolder> holders(static_cast<size_t>(std::max(description.GetHolderCount(), 1)));
    // Declared after the bones and holders whose pointers it is given, so it is destroyed before
    // them.
    CY3DAniMixer mixer;
    if (mixer.Init(bones.get(), description.GetInverseBindMatrices().data(), holders.data(), nullptr, count,
                   description.GetHolderCount()))
        mixer.Step();
    // Unlinks the bones one by one while the array that owns them still exists.
    for (int bone = 0; bone < count; ++bone)
        bones[bone].Unlink();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteView file(data, size);
    CY3DChrModelDesc binary;
    if (binary.ReadSkeleton(file))
        Animate(binary);

    CTextTokenizer tokens;
    CY3DChrModelDesc keyed;
    if (tokens.OpenBytes(Bytes(file.begin(), file.end()), kInstallation.textKey) && keyed.ReadSkeletonKey(tokens))
        Animate(keyed);
    return 0;
}
