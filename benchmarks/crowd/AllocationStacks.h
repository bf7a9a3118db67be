#pragma once

// The stacks that ask for heap blocks during the counted frames, tallied in a table outside the counted heap, so that a
// frame's allocations can be traced to the code that makes them.

namespace bench
{
/// Keeps the stack of the call that asks for a block. Called from inside operator new, through the heap counter's
/// observer: it does not allocate.
void TallyAllocatingStack();

/// Prints the `groups` stacks that asked most often, each with its count divided by `frames`, largest first.
void PrintAllocatingStacks(int groups, double frames);
} // namespace bench
