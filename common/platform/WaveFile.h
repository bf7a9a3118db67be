#pragma once

#include "common/base/Bytes.h"
#include "common/platform/format/Wave.h"
#include "common/platform/Win32.h"

#include <string>

/// Reads the samples of a RIFF WAVE file in pieces. It shows no messages: every failure is a result code.
class CWaveFile
{
public:
    /// Opens the file of that name, or else the program's resource of that name of type "WAVE" or "WAV".
    HRESULT Open(const std::string& name);
    void Close();

    /// Copies as much as fits and is left.
    HRESULT Read(MutableByteView destination, size_t& bytesRead);

    /// Goes back to the first sample.
    HRESULT ResetFile();

    const WaveLayout& GetLayout() const { return m_layout; }
    const PcmFormat& GetFormat() const { return m_layout.format; }

    /// The bytes of sample data; 0 while closed.
    uint32_t GetSize() const { return m_layout.dataSize; }
    bool IsAtEnd() const { return m_position == m_layout.dataSize; }

private:
    bool IsOpen() const { return !m_bytes.empty(); }

    Bytes m_bytes;
    WaveLayout m_layout;
    size_t m_position = 0;
};

WAVEFORMATEX ToWaveFormat(const PcmFormat& format);
