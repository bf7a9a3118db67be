/*
 * Checks the packet format from both sides: cutting a received byte stream into packets, and
 * wrapping a block for sending. Packets are written by hand as plain hex, put under the ciphers by
 * one helper and fed through the framer by another, which gathers the packets, the first error and
 * the bytes left over. The expected bytes are thus spelled out instead of coming from the code
 * under test.
 */
#include "common/base/PacketScrambler.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/framing/PacketFramer.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/Hex.h"
#include "tools/standin/wire/Packet.h"

#include <gmock/gmock.h>

namespace
{
using test::Hex;
using test::ToHex;
using testing::ElementsAre;

// Appears in the packets below as 01070300, lowest byte first.
constexpr uint32_t kKey = 0x00030701;

/// A hand-written packet as it travels: bytes 1 to 11 under the header cipher, and the body under `bodyKey` if given.
Bytes OnTheWire(std::string_view plain, std::optional<uint32_t> bodyKey = {})
{
    Bytes bytes = Hex(plain);
    // Byte 0 is the marker and stays readable, so the cipher covers the other 11 bytes of the
    // header.
    CPacketScrambler::ScrambleHeader(MutableByteView(bytes).subspan(1, 11));
    if (bodyKey)
        ScrambleBody(MutableByteView(bytes).subspan(12), *bodyKey);
    return bytes;
}

Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Framed
{
    std::vector<std::string> packets;
    std::optional<FramingError> error;
    size_t left = 0;
};

// Feeds the stream piece by piece as a receiving session would, and stops at the first error. The
// default piece size equals the block's capacity, so a short wire goes in at once.
Framed Frame(ByteView wire, size_t pieceSize = 0xFFFF)
{
    Framed framed;
    CNetworkMsgBlock stream(0xFFFF);
    CMsgBlockQueue packets;
    while (!wire.empty() && !framed.error)
    {
        const size_t size = std::min(pieceSize, wire.size());
        stream.Append(wire.first(size));
        wire = wire.subspan(size);
        // An unfinished packet stays in the stream, and the next piece is appended behind it.
        framed.error = CutPackets(stream, 7, packets);
        // Moves the unread rest to the front; without it the space of packets already cut would
        // stay used and later pieces would no longer fit.
        stream.Compact();
    }
    framed.left = stream.Unread().size();
    while (const MsgBlockPtr packet = packets.Pop())
        framed.packets.push_back(ToHex(packet->Unread()));
    return framed;
}

// The length takes the low bits of bytes 2 and 3, with the flags in the top two: 3E80 is 0x3E = 62
// bytes (12 + 50) and scrambled. A compressed packet is delivered with its expanded length but
// unchanged flags: 16C0 is 22 bytes on the wire and becomes 18C0, which is 12 + 12 = 24.
TEST(Framing, PacketsArriveWholeHoweverTheStreamIsSplit)
{
    // The compressed body is four literals, a match that repeats them twice, and the end mark.
    const Bytes wire = Joined({
        OnTheWire("FF 03 0C00 00000000 2A00 0100"),
        OnTheWire("FF 0D 3E80 01070300 0000 0000 'Hi' 55*48", kKey),
        OnTheWire("FF CE 16C0 01070300 0500 0600 15 'abcd' EC00 110000", kKey),
        OnTheWire("FF 08 1640 00000000 0000 0000 15 'wxyz' EC00 110000"),
        Hex("FF 00*10"),
    });

    for (size_t pieceSize = 1; pieceSize <= wire.size(); ++pieceSize)
    {
        const Framed framed = Frame(wire, pieceSize);
        ASSERT_THAT(framed.packets, ElementsAre(ToHex(Hex("FF 03 0C00 00000000 2A00 0100")),
                                                ToHex(Hex("FF 0D 3E80 01070300 0000 0000 'Hi' 55*48")),
                                                ToHex(Hex("FF CE 18C0 01070300 0500 0600 'abcdabcdabcd'")),
                                                ToHex(Hex("FF 08 1840 00000000 0000 0000 'wxyzwxyzwxyz'"))))
            << "in pieces of " << pieceSize;
        ASSERT_EQ(framed.error, std::nullopt);
        // The trailing 11 bytes are one short of a header, so they wait without counting as an
        // error.
        ASSERT_EQ(framed.left, 11u);
    }
}

TEST(Framing, FaultSparesThePacketsBeforeIt)
{
    const struct
    {
        const char* name;
        Bytes wire;
        FramingError error;
    } kCases[] = {
        {"no marker", OnTheWire("FE 03 0C00 00*8"), FramingError::BadHeader},
        {"length 11", OnTheWire("FF 03 0B80 00*8"), FramingError::BadHeader},
        {"key group 5", OnTheWire("FF 03 0D80 01020500 00*5"), FramingError::BadKey},
        {"key row 10", OnTheWire("FF 03 0D80 0A020200 00*5"), FramingError::BadKey},
        {"no end mark", OnTheWire("FF 03 1140 00*8 15 'abcd'"), FramingError::BadCompression},
        {"match before the start", OnTheWire("FF 03 1640 00*8 15 'abcd' EC40 110000"), FramingError::BadCompression},
        {"empty compressed body", OnTheWire("FF 03 0C40 00*8"), FramingError::BadCompression},
    };
    const Bytes good = OnTheWire("FF 01 0C00 00*8");
    for (const auto& bad : kCases)
    {
        // The fourth packet is sound but lies behind the fault, so just the first two may come
        // out.
        const Framed framed = Frame(Joined({good, good, bad.wire, good}));
        EXPECT_EQ(framed.error, bad.error) << bad.name;
        EXPECT_EQ(framed.packets.size(), 2u) << bad.name;
    }
}

TEST(Framing, BodyMayExpandToTheLargestPacketAndNoFurther)
{
    const auto expandingTo = [](size_t size) {
        return Frame(
            standin::Encode({.command = Command{9}, .body = Bytes(size, 0x77)}, {.compress = true, .key = kKey}));
    };
    // 12 + 16371 = 16383 is 0x3FFF, the most that 14 bits of length can hold; with both flags set
    // the field reads FFFF. One byte more no longer fits.
    EXPECT_THAT(expandingTo(16371).packets, ElementsAre(ToHex(Hex("FF 09 FFFF 01070300 00*4 77*16371"))));
    EXPECT_EQ(expandingTo(16372).error, FramingError::BadCompression);
}

TEST(Wrapping, ScramblesHeaderAndBodyWithAKeyOfTheGivenGroup)
{
    for (const KeyGroup group : {KeyGroup::Client, KeyGroup::Launcher})
    {
        for (const bool longForm : {false, true})
        {
            // The block has room for 20 bytes but 16 are wrapped, so the length must come from the
            // argument and not from the capacity. The EE filling would show up in any header byte
            // left unwritten.
            CNetworkMsgBlock block(20);
            std::ranges::copy(Hex("EE*12 'body'"), block.FreeSpace().begin());
            ASSERT_TRUE(longForm ? block.WrapCryptLong(16, 0x56, 0x04030201, group)
                                 : block.WrapCrypt(16, 0x56, 0x0403, 0x0201, group));

            Bytes header = ToBytes(block.Unread().first(12));
            CPacketScrambler::UnscrambleHeader(MutableByteView(header).subspan(1));
            // Wrapping picks the low 16 bits of the key itself, so they are read back from the
            // header; just the group above them is known beforehand. The whole packet can then be
            // rebuilt by hand and compared.
            const uint32_t key = (group == KeyGroup::Client ? 0x20000 : 0x10000) | header[5] << 8 | header[4];
            const std::string keyText = ToHex({reinterpret_cast<const uint8_t*>(&key), sizeof key});
            EXPECT_EQ(ToHex(block.Unread()), ToHex(OnTheWire("FF 56 1080 " + keyText + " 01020304 'body'", key)));
        }
    }
}

TEST(Wrapping, RefusesLengthsThatTheHeaderOrTheBlockCannotHold)
{
    const struct
    {
        size_t capacity, length;
        bool wraps;
    } kCases[] = {{12, 11, false},      {12, 12, true},        {12, 13, false},
                  {20000, 16383, true}, {20000, 16384, false}, {70000, 65536 + 12, false}};
    // 13 exceeds the block of 12, and 16384 needs a 15th bit although the block has room. 65548
    // cut to 16 bits would be 12 and look valid, so the check must come before any narrowing.
    for (const auto& [capacity, length, wraps] : kCases)
    {
        CNetworkMsgBlock block(capacity);
        EXPECT_EQ(block.WrapCrypt(length, 77, 0, 0), wraps) << length;
        // A refusal has to leave the block empty, so that nothing half wrapped can be sent.
        EXPECT_EQ(block.Unread().size(), wraps ? length : 0) << length;
    }
}

TEST(PacketHeader, InitTakesTheSecondValueFirst)
{
    Bytes packet(13, 0xEE);
    // The thirteenth byte keeps its EE, which shows that just the 12 bytes of the header are
    // written.
    InitPacketHeader(packet, 13, 0x2F, 0x0403, 0x0201);
    EXPECT_EQ(ToHex(packet), "FF 2F 0D 00 00 00 00 00 01 02 03 04 EE");
    EXPECT_EQ(ReadPacketHeader(packet).value().LongValue(), 0x04030201u);
    EXPECT_FALSE(ReadPacketHeader(ByteView(packet).first(11)));
}
} // namespace
