#pragma once

#include "common/base/Bytes.h"
#include "common/platform/format/PcmFormat.h"

#include <memory>
#include <string>

/// An open sound file that delivers PCM samples. Failures are thrown as SoundError.
class CAudioFile
{
public:
    explicit CAudioFile(std::string path) : m_path(std::move(path)) {}
    virtual ~CAudioFile() = default;

    virtual const PcmFormat& GetFormat() const = 0;
    /// The bytes of sample data.
    virtual uint32_t GetSize() const = 0;
    /// Goes back to the first sample.
    virtual void Reset() = 0;
    /// Gives the bytes delivered, which are fewer than asked for only at the end.
    virtual size_t Read(MutableByteView destination) = 0;

    const std::string& GetFileName() const { return m_path; }

private:
    std::string m_path;
};

/// True for a wave file's extension and false for ".ogg"; throws for any other.
bool IsWaveFileName(std::string_view path);

std::unique_ptr<CAudioFile> CreateAudioFile(const std::string& path);
