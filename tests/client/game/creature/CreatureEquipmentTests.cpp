/*
 * Dresses creatures through ChangeEquipment and then asks the model what it wears, while the
 * creature keeps the names and the grade word it was given. That word packs one grade into each
 * hex digit. What is shown can differ from what is stored, depending on the grade option, a status
 * effect and which creature is controlled. A mount name among the parts exchanges the whole body
 * model for one whose file name is formed from the mount. Tests that depend on race or sex write
 * them into the character record before the equipment call.
 */
#include "client/core/GameData.h"
#include "client/engine/character/attachment/WeaponAttachment.h"
#include "client/engine/character/mesh/MeshPartRequest.h"
#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/creature/CreatureCallbacks.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/creature/CreatureFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/recipes/character/Figures.h"

#include <gmock/gmock.h>
#include <map>

namespace
{
class CreatureEquipment : public test::CreatureFixture
{
protected:
    // Gives -1 for an empty slot, which keeps it apart from grade 0: an item that hangs there
    // without a grade.
    static int AttachedGrade(TAVCreature& creature, const char* slot)
    {
        const CY3DWeaponAttachment* attached = creature.GetModel()->GetSlotAttachment(slot);
        return attached ? attached->GetGradeEffect().GetGrade() : -1;
    }

    static EquipmentNames Armed()
    {
        EquipmentNames parts{};
        parts[EquipmentPart::Body1] = "BARE";
        parts[EquipmentPart::Weapon] = "SWORD01";
        parts[EquipmentPart::Shield] = "SHIELD01";
        return parts;
    }
};
} // namespace

TEST_F(CreatureEquipment, SplitsTheGradeWordByPart)
{
    TAVCreature* player = AddPlayer(1);
    EquipmentNames parts = Armed();
    parts[EquipmentPart::Head] = "HELM01";
    parts[EquipmentPart::Body] = "ARMOUR01";
    parts[EquipmentPart::Hand] = "HAND01";
    parts[EquipmentPart::Foot] = "FOOT01";
    // Read by hex digit, 0x1234 means shield 1, weapon 2, body, hands and feet 3, head 4.
    player->ChangeEquipment(parts, 0x1234, false);
    RenderSettled();
    EXPECT_EQ(AttachedGrade(*player, "WEAPON"), 2);
    EXPECT_EQ(AttachedGrade(*player, "SHIELD"), 1);
    EXPECT_EQ(player->GetShownGradeWord(), 0x1234);
    // The outfit pieces by the slot in their file names: head 3, torso 4, hands 7, feet 9.
    std::map<int, int> gradeBySlot;
    // Pieces and grade effects share an index, so one loop can pair them. The check below asks
    // only for a superset, as the set may hold pieces besides these four.
    const CY3DMeshPartSet& pieces = player->GetModel()->GetSkin()->GetPartSet();
    for (size_t i = 0; i < pieces.GetParts().size(); ++i)
        gradeBySlot[pieces.GetParts()[i]->GetSlot()] = pieces.GetGradeEffect(i).GetGrade();
    EXPECT_THAT(gradeBySlot,
                testing::IsSupersetOf({std::pair(3, 4), std::pair(4, 3), std::pair(7, 3), std::pair(9, 3)}));

    // A grade of 0 on an unchanged weapon empties its slot; the stored word keeps its value.
    player->ChangeEquipment(Armed(), 0x0034, false);
    // In 0x0034 the two leading digits, shield and weapon, are 0, and Armed names the same weapon
    // and shield as before.
    EXPECT_EQ(AttachedGrade(*player, "WEAPON"), -1);
    EXPECT_EQ(AttachedGrade(*player, "SHIELD"), -1);
    EXPECT_EQ(player->GetGradeWord(), 0x0034);
}

