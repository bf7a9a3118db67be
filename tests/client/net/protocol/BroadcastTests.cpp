/*
 * Checks how broadcast packets are split into players, monsters and field items, and how a
 * container packet is taken apart. The two treat broken input differently: a broadcast keeps the
 * records read before the fault, while a container hands over nothing unless all of it is sound.
 */
#include "client/net/protocol/BroadcastPackets.h"
#include "client/net/protocol/ContainerPacket.h"
#include "tests/client/net/protocol/ReplyCheck.h"

using namespace test;

TEST(Broadcast, APlayerWithEveryField)
{
    // The player's id of 1 is at 18 and its field mask 0x01FFFFFF at 22, so the optional fields
    // follow from 26. Equipment takes 2 bytes a slot: slot 15 is at 26 + 30 = 56.
    const Bytes packet =
        PatternPacket(160, {{16, "00 00 01000000 FFFFFF01"}, {123, "21 43 0D 00"}, {145, "0A00 1400 1E00"}});
    const auto reply = ReadCharBroadcast(packet);
    ASSERT_EQ(reply->players.size(), 1u);
    const PlayerDelta& p = reply->players[0];
    ExpectLayout(packet,
                 "12:4 26:2 56:2 58:16 74:32 106:4 110:1 111:4 115:8 127:1 128:1 141:4 153:2 155:2 157:1 158:1 159:1",
                 BytesOfEach(reply->pulse, *p.equipment[0], *p.equipment[15], *p.name, *p.stallTitle, p.guild->id,
                             p.guild->state, *p.partyId, *p.standing, *p.classId, *p.level, *p.statusEffects[3],
                             *p.hitPoints, *p.equipmentGrades, p.warFlags->second, p.warFlags->first, *p.grade));
    // Coordinates are sent in tenths: 10, 20 and 30.
    EXPECT_EQ(p.position, (CVector3{1, 2, 3}));
    const BroadcastLook& look = *p.look;
    EXPECT_EQ(
        (Bytes{look.hair, look.face, look.nation, look.race, look.sex, look.peaceMode, look.weaponSet, look.riding}),
        (Bytes{1, 2, 3, 1, 2, 0, 1, 1}));
}

TEST(Broadcast, RecordsBeforeABrokenOneCount)
{
    // Monster 0x80000005 has its top id bit set and 0x64 = 100 hit points. Player 2 has an empty
    // mask, and player 3 brings only its level, 9.
    const std::string sound = "07000000 03 00  05000080 60 6400 00*4  02000000 00000000  03000000 00800000 09 ";
    // The second ending is cut inside a field. The third has a bad id before a whole record for
    // player 5, which must not be read, as reading stops at the fault.
    for (const char* ending : {"", "04000000 00010000 'cut'", "04000010 00000000 05000000 00000000"})
    {
        const auto reply = ReadCharBroadcast(PacketWith(sound + ending));
        EXPECT_EQ(reply->kind, BroadcastKind::LastDelta);
        ASSERT_EQ(reply->monsters.size(), 1u) << ending;
        EXPECT_EQ(reply->monsters[0].hitPoints, 100);
        EXPECT_FALSE(reply->monsters[0].position);
        ASSERT_EQ(reply->players.size(), 2u) << ending;
        EXPECT_FALSE(reply->players[0].changed);
        EXPECT_TRUE(reply->players[1].changed);
        EXPECT_EQ(reply->players[1].level, 9);
    }
}

TEST(Broadcast, FieldItemsComeOnlyInFullPackets)
{
    // Two items of 20 bytes behind the first 18 make 58.
    EXPECT_EQ(ReadCharBroadcast(PatternPacket(58, {{16, "00 02"}}))->fieldItems.size(), 2u);
    const auto delta = ReadCharBroadcast(PatternPacket(58, {{16, "03 02"}}));
    EXPECT_TRUE(delta->fieldItems.empty());
    EXPECT_FALSE(delta->aboutCreatures);
    ExpectRefusedWhenCut(ReadCharBroadcast, PatternPacket(18));
}

TEST(Container, RebuildsItsPacketsInOrderAndSkipsANestedOne)
{
    // An entry's length counts its own two bytes: 0500 covers length, command and AA BB. The entry
    // CE is the nested container.
    Bytes container = PacketWith("0500 3D AABB  0600 CE 03000B  0300 B3");
    container[8] = 9;
    std::vector<std::string> seen;
    EXPECT_TRUE(UnpackContainer(container, [&](PacketBytes packet) { seen.push_back(ToHex(packet)); }));
    // The new headers have lengths 12 + 2 = 14 and 12, and do not take over the container's error
    // byte 9.
    EXPECT_EQ(seen, (std::vector{ToHex(Hex("FF 3D 0E00 00*8 AABB")), ToHex(Hex("FF B3 0C00 00*8"))}));
}

TEST(Container, ABrokenOneHandsNothingOver)
{
    // Each body starts with a sound entry, then has a zero length, a length of 5 with 4 bytes
    // left, or half a length. The first entry must not be handed over either, so checking comes
    // before delivery.
    for (const char* body : {"0300 3D 0000 3D", "0300 3D 0500 3D AA", "0300 3D 03"})
        EXPECT_FALSE(UnpackContainer(PacketWith(body), [&](PacketBytes) { ADD_FAILURE() << body; }));
}
