/*
 * Checks the state a single creature carries: its place, what a reset keeps, whether it blocks
 * others, the seats and price of siege objects, lost hit points and the sign board. Many cases use
 * AddCreatureData, which makes a creature and its character record without a model, so the fields
 * can be set by hand. Values are spread over the creature, its model, its record and global
 * managers, and the tests change one of these and read the result through the creature.
 */
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "tests/client/game/creature/CreatureFixture.h"

#include <gmock/gmock.h>

namespace
{
using CreatureObject = test::CreatureFixture;
constexpr uint32_t kDropShip = 0x10000001;
} // namespace

TEST_F(CreatureObject, ReadsItsPlaceFromItsModelWhenItHasOne)
{
    TAVCreature* bare = Creatures().AddCreatureData(1, {5, 6, 7}).creature;
    EXPECT_EQ(bare->GetPosition(), (CVector3{5, 6, 7}));

    TAVCreature* player = AddPlayer(2, {100, 0, 100});
    // The model is moved without telling the creature, so a copy of the place kept in the creature
    // would show up as the old {100, 0, 100}.
    player->GetModel()->SetPosition({250, 4, 260});
    player->GetModel()->SetDirection(1.25f);
    EXPECT_EQ(player->GetPosition(), (CVector3{250, 4, 260}));
    EXPECT_FLOAT_EQ(player->GetDirection(), 1.25f);
}

TEST_F(CreatureObject, AResetKeepsTheAppearanceOnlyWhenAsked)
{
    TAVCreature* creature = Creatures().AddCreatureData(1, {}).creature;
    EquipmentNames parts{};
    parts[EquipmentPart::Weapon] = "SWORD01";
    // Race is written to the character record and not to the creature, yet the full reset below
    // brings it back to 0 as well.
    GetCharDataMgr().GetCharData(1)->identity.race = 1;
    creature->ChangeEquipment(parts, 0, false);
    creature->SetWeaponSet(1);
    creature->SetWantedMountState(1);
    const uint32_t serial = creature->GetSerial();

    creature->Reset(true);
    EXPECT_EQ(creature->GetEquipment()[EquipmentPart::Weapon], "SWORD01");
    EXPECT_EQ(creature->GetRace(), 1);
    EXPECT_EQ(creature->GetWeaponSet(), 1);
    EXPECT_EQ(creature->GetWantedMountState(), 1);
    // The serial goes up by one even when the appearance is kept, so it tells the creature before
    // the reset from the one after it.
    EXPECT_EQ(creature->GetSerial(), serial + 1);

    creature->Reset(false);
    EXPECT_EQ(creature->GetEquipment()[EquipmentPart::Weapon], "");
    EXPECT_EQ(creature->GetRace(), 0);
    EXPECT_EQ(creature->GetWeaponSet(), 0);
    EXPECT_EQ(creature->GetWantedMountState(), 0);
    // A full reset still leaves an effect object and a damage number list, the latter empty, so
    // callers find both in place.
    EXPECT_NE(creature->GetEffect(), nullptr);
    EXPECT_EQ(creature->GetDamageNumbers()->GetCount(), 0u);
}

// What lies dead stands in no one's way; a player who stands up again, by a move or a respawn, is in the way again.
TEST_F(CreatureObject, IsAnObstacleToOthersOnlyWhileItLives)
{
    TAVCreature* player = AddPlayer(2);
    // Looks the entry up anew at each call, so the checks read the manager's present state.
    const auto blocks = [&] { return CCharacterMgr::GetInstance().PeekEntry(player->GetModel())->blocksOthers; };
    ASSERT_EQ(blocks(), 1);

    player->Die();
    EXPECT_EQ(blocks(), 0);
    // Queueing alone changes nothing here; it is Update that takes the record and lets the
    // creature stand up.
    player->QueueAction(
        {.lowerAction = CreatureAction::Wait, .upperAction = CreatureAction::Wait, .position = player->GetPosition()});
    player->Update();
    EXPECT_FALSE(player->motion.dead);
    EXPECT_EQ(blocks(), 1);

    player->Die();
    EXPECT_EQ(blocks(), 0);
    player->Respawn();
    EXPECT_EQ(blocks(), 1);

    // One that has died before its figure comes, as where it comes into view lying dead.
    TAVCreature* fallen = Creatures().AddCreatureData(3, {}).creature;
    // The names must be set before LoadCreatureModel, which builds the figure from them. Die runs
    // without a model, so the loading has to hand the death on to the new entry.
    fallen->SetModelName("PC_MAN.GCMDS");
    fallen->SetFaceName("FACE01");
    fallen->SetHairName("HAIR01");
    fallen->Die();
    ASSERT_NE(Creatures().LoadCreatureModel(*fallen), nullptr);
    EXPECT_EQ(CCharacterMgr::GetInstance().PeekEntry(fallen->GetModel())->blocksOthers, 0);
}