TEST_F(CreatureEquipment, RebuildsTheOutfitOnlyForTheChangesThatMarkIt)
{
    struct Case
    {
        const char* what;
        bool ormun;
        size_t part;
        const char* from; ///< Empty: no part before.
        const char* to;
        bool rebuilt;
    };
    const Case cases[] = {
        {"same parts", false, EquipmentPart::Weapon, "SWORD01", "SWORD01", false},
        {"another weapon", false, EquipmentPart::Weapon, "SWORD01", "SWORD02", false},
        {"another shield", false, EquipmentPart::Shield, "SHIELD01", "SHIELD02", false},
        {"another helm", false, EquipmentPart::Head, "HELM01", "HELM02", true},
        {"an unseen part put on", false, 7, "", "RING01", true},
        {"a shield taken off", false, EquipmentPart::Shield, "SHIELD01", "", true},
        {"an Ormun's other skill part", true, EquipmentPart::Shield, "SKILL01", "SKILL02", true},
    };
    uint32_t id = 0;
    for (const Case& c : cases)
    {
        // A new identifier for each row gives it a creature with no equipment left over from the
        // row before.
        TAVCreature* player = AddPlayer(++id, {100, 0, 100}, c.ormun ? "PC_Ormun_A.GCMDS" : "PC_MAN.GCMDS");
        GetCharDataMgr().GetCharData(id)->identity = {.sex = 1, .race = static_cast<uint8_t>(c.ormun ? 1 : 0)};
        const char* body = c.ormun ? "ORMUN_BODY01" : "ARMOUR01";
        EquipmentNames parts{};
        parts[EquipmentPart::Body] = body;
        parts[c.part] = c.from;
        player->ChangeEquipment(parts, 0, false);

        // The pieces are taken off behind its back; only a rebuild of the outfit puts the body back on.
        CY3DGeneralChrModel* model = player->GetModel();
        // RebuildMeshes carries the emptied layers into the part set. Without it the set could
        // still list the old body, and the rows that expect no rebuild would prove nothing.
        model->ClearOutfitLayers();
        model->RebuildMeshes();
        parts[c.part] = c.to;
        player->ChangeEquipment(parts, 0, false);
        RenderSettled();
        bool wearsBody = false;
        for (const CY3DMeshPartRequest* piece : model->GetSkin()->GetPartSet().GetParts())
            wearsBody = wearsBody || piece->GetFileName().find(body) != std::string::npos;
        EXPECT_EQ(wearsBody, c.rebuilt) << c.what;
        // The new name is stored in either case, whether or not the outfit was rebuilt.
        EXPECT_EQ(player->GetEquipment()[c.part], c.to) << c.what;
    }
}

TEST_F(CreatureEquipment, WithTheGradeOptionOffTheModelGetsGradeZero)
{
    CGameData game;
    const test::CTempFolder folder;
    ClientOptions options;
    options.appearance = 0;
    // Saving is the step that brings appearance 0 into effect; nothing else in the test passes the
    // option on.
    game.SaveOptions(folder.Path("ClientOption.dat"), options);
    // The fixture's destructor empties the callbacks again, so this answer does not reach the next
    // test.
    GetCreatureCallbacks().getWeaponMotionType = [](const std::string&, const std::string&, int32_t) {
        return std::string("WEAPON_ONE_HAND");
    };

    TAVCreature* player = AddPlayer(1);
    player->ChangeEquipment(Armed(), 0x1234, false);
    EXPECT_EQ(player->GetShownGradeWord(), 0);
    EXPECT_EQ(player->GetGradeWord(), 0x1234);
    // 0 and not -1: the items are newly put on and do hang in their slots, unlike an unchanged
    // weapon whose digit drops to 0.
    EXPECT_EQ(AttachedGrade(*player, "WEAPON"), 0);
    EXPECT_EQ(AttachedGrade(*player, "SHIELD"), 0);
}

TEST_F(CreatureEquipment, HidesOtherCreaturesGradesUnderStatusEffects25And11)
{
    TAVCreature* other = AddPlayer(1);
    other->ChangeEquipment(Armed(), 0x1234, false);
    // The effect is switched on after the equipment, so the shown word has to follow the
    // creature's present state and cannot be settled by ChangeEquipment.
    other->GetEffect()->SetEnchantEffect(11, true, false, 1, 1);
    EXPECT_EQ(other->GetShownGradeWord(), 0);
    // The effect stays on and only the control changes, so a controlled creature shows its grades
    // in spite of it.
    Creatures().SetControlledCreature(other);
    EXPECT_EQ(other->GetShownGradeWord(), 0x1234);
}

