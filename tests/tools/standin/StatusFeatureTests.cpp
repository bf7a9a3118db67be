/*
 * Sends raw requests that spend, redistribute and rename, and decodes the replies with the
 * client's own readers, so that a layout mismatch shows up as a wrong field. Every test gets a
 * fresh server from the fixture, and within a test each request builds on the state that the one
 * before left.
 */
#include "client/net/protocol/Command.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace standin;

constexpr uint32_t kOwnId = 7;

class StatusFeature : public test::StandInClient
{
protected:
    StatusFeature() { Connect(); }

    // Attribute 1 is strength and 2 is dexterity, as the checks on the replies show.
    static Bytes Raise(uint8_t attribute)
    {
        CByteWriter out;
        out.U32(kOwnId).U8(attribute);
        return out.Take();
    }
};

TEST_F(StatusFeature, ARedistributionBecomesTheCharactersAndLeavesItsPoolToPlace)
{
    Ask(Command::CharIncreasePoint, Raise(1));
    EXPECT_EQ(ReadCharIncreasePoint(log.packets.back()).error, 2);

    CByteWriter retrain;
    // The pool of 2 comes first, then the five attributes with dexterity second, then the item
    // that pays.
    retrain.U16(2).U16(30).U16(25).U16(20).U16(20).U16(20).U16(0x52);
    Ask(Command::CharStatusRetrainItem, retrain.Take());
    const auto paid = ReadCharStatusRetrainItem(log.packets.back());
    ASSERT_TRUE(paid.Succeeded());
    EXPECT_EQ(paid->stats.unspentPoints, 2);
    EXPECT_EQ(paid->stats.attributes.dexterity, 25);
    EXPECT_EQ(paid->paymentItem, 0x52);

    // Proves that the redistribution was kept and not just echoed: the pool goes from 2 to 1 and
    // dexterity from 25 to 26.
    Ask(Command::CharIncreasePoint, Raise(2));
    const auto raised = ReadCharIncreasePoint(log.packets.back());
    ASSERT_TRUE(raised.Succeeded());
    EXPECT_EQ(raised->characterId, kOwnId);
    EXPECT_EQ(raised->stats.unspentPoints, 1);
    EXPECT_EQ(raised->stats.attributes.dexterity, 26);
}

TEST_F(StatusFeature, TheCharacterEntersWithItsSlotsAttributesAndRaisesFromThem)
{
    CByteWriter login;
    login.U32(0).U32(5001); // the first sample character: class 1, level 12, three points to place
    // Ask does not fit here, since it counts packets and a login brings several. Both requests go
    // out at once, and the wait is for the raise's own reply.
    log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharLogin), login.Take()));
    log.link->Send(test::Wrapped(static_cast<uint8_t>(Command::CharIncreasePoint), Raise(1)));
    const auto command = static_cast<uint8_t>(Command::CharIncreasePoint);
    ASSERT_TRUE(test::PumpUntil(manager, log, "packet " + std::to_string(command)));

    const auto reply = std::ranges::find_if(log.packets, [&](const Bytes& packet) { return packet[1] == command; });
    const auto raised = ReadCharIncreasePoint(*reply);
    ASSERT_TRUE(raised.Succeeded());
    EXPECT_EQ(raised->stats.unspentPoints, 2);
    EXPECT_EQ(raised->stats.attributes.strength, 32);
    EXPECT_EQ(raised->stats.attributes.dexterity, 20);
    EXPECT_EQ(raised->stats.attributes.constitution, 31);
    EXPECT_EQ(raised->stats.attributes.wisdom, 20);
}

TEST_F(StatusFeature, ARenameIsAnsweredInTheLayoutOfTheReply)
{
    CByteWriter rename;
    // The name fills 16 bytes whatever its length; the item used for the renaming comes last.
    rename.FixedText("Thorne", 16).U32(0).U32(kOwnId).U8(0).U16(0x0122);
    Ask(Command::CharChangeName, rename.Take());
    const auto renamed = ReadCharChangeName(log.packets.back());
    ASSERT_TRUE(renamed.Succeeded());
    EXPECT_EQ(renamed->name, "Thorne");
    EXPECT_EQ(renamed->renameItem, 0x0122);
}
} // namespace
