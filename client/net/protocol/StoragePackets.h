#pragma once

// The storage.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <bit>
#include <string_view>

/// The characters of a storage password that travel.
constexpr size_t kStoragePasswordSize = 4;

enum class DepositCommand : uint8_t
{
    Open = 1,
    BuyTab = 2,
    Close = 4,
    ChangePassword = 5,
    Gold = 6, ///< Only from the server.
};

/// Opens the storage.
bool SendCharDepositCmdKind1(CRequestSink& link, std::string_view password, uint8_t flag);

/// Buys the next tab.
bool SendCharDepositCmdKind2(CRequestSink& link, uint8_t ownedTabs);

/// Closes the storage.
bool SendCharDepositCmdKind4(CRequestSink& link);

/// Changes the password.
bool SendCharDepositCmdKind5(CRequestSink& link, std::string_view oldPassword, std::string_view newPassword);

/// `gold` and `secondFlag` come only with `Gold`.
struct CharDepositCmdReply
{
    DepositCommand command{};
    uint32_t gold = 0;
    uint8_t secondFlag = 0;
};
Reply<CharDepositCmdReply> ReadCharDepositCmd(PacketBytes packet);

struct CharDepositInfoReply
{
    uint32_t flags = 0;
    bool completesEntry = false; ///< The last packet of the entry into the world.
    ItemRecordBytes items{};

    /// 0 to 4.
    int TabCount() const { return static_cast<int>(std::bit_width(flags & 0x0F)); }
    bool HasPassword() const { return (flags & 0x40000000) != 0; }
    bool HasSecondFlag() const { return (flags & 0x80000000) != 0; }
};
Reply<CharDepositInfoReply> ReadCharDepositInfo(PacketBytes packet);
