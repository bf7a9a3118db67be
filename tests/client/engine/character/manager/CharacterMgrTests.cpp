/*
 * Drives the character manager through its list of entries, using models built from the stick
 * figure's files. Tests read an entry as a copy, change it and store it with SetEntry, or step the
 * manager with UpdateEvents and look at what the step did to counters, lights and countdowns.
 * Several also pin down who owns a model once it leaves the list. The last test checks that effect
 * scripts find a model's bones only while the manager holds it.
 */
#include "client/engine/effect/script/EffectScriptHost.h"
#include "tests/client/engine/character/manager/StickFigureTest.h"

#include <memory>

namespace
{
using test::StickFigureTest;
using CharacterMgr = StickFigureTest;

// Collects the models in list order, so that a comparison checks the order as well as the
// contents.
std::vector<CY3DGeneralChrModel*> ListedModels()
{
    std::vector<CY3DGeneralChrModel*> models;
    for (const CharacterEntry& entry : CCharacterMgr::GetEntries())
        models.push_back(entry.model);
    return models;
}
} // namespace

TEST_F(CharacterMgr, AddsReplacesAndMovesEntries)
{
    CY3DGeneralChrModel* first = AddStick();
    CY3DGeneralChrModel* second = AddStick();
    // A description that cannot be loaded yields null and adds no entry.
    EXPECT_EQ(Manager().AddCharacter("Missing.GCMDS", "", "", -1, nullptr, false, 0, 0, 0, 0), nullptr);
    EXPECT_THAT(ListedModels(), testing::ElementsAre(first, second));

    const CharacterEntry entry = EntryOf(second);
    // These are the values that AddCharacter gives a fresh entry.
    EXPECT_EQ(entry.contactState, 4);
    EXPECT_EQ(entry.visible, 1);
    EXPECT_EQ(entry.blocksOthers, 1);
    EXPECT_EQ(entry.gravity, 1);
    EXPECT_EQ(entry.alpha, -1.0f);

    // An entry of a model that is listed already moves to the front, whatever the flag says.
    Manager().InsertEntry(entry, false);
    EXPECT_THAT(ListedModels(), testing::ElementsAre(second, first));
    Manager().InsertEntry(CharacterEntry{}, true);
    EXPECT_THAT(ListedModels(), testing::ElementsAre(second, first)) << "a record without a model";

    // An index at the end changes no entry; the model is the caller's.
    CY3DGeneralChrModel* old = nullptr;
    std::unique_ptr<CY3DGeneralChrModel> unlisted(
        Manager().AddCharacter("Stick.GCMDS", "", "", 2, &old, false, 0, 0, 0, 0));
    EXPECT_NE(unlisted, nullptr);
    EXPECT_EQ(old, nullptr);
    EXPECT_THAT(ListedModels(), testing::ElementsAre(second, first));

    // An index inside the list replaces that entry and hands back its model.
    CY3DGeneralChrModel* third = Manager().AddCharacter("Stick.GCMDS", "", "", 1, &old, false, 0, 0, 0, 0);
    EXPECT_EQ(old, first);
    // The manager has let go of the replaced model, so the caller must delete it.
    delete old;
    EXPECT_THAT(ListedModels(), testing::ElementsAre(second, third));

    // A model without an entry is left alive.
    Manager().RemoveCharacter(unlisted.get());
    EXPECT_TRUE(unlisted->IsValid());
    Manager().RemoveCharacter(second);
    EXPECT_THAT(ListedModels(), testing::ElementsAre(third));
}

TEST_F(CharacterMgr, EveryListedModelFindsItsOwnEntryAsTheListGrowsAndShrinks)
{
    // Enough models to outgrow the smallest look-up table a few times over.
    constexpr int kModels = 70;
    std::vector<CY3DGeneralChrModel*> models;
    for (int i = 0; i < kModels; ++i)
    {
        models.push_back(AddStick());
        CharacterEntry entry = EntryOf(models.back());
        // The countdown serves as a mark: a look-up that lands on another model's entry would show
        // a different number.
        entry.countdown = i;
        Manager().SetEntry(entry);
    }
    // Removes models 0, 3, ... 69, which is 24 of the 70, so 46 entries must remain and still be
    // found after the others have shifted.
    for (int i = 0; i < kModels; i += 3)
        Manager().RemoveCharacter(models[i]);
    EXPECT_EQ(CCharacterMgr::GetEntries().size(), static_cast<size_t>(kModels - (kModels + 2) / 3));
    for (int i = 0; i < kModels; ++i)
    {
        if (i % 3 == 0)
            continue;
        const CharacterEntry* entry = Manager().PeekEntry(models[i]);
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->model, models[i]);
        EXPECT_EQ(entry->countdown, i);
    }
}

