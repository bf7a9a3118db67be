/*
 * Builds the storage requests and decodes the storage replies. The four requests share one command
 * and are told apart by the DepositCommand byte behind six zero bytes. Each pads its own fields so
 * that the body stays 15 bytes long, e.g. 6+1+4+1+3 for opening and 6+1+1+7 for buying a tab.
 */
#include "client/net/protocol/StoragePackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

} // namespace

bool SendCharDepositCmdKind1(CRequestSink& link, std::string_view password, uint8_t flag)
{
    return CRequestWriter(Command::CharDepositCmd)
        .Zeros(6)
        .Enum(DepositCommand::Open)
        .Characters(password, kStoragePasswordSize)
        .U8(flag)
        .Zeros(3)
        .Send(link);
}

bool SendCharDepositCmdKind2(CRequestSink& link, uint8_t ownedTabs)
{
    return CRequestWriter(Command::CharDepositCmd)
        .Zeros(6)
        .Enum(DepositCommand::BuyTab)
        .U8(ownedTabs)
        .Zeros(7)
        .Send(link);
}

bool SendCharDepositCmdKind4(CRequestSink& link)
{
    return CRequestWriter(Command::CharDepositCmd).Zeros(6).Enum(DepositCommand::Close).Zeros(8).Send(link);
}

// Two passwords of 4 characters fill the 8 bytes after the command, which leaves no room for
// padding.
bool SendCharDepositCmdKind5(CRequestSink& link, std::string_view oldPassword, std::string_view newPassword)
{
    return CRequestWriter(Command::CharDepositCmd)
        .Zeros(6)
        .Enum(DepositCommand::ChangePassword)
        .Characters(oldPassword, kStoragePasswordSize)
        .Characters(newPassword, kStoragePasswordSize)
        .Send(link);
}

Reply<CharDepositCmdReply> ReadCharDepositCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    CharDepositCmdReply reply;
    reply.command = in.At(18).Value<DepositCommand>();
    // Gold and the flag are read only for this command, from bytes 19 and 23; otherwise they stay
    // 0.
    if (reply.command == DepositCommand::Gold)
    {
        reply.gold = in.U32();
        reply.secondFlag = in.U8();
    }
    return in.Finish(std::move(reply));
}

Reply<CharDepositInfoReply> ReadCharDepositInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharDepositInfoReply reply;
    reply.flags = in.At(26).U32();
    // This is the size of the item records, which start at byte 34, behind the entry flag. It has
    // to be kept until then.
    const size_t size = in.U16();
    reply.completesEntry = in.At(33).Bool8();
    reply.items = in.ItemRecords(size);
    return in.Finish(std::move(reply));
}
