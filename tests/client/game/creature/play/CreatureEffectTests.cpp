/*
 * Attaches effects to creatures and checks what each creature then holds: its list of body, hit or
 * weapon effects, its status bits, and what reaches the shared effect manager. A test adds
 * creatures through the fixture, switches a status or plays an event on the creature's effect
 * object, then reads the lists back. The effect manager and the script cache are shared by the
 * whole process, so the fixture gives them a device before each test and empties them after it.
 * Time passes only as a test calls Step, and trails and weapon effects also need their own update
 * call before their results can be read.
 */
#include "client/core/GameData.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/ManualClock.h"
#include "common/base/TextTokenizer.h"
#include "tests/client/game/creature/CreatureFixture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace
{
class CreatureEffects : public test::CreatureFixture
{
protected:
    CreatureEffects()
    {
        // The manager and the cache each keep a device of their own, so both get the fixture's
        // before a test body can start an effect.
        GetEffectMgr().SetDevice(Device());
        CEffectScriptCache::GetInstance().SetDevice(Device());
    }

    ~CreatureEffects() override
    {
        // This body runs before the base fixture's destructor, so what the base owns still exists
        // here. The creatures go first, while the manager and the cache that their effects came
        // from are still there; the cache goes last, and the next test begins with a new one.
        Creatures().RemoveAll();
        GetEffectMgr().Release();
        CEffectScriptCache::DestroyInstance();
    }

    // Names come in the order of the list, so a matcher such as ElementsAre checks the number and
    // the order of the effects as well as their names.
    static std::vector<std::string> BodyEffectNames(const CCreatureEffect& effect)
    {
        std::vector<std::string> names;
        // An entry without a script is a trail, which is known by its file instead.
        for (const auto& entry : effect.GetBodyEffects())
            names.push_back(entry->script ? entry->script->GetName() : entry->trailFile);
        return names;
    }
};
} // namespace

TEST_F(CreatureEffects, AStatusEffectStartsItsVisualOnce)
{
    CCreatureEffect& effect = *AddPlayer(1)->GetEffect();
    // The same call is made twice: a second entry would make the list two long and fail the
    // ElementsAre below.
    effect.SetEnchantEffect(20, true, false, 1, 1);
    effect.SetEnchantEffect(20, true, false, 1, 1);
    EXPECT_TRUE(effect.IsEnchantSet(20));
    EXPECT_THAT(BodyEffectNames(effect), testing::ElementsAre("Chant_Stun.esf"));

    // One call to switch off undoes both calls to switch on, because the status is a bit and not a
    // count.
    effect.SetEnchantEffect(20, false, false, 1, 1);
    EXPECT_FALSE(effect.IsEnchantSet(20));
    EXPECT_TRUE(effect.GetBodyEffects().empty());
}

TEST_F(CreatureEffects, AStoneFigureHoldsItsPoseUntilTheStoneEnds)
{
    TAVCreature* player = AddPlayer(1);
    CY3DGeneralChrModel& model = *player->GetModel();
    // The motion is started before the stone, so there is a running pose for the stone to hold.
    model.SetMotion("WAIT");
    player->GetEffect()->SetEnchantEffect(StatusEffect::Stone, true, false, 1, 1);
    EXPECT_EQ(model.GetOverrideTexture(), 1);
    // 200 frames are more than this motion needs: the loop after the stone ends gives it the same
    // number, and it finishes within them. Without that second half, a motion that is merely long
    // would pass here too.
    for (int i = 0; i < 200; ++i)
        Step();
    EXPECT_FALSE(model.IsMotionEnded()) << "the motion stands still under the stone";

    player->GetEffect()->SetEnchantEffect(StatusEffect::Stone, false, false, 1, 1);
    EXPECT_EQ(model.GetOverrideTexture(), 0);
    // The loop leaves as soon as the motion ends; the check after it fails only if 200 frames were
    // not enough.
    for (int i = 0; i < 200 && !model.IsMotionEnded(); ++i)
        Step();
    EXPECT_TRUE(model.IsMotionEnded());

    // A creature that leaves in stone hands its model on to the next of its kind without the stone.
    player->GetEffect()->SetEnchantEffect(StatusEffect::Stone, true, false, 1, 1);
    Creatures().DeleteCreature(1, false);
    TAVCreature* next = AddPlayer(2);
    // The rest of the test depends on the model being handed on. This also shows that the
    // reference taken at the start still names the model in use.
    ASSERT_EQ(next->GetModel(), &model);
    EXPECT_EQ(model.GetOverrideTexture(), 0);
    model.SetMotion("WAIT");
    for (int i = 0; i < 200 && !model.IsMotionEnded(); ++i)
        Step();
    EXPECT_TRUE(model.IsMotionEnded());
}

