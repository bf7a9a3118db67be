/*
 * Sets up and takes down the state shared by the social handler tests, and turns the chat and
 * message boxes into text that they can compare. Globals are registered in the constructors and
 * cleared in the destructors, so one test leaves nothing for the next.
 */
#include "tests/client/game/handlers/social/SocialTest.h"

#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "tests/support/worldwindow/WorldWindowTest.h"

namespace test
{
CSocialScene::CSocialScene(CGameData& game) : m_game(game)
{
    // The manager is registered first, because `GetGameScene` takes no argument and has to find
    // the scene through it.
    SetSceneMgr(&m_scenes);
    m_scenes.AddScene(std::make_unique<CGameScene>());
    scene = GetGameScene();
    if (scene)
        scene->Create();
    m_game.CreateGameProcess(0);
}

CSocialScene::~CSocialScene()
{
    // Goes in the reverse order of the constructor: the process, then the scene, and the manager
    // last.
    m_game.DestroyGameProcess();
    if (scene)
        scene->Destroy();
    SetSceneMgr(nullptr);
}

SocialTest::SocialTest()
{
    SetSocialRequestState(&social);
    SetCreatureMgr(&creatures);
    network.ownCharacterId = kOwnId;
    game.status.character.profile.name = "Me";
    chat.Show(true);
}

SocialTest::~SocialTest()
{
    // The message box manager outlives the fixture, so boxes still open would show up in the next
    // test.
    CloseBoxes();
    SetCreatureMgr(nullptr);
    SetSocialRequestState(nullptr);
}

Bytes SocialTest::Packet(uint8_t command, const std::string& body, uint16_t error)
{
    return WorldWindowBoxes::Packet(command, body, error);
}

std::vector<std::string> SocialTest::ChatRows() const
{
    std::vector<std::string> rows;
    CGUIListBox& list = chat.GetMessageList();
    for (int i = 0; i < list.GetRowCount(); ++i)
        rows.push_back(*list.GetRowText(i));
    return rows;
}

std::string SocialTest::BoxText() const
{
    std::string text;
    if (const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront())
        for (const std::string& line : box->GetLines())
            text += line;
    return Squeezed(std::move(text));
}

std::string SocialTest::Squeezed(std::string text)
{
    // Spaces and backslashes are removed from both sides of a comparison, so it does not matter
    // where the box broke its lines.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\\'; });
    return text;
}

void SocialTest::CloseBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}
} // namespace test
