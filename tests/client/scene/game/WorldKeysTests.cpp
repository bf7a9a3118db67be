#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "tests/client/scene/game/WorldFixture.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
using WorldKeysTest = test::WorldFixture;

TEST_F(WorldKeysTest, AMacroDuringTheCooldownSaysHowLongToWait)
{
    m_data.countdowns.macro = 3500;
    Press({VK_NUMPAD1});
    m_process.HandleMacroKeys();
    EXPECT_EQ(LastChatLine().text, FormatTableText(950, 3));
    EXPECT_EQ(m_data.countdowns.macro, 3500) << "nothing is sent and the cooldown runs on";

    m_data.countdowns.macro = 800;
    Press({VK_NUMPAD9});
    m_process.HandleMacroKeys();
    EXPECT_EQ(LastChatLine().text, TableText(951));

    // A key held since the last frame is no new press.
    const size_t lines = m_scene->GetChatDlg()->GetHistory().size();
    SampleInput(0, 0, {VK_NUMPAD9});
    m_process.HandleMacroKeys();
    EXPECT_EQ(m_scene->GetChatDlg()->GetHistory().size(), lines);
}

TEST_F(WorldKeysTest, EscClosesWindowsFirstAndThenSwitchesTheInterface)
{
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    m_data.input.mouseInterface = true;
    help->Show(true);

    // Without an own creature Esc does nothing at all.
    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());

    AddOwnCreature();
    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_FALSE(help->IsVisible());
    EXPECT_TRUE(m_data.input.mouseInterface) << "the first Esc only closes";

    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_FALSE(m_data.input.mouseInterface);
    EXPECT_EQ(m_data.input.cursorFree, 0);
    EXPECT_EQ(LastChatLine().text, TableText(141));

    // In keyboard control a move key neither closes nor switches.
    help->Show(true);
    Press({'W'});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());
    EXPECT_FALSE(m_data.input.mouseInterface);
}

TEST_F(WorldKeysTest, AMoveKeyInMouseControlSwitchesWithoutClosing)
{
    AddOwnCreature();
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    m_data.input.mouseInterface = true;
    help->Show(true);
    Press({'W'});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());
    EXPECT_FALSE(m_data.input.mouseInterface);
}

TEST_F(WorldKeysTest, TheHelpKeyTogglesItsWindowUnlessTheChatHasTheKeyboard)
{
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(help->IsVisible());
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(help->IsVisible()) << "the hot keys need the own creature";

    AddOwnCreature();
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_TRUE(help->IsVisible());
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(help->IsVisible());

    CGUIEdit& input = m_scene->GetChatDlg()->GetInputEdit();
    input.SetFocus();
    input.SetFocusState(true);
    Press({'H'});
    m_process.HandleHotkeys();
    EXPECT_FALSE(help->IsVisible());
}

TEST_F(WorldKeysTest, FAnswersTheLastWhisperFromTheChatInput)
{
    CGUIEdit& input = m_scene->GetChatDlg()->GetInputEdit();
    Press({'F'});
    m_process.HandleWhisperReplyKey();
    EXPECT_EQ(input.GetText(), "") << "nobody has whispered yet";
    EXPECT_FALSE(input.HasFocus());

    m_social.whisperReplyName = "Maren";
    Press({'F'});
    m_process.HandleWhisperReplyKey();
    EXPECT_EQ(input.GetText(), "/s Maren ");
    EXPECT_TRUE(input.HasFocus());
    EXPECT_EQ(m_social.whisperTarget, "Maren");

    // Typing on in the chat input is no second reply.
    Press({'F'});
    m_process.HandleWhisperReplyKey();
    EXPECT_EQ(input.GetText(), "/s Maren ");
}

TEST_F(WorldKeysTest, WhileARequestWaitsTheWorldTakesNoKeysButTheHeldItemFollowsTheMouse)
{
    AddOwnCreature();
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    const sample::CGameTableSet tables("skill 0x8102 \"Power Strike\" type=instant target=1\n");
    CSkillMgr::GetInstance().SetSkills(sample::TableContents(tables.skills));
    m_data.SetPickedItem(CSlotItem::CreateSkill(0x8102, {0, 1}, ContainerKind::SkillList, 0), false);
    ASSERT_NE(m_data.GetPickedItem(), nullptr);
    CClientSocket& socket = CClientSocket::CreateInstance();
    const auto frame = [&](std::initializer_list<int> keys) {
        SampleInput(120, 80);
        SampleInput(123, 45, keys);
        int mouseTaken = 0;
        int inputTaken = 0;
        m_process.Update(&mouseTaken, &inputTaken);
    };

    socket.SetStatus(ClientStatus::MoveItem);
    frame({'H'});
    EXPECT_FALSE(help->IsVisible());
    EXPECT_EQ(m_data.GetPickedItem()->x, 123);
    EXPECT_EQ(m_data.GetPickedItem()->y, 45);

    socket.SetStatus(ClientStatus::Idle);
    frame({'H'});
    EXPECT_TRUE(help->IsVisible());
    m_data.SetPickedItem(nullptr, false);
    CClientSocket::DestroyInstance();
}
} // namespace
