/*
 * Draws the numbers and words that rise and fade over a creature when it is hit or healed. Each
 * record carries its remaining time, and from that alone PlacementOf works out height, opacity and
 * size for the frame. Render then lets the shared CDamageNumberPlaces push the box sideways off
 * those of other owners, draws it and takes the elapsed time off the record. ExtentOf serves both
 * the placing and the drawing, so the box that is kept clear is the one that is filled. The digit
 * and word images come from one texture, loaded at the first draw.
 */
#include "client/game/creature/DamageNumber.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/net/protocol/CombatPackets.h"
#include "common/base/GameTimers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// Divides texel positions into texture coordinates.
constexpr float kTexels = 256.0f;
constexpr float kInset = 0.0005f;
// How many pixels a number climbs over its whole life.
constexpr float kRise = 90.0f;
constexpr int16_t kGrowFrom = 1200; ///< A critical number shrinks to its size over its first 300 ms.

struct Cell
{
    float left, top, right, bottom; ///< Texture coordinates.
};

/// A digit cell, inset on all four sides.
Cell DigitCell(int digit, int style)
{
    // The sheet holds four rows of small digits from texel 0 to 92, then two rows of large ones
    // from 92 to 150, where the word images begin. Digit 4 in style 6 is cut from x 92 to 115 and
    // y 121 to 150.
    const bool large = style >= 5;
    const float width = large ? 23.0f : 21.0f;
    const float height = large ? 29.0f : 23.0f;
    const float top = large ? 92.0f + 29.0f * static_cast<float>(style - 5) : 23.0f * static_cast<float>(style);
    const float left = width * static_cast<float>(digit);
    return {left / kTexels + kInset, top / kTexels + kInset, (left + width) / kTexels - kInset,
            (top + height) / kTexels - kInset};
}

/// A word image: inset on the right, raised at top and bottom, inset on the left except for the images at texel 91.
Cell WordCell(int style)
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    switch (style)
    {
    case 7:
    case 8:
        top = 150.0f + 24.0f * static_cast<float>(style - 7);
        width = 88;
        height = 24;
        break;
    case 9:
        top = 198;
        width = 110;
        height = 25;
        break;
    case 10:
        top = 223;
        width = 105;
        height = 27;
        break;
    default: // 11, 12
        left = 91;
        top = 150.0f + 24.0f * static_cast<float>(style - 11);
        width = 72;
        height = 24;
        break;
    }
    const bool shifted = style == 11 || style == 12;
    return {left / kTexels + (shifted ? -kInset : kInset), top / kTexels - kInset, (left + width) / kTexels - kInset,
            (top + height) / kTexels - kInset};
}

void DrawQuad(IDirect3DDevice8* device, float x, float y, float width, float height, const Cell& cell, uint8_t alpha)
{
    // White with the given alpha: only the alpha of the vertex colour counts in the texture stages
    // that Draw sets.
    const D3DCOLOR diffuse = (static_cast<D3DCOLOR>(alpha) << 24) | 0x00FFFFFF;
    // Direct3D 8 puts pixel centres at whole coordinates, so the half-pixel step back lines texels
    // up with pixels and keeps unscaled images sharp.
    const float left = x - 0.5f;
    const float top = y - 0.5f;
    const float right = x + width - 0.5f;
    const float bottom = y + height - 0.5f;
    // The corner order, top pair and then bottom pair, is what a two-triangle strip needs to cover
    // the rectangle.
    const std::array<LitScreenVertex, 4> quad{{
        {left, top, 0.1f, 0.1f, diffuse, 0, cell.left, cell.top},
        {right, top, 0.1f, 0.1f, diffuse, 0, cell.right, cell.top},
        {left, bottom, 0.1f, 0.1f, diffuse, 0, cell.left, cell.bottom},
        {right, bottom, 0.1f, 0.1f, diffuse, 0, cell.right, cell.bottom},
    }};
    device->SetVertexShader(LitScreenVertex::kFvf);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(LitScreenVertex));
}

// Styles that spell out the value digit by digit. The others show one word image and ignore the
// value.
bool IsDigitStyle(int style)
{
    return (style >= 0 && style <= 3) || style == 5 || style == 6;
}
} // namespace

