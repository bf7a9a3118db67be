/*
 * Merges, compares and pairs census groups, whose identity is kind, two shape numbers and maker
 * stack. Grouped sorts by that key and folds equal neighbours together. GrowthBetween searches its
 * earlier census by the same order, so that one must come from Grouped or be sorted alike.
 * DropMoves then works on two growths and ignores the outer callers.
 */
#include "tests/support/heap/Census.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace test
{
namespace
{
bool SameKey(const CensusGroup& left, const CensusGroup& right)
{
    return std::strcmp(left.kind, right.kind) == 0 && left.first == right.first && left.second == right.second &&
           left.stack == right.stack;
}

// Must agree with SameKey: two groups are the same exactly when neither comes before the other.
// Kinds are compared as text, since equal names may lie at different addresses.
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
        // The first group not before this one is either its match or proof that there is none.
        const auto before = std::ranges::lower_bound(earlier, group, KeyBefore);
        const bool known = before != earlier.end() && SameKey(*before, group);
        CensusGroup difference = group;
        difference.count -= known ? before->count : 0;
        difference.bytes -= known ? before->bytes : 0;
        // Either growth is enough, so the other difference may be negative. Going from 3 blocks of
        // 300 bytes to 5 of 500 gives 2 and 200.
        if (difference.count > 0 || difference.bytes > 0)
            growth.push_back(difference);
    }
    std::ranges::sort(growth, [](const CensusGroup& left, const CensusGroup& right) {
        return std::tie(right.bytes, right.count) < std::tie(left.bytes, left.count);
    });
    return growth;
}

size_t DropMoves(Census& more, Census& fewer, size_t sharedCalls)
{
    // Keeps the stack comparison inside the array when more calls are asked for than a stack
    // holds.
    const size_t calls = std::min(sharedCalls, static_cast<size_t>(kCensusDepth));
    const auto sameThing = [calls](const CensusGroup& left, const CensusGroup& right) {
        return std::strcmp(left.kind, right.kind) == 0 && left.first == right.first && left.second == right.second &&
               left.count == right.count && left.bytes == right.bytes &&
               std::equal(left.stack.begin(), left.stack.begin() + static_cast<std::ptrdiff_t>(calls),
                          right.stack.begin());
    };
    // Each group of `fewer` can cancel just one of `more`, so duplicates pair off one to one.
    std::vector<bool> matched(fewer.size());
    size_t dropped = 0;
    std::erase_if(more, [&](const CensusGroup& group) {
        for (size_t at = 0; at < fewer.size(); ++at)
        {
            if (!matched[at] && sameThing(group, fewer[at]))
            {
                matched[at] = true;
                ++dropped;
                return true;
            }
        }
        return false;
    });
    size_t at = 0;
    std::erase_if(fewer, [&](const CensusGroup&) { return matched[at++]; });
    return dropped;
}
} // namespace test
