/*
 * Feeds boarding, leaving and destruction packets to the siege and castle handlers and checks who
 * is in control afterwards. Boarding makes the vehicle's id the own character id, switches the
 * control mode and swaps the selected skill for one held in game.battle.vehicleSkill; leaving
 * undoes this and sends a warp. One vehicle creature serves every case, and its siege.kindCode,
 * set before the packet, decides which kind it is.
 */
#include "client/game/control/VehicleControl.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/slot/SlotItem.h"
#include "tests/client/game/support/PlayerWorldTest.h"
#include "tests/support/Hex.h"

namespace
{

constexpr CreatureId kVehicle = 0x10000004;
constexpr uint8_t kCastleCmd = 170;
constexpr uint8_t kSiegeArmsCmd = 172;
constexpr uint16_t kShortSiegeWeapon = 5596;
// Equal to the skill that kind 5650 lends, so in that case the id alone cannot tell the player's
// own skill from the lent one.
constexpr uint16_t kPlayersSkill = 39426;

/// How one vehicle kind is boarded and left, what it lends, and where leaving it at (1000, 500, 2000) warps to.
struct VehicleCase
{
    uint16_t kind;
    uint8_t command;
    uint32_t mode;
    uint16_t lentSkill; ///< 0: the selection is cleared.
    const char* warpPoint;
};

// Each group is a little-endian float: 0000E040 is 0x40E00000, or 7. In hundredths the vehicle
// stands at (10, 5, 20), so this point is 3 less in x and z, while the castle weapon's is 1.5 less
// in x and z and 1 higher.
constexpr const char* kBesideSiegeWeapon = "0000E040 0000A040 00008841";  // (7, 5, 17)
constexpr const char* kBesideCastleWeapon = "00000841 0000C040 00009441"; // (8.5, 6, 18.5)

const VehicleCase kVehicles[] = {
    {5596, kSiegeArmsCmd, CCharacterControl::kShortSiegeWeaponMode, 39425, kBesideSiegeWeapon},
    {5650, kSiegeArmsCmd, CCharacterControl::kLongSiegeWeaponMode, 39426, kBesideSiegeWeapon},
    {5704, kSiegeArmsCmd, CCharacterControl::kDropShipMode, 0, kBesideSiegeWeapon},
    {5488, kCastleCmd, CCharacterControl::kShortCastleWeaponMode, 39427, kBesideCastleWeapon},
    {5542, kCastleCmd, CCharacterControl::kLongCastleWeaponMode, 39428, kBesideCastleWeapon},
};

/// The player beside a vehicle at (1000, 500, 2000), with a skill of his own selected.
class Boarding : public test::PlayerWorldTest
{
protected:
    Boarding()
    {
        AddCharacter(kVehicle, "Vehicle", kOwnNation, {1000, 500, 2000});
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        game.input.mouseInterface = false;
        ownSkill = CSlotItem::CreateSkill(kPlayersSkill, {.grade = 0, .level = 1}, ContainerKind::QuickSlot, 4);
        game.status.SetSelectedItem(ownSkill.get());
    }

    // The selection is a bare pointer into ownSkill, which is destroyed before the base class's
    // game, so it is cleared first.
    ~Boarding() override { game.status.SetSelectedItem(nullptr); }

    void Send(uint8_t command, CreatureId who, uint8_t sub)
    {
        Bytes packet;
        // Both bodies name the vehicle as 04000010, which is 0x10000004 in little-endian order.
        // The siege layout puts the rider before the vehicle, the castle layout after it.
        if (command == kSiegeArmsCmd)
            packet = test::Hex("FF 00 0000 00*8 " + Id(who) + " 04000010 00 00000000 00");
        else
            packet = test::Hex("FF 00 0000 00*8 00000000 07000000 04000010 " + Id(who) + " 00000000 00 00");
        // The sub-command is the last byte in both layouts, so one line fills it for either.
        packet.back() = sub;
        packet[1] = command;
        // The length is written once the body is complete, low byte first, with 0xC0 set in the
        // high byte. The siege packet has 26 bytes, giving 1A C0.
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
        if (command == kSiegeArmsCmd)
            ParseCharSiegeArmsCmd(link, packet);
        else
            ParseCharCastleCmd(link, packet);
    }

    static std::string Id(CreatureId id)
    {
        return test::ToHex(Bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                                 static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24)});
    }

    static uint8_t BoardSub(uint8_t command) { return command == kSiegeArmsCmd ? 4 : 28; }
    static uint8_t LeaveSub(uint8_t command) { return command == kSiegeArmsCmd ? 5 : 29; }

    CGameEventHandler link;
    SlotPtr ownSkill;
};

