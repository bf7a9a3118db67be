/*
 * Implements the runtime routines that compiled code calls for number conversion, string handling
 * and allocation. AddRoutines binds each row of kRoutines to the address space and the string heap
 * and registers it as a gate; the table it returns holds the gate addresses by routine number. The
 * functions receive raw stack words, the first argument first, and return the word that becomes
 * EAX.
 */
#include "client/script/runtime/Routines.h"

#include "client/script/runtime/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace script
{
namespace
{

using Arguments = std::span<const uint32_t>;

uint32_t Itoa(CAddressSpace& memory, CStringHeap&, Arguments arguments)
{
    const uint32_t buffer = arguments[1];
    // The clamp is unsigned, so a negative radix becomes 36.
    const auto radix = static_cast<int>(std::clamp(arguments[2], 2u, 36u));
    // Holds the longest case, INT32_MIN in base 2: a minus sign and 32 digits. WriteText adds the
    // zero byte.
    char text[33];
    const char* end = std::to_chars(text, std::end(text), static_cast<int32_t>(arguments[0]), radix).ptr;
    memory.WriteText(buffer, {text, end});
    return buffer;
}

uint32_t Gcvt(CAddressSpace& memory, CStringHeap&, Arguments arguments)
{
    // The double takes two words, the low one first.
    const auto value = std::bit_cast<double>(uint64_t{arguments[1]} << 32 | arguments[0]);
    const uint32_t buffer = arguments[3];
    memory.WriteText(buffer, FloatToText(value, static_cast<int>(arguments[2])));
    return buffer;
}

uint32_t Malloc(CAddressSpace&, CStringHeap& strings, Arguments arguments)
{
    return strings.Allocate(arguments[0]);
}

uint32_t Free(CAddressSpace&, CStringHeap& strings, Arguments arguments)
{
    strings.Free(arguments[0]);
    return 0;
}

uint32_t Strcpy(CAddressSpace& memory, CStringHeap&, Arguments arguments)
{
    memory.WriteText(arguments[0], memory.Text(arguments[1]));
    return arguments[0];
}

uint32_t Strcmp(CAddressSpace& memory, CStringHeap&, Arguments arguments)
{
    // A smaller first text gives -1, which the code receives as 0xFFFFFFFF.
    return static_cast<uint32_t>(std::clamp(memory.Text(arguments[0]).compare(memory.Text(arguments[1])), -1, 1));
}

uint32_t Strlen(CAddressSpace& memory, CStringHeap&, Arguments arguments)
{
    return static_cast<uint32_t>(memory.Text(arguments[0]).size());
}

/// Code calls these after each Malloc and Free, by when the heap has recorded the change itself.
uint32_t AlreadyTracked(CAddressSpace&, CStringHeap&, Arguments)
{
    return 0;
}

struct RoutineEntry
{
    Routine routine;
    // Counts words and not arguments: a double takes two, which is why Gcvt has 4.
    size_t argumentWords;
    uint32_t (*function)(CAddressSpace&, CStringHeap&, Arguments);
};

constexpr RoutineEntry kRoutines[kRoutineCount] = {
    {Routine::Itoa, 3, Itoa},
    {Routine::Gcvt, 4, Gcvt},
    {Routine::Malloc, 1, Malloc},
    {Routine::Free, 1, Free},
    {Routine::Strcpy, 2, Strcpy},
    {Routine::Strcmp, 2, Strcmp},
    {Routine::Strlen, 1, Strlen},
    {Routine::TrackString, 1, AlreadyTracked},
    {Routine::UntrackString, 1, AlreadyTracked},
};

} // namespace

RoutineAddresses AddRoutines(IProcessor& processor, CStringHeap& strings)
{
    RoutineAddresses addresses = {};
    for (const RoutineEntry& entry : kRoutines)
    {
        // Without std::ref the gate would keep its own copy of the address space and miss later
        // mappings. Both objects must therefore outlive the use of the gates.
        const auto call = std::bind_front(entry.function, std::ref(processor.Memory()), std::ref(strings));
        addresses[static_cast<size_t>(entry.routine)] = processor.AddGate({entry.argumentWords, call});
    }
    return addresses;
}

} // namespace script