TEST_F(CreatureEffects, AHiddenCreatureTakesNoEffectsButItsBitsStillChange)
{
    CCreatureEffect& effect = *AddPlayer(1)->GetEffect();
    // Hiding comes first, since it has to be in force when the other calls arrive. Three ways in
    // are then tried, a status, a bone effect and a hit, and only the status leaves a trace: its
    // bit.
    effect.SetEnchantEffect(StatusEffect::Hidden, true, false, 1, 1);
    effect.SetEnchantEffect(1, true, false, 1, 1);
    effect.AddBoneEffect("arrow_body.esf", "CHEST", false, 0);
    effect.AddHitEffect("CHEST", {}, 1);
    EXPECT_TRUE(effect.IsEnchantSet(1));
    EXPECT_TRUE(effect.GetBodyEffects().empty());
    EXPECT_TRUE(effect.GetHitEffects().empty());
}

TEST_F(CreatureEffects, ABoneTrailStartsAtItsBoneAndFollowsItsPath)
{
    TAVCreature* player = AddPlayer(1, {100, 0, 100});
    Step();
    CCreatureEffect& effect = *player->GetEffect();
    effect.AddBoneEffect("attack1_particle.eff", "HEAD", false, 0);
    // The trail is held by the creature from the start, although it has put no element into the
    // manager yet. The two counts are separate.
    ASSERT_EQ(effect.GetBodyEffects().size(), 1u);
    EXPECT_EQ(GetEffectMgr().GetEffectObjectCount(), 0u) << "nothing is drawn from the feet up to the head";

    // 310 along x: one element every 30 back from the head's new place, the last 10 short of its old one.
    player->SetPosition({410, 0, 100});
    // The manager was empty before the move, so all the elements counted next belong to this one
    // stretch: 310 / 30 gives 10 whole steps, and the remainder of 10 adds none.
    effect.UpdateBodyEffects();
    EXPECT_EQ(GetEffectMgr().GetEffectObjectCount(), 10u);
}

TEST_F(CreatureEffects, AFourthArrowReplacesTheOldest)
{
    CCreatureEffect& effect = *AddPlayer(1)->GetEffect();
    // The single 5 marks the second arrow. With three places, the fourth arrow pushes out the
    // first and leaves 5, 1, 1, so the 5 stands in front; had a newer one been dropped, the front
    // would still be the first arrow of kind 1.
    for (const int kind : {1, 5, 1, 1})
        effect.AddHitEffect("CHEST", {}, kind);
    ASSERT_EQ(effect.GetHitEffects().size(), 3u);
    EXPECT_EQ(effect.GetHitEffects().front()->script->GetName(), "dagger_body5.esf");
}

TEST_F(CreatureEffects, AnEventNamingAnAuraEndsIt)
{
    TAVCreature* player = AddPlayer(1);
    Creatures().SetControlledCreature(player);
    CCreatureEffect& effect = *player->GetEffect();
    effect.SetEnchantEffect(1, true, true, 1, 1);
    ASSERT_THAT(BodyEffectNames(effect), testing::ElementsAre("Chant_BattleSong.esf"));
    // The name is that of the running aura, so the call ends the status behind it instead of
    // adding a second script. Both the bit and the list must be cleared, or one would outlive the
    // other.
    effect.PlayEventEffect("Chant_BattleSong.esf", false);
    EXPECT_FALSE(effect.IsEnchantSet(1));
    EXPECT_TRUE(effect.GetBodyEffects().empty());
}

