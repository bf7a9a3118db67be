#pragma once

#include "login/audio/DirectMusic.h"
#include "login/audio/OGGFile.h"
#include "login/ComObject.h"

/// Presents an Ogg file to DirectMusic as a RIFF WAVE file: a 44-byte header, then the decoded samples.
class COggWaveStream final : public CComObject<IStream, IDirectMusicGetLoader>
{
public:
    /// Throws SoundError when the file cannot be decoded.
    COggWaveStream(const std::string& path, IDirectMusicLoader& loader);

    /// In DirectMusic's ticks, at its default tempo.
    MUSIC_TIME SegmentLength() const;

    STDMETHODIMP Read(void* buffer, ULONG count, ULONG* delivered) override;
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    STDMETHODIMP Clone(IStream** clone) override;
    STDMETHODIMP GetLoader(IDirectMusicLoader** loader) override;

    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }

private:
    void* FindInterface(REFIID id) override;
    void MoveTo(uint64_t position);

    ComPtr<IDirectMusicLoader> m_loader;
    COGGFile m_source;
    const uint32_t m_pcmSize;
    const Bytes m_header;
    uint64_t m_position = 0; ///< From the start of the header.
};
