#include "tests/system/damage/DamagedInstall.h"

#include "common/base/File.h"
#include "tests/support/Environment.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace test
{
namespace
{
constexpr size_t kHeadBytes = 6;
constexpr int kFlippedBits = 12;
} // namespace

std::string_view DamageName(Damage damage)
{
    switch (damage)
    {
    case Damage::Missing:
        return "missing";
    case Damage::Empty:
        return "empty";
    case Damage::CutInHead:
        return "cut in the head";
    case Damage::CutInMiddle:
        return "cut in the middle";
    case Damage::OneByteShort:
        return "one byte short";
    case Damage::BitFlips:
        return "bit-flipped";
    }
    return "?";
}

std::optional<Bytes> Damaged(ByteView original, Damage damage, uint32_t seed)
{
    Bytes bytes(original.begin(), original.end());
    switch (damage)
    {
    case Damage::Missing:
        return std::nullopt;
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::CutInHead:
        bytes.resize(std::min(kHeadBytes, bytes.size() / 2));
        break;
    case Damage::CutInMiddle:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::OneByteShort:
        bytes.resize(bytes.empty() ? 0 : bytes.size() - 1);
        break;
    case Damage::BitFlips:
        if (!bytes.empty())
        {
            std::mt19937 random(seed);
            std::uniform_int_distribution<size_t> at(0, bytes.size() * 8 - 1);
            for (int bit = 0; bit < kFlippedBits; ++bit)
            {
                const size_t position = at(random);
                bytes[position / 8] ^= static_cast<uint8_t>(1u << (position % 8));
            }
        }
        break;
    }
    return bytes;
}

bool CDamagedInstall::Damage(std::string_view relativePath, test::Damage damage, uint32_t seed)
{
    const std::optional<Bytes> original = ReadWholeFile(SampleInstall(relativePath));
    if (!original)
        return false;
    const std::string path = Path(relativePath);
    // Unlinked first: writing through the link would damage the shared file.
    if (!RemoveFile(path))
        throw std::runtime_error("cannot remove " + path);
    if (const std::optional<Bytes> bytes = Damaged(*original, damage, seed); bytes && !WriteWholeFile(path, *bytes))
        throw std::runtime_error("cannot write " + path);
    return true;
}
} // namespace test
