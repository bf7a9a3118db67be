#include "client/core/GameData.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/game/control/CharacterControl.h"
#include "tests/client/core/GameLinkFixture.h"
#include "tests/client/engine/effect/manager/ScriptStage.h"
#include "tests/support/Hex.h"

namespace
{
/// Interface effects: one reaches its trigger point soon, one only much later, and one never.
class InterfaceEffects : public ScriptStage, public test::CGameLinkHarness
{
protected:
    InterfaceEffects()
    {
        SetCharacterControl(&m_control);
        GetEffectMgr().SetDevice(Device());
        WriteSquare("square.eff", kRed, 10);
        EsfScript early;
        early.parts = {{.effectName = "square.eff", .eventFrames = {2}}};
        early.startParts = {0};
        m_install.Write("Effect\\Esf\\early.esf", sample::WriteEffectScript(early));
        EsfScript late = early;
        late.parts[0].eventFrames = {900};
        m_install.Write("Effect\\Esf\\late.esf", sample::WriteEffectScript(late));
        // Copied from the early script for its start part; the whole part is then replaced, which
        // leaves it without event frames.
        EsfScript plain = early;
        WriteSquare("short.eff", kRed, 10, 10);
        plain.parts[0] = {.effectName = "short.eff"};
        m_install.Write("Effect\\Esf\\plain.esf", sample::WriteEffectScript(plain));
        game.services.npcId = 0x7001;
    }
    ~InterfaceEffects() override
    {
        // This body runs before m_control is destroyed, so the global pointer to it is cleared
        // while it still exists.
        GetEffectMgr().DeleteScriptEffects();
        SetCharacterControl(nullptr);
    }

    /// Runs the game state's effects until the early one has reported its trigger point.
    void RunUntilTheEarlyTrigger(const CEffectScript* early)
    {
        // The limit of 30 frames, 1.2 seconds on the manual clock, turns a trigger that never
        // comes into a failure instead of an endless loop.
        for (int frame = 0; frame < 30 && !early->GetEventReported(); ++frame)
        {
            m_clock.Advance(40);
            game.UpdateEffects();
        }
        ASSERT_TRUE(early->GetEventReported());
    }

    CCharacterControl m_control;
};

TEST_F(InterfaceEffects, UpgradeGoesOutOnlyAtItsOwnEffectsTriggerPoint)
{
    // This effect plays beside the upgrade's own without being stored in the game state, so its
    // trigger must send nothing.
    const CEffectScript* early = GetEffectMgr().AddScriptEffect(Loaded("early.esf"));
    game.effects.upgrade = GetEffectMgr().AddScriptEffect(Loaded("late.esf"));
    RunUntilTheEarlyTrigger(early);
    // Waiting for a later request to arrive shows that the upgrade was not sent, rather than
    // merely still on its way.
    Flush();
    EXPECT_TRUE(Requests(Command::CharUpgradeItem).empty());
    EXPECT_NE(game.effects.upgrade, nullptr);

    game.effects.upgrade = GetEffectMgr().AddScriptEffect(Loaded("early.esf"));
    // The game state clears its pointer once the request goes out, so the loop needs a copy to go
    // on asking the effect.
    const CEffectScript* upgrade = game.effects.upgrade;
    RunUntilTheEarlyTrigger(upgrade);
    const standin::Request request = server.WaitForRequest(Command::CharUpgradeItem);
    // The first 11 characters are four bytes: the NPC id 0x7001 in little-endian order.
    EXPECT_EQ(test::ToHex(request.Body()).substr(0, 11), "01 70 00 00");
    EXPECT_EQ(game.effects.upgrade, nullptr);
}

TEST_F(InterfaceEffects, AStartEffectThatEndsWithoutATriggerPointStillLetsTheUpgradeGo)
{
    game.effects.upgrade = GetEffectMgr().AddScriptEffect(Loaded("plain.esf"));
    for (int frame = 0; frame < 100 && game.effects.upgrade; ++frame)
    {
        m_clock.Advance(40);
        game.UpdateEffects();
    }
    EXPECT_EQ(game.effects.upgrade, nullptr) << "the effect has ended";
    const standin::Request request = server.WaitForRequest(Command::CharUpgradeItem);
    EXPECT_EQ(test::ToHex(request.Body()).substr(0, 11), "01 70 00 00");
}
} // namespace
