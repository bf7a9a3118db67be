#include "client/game/process/StatueColumn.h"

#include <algorithm>

namespace
{
constexpr int kFirstKind = 4001;
constexpr int kLastKind = 4005;
// The statues of the second war count as those of the first.
constexpr int kSecondWarOffset = 35;
constexpr float kSlowFade = 0.15f;
} // namespace

std::optional<int> StatueIcon(int statue, int kind, int side)
{
    if (kind >= kFirstKind + kSecondWarOffset && kind <= kLastKind + kSecondWarOffset)
        kind -= kSecondWarOffset;
    if (kind < kFirstKind || kind > kLastKind || (side != 1 && side != 2))
        return std::nullopt;
    return StatueColumn::kIconsPerStatue * statue + 2 * (kind - kFirstKind) + (side - 1);
}

void StatueColumn::Apply(int index, int kind, int side, int hitPoints, std::optional<int> maxHitPoints)
{
    if (index < 0 || index >= kStatues)
        return;
    Statue& statue = statues[index];
    // A maximum of 0 leaves the gauge as it was; more hit points than the maximum fill it and no further.
    if (maxHitPoints && *maxHitPoints > 0)
        statue.gaugeWidth =
            std::clamp(static_cast<int>(static_cast<float>(hitPoints) / static_cast<float>(*maxHitPoints) *
                                        static_cast<float>(kGaugeWidth)),
                       0, kGaugeWidth);
    if (const auto icon = StatueIcon(index, kind, side))
        statue.icon = *icon;
    if (statue.icon < 0 || statue.icon >= kStatues * kIconsPerStatue)
        return;
    switch (statue.icon % 10)
    {
    case 0:
    case 4:
    case 8:
        statue.blinking = false;
        statue.slow = false;
        break;
    case 2:
    case 6:
        statue.blinking = true;
        statue.slow = true;
        break;
    default:
        statue.blinking = true;
        break;
    }
}

void StatueColumn::EndFinishedBlinks()
{
    for (Statue& statue : statues)
    {
        if (statue.fadeCounter <= kFadeTicks)
            return;
        if (statue.fadeCounter >= kBlinkEnd)
        {
            statue.fadeCounter = 0;
            statue.blinking = false;
        }
    }
}

uint8_t StatueColumn::AdvanceFade(int index, int ticks)
{
    Statue& statue = statues[index];
    const float step = statue.slow ? static_cast<float>(ticks) * kSlowFade : static_cast<float>(ticks);
    statue.fadeCounter = static_cast<int>(static_cast<float>(statue.fadeCounter) + step);
    // Only the low eight bits reach the drawing, so the fade starts again every 200 ticks.
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(statue.fadeCounter) * 0.005f * 255.0f));
}
