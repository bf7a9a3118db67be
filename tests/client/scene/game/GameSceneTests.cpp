/*
 * Runs the game scene against a test device and a clock moved by hand, and checks its window
 * slots, the hiding and return of the interface, the letterbox and the saved layout. GameSceneTest
 * supplies the clock and draws single frames, while ManagedGameSceneTest puts the scene into a
 * scene manager for the tests that reach it through lookups and the status host. Hiding has two
 * sides: ShowWindows remembers and closes the windows, and the interfaceHidden flag in the game
 * data drives the black bars. The layout tests use the client's real registry key, so they note
 * its values first and put them back at the end.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gamedata/StatusHost.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/inventory/EquipPanels.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "common/base/GameTimers.h"
#include "common/base/ManualClock.h"
#include "common/platform/Registry.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
// Time stands still between calls of Advance, so a test decides exactly how many timer ticks each
// frame sees.
class GameSceneTest : public test::HudTest
{
protected:
    GameSceneTest()
    {
        // The clock is replaced before the timers are registered, so that they start from the
        // manual time and not from the real one.
        m_previousClock = ReplaceClock(&m_clock);
        RegisterGameTimers();
    }
    // The members are destroyed after this body, so the global clock pointer is put back while
    // m_clock still exists.
    ~GameSceneTest() override { ReplaceClock(m_previousClock); }

    /// One frame of the scene's passes after the windows.
    Image DrawWindows(CGameScene& scene)
    {
        // The ticks are taken from the clock once per frame, before drawing, so an Advance made
        // before this call counts for this frame.
        UpdateFrameTimers();
        return RenderFrame([&] {
            // As the GUI's drawing leaves them.
            SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE},
                                       {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                       {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
            scene.RenderWindows(Device());
        });
    }

    CManualClock m_clock;
    CClock* m_previousClock = nullptr;
};

/// The game scene held by a scene manager, as the client holds it, so that the code that looks the scene up finds
/// this one.
class ManagedGameSceneTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // The manager owns the scene, and m_scene is only a pointer into it. As the first scene
        // added, it has index 0, which SetScene takes later.
        m_scenes.AddScene(std::make_unique<CGameScene>());
        m_scene = GetGameScene();
        ASSERT_NE(m_scene, nullptr);
    }

    // Declared before the manager, so the game data outlives the scene, which is destroyed first.
    CGameData m_data;
    CSceneMgr m_scenes;
    CGameScene* m_scene = nullptr;
};

TEST_F(GameSceneTest, EveryWindowSlotStartsEmptyAndEmptySlotsAreSkipped)
{
    // Create is left out on purpose: it is what fills the slots, and here each call has to cope
    // with null pointers.
    CGameScene scene;
    for (CGUIWindow* window : scene.GetSlotWindows())
        EXPECT_EQ(window, nullptr);
    // None of these may touch an empty slot.
    scene.Enter();
    scene.ShowWindows(false);
    scene.ShowWindows(true);
    scene.SetAllWindowsVisible(true);
    scene.Leave();
    CRankingDlg* ranking = scene.CreateInventoryWindows();
    // The ranking window comes back as the return value and is stored in the scene too; both have
    // to be the same object.
    EXPECT_EQ(ranking, scene.GetRankingDlg());
    scene.Destroy();
}

TEST_F(GameSceneTest, HidingTheInterfaceRemembersWhatWasOpen)
{
    CGameScene scene;
    scene.Create();
    CChatDlg* chat = scene.GetChatDlg();
    ASSERT_NE(chat, nullptr);
    // The slot order is fixed: the chat window sits at index 13.
    EXPECT_EQ(scene.GetSlotWindows()[13], chat);
    EXPECT_FALSE(chat->GetInputEdit().HasFocus());

    // Nothing was remembered yet, so nothing opens.
    chat->Show(false);
    scene.ShowWindows(true);
    EXPECT_FALSE(chat->IsVisible());

    // Entering opens the chat window, which gives the following hide something to remember.
    scene.Enter();
    EXPECT_TRUE(chat->IsVisible());
    scene.ShowWindows(false);
    EXPECT_FALSE(chat->IsVisible());
    scene.ShowWindows(true);
    EXPECT_TRUE(chat->IsVisible());

    // A window closed before the interface went stays closed.
    chat->Show(false);
    // Hiding takes a new record each time. If the earlier one were kept, the chat window, open at
    // that time, would come back here.
    scene.ShowWindows(false);
    scene.ShowWindows(true);
    EXPECT_FALSE(chat->IsVisible());
}

TEST_F(GameSceneTest, TheMessageBoxesEndTheHiddenInterfaceThroughTheScene)
{
    CGameData data;
    CGameScene scene;
    scene.Create();
    scene.Enter();
    scene.ShowWindows(false);
    // The flag is set by hand because the hooks read it from the game data; the windows were
    // closed separately by ShowWindows.
    data.display.interfaceHidden = true;

    MessageBoxHooks& hooks = TheMessageBoxHooks();
    EXPECT_TRUE(hooks.isInterfaceHidden());
    // One call does both halves: it clears the flag and reopens the remembered windows.
    hooks.showInterface();
    EXPECT_FALSE(data.display.interfaceHidden);
    EXPECT_FALSE(hooks.isInterfaceHidden());
    EXPECT_TRUE(scene.GetChatDlg()->IsVisible());
}

TEST_F(ManagedGameSceneTest, AClosedMessageBoxHandsTheKeyboardToTheChatLineOnlyInTheWorld)
{
    m_scene->Create();
    CGUIManager& gui = *CGUIManager::GetInstance();
    const CGUIEdit& chatLine = m_scene->GetChatDlg()->GetInputEdit();

    // What a closing box does: it drops the keyboard focus, then asks the game where the keyboard goes.
    const auto closeABox = [&] {
        gui.SetFocus(nullptr);
        TheMessageBoxHooks().restoreInputFocus();
    };

    // Back at the character select the chat window still exists, hidden.
    closeABox();
    EXPECT_EQ(gui.GetFocus(), nullptr);

    // Only now is the game scene the current one; before, it was merely held by the manager.
    m_scenes.SetScene(0);
    closeABox();
    EXPECT_EQ(gui.GetFocus(), &chatLine);
    // The GUI manager's focus and the edit's own are separate: keys are directed to the chat line,
    // but it does not count as being typed in yet.
    EXPECT_FALSE(chatLine.HasFocus());
}

TEST_F(ManagedGameSceneTest, AQuestCutSceneHidesTheInterfaceAndShowsItsMessagesAsPages)
{
    m_scene->Create();
    m_scene->Enter();

    // Two messages give two pages, and the box in front after one update shows the first.
    const std::vector<QuestMessage> messages = {{QuestMessageKind::MessageBox, "The gate opens."},
                                                {QuestMessageKind::MessageBox, "Go in."}};
    GetStatusHost().ShowQuestMessages({messages, 1027, true});
    GetStatusHost().EnterTheaterMode();
    EXPECT_TRUE(m_data.display.interfaceHidden);
    EXPECT_FALSE(m_scene->GetChatDlg()->IsVisible());
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    // The front box is looked up after an update of the manager, both here and after the refusal.
    boxes.Update();
    const CMessageBox* box = boxes.GetFront();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStyle(), 1027u);
    ASSERT_FALSE(box->GetLines().empty());
    EXPECT_EQ(box->GetLines().front(), "The gate opens.");

    // The refusal arrives while the pages are still waiting and has to come to the front before
    // them.
    GetStatusHost().ShowQuestRefusal("Come back stronger.");
    boxes.Update();
    ASSERT_NE(boxes.GetFront(), nullptr);
    EXPECT_EQ(boxes.GetFront()->GetLines().front(), "Come back stronger.");
    // The manager of the boxes is shared by the whole program, so what this test opened is removed
    // for the next one.
    boxes.RemoveAll(false);
}

TEST_F(ManagedGameSceneTest, PuttingOnAGarmentShowsItsLayerInTheEquipmentPanel)
{
    m_scene->CreateInventoryWindows();
    const CHumanEquipPanel* panel = GetInvenSkillDlg()->GetHumanPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetBodyLayer(), 0);
    // The panel is not touched directly: the call goes through the status host, which has to find
    // the inventory windows of the managed scene.
    GetStatusHost().ShowOutfitView(OutfitView::Armour);
    EXPECT_EQ(panel->GetBodyLayer(), 2);
    GetStatusHost().ShowOutfitView(OutfitView::Tunic);
    EXPECT_EQ(panel->GetBodyLayer(), 1);
}

TEST_F(GameSceneTest, TheLetterboxSlidesInWhileTheInterfaceIsHidden)
{
    // The screen of the sample set-up.
    const CRegistryKey key = CreateClientKey();
    const auto width = key.ReadDword("Width");
    const auto height = key.ReadDword("Height");
    // The size has to be stored before Create, from which the scene takes its layout. On 800 x 600
    // the bars are 77 rows high.
    key.WriteDword("Width", 800);
    key.WriteDword("Height", 600);
    // A value that was absent before is deleted again, since writing any number would make it
    // count as stored.
    const auto restore = [&](const char* name, std::optional<uint32_t> value) {
        if (value)
            key.WriteDword(name, *value);
        else
            key.DeleteValue(name);
    };

    CGameData data;
    CGameScene scene;
    scene.Create();
    const GameSceneLayout& layout = scene.GetLayout();
    ASSERT_GT(layout.barHeight, 0);

    data.display.interfaceHidden = true;
    DrawWindows(scene); // starts the bars' timer
    EXPECT_EQ(CGameScene::GetLetterboxOffset(), 0);
    // A frame moves the bars by one step of 4 however many ticks it saw: five frames of three
    // ticks give 20, not 60.
    for (int frame = 0; frame < 5; ++frame)
    {
        m_clock.Advance(20); // three ticks of the 150-per-second timer
        DrawWindows(scene);
    }
    EXPECT_EQ(CGameScene::GetLetterboxOffset(), 20);
    // A frame without a tick leaves the bars where they are.
    DrawWindows(scene);
    EXPECT_EQ(CGameScene::GetLetterboxOffset(), 20);

    // The last step of 4 may pass the bar's height; the next tick settles on it.
    while (CGameScene::GetLetterboxOffset() < layout.barHeight)
    {
        m_clock.Advance(7);
        DrawWindows(scene);
    }
    EXPECT_LE(CGameScene::GetLetterboxOffset(), layout.barHeight + 3);
    m_clock.Advance(7);
    DrawWindows(scene);
    EXPECT_EQ(CGameScene::GetLetterboxOffset(), layout.barHeight);
    // A clear colour other than black shows which pixels the bars leave alone; black is set again
    // after the frame.
    BaseGraphicsLayer::SetClearColor(kCanvas);
    const Image frame = DrawWindows(scene);
    BaseGraphicsLayer::SetClearColor(0xFF000000);
    test::SavePng("game_scene_letterbox", frame);
    // Solid black at the screen's edges, soft towards the middle, the picture between them untouched.
    EXPECT_EQ(frame.At(400, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.At(400, 599) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.At(400, 300), kCanvas);
    const auto barHeight = static_cast<uint32_t>(layout.barHeight);
    EXPECT_NE(frame.At(400, barHeight - 2), kCanvas); // a soft row, partly covering the picture
    // Neither canvas nor black: the row is blended, which relies on the alpha states set in
    // DrawWindows.
    EXPECT_NE(frame.At(400, barHeight - 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.At(400, barHeight + 1), kCanvas);
    EXPECT_EQ(frame.At(400, 599 - barHeight - 1), kCanvas);

    data.display.interfaceHidden = false;
    // The offset is static and outlives this scene, so the bars are also run back to 0 for the
    // tests that follow.
    while (CGameScene::GetLetterboxOffset() > 0)
    {
        m_clock.Advance(7);
        DrawWindows(scene);
    }
    // A step may pass the edge; the next frame settles at 0 and draws nothing.
    DrawWindows(scene);
    EXPECT_EQ(CGameScene::GetLetterboxOffset(), 0);
    restore("Width", width);
    restore("Height", height);
}

TEST_F(GameSceneTest, TheHeadUpLayoutAndWhatWasClosedSurviveARestart)
{
    const CRegistryKey key = CreateClientKey();
    constexpr const char* kValues[] = {"DlgControl", "QuickSlot",   "Status",        "SiegeTime",
                                       "Map",        "MapType",     "Enchant",       "Chat",
                                       "Vertical",   "ChatDlgType", "StatusDlgExLv", "VisibleFlag"};
    // Kept in the order of kValues, so that the same index finds name and value when they are
    // restored.
    std::vector<std::optional<uint32_t>> kept;
    for (const char* name : kValues)
        kept.push_back(key.ReadDword(name));

    CGameData data;
    {
        CGameScene scene;
        scene.Create();
        scene.Enter();
        scene.GetMiniMapDlg()->Show(false);
        scene.GetStatusDlg()->Show(false);
        scene.GetChatDlg()->SetPosition(20, 30);
        scene.SaveWindowPositions();
    }
    // The closed mini map clears 4 and the closed status bar 2, which leaves 25.
    EXPECT_EQ(key.ReadDword("VisibleFlag"), 31u & ~(4u | 2u));

    CGameScene scene;
    scene.Create();
    scene.Enter();
    EXPECT_FALSE(scene.GetMiniMapDlg()->IsVisible());
    // Its bit was saved as closed, yet entering the scene shows the status bar regardless of the
    // mask.
    EXPECT_TRUE(scene.GetStatusDlg()->IsVisible()) << "the status bar always shows";
    EXPECT_EQ(scene.GetChatDlg()->GetX(), 20);
    EXPECT_EQ(scene.GetChatDlg()->GetY(), 30);

    for (size_t i = 0; i < std::size(kValues); ++i)
        if (kept[i])
            key.WriteDword(kValues[i], *kept[i]);
        else
            key.DeleteValue(kValues[i]);
}
} // namespace
