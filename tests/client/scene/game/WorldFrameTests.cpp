#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/ui/battleground/BGExchangeDlg.h"
#include "client/ui/battleground/BGResultDlg.h"
#include "client/ui/battleground/BGRoomListDlg.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "tests/client/scene/game/WorldFixture.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
using WorldFrameTest = test::WorldFixture;

TEST_F(WorldFrameTest, FAnswersTheLastWhisperFromTheChatInput)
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

TEST_F(WorldFrameTest, WhileARequestWaitsTheWorldTakesNoKeysButTheHeldItemFollowsTheMouse)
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

TEST_F(WorldFrameTest, TheCursorIsPinnedOnlyWhereTheControlNeedsIt)
{
    AddOwnCreature();
    const auto cursorFreeAfter = [&](std::initializer_list<int> held) {
        SampleInput(300, 200, held);
        int mouseTaken = 0;
        int inputTaken = 0;
        m_process.Update(&mouseTaken, &inputTaken);
        return m_data.input.cursorFree;
    };

    m_data.input.mouseInterface = true;
    EXPECT_EQ(cursorFreeAfter({}), 1);
    EXPECT_EQ(cursorFreeAfter({VK_SPACE}), 0) << "the space bar turns the camera";
    EXPECT_EQ(cursorFreeAfter({VK_MBUTTON}), 0);

    m_data.input.mouseInterface = false;
    EXPECT_EQ(cursorFreeAfter({}), 0);
    EXPECT_EQ(cursorFreeAfter({VK_SHIFT}), 1);
    m_data.input.releasedCursor = 1;
    EXPECT_EQ(cursorFreeAfter({}), 1);
    m_data.input.releasedCursor = 0;
    m_control.freeCamera.on = true;
    m_data.input.releasedCursor = 1;
    EXPECT_EQ(cursorFreeAfter({}), 0) << "a frozen character's camera keeps the cursor";
}

TEST_F(WorldFrameTest, AButtonHeldOverTheInventoryKeepsTheCursorOfKeyboardControlFree)
{
    AddOwnCreature();
    m_data.input.mouseInterface = false;
    // An item is moved in the inventory: the window says so, and the cursor is not pinned meanwhile.
    auto inventory = std::make_unique<CInvenSkillDlg>(0);
    inventory->SetPosition(500, 100);
    inventory->Show(true);
    // Opening the window freed the cursor; Tab takes it back, and only the held button frees it now.
    m_data.input.releasedCursor = 0;
    // Without the game tables the window says that its gestures are missing; an open box would free the cursor.
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    const auto cursorFreeOverInventory = [&](std::initializer_list<int> held) {
        // On the frame, where no control is.
        SampleInput(inventory->GetX() + 4, inventory->GetY() + 4, held);
        const Reported taken = UpdateWindows();
        int mouseTaken = taken.handled ? 1 : 0;
        int inputTaken = 0;
        m_process.Update(&mouseTaken, &inputTaken);
        return m_data.input.cursorFree;
    };
    EXPECT_EQ(cursorFreeOverInventory({}), 0);
    EXPECT_EQ(cursorFreeOverInventory({VK_LBUTTON}), 1);
    cursorFreeOverInventory({});
    EXPECT_EQ(cursorFreeOverInventory({}), 0);
}

TEST_F(WorldFrameTest, TheWindowsThatNeedTheCursorFreeItInKeyboardControlWhileTheyShow)
{
    AddOwnCreature();
    m_scene->CreateInventoryWindows();
    m_data.input.initialControl = false;
    m_data.input.mouseInterface = false;
    const auto cursorFree = [&] {
        // Without the game tables the inventory says that its gestures are missing; an open box frees the cursor.
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        SampleInput(300, 200);
        int mouseTaken = 0;
        int inputTaken = 0;
        m_process.Update(&mouseTaken, &inputTaken);
        return m_data.input.cursorFree;
    };
    for (CGUIWindow* window : m_scene->GetWindows<CInvenSkillDlg, CRespawnAreaDlg>())
    {
        ASSERT_NE(window, nullptr);
        m_data.input.releasedCursor = 0;
        ASSERT_EQ(cursorFree(), 0);
        window->Show(true);
        ASSERT_TRUE(window->IsVisible());
        EXPECT_EQ(cursorFree(), 1);
        window->Show(false);
        EXPECT_EQ(cursorFree(), 0) << "closed, the window gives the cursor back";
    }

    // The inventory gives the cursor back only when no other window that needs it is open.
    CGUIWindow* inventory = m_scene->GetWindow<CInvenSkillDlg>();
    CGUIWindow* info = m_scene->GetWindow<CCharInfoDlg>();
    ASSERT_NE(info, nullptr);
    info->Show(true);
    inventory->Show(true);
    inventory->Show(false);
    EXPECT_EQ(cursorFree(), 1);

    // The battle-ground windows raise the interface mark while they show, and leave the cursor kind normal.
    for (CGUIWindow* window : m_scene->GetWindows<CBGResultDlg, CBGRoomListDlg, CBGExchangeDlg>())
    {
        ASSERT_NE(window, nullptr);
        m_data.input.interfaceMark = 0;
        m_data.cursor.kind = 5;
        window->Show(true);
        EXPECT_EQ(m_data.input.interfaceMark, 1);
        EXPECT_EQ(m_data.cursor.kind, 0);
        window->Show(false);
        EXPECT_EQ(m_data.input.interfaceMark, 0);
    }
}

TEST_F(WorldFrameTest, EscInAFocusedEditNeitherClosesNorSwitches)
{
    AddOwnCreature();
    CGUIWindow* help = m_scene->GetWindow<CHelpDlg>();
    ASSERT_NE(help, nullptr);
    help->Show(true);
    CGUIEdit& input = m_scene->GetChatDlg()->GetInputEdit();
    input.SetFocus();
    input.SetFocusState(true);
    Press({VK_ESCAPE});
    m_process.HandleInterfaceKeys();
    EXPECT_TRUE(help->IsVisible());
    EXPECT_TRUE(m_data.input.mouseInterface);

    // Nor does a move key clear the released cursor of keyboard control while the chat has the keyboard.
    m_data.input.mouseInterface = false;
    m_data.input.releasedCursor = 1;
    Press({'W'});
    m_process.HandleInterfaceKeys();
    EXPECT_EQ(m_data.input.releasedCursor, 1);
    input.SetFocusState(false);
    Press({'D'});
    m_process.HandleInterfaceKeys();
    EXPECT_EQ(m_data.input.releasedCursor, 0);
    EXPECT_FALSE(m_data.input.mouseInterface);
}
} // namespace
