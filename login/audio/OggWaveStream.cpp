/*
 * Joins a WAVE header built in memory to the samples decoded by COGGFile, and serves both as one
 * seekable COM stream. `m_position` counts from the header's start, while the source counts from
 * the first sample; Read and MoveTo keep the two in step. A clone opens the file again, so its
 * position is independent.
 */
#include "login/audio/OggWaveStream.h"

#include "common/base/ByteWriter.h"
#include "login/audio/SoundError.h"

namespace
{
constexpr uint32_t kHeaderSize = 44;
constexpr uint32_t kFormatSize = 16;
// DirectMusic counts 768 ticks to a quarter note, and 120 quarter notes a minute make two a
// second.
constexpr uint64_t kTicksPerSecond = 1536;

Bytes MakeHeader(const PcmFormat& format, uint32_t pcmSize)
{
    CByteWriter out;
    out.Bytes(AsBytes("RIFF"));
    // The RIFF size leaves out its own 8-byte chunk header: 1000 bytes of samples give 1036.
    out.U32(pcmSize + kHeaderSize - 8);
    out.Bytes(AsBytes("WAVEfmt "));
    out.U32(kFormatSize);
    out.U16(WAVE_FORMAT_PCM);
    out.U16(format.channels);
    out.U32(format.sampleRate);
    out.U32(static_cast<uint32_t>(format.BytesPerSecond()));
    out.U16(static_cast<uint16_t>(format.FrameSize()));
    out.U16(format.bitsPerSample);
    out.Bytes(AsBytes("data"));
    out.U32(pcmSize);
    return out.Take();
}
} // namespace

COggWaveStream::COggWaveStream(const std::string& path, IDirectMusicLoader& loader)
    : m_loader(ComPtr<IDirectMusicLoader>::Share(&loader)), m_source(path), m_pcmSize(m_source.GetSize()),
      m_header(MakeHeader(m_source.GetFormat(), m_pcmSize))
{
}

MUSIC_TIME COggWaveStream::SegmentLength() const
{
    const PcmFormat& format = m_source.GetFormat();
    // Multiplying before dividing keeps fractions of a second: 441000 bytes of 16-bit stereo at
    // 44100 Hz are 110250 frames, or 3840 ticks.
    return static_cast<MUSIC_TIME>(m_pcmSize / format.FrameSize() * kTicksPerSecond / format.sampleRate);
}

void* COggWaveStream::FindInterface(REFIID id)
{
    // Each interface has its own base subobject, so the cast must come before the conversion to
    // void*.
    if (id == IID_IUnknown || id == IID_ISequentialStream || id == IID_IStream)
        return static_cast<IStream*>(this);
    return id == IID_IDirectMusicGetLoader ? static_cast<IDirectMusicGetLoader*>(this) : nullptr;
}

STDMETHODIMP COggWaveStream::Read(void* buffer, ULONG count, ULONG* delivered)
{
    const MutableByteView destination(static_cast<uint8_t*>(buffer), count);
    size_t size = 0;
    if (m_position < kHeaderSize)
    {
        // From position 40, a read of 10 bytes takes 4 from the header and 6 from the first
        // samples.
        size = std::min<size_t>(count, kHeaderSize - static_cast<size_t>(m_position));
        std::copy_n(&m_header[static_cast<size_t>(m_position)], size, destination.begin());
    }
    size += m_source.Read(destination.subspan(size));

    m_position += size;
    if (delivered)
        *delivered = static_cast<ULONG>(size);
    return S_OK;
}

STDMETHODIMP COggWaveStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    const int64_t end = int64_t{kHeaderSize} + m_pcmSize;
    const int64_t from = origin == STREAM_SEEK_SET   ? 0
                         : origin == STREAM_SEEK_END ? end
                                                     : static_cast<int64_t>(m_position);
    // Only the low half of `move` counts, as a signed offset. With 1000 bytes of samples, -100
    // from the end gives 944, which is sample byte 900.
    const int64_t target = from + static_cast<int32_t>(move.LowPart);
    if (target < 0)
        return STG_E_INVALIDFUNCTION;

    MoveTo(target);
    if (position)
        position->QuadPart = m_position;
    return S_OK;
}

void COggWaveStream::MoveTo(uint64_t position)
{
    // A seek that only asks for the position leaves the decoder alone.
    if (position != m_position)
        m_source.Seek(position > kHeaderSize ? position - kHeaderSize : 0);
    m_position = position;
}

STDMETHODIMP COggWaveStream::Clone(IStream** clone)
try
{
    auto* stream = new COggWaveStream(m_source.GetFileName(), *m_loader);
    stream->MoveTo(m_position);
    *clone = stream;
    return S_OK;
}
catch (const SoundError&)
{
    return E_FAIL;
}
catch (const std::bad_alloc&)
{
    return E_OUTOFMEMORY;
}

STDMETHODIMP COggWaveStream::GetLoader(IDirectMusicLoader** loader)
{
    // The caller receives a reference of its own to release, as COM requires.
    m_loader->AddRef();
    *loader = m_loader.Get();
    return S_OK;
}
