#include "tests/client/ui/community/CommunityTest.h"

#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"

#include <utility>

namespace test
{
CommunityTest::CommunityTest() : server(LoopbackAddress()), socket(CClientSocket::CreateInstance())
{
    SetGameData(&game);
    SetNetworkData(&network);
    SetCreatureMgr(&creatures);
    network.ownCharacterId = kOwnId;
    game.status.character.profile.name = "Me";
    game.status.character.profile.classId = 1;
    EXPECT_TRUE(OpenQuietGameLink(socket));
}

CommunityTest::~CommunityTest()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    CClientSocket::DestroyInstance();
    SetCreatureMgr(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

FriendRecord CommunityTest::Contact(CreatureId id, std::string_view name, uint32_t presence, uint32_t flags)
{
    return {.id = id, .flags = flags, .name = std::string(name), .classId = 2, .level = 7, .presence = presence};
}

std::string CommunityTest::BoxText()
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box)
        return {};
    std::string text;
    for (const std::string& line : box->GetLines())
        text += line;
    return Squeezed(text);
}

std::string CommunityTest::Squeezed(std::string_view text)
{
    std::string squeezed(text);
    std::erase(squeezed, ' ');
    return squeezed;
}

void CommunityTest::Answer(int32_t answer)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->answer, nullptr);
    int32_t* out = std::exchange(box->answer, nullptr);
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    *out = answer;
}

std::string CommunityTest::LastChat() const
{
    const auto& history = chat.GetHistory();
    return history.empty() ? std::string() : std::string(history.back().text);
}

std::vector<standin::Request> CommunityTest::Sent(Command command) const
{
    FlushGameLink(server);
    return server.Requests(command);
}
} // namespace test
