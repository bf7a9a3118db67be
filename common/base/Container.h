#pragma once

// The ".gsf" container of the data tables: a header block with its length, the unpacked size, and the contents,
// scrambled with one key row and then compressed.

#include "common/base/PacketScrambler.h"

#include <optional>

constexpr KeyRow kItemTableRow{3, 4}; ///< Items, item extensions, combinations and compensations.
constexpr KeyRow kSkillTableRow{3, 3};
constexpr KeyRow kMonsterTableRow{3, 2};
constexpr KeyRow kMineralVeinRow{0, 3};
constexpr KeyRow kWordFilterRow{0, 1};

/// Room for a full table of the largest records, which is 65536 items.
constexpr size_t kMaxContainerContents = size_t{64} << 20;

/// Nothing if the file is damaged, or if its body does not expand to exactly the size that it states.
std::optional<Bytes> UnpackContainer(ByteView file, KeyRow row);
std::optional<Bytes> LoadContainer(std::string_view path, KeyRow row);

/// Readers skip `header`.
Bytes PackContainer(ByteView contents, KeyRow row, ByteView header = {});
