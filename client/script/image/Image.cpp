#include "client/script/image/Image.h"

#include "client/script/image/Word.h"
#include "common/base/ByteReader.h"
#include "common/base/Installation.h"

#include <algorithm>

namespace script
{
namespace
{

constexpr size_t kMinFunctionSize = 1 + 2 * kWordSize;

FunctionEntry ReadFunction(CByteReader& in)
{
    FunctionEntry function;
    for (char next; (next = static_cast<char>(in.U8())) != kImageNameEnd && in.Ok();)
        function.name += next;
    function.signature = {in.U32()};
    function.codeOffset = in.U32();
    return function;
}

bool IsWithinBounds(const Image& image)
{
    const HiddenOffsets& hidden = image.hidden;
    const uint32_t lastHidden = std::max({hidden.floatUnit, hidden.trueText, hidden.falseText, hidden.convBuffer});
    const auto inCode = [&](const FunctionEntry& function) { return function.codeOffset < image.code.size(); };

    return image.dataSize <= kMaxDataSize && WordFits(lastHidden, image.dataSize) && !image.code.empty() &&
           image.fixups.Fits(image.code.size()) && std::ranges::all_of(image.functions, inCode);
}

} // namespace

void ScrambleImage(std::span<uint8_t> bytes)
{
    for (; bytes.size() >= kWordSize; bytes = bytes.subspan(kWordSize))
        StoreWord(bytes.data(), LoadWord(bytes.data()) ^ kInstallation.scriptKey);
}

std::optional<Image> ReadImage(std::span<const uint8_t> bytes)
{
    CByteReader in(bytes);
    Image image;
    image.fixups.Read(in);

    const auto [dataSize, constantSize, codeSize] = in.Array<uint32_t, 3>();
    image.dataSize = dataSize;
    image.constants = in.Vector<uint8_t>(constantSize);
    image.code = in.Vector<uint8_t>(codeSize);

    image.functions.resize(in.Count(in.I32(), kMinFunctionSize));
    for (FunctionEntry& function : image.functions)
        function = ReadFunction(in);
    image.hidden = in.Value<HiddenOffsets>();

    if (!in.Ok() || !IsWithinBounds(image))
        return std::nullopt;
    return image;
}

} // namespace script