TEST_F(CreatureEffects, AnEventEffectShowsByTheSwitchOfTheCreaturesRelation)
{
    CGameData game;
    const test::CTempFolder folder;
    ClientOptions options;
    options.statusEffectView = 1u << 1; // the first column of the option window, its enemies row only
    // Saving is the only way the options reach the game data in this test, and the file goes into
    // a temporary folder.
    game.SaveOptions(folder.Path("ClientOption.dat"), options);
    Creatures().SetControlledCreature(AddPlayer(1));

    struct Case
    {
        int32_t relation; ///< 0 hostile, 1 neutral, 2 friendly, 3 not ready.
        bool visible;
    };
    uint32_t id = 10;
    // Each case gets a creature of its own, numbered 11 to 14, so its list starts empty and must
    // hold exactly one effect afterwards.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}})
    {
        GetCreatureCallbacks().getRelationToOwnCharacter = [&](uint32_t) { return c.relation; };
        CCreatureEffect& effect = *AddPlayer(++id)->GetEffect();
        effect.PlayEventEffect("attack1.esf", false);
        // The effect is attached whatever the relation is. The switch decides only whether its
        // script is visible, which is why the size is checked apart from the visibility.
        ASSERT_EQ(effect.GetBodyEffects().size(), 1u) << c.relation;
        EXPECT_EQ(effect.GetBodyEffects().front()->script->IsVisible(), c.visible) << c.relation;
    }
}

TEST_F(CreatureEffects, AMonstersAnimationEventPutsItsEffectOnTheMonster)
{
    // The wolf's idle names an effect on its second frame; no other motion raises anything here.
    CY3DChrEventGenerator::Release();
    CTextTokenizer tokens;
    // The table is loaded only if the text could be opened, and a failure of either ends the test
    // before it waits for an event that cannot come.
    ASSERT_TRUE(tokens.OpenBytes(ToBytes("MON_Wolf_WAIT.ani\n  2 EFFECT : attack1.esf\n;\n")) &&
                CY3DChrEventGenerator::Load(tokens));
    Creatures().SetControlledCreature(AddPlayer(1));
    const auto wolf = Creatures().AddCreature(0x80010001, "Grey Wolf", "MON_Wolf.GCMDS", {300, 0, 300}, 0, false, 0);
    ASSERT_TRUE(wolf.creature && wolf.creature->GetModel());
    wolf.creature->GetModel()->SetMotion("WAIT");

    CCharacterControl control;
    const CCreatureEffect& effect = *wolf.creature->GetEffect();
    // The event sits on the second frame of the motion, so 40 rounds are ample. The loop stops at
    // the first effect, before a repeat of the idle could add another.
    for (int frame = 0; frame < 40 && effect.GetBodyEffects().empty(); ++frame)
    {
        // The frame is stepped first, so that the control's update finds the wolf's motion already
        // moved on.
        Step();
        control.UpdateNonPlayerCreature(*wolf.creature, 0);
    }
    // Not an attack's event: the effect stays on the wolf rather than flying off as a shot.
    EXPECT_THAT(BodyEffectNames(effect), testing::ElementsAre("attack1.esf"));
}

TEST_F(CreatureEffects, StatusEffectsThatArriveBeforeTheModelShowWhenItComes)
{
    // This creature has data but no model yet, so there is nothing to hang a visual on.
    const auto added = Creatures().AddCreatureData(0x80000000u | 3, {100, 0, 100});
    CEnchantFlags wanted;
    wanted.Set(20);
    added.creature->GetEffect()->UpdateEnchantEffects(wanted, false, 1, 1);
    // The bit is kept at once. Loading the model later reads it and starts the visual that could
    // not be shown before.
    EXPECT_TRUE(added.creature->GetEffect()->IsEnchantSet(20));

    added.creature->SetModelName("PC_MAN.GCMDS");
    ASSERT_NE(Creatures().LoadCreatureModel(*added.creature), nullptr);
    EXPECT_THAT(BodyEffectNames(*added.creature->GetEffect()), testing::ElementsAre("Chant_Stun.esf"));
}

