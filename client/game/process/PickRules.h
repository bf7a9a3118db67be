#pragma once

#include "client/gamedata/tables/ItemType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// How far the keyboard control's crosshair picks an enemy with a ranged weapon.
float AttackPickRange(uint16_t classId, ItemType weapon);

/// Ground items within this horizontal distance of the player can be lit and picked up.
inline constexpr float kFieldItemReach = 300.0f;
inline bool IsFieldItemInReach(float dx, float dz)
{
    return dx * dx + dz * dz < kFieldItemReach * kFieldItemReach;
}

/// "Drop this item on the ground?": asked before a piece of equipment that may be worth keeping leaves the inventory,
/// dropped on the ground (`DropAction::AskFirst`) or sold at once with Ctrl at the NPC shop (a grade of 4 or less, or
/// sockets).
constexpr int kDropQuestionText = 259;

/// What a click on the ground does with the item held at the cursor.
enum class DropAction
{
    Nothing,
    /// Released from the cursor and deleted: a skill of the skill list, an item of the stall.
    Release,
    /// Taken off the quick slot.
    LeaveQuickSlot,
    /// Text 64, and nothing is asked or sent.
    RefuseUndroppable,
    /// The drop question (`kDropQuestionText`).
    AskFirst,
    Drop,
};

struct HeldItem
{
    bool skill = false;
    uint8_t container = 0; ///< The low four bits of the position word.
    bool undroppable = false;
    /// The three values of a held piece of equipment that ask for the question; nothing for other items.
    std::optional<std::array<int, 3>> equipmentValues;
};

DropAction DecideDrop(const HeldItem& item);

class CSlotItem;
/// What DecideDrop reads of an item on the cursor. An item that may not change hands may not lie on the ground
/// either; a piece of equipment gives its grade, its plus value and its grade kind, the three values that make a drop
/// worth asking about.
HeldItem DescribeHeldItem(const CSlotItem& item);

/// How far above a creature's feet its overlays hang: the name, the hit-point bar and the boards are drawn from the
/// screen point of this place.
inline constexpr float kLabelHeight = 150.0f;
/// How far above that point a player's stall board and an object's board stand.
inline constexpr int kStallBoardRise = 25;
inline constexpr int kObjectBoardRise = 20;
/// Where below that point the line of a player's name ends: its 12 rows stand in the middle of the 30 below the point.
/// Under it the player's figure begins, which a click opens the menu of.
inline constexpr int kNameLineBottom = 21;

/// How near a creature must stand, in world units, for the player to point at it by its name or board.
inline constexpr float kNameplateRange = 2000.0f;

/// The rectangle by which the player can point at a creature, around the labels drawn from its label point (x, y);
/// nothing for a creature that has none. `kind` is the creature kind by identifier (0 player, 1 NPC, 5 siege object).
/// A player has one while a stall is open: its board, with the line of the name below it.
struct NameplateRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const NameplateRect&) const = default;
};
std::optional<NameplateRect> NameplateOf(int kind, std::string_view name, std::string_view stallTitle, float x,
                                         float y);
