// The authentication server's login: the account, the choice of a server and the hand-over to a game server.

#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/UnifiedAccountPackets.h"
#include "common/base/ByteWriter.h"
#include "common/base/digest/PasswordDigest.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"
#include "tools/standin/ServerZone.h"

#include <algorithm>
#include <stdexcept>

namespace standin
{
namespace
{

constexpr uint8_t kDirectLoginGroup = 22;
constexpr size_t kServerRecordSize = 14;
/// The state flags' lowest bit, state 1.
constexpr uint8_t kFirstAccountState = 0x01;
constexpr uint32_t kOwnServerGold = 1000;

// The account login's refusals, as the client tells them apart.
constexpr uint16_t kUnknownAccount = 3;
constexpr uint16_t kWrongPassword = 4;

/// Offsets count from the packet's start, as the client reads them.
void CheckOffset(const CByteWriter& out, size_t offset)
{
    if (kPacketHeaderSize + out.Data().size() != offset)
        throw std::logic_error("the server choice's layout is wrong");
}

/// Offers the servers to choose from, with the account's characters, all of them on its own server.
void SendServerChoice(CConnection& client)
{
    const AuthState& state = client.Server().State<AuthState>();
    const CharSelectState& slots = client.Server().State<CharSelectState>();
    const uint8_t serverCount = std::min<uint8_t>(state.serverCount, kMaxUnifiedServers);
    const auto characterCount = static_cast<uint8_t>(
        std::ranges::count_if(slots.slots, [](const SlotCharacter& slot) { return slot.id != 0; }));
    CByteWriter out;
    out.Zeros(4).U8(serverCount).U8(characterCount).U8(0).U8(characterCount);
    for (const SlotCharacter& slot : slots.slots)
        out.U32(slot.id);
    out.Zeros(3);
    CheckOffset(out, kUnifiedServerListOffset);
    // The account's own server, where its characters and its gold are, reports the account's first state; the others
    // report none, which the window shows without gold.
    for (uint8_t server = 1; server <= serverCount; ++server)
    {
        const bool own = server == state.homeServer;
        out.U8(server).Zeros(5).U8(own ? kFirstAccountState : 0).Zeros(3).U32(own ? kOwnServerGold : 0);
    }
    out.Zeros(kServerRecordSize * (kMaxUnifiedServers - serverCount));
    CheckOffset(out, kUnifiedCharacterListOffset);
    for (const SlotCharacter& slot : slots.slots)
        if (slot.id != 0)
            out.FixedText(slot.name, kWideNameSize)
                .U32(slot.id)
                .Zeros(4)
                .U16(slot.classId)
                .U8(slot.level)
                .U8(state.homeServer);
    client.Send({.command = Command::AuthUnifiedCharInfo, .body = out.Take()});
}

void AnswerAuthAccount(CConnection& client, const Request& request)
{
    AuthState& state = client.Server().State<AuthState>();
    CByteReader in = request.Reader();
    const std::string name = in.FixedText(kAccountNameSize);
    const std::string password = in.FixedText(kPasswordFieldSize);
    uint16_t error = std::exchange(state.nextLoginError, 0);
    if (error == 0 && (!in.Ok() || name != state.accountName))
        error = kUnknownAccount;
    else if (error == 0 && password != DigestLoginPassword(state.password))
        error = kWrongPassword;
    state.loggedIn = error == 0;
    CByteWriter out;
    out.U32(error == 0 ? state.accountId : 0).U8(state.homeServer).U8(state.serverCount);
    client.Send({.command = Command::AuthAccount, .body = out.Take(), .error = error});
    // An account of the direct-login group goes on to the user login without a choice.
    if (error == 0 && state.homeServer != kDirectLoginGroup)
        SendServerChoice(client);
}

/// The choice of a server carries the password as typed, which the stand-in checks like the login's.
void AnswerUnifiedCharSelect(CConnection& client, const Request& request)
{
    AuthState& state = client.Server().State<AuthState>();
    CByteReader in = request.Reader();
    const std::string password = in.FixedText(kPasswordFieldSize);
    const uint8_t server = in.U8();
    uint16_t error = 0;
    if (!state.loggedIn)
        error = 1;
    else if (!in.Ok() || password != state.password)
        error = 3;
    else if (server == 0 || server > state.serverCount)
        error = 2;
    if (error == 0)
        state.chosenServer = server;
    client.Send({.command = Command::AuthUnifiedCharSelect, .error = error});
}

/// Every channel of every zone is served by the stand-in's own game server.
void AnswerServerZone(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const auto channel = static_cast<uint8_t>(in.U16());
    const uint8_t zone = in.U8();
    client.Send({.command = Command::CharServerZone,
                 .body = ServerZoneBody(client.Server(), channel, zone),
                 .error = in.Ok() ? uint16_t{0} : uint16_t{5}});
}
} // namespace

void AddAuth(CResponders& responders)
{
    responders.Add(Service::Auth, Command::AuthAccount, AnswerAuthAccount);
    responders.Add(Service::Auth, Command::AuthUnifiedCharSelect, AnswerUnifiedCharSelect);
    responders.Add(Service::Auth, Command::CharServerZone, AnswerServerZone);
}
} // namespace standin