TEST_F(CharacterMgr, ReplacesAModelInItsEntryButNotAtAnAxis)
{
    CY3DGeneralChrModel* old = AddStick({500, 20, 600});
    const float nearAxis[] = {0.5f, 10, 300};
    CY3DGeneralChrModel* replaced = Manager().ReplaceModel(old, "Stick.GCMDS", nearAxis);
    ASSERT_NE(replaced, nullptr);
    // ReplaceModel still succeeds when the position is refused; the new model just stays at the
    // origin.
    EXPECT_EQ(replaced->GetPosition(), CVector3{}) << "x truncates to 0";
    EXPECT_THAT(ListedModels(), testing::ElementsAre(replaced));
    // As with AddCharacter, the model that was replaced is the caller's to delete.
    delete old;

    const float elsewhere[] = {1.5f, 10, 300};
    CY3DGeneralChrModel* again = Manager().ReplaceModel(replaced, "Stick.GCMDS", elsewhere);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPosition(), (CVector3{1.5f, 10, 300}));
    delete replaced;
    EXPECT_EQ(Manager().ReplaceModel(replaced, "Stick.GCMDS", elsewhere), nullptr) << "no longer listed";
}

TEST_F(CharacterMgr, EventCountsAreTakenOnceAndHitLeftSharesTheHitCounter)
{
    CY3DGeneralChrModel* model = AddStick();
    CharacterEntry entry = EntryOf(model);
    // Hit and HitLeft both count in slot 0, and JustEnd in slot 7. The bit 0x2 is set without a
    // count in either slot.
    entry.eventBits = CharacterEvent::Hit | CharacterEvent::HitLeft | 0x2 | CharacterEvent::JustEnd;
    entry.eventCounts[0] = 3;
    entry.eventCounts[7] = 1;
    Manager().SetEntry(entry);

    // Reading a count also resets it, so HitLeft gets the 3 and the Hit that follows finds 0.
    EXPECT_EQ(Manager().GetEventCount(model, CharacterEvent::HitLeft), 3);
    EXPECT_EQ(Manager().GetEventCount(model, CharacterEvent::Hit), 0) << "the shared counter was taken";
    EXPECT_EQ(Manager().GetEventCount(model, 0x2), 0);
    EXPECT_EQ(Manager().GetEventCount(model, CharacterEvent::JustEnd), 1);
    EXPECT_EQ(Manager().GetEventCount(model, CharacterEvent::JustEnd), 0);
    // Asking for an event clears its bit even when the count was 0, as for Hit and 0x2.
    EXPECT_EQ(EntryOf(model).eventBits, 0u);
    EXPECT_EQ(Manager().GetEventCount(nullptr, CharacterEvent::Hit), 0);
}

TEST_F(CharacterMgr, AMoveInForceIgnoresAnotherUnlessItHasNoAcceleration)
{
    CY3DGeneralChrModel* model = AddStick();
    struct Case
    {
        float acceleration;
        float vx;
        uint8_t moving;
        float velocity;
    };
    // A move with deceleration starts; another is ignored while it is in force; one without acceleration replaces it.
    const Case cases[] = {{-0.5f, 5, 1, 5}, {-0.5f, 9, 1, 5}, {0.005f, 7, 0, 7}, {-0.5f, 3, 1, 3}};
    // The cases share one model, so their order matters. An acceleration of 0.005 counts as none:
    // the third case stores velocity 7 with `moving` at 0, and that is what lets the fourth start
    // at 3.
    for (const Case& c : cases)
    {
        Manager().SetMove(model, c.vx, 0, 0, c.acceleration);
        const CharacterEntry entry = EntryOf(model);
        EXPECT_EQ(entry.moving, c.moving) << c.vx;
        EXPECT_EQ(entry.velocity.x, c.velocity) << c.vx;
    }
}

