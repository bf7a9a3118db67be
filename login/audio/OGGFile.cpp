/*
 * Turns the decoder's output into a byte stream that may be cut anywhere, even inside a sample
 * frame. The unread tail of a cut frame waits in `m_splitFrame` and goes out before the decoder is
 * asked again, so whatever moves the decoder must also clear or refill it.
 */
#include "login/audio/OGGFile.h"

#include "login/audio/SoundError.h"

#include <vorbis/codec.h>

namespace
{
constexpr std::pair<int, const char*> kDecoderErrors[] = {
    {OV_EREAD, "OGG Error : OV_EREAD : %s"},           {OV_EFAULT, "OGG Error : OV_EFAULT : %s"},
    {OV_ENOTVORBIS, "OGG Error : OV_ENOTVORVIS : %s"}, {OV_EVERSION, "OGG Error : OV_EVERSION : %s"},
    {OV_EBADHEADER, "OGG Error : OV_EBADHEADER : %s"},
};
} // namespace

COGGFile::COGGFile(const std::string& path) : CAudioFile(path)
{
    const COggLoader::OpenResult result = m_decoder.Open(path);
    if (result == COggLoader::OpenResult::Opened)
        return;
    // Only a rejection has a decoder code to look up; other failures, and codes missing from the
    // table, get the general message below.
    for (const auto& [code, text] : kDecoderErrors)
    {
        if (result == COggLoader::OpenResult::Rejected && code == m_decoder.GetDecoderError())
            ThrowSoundError(text, path);
    }
    ThrowSoundError("Cannot open OGG File : %s", path);
}

uint32_t COGGFile::GetSize() const
{
    if (m_decoder.GetSize() > UINT32_MAX)
        ThrowSoundError("pcm 사이즈가 4바이트 변수의 최대치를 넘었습니다. (at COGGFile::GetSize)");
    return static_cast<uint32_t>(m_decoder.GetSize());
}

void COGGFile::Reset()
{
    m_splitFrame.clear();
    CheckSound(m_decoder.Rewind() ? S_OK : E_FAIL, "ov_raw_seek Failed!! ErrorCode : 0x%x");
}

size_t COGGFile::Read(MutableByteView destination)
{
    size_t size = TakeFromSplitFrame(destination);
    size += m_decoder.Read(destination.subspan(size));
    if (size < destination.size())
    {
        // Reached only once the old remainder is used up, so overwriting it loses nothing. With
        // 4-byte frames and 10 bytes wanted, 8 come straight from the decoder, 2 from this extra
        // frame, and 2 stay for the next read.
        DecodeSplitFrame();
        size += TakeFromSplitFrame(destination.subspan(size));
    }
    return size;
}

void COGGFile::Seek(uint64_t offset)
{
    const uint32_t frameSize = GetFormat().FrameSize();
    offset = std::min(offset, m_decoder.GetSize());
    // With 4-byte frames, offset 10 seeks to frame 2 and drops that frame's first 2 bytes. At the
    // end no frame is decoded, and the minimum below keeps the erase within the empty buffer.
    m_decoder.Seek(offset / frameSize);
    DecodeSplitFrame();
    m_splitFrame.erase(m_splitFrame.begin(),
                       m_splitFrame.begin() + std::min<size_t>(offset % frameSize, m_splitFrame.size()));
}

size_t COGGFile::TakeFromSplitFrame(MutableByteView destination)
{
    const size_t size = std::min(m_splitFrame.size(), destination.size());
    std::copy_n(m_splitFrame.begin(), size, destination.begin());
    m_splitFrame.erase(m_splitFrame.begin(), m_splitFrame.begin() + size);
    return size;
}

void COGGFile::DecodeSplitFrame()
{
    m_splitFrame.resize(GetFormat().FrameSize());
    m_splitFrame.resize(m_decoder.Read(m_splitFrame));
}
