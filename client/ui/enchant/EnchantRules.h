#pragma once

// What the status-effect icon window shows: the icon cells of each effect, the order of the icons and the values of
// their tooltips.

#include "client/gamedata/status/StatusEffects.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StatusRecord;

namespace enchant
{
constexpr int kLargeCell = 24;
constexpr int kSmallCell = 18;
constexpr int kSlotStep = 26;
constexpr int kSlotsPerRow = 10;
constexpr int kLastShownEffect = 62;
constexpr int kFirstServiceIcon = 63;
/// The seconds in which an icon blinks.
constexpr int kBlinkSeconds = 7;

struct Cell
{
    int column = 0;
    int row = 0;
};

/// Of "Chanticon01.dds", for effects 1 to 64.
std::optional<Cell> LargeCell(int effect);
/// Of "Chanticon02.dds", for effects 1 to 62.
std::optional<Cell> SmallCell(int effect);
/// The effects for which the party window gets a small icon.
bool HasPartyIcon(int effect);

/// One icon of the window: an effect, or the timed service's icon 63 or 64.
struct Icon
{
    int slot = 0;
    int effect = 0;
    bool service = false;
};

/// The icons in slot order: the timed service first, then each effect that has a level and time left.
std::vector<Icon> LayOut(int serviceKind, const StatusEffectValues& levels, const StatusEffectValues& seconds);

/// The slot's place relative to the window.
inline Cell SlotPlace(int slot)
{
    return {kSlotStep * (slot % kSlotsPerRow), kSlotStep * (slot / kSlotsPerRow)};
}

/// The tooltip of an effect at level `level`, with `seconds` of it left; the text-table entry 4600 + effect is the
/// format. `before` and `effective` are the status values without and with the status effects.
std::string EffectTooltip(int effect, uint16_t level, uint16_t seconds, const StatusRecord& before,
                          const StatusRecord& effective);
/// The timed service's tooltip, with `minutes` left.
std::string ServiceTooltip(int kind, int minutes);
} // namespace enchant
