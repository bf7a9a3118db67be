/*
 * Hands the game server's packets to the handlers that their command bytes select. A container is
 * first taken apart, and its sub-packets are rebuilt with an ordinary header, so that a handler
 * sees the same form either way. The sorted command table has to be filled before the link is
 * connected; the factory at the end sees to this by giving out no link when a registration fails.
 * Opening the link empties what the last world left in the game data, takes the game slot and
 * sends the character login; closing it gives the slot back.
 */
#include "client/game/link/GameLink.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/handlers/CommandTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/LoginRequests.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/ContainerPacket.h"
#include "common/net/framing/PacketHeader.h"

#include <algorithm>
#include <array>

namespace
{

enum class Text
{
    ServerClosed = 1540,
};

void ShowNotice(Text text)
{
    CMessageBox::Create().Show(TableText(text), MessageBoxStyle::kNotice);
}

// Low byte first: the bytes 0x2C 0x01 give 0x012C, 300. The caller has to make sure that `at + 1`
// lies within the bytes.
uint16_t ReadU16(PacketBytes bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

} // namespace

// An entry with this handler still lets `DispatchOne` release the command's pending marks, which a
// missing entry or a null handler does not.
bool IgnorePacket(CGameEventHandler&, PacketBytes)
{
    return false;
}

bool CGameEventHandler::RegisterHandler(uint8_t command, GameHandler handler, uint32_t stateMask)
{
    const auto at = std::ranges::lower_bound(m_table, uint32_t{command}, {}, &CommandEntry::command);
    if (at != m_table.end() && at->command == command)
        return false;
    // Goes in before the first larger command, which keeps the order that the binary searches
    // need: 20 lands between 10 and 30.
    m_table.insert(at, CommandEntry{.command = command, .handler = handler, .stateMask = stateMask});
    return true;
}

const CommandEntry* CGameEventHandler::FindEntry(uint8_t command) const
{
    const auto at = std::ranges::lower_bound(m_table, uint32_t{command}, {}, &CommandEntry::command);
    // Points into the vector, so a later `RegisterHandler` may leave it dangling.
    return at != m_table.end() && at->command == command ? &*at : nullptr;
}

bool CGameEventHandler::OnDispatch(ByteView packet, const PeerAddress&)
{
    if (packet.size() < kPacketHeaderSize)
        return true;
    if (static_cast<uint8_t>(packet[1]) == static_cast<uint8_t>(Command::Container))
        DispatchContainer(packet);
    else
        DispatchOne(packet);
    ShowStaleErrorBox();
    return true;
}

void CGameEventHandler::DispatchOne(PacketBytes packet)
{
    const auto command = static_cast<uint8_t>(packet[1]);
    const CommandEntry* entry = FindEntry(command);
    if (!entry || !entry->handler)
        return;
    const CGameData* game = FindGameData();
    // Phase 3 gives bit 8, so a mask with that bit drops the packet. The modulo keeps the shift
    // below the width of the mask; without game data the phase counts as None.
    const uint32_t phaseBit = 1u << (static_cast<uint32_t>(game ? game->phase : GamePhase::None) % 32);
    if ((entry->stateMask & phaseBit) != 0)
        return;
    // A packet dropped above does not come this far and leaves its command's marks standing.
    CClientSocket::ReleaseCommand(static_cast<Command>(command));
    entry->handler(*this, packet);
}

void CGameEventHandler::DispatchContainer(PacketBytes packet)
{
    const std::optional<PacketHeader> header = ReadPacketHeader(packet);
    if (!header)
        return;
    // A header that claims more than has arrived is cut to the bytes at hand, and bytes beyond the
    // claimed length are ignored.
    const PacketBytes container = packet.first(std::min(header->Length(), packet.size()));
    // One buffer serves all sub-packets, so a handler's view of its packet ends with the call: the
    // next sub-packet overwrites it.
    std::array<uint8_t, kMaxPacketSize> rebuilt;
    size_t at = kPacketHeaderSize;
    while (at < container.size())
    {
        // A sub-packet that is too short for its own head, or that runs past the container, ends the walk: what
        // follows it cannot be found.
        if (container.size() - at < kSubPacketHeaderSize)
            return;
        const size_t length = ReadU16(container, at);
        // The length counts the sub-packet's own head. A zero would keep the walk on the same spot
        // forever, and any other value below the head's size would wrap the unsigned body length.
        if (length < kSubPacketHeaderSize || length > container.size() - at)
            return;
        const auto command = static_cast<uint8_t>(container[at + 2]);
        // A container inside a container is stepped over, not unpacked, and the walk goes on
        // behind it.
        if (command != static_cast<uint8_t>(Command::Container))
        {
            const PacketBytes body = container.subspan(at + kSubPacketHeaderSize, length - kSubPacketHeaderSize);
            const auto whole = std::span(rebuilt).first(kPacketHeaderSize + body.size());
            InitPacketHeader(whole, static_cast<uint16_t>(whole.size()), command);
            std::copy(body.begin(), body.end(), whole.begin() + kPacketHeaderSize);
            DispatchOne(whole);
            ShowStaleErrorBox();
        }
        at += length;
    }
}

void CGameEventHandler::ShowStaleErrorBox()
{
    // The code is read, not reset: a packet that stores none repeats the last one's box.
    const CNetworkData* network = FindNetworkData();
    if (network && network->lastError == kMalformedReply)
    {
        // Unlike the other boxes, this one does not hold back the world's input: it may come with any packet.
        CMessageBox& box = CMessageBox::Create();
        box.Show(TableText(kRequestFailedText), MessageBoxStyle::kNotice);
        box.ReleaseWorldInput();
    }
}

bool CGameEventHandler::OnOpen(int)
{
    CClientSocket* socket = CClientSocket::GetInstance();
    if (CGameData* game = FindGameData())
    {
        game->TakePickedItem().reset();
        game->ClearFieldItems();
        game->status.Reset();
    }
    if (!socket)
        return true;
    socket->SetHandler(*this, LinkSlot::Game);
    socket->SetStatus(ClientStatus::CharLogin);
    const CNetworkData* network = FindNetworkData();
    const CGameData* game = FindGameData();
    if (network && game)
    {
        const int32_t slot = game->characterSelect.selectedSlot;
        // The range check keeps a slot of -1, which stands for no choice, from indexing the array;
        // the id is then 0.
        const CreatureId character = slot >= 0 && slot < static_cast<int32_t>(kCharacterSlotCount)
                                         ? game->characterSelect.slots[static_cast<size_t>(slot)].profile.id
                                         : 0;
        SendCharLogin(*socket, network->account.accountId, character, network->account.userId);
    }
    return true;
}

void CGameEventHandler::OnClose()
{
    if (!IsClosing())
    {
        ShowNotice(Text::ServerClosed);
        // Posted, not sent: the phase is set and the slot given back before the message loop gets
        // to it.
        if (HWND window = GetMainWindow())
            PostMessageA(window, WM_DESTROY, 0, 0);
        if (CGameData* game = FindGameData())
            game->phase = GamePhase::Leaving;
    }
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->ClearHandler(*this, LinkSlot::Game);
}

std::unique_ptr<CGameEventHandler> CreateGameEventHandler()
{
    auto link = std::make_unique<CGameEventHandler>();
    if (RegisterAllProcesses(*link))
        return link;
    CMessageBox::Create().Show("Cannot create Game Event Handler!", MessageBoxStyle::kNotice);
    return nullptr;
}
