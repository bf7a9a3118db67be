/*
 * Sends battle ground zone moves and results to their parsers and checks the zone, the own model's
 * position, the observer camera and the screen effects. The steps within a test build on one
 * another: the second move shows the zone left behind, and the result ends the watching that the
 * first move began.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/game/handlers/CastleHandlers.h"
#include "tests/client/game/handlers/siege/SiegeFixture.h"

namespace
{

constexpr uint8_t kBGResult = 153;
constexpr uint8_t kBGMoveZone = 154;

class BattleGround : public test::SiegeFixture
{
protected:
    BattleGround()
    {
        network.zone.zone = 1;
        game.battle.side = 1;
    }
};

TEST_F(BattleGround, ASideStartsAtItsPointOfTheZoneAndAnotherZoneMovesNobody)
{
    // The last byte is the zone entered, 0D for 13. The zone left, 1 from the constructor, ends up
    // in zoneValue; the next move does the same with 13.
    ParseCharBGMoveZone(link, Packet(kBGMoveZone, "0000 00 0D"));
    EXPECT_EQ(network.zone.zone, 13);
    EXPECT_EQ(network.zone.zoneValue, 1);
    EXPECT_EQ(game.phase, GamePhase::EnteringWorld);
    EXPECT_EQ(own->GetModel()->GetPosition(), (CVector3{110129, 8600, 123520}));
    EXPECT_FALSE(control.freeCamera.on);

    // A position that is no starting point, so that an unmoved character can be told from one
    // placed again.
    own->GetModel()->SetPosition({1, 2, 3});
    ParseCharBGMoveZone(link, Packet(kBGMoveZone, "0000 01 0C"));
    EXPECT_EQ(network.zone.zone, 12);
    EXPECT_EQ(network.zone.zoneValue, 13);
    EXPECT_EQ(own->GetModel()->GetPosition(), (CVector3{1, 2, 3}));
}

TEST_F(BattleGround, TheObserverWatchesUntilTheEndAndADrawPlaysTheDrawEffect)
{
    ParseCharBGMoveZone(link, Packet(kBGMoveZone, "0000 01 0A"));
    EXPECT_TRUE(control.freeCamera.on);
    EXPECT_EQ(CViewCamera::GetInstance().GetPosition(), (CVector3{110577, 3500, 123987})) << "the observer point";

    // The effect manager is shared, so the count is taken as a baseline. The new effect is then
    // the one at that index.
    const int32_t effects = GetEffectMgr().GetScriptEffectCount();
    // The battle's end: one record, won by side 2, a draw.
    ParseCharBGResult(link, Packet(kBGResult, "00 01 02 00*9"));
    EXPECT_FALSE(control.freeCamera.on);
    ASSERT_EQ(GetEffectMgr().GetScriptEffectCount(), effects + 1);
    EXPECT_EQ(GetEffectMgr().GetScriptEffect(static_cast<size_t>(effects))->GetName(), "inter_draw.esf");

    // Side 1 entering the last zone leaves the observer mode as it is, but the result effect goes.
    ParseCharBGMoveZone(link, Packet(kBGMoveZone, "0000 00 0B"));
    EXPECT_EQ(GetEffectMgr().GetScriptEffectCount(), effects);
}

} // namespace
