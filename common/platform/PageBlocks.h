#pragma once

// Large blocks with pages of their own. A heap keeps the room of a large block that is freed among its small ones, and
// the small blocks asked for next take parts of it, so that a later large block finds no room and the heap commits
// more: loads that free large blocks and ask for others of other sizes, as every zone change does, make a process
// commit ever more room that it no longer uses. A block with pages of its own gives them back when it is freed, and
// no small block ever lies between them. Any thread.

#include <cstddef>

namespace page_blocks
{
/// The blocks from this size up are worth pages of their own.
inline constexpr size_t kSmallest = 64 * 1024;

/// A block of at least `size` bytes, aligned as operator new aligns; null when the system gives no pages or the
/// blocks alive are too many to be told apart.
void* Allocate(size_t size);

/// The size that the block was asked for; zero for a block that did not come from Allocate or was freed.
size_t SizeOf(const void* block);

/// Gives the pages of a block from Allocate back; any other block is left alone.
void Free(void* block);

/// The blocks alive and their sizes as asked for.
struct Use
{
    size_t blocks = 0;
    size_t bytes = 0;
};
Use CurrentUse();
} // namespace page_blocks
