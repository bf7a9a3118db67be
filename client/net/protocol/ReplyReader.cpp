/*
 * Sets up the bounds of a reply from its header and adds the conversions that the parsers share.
 */
#include "client/net/protocol/ReplyReader.h"

#include "common/net/framing/PacketHeader.h"

#include <cmath>

namespace
{

constexpr float kRadiansPerDirectionStep = 2 * 0.017453289f;

} // namespace

CReplyReader::CReplyReader(PacketBytes packet, size_t minLength)
{
    const std::optional<PacketHeader> header = ReadPacketHeader(packet);
    // The header is tested first, as its length exists only if it could be read. A length beyond
    // the received bytes is refused.
    if (!Require(header && header->Length() >= minLength && header->Length() <= packet.size()))
        return;

    // Cuts off bytes behind the stated length. The header stays in the view, so offsets count from
    // its start, and is then skipped.
    CByteReader::operator=(CByteReader(packet.first(header->Length())));
    m_headerValue = header->LongValue();
    Skip(kPacketHeaderSize);
}

CReplyReader& CReplyReader::At(size_t offset)
{
    // Moving backwards fails and leaves the position as it was; the current position itself is
    // allowed.
    if (Require(offset >= Position()))
        Seek(offset);
    return *this;
}

CReplyReader& CReplyReader::Past(size_t size)
{
    Skip(size);
    return *this;
}

ItemRecordBytes CReplyReader::ItemRecords(size_t size)
{
    // Copies the bytes, because the view points into the packet and the reply must outlive it.
    const ByteView records = Bytes(size);
    return {records.begin(), records.end()};
}

float CReplyReader::Finite()
{
    const float value = F32();
    return std::isfinite(value) ? value : 0.0f;
}

CVector3 CReplyReader::Point()
{
    return {Finite(), Finite(), Finite()};
}

CVector3 CReplyReader::PackedPoint()
{
    return {U16() / kTenthsPerMetre, U16() / kTenthsPerMetre, U16() / kTenthsPerMetre};
}

float CReplyReader::PackedDirection()
{
    return U8() * kRadiansPerDirectionStep;
}
