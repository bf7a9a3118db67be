#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "tests/client/game/handlers/WorldFixture.h"

namespace
{

constexpr uint8_t kCharMove = 11;

class Moves : public test::WorldState
{
protected:
    /// A move notice of the creature in header bytes 8-11: x 100, y 50, z 200 tenths, direction 0, actions 1 and 1.
    static Bytes MoveOf(uint32_t id)
    {
        Bytes packet = Packet(kCharMove, "6400 3200 C800 00 00 01 01");
        for (int byte = 0; byte < 4; ++byte)
            packet[8 + byte] = static_cast<uint8_t>(id >> (8 * byte));
        return packet;
    }

    CGameEventHandler link;
};

TEST_F(Moves, ASiegeObjectTakesItsPassengersAlong)
{
    constexpr uint32_t kSiege = 0x10000001;
    constexpr uint32_t kRider = 0x200;
    TAVCreature* siege = creatures.AddCreatureData(kSiege, {}).creature;
    TAVCreature* rider = creatures.AddCreatureData(kRider, {5, 5, 5}).creature;
    ASSERT_NE(siege, nullptr);
    ASSERT_NE(rider, nullptr);
    siege->siege.seats[3] = kRider;
    siege->siege.seats[4] = 0x999; // Not in view.

    ParseCharMove(link, MoveOf(kSiege));
    EXPECT_EQ(rider->GetPosition(), (CVector3{1000, 515, 2000}));
}

} // namespace
