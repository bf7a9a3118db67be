/*
 * Loads a whole wave file or resource into memory and hands out its sample data from there. Open
 * fills the bytes and the layout, Read advances a position through the data, and ResetFile rewinds
 * it. An object without bytes counts as closed.
 */
#include "common/platform/WaveFile.h"

#include "common/base/File.h"

#include <algorithm>

namespace
{
std::optional<Bytes> ReadWaveResource(const std::string& name)
{
    for (const char* type : {"WAVE", "WAV"})
    {
        const HRSRC resource = FindResourceA(nullptr, name.c_str(), type);
        const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
        // Resource memory stays with its module and needs no release; copying it lets files and
        // resources be held alike.
        if (const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr))
            return std::vector(bytes, bytes + SizeofResource(nullptr, resource));
    }
    return std::nullopt;
}
} // namespace

HRESULT CWaveFile::Open(const std::string& name)
{
    // Closing first means that a failed Open leaves the object closed, not on its former file.
    Close();
    if (name.empty())
        return E_INVALIDARG;

    auto bytes = ReadWholeFile(name);
    if (!bytes)
        bytes = ReadWaveResource(name);
    auto layout = bytes ? ParseWave(*bytes) : std::nullopt;
    if (!layout)
        return E_FAIL;

    m_bytes = std::move(*bytes);
    m_layout = std::move(*layout);
    return S_OK;
}

void CWaveFile::Close()
{
    *this = {};
}

HRESULT CWaveFile::Read(MutableByteView destination, size_t& bytesRead)
{
    bytesRead = 0;
    if (!IsOpen())
        return CO_E_NOTINITIALIZED;
    if (!destination.data())
        return E_INVALIDARG;

    // With 1000 bytes of data and the position at 900, a destination of 256 gets 100 bytes. At the
    // end the result is still S_OK, with 0 bytes read.
    bytesRead = std::min<size_t>(destination.size(), m_layout.dataSize - m_position);
    std::copy_n(m_bytes.data() + m_layout.dataOffset + m_position, bytesRead, destination.data());
    m_position += bytesRead;
    return S_OK;
}

HRESULT CWaveFile::ResetFile()
{
    m_position = 0;
    return IsOpen() ? S_OK : CO_E_NOTINITIALIZED;
}

WAVEFORMATEX ToWaveFormat(const PcmFormat& format)
{
    return {
        .wFormatTag = WAVE_FORMAT_PCM,
        .nChannels = format.channels,
        .nSamplesPerSec = format.sampleRate,
        .nAvgBytesPerSec = static_cast<DWORD>(format.BytesPerSecond()),
        .nBlockAlign = static_cast<WORD>(format.FrameSize()),
        .wBitsPerSample = format.bitsPerSample,
        .cbSize = 0,
    };
}
