#pragma once

#include "client/engine/graphics/glow/GlowPresets.h"

#include <cstdint>

/// Advances the colour of every CGlowItem by one tick.
void UpdateGlowItems();

/// The glow of one character part: a level, and how far that level's colour cycle has run. Items may be copied and
/// kept in containers. Main thread only.
class CGlowItem
{
public:
    /// 0 or less is no glow, and more than kMaxGlowLevel is that level. Restarts the cycle.
    void SetLevel(int level);
    int GetLevel() const { return m_level; }

    /// Black without glow.
    ColorValue GetColor() const;

    /// Makes this the colour of what is drawn next in the glow pass.
    void ApplyColor() const;

private:
    friend void UpdateGlowItems();

    /// All items run on this one clock, so none has to be listed anywhere.
    static inline uint64_t s_tick = 0;

    int m_level = 0;
    uint64_t m_startTick = 0;
};
