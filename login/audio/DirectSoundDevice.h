#pragma once

#include "common/platform/ComPtr.h"
#include "common/platform/format/PcmFormat.h"
#include "common/platform/Win32.h"

#include <dsound.h>

/// The default sound device. The constructor throws SoundError when it cannot be had.
class CDirectSoundDevice
{
public:
    CDirectSoundDevice(HWND window, DWORD cooperativeLevel, const PcmFormat& format);

    IDirectSound8& Get() const { return *m_device; }

private:
    HRESULT CreatePrimaryBuffer(DWORD flags, ComPtr<IDirectSoundBuffer>& buffer) const;
    void SetPrimaryFormat(const PcmFormat& format) const;
    void CreateListener();

    ComPtr<IDirectSound8> m_device;
    ComPtr<IDirectSound3DListener> m_listener;
};
