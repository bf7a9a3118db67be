#include "tests/client/scene/startup/SceneTest.h"

#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/Command.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
/// Takes the authentication slot as the game's own link does, and releases each reply's command.
class CAuthSlotLink : public CServerLink
{
public:
    explicit CAuthSlotLink(std::vector<Bytes>& replies) : m_replies(replies) {}

    bool OnOpen(int) override
    {
        CClientSocket::GetInstance()->SetHandler(*this, LinkSlot::Auth);
        return true;
    }

    bool OnDispatch(ByteView packet, const PeerAddress&) override
    {
        CClientSocket::ReleaseCommand(Command{packet[1]});
        m_replies.push_back(ToBytes(packet));
        return true;
    }

    void OnClose() override { CClientSocket::GetInstance()->ClearHandler(*this, LinkSlot::Auth); }

private:
    std::vector<Bytes>& m_replies;
};
} // namespace

SceneTest::SceneTest()
    : GraphicsTest({.width = 800, .height = 600}), server(LoopbackAddress()), socket(CClientSocket::CreateInstance())
{
    EXPECT_TRUE(texts.Ready());
    SetMissingTextHandler([](int number) { ADD_FAILURE() << "text " << number << " has no text"; });
    CMessageBoxMgr::GetInstance().LoadSkin();
    SetSceneMgr(&scenes);
}

SceneTest::~SceneTest()
{
    // This runs in the destructor's body, while the fixture's texts, GUI and scenes still exist;
    // members are destroyed only after it.
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    CMessageBoxMgr::GetInstance().Update();
    CClientSocket::DestroyInstance();
    SetMissingTextHandler(nullptr);
}

Image SceneTest::DrawGUI()
{
    return RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}});
        CGUIManager::GetInstance()->Render();
    });
}

Image SceneTest::Capture(std::string_view name, const Image& picture)
{
    SavePng(name, picture);
    return picture;
}

void SceneTest::OpenAuthLink()
{
    ASSERT_TRUE(socket.Connect(LoopbackAddress().c_str(), PortOf(standin::Service::Auth),
                               std::make_unique<CAuthSlotLink>(replies)));
    ASSERT_TRUE(PumpUntil([&] { return socket.GetHandler(LinkSlot::Auth) != nullptr; }));
    server.WaitForClient(standin::Service::Auth);
}

// A stored reply of the same command ends the wait at once, so clear `replies` before repeating a
// request.
Bytes SceneTest::WaitForReply(Command command)
{
    const auto find = [&] {
        // The search runs backwards to find the newest. A match has at least two bytes, so empty
        // Bytes can mean that none was found.
        for (auto reply = replies.rbegin(); reply != replies.rend(); ++reply)
            if (reply->size() > 1 && Command{(*reply)[1]} == command)
                return *reply;
        return Bytes{};
    };
    EXPECT_TRUE(PumpUntil([&] { return !find().empty(); })) << static_cast<int>(command);
    return find();
}

bool SceneTest::PumpUntil(const std::function<bool()>& condition)
{
    return WaitUntil([&] {
        socket.Update();
        return condition();
    });
}

std::vector<std::string> SceneTest::FrontBoxLines() const
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    return box ? box->GetLines() : std::vector<std::string>{};
}

bool SceneTest::FrontBoxShows(int text) const
{
    std::string shown;
    for (const std::string& line : FrontBoxLines())
        shown += line;
    // The box breaks its text into lines, so both sides are compared without spaces, and the table
    // text without backslashes: "No", "entry" matches "No entry". An absent box never matches,
    // even for an empty text.
    std::string wanted = TableText(text);
    std::erase(wanted, '\\');
    std::erase(wanted, ' ');
    std::erase(shown, ' ');
    return !shown.empty() && shown == wanted;
}
} // namespace test
