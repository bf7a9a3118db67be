/*
 * Streams 16-bit samples out of an Ogg Vorbis file through vorbisfile. Open keeps the stream only
 * after its header has been read, and Read and Seek then work on that one stream. They share the
 * end flag: either can set it, but only a successful Seek clears it.
 */
#include "common/platform/format/OggLoader.h"

#include "common/base/File.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>

namespace
{
constexpr int kCannotOpenFile = -1; // What ov_fopen returns in place of an OV_* code.
constexpr int kLittleEndian = 0;
constexpr int kSampleBytes = 2;
constexpr int kSigned = 1;
} // namespace

void COggLoader::Closer::operator()(OggVorbis_File* stream) const
{
    ov_clear(stream);
    delete stream;
}

COggLoader::OpenResult COggLoader::Open(const std::string& path)
{
    if (m_stream)
        return OpenResult::AlreadyOpen;

    // The struct is zeroed because Closer runs ov_clear on it even when ov_fopen could not open
    // the file and never filled it.
    decltype(m_stream) stream(new OggVorbis_File{});
    m_decoderError = ov_fopen(NativePath(path).c_str(), stream.get());
    if (m_decoderError != 0)
        return m_decoderError == kCannotOpenFile ? OpenResult::NoFile : OpenResult::Rejected;

    const vorbis_info* info = ov_info(stream.get(), 0);
    if (!info)
        return OpenResult::NoStreamInfo;

    m_format = {static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate), kSampleBytes * CHAR_BIT};
    // The library answers with a negative code when it cannot tell the length, which is stored as
    // 0.
    m_frameCount = static_cast<uint64_t>(std::max<ogg_int64_t>(ov_pcm_total(stream.get(), -1), 0));
    m_stream = std::move(stream);

    // Opening a chain leaves the library in the second link when the first has only one page of sound.
    if (ov_streams(m_stream.get()) > 1)
        Rewind();
    return OpenResult::Opened;
}

size_t COggLoader::Read(MutableByteView destination)
{
    size_t done = 0;
    // Stops when less than a frame fits: in 16-bit stereo a frame has 4 bytes, so a buffer of 10
    // receives 8.
    while (m_stream && !m_atEnd && destination.size() - done >= m_format.FrameSize())
    {
        const int room = static_cast<int>(std::min<size_t>(destination.size() - done, INT_MAX));
        int link = 0;
        const long result = ov_read(m_stream.get(), reinterpret_cast<char*>(destination.data() + done), room,
                                    kLittleEndian, kSampleBytes, kSigned, &link);
        // A hole only causes another try. Zero, another error or sound from a later link ends the
        // stream, and that link's bytes are not counted.
        if (result > 0 && link == 0)
            done += static_cast<size_t>(result);
        else if (result != OV_HOLE)
            m_atEnd = true;
    }
    return done;
}

bool COggLoader::Seek(uint64_t frame)
{
    // A failed seek also sets the end flag, so Read gives nothing until a later seek succeeds.
    m_atEnd = !m_stream || ov_pcm_seek(m_stream.get(), static_cast<ogg_int64_t>(frame)) != 0;
    return !m_atEnd;
}
