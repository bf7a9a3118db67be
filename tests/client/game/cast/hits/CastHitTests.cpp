#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/creature/CreatureFixture.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
constexpr CreatureId kOwnId = 0x42;
constexpr CreatureId kFoeId = 0x77;
constexpr uint16_t kSkill = 0x8101;

/// The player and a foe on the sample install, with a skill whose sample effect has a hit moment a third of the way
/// through its fifteen frames.
class CastHits : public test::CreatureFixture
{
protected:
    CastHits()
    {
        SetGameData(&game);
        SetNetworkData(&network);
        SetSocialRequestState(&social);
        SetCharacterControl(&control);
        SetCastList(&casts);
        network.ownCharacterId = kOwnId;
        game.status.character.mana = 1000;
        GetEffectMgr().SetDevice(Device());
        CEffectScriptCache::GetInstance().SetDevice(Device());
        Creatures().SetControlledCreature(AddPlayer(kOwnId));
        AddPlayer(kFoeId, {400, 0, 100});

        SkillGradeInfo grade{.type = SkillType::Cast, .target = SkillTarget::Enemy, .id = kSkill, .hitCount = 1};
        grade.effect.Assign("attack1.esf");
        CSkillMgr::GetInstance().SetSkills(sample::OneSkillTable(grade));
        RegisterGameTimers();
        UpdateFrameTimers();
    }

    ~CastHits() override
    {
        casts.Clear();
        GetEffectMgr().Release();
        CEffectScriptCache::DestroyInstance();
        CSkillMgr::GetInstance().SetSkills({});
        SetCastList(nullptr);
        SetCharacterControl(nullptr);
        SetSocialRequestState(nullptr);
        Creatures().RemoveAll();
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    /// Launches the skill or the shot at the foe, as the player does: the attack is issued and waits for its hit.
    void Launch(uint16_t id = kSkill)
    {
        game.input.attackIssued = 1;
        auto record = std::make_unique<CCastRecord>();
        ASSERT_TRUE(record->Start(static_cast<int32_t>(kFoeId), id, 0, 0, nullptr));
        record.release();
        FinishLoading();
    }

    /// Frames of 30 ms until the condition holds; the number of frames run, or -1 after five seconds.
    int FramesUntil(const std::function<bool()>& condition)
    {
        for (int frame = 1; frame <= 166; ++frame)
        {
            clock.Advance(30);
            UpdateFrameTimers();
            casts.Update();
            if (condition())
                return frame;
        }
        return -1;
    }

    CManualClock clock;
    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CSocialRequestState social;
    CCharacterControl control;
    CCastList casts;
};

TEST_F(CastHits, ASkillIsShownAtItsHitMomentAndAFoeThatLeftMeanwhileEndsTheCastQuietly)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_EQ(casts.GetRecords().size(), 1u);
    const int hit = FramesUntil([&] { return game.input.attackIssued == 0; });
    ASSERT_GT(hit, 1) << "the attack waits for the effect's hit moment";
    EXPECT_TRUE(casts.GetRecords().empty()) << "its one hit is counted";

    // An arrow hits when its flight reaches the foe.
    ASSERT_NO_FATAL_FAILURE(Launch(kCastArrow));
    EXPECT_GT(FramesUntil([&] { return game.input.attackIssued == 0; }), 1);
    EXPECT_TRUE(casts.GetRecords().empty());

    // The foe leaves the view while the second cast flies: the effect plays out and the record goes with it.
    ASSERT_NO_FATAL_FAILURE(Launch());
    Creatures().DeleteCreature(kFoeId, true);
    EXPECT_GT(FramesUntil([&] { return casts.GetRecords().empty() && GetEffectMgr().GetWorldEffectCount() == 0; }), 0);
}
} // namespace

namespace
{
TEST_F(CastHits, AnArrowAtAFoeThatHasLeftTheViewStillLeavesTheOwnModel)
{
    const TAVCreature* own = Creatures().GetCreature(kOwnId);
    ASSERT_TRUE(own && own->GetModel());
    Creatures().DeleteCreature(kFoeId, true);
    auto record = std::make_unique<CCastRecord>();
    ASSERT_TRUE(record->Start(static_cast<int32_t>(kFoeId), kCastArrow, 0, 0, nullptr));
    const CCastRecord* shot = record.release();
    ASSERT_NE(shot->effect, nullptr);
    EXPECT_EQ(shot->effect->GetOwnerModel(), own->GetModel());
}
} // namespace
