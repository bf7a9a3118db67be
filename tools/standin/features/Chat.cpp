// The game server's chat: it answers a line as a second player would, whispers back from whoever is addressed, and
// turns a few words into the server's own messages, so that a person can try every kind of line.
//
//     notice TEXT   a screen notice            ban / unban   chat blocked, or allowed again
//     dice ...      a dice roll                party TEXT    a party line back    guild TEXT    a guild line back
//
// A whisper to "nobody" is refused as for a name that is not in the game. Administrators' requests are confirmed.
// The ranking has six pages of eighteen for every filter.

#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

#include <iterator>
#include <string>

namespace standin
{
namespace
{
/// The other player whose lines the stand-in answers with.
constexpr uint32_t kEchoId = 0x40000077;
constexpr std::string_view kEchoName = "Echo";
constexpr uint16_t kEchoLanguage = 9;
constexpr uint16_t kUnknownName = 2;
constexpr uint8_t kServerNotice = 255;
constexpr uint8_t kDiceKind = 16;
constexpr int kRankingPages = 6;
constexpr int kRowsPerPage = 18;
/// The classes of both races, the first ones and those they change into: the rows of the ranking of all classes.
constexpr uint8_t kRankedClasses[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22, 23, 24};

struct ChatLine
{
    uint16_t language = 0;
    uint8_t kind = 0;
    std::string text;
};

ChatLine ReadLine(const Request& request)
{
    CByteReader in = request.Reader();
    in.Skip(4);
    ChatLine line{.language = in.U16(), .kind = in.U8()};
    const uint8_t recipients = in.U8();
    in.Skip(size_t{recipients} * kCharacterNameSize);
    line.text = in.TerminatedText();
    return line;
}

Packet ChatPacket(uint32_t sender, uint8_t kind, std::string_view text)
{
    CByteWriter out;
    out.U32(sender).U16(kEchoLanguage).U8(kind).U8(0).TerminatedText(text);
    return {Command::CharChat, out.Take()};
}

bool StartsWith(std::string_view text, std::string_view word)
{
    return text.substr(0, word.size()) == word;
}

void AnswerChat(CConnection& client, const Request& request)
{
    const ChatLine line = ReadLine(request);
    // The client shows its own line as "name : text"; the stand-in answers with the text alone.
    const size_t colon = line.text.find(" : ");
    const std::string said = colon == std::string::npos ? line.text : line.text.substr(colon + 3);
    if (line.kind == kDiceKind)
    {
        const int first = 1 + static_cast<int>(said.size() % 6);
        return client.Send(
            ChatPacket(kEchoId, kDiceKind,
                       std::string(kEchoName) + " " + std::to_string(first) + " " + std::to_string(7 - first)));
    }
    if (StartsWith(said, "notice "))
        return client.Send(ChatPacket(0, kServerNotice, said.substr(7)));
    if (said == "ban" || said == "unban")
    {
        CByteWriter out;
        out.U32(0).U32(0).U32(said == "ban" ? 1 : 0);
        return client.Send({Command::CharChatBan, out.Take()});
    }
    if (StartsWith(said, "party "))
        return client.Send(ChatPacket(kEchoId, 1, std::string(kEchoName) + " : " + said.substr(6)));
    if (StartsWith(said, "guild "))
        return client.Send(ChatPacket(kEchoId, 3, std::string(kEchoName) + " : " + said.substr(6)));
    client.Send(ChatPacket(kEchoId, line.kind, std::string(kEchoName) + " : " + said));
}

void AnswerWhisper(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const std::string sender = in.FixedText(kCharacterNameSize);
    const std::string recipient = in.FixedText(kCharacterNameSize);
    const std::string text = in.TerminatedText();
    CByteWriter out;
    // A refusal names the two as the request did; an answer comes from the one addressed.
    if (recipient == "nobody")
    {
        out.FixedText(sender, kCharacterNameSize).FixedText(recipient, kCharacterNameSize);
        return client.Send({Command::CharWhisper, out.Take(), kUnknownName});
    }
    out.FixedText(recipient, kCharacterNameSize)
        .FixedText(sender, kCharacterNameSize)
        .TerminatedText("you said: " + text);
    client.Send({Command::CharWhisper, out.Take()});
}

void AnswerAdminCommand(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    CByteWriter out;
    out.U16(in.U16());
    client.Send({Command::CharAdminCmd, out.Take()});
}

void AnswerRanking(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint8_t filter = in.U8();
    const uint8_t page = in.U8();
    const int rows = page < kRankingPages ? kRowsPerPage : 0;
    CByteWriter out;
    out.U32(character).U8(filter).U8(page).U16(static_cast<uint16_t>(rows));
    for (int row = 0; row < rows; ++row)
    {
        const int rank = page * kRowsPerPage + row + 1;
        const uint8_t classId =
            filter != 0 ? filter : kRankedClasses[static_cast<size_t>(rank) % std::size(kRankedClasses)];
        out.FixedText("Player" + std::to_string(rank), kCharacterNameSize)
            .U32(static_cast<uint32_t>(100000 - rank * 37))
            .U8(static_cast<uint8_t>(99 - rank % 50))
            .U8(classId);
    }
    client.Send({Command::CharRankingInfo, out.Take()});
}
} // namespace

void AddChat(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharChat, AnswerChat);
    responders.Add(Service::Game, Command::CharWhisper, AnswerWhisper);
    responders.Add(Service::Game, Command::CharAdminCmd, AnswerAdminCommand);
    responders.Add(Service::Game, Command::CharRankingInfo, AnswerRanking);
}
} // namespace standin
