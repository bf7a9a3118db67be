/*
 * Keeps one buffer for each file name and lends out references to it. GetBuffer creates the buffer
 * at the first request, notes the time and then runs Update, which drops surplus idle buffers. No
 * timer is involved, so this tidying happens only on requests.
 */
#include "login/audio/AudioMgr.h"

#include "common/base/Clock.h"
#include "common/platform/SystemBox.h"
#include "login/audio/MusicBuffer.h"
#include "login/audio/SoundBuffer.h"
#include "login/audio/SoundError.h"

namespace
{
constexpr PcmFormat kOutputFormat{.channels = 2, .sampleRate = 22050, .bitsPerSample = 16};
constexpr DWORD kPerformanceChannels = 128;
constexpr uint32_t kIdleAfterMs = 5000;
constexpr size_t kMaxIdleBuffers = 10;
} // namespace

CAudioMgr& CAudioMgr::GetInstance()
{
    static CAudioMgr manager;
    return manager;
}

void CAudioMgr::Init(HWND window, DWORD cooperativeLevel)
{
    // Makes a repeated Init start afresh, with the old buffers gone before their devices are
    // replaced.
    Shutdown();
    try
    {
        m_sound.emplace(window, cooperativeLevel, kOutputFormat);
    }
    catch (const SoundError&)
    {
        // Without a sound card DirectMusic fails too, and one box is enough.
    }

    try
    {
        m_music.emplace(window, kPerformanceChannels);
    }
    catch (const SoundError& error)
    {
        ShowSystemBox("알림!! DirectMusic의 초기화에 실패하여 BGM이 출력되지 않을 것입니다.", error.what());
    }
}

void CAudioMgr::Shutdown()
{
    // The buffers were built on the devices, so they go first.
    ReleaseAll();
    m_music.reset();
    m_sound.reset();
}

CAudioBuffer& CAudioMgr::GetBuffer(const std::string& fileName, const AudioRequest& request)
{
    // The file name alone is the key. A request's copies and flags count only when the buffer is
    // created; later requests get the existing one.
    if (!m_entries.contains(fileName))
        m_entries.emplace(fileName, Entry{CreateBuffer(fileName, request)});
    Entry& entry = m_entries.at(fileName);
    entry.lastRequestAt = TickCount();
    // The fresh time and cleared mark keep Update from dropping the buffer that is about to be
    // returned.
    entry.idle = false;
    Update();
    return *entry.buffer;
}

std::unique_ptr<CAudioBuffer> CAudioMgr::CreateBuffer(const std::string& fileName, const AudioRequest& request) const
{
    if (request.music && m_music)
        return std::make_unique<CMusicBuffer>(*m_music, fileName, request.positional);
    if (!request.music && m_sound)
        return std::make_unique<CSoundBuffer>(*m_sound, fileName, request);
    return std::make_unique<CNullAudioBuffer>();
}

void CAudioMgr::Update()
{
    size_t idleCount = 0;
    for (auto next = m_entries.begin(); next != m_entries.end();)
    {
        Entry& entry = next->second;
        entry.idle |= entry.buffer->IsStopped() && TickCount() - entry.lastRequestAt > kIdleAfterMs;
        // Ten idle buffers are kept. With twelve, the first ten in name order stay and the last
        // two are erased.
        next = entry.idle && ++idleCount > kMaxIdleBuffers ? m_entries.erase(next) : std::next(next);
    }
}
