#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/net/ClientSocket.h"
#include "client/scene/SceneMgr.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/gui/GUIDriver.h"
#include "tests/support/gui/SampleTexts.h"
#include "tools/standin/Server.h"

#include <functional>
#include <string>
#include <vector>

namespace test
{
/// The real device on an 800 x 600 screen, the font library, the sample install's sheets and text table, the GUI
/// behind a window that takes the player's messages, an installed game state, network data and scene manager, and
/// a connection object whose authentication link reaches a stand-in server. A text number without a text fails.
class SceneTest : public GraphicsTest
{
protected:
    SceneTest();
    ~SceneTest() override;

    /// A frame of the GUI's forms.
    Image DrawGUI();
    /// Saves the picture as build/captures/<name>.png too.
    Image Capture(std::string_view name, const Image& picture);

    /// Opens the authentication link to the stand-in; its replies are kept, whole, in `replies`.
    void OpenAuthLink();
    /// Pumps until a reply of that command has come, and gives the newest.
    Bytes WaitForReply(Command command);
    /// Pumps the connection until the condition holds.
    bool PumpUntil(const std::function<bool()>& condition);

    /// The lines of the front message box, empty when none is shown.
    std::vector<std::string> FrontBoxLines() const;
    /// True when the front box shows that table text.
    bool FrontBoxShows(int text) const;

    /// Before the GUI and the scenes, so that it ends after them: the windows' texts give their textures back to it.
    CSampleTexts texts;
    CGUIDriver gui;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CSceneMgr scenes;
    std::vector<Bytes> replies;
    standin::CServer server;
    CClientSocket& socket;
};
} // namespace test