TEST_F(CreatureObject, SeatsTheDropShipsOwnerFirstAndNineOthers)
{
    test::CObservedBoxes boxes; // the sample install has no siege models
    TAVCreature* ship = Creatures().AddSiegeObject(kDropShip, "ship", {10, 0, 10}, 0, "Dropship");
    ASSERT_NE(ship, nullptr);
    // The owner must be known before anyone is seated, as this is what keeps seat 0 free.
    ship->siege.ownerId = 500;
    // Riders 1 to 9 take seats 1 to 9. Rider 10 finds only the owner's seat open and gets none.
    for (uint32_t rider = 1; rider <= 10; ++rider)
        ship->AssignSeat(rider);
    ship->AssignSeat(500);
    EXPECT_EQ(ship->siege.seats[0], 500u);
    EXPECT_EQ(ship->siege.seats[9], 9u);
    EXPECT_EQ(std::count(ship->siege.seats.begin(), ship->siege.seats.end(), 10u), 0);

    // Rider 4 sat in seat 4, so that is the gap rider 10 now fills.
    ship->FreeSeat(4);
    ship->AssignSeat(10);
    EXPECT_EQ(ship->siege.seats[4], 10u);
    // Someone already seated is not given a second seat.
    ship->AssignSeat(10);
    EXPECT_EQ(std::count(ship->siege.seats.begin(), ship->siege.seats.end(), 10u), 1);
}

TEST_F(CreatureObject, LostHitPointsHaveDefinedValuesWithoutARecordOrAMaximum)
{
    TAVCreature* creature = Creatures().AddCreatureData(1, {}).creature;
    CharData* record = GetCharDataMgr().GetCharData(1);
    record->vitals.maxHitPoints = 1000;
    record->vitals.hitPoints = 640;
    // 1000 - 640 = 360 lost points, given tenfold as 3600. Divided by the maximum of 1000 this is
    // the 3.6 of the ratio.
    EXPECT_EQ(creature->GetLostHPValue(), 3600);
    EXPECT_EQ(creature->GetLostHPRatio(), 40000); // ceil(3.6) x 10000

    // A maximum of 0 cannot be divided by, so the ratio has a fixed value. It is also the answer
    // once the record is gone, while the lost value then becomes 0.
    record->vitals.maxHitPoints = 0;
    EXPECT_EQ(creature->GetLostHPRatio(), 1000000);
    GetCharDataMgr().Release(1);
    EXPECT_EQ(creature->GetLostHPRatio(), 1000000);
    EXPECT_EQ(creature->GetLostHPValue(), 0);
    // Without the object's prototype or its castle there is no price.
    EXPECT_EQ(creature->GetSiegeObjectPrice(), 0u);
    // No game tables are loaded in this test, so both functions answer with their fallback values.
    EXPECT_EQ(GetMonsterPrice(4321), 1000000);
    EXPECT_EQ(GetMonsterBuildInfo(4321), 10);
}

