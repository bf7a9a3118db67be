#pragma once

#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"

#include <string_view>
#include <type_traits>

/// Builds the body of one request, field after field, and hands it to a link:
/// `CRequestWriter(Command::CharLogout).U32(id).Send(link)`.
class CRequestWriter
{
public:
    explicit CRequestWriter(Command command) : m_command(command) {}

    CRequestWriter& U8(uint8_t value) { return Put(value); }
    CRequestWriter& U16(uint16_t value) { return Put(value); }
    CRequestWriter& U32(uint32_t value) { return Put(value); }
    CRequestWriter& U64(uint64_t value) { return Put(value); }
    CRequestWriter& F32(float value) { return Put(value); }
    CRequestWriter& Point(const CVector3& point) { return F32(point.x).F32(point.y).F32(point.z); }

    /// As wide as the enum's underlying type.
    template <typename E>
    CRequestWriter& Enum(E value)
    {
        return Put(static_cast<std::underlying_type_t<E>>(value));
    }

    template <typename T>
    CRequestWriter& Record(void (&write)(CRequestWriter&, const T&), const T& record)
    {
        write(*this, record);
        return *this;
    }

    CRequestWriter& Zeros(size_t count);
    CRequestWriter& Bytes(ByteView bytes);
    /// A field of `size` bytes that always holds a terminator.
    CRequestWriter& Text(std::string_view text, size_t size);
    CRequestWriter& Name(std::string_view name) { return Text(name, kCharacterNameSize); }
    /// The first `size` bytes of a text, padded with zeros if it is shorter.
    CRequestWriter& Characters(std::string_view text, size_t size);

    /// Whether the request was queued. One that is too long for a packet never reaches the link.
    bool Send(CRequestSink& link, uint32_t headerValue = 0) const;

private:
    template <typename T>
    CRequestWriter& Put(T value)
    {
        m_body.Value(value);
        return *this;
    }

    Command m_command;
    CByteWriter m_body;
};
