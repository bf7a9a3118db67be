#pragma once

#include "common/base/Bytes.h"
#include "common/platform/format/PcmFormat.h"

#include <cstddef>
#include <memory>
#include <string>

struct OggVorbis_File;

/// Decodes an Ogg Vorbis file to 16-bit samples as they are asked for. Of a chained file only the first link is read.
class COggLoader
{
public:
    enum class OpenResult
    {
        Opened,
        AlreadyOpen,
        NoFile,
        Rejected, ///< See GetDecoderError.
        NoStreamInfo,
    };

    OpenResult Open(const std::string& path);

    /// The library's OV_* code for the file that Open rejected.
    int GetDecoderError() const { return m_decoderError; }

    /// Decodes whole frames until `destination` is full or the stream ends, and returns the bytes written.
    /// A damaged stretch is skipped; damage that the decoder cannot get past ends the stream.
    size_t Read(MutableByteView destination);

    bool Seek(uint64_t frame);
    bool Rewind() { return Seek(0); }

    /// True once a read has met the end.
    bool IsAtEnd() const { return m_atEnd; }

    const PcmFormat& GetFormat() const { return m_format; }

    /// The length in decoded bytes that the file claims, all links together.
    uint64_t GetSize() const { return m_frameCount * m_format.FrameSize(); }

private:
    struct Closer
    {
        void operator()(OggVorbis_File* stream) const;
    };

    std::unique_ptr<OggVorbis_File, Closer> m_stream;
    PcmFormat m_format;
    uint64_t m_frameCount = 0;
    int m_decoderError = 0;
    bool m_atEnd = false;
};
