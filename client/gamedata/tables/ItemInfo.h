#pragma once

// The records of the item tables.

#include "client/gamedata/tables/Attribute.h"
#include "client/gamedata/tables/ItemType.h"
#include "client/gamedata/tables/RecordFields.h"

#include <algorithm>
#include <cstddef>

/// Bits 4 to 11 of the flags hold the equipment kind; see GetEquipmentKind.
enum class ItemFlag : uint32_t
{
    Equipment = 0x1,
    Usable = 0x2,
    QuickSlot = 0x4,
    Stackable = 0x8,
};

/// An item prototype.
struct ItemInfo
{
    uint16_t id = 0;
    UnusedBytes<2> unused2{};
    uint32_t price = 0;
    uint32_t secondGoldPrice = 0;
    uint32_t secondCurrencyPrice = 0;
    uint16_t level = 0; ///< 0: the attributes are never rolled, and the grade is `fixedGrade`.
    ItemGrade fixedGrade = ItemGrade::S;
    UnusedBytes<2> unused19{};
    ItemType type = ItemType::None;
    uint8_t width = 0; ///< In inventory cells.
    uint8_t height = 0;
    uint8_t socketCount = 0;
    uint8_t numOrDurability = 0; ///< Of a new item.
    uint8_t maxNumOrDurability = 0;
    std::array<uint8_t, 2> compensationMarks{};
    UnusedBytes<1> unused29{};
    uint16_t minLevel = 0; ///< Of the character; no bounds when both are 0.
    uint16_t maxLevel = 0;
    uint8_t sellable = 1; ///< To a shop.
    uint8_t tradable = 1; ///< In an exchange, a stall or a camp shop.
    uint8_t priceRule = 0;
    UnusedBytes<1> unused37{};
    uint16_t tokenKind = 0; ///< Which token a token shop asks for.
    uint32_t flags = 0;
    uint32_t classMask = 0;
    RequirementKind requirementKind = RequirementKind::None;
    UnusedBytes<1> unused49{};
    uint16_t requirementValue = 0;

    TextField<64> name{};     ///< What the player reads.
    TextField<32> iconFile{}; ///< Without an extension.
    IconRect iconRect{};
    TextField<32> typeText{};
    TextField<32> partName{};  ///< The outfit set or attachment that shows the item on a character.
    TextField<32> soundName{}; ///< "NONE" for none.
    TextField<32> groundModel{};
    TextField<256> description{};

    AttributeValues attributes{};
    UnusedBytes<20> unused584{};
    uint32_t periodDays = 0;
    uint16_t skillId = 0; ///< Taught or triggered; also the cool-down group of a usable item.
    uint16_t skillGrade = 0;
    uint16_t questId = 0; ///< Offered when the item is used.
    uint8_t minUseLevel = 0;
    uint8_t warRestriction = 0; ///< 1: only during a siege. Not 0: during a siege only for those who take part.
    uint32_t setId = 0;

    bool Has(ItemFlag flag) const { return (flags & static_cast<uint32_t>(flag)) != 0; }
    bool IsEquipment() const { return Has(ItemFlag::Equipment); }
    bool IsUsable() const { return Has(ItemFlag::Usable); }
    bool IsStackable() const { return Has(ItemFlag::Stackable); }
    /// Whether attributes and wear change the price.
    bool HasComputedPrice() const { return priceRule == 1; }
    /// Cells taken in a grid: a size of 0 counts as 1.
    int CellWidth() const { return std::max<int>(width, 1); }
    int CellHeight() const { return std::max<int>(height, 1); }
    bool IsCompensationCandidate() const { return compensationMarks[0] != 0 && compensationMarks[1] != 0; }
    uint16_t Key() const { return id; }
};

static_assert(sizeof(ItemInfo) == 620 && offsetof(ItemInfo, name) == 52 && offsetof(ItemInfo, attributes) == 540);

constexpr size_t kSetBonusCount = 5;

/// What the pieces of one equipment set give together.
struct ItemInfoEx
{
    uint32_t setId = 0;
    UnusedBytes<2> unused4{};
    std::array<uint8_t, kSetBonusCount> bonusKinds{}; ///< A 0 ends the list.
    std::array<uint8_t, kSetBonusCount> bonusValues{};
    TextField<32> title{};
    TextField<256> description{}; ///< Pieces separated by backslashes.

    uint32_t Key() const { return setId; }
};

static_assert(sizeof(ItemInfoEx) == 304);

/// A rule that combines two items into a third. Also the question and the answer of CItemMgr::FindChemical.
struct ChemicalInfo
{
    uint16_t firstId = 0;
    uint16_t secondId = 0;
    uint16_t resultId = 0;
    uint8_t firstCount = 0;
    uint8_t secondCount = 0;
    uint8_t resultCount = 0;
    UnusedBytes<7> unused9{};
    uint16_t abilityId = 0; ///< Required; 0 for none.
    uint8_t abilityLevel = 0;
    UnusedBytes<1> unused19{};
    uint16_t questId = 0; ///< Must be completed; 0 for none.
    uint8_t tag = 0;      ///< Copied to the answer and not interpreted.
    UnusedBytes<1> unused23{};
};

static_assert(sizeof(ChemicalInfo) == 24);

/// One list for each item type, and nine for groups of classes.
constexpr size_t kCompensationListCount = 82;
