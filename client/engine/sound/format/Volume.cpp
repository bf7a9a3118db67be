#include "client/engine/sound/format/Volume.h"

#include <algorithm>
#include <cmath>

int LinearToDecibels(float factor)
{
    factor = ClampLevel(factor);
    if (factor == 0)
        return kSilence;

    // The reciprocal is rounded to single precision, which makes that of 0.1f exactly 10.
    const double reciprocal = 1.0f / factor;
    return static_cast<int>(std::max<double>(-2000 * std::log10(reciprocal), kSilence));
}
