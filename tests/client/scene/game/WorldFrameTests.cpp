#include "client/gamedata/tables/SkillMgr.h"
#include "client/net/ClientSocket.h"
#include "client/ui/hud/HelpDlg.h"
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
} // namespace
