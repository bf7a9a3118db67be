#pragma once

// The process's committed private memory by what holds it, from the system's table of its virtual memory: so that a
// growth of the private bytes can be told apart as the heaps', the thread stacks' or the regions that code reserved by
// itself.

#include <cstdint>
#include <map>
#include <vector>

namespace bench
{
/// A region that the system gave out in one piece, outside every heap and stack.
struct Allocation
{
    int64_t committed = 0;
    /// The module that asked for it, when the allocation was watched; otherwise empty.
    const char* maker = "";
};

/// One heap of the process.
struct HeapUse
{
    /// "process" for the process's heap, "C runtime" for the one behind malloc and operator new, else "other".
    const char* name = "";
    int64_t committed = 0;
    int64_t blocks = 0;
    /// The free room among the blocks: in all, in holes of 64 KiB or more, and the largest hole.
    int64_t free = 0;
    int64_t freeInLargeHoles = 0;
    int64_t largestHole = 0;
    /// Whether the heap keeps its small blocks apart by size, in the low-fragmentation mode.
    bool lowFragmentation = false;
};

struct PrivateMemory
{
    /// The committed regions of every heap: the blocks in use, what each heap keeps for them and its free space.
    int64_t heaps = 0;
    /// The blocks in use in every heap.
    int64_t heapBlocks = 0;
    /// Each heap, in the order of the system's list.
    std::vector<HeapUse> eachHeap;
    int64_t stacks = 0;
    int64_t others = 0;
    /// The others, by their base.
    std::map<uintptr_t, Allocation> allocations;
};

PrivateMemory TakePrivateMemory();

/// The pages of the working set that lie in the regions of the process's table of its virtual memory, by kind of
/// region. The working set counts more: under Wine, the pages of the system's own libraries and of what they allocate
/// beneath the process's table, which the software renderer's storage is among.
struct ResidentPages
{
    int64_t privateBytes = 0; ///< In the process's private memory: its heaps, stacks and the regions made otherwise.
    int64_t imageBytes = 0;   ///< In the images of its modules.
    int64_t mappedBytes = 0;  ///< In views of files and of shared sections.
};

ResidentPages TakeResidentPages();

/// From now on notes the module that reserves each region through the system's virtual memory calls, as the modules
/// loaded now import them.
void WatchAllocations();
} // namespace bench
