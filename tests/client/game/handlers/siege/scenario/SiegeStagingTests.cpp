#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t kEmblem = 0x10000001;
constexpr uint32_t kGate = 0x10000002;
constexpr uint32_t kRam = 0x10000004;

void Say(test::CScenario& game, std::string_view words)
{
    game.Type(GetChatDlg()->GetInputEdit(), words);
    game.Key(VK_RETURN);
}

bool Shown(uint32_t id)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(id);
    return creature && creature->GetModel() && CSceneLayer::GetCharacterEntry(creature->GetModel()).visible != 0;
}

TEST(SiegeStaging, TheStandInStagesACastleAGateThatOpensAndARamBesideThePlayer)
{
    test::CScenario game;
    game.ReachWorld();
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));

    Say(game, "siege castle");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kEmblem) != nullptr; }));
    ASSERT_NE(CCastleMgr::GetInstance().GetCastle(7), nullptr);
    EXPECT_EQ(CCastleMgr::GetInstance().GetCastle(7)->GetEmblem(), kEmblem);

    Say(game, "siege gate");
    ASSERT_TRUE(game.StepUntil([] { return Shown(kGate); }));
    EXPECT_EQ(GetCreatureMgr().GetCreature(kGate)->siege.subStage, 2);
    Say(game, "siege open");
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kGate)->siege.subStage == 1; }));
    EXPECT_TRUE(Shown(kGate));

    Say(game, "siege ram");
    ASSERT_TRUE(game.StepUntil([] { return Shown(kRam); }));
    EXPECT_EQ(GetCreatureMgr().GetCreature(kRam)->GetModelName(), "Siege_WallBreaker.GCMDS");
    game.Step(10);
    game.Capture("siege_staging");
}

/// A vehicle that the stand-in stages beside the player, and what the player is lent aboard.
struct Vehicle
{
    const char* word;
    CreatureId id;
    bool castleWeapon;
    uint32_t mode;
    uint16_t lentSkill; ///< 0: none is selected aboard.
};

constexpr Vehicle kVehicles[] = {
    {"siege ram", 0x10000004, false, CCharacterControl::kShortSiegeWeaponMode, 39425},
    {"siege catapult", 0x10000005, false, CCharacterControl::kLongSiegeWeaponMode, 39426},
    {"siege dropship", 0x10000006, false, CCharacterControl::kDropShipMode, 0},
    {"siege wall ballista", 0x10000007, true, CCharacterControl::kShortCastleWeaponMode, 39427},
    {"siege wall catapult", 0x10000008, true, CCharacterControl::kLongCastleWeaponMode, 39428},
};

/// The request that the answered boarding question of the vehicle's menu sends.
void AskToBoard(const Vehicle& vehicle, CreatureId own)
{
    const TAVCreature* object = GetCreatureMgr().GetCreature(vehicle.id);
    ASSERT_NE(object, nullptr);
    if (vehicle.castleWeapon)
        SendCharCastleCmd(GameLink(), {.characterId = own,
                                       .castleId = object->siege.homeId,
                                       .objectId = vehicle.id,
                                       .command = CastleCommand::BoardWeapon});
    else
        SendCharSiegeArmsCmd(GameLink(), own, vehicle.id, SiegeArmsCommand::Board);
}

TEST(SiegeStaging, ThePlayerBoardsEachKindOfVehicleAndLeavesItAgain)
{
    test::CScenario game;
    game.ReachWorld();
    ASSERT_TRUE(game.StepUntil([] { return GetChatDlg() && CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CNetworkData& network = test::CScenario::Network();
    const CreatureId own = network.ownCharacterId;
    for (const Vehicle& vehicle : kVehicles)
    {
        SCOPED_TRACE(vehicle.word);
        Say(game, vehicle.word);
        ASSERT_TRUE(game.StepUntil([&] { return Shown(vehicle.id); }));
        ASSERT_NO_FATAL_FAILURE(AskToBoard(vehicle, own));
        ASSERT_TRUE(game.StepUntil([&] { return network.ownCharacterId == vehicle.id; })) << "never aboard";
        EXPECT_EQ(GetCharacterControl().GetControlMode(), vehicle.mode);
        EXPECT_EQ(GetCreatureMgr().GetControlledCreature(), GetCreatureMgr().GetCreature(vehicle.id));
        const CSlotItem* selected = test::CScenario::Game().status.GetSelectedItem();
        EXPECT_EQ(selected ? selected->GetSkillID(false) : 0, vehicle.lentSkill);
        game.Step(5);
        if (vehicle.id == kVehicles[0].id)
            game.Capture("siege_aboard");

        Say(game, "siege leave");
        ASSERT_TRUE(game.StepUntil([&] { return network.ownCharacterId == own; })) << "never off";
        EXPECT_EQ(GetCharacterControl().GetControlMode(), CCharacterControl::kPlayerMode);
        EXPECT_EQ(GetCreatureMgr().GetControlledCreature(), GetCreatureMgr().GetCreature(own));
        EXPECT_EQ(test::CScenario::Game().battle.vehicleSkill, nullptr);
    }
}

} // namespace
