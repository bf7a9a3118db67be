/*
 * Derives a colour from the ticks passed since SetLevel(), so one increment of the shared counter
 * moves every item on.
 */
#include "client/engine/graphics/glow/GlowItem.h"

#include "client/engine/graphics/glow/GlowPass.h"

#include <algorithm>

void UpdateGlowItems()
{
    ++CGlowItem::s_tick;
}

void CGlowItem::SetLevel(int level)
{
    m_level = std::clamp(level, 0, kMaxGlowLevel);
    m_startTick = s_tick;
}

ColorValue CGlowItem::GetColor() const
{
    if (m_level == 0)
        return ToColorValue(kOpaqueBlack);

    // Level 1 repeats after 270 ticks, so 300 ticks after its start it is at tick 30.
    const auto cycleLength = static_cast<uint64_t>(GetGlowCycleLength(m_level));
    return GetGlowColor(m_level, static_cast<int>((s_tick - m_startTick) % cycleLength));
}

void CGlowItem::ApplyColor() const
{
    SetGlowColor(GetColor());
}
