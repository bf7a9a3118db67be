#pragma once

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/WireTypes.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

/// The fields of the parsed body `r` that a layout describes, in the layout's order.
#define FIELDS(...) [](const auto& r) { return std::vector<Bytes>(test::BytesOfEach(__VA_ARGS__)); }

namespace test
{

/// Bytes, in the notation of Hex(), to lay over a packet.
struct Patch
{
    size_t offset;
    std::string_view bytes;
};

/// Gives a packet a header that announces all its bytes, with the flags that a delivered packet keeps.
inline void SetLength(Bytes& packet)
{
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
}

/// A successful reply in which no body byte is 0 or equals one nearby, so that a field read from the wrong place shows.
inline Bytes PatternPacket(size_t length, std::initializer_list<Patch> patches = {})
{
    Bytes packet = Hex("FF 00*11");
    while (packet.size() < length)
        packet.push_back(static_cast<uint8_t>(1 + packet.size() % 113));
    for (const Patch& patch : patches)
    {
        size_t offset = patch.offset;
        for (const uint8_t byte : Hex(patch.bytes))
            packet.at(offset++) = byte;
    }
    SetLength(packet);
    return packet;
}

/// A successful reply with this body.
inline Bytes PacketWith(const std::string& body)
{
    Bytes packet = Hex("FF 00*11 " + body);
    SetLength(packet);
    return packet;
}

/// A number, or a gapless struct or sequence of them, as it lies in memory and so on the wire.
template <typename T>
Bytes BytesOf(const T& value)
{
    if constexpr (requires { value.size(); })
    {
        const auto* first = reinterpret_cast<const uint8_t*>(value.data());
        return Bytes(first, first + value.size() * sizeof(value[0]));
    }
    else
    {
        const auto* first = reinterpret_cast<const uint8_t*>(&value);
        return Bytes(first, first + sizeof(T));
    }
}

template <typename... T>
std::vector<Bytes> BytesOfEach(const T&... values)
{
    return {BytesOf(values)...};
}

/// `layout` has an "offset:size" for each field.
inline void ExpectLayout(const Bytes& packet, const std::string& layout, const std::vector<Bytes>& fields)
{
    std::istringstream in(layout);
    size_t index = 0;
    size_t offset = 0;
    size_t size = 0;
    for (char colon = 0; in >> offset >> colon >> size; ++index)
    {
        ASSERT_LE(offset + size, packet.size());
        EXPECT_EQ(ToHex(fields.at(index)), ToHex(ByteView(packet).subspan(offset, size))) << "at offset " << offset;
    }
    EXPECT_EQ(index, fields.size());
}

template <typename Body>
void ExpectRefusedWhenCut(Reply<Body> (&read)(PacketBytes), Bytes packet)
{
    while (packet.size() > 12)
    {
        packet.pop_back();
        SetLength(packet);
        ASSERT_EQ(read(packet).error, 1) << "cut to " << packet.size() << " bytes";
    }
}

/// Checks that a packet of `length` bytes is read as `layout` says, that its error word comes through with the body,
/// and that every shorter one is refused. Returns the body, for what a layout cannot say.
template <typename Body, typename Fields>
Body CheckReply(Reply<Body> (&read)(PacketBytes), size_t length, const std::string& layout, Fields fields,
                std::initializer_list<Patch> patches = {})
{
    SCOPED_TRACE(testing::Message() << length << " bytes laid out as " << layout);
    Bytes packet = PatternPacket(length, patches);
    const Reply<Body> reply = read(packet);
    EXPECT_EQ(reply.error, 0);
    ExpectLayout(packet, layout, fields(reply.body));
    ExpectRefusedWhenCut(read, packet);

    packet[8] = 0x05;
    packet[9] = 0x01;
    EXPECT_EQ(read(packet).error, 0x105);
    ExpectLayout(packet, layout, fields(read(packet).body));
    return reply.body;
}

} // namespace test
