#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "tests/client/game/handlers/WorldState.h"

#include <cstring>

namespace
{

constexpr uint8_t kCharMove = 11;
constexpr uint8_t kCharMonsterMove = 47;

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

TEST_F(Moves, AMonsterGoesAtTheSpeedOfItsKindOfMove)
{
    // Speeds 5, 6, 7 and 2 in the four motion entries of monster 0x100; the third entry serves no move.
    Bytes record(sizeof(MonsterProtoType));
    const std::pair<size_t, float> speeds[] = {{12, 5.0f}, {28, 6.0f}, {44, 7.0f}, {60, 2.0f}};
    for (const auto& [offset, speed] : speeds)
        std::memcpy(record.data() + offset, &speed, sizeof(speed));
    record[349] = 0x01;
    CMonsterMgr::GetInstance().SetMonsters(record);

    // From (1, 2, 3) metres facing +x, at 0.25 metres a step for 2 steps: 50 units for each unit of speed.
    const struct
    {
        const char* action;
        float distance;
    } kCases[] = {{"08", 250}, {"01", 300}, {"18", 100}, {"02", 0}};
    constexpr uint32_t kMonster = 0x80000100;
    for (const auto& test : kCases)
    {
        TAVCreature* monster = creatures.AddCreatureData(kMonster, {}).creature;
        ASSERT_NE(monster, nullptr);
        ParseCharMonsterMove(
            link, Packet(kCharMonsterMove, std::string("00010080 0A00 1400 1E00 00 FA ") + test.action + " 02"));
        EXPECT_NEAR(monster->GetPosition().x, 100 + test.distance, 0.01f) << "action " << test.action;
        creatures.DeleteCreature(kMonster, true);
    }
    CMonsterMgr::DestroyInstance();
}

} // namespace
