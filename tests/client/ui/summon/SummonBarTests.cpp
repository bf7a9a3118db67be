/*
 * Presses Shift with a digit on the summon bar and reads back the orders that reach a test server
 * over the game link. Press simulates the frames of a key stroke, and Orders flushes the link and
 * decodes the requests received so far. The game data, network data and character control are
 * fixture members published through global pointers, which are set before the bar is shown and
 * cleared before the members die.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/control/CharacterControl.h"
#include "client/net/ClientSocket.h"
#include "client/ui/summon/NumberedListDlg.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

namespace
{
constexpr CreatureId kOwnId = 0x42;

/// The summon bar against a stand-in that takes its orders.
class SummonBar : public test::HudTest
{
protected:
    SummonBar()
    {
        network.ownCharacterId = kOwnId;
        SetGameData(&game);
        SetNetworkData(&network);
        SetCharacterControl(&control);
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
        bar.Show(true);
    }
    // The socket goes first, then the global pointers, all while the members they refer to still
    // exist.
    ~SummonBar() override
    {
        CClientSocket::DestroyInstance();
        SetCharacterControl(nullptr);
        SetNetworkData(nullptr);
        SetGameData(nullptr);
    }

    /// Shift and the digit held for a frame, then both let go.
    void Press(char digit)
    {
        SampleInput(5, 5, {VK_SHIFT, digit});
        UpdateWindows();
        // This frame keeps Shift down and drops the digit, so the next Press of the same digit is
        // a new stroke.
        SampleInput(5, 5, {VK_SHIFT});
        UpdateWindows();
    }

    std::vector<int> Orders()
    {
        test::FlushGameLink(server);
        std::vector<int> orders;
        for (const standin::Request& request : server.Requests(Command::CharSkillEffectInfo))
        {
            CByteReader in = request.Reader();
            // The fields are read in the order they were sent: own id, a zero, then the order
            // byte.
            EXPECT_EQ(in.U32(), kOwnId);
            EXPECT_EQ(in.U32(), 0u);
            orders.push_back(in.U8());
        }
        return orders;
    }

    standin::CServer server{test::LoopbackAddress()};
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCharacterControl control;
    CClientSocket& socket = CClientSocket::CreateInstance();
    CNumberedListDlg bar;
};

TEST_F(SummonBar, WithoutASummonTheKeysOrderNothing)
{
    for (const char digit : {'1', '2', '3', '4'})
        Press(digit);
    EXPECT_TRUE(Orders().empty());
    EXPECT_FALSE(game.own.summonMode);
}

TEST_F(SummonBar, TheKeysOrderTheSummonAndTheModeOrderFollowsItsMode)
{
    game.own.summonId = 0x80030001;
    Press('2');
    Press('3');
    game.own.summonGuard = true; // reply 3
    Press('3');
    Press('4');
    // Key 2 sends 1 and key 4 sends 2. Key 3 sends 3 while the guard flag is off and 4 once it is
    // on.
    EXPECT_EQ(Orders(), (std::vector<int>{1, 3, 4, 2}));

    // Holding the keys orders once.
    for (int frame = 0; frame < 3; ++frame)
    {
        SampleInput(5, 5, {VK_SHIFT, '2'});
        UpdateWindows();
    }
    // The list keeps the four earlier orders, so three held frames have added just one.
    EXPECT_EQ(Orders().size(), 5u);
}

TEST_F(SummonBar, TheTargetModeFlipsAndAnyOrderEndsIt)
{
    game.own.summonId = 0x80030001;
    Press('1');
    EXPECT_TRUE(control.status.skillEffectTargetMode);
    Press('1');
    EXPECT_FALSE(control.status.skillEffectTargetMode);
    // Turns the mode on once more, so that it is key 4 that ends it.
    Press('1');
    Press('4');
    EXPECT_FALSE(control.status.skillEffectTargetMode);
    EXPECT_FALSE(game.own.summonMode);
}
} // namespace
