/*
 * Builds the screen and texture rectangles of the crosshair from its state and the screen size.
 */
#include "client/game/process/CrosshairRules.h"

#include <bit>

namespace
{
constexpr float kTextureSize = 128.0f;
constexpr float kUvBias = 0.0005f;
// The cells' rows, 81.935 to 109.94 texels down, held exactly.
const float kCellTop = std::bit_cast<float>(0x3F23DF3Bu);
const float kCellBottom = std::bit_cast<float>(0x3F5BDF3Bu);
} // namespace

CrosshairQuad MakeCrosshairQuad(CrosshairState state, int width, int height)
{
    // Cells lie 15 texels apart with 14 used: Hostile spans texels 16 to 30, less the small bias.
    const float cell = 15.0f * static_cast<float>(state);
    const float cx = static_cast<float>(width / 2);
    const float cy = static_cast<float>(height / 2);
    return {
        .pixels = {cx - 7 - 0.5f, cy - 57 - 0.5f, cx + 7 - 0.5f, cy - 43 - 0.5f},
        .uv = {(cell + 1) / kTextureSize - kUvBias, kCellTop, (cell + 15) / kTextureSize - kUvBias, kCellBottom},
    };
}
