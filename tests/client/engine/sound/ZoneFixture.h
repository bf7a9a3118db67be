#pragma once

#include "tests/client/engine/sound/SoundFixture.h"
#include "tools/sample/writers/ZoneSoundWriter.h"

/// A zone of one cell in strips along x. The number of a strip is its colour.
class ZoneFixture : public SoundFixture
{
protected:
    static constexpr float kStripWidth = 1000;
    static constexpr int kBeyondTheCell = 40;

    static CVector3 InStrip(int strip) { return {(static_cast<float>(strip) + 0.5f) * kStripWidth, 0, 500}; }

    static RegionMap PaintStrips(uint32_t topByte)
    {
        return sample::PaintRegionMap(
            {0, 0}, [&](float x, float) { return static_cast<uint32_t>(x / kStripWidth) | topByte << 24; });
    }

    /// -1 for a stream that does not play.
    static float LevelOf(const CStreamingSound* stream)
    {
        return stream && stream->IsSoundPlaying() ? stream->GetLevel() : kStopped;
    }

    /// Runs frames as the scene does.
    void Stand(int strip, int frames = 1)
    {
        while (frames-- > 0)
        {
            m_ambience.Update(InStrip(strip), m_hour, m_suppress);
            m_music.Update(InStrip(strip), m_suppress);
            CEventMusic::GetInstance().Update();
        }
    }

    CStreamingSound* StartEventMusic()
    {
        const std::string path = Write("war.ogg", sample::Tone(1000, 1));
        CEventMusic::GetInstance().Play(path, true);
        return Manager().FindStreamingSound(path);
    }

    static constexpr float kStopped = -1;

    CAmbienceMgr& m_ambience = CAmbienceMgr::GetInstance();
    CBgmMgr& m_music = CBgmMgr::GetInstance();
    float m_hour = 12;
    bool m_suppress = false;
};
