/*
 * Loads a WAV file into one buffer, duplicates that buffer for overlapping plays, and picks one of
 * them for each play. DirectSound may take a buffer's memory away, so Play restores it first and
 * reads the file again if the contents were lost. Level and looping are only stored by their
 * setters and reach a buffer in Play.
 */
#include "client/engine/sound/Sound.h"

#include "client/engine/sound/format/Volume.h"
#include "client/engine/sound/SoundMgr.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/Random.h"
#include "common/platform/SystemBox.h"

#include <algorithm>

namespace
{
constexpr uint32_t kRestoreRetryMs = 10;

bool IsPlaying(const ComPtr<IDirectSoundBuffer>& buffer)
{
    // If GetStatus fails, the status stays 0 and the buffer counts as idle.
    DWORD status = 0;
    buffer->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
}

/// S_OK when the buffer was lost and now needs filling, S_FALSE when it was not lost.
HRESULT RestoreBuffer(IDirectSoundBuffer& buffer)
{
    DWORD status = 0;
    if (FAILED(buffer.GetStatus(&status)))
        return E_FAIL;
    if ((status & DSBSTATUS_BUFFERLOST) == 0)
        return S_FALSE;

    while (buffer.Restore() == DSERR_BUFFERLOST)
        SleepFor(kRestoreRetryMs);
    return S_OK;
}
} // namespace

bool CSound::CreateBuffers(const std::string& fileName, size_t bufferCount, bool is3D)
{
    if (FAILED(m_file.Open(fileName)))
    {
        ShowSystemBox(Format("해당 파일을 열수가 없습니다. : %s \n CSound::Create", fileName), kSoundErrorCaption);
        return false;
    }
    if (is3D && m_file.GetFormat().channels != 1)
    {
        ShowSystemBox(kMonoOnlyText, "Sound::Create");
        return false;
    }

    const auto original = m_manager.CreateBuffer(0, is3D, m_file.GetFormat(), m_file.GetSize());
    if (!original)
        return false;

    // Duplicates share the original's memory, so the single fill below serves them all. A count of
    // 0 or 1 gives just the original.
    m_buffers = {original};
    while (m_buffers.size() < bufferCount)
    {
        if (FAILED(m_manager.m_device->DuplicateSoundBuffer(original.Get(), m_buffers.emplace_back().Put())))
            return false;
    }
    FillBuffer(*original);
    return true;
}

void CSound::FillBuffer(IDirectSoundBuffer& buffer)
{
    constexpr char kCaption[] = "CSound::FillBuffer";
    void* memory = nullptr;
    DWORD size = 0;
    if (!CheckSoundCall(RestoreBuffer(buffer), "FAILED(RestoreBuffer( pDSBuffer, NULL))", kCaption) ||
        !CheckSoundCall(buffer.Lock(0, 0, &memory, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER),
                        "FAILED(pDSBuffer->Lock", kCaption))
        return;

    // An earlier fill has left the read position further on in the file.
    m_file.ResetFile();
    size_t bytesRead = 0;
    const HRESULT result = m_file.Read({static_cast<uint8_t*>(memory), size}, bytesRead);
    // Unlocked before a box can appear, and also after a failed read.
    buffer.Unlock(memory, size, nullptr, 0);
    if (CheckSoundCall(result, "FAILED(m_pWaveFile->Read", kCaption) && bytesRead == 0)
        ShowSystemBox("dwWavDataRead == 0", kCaption);
}

IDirectSoundBuffer& CSound::GetFreeBuffer()
{
    // With buffers 0 and 1 playing and 2 idle, index 2 is taken. The index is kept because
    // CSound3D places the buffer that it names. The list must not be empty.
    const auto idle = std::ranges::find_if_not(m_buffers, IsPlaying);
    m_currentIndex =
        idle != m_buffers.end() ? idle - m_buffers.begin() : RandomBelow(static_cast<int>(m_buffers.size()));
    return *m_buffers[m_currentIndex];
}

void CSound::Play()
{
    IDirectSoundBuffer& buffer = GetFreeBuffer();
    const HRESULT restored = RestoreBuffer(buffer);
    if (!CheckSoundCall(restored, "FAILED(RestoreBuffer(pDSB, &bRestored))", "CSound::Play"))
        return;
    // S_FALSE is a success code too, so only an exact S_OK means that the contents are gone.
    if (restored == S_OK)
        FillBuffer(buffer);

    CheckSoundCall(buffer.SetVolume(m_manager.AttenuationOf(m_level)), "FAILED(pDSBuffer->SetVolume(iVol))",
                   "CSound::SetVolume");
    buffer.Play(0, 0, m_loop ? DSBPLAY_LOOPING : 0);
}

void CSound::Stop()
{
    // S_OK is 0 and a failure has the top bit set, so one failing buffer makes the joined result a
    // failure, shown in a single box.
    HRESULT joined = S_OK;
    for (const Buffer& buffer : m_buffers)
        joined |= buffer->Stop();
    CheckSoundCall(joined, "hr |= m_ppDSBuffer[i]->Stop()", "CSound::Stop");
}

bool CSound::IsSoundPlaying() const
{
    return std::ranges::any_of(m_buffers, IsPlaying);
}

void CSound::SetLevel(float level)
{
    m_level = ClampLevel(level);
}
