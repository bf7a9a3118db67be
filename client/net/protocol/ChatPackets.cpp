/*
 * Builds the requests for chat lines and whispers and reads the replies. A builder checks its
 * arguments before it makes a writer, so a refused call returns false with nothing sent. A reader
 * takes the fields in wire order and lets Finish turn the outcome into a Reply. Chat text closes
 * its packet, so its length follows from the bytes that are left.
 */
#include "client/net/protocol/ChatPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>
#include <utility>

namespace
{

// Whisper (10) is in neither table, since it goes out under a command of its own.
constexpr uint8_t kOpenChatKinds[] = {0, 1, 3, 5, 7, 8, 9, 11, 14, 16, 17};
constexpr uint8_t kAddressedChatKinds[] = {2, 6, 12};

/// The header, the fixed fields and the text's terminator.
constexpr size_t kChatOverhead = 21;
constexpr size_t kMaxWhisperReplySize = 224;

bool Contains(std::span<const uint8_t> kinds, uint8_t kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Both chat builders write 8 bytes of fixed fields, so one overhead serves them. A name takes its
// full width however short it is, and the strict comparison keeps the packet at least one byte
// below the maximum.
bool IsSendable(std::string_view text, size_t recipientCount)
{
    return !text.empty() && text.size() < kMaxPacketSize - kChatOverhead - recipientCount * kCharacterNameSize;
}

/// The last byte of the packet counts as the terminator, whatever it holds.
std::string ReadClosingText(CReplyReader& in)
{
    return in.Remaining() > 0 ? in.FixedText(in.Remaining() - 1) : std::string();
}

} // namespace

bool SendCharChat(CRequestSink& link, uint8_t kind, std::string_view text, uint16_t language, bool withTerminator)
{
    if (!Contains(kOpenChatKinds, kind) || !IsSendable(text, 0))
        return false;
    CRequestWriter out(Command::CharChat);
    out.Zeros(4).U16(language).U8(kind).Zeros(1);
    if (withTerminator)
        out.Text(text, text.size() + 1);
    else
        out.Characters(text, text.size());
    return out.Send(link);
}

bool SendCharChatEx(CRequestSink& link, uint8_t kind, std::span<const std::string> recipients, std::string_view text)
{
    // Bounded before IsSendable, which subtracts the names' space in unsigned arithmetic; the
    // count must also fit its one byte.
    if (recipients.empty() || recipients.size() > kMaxChatRecipients)
        return false;
    if (!Contains(kAddressedChatKinds, kind) || !IsSendable(text, recipients.size()))
        return false;

    CRequestWriter out(Command::CharChat);
    out.Zeros(6).U8(kind).U8(static_cast<uint8_t>(recipients.size()));
    for (const std::string& name : recipients)
        out.Name(name);
    return out.Text(text, text.size() + 1).Send(link);
}

Reply<CharChatReply> ReadCharChat(PacketBytes packet)
{
    CReplyReader in(packet);
    CharChatReply reply;
    reply.senderId = in.U32();
    reply.language = in.U16();
    reply.kind = in.U8();
    const size_t recipientsSize = in.U8() * kCharacterNameSize;
    // A list announced as longer than the rest of the packet is not skipped: its bytes are then
    // read as text.
    if (recipientsSize <= in.Remaining())
        in.Past(recipientsSize);
    reply.text = ReadClosingText(in);
    return in.Finish(std::move(reply));
}

bool SendCharWhisper(CRequestSink& link, std::string_view sender, std::string_view recipient, std::string_view text)
{
    if (sender.empty() || recipient.empty() || text.empty())
        return false;
    return CRequestWriter(Command::CharWhisper).Name(sender).Name(recipient).Text(text, text.size() + 1).Send(link);
}

Reply<CharWhisperReply> ReadCharWhisper(PacketBytes packet)
{
    CReplyReader in(packet);
    CharWhisperReply reply;
    reply.sender = in.Name();
    reply.recipient = in.Name();
    // The limit is on the whole packet, names included. Beyond it the names are still returned.
    if (in.Size() <= kMaxWhisperReplySize)
        reply.text = ReadClosingText(in);
    return in.Finish(std::move(reply));
}

Reply<CharChatBanReply> ReadCharChatBan(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharChatBanReply{.banned = in.At(20).Bool32()});
}
