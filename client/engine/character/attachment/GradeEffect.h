#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Color.h"

class CTextureLoadRequest;

/// The shimmer of an upgraded weapon or outfit piece: a scrolling grey texture on stage 1, added in proportion to a
/// colour that pulses. Every effect runs on one shared clock, so none has to be listed anywhere. Main thread only.
class CY3DGradeEffect
{
public:
    static constexpr int kMaxGrade = 7;
    /// Frames over which the texture scrolls once across.
    static constexpr int kScrollPeriod = 100;

    /// 0 only stores the grade; above kMaxGrade is kMaxGrade. Restarts the pulse.
    void SetGrade(int grade);
    int GetGrade() const { return m_grade; }

    /// How strongly the colour is added now, from 0 to the grade's intensity.
    float GetPulse() const;
    /// The texture factor of the present pulse.
    D3DCOLOR GetTextureFactor() const;

    /// Sets stage 1 up for the grade, or disables it without a grade.
    void Apply(IDirect3DDevice8* device) const;

    /// Once per frame.
    static void TickAll();

    /// The texture that every grade shows, which the library requests at start-up; null forgets it.
    static void LoadTexture(const CTextureLoadRequest* request);

    /// How far the texture has scrolled, from 0 up to 1.
    static float GetScroll();

private:
    static inline uint64_t s_tick = 0;
    static inline const CTextureLoadRequest* s_texture = nullptr;

    ColorValue m_color{};
    float m_intensity = 0;
    int m_period = 0;
    int m_pause = 0;
    uint64_t m_startTick = 0;
    int m_grade = 0;
};
