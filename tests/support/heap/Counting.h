#pragma once

// For the allocator of the programs that count their heap.

#include <cstddef>

namespace test
{
/// A block made, with the size asked for; it tells the observer.
void CountAllocation(size_t size);
void CountRelease(size_t size);
} // namespace test
