#pragma once

#include "client/net/protocol/WireTypes.h"

enum class ContainerKind : uint8_t
{
    None = 0,
    Equipment = 1,
    Inventory = 2,
    QuickSlot = 3,
    SkillList = 4,
    Cursor = 6,
    Special = 7, ///< The working slots of the item windows.
    Exchange = 8,
    Storage = 9,
    Stall = 10,
    Pending = 11, ///< The temporary inventory.
};

/// An item's place: a container and an index in it. In a grid the index is a column, a line and a tab of four bits
/// each. Values too large for their bits lose the high ones.
struct ItemPos
{
    ItemPosWord word = 0;

    static constexpr ItemPos Slot(ContainerKind kind, unsigned index)
    {
        return {static_cast<ItemPosWord>((static_cast<unsigned>(kind) & 0xF) | index << 4)};
    }

    static constexpr ItemPos Cell(ContainerKind kind, unsigned x, unsigned y, unsigned tab = 0)
    {
        return Slot(kind, (x & 0xF) | (y & 0xF) << 4 | (tab & 0xF) << 8);
    }

    constexpr ContainerKind Kind() const { return static_cast<ContainerKind>(word & 0xF); }
    constexpr uint16_t Index() const { return word >> 4; }
    constexpr uint8_t X() const { return word >> 4 & 0xF; }
    constexpr uint8_t Y() const { return word >> 8 & 0xF; }
    constexpr uint8_t Tab() const { return word >> 12; }

    constexpr void SetKind(ContainerKind kind) { *this = Slot(kind, Index()); }
    constexpr void SetIndex(unsigned index) { *this = Slot(Kind(), index); }
    /// Keeps the container.
    constexpr void Set(unsigned x, unsigned y, unsigned tab) { *this = Cell(Kind(), x, y, tab); }

    constexpr bool IsSame(ItemPos other) const { return word == other.word; }
    bool operator==(const ItemPos&) const = default;
};

/// Where an item is asked for when a window takes it up onto the pointer.
constexpr ItemPos kCursorPos = ItemPos::Slot(ContainerKind::Cursor, 2);
