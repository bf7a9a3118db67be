// A hostile server against the live client: every command of both links cut at every length, then seeded mutations of
// valid packets with input among them. The client must neither crash, hang, trap nor use freed memory (the checked
// heap of the test programs fills and watches freed blocks), and is logged in again whenever a packet sends it out.
//
// A longer run takes a seed and a count: --hostile-seed=N --hostile-count=N. The report ends with the last shots,
// and a crash prints them too. --hostile-from=N fires only the shots from the Nth on, the earlier ones made and
// dropped, so that a range of a long run can be played again by itself.

#include "common/net/framing/PacketHeader.h"
#include "tests/support/Hex.h"
#include "tests/system/hostile/HostileClient.h"
#include "tests/system/hostile/Mutator.h"
#include "tests/system/hostile/PacketCatalogue.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>

namespace
{
using hostile::CHostileClient;
using hostile::CMutator;

/// Shots that go out before a frame runs: fewer packets than a frame takes from the link.
constexpr uint64_t kShotsPerFrame = 32;
constexpr uint64_t kCutsPerFrame = 48;
/// The slice of the mutations that every test run makes.
constexpr uint64_t kSliceSeed = 1;
constexpr uint64_t kSliceCount = 10000;
/// Of the packets that the stand-in sent, so many of each command go into the pool.
constexpr size_t kSentPerCommand = 4;

struct RunSettings
{
    uint64_t seed = kSliceSeed;
    uint64_t count = kSliceCount;
    /// Shots before this one are made but not fired.
    uint64_t from = 0;
};

RunSettings SettingsFromCommandLine()
{
    RunSettings settings;
    for (const std::string& argument : testing::internal::GetArgvs())
    {
        if (argument.starts_with("--hostile-seed="))
            settings.seed = std::stoull(argument.substr(15));
        else if (argument.starts_with("--hostile-count="))
            settings.count = std::stoull(argument.substr(16));
        else if (argument.starts_with("--hostile-from="))
            settings.from = std::stoull(argument.substr(15));
    }
    return settings;
}

/// Opens and closes the windows that have keys, so that the stand-in answers what they ask for.
void OpenEveryWindow(test::CScenario& game)
{
    constexpr std::string_view kWindowKeys = "IKUTYGHM";
    constexpr int kFramesOpen = 30;
    for (int round = 0; round < 2; ++round)
    {
        for (const char key : kWindowKeys)
        {
            game.HoldKey(static_cast<BYTE>(key));
            game.Step(2);
            game.ReleaseKey(static_cast<BYTE>(key));
            game.Step(kFramesOpen);
        }
    }
}

std::vector<standin::Packet> Pool(test::CScenario& game, standin::Service service)
{
    if (service == standin::Service::Game)
        OpenEveryWindow(game);
    std::vector<standin::Packet> pool;
    std::map<Command, size_t> perCommand;
    for (standin::Packet& packet : hostile::SentPackets(game.Server(), service))
    {
        if (perCommand[packet.command]++ < kSentPerCommand)
            pool.push_back(std::move(packet));
    }
    if (service == standin::Service::Auth)
    {
        for (standin::Packet& packet : hostile::MadeAuthPackets())
            pool.push_back(std::move(packet));
        return pool;
    }
    uint32_t ownId = 0;
    {
        const auto lock = game.Server().Lock();
        ownId = game.Server().State<standin::WorldState>().characterId;
    }
    for (standin::Packet& packet : hostile::MadeGamePackets(ownId))
        pool.push_back(std::move(packet));
    return pool;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PrintFigures(const char* run, const CHostileClient& client, double seconds)
{
    const hostile::ClientCounts& counts = client.Counts();
    std::cout << run << ": " << counts.shots << " shots, " << counts.packets << " packets, " << counts.inputs
              << " input events, " << counts.frames << " frames, " << static_cast<int>(seconds)
              << " s; logged in again " << counts.quits << " times after the client quit and " << counts.staysOut
              << " times after it stayed out of its place; " << counts.missingZoneFiles
              << " boxes about files of zones that the install lacks" << std::endl;
    for (const std::string& exit : counts.exits)
        std::cout << "  out of its place after " << exit << std::endl;
}

/// Each packet of the pool cut at every length of its body, from none to all of it.
void CutEveryPacket(CHostileClient& client, const std::vector<standin::Packet>& pool)
{
    const auto start = std::chrono::steady_clock::now();
    std::set<Command> commands;
    uint64_t lengths = 0;
    for (const standin::Packet& packet : pool)
    {
        commands.insert(packet.command);
        for (size_t length = 0; length <= packet.body.size(); ++length)
        {
            client.Fire(CMutator::Cut(packet, length));
            if (++lengths % kCutsPerFrame == 0)
            {
                ASSERT_TRUE(client.Step()) << client.RecentShots();
            }
        }
    }
    ASSERT_TRUE(client.Step()) << client.RecentShots();
    std::printf("%zu commands in %zu valid packets, cut at %llu lengths\n", commands.size(), pool.size(),
                static_cast<unsigned long long>(lengths));
    PrintFigures("cuts", client, SecondsSince(start));
}

TEST(HostileServer, EveryGameCommandIsCutAtEveryLength)
{
    CHostileClient client;
    ASSERT_TRUE(client.Reach());
    CutEveryPacket(client, Pool(client.Game(), standin::Service::Game));
}

TEST(HostileServer, EveryAuthenticationReplyIsCutAtEveryLength)
{
    CHostileClient client(CHostileClient::Place::CharacterSelect);
    ASSERT_TRUE(client.Reach());
    CutEveryPacket(client, Pool(client.Game(), standin::Service::Auth));
}

/// Packets that once broke the client, in their plain form; each is kept in the replies' fuzz corpus as well.
constexpr std::string_view kKeptPackets[] = {
    // A respawn point so far off that its place on the zone's map was beyond an int.
    "FF B4 2300 00000000 0000 0000  00000000 01 0000  01000000 FFFF7F7F 00000000 FFFF7F7F",
    // A screen notice: the lines drawn for it kept their textures past the client, and the device open.
    "FF 0D 1B00 00000000 0000 0000  00000000 0000 FF 00  6E6F7469636500",
};

TEST(HostileServer, KeptPacketsDoNoHarm)
{
    CHostileClient client;
    ASSERT_TRUE(client.Reach());
    constexpr int kFramesEach = 8;
    for (const std::string_view text : kKeptPackets)
    {
        const Bytes plain = test::Hex(text);
        const standin::Packet packet{.command = static_cast<Command>(plain[1]),
                                     .body = Bytes(plain.begin() + kPacketHeaderSize, plain.end()),
                                     .error = static_cast<uint16_t>(plain[8] | plain[9] << 8),
                                     .secondValue = static_cast<uint16_t>(plain[10] | plain[11] << 8)};
        client.Fire({.pieces = {standin::Encode(packet)}, .what = "kept packet", .plain = {plain}});
        for (int frame = 0; frame < kFramesEach; ++frame)
            ASSERT_TRUE(client.Step()) << client.RecentShots();
    }
    EXPECT_EQ(client.Counts().quits + client.Counts().staysOut, 0u);
}

TEST(HostileServer, SeededMutationsAmongInput)
{
    const RunSettings settings = SettingsFromCommandLine();
    CHostileClient client;
    ASSERT_TRUE(client.Reach());
    CMutator mutator(settings.seed, Pool(client.Game(), standin::Service::Game));

    const auto start = std::chrono::steady_clock::now();
    uint64_t sinceFrame = 0;
    for (uint64_t shot = 0; shot < settings.count; ++shot)
    {
        const hostile::Shot next = mutator.Next();
        if (shot < settings.from)
            continue;
        client.Fire(next);
        if (next.isInput || ++sinceFrame == kShotsPerFrame)
        {
            sinceFrame = 0;
            ASSERT_TRUE(client.Step()) << client.RecentShots();
        }
    }
    ASSERT_TRUE(client.Step()) << client.RecentShots();

    const hostile::MutationCounts& made = mutator.Counts();
    std::printf("seed %llu: %llu packet mutations, %llu of them of the head, %llu split, %llu joined, %llu "
                "containers\n",
                static_cast<unsigned long long>(settings.seed), static_cast<unsigned long long>(made.bodies),
                static_cast<unsigned long long>(made.heads), static_cast<unsigned long long>(made.splits),
                static_cast<unsigned long long>(made.joins), static_cast<unsigned long long>(made.containers));
    PrintFigures("mutations", client, SecondsSince(start));
    std::printf("%s", client.RecentShots().c_str());
}
} // namespace
