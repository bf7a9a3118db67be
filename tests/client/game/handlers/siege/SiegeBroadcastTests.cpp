#include "client/engine/world/SceneLayer.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/handlers/CastleHandlers.h"
#include "tests/client/game/handlers/siege/SiegeFixture.h"

namespace
{

constexpr uint8_t kSiegeBroadcast = 189;
constexpr uint32_t kEmblem = 0x10000001;
constexpr uint32_t kGate = 0x10000002;
constexpr uint32_t kRam = 0x10000003;

/// Home 7, no owner or guild, nation 1.
const std::string kOwnership = "07000000 00000000 00000000 01000000 ";
/// 50000 of 50000.
const std::string kHealth = "50C30000 50C30000 ";
/// Direction 0; at (1000, 515, 2000).
const std::string kPlacement = "00000000 6400 3200 C800 00 00 ";

class SiegeBroadcast : public test::SiegeFixture
{
protected:
    void Receive(const std::string& body) { ParseCharNewSiegeBroadCast(link, Packet(kSiegeBroadcast, body)); }

    /// A kind-1 packet: every group, the shape given as its six bytes.
    void Refresh(const std::string& id, const std::string& shape, const std::string& seats = "00*40")
    {
        Receive(id + " 01 3F000000 " + kOwnership + shape + " " + kHealth + kPlacement + "00 " + seats);
    }

    bool Visible(uint32_t id)
    {
        TAVCreature* creature = creatures.GetCreature(id);
        return creature && creature->GetModel() && CSceneLayer::GetCharacterEntry(creature->GetModel()).visible != 0;
    }
};

TEST_F(SiegeBroadcast, TheEmblemTakesThePrototypeOfItsStageAndStepsAndLinksItsCastle)
{
    CCastle castle;
    castle.id = 7;
    ASSERT_TRUE(CCastleMgr::GetInstance().Add(std::move(castle)));

    // Kind 5000, stage 1, steps 2 and 3: 5000 + 2 + (3 + 6) x 6 = 5056; a rider in its first seat.
    TAVCreature* rider = creatures.AddCreatureData(0x43, {}).creature;
    Refresh("01000010", "8813 01 00 02 03", "43000000 00*36");
    TAVCreature* emblem = creatures.GetCreature(kEmblem);
    ASSERT_NE(emblem, nullptr);
    EXPECT_TRUE(rider->marks.onBoard) << "a new emblem seats its riders too";
    EXPECT_EQ(emblem->GetModelName(), "PC_MAN.GCMDS");
    EXPECT_EQ(emblem->GetPosition(), (CVector3{1000, 515, 2000}));
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(kEmblem)->vitals.maxHitPoints, 50000u);
    EXPECT_EQ(CCastleMgr::GetInstance().GetCastle(7)->GetEmblem(), kEmblem);

    // An update of the shape to stage 0, step 0 goes back to the base prototype's model and name.
    Receive("01000010 02 02000000 8813 00 00 00 00");
    EXPECT_EQ(emblem->GetModelName(), "MON_Wolf.GCMDS");
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(kEmblem)->name, "Emblem");

    // Removing it leaves the castle without a link to it.
    Receive("01000010 03");
    EXPECT_EQ(creatures.GetCreature(kEmblem), nullptr);
    EXPECT_EQ(CCastleMgr::GetInstance().GetCastle(7)->GetEmblem(), 0u);
}

TEST_F(SiegeBroadcast, AGateHidesAtStageEightAndShowsAgainWhenItOpens)
{
    Refresh("02000010", "CC14 08 01 00 00");
    ASSERT_NE(creatures.GetCreature(kGate), nullptr);
    EXPECT_FALSE(Visible(kGate));

    // The same state at another stage is no change: the gate stays hidden.
    Receive("02000010 02 02000000 CC14 00 01 00 00");
    EXPECT_FALSE(Visible(kGate));

    Receive("02000010 02 02000000 CC14 00 02 00 00");
    EXPECT_TRUE(Visible(kGate));
    EXPECT_EQ(creatures.GetCreature(kGate)->siege.subStage, 2);
}

