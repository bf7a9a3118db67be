#include "common/base/ByteWriter.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/LauncherState.h"
#include "tools/standin/PatchServer.h"
#include "tools/standin/Server.h"

#include <algorithm>

namespace standin
{
namespace
{
constexpr auto kServerList = static_cast<Command>(0x56);
constexpr size_t kPatchAddressSize = 100;
constexpr size_t kGroupNameSize = 23;
constexpr size_t kBodySize = 386;

/// The groups are the servers that the authentication server offers, so that the client's server window names the
/// one that the player started. Every group leads back to this server.
void SendServerList(CConnection& client, const Request&)
{
    const LauncherState& state = client.Server().State<LauncherState>();
    const AuthState& auth = client.Server().State<AuthState>();
    const PeerAddress self = client.Server().Address(Service::Auth);
    const auto count = static_cast<uint8_t>(std::min<size_t>(auth.serverCount, std::size(kServerNames)));

    CByteWriter out;
    out.U32(state.patchVersion);
    out.FixedText(state.patchAddress.empty() ? CPatchServer::AddressOn(self) : state.patchAddress, kPatchAddressSize);
    out.U16(count);
    for (uint8_t number = 1; number <= count; ++number)
        out.U8(number).FixedText(kServerNames[number - 1], kGroupNameSize).Bytes(self.address);
    client.Send({.command = kServerList, .body = out.PadTo(kBodySize).Take()});
}
} // namespace

void AddLauncher(CResponders& responders)
{
    responders.Add(Service::Launcher, kServerList, SendServerList);
}
} // namespace standin
