#pragma once

// A private copy of the sample install in which one file at a time is damaged, for the client to start on.

#include "common/base/Bytes.h"
#include "tests/support/scenario/InstallCopy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace test
{
enum class Damage
{
    Missing,
    Empty,
    /// Only the first few bytes are left, which is inside the head of every format.
    CutInHead,
    CutInMiddle,
    OneByteShort,
    /// A seeded handful of bits flipped throughout the file.
    BitFlips,
};

std::string_view DamageName(Damage damage);

/// The file's bytes after the damage; nothing for a missing file.
std::optional<Bytes> Damaged(ByteView original, Damage damage, uint32_t seed);

/// A copy of the sample install (see `CInstallCopy`) in which a damaged file is always unlinked and written anew.
class CDamagedInstall : public CInstallCopy
{
public:
    /// Damages the file at the path relative to the install; false when the sample install lacks it.
    bool Damage(std::string_view relativePath, Damage damage, uint32_t seed);
};
} // namespace test