TEST_F(Boarding, EachVehicleTakesThePlayerAndLendsItsSkillAndLeavingGivesBothBack)
{
    for (const VehicleCase& vehicle : kVehicles)
    {
        SCOPED_TRACE(vehicle.kind);
        creatures.GetCreature(kVehicle)->siege.kindCode = vehicle.kind;
        // The drop ship's turn ends with nothing selected, so the own skill is selected anew;
        // otherwise the next vehicle would have none to give back.
        game.status.SetSelectedItem(ownSkill.get());

        Send(vehicle.command, kOwnId, BoardSub(vehicle.command));
        EXPECT_EQ(network.ownCharacterId, kVehicle);
        EXPECT_EQ(control.GetControlMode(), vehicle.mode);
        EXPECT_EQ(creatures.GetControlledCreature(), creatures.GetCreature(kVehicle));
        EXPECT_EQ(game.IsControllable(), 1);
        const CSlotItem* selected = game.status.GetSelectedItem();
        if (vehicle.lentSkill == 0)
            EXPECT_EQ(selected, nullptr) << "the drop ship lends nothing and forgets the selection";
        else
        {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->GetSkillID(false), vehicle.lentSkill);
            // Compares the object, not just its id, which proves that the selection is the lent
            // skill even where the player's own has the same id.
            EXPECT_EQ(selected, game.battle.vehicleSkill.get());
        }

        // The rider is still named by his own id, although ownCharacterId holds the vehicle's id
        // while he is aboard.
        Send(vehicle.command, kOwnId, LeaveSub(vehicle.command));
        EXPECT_EQ(network.ownCharacterId, kOwnId);
        EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
        EXPECT_EQ(game.battle.vehicleSkill, nullptr);
        EXPECT_EQ(game.status.GetSelectedItem(), vehicle.lentSkill == 0 ? nullptr : ownSkill.get());
        Flush();
        // The last warp is the one for this vehicle, even if those of earlier turns are still
        // listed.
        const std::vector<standin::Request> warps = Requests(Command::CharWarp);
        ASSERT_FALSE(warps.empty());
        EXPECT_EQ(test::ToHex(warps.back().Body()),
                  test::ToHex(test::Hex(std::string(vehicle.warpPoint) + " 00 42000000 01")));
    }
}

TEST_F(Boarding, AnotherRiderLendsThePlayerNothing)
{
    constexpr CreatureId kOther = 0x43;
    AddCharacter(kOther, "Other", kOwnNation, {900, 500, 2000});
    creatures.GetCreature(kVehicle)->siege.kindCode = 5488;
    Send(kCastleCmd, kOther, 28);
    EXPECT_EQ(network.ownCharacterId, kOwnId);
    EXPECT_EQ(game.status.GetSelectedItem(), ownSkill.get());
    EXPECT_EQ(game.battle.vehicleSkill, nullptr);
    // Shows that the packet did take effect, so the unchanged state above is not that of a packet
    // passed over.
    EXPECT_TRUE(creatures.GetCreature(kOther)->marks.onBoard);
}

TEST_F(Boarding, AVehicleDestroyedUnderThePlayerLeavesHimInControlWithHisOwnSkill)
{
    creatures.GetCreature(kVehicle)->siege.kindCode = kShortSiegeWeapon;
    Send(kSiegeArmsCmd, kOwnId, 4);
    ASSERT_EQ(network.ownCharacterId, kVehicle);
    // The seat is filled by hand, so that the vehicle names the player as its rider when it is
    // destroyed.
    creatures.GetCreature(kVehicle)->siege.seats[0] = kOwnId;
    // Sub-command 10 removes the vehicle and names no rider. From here on, looking up its id gives
    // null.
    Send(kSiegeArmsCmd, 0, 10);
    EXPECT_EQ(creatures.GetCreature(kVehicle), nullptr);
    EXPECT_EQ(network.ownCharacterId, kOwnId);
    EXPECT_EQ(creatures.GetControlledCreature(), creatures.GetCreature(kOwnId));
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
    // The control must let go of the vehicle too, or it would keep a pointer to a creature that is
    // gone.
    EXPECT_EQ(control.GetShortSiegeWeaponControl().vehicle, nullptr);
    EXPECT_EQ(game.status.GetSelectedItem(), ownSkill.get());
    EXPECT_EQ(game.battle.vehicleSkill, nullptr);
}

} // namespace
