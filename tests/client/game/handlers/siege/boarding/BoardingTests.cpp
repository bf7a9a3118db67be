#include "client/game/control/VehicleControl.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "tests/client/game/support/PlayerWorldTest.h"
#include "tests/support/Hex.h"

namespace
{

constexpr CreatureId kRam = 0x10000004;
constexpr uint16_t kShortSiegeWeapon = 5596;
constexpr uint8_t kSiegeArmsCmd = 172;

/// The player beside a ram at (1000, 500, 2000).
class Boarding : public test::PlayerWorldTest
{
protected:
    Boarding()
    {
        AddCharacter(kRam, "Ram", kOwnNation, {1000, 500, 2000});
        creatures.GetCreature(kRam)->siege.kindCode = kShortSiegeWeapon;
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        game.input.mouseInterface = false;
    }

    void Arms(const std::string& who, uint8_t sub)
    {
        Bytes packet = test::Hex("FF 00 0000 00*8 " + who + " 04000010 00 00000000 00");
        packet.back() = sub;
        packet[1] = kSiegeArmsCmd;
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
        ParseCharSiegeArmsCmd(link, packet);
    }

    CGameEventHandler link;
};

TEST_F(Boarding, BoardingMakesTheRamTheOwnCharacterAndLeavingWarpsBesideIt)
{
    Arms("42000000", 4);
    EXPECT_EQ(network.ownCharacterId, kRam);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kShortSiegeWeaponMode);
    EXPECT_EQ(creatures.GetControlledCreature(), creatures.GetCreature(kRam));
    EXPECT_EQ(game.IsControllable(), 1);

    Arms("42000000", 5);
    EXPECT_EQ(network.ownCharacterId, kOwnId);
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
    Flush();
    const std::vector<standin::Request> warps = Requests(Command::CharWarp);
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(test::ToHex(warps[0].Body()), test::ToHex(test::Hex("0000E040 0000A040 00008841 00 42000000 01")));
}

TEST_F(Boarding, ARamDestroyedUnderThePlayerLeavesHimInControl)
{
    Arms("42000000", 4);
    ASSERT_EQ(network.ownCharacterId, kRam);
    creatures.GetCreature(kRam)->siege.seats[0] = kOwnId;
    Arms("00000000", 10);
    EXPECT_EQ(creatures.GetCreature(kRam), nullptr);
    EXPECT_EQ(network.ownCharacterId, kOwnId);
    EXPECT_EQ(creatures.GetControlledCreature(), creatures.GetCreature(kOwnId));
    EXPECT_EQ(control.GetControlMode(), CCharacterControl::kPlayerMode);
    EXPECT_EQ(control.GetShortSiegeWeaponControl().vehicle, nullptr);
}

} // namespace
