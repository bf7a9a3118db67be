/*
 * Checks which skill word an attack carries while the own character steers a vehicle module, and
 * when no attack goes out. The send callback is swapped for a recorder that appends to one
 * file-wide list, so a call to PlayAttackEffect is judged by the entries it leaves there. The list
 * outlives a single step, so it is emptied before each new group of expectations.
 */
#include "client/game/control/ControlCallbacks.h"
#include "tests/client/game/handlers/siege/SiegeFixture.h"

#include <vector>

namespace
{
struct SentAttack
{
    uint32_t skillWord;
    int32_t targetCount;
    int32_t firstTarget;
    bool operator==(const SentAttack&) const = default;
};
std::vector<SentAttack> g_attacks;

bool RecordAttack(const OwnAttack& attack)
{
    const AttackTargets& targets = attack.targets;
    // The first id is read only when there is a target; -1 marks an attack without one.
    g_attacks.push_back(
        {attack.attack.attackId, targets.count, targets.count > 0 ? static_cast<int32_t>(targets.ids[0]) : -1});
    return true;
}

/// The own model steering a vehicle module, with the attacks it sends recorded.
class VehicleAttack : public test::SiegeFixture
{
protected:
    static constexpr CreatureId kWolf = 0x80010001;

    // The callbacks are copied before the body replaces one, so the destructor can put the whole
    // set back.
    VehicleAttack() : m_saved(GetControlCallbacks())
    {
        GetControlCallbacks().SendOwnAttack = RecordAttack;
        g_attacks.clear();
        creatures.AddCreature(kWolf, "Wolf", "MON_Wolf.GCMDS", {300, 0, 300}, 0, false, 1);
    }
    ~VehicleAttack() override { GetControlCallbacks() = m_saved; }

private:
    ControlCallbacks m_saved;
};

TEST_F(VehicleAttack, VehicleSkillsGoOutWithTheVehiclesWordAndWithoutATargetOnlyByBit15)
{
    ASSERT_NE(own->GetModel(), nullptr);
    control.SetControlMode(CCharacterControl::kShortSiegeWeaponMode);
    control.PlayAttackEffect(-1, 0x0105, 0, 0, 0, false, false);
    EXPECT_TRUE(g_attacks.empty()) << "no target and bit 15 clear";
    // 0x8105 is 0x0105 with bit 15 (0x8000) set, which lets it go out with a target count of 0.
    control.PlayAttackEffect(-1, 0x8105, 0, 0, 0, false, false);
    control.PlayAttackEffect(static_cast<int32_t>(kWolf), 0x9E10, 0, 0, 0, false, false);
    EXPECT_EQ(g_attacks, (std::vector<SentAttack>{{0x9A01, 0, -1}, {0x9A01, 1, static_cast<int32_t>(kWolf)}}))
        << "the short siege weapon sends its own word, and structure skills find any creature";

    g_attacks.clear();
    control.SetControlMode(CCharacterControl::kDropShipMode);
    // The same 0x0105 goes in under both modes: the drop ship replaces it with 0x9A01, the long
    // castle weapon sends it unchanged.
    control.PlayAttackEffect(static_cast<int32_t>(kWolf), 0x0105, 0, 0, 0, false, false);
    control.SetControlMode(CCharacterControl::kLongCastleWeaponMode);
    control.PlayAttackEffect(static_cast<int32_t>(kWolf), 0x0105, 0, 0, 0, false, false);
    EXPECT_EQ(g_attacks, (std::vector<SentAttack>{{0x9A01, 1, static_cast<int32_t>(kWolf)},
                                                  {0x0105, 1, static_cast<int32_t>(kWolf)}}));
    control.SetControlMode(CCharacterControl::kPlayerMode);
}
} // namespace
