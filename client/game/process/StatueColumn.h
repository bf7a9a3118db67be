#pragma once

#include <array>
#include <cstdint>
#include <optional>

/// The state of the three war statues that the panel shows: which picture of its stage and side each statue has,
/// how far its hit-point gauge is filled, and whether the picture blinks after a change.
struct StatueColumn
{
    static constexpr int kStatues = 3;
    static constexpr int kIconsPerStatue = 10;
    static constexpr int kGaugeWidth = 41;
    /// Ticks of the 500-per-second timer for one fade from transparent to opaque.
    static constexpr int kFadeTicks = 200;
    static constexpr int kBlinkEnd = 1000;

    struct Statue
    {
        int gaugeWidth = 0;
        /// Icons 0-9 stand at the top place, 10-19 in the middle and 20-29 at the bottom, whatever the statue.
        int icon = 0;
        bool blinking = true;
        bool slow = false;
        int fadeCounter = -1;

        bool operator==(const Statue&) const = default;
    };

    /// The news about one statue. A maximum is given only for a statue whose monster is a war statue.
    void Apply(int statue, int kind, int side, int hitPoints, std::optional<int> maxHitPoints);
    /// Stops the blinks that have run their course, walking down until a statue is still in its first fade.
    void EndFinishedBlinks();
    /// Advances a blinking statue's fade by the frame's ticks; answers the alpha of its icon.
    uint8_t AdvanceFade(int statue, int ticks);

    std::array<Statue, kStatues> statues{};
    uint16_t firstFigure = 0;
    uint16_t secondFigure = 0;
};

/// The icon that a statue's kind and side select; nothing for a kind or side that has no picture.
std::optional<int> StatueIcon(int statue, int kind, int side);
