/*
 * Opens the default DirectSound device, sets the format of its primary buffer and fetches the 3-D
 * listener. A failed step throws through CheckSound, so a constructed device is ready for use,
 * though possibly without a listener.
 */
#include "login/audio/DirectSoundDevice.h"

#include "common/platform/WaveFile.h"
#include "login/audio/SoundError.h"

CDirectSoundDevice::CDirectSoundDevice(HWND window, DWORD cooperativeLevel, const PcmFormat& format)
{
    CheckSound(DirectSoundCreate8(nullptr, m_device.Put(), nullptr), "DirectSoundCreate8 Error!! ErrorCode : 0x%x");
    CheckSound(m_device->SetCooperativeLevel(window, cooperativeLevel),
               "SetCooperativeLevel(DirectSound) Error!! ErrorCode : 0x%x");
    // This comes after SetCooperativeLevel because DirectSound refuses a new primary format at the
    // normal level.
    SetPrimaryFormat(format);
    CreateListener();
}

HRESULT CDirectSoundDevice::CreatePrimaryBuffer(DWORD flags, ComPtr<IDirectSoundBuffer>& buffer) const
{
    // Size and format stay zero, as DirectSound demands for a primary buffer.
    const DSBUFFERDESC description{.dwSize = sizeof description, .dwFlags = DSBCAPS_PRIMARYBUFFER | flags};
    return m_device->CreateSoundBuffer(&description, buffer.Put(), nullptr);
}

void CDirectSoundDevice::SetPrimaryFormat(const PcmFormat& format) const
{
    ComPtr<IDirectSoundBuffer> primary;
    CheckSound(CreatePrimaryBuffer(0, primary), "CreateSoundBuffer(Primary) Failed!! ErrorCode : 0x%x");
    const WAVEFORMATEX waveFormat = ToWaveFormat(format);
    CheckSound(primary->SetFormat(&waveFormat), "SetFormat(DirectSound) Error!! ErrorCode : 0x%x");
}

void CDirectSoundDevice::CreateListener()
{
    // Without a 3-D primary buffer m_listener stays empty and nothing is thrown.
    if (ComPtr<IDirectSoundBuffer> primary; SUCCEEDED(CreatePrimaryBuffer(DSBCAPS_CTRL3D, primary)))
        CheckSound(primary->QueryInterface(IID_IDirectSound3DListener, m_listener.PutVoid()),
                   "QueryInterface IDirectSound3DListener Failed!! ErrorCode : 0x%x");
}
