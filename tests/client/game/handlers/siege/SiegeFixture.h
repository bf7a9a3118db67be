#pragma once

#include "client/game/control/CharacterControl.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "tests/client/game/handlers/WorldState.h"
#include "tests/support/world/TestWorld.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace test
{

/// The siege prototypes wear the sample wolf, and the larger steps the sample man, so that a change of prototype
/// shows as a change of model.
constexpr const char* kSiegeMonsters = R"(
monster 5000 "Emblem" model=MON_Wolf.GCMDS hp=50000
monster 5056 "Great Emblem" model=PC_MAN.GCMDS hp=50000
monster 5324 "Gate" model=MON_Wolf.GCMDS hp=40000
monster 5372 "Gate" model=MON_Wolf.GCMDS hp=40000
monster 5379 "Camp" model=MON_Wolf.GCMDS hp=20000
monster 5596 "Ram" model=MON_Wolf.GCMDS hp=12000
monster 5609 "Iron Ram" model=PC_MAN.GCMDS hp=12000
monster 5704 "Drop Ship" model=MON_Wolf.GCMDS hp=12000
)";

/// A world with the own character as the controlled creature, a control object, the siege prototypes, and empty
/// castle and camp lists.
class SiegeFixture : public WorldState
{
protected:
    SiegeFixture()
    {
        CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(sample::CGameTableSet(kSiegeMonsters).monsters));
        SetCharacterControl(&control);
        own = creatures.AddCreature(kOwnId, "Me", "PC_MAN.GCMDS", {}, 0, false, 1).creature;
        creatures.SetControlledCreature(own);
    }

    ~SiegeFixture() override
    {
        creatures.RemoveAll();
        SetCharacterControl(nullptr);
        CCastleMgr::GetInstance().Clear();
        CCampMgr::GetInstance().Clear();
        CMonsterMgr::DestroyInstance();
    }

    CTestWorld world;
    CCharacterControl control;
    TAVCreature* own = nullptr;
    CGameEventHandler link;
};

} // namespace test
