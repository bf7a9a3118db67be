#pragma once

// The authentication link: account login, the character slots and the nation choice.

#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <string>
#include <string_view>

/// The authentication server's port, at the address that the launcher gives.
constexpr uint16_t kAuthPort = 10210;

constexpr size_t kAccountNameSize = 24;
constexpr size_t kPasswordFieldSize = 36;

// Bits of `AuthAccountRequest::loginFlags`.
constexpr uint16_t kLoginFromWebSiteWindow = 0x1000;
constexpr uint16_t kLoginTakeOverAccount = 0x2000;
constexpr uint16_t kLoginFromRetryWindow = 0x8000;

/// Texts that do not fit their fields are cut. The game sends it through client/net/LoginRequests.h.
struct AuthAccountRequest
{
    std::string_view accountName{};
    std::string_view passwordField{};
    uint32_t volumeSerial = 0; ///< Of drive C:, 0 when it cannot be read.
    uint32_t clientVersion = 0;
    uint16_t loginFlags = 0;
};
bool SendAuthAccount(CRequestSink& link, const AuthAccountRequest& request);

struct AuthAccountReply
{
    uint32_t accountId = 0;
    uint8_t serverGroup = 0; ///< `kDirectLoginGroup` skips the choice of a server.
    uint8_t groupFlags = 0;  ///< The number of servers, except for service type 0.

    static constexpr uint8_t kDirectLoginGroup = 22;
    static constexpr uint8_t kUnifiedAccountFlag = 0x02;
};
Reply<AuthAccountReply> ReadAuthAccount(PacketBytes packet);

/// `reentry` is 1 on the way back from the world to the character select.
bool SendUserLogin(CRequestSink& link, uint32_t accountId, uint8_t reentry);

/// The guild of the character in a slot.
struct SlotGuildRecord
{
    uint8_t nation = 0;
    std::string name{};
};

/// Says what the time limit of `UserLoginReply` counts. Any other letter means no limit.
enum class BillingKind : uint8_t
{
    DaysD = 'D',
    DaysN = 'N',
    DateE = 'E',
    DateF = 'F',
};

struct UserLoginReply
{
    uint32_t userId = 0; ///< Goes back to the game server in CharLogin.
    std::array<CharacterSlotRecord, kCharacterSlotCount> slots{};
    std::array<SlotGuildRecord, kCharacterSlotCount> slotGuilds{};
    uint32_t accountFlags = 0;
    uint8_t nation = 0;     ///< 0 while the account has none.
    uint32_t timeBase = 0;  ///< Seconds; where a limit in days starts.
    uint32_t timeLimit = 0; ///< Days, or a date written as yyyymmdd.
    uint16_t userLevel = 0;
    BillingKind billingKind{};
    uint8_t billingDetail = 0;
    bool returnedFromWorld = false;

    bool HasBattleFlag() const { return (accountFlags & 0x40000000) != 0; }
};
Reply<UserLoginReply> ReadUserLogin(PacketBytes packet);

bool SendCharSelect(CRequestSink& link, uint32_t accountId, CreatureId characterId);

struct CharSelectReply
{
    uint8_t zone = 0;
    ChannelValues channels{};
};
Reply<CharSelectReply> ReadCharSelect(PacketBytes packet);

struct CharCreationRecord
{
    std::string name{};
    uint8_t sex = 0;
    uint8_t hair = 0;
    uint8_t face = 0;
    uint8_t race = 0;
    uint16_t classId = 0;
    std::array<uint16_t, kSlotEquipmentCount> equipment{};
    BaseAttributes attributes{};
};

bool SendCharCreate(CRequestSink& link, uint32_t accountId, uint32_t slot, const CharCreationRecord& record);

struct CharCreateReply
{
    uint32_t slot = 0; ///< Below `kCharacterSlotCount`.
    CharacterSlotRecord character{};
};
Reply<CharCreateReply> ReadCharCreate(PacketBytes packet);

/// Only the first five characters of the confirmation travel.
bool SendCharDelete(CRequestSink& link, uint32_t accountId, CreatureId characterId, uint32_t slot,
                    std::string_view confirmation);

struct CharDeleteReply
{
    uint32_t accountId = 0;
    uint32_t slot = 0; ///< Below `kCharacterSlotCount`.
};
Reply<CharDeleteReply> ReadCharDelete(PacketBytes packet);

/// `kind` is 1 for the first choice of a nation, else 2.
bool SendSelectAccountNation(CRequestSink& link, uint32_t accountId, uint8_t kind, uint8_t nation);

struct SelectAccountNationReply
{
    uint32_t accountId = 0;
    uint8_t nation = 0;
};
Reply<SelectAccountNationReply> ReadSelectAccountNation(PacketBytes packet);

/// New guilds and fame, by slot.
struct AuthCharSlotUpdateReply
{
    uint32_t accountId = 0;
    std::array<uint32_t, kCharacterSlotCount> guildIds{};
    std::array<uint32_t, kCharacterSlotCount> fame{};
};
Reply<AuthCharSlotUpdateReply> ReadAuthCharSlotUpdate(PacketBytes packet);
