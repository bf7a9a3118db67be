/*
 * Starts a tune at the music level and remembers its path until the stream is found to have ended.
 */
#include "client/engine/sound/EventMusic.h"

#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/SoundMgr.h"

void CEventMusic::Play(const std::string& path, bool loop)
{
    CStreamingSound* stream = CSoundMgr::GetInstance().GetStreamingSound(path);
    // On failure the path remembered earlier stays.
    if (!stream)
        return;

    stream->SetLooping(loop);
    stream->SetVolume(CBgmMgr::GetInstance().GetLevel());
    stream->Play();
    m_path = path;
}

void CEventMusic::Update()
{
    if (IsPlaying() && !CSoundMgr::GetInstance().IsStreamPlaying(m_path))
        m_path.clear();
}
