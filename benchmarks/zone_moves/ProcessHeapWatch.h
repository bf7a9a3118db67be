#pragma once

// The blocks asked of the process's own heap while a watch runs, and still in use when it ends, by the code that asked
// for them. The device keeps its copies of textures and buffers in that heap, and the system's libraries their own
// records, so a growth of its blocks over zone moves is told apart here as the client's or theirs.

#include <cstddef>

namespace bench
{
/// From now on notes each block that a module loaded now asks of the process's heap, and forgets it when it is freed.
/// Its own room is outside every heap, and given back by `EndProcessHeapWatch`.
void StartProcessHeapWatch();
/// Stops noting, prints the blocks still in use by where they were asked, the most bytes first, at most `groups` of
/// them, and gives the watch's room back.
void EndProcessHeapWatch(size_t groups);
} // namespace bench