// Picks the sheet image for a judgement. Colour set 1 takes the second variant where there is one;
// heals, mana heals, resisted and reflected blows look the same in either set. An unlisted kind
// falls back to style 0, so it still shows as small digits.
int GetDamageNumberStyle(uint16_t kind, int colorSet)
{
    const bool second = colorSet == 1;
    switch (kind)
    {
    case AttackJudgement::Hit:
    case 1:
    case 2:
    case AttackJudgement::KillOfItsOwn:
    case AttackJudgement::KillOfAnother:
        return second ? 0 : 1;
    case AttackJudgement::Block:
        return second ? 8 : 7;
    case AttackJudgement::Critical:
        return second ? 5 : 6;
    case AttackJudgement::Heal:
        return 3;
    case AttackJudgement::ManaHeal:
        return 2;
    case AttackJudgement::Resisted:
        return 9;
    case AttackJudgement::Reflected:
        return 10;
    case 15:
        return second ? 12 : 11;
    default:
        return 0;
    }
}

CDamageNumber::CDamageNumber() = default;

CDamageNumber::~CDamageNumber()
{
    Clear();
}

void CDamageNumber::Add(std::unique_ptr<DamageNumberRecord> record)
{
    if (record)
        m_records.push_back(std::move(record));
}

// The texture goes too; the next Draw loads it again.
void CDamageNumber::Clear()
{
    m_records.clear();
    m_digits.reset();
}

// Returns how far to move the box sideways, and records the moved box so that later callers avoid
// it. Boxes of the same owner may overlap, and the vertical position never changes. If the passes
// run out, the last shift is used even if it still covers something.
int CDamageNumberPlaces::Place(int left, int top, int right, int bottom, const void* owner)
{
    // Between two numbers side by side, so that their digits do not read as one number.
    constexpr int kGap = 4;
    int shift = 0;
    // Each pass moves it off one number it covers; a few are enough for the numbers that one place gathers.
    for (int pass = 0; pass < 8; ++pass)
    {
        const auto covered = std::find_if(m_taken.begin(), m_taken.end(), [&](const Taken& taken) {
            return taken.owner != owner && left + shift < taken.right && taken.left < right + shift &&
                   top < taken.bottom && taken.top < bottom;
        });
        if (covered == m_taken.end())
            break;
        // Away from the middle of the number that it covers.
        if ((left + right) / 2 + shift >= (covered->left + covered->right) / 2)
            shift = covered->right + kGap - left;
        else
            shift = covered->left - kGap - right;
    }
    m_taken.push_back({left + shift, top, right + shift, bottom, owner});
    return shift;
}

CDamageNumber::Placement CDamageNumber::PlacementOf(const DamageNumberRecord& record, bool hidden, int x, float screenY,
                                                    int colorSet)
{
    const float t = record.timeLeft;
    // Opacity follows the time left: 1500 gives 255 and 750 gives 127. The mask below wraps
    // instead of clamping, so a time of 1510 would give 256 and come out as 0.
    int base = static_cast<int>(t * 0.17f);
    if (base < 0)
        base = 0;
    base &= 0xFF;

    Placement placed;
    // A hidden number keeps the default style and size of Placement, but its height and alpha are
    // still worked out.
    if (!hidden)
    {
        placed.style = GetDamageNumberStyle(record.kind, colorSet);
        placed.size = record.scale;
        if (record.kind == AttackJudgement::Critical && (colorSet == 0 || colorSet == 1) &&
            record.timeLeft >= kGrowFrom)
            placed.size = record.scale * (5.0f - 4.0f * (1.0f - (t - kGrowFrom) / 300.0f));
    }
    placed.alpha = static_cast<uint8_t>(static_cast<int>(static_cast<float>(base) * record.scale));
    placed.y = static_cast<int>(screenY - kRise * (1.0f - t / DamageNumberRecord::kLifetime));
    const Extent extent = ExtentOf(placed.style, record.value, placed.size, record.side);
    // Rounded outwards to whole pixels, since the places compare integer boxes.
    placed.left = x + static_cast<int>(std::floor(extent.left));
    placed.top = placed.y + static_cast<int>(std::floor(extent.top));
    placed.right = placed.left + static_cast<int>(std::ceil(extent.width));
    placed.bottom = placed.top + static_cast<int>(std::ceil(extent.height));
    return placed;
}

float CDamageNumber::FrameElapsed()
{
    return 2.0f * GetTimerTicks(GameTimer::Game);
}

