/*
 * Settles what a pointer action may do from plain values: how far a ranged attack picks, what
 * becomes of a held item over the ground, and which rectangle stands for a creature's labels.
 * DescribeHeldItem reduces a slot item to a HeldItem, and DecideDrop judges that value alone, so
 * the rules can run without a live item. The functions keep no state and can be called in any
 * order.
 */
#include "client/game/process/PickRules.h"

#include "client/game/creature/SignBoardWidth.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/format/TextMetrics.h"

#include <algorithm>

namespace
{
constexpr uint16_t kArcherClass = 8;
constexpr uint16_t kRangerClass = 10;
constexpr float kDefaultRange = 1800.0f;

// These numbers are compared with `HeldItem::container`, so they must agree with what the slot
// position's `Kind()` gives.
constexpr uint8_t kQuickSlot = 3;
constexpr uint8_t kSkillList = 4;
constexpr uint8_t kExchange = 8;
constexpr uint8_t kStorage = 9;
constexpr uint8_t kStall = 10;
} // namespace

// Class and weapon must match together: a ranger with a crossbow gets the default 1800, and so
// does any other class with a bow.
float AttackPickRange(uint16_t classId, ItemType weapon)
{
    if (classId == kArcherClass && weapon == ItemType::Bow)
        return 3000.0f;
    if (classId == kArcherClass && weapon == ItemType::Crossbow)
        return 2400.0f;
    if (classId == kRangerClass && weapon == ItemType::Bow)
        return 2100.0f;
    return kDefaultRange;
}

// The first rule that matches wins, so the order of the tests is part of the result. An
// undroppable item on the quick slot, for example, is refused and stays there.
DropAction DecideDrop(const HeldItem& item)
{
    if (item.skill)
    {
        if (item.container == kSkillList)
            return DropAction::Release;
        if (item.container == kQuickSlot)
            return DropAction::LeaveQuickSlot;
        return DropAction::Nothing;
    }
    // Tested before the refusal, so an undroppable item from these two containers gives no text
    // either.
    if (item.container == kExchange || item.container == kStorage)
        return DropAction::Nothing;
    // An item that may not lie on the ground stops at its refusal; before, the click went on to the drop question.
    if (item.undroppable)
        return DropAction::RefuseUndroppable;
    if (item.container == kQuickSlot)
        return DropAction::LeaveQuickSlot;
    if (item.container == kSkillList || item.container == kStall)
        return DropAction::Release;
    if (item.equipmentValues)
    {
        // The order is the one DescribeHeldItem fills in: grade, plus, grade kind. Values 5, 0, 1
        // drop without a question; 4, 0, 1 or 5, 1, 1 ask first.
        const auto& [first, second, third] = *item.equipmentValues;
        if (first < 5 || second != 0 || third > 1)
            return DropAction::AskFirst;
    }
    return DropAction::Drop;
}

HeldItem DescribeHeldItem(const CSlotItem& item)
{
    HeldItem held{.skill = item.IsSkill(), .container = static_cast<uint8_t>(item.GetPos().Kind())};
    // A skill leaves with the other fields at their defaults, which DecideDrop does not read for
    // skills.
    if (held.skill)
        return held;
    held.undroppable = item.GetInfo().tradable == 0;
    if (const CEquipment* equipment = item.GetItem().AsEquipment())
        held.equipmentValues =
            std::array{static_cast<int>(equipment->GetGrade()), static_cast<int>(equipment->GetGrades().plus),
                       static_cast<int>(equipment->GetGradeKind())};
    return held;
}

std::optional<NameplateRect> NameplateOf(int kind, std::string_view name, std::string_view stallTitle, float x, float y)
{
    const auto halfWidth = [](std::string_view text) { return TextPixelWidthTable(text) / 2; };
    // The board's picture, a few pixels wider than the text's rectangle, stands centred on it; the plate takes in both.
    const auto rect = [&](int w, float top, float bottom, std::string_view board) {
        // `w` is half the text's width. With x at 400 and w at 50 the plate runs from 329 to 473.
        NameplateRect plate{static_cast<int>(x - static_cast<float>(w + 21)), static_cast<int>(top),
                            static_cast<int>(x + static_cast<float>(w + 23)), static_cast<int>(bottom)};
        const int boardWidth = SignBoardWidth(board);
        // A board 160 wide on that plate starts at (329 + 473 - 160) / 2 = 321 and ends at 481, so
        // it widens both sides; a narrower board changes nothing.
        const int boardLeft = (plate.left + plate.right - boardWidth) / 2;
        plate.left = std::min(plate.left, boardLeft);
        plate.right = std::max(plate.right, boardLeft + boardWidth);
        return plate;
    };
    switch (kind)
    {
    case 0:
        if (stallTitle.empty())
            return std::nullopt;
        return rect(std::max(halfWidth(stallTitle), halfWidth(name)), y - kStallBoardRise, y + kNameLineBottom,
                    stallTitle);
    case 1:
        // The wider of the two lines sets the width, and the second line doubles the height from
        // 30 to 60.
        if (const size_t split = name.find('\\'); split != std::string_view::npos)
            return rect(std::max(halfWidth(name.substr(0, split)), halfWidth(name.substr(split + 1))), y, y + 60, name);
        return rect(halfWidth(name), y, y + 30, name);
    case 5:
        return rect(halfWidth(name), y - kObjectBoardRise, y + 30 - kObjectBoardRise, name);
    default:
        return std::nullopt;
    }
}
