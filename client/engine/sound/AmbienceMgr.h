#pragma once

#include "client/engine/sound/ZoneSoundData.h"
#include "common/base/SingleInstance.h"

/// Plays the loop and the random one-shots of the region that the player stands in, and cross-fades between regions.
/// It falls silent while event music or a remembered tune plays.
class CAmbienceMgr : public CSingleInstance<CAmbienceMgr>
{
public:
    /// Starts afresh: no data, no loop, full level.
    void Create();

    /// For a change of zone. Stops every positional stream, and keeps the level.
    void Reset();

    CAmbienceData& GetData() { return m_data; }

    /// Once per frame, with the player's position. While `suppress` is set everything stays as it is.
    void Update(const CVector3& position, float hourOfDay, bool suppress);

    /// The player's ambience volume, 0 to 1.
    void SetLevel(float level) { m_level = level; }
    float GetLevel() const { return m_level; }

private:
    struct Source
    {
        const AmbienceGroup* group;
        const AmbienceSounds* sounds;
        float volume;
    };

    /// The paths are empty while there is no such loop, and the fades have a value only while they run.
    struct Loops
    {
        std::string current;
        float lastVolume = 0;
        std::optional<float> fadeIn;
        std::optional<float> leaveFade;

        std::string previous;
        float previousFade = 0;
    };

    static std::optional<Source> FindSource(const RecordHit<AmbienceRecord>& hit, float hourOfDay);

    void PlayLoop(const Source& source, const CVector3& listener);
    void PlayRandomOneShot(const AmbienceSounds& sounds);
    void UpdateCurrentLoop(const std::optional<Source>& source);
    void FadePreviousLoop();
    void FadeLeftLoop();
    void SetLoopVolume(const std::string& path, float volume) const;

    CAmbienceData m_data;
    Loops m_loops;
    float m_level = 1;
    uint32_t m_lastOneShotTime = 0;
};
