/*
 * Holds the shader texts and supplies their constants. Create() picks a text by the filter's place
 * in the enumeration and hands it to the program; Apply() selects that program and then sets the
 * constants, with c2.a as the opacity for several of the shaders. The order of kFilters must
 * therefore follow ScreenEffect.
 */
#include "client/engine/graphics/filter/PostEffectFilter.h"

#include <algorithm>

namespace
{
// c0 adds 1.0 to the alpha as well, so the result is opaque whatever opacity Apply() was given.
constexpr std::string_view kBrightness = R"(ps.1.1
tex t0
add r0, t0, c0
)";

constexpr std::string_view kBlack = R"(ps.1.1
tex t0
dp3 r0, t0, c0
mov r0.a, c2.a
)";

constexpr std::string_view kEdges = R"(ps.1.1
tex t0
tex t1
tex t2
mov_x2 r0, t0
sub r0, r0, t1
sub_x2 r0, r0, t2
)";

constexpr std::string_view kNegative = R"(ps.1.1
tex t0
mov r0, 1-t0
mov r0.a, c2.a
)";

constexpr std::string_view kSepia = R"(ps.1.1
def c1, 0.3, 0.6, 0.1, 1.0
def c2, 0.9, 0.7, 0.3, 1.0
def c3, 0.5, 0.5, 0.5, 1.0
tex t0
dp3 r0, t0, c1
mul r0, r0, c2
mov r0.a, c2.a
)";

// Both edge detectors keep one luminance gradient in the colour channels and the other in alpha.
constexpr std::string_view kEdge2 = R"(ps.1.1
def c1, 0.3f, 0.59f, 0.11f, 0.0f
def c4, 1.0f, 1.0f, 1.0f, 1.0f
tex t0
tex t1
tex t2
tex t3
dp3    r0.rgba, t0, c1
dp3    r1.rgba, t2, c1
dp3    r0.rgb, t1, c1
dp3    r1.rgb, t3, c1
sub_x4 r0, r0, r1
mul_x4 r0, r0, r0
sub_sat    r0.rgb, 1-r0, r0.a
mul r0, r0, c4
)";

// Where the picture is flat both gradients are 0 and the subtraction leaves 1. The last step
// multiplies that by twice the luminance of the right-hand texel, so a flat 0.3 becomes 0.6, while
// edges go dark.
constexpr std::string_view kEdge3 = R"(ps.1.1
def c1, 0.3f, 0.59f, 0.11f, 0.0f
tex t0
tex t1
tex t2
tex t3
dp3    r0.rgba, t0, c1
dp3    r1.rgba, t2, c1
dp3    r0.rgb, t1, c1
dp3    r1.rgb, t3, c1
sub_x4 r0, r0, r1
mul_x2 r0, r0, r0
sub_sat    r0, 1-r0, r0.a
mul_x2_sat r0, r0, r1
)";

constexpr std::string_view kSharpen = R"(ps.1.1
tex t0
tex t1
tex t2
tex t3
mov     r0, t0
sub     r0, r0,   t1
add     r0, r0,   t0
sub     r0, r0,   t2
add     r0, r0,   t0
sub     r0, r0,   t3
add_sat r0, r0,   t0
mov r0.a, c2.a
)";

// c2.w is the share of colour that stays, c4 the contrast added around the grey c3.
constexpr std::string_view kSaturation = R"(ps.1.1
def c1, 0.2125, 0.7154, 0.0721, 0.0
def c2, 1.0, 0.0, 0.0, 0.4
def c4, 0.8, 0.8, 0.8, 1.0
tex t0
dp3 r1, t0, c1
sub r0, t0, r1
mad_sat r0, r0, c2.wwww, r1
sub r0, r0, c3
mul r1, r0, c4
add r0, r0, r1
add r0, r0, c3
mov r0.a, c4.a
)";

struct FilterText
{
    std::string_view source;
    bool readsNeighbours;
};

/// In the order of ScreenEffect.
constexpr FilterText kFilters[kScreenFilterCount] = {
    {kBrightness, false}, {kBlack, false}, {kEdges, true},   {kNegative, false},   {kSepia, false},
    {kEdge2, true},       {kEdge3, true},  {kSharpen, true}, {kSaturation, false}, {kSaturation, false},
};

// Must not be given AfterImage: it comes before Brightness, so the subtraction would wrap around
// and miss the table.
const FilterText& TextOf(ScreenEffect filter)
{
    return kFilters[static_cast<size_t>(filter) - static_cast<size_t>(ScreenEffect::Brightness)];
}

constexpr float kFadedColorShare = 0.4f;
constexpr float kFadedContrast = 0.8f;
/// The colour is whole from a third of the player's health upwards.
constexpr float kColorPerHealth = 3.0f;

void SetSaturation(const CPixelShaderProgram& program, float colorShare, float contrast, float alpha)
{
    // For Saturation2, a health of 0.2 gives a share of 0.6, and 0.5 gives 1.5, which is cut to 1.
    program.SetConstant(2, {1.0f, 0.5f, 0.8f, std::min(colorShare, 1.0f)});
    program.SetConstant(3, {0.5f, 0.5f, 0.5f, 1.0f});
    program.SetConstant(4, {contrast, contrast, contrast, alpha});
}
} // namespace

void CPostEffectFilter::Create(IDirect3DDevice8* device, ScreenEffect filter)
{
    m_filter = filter;
    m_program.Create(device, TextOf(filter).source);
}

bool CPostEffectFilter::ReadsNeighbours() const
{
    return TextOf(m_filter).readsNeighbours;
}

void CPostEffectFilter::Apply(float alpha, float healthFraction) const
{
    m_program.Apply();
    SetConstants(alpha, healthFraction);
}

void CPostEffectFilter::SetConstants(float alpha, float healthFraction) const
{
    // Must come before the switch, since SetSaturation() overwrites c2 with values of its own.
    m_program.SetConstant(2, {0.9f, 0.7f, 0.3f, alpha});
    switch (m_filter)
    {
    case ScreenEffect::Brightness:
        return m_program.SetConstant(0, {0.3f, 0.3f, 0.3f, 1.0f});
    case ScreenEffect::Black:
        return m_program.SetConstant(0, {0.5f, 1.0f, 0.16f, 1.0f});
    case ScreenEffect::Edge2:
        return m_program.SetConstant(4, {1.0f, 1.0f, 1.0f, alpha});
    case ScreenEffect::Saturation:
        return SetSaturation(m_program, kFadedColorShare, kFadedContrast, alpha);
    case ScreenEffect::Saturation2:
        return SetSaturation(m_program, kColorPerHealth * healthFraction, 0.0f, alpha);
    default:
        return;
    }
}
