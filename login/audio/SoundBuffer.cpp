/*
 * Decodes a whole file into one DirectSound buffer and plays it through duplicates, so that the
 * same sound can overlap itself. The main buffer is never played: it is the template for the
 * copies and the way to their shared memory. Play picks an idle copy and hands it to PlayAt, which
 * first restores and refills the samples if DirectSound has lost them. The source file object is
 * kept for that refill.
 */
#include "login/audio/SoundBuffer.h"

#include "common/base/Clock.h"
#include "common/base/File.h"
#include "common/platform/SystemBox.h"
#include "common/platform/WaveFile.h"
#include "login/audio/SoundError.h"

namespace
{
/// True when the buffer had lost its samples.
bool Restore(IDirectSoundBuffer& buffer)
{
    constexpr int kMaxAttempts = 100;
    constexpr uint32_t kPauseMs = 10;

    DWORD status = 0;
    CheckSound(buffer.GetStatus(&status), "GetStatus(at CSoundBuffer::Restore) Failed!! ErrorCode : 0x%x");
    if (!(status & DSBSTATUS_BUFFERLOST))
        return false;
    // Waits about a second at most, 100 pauses of 10 ms, while the device cannot give the memory
    // back. The result is true even if that time runs out; the Lock in FillBuffer then reports the
    // loss.
    for (int attempt = 0; attempt < kMaxAttempts && buffer.Restore() == DSERR_BUFFERLOST; ++attempt)
        SleepFor(kPauseMs);
    return true;
}
} // namespace

CSoundBuffer::CSoundBuffer(const CDirectSoundDevice& device, const std::string& fileName, const AudioRequest& request)
{
    if (!OpenFileStream(fileName, "rb"))
        ThrowSoundError("%s : 화일을 열 수 없습니다.", fileName);
    m_source = CreateAudioFile(fileName);
    // A refused buffer is not an error: `m_copies` stays empty, and the indexed methods do nothing
    // for an index beyond it.
    if (!CreateMainBuffer(device.Get(), request))
        return;

    m_copies.resize(request.copies);
    for (Copy& copy : m_copies)
    {
        CheckSound(device.Get().DuplicateSoundBuffer(m_main.Get(), copy.buffer.Put()),
                   "Duplicate SoundBuffer Failed!! ErrorCode : 0x%x");
        if (request.positional)
            CheckSound(copy.buffer->QueryInterface(IID_IDirectSound3DBuffer, copy.positional.PutVoid()),
                       "QueryInterface (DirectSound3DBuffer) Failed!! ErrorCode : 0x%x");
    }
    // One fill serves all the copies, since duplicates share the main buffer's memory.
    FillBuffer(*m_main);
}

bool CSoundBuffer::CreateMainBuffer(IDirectSound8& device, const AudioRequest& request)
{
    PcmFormat format = m_source->GetFormat();
    // DirectSound allows 3D control only on mono buffers, so the user is told and the buffer is
    // requested with one channel.
    if (request.positional && format.channels != 1)
    {
        ShowSystemBox("3D 사운드를 사용하기 위해서는 사운드 화일이 mono로 설정이 되어 있어야 합니다.", GetFileName());
        format.channels = 1;
    }

    WAVEFORMATEX waveFormat = ToWaveFormat(format);
    // The second flag silences a sound beyond its maximum distance instead of holding it at its
    // lowest volume.
    const DWORD positionalFlags = request.positional ? DSBCAPS_CTRL3D | DSBCAPS_MUTE3DATMAXDISTANCE : 0;
    const DSBUFFERDESC description{.dwSize = sizeof description,
                                   .dwFlags = request.flags | positionalFlags,
                                   .dwBufferBytes = m_source->GetSize(),
                                   .lpwfxFormat = &waveFormat};
    ComPtr<IDirectSoundBuffer> created;
    if (FAILED(device.CreateSoundBuffer(&description, created.Put(), nullptr)))
        return false;
    CheckSound(created->QueryInterface(IID_IDirectSoundBuffer8, m_main.PutVoid()),
               "QueryInterface at (CSoundBuffer::Create) Failed!! errorCode : 0x%x");
    return true;
}