TEST_F(CreatureEffects, AScriptLetsGoOfACreatureThatIsDeleted)
{
    TAVCreature* attacker = AddPlayer(1);
    TAVCreature* target = AddPlayer(2, {300, 0, 300});
    // The shot takes its target from the attacker's character data, so the target has to be
    // entered before the event is played.
    GetCharDataMgr().GetCharData(1)->targetId = 2;
    attacker->GetEffect()->PlayEventEffect("attack1.esf", true);
    // Played as an attack, the effect goes into the manager's world list, so it can outlive both
    // creatures it points to.
    ASSERT_EQ(GetEffectMgr().GetWorldEffectCount(), 1);
    CEffectScript* shot = GetEffectMgr().GetWorldEffect(0);
    EXPECT_EQ(shot->GetEventCreature(), attacker);
    EXPECT_EQ(shot->GetTargetModel(), target->GetModel());
    // Firing uses the target up: -1 stands for none.
    EXPECT_EQ(GetCharDataMgr().GetCharData(1)->targetId, -1);

    // The target leaves first and the attacker second, to show that each deletion clears just the
    // pointers to the creature that goes. After the first, the attacker is still known to the
    // shot.
    Creatures().DeleteCreature(2, false);
    EXPECT_EQ(shot->GetTargetModel(), nullptr);
    EXPECT_EQ(shot->GetEventCreature(), attacker);
    Creatures().DeleteCreature(1, false);
    EXPECT_EQ(shot->GetEventCreature(), nullptr);
    EXPECT_EQ(shot->GetOwnerModel(), nullptr);
}

TEST_F(CreatureEffects, WeaponEffectsSpreadAlongTheBlade)
{
    TAVCreature* player = AddPlayer(1, {100, 0, 100});
    EquipmentNames parts{};
    parts[EquipmentPart::Weapon] = "SWORD01";
    // The weapon is put on before the effects are added, because they are placed along its blade.
    player->ChangeEquipment(parts, 0x0100, false);
    CCreatureEffect& effect = *player->GetEffect();
    effect.AddWeaponEffect("attack1.esf", 3, 1);
    ASSERT_EQ(effect.GetWeaponEffects().size(), 3u);
    // The start points are read only after this update, which places the three scripts.
    effect.UpdateWeaponEffects();
    std::vector<CVector3> points;
    for (const auto& entry : effect.GetWeaponEffects())
        points.push_back(entry->script->GetStartPoint());
    // One quarter, one half and three quarters of the way: evenly spaced, the middle between the others.
    const CVector3 middle = (points[0] + points[2]) * 0.5f;
    EXPECT_NEAR((points[1] - middle).Length(), 0, 0.01f);
    // Three scripts on one spot would also pass the check of the middle, so the outer two must lie
    // apart.
    EXPECT_GT((points[2] - points[0]).Length(), 1.0f);

    // The number is how many to take away, not how many to keep: 3 less 2 leaves 1.
    effect.TrimWeaponEffects(2);
    EXPECT_EQ(effect.GetWeaponEffects().size(), 1u);

    // Removing by name leaves the others, however many are asked for.
    effect.AddWeaponEffect("attack2.esf", 2, 1);
    ASSERT_EQ(effect.GetWeaponEffects().size(), 3u);
    // Five are asked for and two match; the search must end there and not go on to the effect of
    // another name.
    effect.RemoveWeaponEffect("attack2.esf", 5);
    ASSERT_EQ(effect.GetWeaponEffects().size(), 1u);
    EXPECT_EQ(effect.GetWeaponEffects()[0]->name, "attack1.esf");
}

