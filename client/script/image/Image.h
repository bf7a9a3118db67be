#pragma once

#include "client/script/image/RelocTable.h"
#include "client/script/Signature.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace script
{

struct FunctionEntry
{
    std::string name;
    Signature signature;
    uint32_t codeOffset = 0;
};

/// The data-area offsets of the hidden variables that the loader fills.
struct HiddenOffsets
{
    uint32_t floatUnit = 0;
    uint32_t trueText = 0;
    uint32_t falseText = 0;
    uint32_t convBuffer = 0;
};

/// A compiled script before relocation: what the compiler makes and what a ".mcf" file stores.
struct Image
{
    CRelocTable fixups;
    uint32_t dataSize = 0;
    std::vector<uint8_t> constants;
    /// 32-bit x86 code; the top-level statements start at offset 0.
    std::vector<uint8_t> code;
    std::vector<FunctionEntry> functions;
    HiddenOffsets hidden;
};

/// Ends a function's name in a stored image.
inline constexpr char kImageNameEnd = '\n';

/// Turns a plain image into the bytes of its file, and back: each whole 32-bit word is combined with the script key of
/// the installation, and the last one to three bytes stay as they are.
void ScrambleImage(std::span<uint8_t> bytes);

/// Reads an unscrambled image; gives nothing when a count, size or offset is out of bounds.
std::optional<Image> ReadImage(std::span<const uint8_t> bytes);

} // namespace script
