#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include <array>
#include <bit>
#include <cstddef>
#include <utility>

namespace bench
{
/// Where `Method` stands in its interface's virtual table. With this compiler, a pointer to a virtual method starts
/// with the method's offset in the table plus 1.
template <auto Method>
size_t VirtualSlotIndex()
{
    return (std::bit_cast<std::array<size_t, 2>>(Method)[0] - 1) / sizeof(void*);
}

/// Puts `replacement` in the slot of `Method` in the virtual table of `object`, which every object of its kind shares,
/// and keeps what the slot held in `original`. False, with nothing changed, when the slot holds `replacement` already.
template <auto Method, class Interface, class Function>
bool ReplaceVirtualMethod(Interface* object, Function replacement, Function& original)
{
    auto& slot = (*reinterpret_cast<Function**>(object))[VirtualSlotIndex<Method>()];
    if (slot == replacement)
        return false;
    DWORD protection = 0;
    VirtualProtect(&slot, sizeof(slot), PAGE_EXECUTE_READWRITE, &protection);
    original = std::exchange(slot, replacement);
    VirtualProtect(&slot, sizeof(slot), protection, &protection);
    return true;
}
} // namespace bench
