/*
 * Adds a pulsing colour, multiplied by a scrolling texture, to the result of texture stage 0.
 * SetGrade copies the look of a grade and notes the shared tick; pulse and scroll are then worked
 * out from that tick on demand, so no effect needs an update of its own. TickAll moves all of them
 * on, and Apply must run before the draw it is meant for.
 */
#include "client/engine/character/attachment/GradeEffect.h"

#include "client/engine/graphics/texture/TextureLoadRequest.h"
#include "common/base/math/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
struct GradeLook
{
    ColorValue color;
    float intensity;
    int period; ///< Frames of one pulse; 0 holds the intensity.
    int pause;  ///< Frames without colour after each pulse.
};

constexpr ColorValue kGrey{92 / 255.0f, 92 / 255.0f, 91 / 255.0f, 1};

/// Indexed by grade; every grade looks alike so far.
constexpr GradeLook kGradeLooks[CY3DGradeEffect::kMaxGrade + 1] = {
    {{}, 0, 0, 0},         {kGrey, 0.5f, 120, 0}, {kGrey, 0.5f, 120, 0}, {kGrey, 0.5f, 120, 0},
    {kGrey, 0.5f, 120, 0}, {kGrey, 0.5f, 120, 0}, {kGrey, 0.5f, 120, 0}, {kGrey, 0.5f, 120, 0},
};

// The clamp keeps a channel within its eight bits, so it cannot spill into its neighbour when
// packed.
uint32_t Channel(float pulse, float value)
{
    return static_cast<uint32_t>(std::clamp(pulse * value * 255, 0.0f, 255.0f));
}
} // namespace

// Grade 0 leaves the old look and start tick untouched, as Apply tests the grade first. A negative
// grade becomes 1.
void CY3DGradeEffect::SetGrade(int grade)
{
    if (grade == 0)
    {
        m_grade = 0;
        return;
    }
    grade = std::clamp(grade, 1, kMaxGrade);
    const GradeLook& look = kGradeLooks[grade];
    m_color = look.color;
    m_intensity = look.intensity;
    m_period = look.period;
    m_pause = look.pause;
    m_startTick = s_tick;
    m_grade = grade;
}

float CY3DGradeEffect::GetPulse() const
{
    // This also keeps a period and pause of zero from reaching the modulo below.
    if (m_period <= 0)
        return m_intensity;
    // With period 120, pause 0 and intensity 0.5, the pulse is 0 at the start, about 0.35 after 30
    // ticks, 0.5 after 60, and starts over at 120.
    const auto phase = static_cast<int>((s_tick - m_startTick) % static_cast<uint64_t>(m_period + m_pause));
    if (phase >= m_period)
        return 0;
    return std::sin(phase * std::numbers::pi_v<float> / m_period) * m_intensity;
}

D3DCOLOR CY3DGradeEffect::GetTextureFactor() const
{
    const float pulse = GetPulse();
    return Channel(pulse, m_color.a) << 24 | Channel(pulse, m_color.r) << 16 | Channel(pulse, m_color.g) << 8 |
           Channel(pulse, m_color.b);
}

void CY3DGradeEffect::Apply(IDirect3DDevice8* device) const
{
    if (m_grade == 0)
    {
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        return;
    }

    device->SetTexture(1, s_texture ? s_texture->GetTexture() : nullptr);
    // Coordinates come from the camera-space normal, so the mesh needs no second set and the
    // shimmer shifts as the object turns.
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACENORMAL);
    // The result is argument 0 plus argument 1 times argument 2: the current colour plus texture
    // times factor.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MULTIPLYADD);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device->SetTextureStageState(1, D3DTSS_COLORARG0, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(1, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);

    CMatrix scroll;
    scroll.m[3][0] = scroll.m[3][1] = GetScroll();
    device->SetTransform(D3DTS_TEXTURE1, reinterpret_cast<const D3DMATRIX*>(&scroll));
    device->SetRenderState(D3DRS_TEXTUREFACTOR, GetTextureFactor());
}

void CY3DGradeEffect::TickAll()
{
    ++s_tick;
}

void CY3DGradeEffect::LoadTexture(const CTextureLoadRequest* request)
{
    s_texture = request;
}

float CY3DGradeEffect::GetScroll()
{
    // The modulo comes before the conversion, so a large tick loses no precision: tick 250 gives
    // 0.5. Wrap addressing hides the step back to 0.
    return static_cast<float>(s_tick % kScrollPeriod) / kScrollPeriod;
}
