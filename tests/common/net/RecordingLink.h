/*
 * Gives tests a link that writes down all it is told and lets them decide its answers. The manager
 * owns the link, while the test owns the log and reads it after each pump. Helpers build a wrapped
 * packet and pump until an event shows up.
 */
#pragma once

#include "common/base/Bytes.h"
#include "common/net/ClientEventHandlerMgr.h"
#include "common/net/framing/MsgBlockPool.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/Environment.h"

#include <algorithm>
#include <functional>
#include <string>

namespace test
{
/// What happened to a link. It is declared before the manager, since it must outlive the link.
struct LinkLog
{
    /// "open", "failed", "packet <command>", "closed" (on request), "lost" and "destroyed".
    std::vector<std::string> events;
    std::vector<Bytes> packets;
    int openError = 0;
    // Not owned and not cleared when the link goes, so use it only before "destroyed" is logged.
    CEventHandler* link = nullptr;

    // An answer of false makes the manager close the link.
    std::function<bool()> onOpen = [] { return true; };
    std::function<bool()> onPacket = [] { return true; };

    bool Saw(const std::string& event) const { return std::ranges::count(events, event) > 0; }
};

class CRecordingLink : public CEventHandler
{
public:
    explicit CRecordingLink(LinkLog& log) : m_log(log) { m_log.link = this; }
    ~CRecordingLink() override { m_log.events.push_back("destroyed"); }

    bool OnOpen(int error) override
    {
        m_log.openError = error;
        // Logged before the callback runs, so whatever the callback adds comes after it.
        m_log.events.push_back(error == 0 ? "open" : "failed");
        return m_log.onOpen();
    }

    bool OnDispatch(ByteView packet, const PeerAddress&) override
    {
        m_log.events.push_back("packet " + std::to_string(packet[1]));
        m_log.packets.push_back(ToBytes(packet));
        return m_log.onPacket();
    }

    void OnClose() override { m_log.events.push_back(IsClosing() ? "closed" : "lost"); }

private:
    LinkLog& m_log;
};

inline MsgBlockPtr Wrapped(uint8_t command, ByteView body = {})
{
    MsgBlockPtr block = CMsgBlockPool::GetInstance().Alloc(kPacketHeaderSize + body.size());
    // The body goes behind the room for the header first, since wrapping fills in the header and
    // scrambles the body in place.
    std::ranges::copy(body, block->FreeSpace().begin() + kPacketHeaderSize);
    block->WrapCrypt(block->Capacity(), command, 0, 0);
    return block;
}

[[nodiscard]] inline bool PumpUntil(CClientEventHandlerMgr& manager, const LinkLog& log, const std::string& event)
{
    return WaitUntil([&] {
        manager.Update(kAllBlocks);
        return log.Saw(event);
    });
}
} // namespace test
