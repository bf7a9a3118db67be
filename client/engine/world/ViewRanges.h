#pragma once

/// How far, and how finely, the world is drawn.
struct ViewRangeSettings
{
    float TessellationThreshold = 5;
    float HouseRange = 76000;
    float HouseFallbackRange = 15000;
    float HouseMediumRange = 10000;
    float HouseInsideRange = 4200;
    float ObjectRange = 10000;
    float ObjectShadowRange = 9000;
    float GrassRange = 5000; ///< Trees are drawn with their full mesh up to here.
};

inline ViewRangeSettings& GetViewRanges()
{
    static ViewRangeSettings ranges;
    return ranges;
}
