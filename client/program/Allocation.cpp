// The client's operator new: its large blocks get pages of their own, so that what it commits no longer grows with
// every zone change. The array and nothrow forms end up here too.

#include "common/platform/PageBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <new>

void* operator new(size_t size)
{
    size = std::max<size_t>(size, 1);
    void* block = size >= page_blocks::kSmallest ? page_blocks::Allocate(size) : nullptr;
    if (!block && !(block = std::malloc(size)))
        throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept
{
    if (page_blocks::SizeOf(block))
        page_blocks::Free(block);
    else
        std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}
