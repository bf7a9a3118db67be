#include "client/gamedata/status/Experience.h"

#include <algorithm>
#include <array>

namespace
{
/// Each level needs more than the one before, by a step that itself grows by 22 per cent.
constexpr auto kExperience = [] {
    std::array<uint64_t, kMaxCharacterLevel + 1> table{};
    double needed = 200;
    double step = 100;
    for (size_t level = 1; level < table.size(); ++level)
    {
        table[level] = static_cast<uint64_t>(needed + 0.5); // NOLINT(bugprone-incorrect-roundings): never negative
        needed += step;
        step *= 1.22;
    }
    return table;
}();
} // namespace

uint64_t GetExperienceToNextLevel(unsigned level)
{
    return kExperience[std::min(level, kMaxCharacterLevel)];
}