TEST_F(CreatureEffects, FootstepsLeaveAPairOfPuffsForEveryStepWalked)
{
    TAVCreature* player = AddPlayer(1, {100, 0, 100});
    for (int i = 0; i < 3; ++i)
        Step();
    // Walked 30, 60, 90 and 120: the test comes after each pair.
    player->PlayFootstepEffect({100, 0, 100}, {200, 0, 100}, 30);
    EXPECT_EQ(GetEffectMgr().GetEffectObjectCount(), 8u);
    std::vector<const CEffectObject*> puffs;
    // Ids without an object give null and are skipped. The puffs are collected by rising id, and
    // the pairing below relies on that being the order in which they were made.
    for (int32_t id = 0; id < 64; ++id)
    {
        if (const CEffectObject* puff = GetEffectMgr().GetEffectObject(id))
            puffs.push_back(puff);
    }
    ASSERT_EQ(puffs.size(), 8u);
    for (size_t pair = 0; pair < 4; ++pair)
    {
        const CEffectObject& right = *puffs[2 * pair];
        const CEffectObject& left = *puffs[2 * pair + 1];
        // One at each sole, raised above it, the pair 30 further back along the way each time.
        EXPECT_GT((right.GetPosition() - left.GetPosition()).Length(), 5.0f) << pair;
        EXPECT_GT(right.GetPosition().y, 20.0f);
        // The middle of each pair lies on the way itself: 170 for the first pair, then 140, 110
        // and 80. The last lies beyond the start at 100, because the length is tested only after a
        // pair has been placed.
        EXPECT_NEAR((right.GetPosition() + left.GetPosition()).x * 0.5f, 200 - 30.0f * static_cast<float>(pair + 1),
                    1.0f);
        // The pairs start at frames 0, 2, 4 and 6, so the puffs further back are already further
        // through their animation.
        EXPECT_FLOAT_EQ(right.GetCurrentFrame(), 2.0f * static_cast<float>(pair));
        EXPECT_TRUE(right.IsActive() && left.IsActive()) << "else they neither play nor end";
    }
    // A way of no length has no direction to lay puffs along, so the count stays at 8.
    player->PlayFootstepEffect({100, 0, 100}, {100, 0, 100}, 30);
    EXPECT_EQ(GetEffectMgr().GetEffectObjectCount(), 8u);
}

TEST_F(CreatureEffects, AStunnedCreatureShowsItsAura)
{
    // The aura fades in over its first frames, which the effect counts by the clock: time here moves by frames, so
    // that the test sees the same aura however fast the machine draws.
    CManualClock clock;
    TAVCreature* player = AddPlayer(1, {1, -90, 560});
    player->GetModel()->SetMotion("WAIT");
    const auto frame = [&] {
        clock.Advance(40);
        Step();
        player->GetEffect()->UpdateBodyEffects();
        // The walk goes from the last to the first, so that an effect removed during its update
        // does not shift the ones still to be visited.
        for (int32_t i = GetEffectMgr().GetWorldEffectCount() - 1; i >= 0; --i)
            GetEffectMgr().UpdateWorldEffect(static_cast<size_t>(i));
        // Loading is finished before the picture is drawn, so that a late resource cannot change
        // the picture between two frames.
        FinishLoading();
        return RenderFrame([&] {
            // The scene sets its states each frame; here the effects' states are put back by hand.
            DWORD states = 0;
            Device()->CreateStateBlock(D3DSBT_ALL, &states);
            Manager().RenderModels(Device());
            GetEffectMgr().RenderWorldEffects();
            Device()->ApplyStateBlock(states);
            Device()->DeleteStateBlock(states);
        });
    };
    for (int i = 0; i < 4; ++i)
        frame();
    // The figure stops moving, so that what changes from here on is the aura alone.
    player->GetModel()->m_paused = true;
    frame();
    // Two frames in a row must be identical before the aura starts. Otherwise a changed pixel
    // further down could come from the figure itself.
    const Image plain = frame();
    ASSERT_EQ(test::CountChangedPixels(plain, frame()), 0u);
    test::SavePng("creature_no_aura", plain);

    player->GetEffect()->SetEnchantEffect(20, true, false, 1, 1);
    // Ten frames of 40 ms give the aura 400 ms to fade in.
    for (int i = 0; i < 10; ++i)
        frame();
    // The aura's sparks are random and faint, so the pixels that any of eight frames changes count.
    Image touched(plain.width, plain.height);
    size_t best = 0;
    for (int i = 0; i < 8; ++i)
    {
        const Image stunned = frame();
        for (size_t p = 0; p < plain.pixels.size(); ++p)
        {
            if (test::ColorDifference(plain.pixels[p], stunned.pixels[p]) > 2)
                touched.pixels[p] = 0xFFFFFFFF;
        }
        // With the best count starting at 0, the comparison by >= saves a picture even if no pixel
        // changed, so there is one to look at when the test fails.
        if (const size_t count = test::CountChangedPixels(plain, stunned); count >= best)
        {
            best = count;
            test::SavePng("creature_stun_aura", stunned);
        }
    }
    EXPECT_GT(test::CountPixels(touched, 0xFFFFFFFF), 300u);
}
