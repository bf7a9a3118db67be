#pragma once

// What a long test keeps alive, grouped by the stack that made it, so that a count that grows can be traced to where
// the kept things come from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace test
{
/// Deep enough to pass the font library's and the widgets' own calls and reach the window or overlay that asked for a
/// text.
inline constexpr int kCensusDepth = 16;

/// The return addresses of the calls that made something, innermost first; zero past the outermost.
using MakerStack = std::array<uintptr_t, kCensusDepth>;

/// Memory that the counted heap does not see, so that holding one census does not change the next.
template <class T>
struct UncountedAllocator
{
    using value_type = T;

    UncountedAllocator() = default;
    template <class U>
    UncountedAllocator(const UncountedAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (void* memory = std::malloc(count * sizeof(T)))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* memory, size_t) noexcept { std::free(memory); }

    template <class U>
    bool operator==(const UncountedAllocator<U>&) const noexcept
    {
        return true;
    }
};

/// Live things of one kind and shape that the same stack made.
struct CensusGroup
{
    const char* kind = "";
    /// Two numbers of the shape, such as a texture's width and height; zero where there are none.
    uint32_t first = 0;
    uint32_t second = 0;
    MakerStack stack{};
    int64_t count = 0;
    int64_t bytes = 0;
};

using Census = std::vector<CensusGroup, UncountedAllocator<CensusGroup>>;

/// Merges the entries that share kind, shape and stack.
Census Grouped(Census entries);

/// The groups of `later` that hold more than the same group of `earlier`, as differences: most bytes first, then the
/// largest count.
Census GrowthBetween(const Census& earlier, const Census& later);

/// Drops from `more` and `fewer`, two growths of opposite direction between the same censuses, each pair of groups
/// that is one thing made through another caller: of the same kind, shape, count and bytes, and made by the same
/// `sharedCalls` innermost calls. Gives the number of pairs dropped.
size_t DropMoves(Census& more, Census& fewer, size_t sharedCalls);
} // namespace test
