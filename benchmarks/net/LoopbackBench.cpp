#include "benchmarks/support/Target.h"
#include "common/base/ByteWriter.h"
#include "common/net/ClientEventHandlerMgr.h"
#include "tests/support/Environment.h"
#include "tools/standin/Server.h"

namespace
{
constexpr uint32_t kPacketCount = 100'000;

Bytes BodyOf(uint32_t number)
{
    return CByteWriter().U32(number).Bytes(Bytes(number % 200, static_cast<uint8_t>(number))).Take();
}

struct Tally
{
    uint32_t received = 0;
    uint32_t wrong = 0;
    bool closed = false;
};

class CCheckingLink : public CEventHandler
{
public:
    explicit CCheckingLink(Tally& tally) : m_tally(tally) {}

    bool OnOpen(int) override { return true; }
    void OnClose() override { m_tally.closed = true; }

    bool OnDispatch(ByteView packet, const PeerAddress&) override
    {
        // The count so far is the number expected next, so a single lost packet also makes later
        // ones count as wrong.
        m_tally.wrong += !std::ranges::equal(packet.subspan(kPacketHeaderSize), BodyOf(m_tally.received++));
        return true;
    }

private:
    Tally& m_tally;
};

void Loopback(benchmark::State& state)
{
    CByteWriter wire;
    for (uint32_t number = 0; number < kPacketCount; ++number)
        wire.Bytes(standin::Encode({Command::CharChat, BodyOf(number)}, {.compress = number % 10 == 0}));

    standin::CServer server(test::LoopbackAddress());
    uint32_t faults = 0;
    for (auto _ : state)
    {
        // Declared before the manager, so it is destroyed after it; the link holds a reference to
        // it.
        Tally tally;
        CClientEventHandlerMgr manager;
        manager.Connect(server.Address(standin::Service::Game), std::make_unique<CCheckingLink>(tally));
        standin::CConnection& client = server.WaitForClient(standin::Service::Game);
        client.SendBytes(wire.Data());
        client.Close();

        const bool ended = test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            return tally.closed;
        });
        // The `min` keeps the unsigned subtraction from wrapping if more packets arrive than were
        // sent.
        faults += !ended + tally.wrong + (kPacketCount - std::min(tally.received, kPacketCount));
    }
    state.counters["faults"] = faults;
}

BENCHMARK(Loopback)->Iterations(1)->Repetitions(1);
const bench::Target kComplete("Packets lost, damaged or out of order among 100,000 over loopback",
                              bench::Counter("Loopback", "faults"), 0);
} // namespace
