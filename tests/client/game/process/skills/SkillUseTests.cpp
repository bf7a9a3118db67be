/*
 * Runs skill use through a real CGameProcess and looks at what it leaves behind: cast records,
 * chat rows, control flags, light effects and cooldowns. The fixture registers its own members as
 * the global game objects, then builds the process on top of them. Select fills the skill table
 * and the selected slot, and Use aims at the wolf and triggers the skill. The cooldown tests
 * replace real time with a manual clock, where each step is an advance, a timer update and then
 * UpdateCooldowns. Singletons and static values outlive a test, so what a test changes there has
 * to be put back.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillCooldowns.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/support/HudTest.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <optional>

namespace
{
constexpr CreatureId kOwnId = 0x42;
constexpr uint32_t kWolf = 0x80010001;
constexpr uint16_t kSkill = 0x8101;

/// The player beside a wolf, with one selected skill of five grades and a chat window that shows the refusals.
class SkillUse : public test::HudTest
{
protected:
    SkillUse()
    {
        network.ownCharacterId = kOwnId;
        SetGameData(&game);
        SetNetworkData(&network);
        SetCreatureMgr(&creatures);
        SetSocialRequestState(&social);
        SetCharacterControl(&control);
        SetCastList(&casts);
        creatures.AddCreatureData(kOwnId, CVector3(100, 0, 100));
        creatures.AddCreatureData(kWolf, CVector3(200, 0, 100));
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        creatures.GetCharDataMgr().GetCharData(kOwnId)->vitals = {.hitPoints = 100, .maxHitPoints = 100};
        // This limit lies between the two costs used below, 93 at level 10 and 109 at level 12.
        game.status.character.mana = 100;
        // Built last, once the globals it may reach through are set.
        process.emplace();
        chat.Show(true);
    }

    ~SkillUse() override
    {
        // The process goes first, while the globals still point at live objects. They are then
        // cleared here because the members they point at are destroyed right after this body.
        process.reset();
        SetCastList(nullptr);
        GetEffectMgr().DeleteWorldEffects();
        // The skill manager is a singleton, so a table left in it would reach the next test.
        CSkillMgr::GetInstance().SetSkills({});
        SetCharacterControl(nullptr);
        SetSocialRequestState(nullptr);
        creatures.RemoveAll();
        SetCreatureMgr(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    /// Selects the skill at that grade and level.
    void Select(SkillType type, uint8_t grade, uint8_t level, bool chained = false,
                SkillTarget target = SkillTarget::Enemy)
    {
        SkillProtoType skill{};
        // All grades get the same row, so a chained skill's records differ by grade and steps and
        // not by table values.
        for (SkillGradeInfo& row : skill.grades)
        {
            row.id = kSkill;
            row.type = type;
            row.target = target;
            row.baseCost = 10;
            row.costPerLevel = 5;
            row.extraCost = 3;
            // No range: the skill needs no target, and goes out without one.
            row.value = 0;
            row.hitCount = 1;
            row.chained = chained ? 1 : 0;
        }
        CSkillMgr::GetInstance().SetSkills(sample::TableContents(std::vector<SkillProtoType>{skill}));
        game.status.skillSlots[0] = CSlotItem::CreateSkill(kSkill, {grade, level}, ContainerKind::SkillList, 0);
        // The selection takes a plain pointer to the item in the slot. Filling the slot again
        // replaces that item, so the selection has to be set anew each time.
        game.status.SetSelectedItem(game.status.skillSlots[0].get());
    }

    void Use()
    {
        // The target field is signed and the wolf's id has its top bit set, so the stored value is
        // negative. A negative value alone therefore does not mean "no target"; the tests use -1
        // for that.
        process->targets.skill = static_cast<int32_t>(kWolf);
        process->UseSelectedSkill();
    }

    std::vector<std::string> Rows() const
    {
        // Copies the texts, so a result stays valid when the chat list changes later.
        std::vector<std::string> rows;
        CGUIListBox& list = chat.GetMessageList();
        for (int i = 0; i < list.GetRowCount(); ++i)
            rows.push_back(*list.GetRowText(i));
        return rows;
    }

    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CSocialRequestState social;
    CCharacterControl control;
    CCastList casts;
    CChatDlg chat{20, 300, 1};
    // Optional, so that construction can wait for the constructor's body and destruction can come
    // before the globals are cleared.
    std::optional<CGameProcess> process;
};

TEST_F(SkillUse, TheManaCostRefusesOnceUntilTheRightButtonGoesUp)
{
    Select(SkillType::Instant, 0, 10);
    Use();
    ASSERT_EQ(casts.GetRecords().size(), 1u) << "93 of 100 mana";
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(casts.GetRecords()[0]->chargeSteps, 6) << "a level above six that was never learned";

    casts.Clear();
    // Clears the mark that a refusal was already shown, so the next refusal writes a row again.
    process->skillMessageShown = false;
    Select(SkillType::Instant, 0, 12);
    Use();
    // The second refusal stays silent because the first one left skillMessageShown set: two uses,
    // one row.
    Use();
    EXPECT_TRUE(casts.GetRecords().empty()) << "109 of 100 mana";
    EXPECT_EQ(Rows(), (std::vector<std::string>{TableText(146)}));
    process->skillMessageShown = false;
    Use();
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(SkillUse, AChainedSkillWalksItsGradesWithLevelSixUntilItsOwn)
{
    // Enough mana for all four uses, so the cost check cannot end the chain early.
    game.status.character.mana = 1000;
    Select(SkillType::Instant, 2, 4, true);
    for (int use = 0; use < 4; ++use)
        Use();
    const auto& records = casts.GetRecords();
    ASSERT_EQ(records.size(), 4u);
    // Grades below the selected grade 2 go out with 6 steps and grade 2 with its own level 4; the
    // fourth use starts over at grade 0.
    const std::pair<uint16_t, uint8_t> expected[] = {{0, 6}, {1, 6}, {2, 4}, {0, 6}};
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(records[i]->grade, expected[i].first) << i;
        EXPECT_EQ(records[i]->chargeSteps, expected[i].second) << i;
    }
}

TEST_F(SkillUse, AChargedSkillWaitsForTheTriggersReleaseAndAnUnknownSkillIsRefused)
{
    game.status.character.mana = 1000;
    // A friend's skill without range is the caster's own.
    Select(SkillType::Cast, 0, 3, false, SkillTarget::Friend);
    Use();
    EXPECT_TRUE(casts.GetRecords().empty()) << "still charging";
    // Stands in for the player letting go of the trigger. The cast goes out even with a charge
    // time of 0, and the process takes the flag back so that one release gives one cast.
    control.aim.release = true;
    control.charge.time = 0;
    Use();
    ASSERT_EQ(casts.GetRecords().size(), 1u);
    EXPECT_FALSE(control.aim.release);

    casts.Clear();
    process->skillMessageShown = false;
    Select(SkillType::Cast, 0, 3, false, SkillTarget::Friend);
    // Select fills the table, so it is emptied only afterwards. The slot still holds the skill,
    // but its id is no longer found.
    CSkillMgr::GetInstance().SetSkills({});
    Use();
    EXPECT_TRUE(casts.GetRecords().empty());
    EXPECT_EQ(Rows(), (std::vector<std::string>{TableText(144)}));
}

TEST_F(SkillUse, AChargedSkillLaunchedAtNothingBlendsTheSkyOnlyInDaylight)
{
    // An enemy's skill without range has nobody to go to.
    Select(SkillType::Cast, 0, 3);
    // Noon and 15.5 blend, while 9 and 20 do not, so 9 o'clock itself is still outside the
    // daylight hours.
    for (const auto& [hour, blends] : {std::pair{12.0f, true}, {20.0f, false}, {9.0f, false}, {15.5f, true}})
    {
        // A blend started by the previous case would otherwise still run and spoil a case that
        // expects none.
        ResetCameraEffects();
        CSceneLayer::HourOfDay = hour;
        control.aim.release = true;
        // Set by hand because Use would aim at the wolf. The release is consumed even though no
        // cast is recorded.
        process->targets.skill = -1;
        process->UseSelectedSkill();
        EXPECT_FALSE(control.aim.release) << hour;
        EXPECT_EQ(IsWeatherBlendRunning(), blends) << hour;
    }
    EXPECT_TRUE(casts.GetRecords().empty()) << "nothing to cast at";
    ResetCameraEffects();
    // The hour is static and would stay at 15.5 for later tests.
    CSceneLayer::HourOfDay = 0;
}

TEST_F(SkillUse, AQuickSlotWhoseCooldownEndsOnTheShownPageLightsUp)
{
    Select(SkillType::Cast, 0, 1);
    CManualClock clock;
    RegisterGameTimers();
    // Gives the timers a starting point, so the next update measures only what the clock was
    // advanced by.
    UpdateFrameTimers();
    CQuickSlotDlg bar(100, 500, false);
    bar.Show(true);
    // Slot 13 ends a cooldown of 100 ms in a frame of 200 ms, with each page shown.
    const auto lightsOnPage = [&](int32_t page) {
        GetEffectMgr().DeleteScriptEffects();
        game.input.quickSlotPage = page;
        // A fresh item for each run, because the cooldown of the previous one has already ended.
        game.status.SetQuickSlot(13, CSlotItem::CreateSkill(kSkill, {0, 1}, ContainerKind::QuickSlot, 13, 100));
        clock.Advance(200);
        UpdateFrameTimers();
        process->UpdateCooldowns();
        // Names and points are copied out, since the next run deletes the effects they come from.
        std::vector<std::pair<std::string, CVector2>> lights;
        for (int32_t i = 0; i < GetEffectMgr().GetScriptEffectCount(); ++i)
        {
            const CEffectScript* light = GetEffectMgr().GetScriptEffect(static_cast<size_t>(i));
            lights.emplace_back(light->GetName(), light->GetScreenPoint());
        }
        return lights;
    };
    const auto shown = lightsOnPage(10);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "inter_light4.esf");
    // 78 is 3 x 26, which fits slot 13 being three places after slot 10; with the bar at 100 and
    // an inset of 20, the light stands at 198.
    EXPECT_EQ(shown[0].second.x, 100.0f + 20 + 78) << "78 pixels along the bar";
    EXPECT_EQ(shown[0].second.y, 500.0f + 22);
    EXPECT_FALSE(game.status.GetQuickSlot(13)->cooldown.IsRunning());
    EXPECT_TRUE(lightsOnPage(0).empty()) << "the slot is not on the page shown";
    // The fixture's destructor asks only for world effects to be deleted, so the script effects
    // are removed here.
    GetEffectMgr().DeleteScriptEffects();
}

TEST_F(SkillUse, ASocialActionCoolsDownOnItsPanelSlotUntilTheTimeIsUp)
{
    constexpr uint16_t kLaugh = 0x4001;
    SkillProtoType laugh{};
    for (SkillGradeInfo& row : laugh.grades)
    {
        row.id = kLaugh;
        row.type = SkillType::Action;
        row.coolDown = 1000;
    }
    CSkillMgr::GetInstance().SetSkills(sample::TableContents(std::vector<SkillProtoType>{laugh}));
    // The social-action panel owns its slots; the status model lists them.
    const SlotPtr panelSlot = CSlotItem::CreateSkill(kLaugh, {0, 0}, ContainerKind::SkillList, 0);
    game.status.extraSkills.emplace_back(panelSlot.get());
    // The player's rate scales the table's time.
    game.status.UpdateStatus();
    CManualClock clock;
    RegisterGameTimers();
    UpdateFrameTimers();

    StartSkillCooldownById(kLaugh, 0, false);
    const int32_t time = panelSlot->cooldown.remaining;
    // The first step below must leave the cooldown running, and time - 600 must not drop below
    // zero before it is cast to unsigned.
    ASSERT_GT(time, 600);
    EXPECT_EQ(game.status.GetSkillUseState(kLaugh), SkillUseState::CoolingDown);
    clock.Advance(600);
    UpdateFrameTimers();
    process->UpdateCooldowns();
    EXPECT_EQ(game.status.GetSkillUseState(kLaugh), SkillUseState::CoolingDown);
    // Lands exactly on the end: a time of 1000, for example, is used up as 600 and then 400.
    // Nothing remaining already counts as ready.
    clock.Advance(static_cast<uint32_t>(time - 600));
    UpdateFrameTimers();
    process->UpdateCooldowns();
    EXPECT_EQ(game.status.GetSkillUseState(kLaugh), SkillUseState::Ready);
}
} // namespace
