// The joystick window's bindings: the stand-in keeps what each character last sent, and gives it back when that
// character enters the world, as a game server does.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <map>

namespace standin
{
namespace
{
/// The 33 bindings and the switch, as the joystick window sends them.
constexpr size_t kJoystickRecordSize = 136;

struct JoystickBindingsState
{
    std::map<uint32_t, Bytes> byCharacter;
};

void KeepJoystickBindings(CConnection& client, const Request& request)
{
    const Bytes body = request.Body();
    CByteReader in(body);
    const uint32_t characterId = in.U32();
    const ByteView record = in.Bytes(kJoystickRecordSize);
    if (in.Ok())
        client.Server().State<JoystickBindingsState>().byCharacter[characterId] = Bytes(record.begin(), record.end());
}

/// After the character login's answer, and only when it let the character in.
void SendJoystickBindings(CConnection& client, const Request&)
{
    const uint32_t characterId = client.Server().State<WorldState>().characterId;
    const auto& kept = client.Server().State<JoystickBindingsState>().byCharacter;
    const auto found = kept.find(characterId);
    if (found == kept.end())
        return;
    CByteWriter out;
    out.U32(characterId).Bytes(found->second);
    client.Send({Command::CharKeyInfo, out.Take()});
}
} // namespace

void AddWorldBindings(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharKeyInfo, KeepJoystickBindings);
    responders.Add(Service::Game, Command::CharLogin, SendJoystickBindings);
}
} // namespace standin
