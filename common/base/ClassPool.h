#pragma once

#include <boost/pool/pool.hpp>

#include <cstddef>
#include <new>

/// The memory of one class's objects, taken from a pool of its own: objects made one after another lie side by side
/// whatever else is allocated between them, so that a pass over many of them touches few pages and cache lines. A
/// class takes it in with `GAME_CLASS_POOL(ClassName)` in its body; an object of a derived class of another size
/// comes from the heap. The pool keeps freed places for the next objects and lives as long as the process, so an
/// object may be deleted at any time, even while the process ends. Main thread only.
template <class T>
class CClassPool
{
public:
    static void* Allocate(std::size_t size)
    {
        // The pool's blocks come from `new[]`, which aligns them for any fundamental type.
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (size != sizeof(T))
            return ::operator new(size);
        if (void* memory = Pool().malloc())
            return memory;
        throw std::bad_alloc();
    }

    static void Free(void* memory, std::size_t size) noexcept
    {
        if (memory == nullptr)
            return;
        if (size != sizeof(T))
            ::operator delete(memory);
        else
            Pool().free(memory);
    }

private:
    static boost::pool<>& Pool()
    {
        // Never destroyed: objects of the class may outlive every other static.
        static auto* const pool = new boost::pool<>(sizeof(T), kFirstBlockObjects);
        return *pool;
    }

    static constexpr std::size_t kFirstBlockObjects = 32;
};

#define GAME_CLASS_POOL(ClassName)                                                                                     \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return CClassPool<ClassName>::Allocate(size);                                                                  \
    }                                                                                                                  \
    static void operator delete(void* memory, std::size_t size) noexcept                                               \
    {                                                                                                                  \
        CClassPool<ClassName>::Free(memory, size);                                                                     \
    }
