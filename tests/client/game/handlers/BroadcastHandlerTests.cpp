/*
 * Feeds hand-written broadcast bodies straight to the parser and checks what becomes of the
 * creature registry, its character records and the broadcast cache. State carries over from one
 * packet to the next within a test, so a delta builds on the full record sent before it. The last
 * test also loads the game tables, lets the models load and saves a picture of the scene.
 */
#include "client/game/creature/CharData.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/GameTables.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tests/support/Environment.h"
#include "tests/support/Png.h"
#include "tests/support/world/TestWorld.h"

namespace
{

constexpr uint8_t kBroadcast = 179;
constexpr uint32_t kPlayer = 0x100;

/// A player's full record: name, status word (hair 1, face 2, nation 1), class 5, level 7 and a position of
/// (10, 5, 20) metres.
const std::string kRowan = "00010000 00E11000 'Rowan' 00*11 21010000 05 07 6400 3200 C800 0000";

/// The models of the players come from the sample install, into a world of its own.
class Broadcast : public test::WorldState
{
protected:
    // A member of the derived class, so it is built after WorldState has installed the game state
    // and destroyed before that state is taken down.
    test::CTestWorld world;

    void Receive(const std::string& body) { ParseCharBroadcast(link, Packet(kBroadcast, body)); }

    CharData* Record(uint32_t id) { return creatures.GetCharDataMgr().GetCharData(id); }

    CGameEventHandler link;
};

TEST_F(Broadcast, AFullRecordBringsAPlayerADeltaChangesHimAndAPulseWithoutHimTakesHimAway)
{
    // Positions arrive in tenths of a metre and end in hundredths: 6400 is 100 tenths, so x is
    // 1000. The height of 50 tenths would be 500, but the creature stands at 515, 15 units higher.
    Receive("00000000 00 00 " + kRowan);
    TAVCreature* rowan = creatures.GetCreature(kPlayer);
    ASSERT_NE(rowan, nullptr);
    ASSERT_NE(Record(kPlayer), nullptr);
    EXPECT_EQ(Record(kPlayer)->name, "Rowan");
    EXPECT_EQ(Record(kPlayer)->vitals.level, 7);
    EXPECT_EQ(Record(kPlayer)->identity.nation, 1);
    EXPECT_EQ(Record(kPlayer)->identity.classId, 5);
    EXPECT_EQ(rowan->GetPosition(), (CVector3{1000, 515, 2000}));
    EXPECT_EQ(rowan->GetModelName(), "PC_MAN.GCMDS");
    EXPECT_EQ(rowan->GetFaceName(), "FACE02");
    EXPECT_EQ(rowan->GetHairName(), "HAIR01");

    // The delta is an id, a four-byte mask and the masked fields. 00800000 is the little-endian
    // mask 0x8000, which announces one byte, the level 9.
    Receive("05000000 02 00  00010000 00800000 09");
    EXPECT_EQ(Record(kPlayer)->vitals.level, 9);

    Receive("06000000 03 00");
    EXPECT_EQ(creatures.GetCreature(kPlayer), nullptr);
    EXPECT_EQ(GetBroadcastCache().FindPlayer(kPlayer), nullptr);
}

TEST_F(Broadcast, OnlyFullRecordsBringCreaturesAndAnEmptyDeltaKeepsOne)
{
    Receive("00000000 00 00 " + kRowan);
    // The second player is unknown, so his delta is skipped by its mask; the first is kept by a delta without fields.
    Receive("07000000 03 00  00010000 00000000  00020000 00800000 09");
    ASSERT_NE(creatures.GetCreature(kPlayer), nullptr);
    EXPECT_EQ(creatures.GetCreature(0x200), nullptr);
    EXPECT_EQ(GetBroadcastCache().FindPlayer(0x200), nullptr);
    EXPECT_EQ(Record(kPlayer)->vitals.level, 7);
}

TEST_F(Broadcast, TheOwnCharacterIsNeverMadeNorForgotten)
{
    // The id 42000000 is kOwnId. The fixture registers no creature for it, so a null result shows
    // that the record made none, while the cache does keep the record, even after a pulse without
    // it.
    Receive("00000000 00 00  42000000 00E11000 'Me' 00*14 00000200 05 07 6400 3200 C800 0000");
    EXPECT_EQ(creatures.GetCreature(kOwnId), nullptr);
    Receive("08000000 03 00");
    EXPECT_NE(GetBroadcastCache().FindPlayer(kOwnId), nullptr);
}

TEST_F(Broadcast, AGameMasterWearsTheGameMasterBodyWithoutFaceOrHair)
{
    // This record ends after the name: it has no class, level or position, unlike the full record
    // of an ordinary player.
    Receive("00000000 00 00  00010000 01010000 4FC3 0000 'Gm' 00*14");
    TAVCreature* master = creatures.GetCreature(kPlayer);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetModelName(), "PC_GM.GCMDS");
    EXPECT_EQ(master->GetFaceName(), "FACE01");
    EXPECT_TRUE(master->marks.gmBody);
}

TEST_F(Broadcast, ShortOrForeignPacketsChangeNothing)
{
    // The bodies share one fixture without a reset, so the zero counts also show that no earlier
    // body left anything behind. The last is a delta for a player no full record has brought.
    for (const char* body :
         {"00000000 00", "00000000 00 01 " /* field items of another content */, "00000000 05 00 00010000 00800000 09"})
    {
        Receive(body);
        EXPECT_EQ(creatures.GetCreatureCount(), 0u) << body;
        EXPECT_TRUE(GetBroadcastCache().GetPlayers().empty()) << body;
    }
}

} // namespace

namespace
{
/// The stand-in's pulse in the sample village: another player and three wolves in front of the camera.
TEST_F(Broadcast, APulseBringsPlayersAndWolvesIntoThePicture)
{
    ASSERT_TRUE(LoadGameTables(test::SampleInstall(), "ENG"));
    const CVector3 eye = test::kSampleVillage + CVector3{-450, 200, -450};
    world.MoveTo(eye, test::kSampleVillage - eye);
    // The ids are little-endian too: 01000180 is 0x80010001, the first wolf looked up below.
    const std::string body = "01000000 00 00 "
                             "00010000 00E13000 'Maren' 00*11 23010100 03 09 6A37 6400 6A37 0000 2C01 "
                             "01000180 30 7E37 6400 6037 0000 7800 "
                             "01000280 30 6037 6400 7E37 0000 7800 "
                             "03000380 30 5637 6400 5637 0000 2D00";
    Receive(body);
    ASSERT_NE(creatures.GetCreature(kPlayer), nullptr);
    for (int frame = 0; frame < 10; ++frame)
        world.Step();
    world.FinishLoading();
    world.MoveTo(eye, test::kSampleVillage - eye);
    const Image picture = world.Capture();
    // The picture is saved, not compared; the checks are on the creatures and the player's model.
    test::SavePng("broadcast-pulse", static_cast<int>(picture.width), static_cast<int>(picture.height), picture.pixels);
    EXPECT_NE(creatures.GetCreature(kPlayer)->GetModel(), nullptr);
    for (const uint32_t wolf : {0x80010001u, 0x80020001u, 0x80030003u})
        EXPECT_NE(creatures.GetCreature(wolf), nullptr) << std::hex << wolf;
    UnloadGameTables();
}
} // namespace
