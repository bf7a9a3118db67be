#pragma once

// What an item tooltip says: the lines of each kind of item, with their colours, from the item, its prototype and the
// player. Nothing here draws.

#include "client/ui/inventory/TooltipLines.h"

#include <cstdint>
#include <optional>

class CCharStatus;
class CSlotItem;

/// Where the slot is shown and what the player is doing, as far as a tooltip's lines depend on it.
struct TooltipContext
{
    const CCharStatus* player = nullptr;
    bool tradeWindowOpen = false; ///< A shop, a stall, the upgrade window or a camp shop.
    bool shopGoods = false;       ///< The slot is among an NPC shop's goods.
    bool alternativePrice = false;
    bool priceColour = false;
    bool paymentModeA = false; ///< Of the NPC shop window.
    bool paymentModeB = false;
    int32_t tradeBonus = 0;            ///< Percent.
    std::optional<int32_t> campTax{};  ///< Percent, when the NPC talked to belongs to a camp.
    std::optional<uint8_t> ownLevel{}; ///< Of the own creature's character record.
    bool runeFeature = false;
    /// The texts are Japanese: a description breaks only at a backslash that is a character of its own.
    bool japanese = false;
};

/// The texts of the price line, or nothing outside a trade window.
std::optional<TooltipPart> BuildPriceLine(const CSlotItem& item, const TooltipContext& context, bool equipment);

/// Each fills `lines` anew; nothing for an item that is not of its kind.
void BuildEquipmentLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines);
void BuildUsableLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines);
void BuildSkillBookLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines);
/// The rune's lines; an attribute line is composite, its label then its value.
void BuildRuneLines(const CSlotItem& item, const TooltipContext& context, CTooltipLines& lines);

/// The text number of an attribute's label, by attribute index 1 to 21; 0 otherwise.
int AttributeLabelText(size_t index);

/// Whether the equipment tooltip is in its short form: shop goods of a shop that sells for mode A or mode B.
bool IsShortEquipmentForm(const TooltipContext& context);
/// 32 for one to four gem sockets, 64 for five to eight.
int GemSocketHeight(const CSlotItem& item);
/// 32 when the rune feature is on and the item's kind has rune sockets.
int RuneSocketHeight(const CSlotItem& item, const TooltipContext& context);
