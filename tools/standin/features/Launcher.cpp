#include "common/base/ByteWriter.h"
#include "tools/standin/LauncherState.h"
#include "tools/standin/PatchServer.h"
#include "tools/standin/Server.h"

namespace standin
{
namespace
{
constexpr auto kServerList = static_cast<Command>(0x56);
constexpr size_t kPatchAddressSize = 100;
constexpr size_t kGroupNameSize = 23;
constexpr size_t kBodySize = 386;
constexpr const char* kGroups[] = {"Emberfall", "Ashmoor"};

/// Every group leads back to this server.
void SendServerList(CConnection& client, const Request&)
{
    const LauncherState& state = client.Server().State<LauncherState>();
    const PeerAddress self = client.Server().Address(Service::Auth);

    CByteWriter out;
    out.U32(state.patchVersion);
    out.FixedText(state.patchAddress.empty() ? CPatchServer::AddressOn(self) : state.patchAddress, kPatchAddressSize);
    out.U16(std::size(kGroups));
    for (uint8_t number = 0; const char* name : kGroups)
        out.U8(number++).FixedText(name, kGroupNameSize).Bytes(self.address);
    client.Send({.command = kServerList, .body = out.PadTo(kBodySize).Take()});
}
} // namespace

void AddLauncher(CResponders& responders)
{
    responders.Add(Service::Launcher, kServerList, SendServerList);
}
} // namespace standin
