#pragma once

// The authentication link: account login, the character slots, the nation, the channel and the hand-over to the game
// server.

#include "client/net/protocol/Reply.h"
#include "client/net/ServerLink.h"

/// Made by the login scene and by the return to the character select; the connection object owns it from the connect
/// on.
class CAuthEventHandler final : public CServerLink
{
public:
    /// Releases the reply's pending marks and runs its handler; other replies are dropped.
    bool OnDispatch(ByteView packet, const PeerAddress& peer) override;
    /// Takes slot 0; on the way back from the world sends the account login again.
    bool OnOpen(int error) override;
    /// A close the client did not ask for ends the program.
    void OnClose() override;
};

// The reply handlers. Each reads the whole reply first and changes nothing when the read fails.

bool ParseAuthAccount(CAuthEventHandler& link, PacketBytes packet);
bool ParseUserLogin(CAuthEventHandler& link, PacketBytes packet);
bool ParseCharSelect(CAuthEventHandler& link, PacketBytes packet);
bool ParseCharCreate(CAuthEventHandler& link, PacketBytes packet);
bool ParseCharDelete(CAuthEventHandler& link, PacketBytes packet);
bool ParseAuthServerZone(CAuthEventHandler& link, PacketBytes packet);
bool ParseSelectAccountNation(CAuthEventHandler& link, PacketBytes packet);
bool ParseAuthCharSlotUpdate(CAuthEventHandler& link, PacketBytes packet);
bool ParseAuthUnifiedCharInfo(CAuthEventHandler& link, PacketBytes packet);
bool ParseAuthUnifiedCharSelect(CAuthEventHandler& link, PacketBytes packet);

/// Sends the account login again with what the network data keeps: on the way back from the world, after error 42 and
/// after the take-over question. Sets status 24.
bool ResendAuthAccount();

/// Empties what the player leaves with the world: the creatures, the zone, the game process, the own character's id
/// and the held item.
void UnloadWorld();

/// Connects a new authentication link to the launcher's address, port `kAuthPort`: from the login scene, on the way
/// back from the world and on the administrator's relogin.
bool ConnectAuthLink();
