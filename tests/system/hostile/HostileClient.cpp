#include "tests/system/hostile/HostileClient.h"

#include "client/core/GameData.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "tests/support/main/Supervision.h"
#include "tests/support/windows/CrashReport.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

#include <io.h>

namespace hostile
{
namespace
{
/// Frames that the client may spend outside its place, as on a zone move, before it counts as sent out.
constexpr int kFramesAllowedOut = 900;
/// The packets change what the frames draw, but each frame need not be drawn for that.
constexpr int kDrawEvery = 4;

/// The reports of the last shots, for a crash, which must not allocate.
std::array<std::string, 96> g_recent;
size_t g_nextRecent = 0;

void PrintRecentShots()
{
    static const char kHead[] = "The last shots of the hostile server, oldest first:\n";
    _write(1, kHead, sizeof kHead - 1);
    for (size_t at = 0; at < g_recent.size(); ++at)
    {
        const std::string& report = g_recent[(g_nextRecent + at) % g_recent.size()];
        _write(1, report.data(), static_cast<unsigned>(report.size()));
    }
}
} // namespace

CHostileClient::CHostileClient(Place place) : m_place(place)
{
    g_recent = {};
    g_nextRecent = 0;
    test::SetCrashNote(PrintRecentShots);
    // Any zone number may come in a packet, and a missing file of the zone gets the loaders' box. Other boxes stay the
    // test's failures.
    m_previousBoxHandler = SetSystemBoxHandler([this](const SystemBox& box) {
        if (box.text.find("\\Zone") != std::string::npos)
        {
            ++m_counts.missingZoneFiles;
            return IDOK;
        }
        return m_previousBoxHandler ? m_previousBoxHandler(box) : IDOK;
    });
}

CHostileClient::~CHostileClient()
{
    m_game.reset();
    SetSystemBoxHandler(m_previousBoxHandler);
    test::SetCrashNote(nullptr);
}

bool CHostileClient::Reach()
{
    test::ScenarioOptions options;
    options.server.recordSent = true;
    options.drawEvery = kDrawEvery;
    m_game.reset();
    m_game = std::make_unique<test::CScenario>(options);
    if (m_place == Place::World)
        m_game->ReachWorld();
    else
        m_game->ReachCharacterSelect();
    m_framesOut = 0;
    return !testing::Test::HasFatalFailure() && InPlace();
}

bool CHostileClient::InPlace() const
{
    if (m_game->HasQuit() || !HasSceneMgr())
        return false;
    const GamePhase phase = test::CScenario::Game().phase;
    if (m_place == Place::World)
        return GetSceneMgr().GetCurrentIndex() == CScene::kGame && phase == GamePhase::World;
    return GetSceneMgr().GetCurrentIndex() == CScene::kCharSelect && phase == GamePhase::CharacterSelect;
}

std::string CHostileClient::RecentShots() const
{
    std::string text;
    for (size_t at = 0; at < g_recent.size(); ++at)
        text += g_recent[(g_nextRecent + at) % g_recent.size()];
    return text;
}

void CHostileClient::Fire(const Shot& shot)
{
    g_recent[g_nextRecent] = Describe(m_counts.shots, shot);
    g_nextRecent = (g_nextRecent + 1) % g_recent.size();
    ++m_counts.shots;
    if (shot.isInput)
    {
        ++m_counts.inputs;
        if (InPlace())
            Play(shot.input);
        return;
    }
    m_counts.packets += shot.plain.size();
    const standin::Service service = m_place == Place::World ? standin::Service::Game : standin::Service::Auth;
    standin::CConnection* link = m_game->Server().Client(service);
    if (!link)
        return;
    for (size_t piece = 0; piece < shot.pieces.size(); ++piece)
    {
        if (piece != 0)
            link->Pause(std::chrono::milliseconds(1));
        link->SendBytes(shot.pieces[piece]);
    }
}

void CHostileClient::Play(const InputEvent& input)
{
    const HWND window = m_game->App().GetWindow();
    const LPARAM at = MAKELPARAM(input.x, input.y);
    switch (input.kind)
    {
    case InputEvent::Kind::Click:
        m_game->Click(input.x, input.y);
        break;
    case InputEvent::Kind::RightClick:
        SendMessageA(window, WM_MOUSEMOVE, 0, at);
        SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, at);
        m_game->Step();
        SendMessageA(window, WM_RBUTTONUP, 0, at);
        m_game->Step();
        break;
    case InputEvent::Kind::Drag: {
        const LPARAM to = MAKELPARAM(input.toX, input.toY);
        SendMessageA(window, WM_MOUSEMOVE, 0, at);
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_game->Step();
        SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, to);
        m_game->Step();
        SendMessageA(window, WM_LBUTTONUP, 0, to);
        m_game->Step();
        break;
    }
    case InputEvent::Kind::Key:
        if (input.key == VK_RETURN)
        {
            m_game->Key(VK_RETURN);
            break;
        }
        m_game->HoldKey(input.key);
        m_game->Step();
        m_game->ReleaseKey(input.key);
        m_game->Step();
        break;
    case InputEvent::Kind::Text:
        m_game->Key(VK_RETURN);
        for (const char c : input.text)
            SendMessageA(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        m_game->Key(VK_RETURN);
        break;
    }
}

bool CHostileClient::Step()
{
    test::RestartTestTimeout();
    m_game->Step();
    ++m_counts.frames;
    if (InPlace())
    {
        m_framesOut = 0;
        return true;
    }
    if (!m_game->HasQuit() && ++m_framesOut < kFramesAllowedOut)
        return true;
    ++(m_game->HasQuit() ? m_counts.quits : m_counts.staysOut);
    const std::string& last = g_recent[(g_nextRecent + g_recent.size() - 1) % g_recent.size()];
    m_counts.exits.push_back(last.substr(0, last.find('\n')));
    return Reach();
}
} // namespace hostile
