/*
 * Appends the fields of one request to a growing body, then lends that body to a link as a span;
 * its length is checked only at sending.
 */
#include "client/net/protocol/RequestWriter.h"

#include "common/net/framing/PacketHeader.h"

CRequestWriter& CRequestWriter::Zeros(size_t count)
{
    m_body.Zeros(count);
    return *this;
}

CRequestWriter& CRequestWriter::Bytes(ByteView bytes)
{
    m_body.Bytes(bytes);
    return *this;
}

CRequestWriter& CRequestWriter::Text(std::string_view text, size_t size)
{
    m_body.FixedText(text, size);
    return *this;
}

CRequestWriter& CRequestWriter::Characters(std::string_view text, size_t size)
{
    // The end is fixed before the text is written: with 10 bytes in the body, a size of 4 and the
    // text "ab", it is 14, so two zeros follow. A text of 4 bytes or more fills the field and
    // leaves no terminator.
    const size_t end = m_body.Size() + size;
    m_body.Text(text.substr(0, size)).PadTo(end);
    return *this;
}

bool CRequestWriter::Send(CRequestSink& link, uint32_t headerValue) const
{
    if (m_body.Size() > kMaxPacketBodySize)
        return false;
    // A header value of 0x00012345 leaves as 0x2345 and then 0x0001.
    return link.SendRequest({
        .command = m_command,
        .firstValue = static_cast<uint16_t>(headerValue),
        .secondValue = static_cast<uint16_t>(headerValue >> 16),
        .body = m_body.Data(),
    });
}
