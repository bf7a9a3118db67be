#pragma once

#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tests/common/net/RecordingLink.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace test
{
/// A raw client of the stand-in's game service, with every feature. A fixture sets the stand-in's states up and then
/// calls Connect.
class StandInClient : public testing::Test
{
protected:
    StandInClient() : StandInClient(standin::ServerOptions{}) {}
    /// With these options, and the sample install's item table.
    explicit StandInClient(standin::ServerOptions options)
        : server(LoopbackAddress(), standin::CResponders::AllFeatures(), WithSample(std::move(options)))
    {
    }

    void Connect()
    {
        manager.Connect(server.Address(standin::Service::Game), std::make_unique<CRecordingLink>(log));
        EXPECT_TRUE(PumpUntil(manager, log, "open"));
    }

    /// Sends a request and waits for that many more packets.
    void Ask(Command command, const Bytes& body, size_t replies = 1)
    {
        const size_t before = log.packets.size();
        log.link->Send(Wrapped(static_cast<uint8_t>(command), body));
        ASSERT_TRUE(WaitUntil([&] {
            manager.Update(kAllBlocks);
            return log.packets.size() >= before + replies;
        }));
    }
    const Bytes& Last(size_t fromEnd = 0) const { return log.packets[log.packets.size() - 1 - fromEnd]; }

    /// Sends that many plain swings of the character at a creature, without waiting for their answers.
    void Swing(uint32_t character, uint32_t creature, int swings)
    {
        for (int swing = 0; swing < swings; ++swing)
        {
            CByteWriter attack;
            attack.Zeros(16).U32(character).Zeros(16).U8(1).U32(creature).Zeros(36);
            log.link->Send(Wrapped(static_cast<uint8_t>(Command::CharAttack), attack.Take()));
        }
    }

    /// Enters the world with that character and waits until every answer of the login has come. Several features
    /// answer a login, the world's war state and the social lists after it among them, so it waits for the answer to
    /// a request sent behind the login, the control options, which changes nothing and follows them all.
    /// False unless the war state, the answer that every login has, came among them.
    bool EnterWorld(uint32_t character)
    {
        const size_t before = log.packets.size();
        CByteWriter login;
        login.U32(0).U32(character);
        log.link->Send(Wrapped(static_cast<uint8_t>(Command::CharLogin), login.Take()));
        CByteWriter options;
        options.U32(character).U16(0);
        if (AnswerPacket(Command::CharControlOption, options.Take()).empty())
            return false;
        return std::any_of(log.packets.begin() + static_cast<std::ptrdiff_t>(before), log.packets.end(),
                           [](const Bytes& packet) { return packet[1] == uint8_t(Command::CharWarState); });
    }

    /// Sends a request and waits for its answer, or for the packet of `answer` that it brings: the whole packet, or
    /// nothing when none came. The packets before that one stay in the log.
    Bytes AnswerPacket(Command command, const Bytes& body, std::optional<Command> answer = std::nullopt)
    {
        const auto wanted = static_cast<uint8_t>(answer.value_or(command));
        const size_t before = log.packets.size();
        log.link->Send(Wrapped(static_cast<uint8_t>(command), body));
        std::optional<Bytes> found;
        EXPECT_TRUE(WaitUntil([&] {
            manager.Update(kAllBlocks);
            for (size_t i = before; i < log.packets.size() && !found; ++i)
                if (log.packets[i][1] == wanted)
                    found = log.packets[i];
            return found.has_value();
        }));
        return found.value_or(Bytes{});
    }

    static constexpr size_t kHeaderSize = 12;

    static standin::ServerOptions WithSample(standin::ServerOptions options)
    {
        options.gameFolder = SampleInstall();
        return options;
    }

    static uint16_t ErrorOf(const Bytes& packet) { return static_cast<uint16_t>(packet[8] | packet[9] << 8); }

    struct Answer
    {
        uint16_t error = 0;
        Bytes body;
    };
    /// That answer's error code and what follows its header; none and nothing when none came.
    Answer AnswerTo(Command command, const Bytes& body, std::optional<Command> answer = std::nullopt)
    {
        const Bytes packet = AnswerPacket(command, body, answer);
        if (packet.size() < kHeaderSize)
            return {};
        return {ErrorOf(packet), Bytes(packet.begin() + kHeaderSize, packet.end())};
    }

    standin::CServer server;
    LinkLog log;
    CClientEventHandlerMgr manager;
};
} // namespace test
