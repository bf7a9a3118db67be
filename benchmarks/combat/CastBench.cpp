// A thousand casts of a skill on a wolf, with the frames that play them out: afterwards the cast list and the world's
// effects must be back to what they held before.

#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kCasts = 1000;
constexpr uint32_t kOwnId = 0x42;
// The top bit is set, so the cast to `int32_t` for `Start` turns this id into -2147418111: the
// same 32 bits, read as a negative number.
constexpr uint32_t kWolf = 0x80010001;
constexpr uint16_t kSkill = 0x8301;

// The managers and the cast list are made once, before the timed loop, so a record or effect that
// one pass leaves behind is still there in the next. The counters are overwritten on each pass,
// and the last one therefore shows what has piled up over the whole run.
void CastAndPlayOut(benchmark::State& state)
{
    CGameData game;
    CNetworkData network{1, ServerType::Normal, "bench"};
    CSocialRequestState social;
    CCreatureManager creatures;
    CCharacterControl control;
    CCastList casts;
    // The setters take the addresses of locals, so each is set back to null below, before these
    // objects go out of scope.
    SetGameData(&game);
    SetNetworkData(&network);
    SetSocialRequestState(&social);
    SetCreatureMgr(&creatures);
    SetCharacterControl(&control);
    SetCastList(&casts);
    network.ownCharacterId = kOwnId;
    game.status.character.mana = 1000;
    creatures.AddCreatureData(kOwnId, CVector3(100, 0, 100));
    creatures.AddCreatureData(kWolf, CVector3(300, 0, 100));
    CSkillMgr::GetInstance().SetSkills(sample::OneSkillTable(
        {.type = SkillType::Cast, .target = SkillTarget::Enemy, .id = kSkill, .baseCost = 10, .hitCount = 1}));

    CEffectMgr& effects = GetEffectMgr();
    // Taken before the first cast, so that effects already in the world don't count as left over:
    // with 2 here and 5 after a pass, the figure is 3.
    const int32_t idleEffects = effects.GetWorldEffectCount();
    int32_t leftRecords = 0;
    int32_t leftEffects = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kCasts; ++i)
        {
            auto record = std::make_unique<CCastRecord>();
            // Ownership is given up only once `Start` succeeds; a record that it refuses is still
            // held by `record` and is deleted at the end of this turn.
            if (record->Start(static_cast<int32_t>(kWolf), kSkill, 0, 0, nullptr))
                record.release();
        }
        // An effect that ends lets the next one wait a frame: a hundred frames are plenty.
        for (int frame = 0; frame < 100 && !casts.GetRecords().empty(); ++frame)
            casts.Update();
        // The frames stop as soon as the list is empty, so this is above zero only when all 100
        // ran out first.
        leftRecords = static_cast<int32_t>(casts.GetRecords().size());
        leftEffects = effects.GetWorldEffectCount() - idleEffects;
    }
    state.counters["records"] = leftRecords;
    state.counters["effects"] = leftEffects;

    // The effect and skill managers aren't locals of this function, so what was put into them is
    // cleared by hand, after the figures are taken.
    effects.DeleteWorldEffects();
    CSkillMgr::GetInstance().SetSkills({});
    SetCastList(nullptr);
    SetCharacterControl(nullptr);
    SetCreatureMgr(nullptr);
    SetSocialRequestState(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

BENCHMARK(CastAndPlayOut);

// With a limit of 0, a single record left is too many.
const bench::Target kCastRecordsIdle("Cast records left after 1,000 casts played out",
                                     bench::Counter("CastAndPlayOut", "records"), 0);
const bench::Target kCastEffectsIdle("World effects left after 1,000 casts played out",
                                     bench::Counter("CastAndPlayOut", "effects"), 0);
} // namespace
