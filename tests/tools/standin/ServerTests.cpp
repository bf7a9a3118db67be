#include "common/net/SocketAddress.h"
#include "common/platform/Handles.h"
#include "tests/common/net/RecordingLink.h"
#include "tests/support/Hex.h"
#include "tools/standin/Server.h"

#include <gmock/gmock.h>

namespace
{
using namespace std::chrono_literals;
using namespace standin;
using testing::ElementsAre;

TEST(Standin, ListensOnLoopbackOnlyAndSaysWhenItCannot)
{
    EXPECT_THROW(CServer("0.0.0.0"), std::invalid_argument);
    const CServer first(test::LoopbackAddress());
    // The first server still holds its ports, so the second cannot listen. The braces keep this an
    // expression: with parentheses the statement would parse as a declaration.
    EXPECT_THROW(CServer{test::LoopbackAddress()}, std::runtime_error);
}

TEST(Standin, RespondersRunInOrderShareStateAndCanBeReplaced)
{
    struct Counter
    {
        // The server keeps one Counter for all responders, so the two launcher responders send 100
        // and then 101. The one for the game service must stay silent, or a 102 would show up.
        uint8_t next = 100;
    };
    const Responder count = [](CConnection& client, const Request&) {
        client.Send({Command{client.Server().State<Counter>().next++}});
    };
    CResponders responders;
    responders.Add(Service::Launcher, Command{0x56}, count);
    responders.Add(Service::Launcher, Command{0x56}, count);
    responders.Add(Service::Game, Command{0x56}, count);
    CServer server(test::LoopbackAddress(), responders);

    test::LinkLog log;
    log.onOpen = [&] { return log.link->Send(test::Wrapped(0x56)); };
    CClientEventHandlerMgr manager;
    manager.Connect(server.Address(Service::Launcher), std::make_unique<test::CRecordingLink>(log));
    ASSERT_TRUE(test::PumpUntil(manager, log, "packet 101"));

    // On replaces both launcher responders. Had either survived, a packet 102 would stand before
    // packet 7 in the log.
    server.On(Service::Launcher, Command{0x56}, [](CConnection& client, const Request&) {
        client.Pause(200ms);
        client.Send({Command{7}});
        client.Close();
    });
    // Taken before the request is sent, so that the measured span holds the whole pause.
    const auto start = std::chrono::steady_clock::now();
    log.link->Send(test::Wrapped(0x56));
    ASSERT_TRUE(test::PumpUntil(manager, log, "lost"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_THAT(log.events, ElementsAre("open", "packet 100", "packet 101", "packet 7", "lost", "destroyed"));
}

// Ten requests sent together, each answered with three packets and the last with a close as well: every answer waits
// the delay, the jitter reorders none of them, and they leave together rather than one delay after another.
TEST(Standin, ADelayedServerAnswersLateButInOrderAndAllTogether)
{
    constexpr auto kDelay = 200ms;
    constexpr auto kMargin = 300ms;
    constexpr uint8_t kRequests = 10;
    CResponders responders;
    responders.Add(Service::Launcher, Command{0x56}, [](CConnection& client, const Request& request) {
        // The request's one byte is the number of its first reply: request 4 carries 12 and is
        // answered with 12, 13 and 14.
        const uint8_t first = request.Body().at(0);
        for (uint8_t packet = first; packet < first + 3; ++packet)
            client.Send({Command{packet}});
        // The tenth request carries 3 * 9 = 27, so the close follows packet 29.
        if (first == 3 * (kRequests - 1))
            client.Close();
    });
    CServer server(test::LoopbackAddress(), responders, {.delay = kDelay});

    test::LinkLog log;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    log.onPacket = [&] {
        arrivals.push_back(std::chrono::steady_clock::now());
        return true;
    };
    CClientEventHandlerMgr manager;
    manager.Connect(server.Address(Service::Launcher), std::make_unique<test::CRecordingLink>(log));
    // The connection must be open before the clock starts, or the time to connect would count as
    // delay.
    ASSERT_TRUE(test::PumpUntil(manager, log, "open"));

    const auto start = std::chrono::steady_clock::now();
    for (uint8_t request = 0; request < kRequests; ++request)
        log.link->Send(test::Wrapped(0x56, Bytes{uint8_t(3 * request)}));
    ASSERT_TRUE(test::PumpUntil(manager, log, "lost"));

    std::vector<std::string> expected = {"open"};
    for (int packet = 0; packet < 3 * kRequests; ++packet)
        expected.push_back("packet " + std::to_string(packet));
    expected.insert(expected.end(), {"lost", "destroyed"});
    EXPECT_EQ(log.events, expected);
    ASSERT_EQ(arrivals.size(), 3u * kRequests);
    EXPECT_GE(arrivals.front() - start, kDelay);
    // The bound is 200 * 3 / 2 + 300 = 600 ms, while ten delays served one after another would
    // take 2000 ms.
    EXPECT_LE(arrivals.back() - start, kDelay * 3 / 2 + kMargin);
}

// The launcher hands the client the number of the group that the player picked, and the client's server window names
// its servers by the same numbers, from 1: the list offers those servers under the names that the sample gives them.
TEST(Standin, TheLoginServerListsTheServersOfTheServerChoiceByTheirNumbers)
{
    CServer server(test::LoopbackAddress());
    test::LinkLog log;
    log.onOpen = [&] { return log.link->Send(test::Wrapped(0x56, test::Hex("00000000"))); };
    CClientEventHandlerMgr manager;
    manager.Connect(server.Address(Service::Launcher), std::make_unique<test::CRecordingLink>(log));
    ASSERT_TRUE(test::PumpUntil(manager, log, "packet 86"));

    const Bytes& reply = log.packets.at(0);
    // Two count bytes at offset 116, then three entries of 28 bytes: the number, 23 bytes of
    // zero-padded name and four of address, 1 + 23 + 4.
    ASSERT_GE(reply.size(), 118u + 3 * 28);
    const std::string at = test::ToHex(server.Address(Service::Auth).address);
    EXPECT_EQ(test::ToHex(ByteView(reply).subspan(116, 2 + 3 * 28)),
              test::ToHex(test::Hex("03 00 01 'Ashmoor' 00*16 " + at + " 02 'Saltmere' 00*15 " + at +
                                    " 03 'Greywatch' 00*14 " + at)));
}

TEST(Standin, ContainerHoldsSubPacketsButNoMove)
{
    // Each sub-packet starts with a two-byte length, low byte first, that counts itself and the
    // command: 2 + 1 + 2 = 5 for the first, 2 + 1 = 3 for the second.
    const Packet packets[] = {{Command{47}, test::Hex("AA BB")}, {Command{179}}};
    EXPECT_EQ(Container(packets).command, Command{206});
    EXPECT_EQ(test::ToHex(Container(packets).body), "05 00 2F AA BB 03 00 B3");

    const Packet move[] = {{Command::CharMove}};
    EXPECT_THROW(Container(move), std::invalid_argument);
}

TEST(Standin, ProgramListensOnAllThreePorts)
{
    // A std::string rather than a literal, because CreateProcessA needs a command line that it may
    // write to.
    std::string commandLine = "standin_server.exe --compress --split 5 --delay 50 " + test::LoopbackAddress();
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    const UniqueHandle process(info.hProcess);
    const UniqueHandle thread(info.hThread);

    for (const uint16_t port : {10101, 10210, 10400})
    {
        // The program may not be listening yet, so each try uses a fresh log and manager. The
        // inner wait ends at the first event of either kind, and only an "open" ends the outer
        // one.
        EXPECT_TRUE(test::WaitUntil([&] {
            test::LinkLog log;
            CClientEventHandlerMgr manager;
            manager.Connect(SetPeerAddress(test::LoopbackAddress().c_str(), port),
                            std::make_unique<test::CRecordingLink>(log));
            return test::WaitUntil([&] {
                       manager.Update(1);
                       return !log.events.empty();
                   }) &&
                   log.Saw("open");
        })) << port;
    }
    // The checks above do not abort the test, so this is reached even when a port fails.
    // Termination is asynchronous, hence the wait for the process to be gone.
    TerminateProcess(process.get(), 0);
    WaitForSingleObject(process.get(), INFINITE);
}
} // namespace
