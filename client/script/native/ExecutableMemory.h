#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace script
{

struct ExecutableMemoryDeleter
{
    void operator()(uint8_t* memory) const;
};

using ExecutableMemory = std::unique_ptr<uint8_t[], ExecutableMemoryDeleter>;

/// Whole pages, zero-filled, writable and executable. Throws std::bad_alloc.
ExecutableMemory AllocateExecutableMemory(size_t size);

/// To be called between writing code and running it.
void FlushCodeCache();

} // namespace script
