#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/notice/NoticeMgr.h"
#include "common/base/File.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"

namespace
{

constexpr uint8_t kWarState = 176;
constexpr uint8_t kWarMessage = 211;

/// The sample texts, a chat window and the notices, in the siege zone 16 of an account with every war feature.
class WarState : public test::ChatTest
{
protected:
    WarState()
    {
        SetGameData(&game);
        SetNetworkData(&network);
        const std::string install = test::SampleInstall();
        EXPECT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
        network.zone.zone = 16;
        game.account.nation = 1;
    }

    ~WarState() override
    {
        CWarState::DestroyInstance();
        CNoticeMgr::DestroyInstance();
        CRelationRules::DestroyInstance();
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    static Bytes Packet(uint8_t command, const std::string& body)
    {
        Bytes packet = test::Hex("FF 00 0000 00*8 " + body);
        packet[1] = command;
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
        return packet;
    }

    std::vector<std::string> Notice() const
    {
        std::vector<std::string> lines;
        uint32_t colour = 0;
        CNoticeMgr::GetInstance().GetFrontPage(lines, colour);
        return lines;
    }

    CGameData game;
    CNetworkData network{1, ServerType::Normal, "test"};
    CManualClock clock;
    CGameEventHandler link;
};

TEST_F(WarState, ASiegeInItsSecondStateAnnouncesItsMinutes)
{
    // Mode 2; the siege (kind 2) present in state 2 with 600 seconds.
    ParseCharWarState(link, Packet(kWarState, "02 00 0000  00*10  01 02 00000000 58020000  00*30"));
    EXPECT_EQ(CWarState::GetInstance().GetWars()[1].state, 2);
    EXPECT_EQ(CWarState::GetInstance().GetWars()[1].value, 600000u);
    const std::vector<std::string> notice = Notice();
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(notice[0].substr(0, 30), "The siege begins in 10 minutes");
    EXPECT_NE(notice[0].find("(gates close in 0, muster in 10)"), std::string::npos) << notice[0];
    EXPECT_EQ(CRelationRules::GetInstance().GetMode(), RelationMode::Frontier);

    // Announced five minutes before: the gates have closed, they do not close in four billion minutes.
    CNoticeMgr::DestroyInstance();
    ParseCharWarState(link, Packet(kWarState, "02 00 0000  00*10  01 02 00000000 2C010000  00*30"));
    const std::vector<std::string> late = Notice();
    ASSERT_FALSE(late.empty());
    EXPECT_NE(late[0].find("(gates close in 0, muster in 5)"), std::string::npos) << late[0];
}

TEST_F(WarState, ModeFourStoresButAnnouncesNothingAndModeThreeStoresNothing)
{
    ParseCharWarState(link, Packet(kWarState, "04 00 0000  00*10  01 05 00000000 58020000  00*30"));
    EXPECT_EQ(CWarState::GetInstance().GetWars()[1].state, 5);
    EXPECT_EQ(CNoticeMgr::GetInstance().GetPageCount(), 0u);
    // In the siege state, zone 16 fights as a battle ground.
    EXPECT_EQ(CRelationRules::GetInstance().GetMode(), RelationMode::BattleGround);

    ParseCharWarState(link, Packet(kWarState, "03 00 0000  00*10  01 01 00000000 58020000  00*30"));
    EXPECT_EQ(CWarState::GetInstance().GetWars()[1].state, 5);
}

TEST_F(WarState, WarMessagesOfOneSlotAreTenSecondsApartAndAnUnknownOneEndsThePacket)
{
    // Statue messages 4002 (nation 1) twice, with a message for nation 2 (shown in its own slot: 0 is everyone's)
    // in between.
    const std::string first = "01000000 A20F0000 01 00 01 00*12 ";
    const std::string other = "02000000 A40F0000 00 00 01 00*12 ";
    ParseCharWarState(link, Packet(kWarState, "00"));
    ParseCharWarMessage(link, Packet(kWarMessage, "0000 0000 03000000 " + first + other + first));
    EXPECT_EQ(Rows().size(), 2u);
    clock.Advance(10001);
    // An unknown identifier ends the packet: the other slot's line after it, due by now, is not shown.
    ParseCharWarMessage(link, Packet(kWarMessage, "0000 0000 02000000 01000000 01000000 01 00 01 00*12 " + other));
    EXPECT_EQ(Rows().size(), 2u);
}

} // namespace

namespace
{

constexpr uint8_t kWorldWeaponInfo = 187;

/// Names N1 "Ann", N2 "Bo", guild "Oaks", camp 9, then the zone, kind and the rest.
std::string WorldWeaponInfo(const std::string& zoneKindAndRest)
{
    return "'Ann' 00*13 'Bo' 00*14 'Oaks' 00*7 09000000 00*4 " + zoneKindAndRest;
}

TEST_F(WarState, WorldWeaponNoticesNameTheirZoneAndUnknownVariantsSayNothing)
{
    // Kind 14 in zone 8: the camp line with the zone's name.
    ParseCharWorldWeaponInfo(link, Packet(kWorldWeaponInfo, WorldWeaponInfo("08 0E 00 00 00 00 00000000 00000000 00")));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_NE(Rows()[0].find("The camp in Old Keep is under attack!"), std::string::npos) << Rows()[0];
    // Kind 9 with variant 4, and an unknown kind, add nothing; a zone above 18 is "None".
    ParseCharWorldWeaponInfo(link, Packet(kWorldWeaponInfo, WorldWeaponInfo("08 09 00 00 04 00 00000000 00000000 00")));
    ParseCharWorldWeaponInfo(link, Packet(kWorldWeaponInfo, WorldWeaponInfo("08 63 00 00 00 00 00000000 00000000 00")));
    ParseCharWorldWeaponInfo(link, Packet(kWorldWeaponInfo, WorldWeaponInfo("20 09 00 00 03 00 00000000 00000000 00")));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_NE(Rows()[1].find("The world weapon in None is complete."), std::string::npos) << Rows()[1];
}

} // namespace
