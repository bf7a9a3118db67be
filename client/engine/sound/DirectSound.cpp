/*
 * Wraps the creation of DirectSound buffers so that failure is a null pointer, and reports failed
 * calls in a message box. Both kinds of buffer go through `CreateBuffer`, which fills in the
 * structure size that DirectSound checks.
 */
#include "client/engine/sound/DirectSound.h"

#include "common/platform/SystemBox.h"
#include "common/platform/WaveFile.h"

namespace
{
ComPtr<IDirectSoundBuffer> CreateBuffer(IDirectSound8& device, DSBUFFERDESC description)
{
    description.dwSize = sizeof description;
    ComPtr<IDirectSoundBuffer> buffer;
    // The result is not needed: on failure the pointer stays null.
    device.CreateSoundBuffer(&description, buffer.Put(), nullptr);
    return buffer;
}
} // namespace

bool CheckSoundCall(HRESULT result, std::string_view text, std::string_view caption)
{
    if (FAILED(result))
        ShowSystemBox(text, caption);
    return SUCCEEDED(result);
}

ComPtr<IDirectSoundBuffer> CreatePrimarySoundBuffer(IDirectSound8& device, DWORD flags)
{
    // Size and format stay zero, as DirectSound demands for a primary buffer.
    DSBUFFERDESC description{};
    description.dwFlags = DSBCAPS_PRIMARYBUFFER | flags;
    return CreateBuffer(device, description);
}

ComPtr<IDirectSoundBuffer> CreateSecondarySoundBuffer(IDirectSound8& device, DWORD flags, const PcmFormat& format,
                                                      uint64_t size, const GUID& algorithm3D)
{
    // The values come from files, and must survive the narrow fields of the description.
    if (format.FrameSize() == 0 || format.FrameSize() > UINT16_MAX || format.sampleRate < DSBFREQUENCY_MIN ||
        format.sampleRate > DSBFREQUENCY_MAX || size > DSBSIZE_MAX)
        return nullptr;

    // The description only points to this, so it has to live until `CreateBuffer` returns.
    WAVEFORMATEX waveFormat = ToWaveFormat(format);
    DSBUFFERDESC description{};
    description.dwFlags = flags;
    description.dwBufferBytes = static_cast<DWORD>(size);
    description.lpwfxFormat = &waveFormat;
    description.guid3DAlgorithm = algorithm3D;
    return CreateBuffer(device, description);
}