void CSoundBuffer::FillBuffer(IDirectSoundBuffer& buffer)
{
    Restore(buffer);
    // The source was read to its end by an earlier fill, so a refill has to start over.
    m_source->Reset();

    void* memory = nullptr;
    DWORD size = 0;
    // Locking the entire buffer from offset 0 never wraps, so no second region is asked for.
    CheckSound(buffer.Lock(0, 0, &memory, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER),
               "DirectSoundBuffer Lock Failed!! ErrorCode : 0x%x");
    const MutableByteView samples(static_cast<uint8_t*>(memory), size);
    // 8-bit samples are unsigned with their midpoint at 0x80, while 16-bit ones are signed around
    // 0. Whatever the file does not fill is set to this value, so that old memory is not heard.
    const uint8_t silence = m_source->GetFormat().bitsPerSample == 8 ? 0x80 : 0;
    std::ranges::fill(samples.subspan(m_source->Read(samples)), silence);
    buffer.Unlock(memory, size, nullptr, 0);
}

int CSoundBuffer::FindIdleIndex() const
{
    for (size_t index = 0; index < m_copies.size(); ++index)
    {
        if (!IsPlaying(index))
            return static_cast<int>(index);
    }
    // Also the answer when there are no copies, which is why IsAllPlaying is then true.
    return -1;
}

// Returns the index of the copy that was started, for use with the other indexed methods, or -1
// when none was free. A sound that is already playing is never cut off.
int CSoundBuffer::Play(bool loop)
{
    const int index = FindIdleIndex();
    if (index >= 0)
        PlayAt(index, loop);
    return index;
}

void CSoundBuffer::PlayAt(size_t index, bool loop)
{
    if (index >= m_copies.size())
        return;
    IDirectSoundBuffer& buffer = *m_copies[index].buffer;
    // Refilling through one copy renews the samples of all of them, so every copy is rewound as
    // well.
    if (Restore(buffer))
    {
        FillBuffer(buffer);
        ResetAll();
    }
    CheckSound(buffer.Play(0, 0, loop ? DSBPLAY_LOOPING : 0), "DirectSound Play Failed!! ErrorCode : 0x%x");
}

void CSoundBuffer::StopAt(size_t index)
{
    if (index < m_copies.size())
        CheckSound(m_copies[index].buffer->Stop(), "DirectSoundBuffer Stop Failed!! ErrorCode : 0x%x");
}

void CSoundBuffer::StopAll()
{
    for (const Copy& copy : m_copies)
        CheckSound(copy.buffer->Stop(), "DirectSoundBuffer Stop(StopAll) Failed!! ErrorCode : 0x%x");
}

// Moves the play position only: a copy that is playing goes on from the beginning.
void CSoundBuffer::Reset(size_t index)
{
    if (index < m_copies.size())
        CheckSound(m_copies[index].buffer->SetCurrentPosition(0),
                   "SetCurrnetPosition(CSoundBuffer::Reset) Failed!! ErrorCode : 0x%x");
}

void CSoundBuffer::ResetAll()
{
    for (const Copy& copy : m_copies)
        CheckSound(copy.buffer->SetCurrentPosition(0), "CSoundBuffer Reset Failed!! ErrorCode : 0x%x");
}

bool CSoundBuffer::IsPlaying(size_t index) const
{
    DWORD status = 0;
    // The index is tested first, and a failed status query counts as not playing.
    return index < m_copies.size() && SUCCEEDED(m_copies[index].buffer->GetStatus(&status)) &&
           (status & DSBSTATUS_PLAYING);
}

bool CSoundBuffer::IsStopped() const
{
    for (size_t index = 0; index < m_copies.size(); ++index)
    {
        if (IsPlaying(index))
            return false;
    }
    // True only if there are copies and none is playing; with three copies, one still sounding
    // makes it false.
    return !m_copies.empty();
}

IDirectSound3DBuffer* CSoundBuffer::Get3DBuffer(size_t index) const
{
    return index < m_copies.size() ? m_copies[index].positional.Get() : nullptr;
}

void CSoundBuffer::SetPosition(size_t index, const CVector3& position)
{
    if (IDirectSound3DBuffer* buffer = Get3DBuffer(index))
        CheckSound(buffer->SetPosition(position.x, position.y, position.z, DS3D_IMMEDIATE),
                   "SetPosition (DS3DBuffer) Failed!! ErrorCode : 0x%x");
}

void CSoundBuffer::SetMinMaxDistance(size_t index, float minimum, float maximum)
{
    if (IDirectSound3DBuffer* buffer = Get3DBuffer(index))
    {
        CheckSound(buffer->SetMinDistance(minimum, DS3D_IMMEDIATE),
                   "SetMinDistance (DS3DBuffer) Failed!! ErrorCode : 0x%x");
        CheckSound(buffer->SetMaxDistance(maximum, DS3D_IMMEDIATE),
                   "SetMaxDistance (DS3DBuffer) Failed!! ErrorCode : 0x%x");
    }
}
