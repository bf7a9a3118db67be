#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/net/ClientSocket.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/sample/writers/tables/GameTableSet.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

namespace
{

constexpr CreatureId kOwnId = 0x42;
constexpr CreatureId kWeapon = 0x10000005;
constexpr uint8_t kCastleCmd = 170;
constexpr uint8_t kCampCmd = 171;
constexpr uint8_t kSiegeArmsCmd = 172;

/// The own character and a siege object at (1000, 500, 2000), with a game link to the stand-in for the requests.
class SiegeCommands : public testing::Test
{
protected:
    // The server is built before the socket, as it is declared first, and the link is opened
    // before the wait for its client. The weapon's hit points live in a CharData record, which is
    // made here and handed to the data manager separately from the creature.
    SiegeCommands() : server(test::LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
    {
        SetGameData(&game);
        SetNetworkData(&network);
        SetCreatureMgr(&creatures);
        network.ownCharacterId = kOwnId;
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
        server.WaitForClient(standin::Service::Game);
        creatures.SetControlledCreature(creatures.AddCreatureData(kOwnId, {}).creature);
        weapon = creatures.AddCreatureData(kWeapon, {1000, 500, 2000}).creature;
        auto record = std::make_unique<CharData>();
        record->id = kWeapon;
        record->vitals.maxHitPoints = 1000;
        record->vitals.hitPoints = 750;
        creatures.GetCharDataMgr().Add(std::move(record));
        weapon->siege.ownerId = kOwnId;
    }

    // The client socket goes first, while the server member is still alive. The creatures are
    // removed while the registry, network and game data are still installed; the global pointers
    // are cleared last because the objects behind them die with the fixture.
    ~SiegeCommands() override
    {
        CClientSocket::DestroyInstance();
        CCampMgr::GetInstance().Clear();
        creatures.RemoveAll();
        SetCreatureMgr(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    // The length covers the 12 header bytes as well as the body. A body of 22 bytes makes 34, or
    // 0x22: byte 2 becomes 22 and byte 3 becomes C0, the high length bits under the two set top
    // bits. That leaves 14 bits for the length.
    static Bytes Packet(uint8_t command, const std::string& body)
    {
        Bytes packet = test::Hex("FF 00 0000 00*8 " + body);
        packet[1] = command;
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
        return packet;
    }

    /// The bodies of the warp requests that reached the stand-in.
    std::vector<std::string> Warps()
    {
        // Flushing comes first, so that requests already sent have arrived before the list is
        // read; an empty list then means that nothing was sent.
        test::FlushGameLink(server);
        std::vector<std::string> bodies;
        for (const standin::Request& request : server.Requests(Command::CharWarp))
            bodies.push_back(test::ToHex(request.Body()));
        return bodies;
    }

    standin::CServer server;
    CClientSocket& socket;
    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CGameEventHandler link;
    // Points to a creature kept by `creatures`. After a command that removes the weapon it must
    // not be used, so such tests look the id up again.
    TAVCreature* weapon = nullptr;
};

TEST_F(SiegeCommands, LeavingAWeaponWarpsTheOwnCharacterBesideIt)
{
    // Castle weapon: sub-command 29, rider C; 1.5 m off and 1 m up: (8.5, 6, 18.5).
    ParseCharCastleCmd(link, Packet(kCastleCmd, "00*4 01000000 05000010 42000000 00000000 00 1D"));
    // Siege weapon: sub-command 5, rider A; 3 m off: (7, 5, 17).
    ParseCharSiegeArmsCmd(link, Packet(kSiegeArmsCmd, "42000000 05000010 00 00000000 05"));
    // The two requests are expected in the order of the commands. Positions go out in metres,
    // while the weapon stands at (1000, 500, 2000) units, which is (10, 5, 20). Converting the
    // expected text to bytes and back gives it the same spelling as the recorded bodies.
    EXPECT_EQ(Warps(), (std::vector<std::string>{
                           test::ToHex(test::Hex("00000841 0000C040 00009441 00 42000000 01")),
                           test::ToHex(test::Hex("0000E040 0000A040 00008841 00 42000000 01")),
                       }));
    EXPECT_EQ(network.zone.warpMark, 1);
}

TEST_F(SiegeCommands, AnotherRiderLeavingSendsNothingAndLeavesItsSeat)
{
    TAVCreature* other = creatures.AddCreatureData(0x100, {}).creature;
    other->marks.onBoard = true;
    // Being on board is kept in two places, the mark on the rider and the registry's link from
    // rider to vehicle. Both are set here and both must be cleared when he leaves.
    creatures.AddRider(0x100, kWeapon);
    ParseCharSiegeArmsCmd(link, Packet(kSiegeArmsCmd, "00010000 05000010 00 00000000 05"));
    EXPECT_FALSE(other->marks.onBoard);
    EXPECT_EQ(creatures.GetRiderVehicle(0x100), 0u);
    EXPECT_TRUE(Warps().empty());
}

TEST_F(SiegeCommands, RepairPercentagesSurviveAMaximumOfZero)
{
    // Sub-commands 33 of the castle and 6 of the siege weapons divide by the maximum: 0 must not trap.
    creatures.GetCharDataMgr().GetCharData(kWeapon)->vitals.maxHitPoints = 0;
    ParseCharCastleCmd(link, Packet(kCastleCmd, "00*4 01000000 05000010 FA000000 00000000 00 21"));
    ParseCharSiegeArmsCmd(link, Packet(kSiegeArmsCmd, "42000000 05000010 00 FA000000 06"));
    EXPECT_EQ(network.lastError, 0);
}

TEST_F(SiegeCommands, ADestroyedWeaponTakesItsRidersOffFirst)
{
    TAVCreature* other = creatures.AddCreatureData(0x100, {}).creature;
    other->marks.onBoard = true;
    creatures.AddRider(0x100, kWeapon);
    // The seat on the weapon names the rider as well, since this command carries no rider id: its
    // first field is zero.
    weapon->siege.seats[0] = 0x100;
    ParseCharSiegeArmsCmd(link, Packet(kSiegeArmsCmd, "00000000 05000010 00 00000000 0A"));
    EXPECT_EQ(creatures.GetCreature(kWeapon), nullptr);
    EXPECT_FALSE(other->marks.onBoard);
    EXPECT_EQ(creatures.GetRiderVehicle(0x100), 0u);
}

TEST_F(SiegeCommands, CampCommandsSetStagesAndARemovedCampLeavesTheList)
{
    CharCreateCampReply notice;
    notice.campId = 9;
    ASSERT_TRUE(CCampMgr::GetInstance().Add(CCampObject(notice)));
    // Sub-command 6 for a missing camp still sets the creature's stage and step.
    ParseCharCampCmd(link, Packet(kCampCmd, "05000010 08000000 03 04000000 00000000 06"));
    EXPECT_EQ(weapon->siege.stage, 3);
    EXPECT_EQ(weapon->siege.upgradeStep, 4);
    // Sub-command 3 writes its byte, here 5, to the kind of the camp in the list.
    ParseCharCampCmd(link, Packet(kCampCmd, "05000010 09000000 05 00000000 00000000 03"));
    EXPECT_EQ(CCampMgr::GetInstance().GetCamp(9)->kind, 5);
    // Sub-command 13 removes camp and creature without a line.
    ParseCharCampCmd(link, Packet(kCampCmd, "05000010 09000000 00 00000000 00000000 0D"));
    EXPECT_EQ(CCampMgr::GetInstance().GetCamp(9), nullptr);
    EXPECT_EQ(creatures.GetCreature(kWeapon), nullptr);
}

} // namespace

namespace
{

constexpr uint8_t kTakeMaterial = 203;
constexpr uint8_t kTakeJewel = 207;

class HeldStock : public SiegeCommands
{
protected:
    // Both items are stackable, with a maximum of 100. In the packets below, item 1900 is 0x076C
    // and appears as 6C07; camp 9 and castle 7 are the stores those packets name.
    HeldStock()
    {
        CItemMgr::GetInstance().SetItems(
            sample::TableContents(sample::CGameTableSet("item 7104 \"Material\" type=ETC flags=stack count=1,100\n"
                                                        "item 1900 \"Gem\" type=ETC flags=stack count=1,100\n")
                                      .items));
        CharCreateCampReply notice;
        notice.campId = 9;
        EXPECT_TRUE(CCampMgr::GetInstance().Add(CCampObject(notice)));
        CCastle castle;
        castle.id = 7;
        EXPECT_TRUE(CCastleMgr::GetInstance().Add(std::move(castle)));
    }

    // Runs before the SiegeCommands destructor, so the game data is still installed when the held
    // item is dropped. The camps are left to that destructor.
    ~HeldStock() override
    {
        game.SetPickedItem(nullptr, false);
        CCastleMgr::GetInstance().Clear();
        CItemMgr::DestroyInstance();
    }

    // Replaces what is at the cursor and hands the new stack over to the game data. A failed
    // ASSERT leaves this helper but not the calling test.
    void Hold(uint16_t prototype, uint8_t count)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(prototype, ItemPos::Slot(ContainerKind::Cursor, 0));
        ASSERT_NE(item, nullptr);
        item->SetCount(count);
        game.SetPickedItem(std::move(item), false);
    }
};

TEST_F(HeldStock, PuttingInMoreThanIsHeldFillsTheCampButTheCastleTakesTheWholeStack)
{
    Hold(kCampMaterialId, 3);
    // The 01 means putting in, followed by the count 5. The camp takes the announced count
    // although 3 are held, and the held stack stays at 3.
    ParseCharTakeMaterial(link, Packet(kTakeMaterial, "42000000 09000000 01 05 0000"));
    ASSERT_NE(CCampMgr::GetInstance().GetCamp(9)->GetMaterial(), nullptr);
    EXPECT_EQ(CCampMgr::GetInstance().GetCamp(9)->GetMaterial()->GetCount(), 5);
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 3);

    Hold(1900, 3);
    // Slot 9 does not exist: no slot changes, but the stack is still used up.
    ParseCharTakeCastleJewel(link, Packet(kTakeJewel, "42000000 07000000 01 6C07 09 05 0000"));
    EXPECT_EQ(game.GetPickedItem(), nullptr);

    // The usual case for comparison: 4 of 10 go into slot 0 and 6 stay at the cursor.
    Hold(1900, 10);
    ParseCharTakeCastleJewel(link, Packet(kTakeJewel, "42000000 07000000 01 6C07 00 04 0000"));
    ASSERT_NE(CCastleMgr::GetInstance().GetCastle(7)->GetJewel(0), nullptr);
    EXPECT_EQ(CCastleMgr::GetInstance().GetCastle(7)->GetJewel(0)->GetCount(), 4);
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 6);
}

TEST_F(HeldStock, TakingOutPutsANewStackAtAnEmptyCursor)
{
    // The 02 means taking out. With nothing held, a new stack of the announced 7 is made.
    ParseCharTakeMaterial(link, Packet(kTakeMaterial, "42000000 09000000 02 07 0600"));
    ASSERT_NE(game.GetPickedItem(), nullptr);
    EXPECT_EQ(game.GetPickedItem()->GetProtoID(), kCampMaterialId);
    EXPECT_EQ(game.GetPickedItem()->GetCount(), 7);
    // Someone else's take leaves the cursor alone.
    ParseCharTakeCastleJewel(link, Packet(kTakeJewel, "00010000 07000000 02 6C07 00 01 0600"));
    EXPECT_EQ(game.GetPickedItem()->GetProtoID(), kCampMaterialId);
}

TEST_F(SiegeCommands, TheCampNpcServesTheNationOfTheCampFoundLastWhileTheListHoldsIt)
{
    // The camp's nation is read from the record of its creature, and it is compared with this
    // account nation.
    game.account.nation = 1;
    CCampMgr& camps = CCampMgr::GetInstance();
    CCampObject camp;
    camp.id = 9;
    camp.creatureId = kWeapon;
    ASSERT_TRUE(camps.Add(std::move(camp)));
    CharData& record = *creatures.GetCharDataMgr().GetCharData(kWeapon);

    // The argument is the answer given when no camp has been found. Adding a camp does not count
    // as finding it, so true and false come straight back.
    EXPECT_TRUE(siege::CampNpcServes(true)) << "no camp found yet";
    EXPECT_FALSE(siege::CampNpcServes(false));
    record.identity.nation = 2;
    // Called for its side effect: a successful lookup makes camp 9 the one found last. From then
    // on the nations decide, and the argument is chosen opposite to the expected answer so that it
    // cannot pass by falling back.
    camps.GetCamp(9);
    EXPECT_FALSE(siege::CampNpcServes(true));
    record.identity.nation = 1;
    camps.GetCamp(10);
    EXPECT_TRUE(siege::CampNpcServes(false)) << "a miss keeps the camp found last";
    // The nations still match here, so the false shows that the removed camp has been forgotten
    // and the argument counts again.
    camps.Remove(9);
    EXPECT_FALSE(siege::CampNpcServes(false)) << "a removed camp is no longer found";
}

} // namespace
