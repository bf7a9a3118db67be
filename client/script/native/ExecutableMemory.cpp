#include "client/script/native/ExecutableMemory.h"

#include "common/platform/Win32.h"

#include <new>

namespace script
{

void ExecutableMemoryDeleter::operator()(uint8_t* memory) const
{
    VirtualFree(memory, 0, MEM_RELEASE);
}

ExecutableMemory AllocateExecutableMemory(size_t size)
{
    void* memory = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    if (!memory)
        throw std::bad_alloc();
    return ExecutableMemory(static_cast<uint8_t*>(memory));
}

void FlushCodeCache()
{
    FlushInstructionCache(GetCurrentProcess(), nullptr, 0);
}

} // namespace script