TEST_F(CreatureObject, ACastleObjectCostsItsPriceLessTheDiscountOfItsCastlesEmblem)
{
    ASSERT_TRUE(LoadGameTables(test::SampleInstall(), "ENG"));
    constexpr uint32_t kCastle = 7;
    ASSERT_TRUE(CCastleMgr::GetInstance().Add(CCastle(CharCastleInfoReply{.castleId = kCastle})));
    // Makes a creature without a model; homeId is what ties it to the castle.
    const auto siegeObject = [&](uint32_t id, uint16_t kindCode) {
        TAVCreature* creature = Creatures().AddCreatureData(id, {}).creature;
        creature->siege.kindCode = kindCode;
        creature->siege.homeId = kCastle;
        return creature;
    };
    TAVCreature* emblem = siegeObject(0x10000001, 5000);   // discount 0.1
    TAVCreature* ballista = siegeObject(0x10000002, 5488); // price 40000
    // No emblem has been linked yet, but the castle's object of kind 5000 already counts: 40000 x
    // (1 - 0.1) = 36000.
    EXPECT_EQ(ballista->GetSiegeObjectPrice(), 36000u);

    // The linked emblem counts, not another main object of that castle.
    emblem->siege.kindCode = 5324; // a gate, without a discount
    CCastleMgr::GetInstance().GetCastle(kCastle)->SetEmblem(emblem->GetId());
    EXPECT_EQ(ballista->GetSiegeObjectPrice(), 40000u);
    // A second object of kind 5000 would give the discount again if the castle's objects were
    // searched. The link to the gate takes precedence.
    siegeObject(0x10000003, 5000);
    EXPECT_EQ(ballista->GetSiegeObjectPrice(), 40000u);
    CCastleMgr::GetInstance().GetCastle(kCastle)->SetEmblem(0x10000009); // not in view
    EXPECT_EQ(ballista->GetSiegeObjectPrice(), 0u);

    // Castles and tables are global, and CreatureFixture's destructor does not clear them.
    CCastleMgr::GetInstance().Clear();
    UnloadGameTables();
}

TEST_F(CreatureObject, SignBoardsAreOneOrTwoLinesHigh)
{
    // The board is put together from interface images, so these have to be loaded before
    // SetSignBoard.
    ASSERT_TRUE(GetImageList().LoadInterfaceImages());
    TAVCreature* creature = AddPlayer(1);
    creature->SetSignBoard("Fine swords", 0);
    ASSERT_NE(creature->GetSignBoard(), nullptr);
    const CGUISprite* oneLine = creature->GetSignBoard()->GetSprite();
    ASSERT_NE(oneLine, nullptr);
    EXPECT_EQ(oneLine->GetHeight(), 32 + 7);
    // The width grows in steps of 10 on top of a fixed 2, for example 92 or 102.
    EXPECT_EQ(oneLine->GetWidth() % 10, 2);

    // The doubled backslash is one character in the text, and it parts the two lines. The second
    // line adds 15 rows: 47 instead of 32.
    creature->SetSignBoard("Fine swords\\and shields", 1);
    const CGUISprite* twoLines = creature->GetSignBoard()->GetSprite();
    EXPECT_EQ(twoLines->GetHeight(), 47 + 7);
    const Image board = RenderFrame([&] { twoLines->DrawEx(20, 20, 255); });
    test::SavePng("creature_sign_board", board);
    // The frame's pieces cover its edges: the top edge and the pointer under the middle of the foot, which its last
    // row leaves clear for the name below.
    const auto width = static_cast<uint32_t>(twoLines->GetWidth());
    // More pixels than one full row holds, so the edge is drawn across the width and not just at
    // the corners.
    EXPECT_GT(test::CountOtherPixels(test::Crop(board, 20, 20, width, 4), 0), static_cast<size_t>(width));
    EXPECT_GE(test::CountOtherPixels(test::Crop(board, 20 + width / 2 - 7, 20 + 47 - 2, 14, 1), 0), 4u);
    // The sprite is 54 rows high; this strip is its last 8, rows 46 to 53.
    EXPECT_EQ(test::CountOtherPixels(test::Crop(board, 20, 20 + 47 - 1, width, 8), 0), 0u);
    creature->DeleteSignBoard();
    EXPECT_EQ(creature->GetSignBoard(), nullptr);
}
