/*
 * Turns a clip of float samples into the bytes of a sound file, either plain 16-bit PCM or Ogg
 * Vorbis. The PCM form is a fixed header followed by the converted samples. The Vorbis form runs
 * through COggEncoder: its constructor writes the stream headers, Encode takes interleaved
 * batches, and Finish ends the stream and hands over the bytes.
 */
#include "tools/sample/writers/SoundWriter.h"

#include "common/base/ByteWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sample
{
namespace
{
// Samples pass from the analysis state to blocks, to packets, to pages and into `m_out`. The
// library's structures point at one another, so the object must not be copied or moved. Finish
// ends the stream and empties the output, so it is called once, after the last batch.
class COggEncoder
{
public:
    COggEncoder(int channels, int serialNumber)
    {
        constexpr float kQuality = 0.4f;
        vorbis_info_init(&m_info);
        if (vorbis_encode_init_vbr(&m_info, channels, Clip::kSampleRate, kQuality) != 0)
            throw std::runtime_error("the Vorbis encoder does not take this format");
        // Each step builds on the one before: the analysis state on the chosen format, and the
        // block on the analysis state. The destructor clears them in reverse.
        vorbis_analysis_init(&m_analysis, &m_info);
        vorbis_block_init(&m_analysis, &m_block);
        ogg_stream_init(&m_stream, serialNumber);
        WriteHeaders();
    }

    COggEncoder(const COggEncoder&) = delete;
    COggEncoder& operator=(const COggEncoder&) = delete;

    ~COggEncoder()
    {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_analysis);
        vorbis_info_clear(&m_info);
    }

    /// No samples mark the end.
    void Encode(std::span<const float> samples)
    {
        const auto channels = static_cast<size_t>(m_info.channels);
        const auto frames = static_cast<int>(samples.size() / channels);
        // The library wants one plane per channel, so interleaved samples are dealt out: in
        // stereo, sample 5 goes to plane 1 at place 2.
        float** planes = vorbis_analysis_buffer(&m_analysis, frames);
        for (size_t index = 0; index < samples.size(); ++index)
            planes[index % channels][index / channels] = samples[index];
        // Reporting zero frames tells the library that the stream is over, so an empty batch must
        // not come before the end.
        vorbis_analysis_wrote(&m_analysis, frames);

        while (vorbis_analysis_blockout(&m_analysis, &m_block) == 1)
        {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&m_analysis, &packet);)
                ogg_stream_packetin(&m_stream, &packet);
            WritePages(ogg_stream_pageout);
        }
    }

    Bytes Finish()
    {
        Encode({});
        // Ordinary writing holds a page back until it is full; flushing forces out the last,
        // partly filled one.
        WritePages(ogg_stream_flush);
        return m_out.Take();
    }

private:
    void WriteHeaders()
    {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&m_analysis, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&m_stream, &header);
        vorbis_comment_clear(&comment);
        // Vorbis in Ogg requires audio to begin on a fresh page, so the headers are flushed before
        // any sample is encoded.
        WritePages(ogg_stream_flush);
    }

    void WritePages(int (*nextPage)(ogg_stream_state*, ogg_page*))
    {
        for (ogg_page page; nextPage(&m_stream, &page);)
        {
            m_out.Bytes({page.header, static_cast<size_t>(page.header_len)});
            m_out.Bytes({page.body, static_cast<size_t>(page.body_len)});
        }
    }

    vorbis_info m_info;
    vorbis_dsp_state m_analysis;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    CByteWriter m_out;
};
} // namespace

Bytes WriteWave(const Clip& clip)
{
    constexpr uint32_t kFormatSize = 16;
    // Counts what follows the form's size field up to the samples: 4 for "WAVE", 8 + 16 for the
    // format chunk and 8 for the head of the data chunk.
    constexpr uint32_t kHeadersInForm = 36;
    constexpr uint16_t kPcm = 1;
    constexpr uint16_t kBits = 16;
    const auto frameSize = static_cast<uint16_t>(clip.channels * sizeof(int16_t));
    const auto dataSize = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));

    CByteWriter out;
    out.Text("RIFF").U32(kHeadersInForm + dataSize).Text("WAVE");
    out.Text("fmt ").U32(kFormatSize).U16(kPcm).U16(clip.channels);
    out.U32(Clip::kSampleRate).U32(Clip::kSampleRate * frameSize).U16(frameSize).U16(kBits);
    out.Text("data").U32(dataSize);
    // Clamping comes first because mixed clips can pass full scale, which would not fit 16 bits. A
    // value of 0.5 becomes 16384, and -1 becomes -32767.
    for (const float value : clip.samples)
        out.I16(static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * INT16_MAX)));
    return out.Take();
}

Bytes WriteOgg(const Clip& clip, int serialNumber)
{
    // The library puts work areas in proportion to each batch on the stack.
    const size_t batch = size_t{4096} * clip.channels;
    COggEncoder encoder(clip.channels, serialNumber);
    for (size_t start = 0; start < clip.samples.size(); start += batch)
        encoder.Encode(std::span(clip.samples).subspan(start, std::min(batch, clip.samples.size() - start)));
    return encoder.Finish();
}
} // namespace sample
