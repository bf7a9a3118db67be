/*
 * Plays an Ogg file through a looping buffer that is refilled as it plays. CreateBuffer opens the
 * decoder, makes the buffer and fills it; Play starts it, and Update refills it on the manager's
 * thread until the feeder has played out. The manager's m_streamLock keeps the two threads apart
 * in the feeder, so FillBuffer runs under it once the stream is listed.
 */
#include "client/engine/sound/StreamingSound.h"

#include "client/engine/sound/format/Volume.h"
#include "client/engine/sound/SoundMgr.h"
#include "common/base/Format.h"
#include "common/platform/SystemBox.h"

namespace
{
constexpr uint32_t kBufferSeconds = 3;

bool OpenOrReport(COggLoader& loader, const std::string& fileName)
{
    using enum COggLoader::OpenResult;
    const auto result = loader.Open(fileName);
    if (result == Rejected)
        ShowSystemBox(Format("해당파일을 열수가 없습니다. : %s \n COggLoader::Open", fileName), kSoundErrorCaption);
    else if (result == NoStreamInfo)
        ShowSystemBox(Format("해당파일의 스트림정보를 얻어올수 없습니다. : %s \n COggLoader::Open", fileName),
                      kSoundErrorCaption);
    return result == Opened;
}
} // namespace

void CStreamingSound::ReportFillFailure(FillResult result)
{
    using enum FillResult;
    if (result == LockFailed)
        ShowSystemBox("m_pDSBuffer->Lock(0, 0, &pData, &nBytes, NULL, NULL, DSBLOCK_ENTIREBUFFER)", "FillBuffer");
    else if (result == UnlockFailed)
        ShowSystemBox("m_pDSBuffer->Unlock(pData, nBytes, NULL, 0)", "FillBuffer");
}

CStreamingSound::~CStreamingSound()
{
    // Waits for a running refill pass to finish, so the thread is not left with a pointer to a
    // deleted stream.
    const std::lock_guard lock(m_manager.m_streamLock);
    m_manager.RemovePlayingStream(*this);
}

bool CStreamingSound::CreateBuffer(const std::string& fileName, bool is3D)
{
    COggLoader loader;
    if (!OpenOrReport(loader, fileName))
        return false;

    const PcmFormat format = loader.GetFormat();
    if (is3D && format.channels != 1)
    {
        ShowSystemBox(kMonoOnlyText, "CStreamingSound::Create");
        return false;
    }

    // Mono 16-bit sound at 22050 Hz has 44100 bytes a second, so its buffer takes 132300.
    const uint64_t size = kBufferSeconds * format.BytesPerSecond();
    m_buffer = m_manager.CreateBuffer(DSBCAPS_GETCURRENTPOSITION2, is3D, format, size);
    if (!m_buffer)
        return false;

    m_feeder.emplace(std::move(loader), static_cast<uint32_t>(size));
    // No lock is needed yet, as the thread does not know the stream before the first Play. A
    // failed fill is shown but does not fail the creation.
    ReportFillFailure(FillBuffer(m_feeder->GetBufferSize(), false));
    return true;
}

void CStreamingSound::Play()
{
    if (m_playing)
        return;

    // A rewound buffer is filled as for a single play, so a loop shorter than the buffer has to be completed here.
    std::unique_lock lock(m_manager.m_streamLock);
    const FillResult result = FillBuffer(m_feeder->GetBufferSize(), m_loop);
    m_manager.AddPlayingStream(*this);
    // The buffer itself always loops, being a ring; m_loop concerns the file. If this call fails,
    // the stream is still listed, and the next pass rewinds it and drops it.
    m_playing = SUCCEEDED(m_buffer->Play(0, 0, DSBPLAY_LOOPING));
    lock.unlock();
    ReportFillFailure(result);
}

void CStreamingSound::Stop()
{
    const std::lock_guard lock(m_manager.m_streamLock);
    m_buffer->Stop();
    m_playing = false;
    // Gives the feeder the final position, so that a Play before the next refill goes on from
    // there.
    TrackPlayCursor();
}

void CStreamingSound::SetVolume(float level)
{
    m_level = ClampLevel(level);
    CheckSoundCall(m_buffer->SetVolume(m_manager.AttenuationOf(m_level)), "FAILED(m_pDSBuffer->SetVolume(iVol))",
                   "CStreamingSound::SetVolume");
}

// No box is shown from here: it would hold the lock, and with it the game, until it is answered.
void CStreamingSound::Update()
{
    if (!m_playing)
        return Rewind();
    if (!TrackPlayCursor())
        return;

    if (m_loop || !m_feeder->HasPlayedOut())
    {
        // Half the buffer is 1.5 seconds, which limits the decoding done under the lock.
        FillBuffer(m_feeder->GetBufferSize() / 2, m_loop);
        return;
    }
    m_buffer->Stop();
    m_playing = false;
    Rewind();
}

bool CStreamingSound::TrackPlayCursor()
{
    DWORD cursor = 0;
    if (FAILED(m_buffer->GetCurrentPosition(&cursor, nullptr)))
        return false;
    m_feeder->SetPlayCursor(cursor);
    return true;
}

void CStreamingSound::Rewind()
{
    m_feeder->Rewind();
    m_buffer->SetCurrentPosition(0);
    FillBuffer(m_feeder->GetBufferSize(), false);
}

CStreamingSound::FillResult CStreamingSound::FillBuffer(uint32_t limit, bool loop)
{
    const CStreamFeeder::Region region = m_feeder->NextRegion(limit);
    if (region.size == 0)
        return FillResult::Filled;

    void* memory[2] = {};
    DWORD size[2] = {};
    if (FAILED(m_buffer->Lock(region.offset, region.size, &memory[0], &size[0], &memory[1], &size[1], 0)))
        return FillResult::LockFailed;

    // A region that runs past the end of the buffer comes back in two parts: 20000 bytes at offset
    // 120000 of 132300 give 12300 and 7700. Otherwise the second part is empty.
    for (const int half : {0, 1})
        m_feeder->Write({static_cast<uint8_t*>(memory[half]), size[half]}, loop);
    const HRESULT unlocked = m_buffer->Unlock(memory[0], size[0], memory[1], size[1]);
    return SUCCEEDED(unlocked) ? FillResult::Filled : FillResult::UnlockFailed;
}
