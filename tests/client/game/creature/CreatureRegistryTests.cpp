/*
 * Checks how the registry adds, finds and deletes creatures and how it pools their models.
 * Deleting a creature can leave its model in the pool, hidden and without a user, for the next
 * creature of the same file. The same calls must keep the character records, the scene's entries
 * and the controlled creature in step. Other cases follow what depends on the kind of creature, a
 * model that fails to load, siege objects and riders.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "tests/client/game/creature/CreatureFixture.h"
#include "tools/sample/recipes/character/Figures.h"

#include <gmock/gmock.h>

#include <numbers>

namespace
{
// AddCreature is told no kind, so the identifier carries it: the leading hex digit is 4 for the
// NPC, 8 for monsters and 1 for siege objects.
constexpr uint32_t kNpc = 0x40000001;
constexpr uint32_t kMonster = 0x80000000u | 1;
constexpr uint32_t kCamp = 0x10000005;

using CreatureRegistry = test::CreatureFixture;

// Counts the pool entries that no creature uses at present.
size_t FreeModels(const CCreatureManager& registry)
{
    size_t count = 0;
    for (const PooledModel& entry : registry.GetPool())
        count += entry.user == PooledModel::kFree;
    return count;
}
} // namespace

TEST_F(CreatureRegistry, AddsEachIdentifierOnceAndReportsSerialZeroAsAdded)
{
    const auto first = Creatures().AddCreatureData(7, {1, 2, 3});
    // The result is tested apart from its serial, because 0 is a valid serial and the first one
    // given out.
    ASSERT_TRUE(first);
    EXPECT_EQ(first.serial, 0u);
    const auto again = Creatures().AddCreatureData(7, {9, 9, 9});
    EXPECT_FALSE(again);
    // The refused second call must not have moved the creature that is already there.
    EXPECT_EQ(Creatures().GetCreature(7)->GetPosition(), (CVector3{1, 2, 3}));

    // An NPC that the NPC list does not know is refused.
    EXPECT_FALSE(Creatures().AddCreature(kNpc, "npc", "PC_MAN.GCMDS", {100, 0, 100}, 0, false, 1));

    ASSERT_TRUE(Creatures().AddCreatureData(3, {}));
    // The 99 shows that the list is replaced and not added to. The identifiers come back in
    // ascending order, although 7 was added before 3.
    std::vector<uint32_t> ids{99};
    Creatures().GetCreatureIdList(ids);
    EXPECT_THAT(ids, testing::ElementsAre(3, 7));

    Creatures().DeleteCreature(7, false);
    EXPECT_EQ(Creatures().GetCreature(7), nullptr);
    EXPECT_EQ(GetCharDataMgr().GetCharData(7), nullptr);

    Creatures().RemoveAll();
    Creatures().GetCreatureIdList(ids);
    EXPECT_TRUE(ids.empty());
    // RemoveAll also starts the serials from 0 again.
    EXPECT_EQ(Creatures().AddCreatureData(8, {}).serial, 0u);
}

TEST_F(CreatureRegistry, DeletingTheControlledCreatureClearsThePointer)
{
    TAVCreature* own = AddPlayer(1);
    Creatures().SetControlledCreature(own);
    // The registry destroys the creature here; a pointer left behind would lead to freed memory.
    Creatures().DeleteCreature(1, false);
    EXPECT_EQ(Creatures().GetControlledCreature(), nullptr);
}

TEST_F(CreatureRegistry, KeepsAReleasedModelBelowThirtyEntriesAndHandsItToTheNextCreatureOfItsFile)
{
    for (uint32_t id = 1; id <= 29; ++id)
        AddPlayer(id);
    ASSERT_EQ(Creatures().GetPool().size(), 29u);

    CY3DGeneralChrModel* released = Creatures().GetCreature(5)->GetModel();
    // With 29 entries the pool is below its limit, so the model stays in it, free and invisible.
    Creatures().DeleteCreature(5, false);
    EXPECT_EQ(Creatures().GetPool().size(), 29u);
    EXPECT_EQ(FreeModels(Creatures()), 1u);
    EXPECT_EQ(CSceneLayer::GetCharacterEntry(released).visible, 0);

    // Another file does not take it; the same file does, at its own place, standing.
    EXPECT_NE(AddPlayer(40, {100, 0, 100}, "PC_WOMAN.GCMDS")->GetModel(), released);
    // The woman's model brought the pool to 30 entries. This player takes the free one, so the
    // number stays the same.
    TAVCreature* next = AddPlayer(41, {300, 10, 500});
    EXPECT_EQ(next->GetModel(), released);
    EXPECT_EQ(released->GetPosition(), (CVector3{300, 10, 500}));
    EXPECT_EQ(CSceneLayer::GetCharacterEntry(released).visible, 1);
    EXPECT_EQ(CSceneLayer::GetCharacterEntry(released).velocity, CVector3{});
    EXPECT_EQ(Creatures().GetCreatureByModel(released), next);
    EXPECT_EQ(Creatures().GetCreatureByModel(released), next); // from what the first answer remembered

    // Now thirty entries: a released model is destroyed.
    ASSERT_EQ(Creatures().GetPool().size(), 30u);
    Creatures().DeleteCreature(41, false);
    // The model is gone and only its address is passed. The answer remembered from the calls above
    // must have been forgotten with it.
    EXPECT_EQ(Creatures().GetCreatureByModel(released), nullptr);
    EXPECT_EQ(Creatures().GetPool().size(), 29u);
    EXPECT_EQ(FreeModels(Creatures()), 0u);
}

TEST_F(CreatureRegistry, AReusedModelTakesTheNewCreaturesHair)
{
    // As near as the sample's figures are small.
    const CVector3 place{1, -90, 560 * sample::kFigureScale};
    const auto standAndDraw = [&](TAVCreature* creature) {
        // The back to the camera, where the long hair falls.
        creature->GetModel()->SetDirection(std::numbers::pi_v<float>);
        creature->GetModel()->SetMotion("WAIT");
        for (int i = 0; i < 5; ++i)
            Step();
        return RenderSettled();
    };
    const Image shortHair = standAndDraw(AddPlayer(1, place, "PC_MAN.GCMDS", "HAIR01"));
    Creatures().DeleteCreature(1, false);

    const Image reused = standAndDraw(AddPlayer(2, place, "PC_MAN.GCMDS", "HAIR02"));
    // One entry proves that the second creature took over the first one's model; a new one would
    // make two.
    ASSERT_EQ(Creatures().GetPool().size(), 1u);
    test::SavePng("creature_reused_hair", reused);
    // The comparison needs a third figure built from nothing, hence true here, where the false
    // above left the model to be reused.
    Creatures().DeleteCreature(2, true);

    const Image fresh = standAndDraw(AddPlayer(3, place, "PC_MAN.GCMDS", "HAIR02"));
    test::SavePng("creature_fresh_hair", fresh);
    // Makes sure that the two hair styles differ in this view; without that, the equality below
    // would prove nothing.
    EXPECT_GT(test::CountChangedPixels(shortHair, fresh), 20u);
    EXPECT_EQ(test::CountChangedPixels(reused, fresh), 0u);
}

TEST_F(CreatureRegistry, GivesEachKindItsShadowModeAndDepth)
{
    CNPCMgr::GetInstance().Add(kNpc);
    struct Case
    {
        uint32_t id;
        bool underground;
        uint8_t shadow;
        float height;
    };
    // The creatures are added at height 100, so 70 means lowered by 30. The camps share one shadow
    // mode, whereas a monster's mode changes when it lives underground.
    const Case cases[] = {
        {kNpc, false, 3, 70},      // NPCs always stand 30 lower
        {kMonster, false, 2, 100}, // monsters only when they live underground
        {kMonster + 1, true, 3, 70}, {kCamp, false, 1, 100}, {kCamp + 1, true, 1, 70},
    };
    // The creatures stay in the registry through the loop, which is why each row has an identifier
    // of its own.
    for (const Case& c : cases)
    {
        const auto added = Creatures().AddCreature(c.id, "c", "PC_MAN.GCMDS", {200, 100, 300}, 0, c.underground, 0);
        ASSERT_TRUE(added) << c.id;
        EXPECT_EQ(added.creature->GetShadowMode(), c.shadow) << c.id;
        // The scene moves the model by the same mode.
        EXPECT_EQ(CSceneLayer::GetCharacterEntry(added.creature->GetModel()).moveMode, static_cast<MoveMode>(c.shadow))
            << c.id;
        EXPECT_FLOAT_EQ(added.creature->GetModel()->GetPosition().y, c.height) << c.id;
    }
    CNPCMgr::GetInstance().Clear();

    // On an axis the model keeps the place the scene gave it.
    const auto onAxis = Creatures().AddCreature(kMonster + 9, "c", "PC_MAN.GCMDS", {0.4f, 50, 300}, 0, false, 0);
    // An x of 0.4 already counts as on the axis, and the model stays at the origin instead of
    // going to {0.4, 50, 300}.
    EXPECT_EQ(onAxis.creature->GetModel()->GetPosition(), CVector3{});
}

TEST_F(CreatureRegistry, KeepsACreatureWhoseModelFailsAndSaysWhichFile)
{
    test::CObservedBoxes boxes;
    const auto added = Creatures().AddCreature(0x80000000u | 2, "m", "NoSuch.GCMDS", {1, 0, 1}, 0, false, 0);
    ASSERT_TRUE(added);
    // The creature is registered without a model, so a successful add does not promise one and
    // callers must check for null.
    EXPECT_EQ(added.creature->GetModel(), nullptr);
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre("NoSuch.GCMDS FACE01 HAIR01"));
    EXPECT_EQ(boxes.Boxes().at(0).caption, "Caution");
    // The failed load leaves no entry behind in the pool.
    EXPECT_TRUE(Creatures().GetPool().empty());
}

TEST_F(CreatureRegistry, MakesSiegeObjectsByTheirKindNames)
{
    test::CObservedBoxes boxes; // the sample install has no siege models
    // Kind names are matched by case: DropShip is refused, Dropship is known. A refused call
    // registers nothing, so the same identifier can be used again for the third try.
    EXPECT_EQ(Creatures().AddSiegeObject(kCamp, "s", {10, 0, 10}, 0, "Character"), nullptr);
    EXPECT_EQ(Creatures().AddSiegeObject(kCamp, "s", {10, 0, 10}, 0, "DropShip"), nullptr);
    TAVCreature* ship = Creatures().AddSiegeObject(kCamp, "s", {10, 0, 10}, 0, "Dropship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->siege.kindCode, 5704);
    // The file name is SIEGE_ followed by the kind name.
    EXPECT_EQ(ship->GetModelName(), "SIEGE_Dropship.GCMDS");
    EXPECT_EQ(Creatures().GetCreature(kCamp), ship);
    EXPECT_EQ(GetCharDataMgr().GetCharData(kCamp)->name, "s");
}

TEST_F(CreatureRegistry, RemembersEachRidersVehicleOnce)
{
    Creatures().AddRider(1, 50);
    // A rider who is already known keeps the first vehicle; to change it, RemoveRider has to come
    // first. For a rider without a vehicle the answer is 0.
    Creatures().AddRider(1, 60);
    EXPECT_EQ(Creatures().GetRiderVehicle(1), 50u);
    Creatures().RemoveRider(1);
    EXPECT_EQ(Creatures().GetRiderVehicle(1), 0u);
}