TEST_F(CharacterMgr, TwoHitsOfOneFrameCountOncePerStep)
{
    CY3DGeneralChrModel* model = AddStick();
    ASSERT_NE(model->SetMotion("HIT"), 0);
    // The pack starts before its first frame, so frame 2 is passed in the third step.
    for (int step = 0; step < 3; ++step)
        Manager().UpdateEvents();
    CharacterEntry entry = EntryOf(model);
    // A step takes at most one Hit from the model, although frame 2 carries two.
    EXPECT_EQ(entry.eventCounts[0], 1);
    EXPECT_TRUE(entry.eventBits & CharacterEvent::Hit);

    // The second is still pending: another step of the same frame takes it.
    Manager().UpdateEvents();
    EXPECT_EQ(EntryOf(model).eventCounts[0], 2);
    EXPECT_EQ(Manager().GetEventCount(model, CharacterEvent::Hit), 2);
    Manager().ClearModelEvents();
    // Both hits have been taken and counted by now, so a further step must leave the counter at 0.
    Manager().UpdateEvents();
    EXPECT_EQ(EntryOf(model).eventCounts[0], 0);
}

TEST_F(CharacterMgr, AJumpEventSetsTheFallSpeedAndAFootstepIsCounted)
{
    CY3DGeneralChrModel* model = AddStick();
    ASSERT_NE(model->SetMotion("HIT"), 0);
    for (int step = 0; step < 5; ++step)
    {
        // Dropping the events left over from the step before keeps a pending one from being
        // counted in a later step.
        Manager().ClearModelEvents();
        Manager().UpdateEvents();
    }
    const CharacterEntry entry = EntryOf(model);
    EXPECT_EQ(entry.fallSpeed, -12.0f);
    // Jump counts in slot 1, apart from the hits in slot 0.
    EXPECT_EQ(entry.eventCounts[1], 1);
    EXPECT_TRUE(entry.eventBits & CharacterEvent::Jump);
    // The footstep's sound file does not exist; the step is counted all the same.
    EXPECT_EQ(Manager().GetEventCount(model, CharacterEvent::Footstep), 1);
}

TEST_F(CharacterMgr, LightsAndCountdownsRunDownWithTheSteps)
{
    CY3DGeneralChrModel* model = AddStick();
    // The colour is 0xRRGGBB: the green byte 0x80 is 128, hence 128 / 255 in the diffuse colour.
    // The last argument is the light's life of 2 steps.
    Manager().SetLight(model, 1, 2, 3, 0xFF8000, 300, 2);
    Manager().AddCountdown(model, 1);
    CharacterEntry entry = EntryOf(model);
    EXPECT_EQ(entry.light.Type, D3DLIGHT_POINT);
    EXPECT_FLOAT_EQ(entry.light.Diffuse.g, 128 / 255.0f);
    EXPECT_EQ(entry.light.Attenuation0, 0.5f);
    // The 2 frames run down to 1 and 0 and then stay at 0 instead of going negative.
    for (const int expected : {1, 0, 0})
    {
        Manager().UpdateEvents();
        EXPECT_EQ(EntryOf(model).lightFrames, expected);
    }
    EXPECT_EQ(EntryOf(model).countdown, 0);
}

TEST_F(CharacterMgr, EffectScriptsReadTheBonesOfHeldModelsOnly)
{
    CY3DGeneralChrModel* model = AddStick();
    model->SetScale(2);
    // The step comes before the bones are read, so that the scale shows in them: a head at 150
    // with scale 2 is 75 high unscaled.
    Manager().UpdateEvents();
    CEffectScriptHost& host = GetEffectScriptHost();
    const std::optional<EffectScriptBone> head = host.FindBone(model, "HEAD");
    ASSERT_TRUE(head);
    EXPECT_NEAR(head->position.y, 150, 1e-3);
    EXPECT_FALSE(host.FindBone(model, "TAIL"));
    EXPECT_EQ(host.GetModelScale(model), 2);
    EXPECT_EQ(host.GetHeadHeight(model), 150);

    // From here the pointer serves just as a key that is no longer found. The host answers with
    // neutral values: no bone, scale 1 and no head height.
    Manager().RemoveCharacter(model);
    EXPECT_FALSE(host.FindBone(model, "HEAD")) << "the model is gone";
    EXPECT_EQ(host.GetModelScale(model), 1);
    EXPECT_FALSE(host.GetHeadHeight(model));
}
