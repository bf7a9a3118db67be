#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/BroadcastCache.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace test
{

/// The game state, network data and creature registry of a client that has entered the world as `kOwnId`.
class WorldState : public testing::Test
{
protected:
    static constexpr CreatureId kOwnId = 0x00000042;

    WorldState()
    {
        SetGameData(&game);
        SetNetworkData(&network);
        SetCreatureMgr(&creatures);
        SetSocialRequestState(&social);
        network.ownCharacterId = kOwnId;
        GetBroadcastCache() = {};
    }

    ~WorldState() override
    {
        GetBroadcastCache() = {};
        SetSocialRequestState(nullptr);
        SetCreatureMgr(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    /// A packet of the command with this body, its header announcing every byte.
    static Bytes Packet(uint8_t command, const std::string& body)
    {
        Bytes packet = Hex("FF 00 0000 00*8 " + body);
        packet[1] = command;
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
        return packet;
    }

    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CSocialRequestState social;
};

} // namespace test