TEST_F(SiegeBroadcast, AnUpdateReadsItsGroupsInMaskOrderAndEndsAfterTheSeats)
{
    Refresh("03000010", "DC15 02 00 01 00");
    TAVCreature* ram = creatures.GetCreature(kRam);
    ASSERT_NE(ram, nullptr);
    // A new siege weapon wears its module's model; a refresh takes that of kind 5596 at stage 2, step 1: 5609.
    EXPECT_EQ(ram->GetModelName(), "Siege_WallBreaker.GCMDS");
    Refresh("03000010", "DC15 02 00 01 00");
    EXPECT_EQ(ram->GetModelName(), "PC_MAN.GCMDS");

    // Mask 0x22: the shape, then the seats; the rider is known and sits.
    TAVCreature* rider = creatures.AddCreature(0x100, "Rider", "PC_MAN.GCMDS", {}, 0, false, 1).creature;
    Receive("03000010 02 22000000 DC15 00 00 00 00 00010000 00*36");
    EXPECT_EQ(ram->GetModelName(), "MON_Wolf.GCMDS");
    EXPECT_EQ(ram->siege.seats[0], 0x100u);
    EXPECT_TRUE(rider->marks.onBoard);
    EXPECT_EQ(creatures.GetRiderVehicle(0x100), kRam);

    Receive("03000010 03");
    EXPECT_FALSE(rider->marks.onBoard);
    EXPECT_EQ(creatures.GetRiderVehicle(0x100), 0u);
}

TEST_F(SiegeBroadcast, APacketShorterThanItsGroupsChangesNothing)
{
    Refresh("03000010", "DC15 00 00 00 00");
    TAVCreature* ram = creatures.GetCreature(kRam);
    ASSERT_NE(ram, nullptr);
    // Health is announced with the seats, but the seats are cut short.
    Receive("03000010 02 24000000 10270000 10270000 00010000");
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(kRam)->vitals.hitPoints, 50000u);
    EXPECT_EQ(ram->siege.seats[0], 0u);
}

TEST_F(SiegeBroadcast, WithoutTheOwnCreatureNothingIsMade)
{
    creatures.SetControlledCreature(nullptr);
    Refresh("03000010", "DC15 00 00 00 00");
    EXPECT_EQ(creatures.GetCreature(kRam), nullptr);
}

TEST_F(SiegeBroadcast, RemovingTheVehicleBeingDrivenLeavesNoPointerToIt)
{
    Refresh("03000010", "DC15 00 00 00 00");
    TAVCreature* ram = creatures.GetCreature(kRam);
    ASSERT_NE(ram, nullptr);
    control.GetShortSiegeWeaponControl().vehicle = ram;
    creatures.SetControlledCreature(ram);

    Receive("03000010 03");
    EXPECT_EQ(creatures.GetCreature(kRam), nullptr);
    EXPECT_EQ(control.GetShortSiegeWeaponControl().vehicle, nullptr);
    EXPECT_EQ(creatures.GetControlledCreature(), own);
}

TEST_F(SiegeBroadcast, TheBuilderOfACampTurnsToItAndStaysInTheKeyboardInterface)
{
    constexpr uint8_t kCreateCamp = 168;
    game.input.mouseInterface = false;
    control.keyboardInterface = true;
    // Built by the player: camp 9 of kind 5379 at stage 0, at (100, 0, 200) metres.
    ParseCharCreateCamp(link, Packet(kCreateCamp, "42000000 09000010 07000000 00000000 204E0000 0315 0000 00 00 00 00 "
                                                  "01*10 0000C842 00000000 00004843 00"));
    ASSERT_NE(creatures.GetCreature(0x10000009), nullptr);
    EXPECT_FLOAT_EQ(own->GetDirection(), 3.14159274f);
    EXPECT_TRUE(control.keyboardInterface) << "the control object's flag follows the interface mode";
}

} // namespace
