/*
 * Decides which effect icons appear, in what order and from which sheet cell, and writes their
 * tooltips. The functions keep no state: results follow from the arguments, fixed tables and the
 * text table. LayOut asks LargeCell before it gives out a slot, so an effect without a picture
 * leaves no gap. The tooltip functions choose a text by number, fill in its values where it has
 * some, and append the remaining time in a single unit.
 */
#include "client/ui/enchant/EnchantRules.h"

#include "client/gamedata/status/StatusRecord.h"
#include "client/gui/text/TextTable.h"
#include "common/base/Format.h"

#include <algorithm>
#include <array>

namespace enchant
{
namespace
{
// The text of kind 1; kind 2 uses the next one, 4711.
constexpr int kServiceTexts = 4710;
constexpr int kDaysText = 4700;
constexpr int kHoursText = 4701;
constexpr int kMinutesText = 4702;
constexpr int kSecondsText = 4703;
// The effect number is added to this, so effect 1 uses text 4601.
constexpr int kEffectTexts = 4600;

/// Levels 0 to 6 of effects 58 and 59.
constexpr std::array<int, 7> kStepValues = {20, 20, 50, 90, 140, 200, 270};

/// A level times a single-precision fraction, formed in double precision and cut toward zero.
int Part(uint16_t level, float fraction)
{
    // The single-precision 0.1, 0.2 and 0.4 lie slightly above their decimal values, so whole
    // results survive the cut: level 30 times 0.1f gives 3, not 2.
    return static_cast<int>(static_cast<double>(level) * static_cast<double>(fraction));
}

/// The low 16 bits, as a signed value.
int Low16(int value)
{
    // Values above 32767 turn negative. Effect 15 at level 20000 forms 50000 and shows -15536.
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

/// The field of the status that effects 35 to 48 take a share of: of the status before the effects, but for the magic
/// power and resistance (47, 48), which are the effective ones.
int ShareBase(int effect, const StatusRecord& before, const StatusRecord& effective)
{
    switch (effect)
    {
    case 35:
        return before.minDamage;
    case 36:
        return before.armor;
    case 37:
        return before.hitRate;
    case 38:
        return before.evade;
    case 39:
        return before.maxHP;
    case 40:
        return before.maxMP;
    case 41:
        return before.hpRegen;
    case 42:
        return before.mpRegen;
    case 43:
        return before.critical;
    case 44:
        return before.block;
    case 45:
        return before.speed;
    case 46:
        return before.coolDown;
    case 47:
        return effective.magicPower;
    default:
        return effective.magicResist;
    }
}

// Effects 1 to 4, 53 and 54 show no remaining time, though LayOut still needs their seconds to be
// above 0.
bool HasTimeLine(int effect)
{
    return !(effect >= 1 && effect <= 4) && effect != 53 && effect != 54;
}

/// "\n unit" with the largest unit that the time reaches.
std::string TimeLine(int amount, int unitText)
{
    // The result begins with a single backslash character, followed by the number and the unit.
    return Format("\\%d %s", amount, TableText(unitText));
}
} // namespace

std::optional<Cell> LargeCell(int effect)
{
    // Ten cells to a row: effect 34 lies in column 3, row 3.
    if (effect >= 1 && effect <= 34)
        return Cell{(effect - 1) % 10, (effect - 1) / 10};
    if (effect >= 35 && effect <= 44)
        return Cell{effect - 35, 4};
    if (effect >= 45 && effect <= 48)
        return Cell{effect - 45, 5};
    if (effect >= 49 && effect <= 54)
        return Cell{effect - 49, 6};
    if (effect >= 58 && effect <= 60)
        return Cell{effect - 58, 8};
    // These stand in cells that the ranges above leave free, such as 55 in column 4 of row 5,
    // after 45 to 48.
    switch (effect)
    {
    case 55:
        return Cell{4, 5};
    case 56:
        return Cell{5, 3};
    case 57:
        return Cell{6, 3};
    case 61:
        return Cell{4, 3};
    case 62:
        return Cell{9, 3};
    case 63:
        return Cell{0, 7};
    case 64:
        return Cell{1, 7};
    default:
        return std::nullopt;
    }
}

std::optional<Cell> SmallCell(int effect)
{
    // Fourteen cells to a row here, so effect 28 ends row 1 at column 13.
    if (effect >= 1 && effect <= 28)
        return Cell{(effect - 1) % 14, (effect - 1) / 14};
    if (effect >= 29 && effect <= 34)
        return Cell{effect - 29, 2};
    if (effect >= 35 && effect <= 48)
        return Cell{effect - 35, 3};
    if (effect >= 49 && effect <= 54)
        return Cell{effect - 49, 4};
    if (effect >= 58 && effect <= 60)
        return Cell{effect - 58, 6};
    switch (effect)
    {
    case 55:
        // The same cell as effect 49.
        return Cell{0, 4};
    case 56:
        return Cell{8, 2};
    case 57:
        return Cell{9, 2};
    case 61:
        return Cell{6, 2};
    case 62:
        return Cell{12, 2};
    // Effects 63 and 64 end here; they have a large icon but no small one.
    default:
        return std::nullopt;
    }
}

// Narrower than SmallCell: 33 to 55 have a cell there but are refused here. The numbers accepted
// here all have a small cell.
bool HasPartyIcon(int effect)
{
    return (effect >= 1 && effect <= 32) || (effect >= 56 && effect <= 62);
}

// The service icon comes first, then the effects by rising number, in consecutive slots. With kind
// 2 and effects 3 and 7 active, the service takes slot 0, effect 3 slot 1 and effect 7 slot 2. The
// two value arrays are indexed by the effect number itself, so element 0 is not read.
std::vector<Icon> LayOut(int serviceKind, const StatusEffectValues& levels, const StatusEffectValues& seconds)
{
    std::vector<Icon> icons;
    int slot = 0;
    if (serviceKind == 1 || serviceKind == 2)
        icons.push_back({slot++, kFirstServiceIcon + serviceKind - 1, true});
    for (int effect = 1; effect <= kLastShownEffect; ++effect)
    {
        const auto index = static_cast<size_t>(effect);
        if (levels[index] != 0 && seconds[index] > 0 && LargeCell(effect))
            icons.push_back({slot++, effect, false});
    }
    return icons;
}

// The order of the arguments in each case has to match the placeholders of that effect's text. An
// effect without a case, such as 7, passes an empty list.
std::string EffectTooltip(int effect, uint16_t level, uint16_t seconds, const StatusRecord& before,
                          const StatusRecord& effective)
{
    const int v = level;
    std::vector<FormatArg> args;
    switch (effect)
    {
    case 1:
        args = {2 * v, v};
        break;
    case 2:
        args = {v, Part(level, 0.1f), Low16(Part(level, 0.2f))};
        break;
    case 3:
        args = {2 * v, v, Low16(Part(level, 0.2f))};
        break;
    case 4:
        args = {Part(level, 0.4f), Low16(Part(level, 0.4f))};
        break;
    case 5:
    case 32:
        args = {2 * v};
        break;
    case 6:
        args = {Low16(Part(level, 0.4f))};
        break;
    case 8:
    case 18:
    case 49:
    case 50:
    case 51:
    case 52:
        args = {v};
        break;
    case 9:
        args = {50, Part(level, 0.5f), Part(level, 0.1f), Low16(Part(level, 0.1f))};
        break;
    case 10:
        args = {50, Part(level, 0.5f), Low16(Part(level, 0.1f))};
        break;
    case 13:
        args = {v, v, Part(level, 0.5f), Low16(Part(level, 0.25f))};
        break;
    case 14:
        args = {4 * v, v};
        break;
    case 15:
    case 16:
        args = {Low16(Part(level, 2.5f))};
        break;
    case 31:
        args = {4 * v, v, Low16(Part(level, 0.25f)), v};
        break;
    case 53:
    case 54:
        args = {5 * v};
        break;
    case 58:
    case 59:
        // The server's level may lie beyond the table's seven steps.
        args = {kStepValues[static_cast<size_t>(std::min(v, 6))]};
        break;
    case 60:
        args = {150 * v};
        break;
    default:
        // The single-precision 0.01 lies just below one hundredth, and the product is cut: level
        // 10 on a base of 100 shows 9.
        if (effect >= 35 && effect <= 48)
            args = {static_cast<int>(static_cast<double>(v) * static_cast<double>(0.01f) *
                                     static_cast<double>(ShareBase(effect, before, effective)))};
        break;
    }
    std::string text = FormatList(TableText(kEffectTexts + effect), args);
    if (!HasTimeLine(effect))
        return text;
    // One second is taken off before the unit is chosen. 61 seconds count as 60 and show 1 minute,
    // 60 show 59 seconds, and 1 shows no time line. The subtraction is done in int, so 0 cannot
    // wrap.
    const int t = std::max(static_cast<int>(seconds) - 1, 0);
    if (t <= 0)
        return text;
    if (t < 60)
        return text + TimeLine(t, kSecondsText);
    if (t < 3600)
        return text + TimeLine(t / 60, kMinutesText);
    return text + TimeLine(t / 3600, kHoursText);
}

// The limits belong to the smaller unit here, unlike in EffectTooltip: 60 minutes show as 60
// minutes and 61 as 1 hour, 1440 as 24 hours and 1441 as 1 day.
std::string ServiceTooltip(int kind, int minutes)
{
    std::string text = TableText(kServiceTexts + kind - 1);
    if (minutes <= 0)
        return text;
    if (minutes <= 60)
        return text + TimeLine(minutes, kMinutesText);
    if (minutes <= 1440)
        return text + TimeLine(minutes / 60, kHoursText);
    return text + TimeLine(minutes / 1440, kDaysText);
}
} // namespace enchant
