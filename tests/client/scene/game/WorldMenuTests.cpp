// The world's menu on a guild camp, as the in-game scene's windows answer its entries.

#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/ui/siege/CampMaterialDlg.h"
#include "client/ui/siege/CampRepairDlg.h"
#include "tests/client/scene/game/WorldFixture.h"
#include "tests/support/graphics/InputFrames.h"

namespace
{
constexpr CreatureId kCampCreature = 0x10000200;
constexpr uint32_t kCamp = 41;

/// A worn camp in front of the camera, known to the camp list and to no castle.
class WorldMenuTest : public test::WorldFixture
{
protected:
    WorldMenuTest()
    {
        AddOwnCreature();
        TAVCreature* creature = GetCreatureMgr().AddCreatureData(kCampCreature, {0, 0, 1000}).creature;
        creature->siege.kindCode = kCampKind;
        creature->siege.homeId = kCamp;
        creature->siege.upgradeStep = 2;
        CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(kCampCreature);
        record->vitals.hitPoints = 500;
        record->vitals.maxHitPoints = 1000;
        CCampObject camp;
        camp.id = kCamp;
        camp.creatureId = kCampCreature;
        EXPECT_TRUE(CCampMgr::GetInstance().Add(std::move(camp)));
    }

    ~WorldMenuTest() override { CCampMgr::GetInstance().Clear(); }

    /// The camp's menu with that one entry, chosen by a click on it.
    void Choose(int32_t command)
    {
        PopupMenuState& popup = m_process.popup;
        popup = {};
        popup.open = 1;
        popup.target = static_cast<int32_t>(kCampCreature);
        popup.entries = {PopupMenuEntry{.command = command}};
        m_process.PlacePopupMenu();
        ASSERT_EQ(popup.open, 1) << "the camp is out of sight";
        const POINT entry{popup.x + 20, popup.y + 20};
        constexpr int kLeftButton[] = {VK_LBUTTON};
        test::UpdateInput(entry, kLeftButton);
        test::UpdateInput(entry);
        EXPECT_EQ(m_process.ExecutePopupCommand(), 1);
    }
};

TEST_F(WorldMenuTest, ACampsUpgradeAndRepairOpenTheirWindowsThoughNoCastleHasItsNumber)
{
    Choose(PopupCommand::kUpgrade);
    EXPECT_TRUE(m_scene->GetWindow<CCampMaterialDlg>()->IsVisible());
    Choose(PopupCommand::kRepair);
    EXPECT_TRUE(m_scene->GetWindow<CCampRepairDlg>()->IsVisible());
}
} // namespace
