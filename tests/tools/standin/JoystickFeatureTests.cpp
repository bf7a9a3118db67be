#include "client/net/protocol/Command.h"
#include "client/net/protocol/SystemPackets.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character

class JoystickFeature : public test::StandInClient
{
protected:
    JoystickFeature() { Connect(); }

    /// Enters the world and waits until every answer of the login has come.
    void Login() { ASSERT_TRUE(EnterWorld(kCharacter)); }

    // The place of the first logged packet with that command, or -1 if there is none.
    std::ptrdiff_t IndexOf(Command command) const
    {
        const auto found = std::ranges::find_if(log.packets, [&](const Bytes& p) { return p[1] == uint8_t(command); });
        return found == log.packets.end() ? -1 : found - log.packets.begin();
    }
};

TEST_F(JoystickFeature, ACharacterEntersWithTheBindingsItLastSent)
{
    Login();
    EXPECT_EQ(IndexOf(Command::CharKeyInfo), -1) << "nothing kept yet, so the window keeps its defaults";

    // Button 0 with button 4 for moving forward, unbound back, and the joystick switched off.
    CByteWriter bindings;
    bindings.U32(kCharacter).U32(0x11000).U32(0);
    // Actions 2 to 32 each carry their own number, so a reply shifted by a word would show at
    // index 32.
    for (int action = 2; action < 33; ++action)
        bindings.U32(action);
    bindings.U32(0);
    log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharKeyInfo), bindings.Take()));
    // IndexOf gives the first match, so without this the order check below would find the
    // CharLogin of the first login.
    log.packets.clear();
    Login();

    const std::ptrdiff_t keys = IndexOf(Command::CharKeyInfo);
    ASSERT_GE(keys, 0);
    EXPECT_GT(keys, IndexOf(Command::CharLogin)) << "after the login's answer";
    const auto reply = ReadCharKeyInfo(log.packets[static_cast<size_t>(keys)]);
    ASSERT_TRUE(reply.Succeeded());
    EXPECT_EQ(reply->characterId, kCharacter);
    EXPECT_EQ(reply->joystick.bindings[0], 0x11000u);
    EXPECT_EQ(reply->joystick.bindings[1], 0u);
    EXPECT_EQ(reply->joystick.bindings[32], 32u);
    EXPECT_FALSE(reply->joystick.enabled);
}
} // namespace