TEST_F(CreatureEquipment, MountingSwapsTheBodyModelAndDismountingBringsItBack)
{
    // As near as the sample's figures are small.
    TAVCreature* rider = AddPlayer(1, {1, -90, 560 * sample::kFigureScale});
    // The rider was made from PC_MAN.GCMDS, but from here the record decides: sex 2 gives the
    // mount's file its _W and makes the body after dismounting PC_WOMAN.GCMDS.
    GetCharDataMgr().GetCharData(1)->identity.sex = 2;
    CY3DGeneralChrModel* body = rider->GetModel();
    const auto standAndDraw = [&] {
        rider->GetModel()->SetMotion("WAIT");
        for (int i = 0; i < 5; ++i)
            Step();
        return RenderSettled();
    };
    const Image standing = standAndDraw();
    EquipmentNames parts = Armed();
    parts[EquipmentPart::Mount] = "MNT_horse";
    // The wish to ride is set first; the equipment call that names the mount then finds it and
    // carries out the swap.
    rider->SetWantedMountState(1);
    rider->ChangeEquipment(parts, 0, false);
    EXPECT_EQ(rider->GetMountState(), 1);
    EXPECT_EQ(rider->GetModelName(), "MNT_horse_W.GCMDS");
    // The old pointer is only compared, never followed: the pool ends up with a single entry, the
    // mount's, so the body model is no longer in it.
    EXPECT_NE(rider->GetModel(), body);
    // The mount has the rider's sheet; riding itself leaves it on "NO_WEAPON", with the weapon on the back.
    EXPECT_STREQ(rider->GetModel()->GetMotionSheetName(), "NO_WEAPON");
    EXPECT_TRUE(rider->GetModel()->SetMotionSheet("MS"));
    EXPECT_STREQ(rider->GetModel()->GetMotionSheetName(), "MS");
    EXPECT_EQ(Creatures().GetPool().size(), 1u);
    EXPECT_EQ(Creatures().GetPool().front().model, rider->GetModel());
    const Image mounted = standAndDraw();
    test::SavePng("creature_mounted", mounted);
    EXPECT_GT(test::CountOtherPixels(mounted, 0), 500u);
    EXPECT_GT(test::CountChangedPixels(standing, mounted), 500u);

    // The wanted mount state is left at 1; an empty mount name alone is enough to dismount.
    parts[EquipmentPart::Mount].clear();
    rider->ChangeEquipment(parts, 0, false);
    EXPECT_EQ(rider->GetMountState(), 0);
    EXPECT_EQ(rider->GetModelName(), "PC_WOMAN.GCMDS");
}

TEST_F(CreatureEquipment, NamesTheMountModelByRaceAndSex)
{
    struct Case
    {
        const char* mount;
        uint8_t race;
        uint8_t sex;
        const char* file;
    };
    // Race and sex pick the letter for mnt_horse: race 0 with sex 1 gives M, race 1 gives C or O.
    // Rider_x goes by sex alone, so race 1 with sex 2 gives W and not O. Cart gets no letter.
    const Case cases[] = {
        {"mnt_horse", 0, 1, "mnt_horse_M.GCMDS"},
        {"mnt_horse", 1, 1, "mnt_horse_C.GCMDS"},
        {"mnt_horse", 1, 2, "mnt_horse_O.GCMDS"},
        {"Rider_x", 1, 2, "Rider_x_W.GCMDS"},
        {"Cart", 0, 1, "Cart.GCMDS"},
    };
    test::CObservedBoxes boxes; // the models that the sample install lacks
    uint32_t id = 10;
    for (const Case& c : cases)
    {
        TAVCreature* rider = AddPlayer(++id, {100, 0, 100}, c.race ? "PC_Ormun_A.GCMDS" : "PC_MAN.GCMDS");
        GetCharDataMgr().GetCharData(id)->identity = {.sex = c.sex, .race = c.race};
        EquipmentNames parts{};
        parts[EquipmentPart::Mount] = c.mount;
        rider->SetWantedMountState(1);
        rider->ChangeEquipment(parts, 0, false);
        EXPECT_EQ(rider->GetModelName(), c.file) << c.mount;
        // Name and mount state change even where the mount's file is lacking and no model can be
        // loaded.
        EXPECT_EQ(rider->GetMountState(), 1) << c.mount;
    }
}

TEST_F(CreatureEquipment, ASittingCreatureKeepsItsWeaponAway)
{
    GetCreatureCallbacks().getWeaponMotionType = [](const std::string&, const std::string&, int32_t) {
        return std::string("WEAPON_ONE_HAND");
    };
    TAVCreature* player = AddPlayer(1);
    player->ChangeEquipment(Armed(), 0, false);
    // The flag is set directly, without the sitting down motion, so that nothing but the flag can
    // hold the weapon back.
    player->motion.sitting = true;
    player->SetWeaponState(WeaponState::InHand);
    EXPECT_STREQ(player->GetModel()->GetMotionSheetName(), "NO_WEAPON");
    player->motion.sitting = false;
    player->SetWeaponState(WeaponState::InHand);
    // The same call now goes through, and the sheet is the one the callback named.
    EXPECT_STREQ(player->GetModel()->GetMotionSheetName(), "WEAPON_ONE_HAND");
    EXPECT_TRUE(player->motion.weaponOut);
}
