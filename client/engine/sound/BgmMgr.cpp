/*
 * `Update` looks up the music region at the player's position, announces it, moves a frame counter
 * up inside and down outside, and plays the region's tune at the volume which that counter gives.
 * The region's path and type outlive the region, so the tune can go on fading after the player has
 * left. `m_followsRegion` separates a tune driven by regions from one started through `PlayMusic`,
 * which `Update` leaves alone where there are no records.
 */
#include "client/engine/sound/BgmMgr.h"

#include "client/engine/sound/EventMusic.h"
#include "client/engine/sound/SoundMgr.h"

#include <algorithm>

namespace
{
constexpr int kFullFadeFrames = 100;
constexpr float kEffectX = 0.5f;
constexpr float kEffectY = 0.2f;

CStreamingSound* FindTune(const std::string& path)
{
    return path.empty() ? nullptr : CSoundMgr::GetInstance().FindStreamingSound(path);
}
} // namespace

void CBgmMgr::Create()
{
    m_data.Clear();
    m_level = 1;
    m_lastPixel = 0;
    m_announcedColor = 0;
    m_followsRegion = false;
    m_fadeFrames = 0;
    m_tune = {};
}

void CBgmMgr::Reset()
{
    m_fadeFrames = 0;
    StopMusic();
    CSoundMgr::GetInstance().StopAllStreams();
}

void CBgmMgr::Update(const CVector3& position, bool suppress)
{
    m_lastPixel = 0;
    const auto hit = m_data.FindRecord(position);
    // Outside every record, work remains only while a tune is still fading.
    if (!hit && m_fadeFrames == 0)
        return;

    const BgmEntry* entry = hit ? FindMusic(*hit) : nullptr;
    if (hit)
        AnnounceRegion(entry, suppress);

    // Outside a region this is still the type of the last one met.
    const MusicRule rule = RuleOf(m_regionType);
    if (rule.play == MusicPlay::Stop)
        return StopMusic();

    // Event music counts as leaving the region, so the tune fades out under it and comes back
    // afterwards. Background types and `suppress` ignore it.
    Fade(entry && (suppress || rule.isBackground || !CEventMusic::GetInstance().IsPlaying()));
    // After 30 frames inside, the fade is 30 / 100 = 0.3. Crossing straight into another region
    // keeps the counter, so the new tune starts at the level that the old one had reached.
    if (m_followsRegion)
        PlayTune(m_regionPath, m_regionType, static_cast<float>(m_fadeFrames) / kFullFadeFrames);
}

const BgmEntry* CBgmMgr::FindMusic(const RecordHit<BgmRecord>& hit)
{
    m_lastPixel = hit.pixel;
    const BgmEntry* entry = hit.record->FindEntry(hit.pixel);
    if (entry)
    {
        m_data.AssignPathOf(m_regionPath, entry->file);
        m_regionType = entry->type;
    }
    return entry;
}

void CBgmMgr::AnnounceRegion(const BgmEntry* entry, bool suppress)
{
    if (!entry || suppress || RuleOf(entry->type).isBackground)
    {
        // Forgetting the color lets the same region be announced again on the next entry.
        m_announcedColor = 0;
        return;
    }
    if (entry->color == m_announcedColor)
        return;

    const std::string effect = entry->EntryEffect();
    // A region without an effect leaves the color alone, so going from A through it and back to A
    // does not announce A twice.
    if (effect.empty())
        return;
    m_announcedColor = entry->color;
    if (m_regionEffects)
        m_regionEffects->ShowRegionEffect(effect, kEffectX, kEffectY);
}

void CBgmMgr::Fade(bool isInside)
{
    m_fadeFrames = std::clamp(m_fadeFrames + (isInside ? 1 : -1), 0, kFullFadeFrames);
    if (isInside)
    {
        m_followsRegion = true;
    }
    else if (m_fadeFrames == 0 && m_followsRegion)
    {
        m_announcedColor = 0;
        // Clears `m_followsRegion`, without which `Update` would start the tune again at volume 0.
        StopMusic();
    }
}

void CBgmMgr::PlayTune(const std::string& path, MusicType type, float fade)
{
    // The same tune is never restarted, even when it has played to its end; only its volume
    // changes.
    if (path == m_tune.path)
    {
        m_tune.fade = fade;
        return ApplyLevel();
    }

    StopTune();
    const MusicPlay play = RuleOf(type).play;
    m_tune = {.path = path, .isRemembered = play == MusicPlay::Remembered, .fade = fade};

    CStreamingSound* stream = CSoundMgr::GetInstance().GetStreamingSound(path);
    if (!stream)
        return;
    // `AsItIs` leaves the stream's own looping setting untouched.
    if (play != MusicPlay::AsItIs && play != MusicPlay::Stop)
        stream->SetLooping(play == MusicPlay::Loop);
    ApplyLevel();
    stream->Play();
}

void CBgmMgr::StopMusic()
{
    m_followsRegion = false;
    StopTune();
}

void CBgmMgr::StopTune()
{
    if (auto* stream = FindTune(m_tune.path))
        stream->Stop();
    m_tune = {};
}

void CBgmMgr::ApplyLevel() const
{
    if (auto* stream = FindTune(m_tune.path))
        stream->SetVolume(m_level * m_tune.fade);
}

void CBgmMgr::SetLevel(float level)
{
    m_level = level;
    ApplyLevel();
}

bool CBgmMgr::IsRememberedMusicPlaying() const
{
    // Turns false when the tune ends by itself, which lets the ambience return.
    return m_tune.isRemembered && CSoundMgr::GetInstance().IsStreamPlaying(m_tune.path);
}

bool CBgmMgr::IsCalmArea(const CVector3& position) const
{
    const auto hit = m_data.FindRecord(position);
    const BgmEntry* entry = hit ? hit->record->FindEntry(hit->pixel) : nullptr;
    return entry && RuleOf(entry->type).isCalm;
}
