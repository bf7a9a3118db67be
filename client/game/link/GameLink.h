#pragma once

// The game link: the main thread's side of the connection to the game server, with its command table.

#include "client/net/protocol/Reply.h"
#include "client/net/ServerLink.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGameEventHandler;

/// The box of a reply that the client could not read (`kMalformedReply`), on either link.
constexpr int kRequestFailedText = 296;
/// The notice of a channel list, of the character select or of a zone move, in which no channel is open.
constexpr int kNoChannelText = 482;

/// A packet handler: the link and the whole packet, header included. Its result is not read.
using GameHandler = bool (*)(CGameEventHandler& link, PacketBytes packet);

/// One command of the table. A set bit n of `stateMask` drops the command while the game phase (modulo 32) is n.
struct CommandEntry
{
    uint32_t command = 0;
    GameHandler handler = nullptr;
    uint32_t stateMask = 0;
};

/// Made anew for every game server the client connects to; the connection object owns it from the connect on.
class CGameEventHandler final : public CServerLink
{
public:
    CGameEventHandler() = default;

    /// False, with the table unchanged, when the command has an entry already.
    bool RegisterHandler(uint8_t command, GameHandler handler, uint32_t stateMask = 0);
    /// Null for a command without an entry.
    const CommandEntry* FindEntry(uint8_t command) const;
    /// Sorted by command.
    const std::vector<CommandEntry>& GetTable() const { return m_table; }

    /// Unpacks a container, or looks the command up, releases its pending marks and runs its handler. Never asks for
    /// the link to be closed.
    bool OnDispatch(ByteView packet, const PeerAddress& peer) override;
    /// Takes slot 1 and sends the character login.
    bool OnOpen(int error) override;
    /// A close the client did not ask for ends the program.
    void OnClose() override;

private:
    void DispatchOne(PacketBytes packet);
    void DispatchContainer(PacketBytes packet);
    void ShowStaleErrorBox();

    std::vector<CommandEntry> m_table;
};

/// The link with its whole table, or null (after a box saying so) when a registration failed.
std::unique_ptr<CGameEventHandler> CreateGameEventHandler();

/// The handler of the commands that mean nothing to the client.
bool IgnorePacket(CGameEventHandler& link, PacketBytes packet);
