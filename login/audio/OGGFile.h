#pragma once

#include "common/platform/format/OggLoader.h"
#include "login/audio/AudioFile.h"

/// An Ogg Vorbis file as 16-bit samples that can be read and sought by the byte.
class COGGFile final : public CAudioFile
{
public:
    explicit COGGFile(const std::string& path);

    const PcmFormat& GetFormat() const override { return m_decoder.GetFormat(); }
    uint32_t GetSize() const override;
    void Reset() override;
    size_t Read(MutableByteView destination) override;

    /// Beyond the end, nothing is left to read.
    void Seek(uint64_t offset);

private:
    size_t TakeFromSplitFrame(MutableByteView destination);
    void DecodeSplitFrame();

    COggLoader m_decoder;
    /// What is left of a frame in which the last read or seek ended.
    Bytes m_splitFrame;
};