// Hidden numbers are aged as well, so they run out on time and do not reappear later with their
// full life.
void CDamageNumber::Render(IDirect3DDevice8* device, bool hidden, float screenX, float screenY, int colorSet,
                           CDamageNumberPlaces* places)
{
    if (m_records.empty())
        return;
    const float elapsed = FrameElapsed();
    const int x = static_cast<int>(screenX);
    for (auto entry = m_records.begin(); entry != m_records.end(); ++entry)
    {
        DamageNumberRecord& record = **entry;
        const float t = record.timeLeft;
        // Placed with the time from before this frame's deduction, so a new number is first drawn
        // at its full time.
        const Placement placed = PlacementOf(record, hidden, x, screenY, colorSet);
        int shift = 0;
        if (places && placed.size > 0)
            shift = places->Place(placed.left, placed.top, placed.right, placed.bottom, this);
        // The shift is applied to the anchor and not to the box, because Draw adds the extent's
        // left offset itself.
        Draw(device, x + shift, placed.y, placed.alpha, placed.style, record.value, placed.size, record.side);

        // Compared before it is narrowed: a frame longer than half a minute must not wrap it back to life.
        const int left = static_cast<int>(t - elapsed);
        record.timeLeft = static_cast<int16_t>(std::max(left, 0));
        if (left <= 0)
        {
            // Those behind it wait for the next frame.
            m_records.erase(entry);
            return;
        }
    }
}

// Gives the box relative to the anchor. For digits, side 1 ends half a digit left of it, side 2
// starts half a digit right of it, and anything else is centred. The value 123 in style 1 at size
// 1 is 63 wide and starts at -31.5, -73.5 for side 1 or 10.5 for side 2.
CDamageNumber::Extent CDamageNumber::ExtentOf(int style, int32_t value, float size, int side)
{
    if (IsDigitStyle(style))
    {
        // Widened before taking the absolute value, because the lowest 32-bit value has no
        // positive counterpart in 32 bits. The sign is not drawn.
        const auto n = static_cast<float>(std::to_string(std::abs(static_cast<int64_t>(value))).size());
        const bool large = style >= 5;
        const float width = (large ? 23.0f : 21.0f) * size;
        const float height = (large ? 29.0f : 23.0f) * size;
        float left = -n * width / 2;
        if (side == 1)
            left = -(n * width + width / 2);
        else if (side == 2)
            left = width / 2;
        // The top moves up by half of the extra height, so a scaled number grows around the middle
        // of its normal size.
        return {left, -(height - (large ? 29.0f : 23.0f)) / 2, n * width, height};
    }
    float width = 88.0f * size;
    float height = 24.0f * size;
    float cellHeight = 24.0f;
    if (style == 9)
    {
        width = 110.0f * size;
        height = 25.0f * size;
        cellHeight = 25.0f;
    }
    else if (style == 10)
    {
        width = 105.0f * size;
        height = 27.0f * size;
        cellHeight = 27.0f;
    }
    float left = -width / 2;
    // Among the words only style 10 heeds the side, with a gap of a sixth of its width; the others
    // stay centred.
    if (style == 10 && side == 1)
        left = -(width + width / 6);
    else if (style == 10 && side == 2)
        left = width / 6;
    return {left, -(height - cellHeight) / 2, width, height};
}

void CDamageNumber::Draw(IDirect3DDevice8* device, int x, int y, uint8_t alpha, int style, int32_t value, float size,
                         int side)
{
    // Loaded once and kept until Clear. This comes before the device check, so the texture is
    // requested even when nothing can be drawn.
    if (!m_digits)
    {
        m_digits = std::make_unique<CTexture>();
        SetTextureFolder(GetDataPaths().InterfaceTexturePath);
        m_digits->Load("num.dds");
    }
    if (!device)
        return;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Colour comes straight from the texture, while alpha is the texture's times the vertex's,
    // which is how the fade reaches the screen.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTexture(0, m_digits->GetTexture());
    device->SetTexture(1, nullptr);

    const Extent extent = ExtentOf(style, value, size, side);
    const float left = static_cast<float>(x) + extent.left;
    const float top = static_cast<float>(y) + extent.top;
    if (IsDigitStyle(style))
    {
        const std::string digits = std::to_string(std::abs(static_cast<int64_t>(value)));
        // Dividing the whole extent by the digit count gives back the scaled width of one digit,
        // so the digits fill the box exactly.
        const float width = extent.width / static_cast<float>(digits.size());
        float at = left;
        for (const char digit : digits)
        {
            DrawQuad(device, at, top, width, extent.height, DigitCell(digit - '0', style), alpha);
            at += width;
        }
        return;
    }
    DrawQuad(device, left, top, extent.width, extent.height, WordCell(style), alpha);
}
