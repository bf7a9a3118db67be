#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/text/NativeEdit.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
std::array<uint8_t, WarMark::kEntrySize> Entry(uint32_t key, uint32_t object, uint8_t kind, uint8_t second,
                                               uint8_t alert)
{
    std::array<uint8_t, WarMark::kEntrySize> bytes{};
    std::memcpy(bytes.data(), &key, 4);
    std::memcpy(bytes.data() + 4, &object, 4);
    bytes[8] = kind;
    bytes[9] = second;
    bytes[10] = alert;
    const float x = 1200.5f;
    std::memcpy(bytes.data() + 11, &x, 4);
    return bytes;
}

TEST(WarMarks, AnAlertingMarkBlinksUntilItsEighthStepThenShowsItsCalmSprite)
{
    WarMark mark{.kind = 0, .alert = 1};
    EXPECT_EQ(mark.Sprite(), 1);
    uint32_t now = 1000;
    mark.stepTime = now;
    mark.Step(now + 300);
    EXPECT_EQ(mark.alpha, 255) << "not more than 300 ms";
    std::vector<int> alphas;
    for (int step = 0; step < 8; ++step)
    {
        now += 301;
        mark.Step(now);
        alphas.push_back(mark.alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{128, 255, 128, 255, 128, 255, 128, 255}));
    EXPECT_EQ(mark.alert, 0);
    EXPECT_EQ(mark.Sprite(), 0);
    now += 301;
    mark.Step(now);
    EXPECT_EQ(mark.alpha, 255) << "a calm kind 0 mark keeps its alpha";

    WarMark held{.kind = 1, .secondState = 1};
    EXPECT_EQ(held.Sprite(), 8);
    held.Step(400);
    EXPECT_EQ(held.alpha, 128) << "kind 1 in its second state keeps blinking";
    EXPECT_EQ((WarMark{.kind = 2, .alert = 1}).Sprite(), 3);
    EXPECT_EQ((WarMark{.kind = 3}).Sprite(), -1);
}

class LargeMapWindow : public test::HudTest
{
protected:
    LargeMapWindow()
    {
        savedPaths = GetDataPaths();
        SetDataPaths(test::SampleInstall());
        network.zone.zone = 8;
        network.ownCharacterId = 7;
        creatures.AddCreatureData(7, {200000, 0, 150000});
        creatures.SetControlledCreature(creatures.GetCreature(7));
        SetCreatureMgr(&creatures);
        CNativeEdit::GetInstance().Create(Window(), Device());
        map = std::make_unique<CLargeMapDlg>();
    }
    ~LargeMapWindow() override
    {
        map.reset();
        CNativeEdit::GetInstance().Destroy();
        SetCreatureMgr(nullptr);
        GetDataPaths() = savedPaths;
    }

    DataPaths savedPaths;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    std::unique_ptr<CLargeMapDlg> map;
};

TEST_F(LargeMapWindow, ShowsTheZonePicturesWithThePlayerAndItsParty)
{
    map->ReloadZoneMap();
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        EXPECT_NE(map->GetQuarter(0, quarter).GetTexture(), nullptr) << quarter;
        EXPECT_NE(map->GetQuarter(1, quarter).GetTexture(), nullptr) << quarter;
    }
    game.status.AddPartyMember(9, ZoneWord{8u << 24}, "Friend");
    game.status.FindPartyMember(9)->position = {1500, 0, 2500};
    game.status.AddPartyMember(10, ZoneWord{9u << 24}, "Elsewhere");
    map->Show(true);
    EXPECT_TRUE(map->IsVisible());
    CaptureGUI("large_map_zone8");

    network.zone.zone = 14;
    map->ReloadZoneMap();
    EXPECT_NE(map->GetQuarter(0, 0).GetName().find("Zone8"), std::string::npos) << "zone 14 keeps the pictures";
    map->Show(false);
    map->Show(true);
    EXPECT_FALSE(map->IsVisible()) << "zones 11 and 14 hide the map at once";
}

TEST_F(LargeMapWindow, AWarMarkIsReplacedInPlaceByItsKey)
{
    map->UpdateWarMark(5, Entry(5, 4000, 0, 0, 1));
    map->UpdateWarMark(6, Entry(6, 4001, 1, 1, 0));
    map->UpdateWarMark(5, Entry(5, 4002, 2, 0, 0));
    ASSERT_EQ(map->GetWarMarks().size(), 2u);
    const WarMark& replaced = map->GetWarMarks().at(5);
    EXPECT_EQ(replaced.objectId, 4002u);
    EXPECT_EQ(replaced.kind, 2);
    EXPECT_FLOAT_EQ(replaced.x, 1200.5f);
    EXPECT_EQ(replaced.alpha, 255);
}
} // namespace
