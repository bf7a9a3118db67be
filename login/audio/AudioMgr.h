#pragma once

#include "login/audio/AudioBuffer.h"
#include "login/audio/DirectMusicDevice.h"
#include "login/audio/DirectSoundDevice.h"

#include <map>
#include <memory>
#include <optional>

/// Hands out the launcher's sounds by file name, and lets go of those that have long been silent. Main thread only.
class CAudioMgr
{
public:
    static CAudioMgr& GetInstance();

    /// Drops all buffers and starts the devices. Where one fails, requests for it get null buffers.
    void Init(HWND window, DWORD cooperativeLevel);
    /// Must come before the window and COM go.
    void Shutdown();

    /// The manager owns the buffer. One that is stopped may be gone after a later call. Throws SoundError.
    CAudioBuffer& GetBuffer(const std::string& fileName, const AudioRequest& request);
    void ReleaseAll() { m_entries.clear(); }

private:
    struct Entry
    {
        std::unique_ptr<CAudioBuffer> buffer;
        uint32_t lastRequestAt = 0;
        bool idle = false;
    };

    std::unique_ptr<CAudioBuffer> CreateBuffer(const std::string& fileName, const AudioRequest& request) const;
    void Update();

    std::optional<CDirectSoundDevice> m_sound;
    std::optional<CDirectMusicDevice> m_music;
    std::map<std::string, Entry> m_entries;
};
