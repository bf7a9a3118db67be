#pragma once

#include "client/engine/sound/ZoneSoundData.h"
#include "common/base/SingleInstance.h"

/// Shows the effect that announces a music region; `CScriptRegionEffects` plays it as a script effect.
class CRegionEffects
{
public:
    virtual ~CRegionEffects() = default;

    /// `x` and `y` are fractions of the screen's width and height.
    virtual void ShowRegionEffect(const std::string& scriptName, float x, float y) = 0;
};

/// Plays the tune of the music region that the player stands in, fading it in on entering and out on leaving.
class CBgmMgr : public CSingleInstance<CBgmMgr>
{
public:
    /// Starts afresh: no data, no tune, full level.
    void Create();

    /// For a change of zone. Stops every stream that is not positional, and keeps the level.
    void Reset();

    CBgmData& GetData() { return m_data; }

    /// Borrowed; null shows nothing.
    void SetRegionEffects(CRegionEffects* effects) { m_regionEffects = effects; }

    /// Once per frame, with the player's position. `suppress` hides the entry effects and ignores the event music.
    void Update(const CVector3& position, bool suppress);

    /// For a zone without music regions: plays the tune at the full music volume, until the next stop or reset.
    void PlayMusic(const std::string& path, MusicType type) { PlayTune(path, type, 1); }
    void StopMusic();

    bool IsRememberedMusicPlaying() const;
    bool IsCalmArea(const CVector3& position) const;

    /// False when the place of the latest update is marked as restricted.
    bool IsAreaFlagClear() const { return (m_lastPixel & BgmRecord::kAreaFlag) == 0; }

    /// The player's music volume, 0 to 1.
    void SetLevel(float level);
    float GetLevel() const { return m_level; }

private:
    struct Tune
    {
        std::string path; ///< Empty for none. It is kept when the file fails to load, so that it is tried only once.
        bool isRemembered = false;
        float fade = 0;
    };

    /// Notes the pixel and the region's tune. Null outside every region.
    const BgmEntry* FindMusic(const RecordHit<BgmRecord>& hit);
    void AnnounceRegion(const BgmEntry* entry, bool suppress);
    void Fade(bool isInside);
    void PlayTune(const std::string& path, MusicType type, float fade);
    void StopTune();
    void ApplyLevel() const;

    CBgmData m_data;
    CRegionEffects* m_regionEffects = nullptr;
    float m_level = 1;
    uint32_t m_lastPixel = 0;
    uint32_t m_announcedColor = 0;

    /// The tune of the region met last, which goes on fading out after the region is left.
    std::string m_regionPath;
    MusicType m_regionType = MusicType::CalmOnce;
    bool m_followsRegion = false;
    int m_fadeFrames = 0;

    Tune m_tune;
};
