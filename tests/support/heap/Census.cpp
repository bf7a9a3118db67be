#include "tests/support/heap/Census.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace test
{
namespace
{
bool SameKey(const CensusGroup& left, const CensusGroup& right)
{
    return std::strcmp(left.kind, right.kind) == 0 && left.first == right.first && left.second == right.second &&
           left.stack == right.stack;
}

bool KeyBefore(const CensusGroup& left, const CensusGroup& right)
{
    if (const int kind = std::strcmp(left.kind, right.kind); kind != 0)
        return kind < 0;
    return std::tie(left.first, left.second, left.stack) < std::tie(right.first, right.second, right.stack);
}
} // namespace

Census Grouped(Census entries)
{
    std::ranges::sort(entries, KeyBefore);
    Census groups;
    for (const CensusGroup& entry : entries)
    {
        if (!groups.empty() && SameKey(groups.back(), entry))
        {
            groups.back().count += entry.count;
            groups.back().bytes += entry.bytes;
        }
        else
        {
            groups.push_back(entry);
        }
    }
    return groups;
}

Census GrowthBetween(const Census& earlier, const Census& later)
{
    Census growth;
    for (const CensusGroup& group : later)
    {
        const auto before = std::ranges::lower_bound(earlier, group, KeyBefore);
        const bool known = before != earlier.end() && SameKey(*before, group);
        CensusGroup difference = group;
        difference.count -= known ? before->count : 0;
        difference.bytes -= known ? before->bytes : 0;
        if (difference.count > 0 || difference.bytes > 0)
            growth.push_back(difference);
    }
    std::ranges::sort(growth, [](const CensusGroup& left, const CensusGroup& right) {
        return std::tie(right.bytes, right.count) < std::tie(left.bytes, left.count);
    });
    return growth;
}
} // namespace test
