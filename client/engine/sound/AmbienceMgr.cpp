/*
 * Once a frame, `Update` finds the record at the player's position, picks the sounds for the hour
 * and drives up to two loops: the current one and the previous one, which only fades out. Loops
 * are held by path and looked up in `CSoundMgr` at each use, so a stream that has gone is skipped.
 * `PlayLoop` has to run before the fade steps, because it sets up the state that they advance.
 */
#include "client/engine/sound/AmbienceMgr.h"

#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/EventMusic.h"
#include "client/engine/sound/SoundMgr.h"
#include "common/base/Clock.h"
#include "common/base/File.h"
#include "common/base/Random.h"

namespace
{
// Added or taken once per frame, so a fade over the full range takes about 100 frames, whatever
// the frame rate.
constexpr float kFadeStep = 0.01f;

CStreamingSound3D* FindLoop(const std::string& path)
{
    return path.empty() ? nullptr : CSoundMgr::GetInstance().FindStreamingSound3D(path);
}

void StopLoop(std::string& path)
{
    if (auto* stream = FindLoop(path))
        stream->Stop();
    path.clear();
}
} // namespace

void CAmbienceMgr::Create()
{
    m_data.Clear();
    m_loops = {};
    m_level = 1;
}

void CAmbienceMgr::Reset()
{
    m_loops = {};
    CSoundMgr::GetInstance().StopAll3DStreams();
}

void CAmbienceMgr::Update(const CVector3& position, float hourOfDay, bool suppress)
{
    const auto hit = m_data.FindRecord(position);
    // Outside every record, too, loops and fades stay as they are.
    if (!hit || suppress)
        return;

    const bool givesWay = CBgmMgr::GetInstance().IsRememberedMusicPlaying() || CEventMusic::GetInstance().IsPlaying();
    // Giving way looks the same as leaving the region: without a source, the current loop fades
    // out below.
    const auto source = givesWay ? std::nullopt : FindSource(*hit, hourOfDay);
    if (source)
    {
        PlayLoop(*source, position);
        PlayRandomOneShot(*source->sounds);
    }

    UpdateCurrentLoop(source);
    if (!m_loops.previous.empty())
        FadePreviousLoop();
    if (!source && !m_loops.current.empty())
        FadeLeftLoop();
}

std::optional<CAmbienceMgr::Source> CAmbienceMgr::FindSource(const RecordHit<AmbienceRecord>& hit, float hourOfDay)
{
    const AmbienceGroup* group = hit.record->FindGroup(hit.pixel);
    const AmbienceSounds* sounds = group ? group->SoundsAt(hourOfDay) : nullptr;
    if (!sounds)
        return std::nullopt;
    return Source{group, sounds, LoopVolume(hit.pixel)};
}

void CAmbienceMgr::PlayLoop(const Source& source, const CVector3& listener)
{
    // The loop that plays already is found every frame; only a change makes its path.
    if (m_data.IsPathOf(m_loops.current, source.sounds->loopFile))
        return;
    const std::string path = m_data.PathOf(source.sounds->loopFile);

    // Going from A to B and back to A finds A still fading out. Its path is taken out of
    // `previous` without a stop, so that the `StopLoop` below cannot end the stream that is about
    // to be reused.
    if (path == m_loops.previous)
        m_loops.previous.clear();
    if (!m_loops.current.empty())
    {
        // Only one loop can fade out; an earlier one would be left playing for ever.
        StopLoop(m_loops.previous);
        const auto* stream = FindLoop(m_loops.current);
        m_loops.previous = m_loops.current;
        // Without a stream the fade starts at 0, and the next `FadePreviousLoop` drops the path.
        m_loops.previousFade = stream ? stream->GetLevel() : 0;
    }
    // Set before the stream is requested, so a file that cannot be loaded is not requested again
    // every frame.
    m_loops.current = path;
    m_loops.fadeIn = 0;

    // A request would raise a loop that is still fading out to its full level for a moment.
    CStreamingSound3D* stream = FindLoop(path);
    if (!stream)
        stream = CSoundMgr::GetInstance().GetStreamingSound3D(path);
    if (!stream)
        return;

    // Chosen once, when the loop starts; it does not follow the player afterwards. A group without
    // a position plays at the listener in `Disabled` mode.
    const auto position = source.group->NearestPosition(listener);
    stream->SetPosition(position.value_or(listener));
    stream->SetVolume(0);
    stream->SetMode(position ? CStreamingSound3D::Mode::Normal : CStreamingSound3D::Mode::Disabled);
    stream->SetLooping(true);
    stream->Play();
}

void CAmbienceMgr::PlayRandomOneShot(const AmbienceSounds& sounds)
{
    const uint32_t now = TickCount();
    const int64_t intervalMs = int64_t{sounds.oneShotIntervalSeconds} * 1000;
    // A negative interval turns one-shots off. The unsigned difference stays right when the tick
    // count wraps round. With 5 seconds, 5000 ms is still too early and 5001 ms is enough.
    if (intervalMs < 0 || now - m_lastOneShotTime <= intervalMs || sounds.oneShots.empty())
        return;
    // Noted before loading, so a sound that fails also waits a whole interval.
    m_lastOneShotTime = now;

    CSoundMgr& manager = CSoundMgr::GetInstance();
    const std::string path = m_data.PathOf(sounds.oneShots[RandomBelow(static_cast<int>(sounds.oneShots.size()))]);
    if (ExtensionOf(path) == ".ogg")
    {
        if (CStreamingSound* stream = manager.GetStreamingSound(path))
        {
            stream->SetVolume(m_level);
            stream->Play();
        }
    }
    else if (CSound* sound = manager.GetSound(path, 1))
    {
        sound->SetLevel(m_level);
        sound->Play();
    }
}

void CAmbienceMgr::UpdateCurrentLoop(const std::optional<Source>& source)
{
    if (m_loops.fadeIn)
    {
        *m_loops.fadeIn += kFadeStep;
        SetLoopVolume(m_loops.current, *m_loops.fadeIn);
        // Also ends when the source is gone, since `FadeLeftLoop` then sets the volume.
        if (!source || *m_loops.fadeIn >= source->volume)
            m_loops.fadeIn.reset();
    }
    else if (source)
    {
        m_loops.lastVolume = source->volume;
        SetLoopVolume(m_loops.current, source->volume);
    }
}

void CAmbienceMgr::FadePreviousLoop()
{
    m_loops.previousFade -= kFadeStep;
    if (m_loops.previousFade >= 0)
        SetLoopVolume(m_loops.previous, m_loops.previousFade);
    if (m_loops.previousFade <= 0)
        StopLoop(m_loops.previous);
}

void CAmbienceMgr::FadeLeftLoop()
{
    // The first step starts from the last settled volume: 0.5 gives 0.49, and silence after about
    // 50 frames.
    m_loops.leaveFade = m_loops.leaveFade.value_or(m_loops.lastVolume) - kFadeStep;
    if (*m_loops.leaveFade > 0)
        return SetLoopVolume(m_loops.current, *m_loops.leaveFade);

    // Clears the path as well, so coming back counts as a change and fades the loop in again.
    StopLoop(m_loops.current);
    m_loops.leaveFade.reset();
}

void CAmbienceMgr::SetLoopVolume(const std::string& path, float volume) const
{
    if (auto* stream = FindLoop(path))
        stream->SetVolume(volume * m_level);
}
