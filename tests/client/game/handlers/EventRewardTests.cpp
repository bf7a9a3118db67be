#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/handlers/CharInfoHandlers.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tests/support/world/TestWorld.h"

namespace
{

/// A player in view with his model, in a world of its own.
class EventRewards : public test::WorldState
{
protected:
    static constexpr CreatureId kRowan = 0x100;

    EventRewards()
    {
        // Rowan's full record: hair 1, face 2, nation 1, class 5, level 7, at (10, 5, 20) metres.
        ParseCharBroadcast(link, Packet(179, "00000000 00 00 00010000 00E11000 'Rowan' 00*11 21010000 05 07 6400 3200 "
                                             "C800 0000"));
    }

    ~EventRewards() override { GetEffectMgr().DeleteWorldEffects(); }

    test::CTestWorld world;
    CGameEventHandler link;
};

TEST_F(EventRewards, ARewardRisesInTheWorldAtTheRewardedCharacter)
{
    const TAVCreature* rowan = creatures.GetCreature(kRowan);
    ASSERT_NE(rowan, nullptr);
    ASSERT_NE(rowan->GetModel(), nullptr);
    CEffectMgr& effects = GetEffectMgr();
    const int32_t world = effects.GetWorldEffectCount();
    const int32_t screen = effects.GetScriptEffectCount();
    // Event reward of kind 3 for Rowan.
    ASSERT_TRUE(ParseCharEventReward(link, Packet(151, "00000000 00010000 01000000 03000000 00000000")));
    ASSERT_EQ(effects.GetWorldEffectCount(), world + 1);
    EXPECT_EQ(effects.GetScriptEffectCount(), screen) << "nothing on the screen's own layer";
    EXPECT_EQ(effects.GetWorldEffect(world)->GetName(), "b04.esf");
}

} // namespace
