#pragma once

#include "common/base/SingleInstance.h"

#include <string>

/// One extra tune on demand, to which the ambience and the zone's music give way.
class CEventMusic : public CSingleInstance<CEventMusic>
{
public:
    /// Plays at the player's music volume. Nothing happens when the file cannot be loaded.
    void Play(const std::string& path, bool loop);

    /// Once per frame; notices the end of the tune.
    void Update();

    bool IsPlaying() const { return !m_path.empty(); }

private:
    std::string m_path;
};
