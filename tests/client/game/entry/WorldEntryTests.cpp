/*
 * Plays the way from the character select into the world against the scenario's server, then
 * checks what the player meets there: the welcome, other creatures, play time, both kinds of
 * control, chat, hotkeys, and the state and look of the own character. Each test owns one
 * CScenario, and whatever it changes on the server is changed before the entry, because the entry
 * is when the client reads it. Most tests enter through EnterWithTheFirstCharacter and wait for
 * the loading notice to go before they use mouse or keys. Waiting is done by StepUntil rather than
 * by fixed frame counts wherever an answer or a load is involved.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/PlayTime.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace
{
// The prototype of an item that counts as a bow once it is in the main hand.
constexpr uint16_t kShortBow = 1301;

/// From the character select into the world with the first character.
void EnterWithTheFirstCharacter(test::CScenario& game)
{
    // A failed ASSERT leaves only the function it stands in. That is why this call, and the calls
    // of this helper in the tests, are wrapped: the wrapper carries the failure outwards and stops
    // the caller too.
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    // The slots are filled by the server's answer; an id of 0 means that the first has not
    // arrived.
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    // The next click aims at a fixed pixel, so it has to wait until no box lies over the stage and
    // the camera's flight has come to rest.
    ASSERT_TRUE(game.StepUntil(
        [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));

    // The first character stands in the middle of the stage; a click chooses it, the start button enters with it.
    game.ClickThroughSystem(422, 370);
    EXPECT_EQ(select.selectedSlot, 0);
    // The slot is chosen at once, but the dialog shows the character some frames later, and its
    // name and start button are used only after that.
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    const CCharSelectDlg& dialog = *CCharSelectDlg::GetInstance();
    EXPECT_EQ(dialog.GetValue(CCharSelectDlg::Value::Name), "Rowan");
    game.Click(dialog.Get<CGUIObject>(CCharSelectDlg::Control::Start));

    // The login request has to go out first; the scene changes only afterwards. Two separate waits
    // tell which half failed.
    ASSERT_TRUE(game.WaitForRequest(Command::CharLogin)) << "the game link did not log in";
    ASSERT_TRUE(game.StepUntil([] { return GetSceneMgr().GetCurrentIndex() == CGameScene::kSceneId; }))
        << "the world was not entered";
    // The box put up while the zone loads is still over the world for a moment: it must say what it waits for.
    const CMessageBox* waiting = CMessageBoxMgr::GetInstance().GetFront();
    // The box is looked at straight after the scene has changed, since it closes by itself soon
    // after.
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(waiting->GetLines().size(), 1u);
    EXPECT_FALSE(waiting->GetLines().front().empty());
    EXPECT_EQ(test::CScenario::Network().ownCharacterId, 5001u);
}

// Compares whole lines, not parts of them. Without a scene or a chat it answers false, so it can
// be asked at any moment of the entry.
bool ChatShows(const std::string& line)
{
    const CChatDlg* chat = GetGameScene() ? GetGameScene()->GetChatDlg() : nullptr;
    if (!chat)
        return false;
    const auto& history = chat->GetHistory();
    return std::ranges::any_of(history, [&](const CChatHistoryRecord& record) { return record.text == line; });
}

/// The chat's last line that tells the play time, or nothing.
std::string PlayTimeLine()
{
    const CChatDlg* chat = GetGameScene() ? GetGameScene()->GetChatDlg() : nullptr;
    if (!chat)
        return {};
    const auto& history = chat->GetHistory();
    // The search runs from the newest line backwards, so after a second entry it finds the new
    // line and not the one from the first. Both \"Minutes played: \" and \"Hours played: \"
    // contain the text looked for.
    const auto found = std::find_if(history.rbegin(), history.rend(), [](const CChatHistoryRecord& record) {
        return record.text.find(" played: ") != std::string::npos;
    });
    // The end of the reversed range must not be read, so a history without such a line gives an
    // empty string.
    return found == history.rend() ? std::string() : found->text;
}

TEST(WorldEntry, TheFirstCharacterEntersTheWorldAndSeesTheOtherPlayerAndTheWolves)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    EXPECT_TRUE(ChatShows(TableText(140))) << "the welcome";
    EXPECT_EQ(test::CScenario::Game().characterSelect.step, EntryStep::kInWorld);
    EXPECT_FALSE(CSceneLayer::GetCameraScript()->IsPlaying());
    // The other creatures arrive by their own messages after the entry, so each is waited for. The
    // wolves are checked without stopping, which names every wolf that is missing.
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(6001) != nullptr; }));
    for (const uint32_t wolf : {0x80010001u, 0x80020001u, 0x80030003u})
        EXPECT_TRUE(game.StepUntil([wolf] { return GetCreatureMgr().GetCreature(wolf) != nullptr; }))
            << std::hex << wolf;
    // The notice shown while the world loads goes by itself.
    EXPECT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Step(30);
    game.Capture("world-entry");
}

TEST(WorldEntry, TheNextEntryTellsTheMinutesThatTheCharacterPlayedBefore)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    // The first entry sets the base: no time has been recorded for this character yet.
    EXPECT_EQ(PlayTimeLine(), "Minutes played: 0.");
    // Twenty-five minutes in the world, a minute a frame.
    for (int minute = 0; minute < 25; ++minute)
    {
        // The clock counts milliseconds, so this is one minute; 25 rounds give the 25 that the
        // second entry must tell. A frame after each step lets the game see the time pass in
        // pieces.
        game.Clock().Advance(60'000);
        game.Step();
    }

    // Back to the character select through the system menu's Characters, and in again.
    game.TapKey(VK_F11);
    COptionDlg* options = GetOptionDlg();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return options->IsVisible(); })) << "F11 opened no system menu";
    game.Click(options->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
    // The scene index and the game's phase do not have to change in the same frame, so both are
    // awaited before the next entry starts.
    ASSERT_TRUE(game.StepUntilInLongFrames([] {
        return GetSceneMgr().GetCurrentIndex() == CScene::kCharSelect &&
               test::CScenario::Game().phase == GamePhase::CharacterSelect;
    }));
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    // The chat may still hold the line of the first entry, but the helper takes the newest.
    EXPECT_EQ(PlayTimeLine(), "Minutes played: 25.");
}

TEST(WorldEntry, AnHourFullInTheWorldIsToldOnceInWordsThatFitOneHour)
{
    test::CScenario game;
    // Fifty-nine minutes were played before this entry.
    game.Server().State<standin::PlayTimeState>().played[5001] = 59 * standin::PlayTimeState::kMicrosecondsPerMinute;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    EXPECT_EQ(PlayTimeLine(), "Minutes played: 59.");
    // Goes through the whole history, because a wrong line might be followed by a right one and
    // then be missed by a look at the last line alone.
    const auto wrongCounts = [] {
        const auto& history = GetGameScene()->GetChatDlg()->GetHistory();
        return std::ranges::count_if(
            history, [](const CChatHistoryRecord& record) { return record.text.find("1 hours") != std::string::npos; });
    };
    // A minute a frame, the next hour is full.
    for (int minute = 0; minute < 3; ++minute)
    {
        game.Clock().Advance(60'000);
        game.Step();
    }
    EXPECT_TRUE(game.StepUntil([] { return PlayTimeLine() == "Hours played: 1."; })) << PlayTimeLine();
    EXPECT_EQ(wrongCounts(), 0) << "one hour told as several";
}

TEST(WorldEntry, EscWithNothingOpenSwitchesToKeyboardControlWhichPinsTheCursor)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    // The test starts in mouse control; otherwise the first Esc would switch the other way.
    ASSERT_TRUE(data.input.mouseInterface);

    ASSERT_TRUE(game.PressSystemKeyUntil(VK_ESCAPE, [&] { return !data.input.mouseInterface; }));
    EXPECT_TRUE(ChatShows(TableText(141)));
    // The game data and the control object each hold a flag for the kind of control, with opposite
    // meaning. Both have to change together.
    EXPECT_TRUE(GetCharacterControl().keyboardInterface) << "the control object steers with the keys";
    game.Step(2);
    // Above the quick-slot bar's middle on the 800 x 600 screen, in the crosshair's middle, where keyboard control
    // aims: counted from the client area's corner, below the window's caption.
    POINT cursor{};
    GetCursorPos(&cursor);
    // The system gives the cursor in screen coordinates, so it is turned into the window's own
    // before it is compared: 400 is half of 800, and 250 lies 50 above half of 600.
    ScreenToClient(game.App().GetWindow(), &cursor);
    EXPECT_EQ(cursor.x, 400);
    EXPECT_EQ(cursor.y, 250);

    // Keyboard control aims with a ranged weapon: its crosshair shows above the middle of the screen.
    const auto crosshairPixels = [&](std::string_view picture) {
        // A square of 16 pixels from (392, 242), so that the aiming point (400, 250) is in its
        // middle. Pixels close to white are counted as crosshair.
        return test::CountPixels(test::Crop(game.Capture(picture), 392, 242, 16, 16), 0xFFFFFFFF, 40);
    };
    EXPECT_EQ(crosshairPixels("world-keyboard"), 0u) << "bare hands aim at nothing";
    // The bow is put straight into the client's status, without asking the server. UpdateStatus
    // has to follow, so that what depends on the equipment is worked out again before HoldsBow is
    // asked.
    data.status.SetEquipItem(
        EquipSlot::kMainHand,
        CSlotItem::CreateFromProtoID(kShortBow, ItemPos::Slot(ContainerKind::Equipment, EquipSlot::kMainHand)), false);
    data.status.UpdateStatus();
    ASSERT_TRUE(data.status.HoldsBow());
    game.Step();
    EXPECT_GT(crosshairPixels("world-keyboard-bow"), 10u);

    // The same key must lead back, and the control object's flag has to come back with it.
    EXPECT_TRUE(game.PressSystemKeyUntil(VK_ESCAPE, [&] { return data.input.mouseInterface; }))
        << "Esc with nothing open switches back";
    EXPECT_FALSE(GetCharacterControl().keyboardInterface);
}

// Without a controlled creature this gives the zero point, so it can be called inside a wait
// without a check first.
CVector3 OwnPosition()
{
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    return own ? own->GetPosition() : CVector3{};
}

// An empty text stands for no mini map, so two readings can be compared without checking for the
// window.
std::string MiniMapCoordinates()
{
    const CMiniMapDlg* mini = GetGameScene() ? GetGameScene()->GetMiniMapDlg() : nullptr;
    return mini ? mini->Get<CGUILabel>(CMiniMapDlg::Control::Coordinates).GetText() : std::string();
}

/// On the ground, leaving out the height.
float GroundDistance(const CVector3& a, const CVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(WorldEntry, HoldingWInMouseControlSwitchesToKeyboardControlAndWalksAwayFromTheCamera)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(data.input.mouseInterface);
    game.Step(10);
    game.Capture("walk-keyboard-before");
    // Taken before the key goes down, to compare with the text after the walk.
    const std::string startCoordinates = MiniMapCoordinates();

    game.HoldKey('W');
    ASSERT_TRUE(game.StepUntil([&] { return !data.input.mouseInterface; })) << "a move key switches the interface";
    EXPECT_TRUE(GetCharacterControl().keyboardInterface);
    // The start is read after the switch and not before the key, so that it belongs to the same
    // moment as the camera's eye read next.
    const CVector3 start = OwnPosition();
    // The camera is put behind the character: the character faces along the camera's look on the ground.
    const CVector3 eye = GetCharacterControl().GetCamera().lastEye;
    // The line from the eye to the character, with the height set to 0 and the length to 1, is the
    // direction in which the character should walk.
    const CVector3 look = CVector3{start.x - eye.x, 0, start.z - eye.z}.GetNormalized();

    game.Step(90); // 1.44 s of the test clock
    game.Capture("walk-keyboard-holding-w");
    game.ReleaseKey('W');
    // A few frames pass after the key is let go, so that the end is read when the character has
    // come to rest.
    game.Step(10);
    const CVector3 end = OwnPosition();
    game.Capture("walk-keyboard-after");

    const CVector3 step{end.x - start.x, 0, end.z - start.z};
    const float distance = step.Length();
    // At the sample character's speed the walk covers some hundreds of units; a creep of a few is no walk.
    EXPECT_GT(distance, 200.0f) << "from " << start.x << ", " << start.z << " to " << end.x << ", " << end.z;
    // The check before this one does not stop the test, and a step of length 0 has no direction to
    // compare.
    if (distance > 0)
    {
        // Both vectors have length 1, so the product is the cosine of the angle between them: 0.95
        // allows about 18 degrees.
        EXPECT_GT(Vec3Dot(step.GetNormalized(), look), 0.95f) << "the walk is along the facing direction";
    }
    EXPECT_NE(MiniMapCoordinates(), startCoordinates) << "the mini map's coordinates follow the character";
    // The camera has come along, behind the character.
    const CVector3 newEye = GetCharacterControl().GetCamera().lastEye;
    // The camera must end nearer to the character than it was at the start; one that only kept its
    // distance would fail here.
    EXPECT_LT(GroundDistance(newEye, end), GroundDistance(eye, start));
    EXPECT_GT(Vec3Dot(CVector3{end.x - newEye.x, 0, end.z - newEye.z}.GetNormalized(), look), 0.95f);

    // Let go, the character stays where it stopped.
    game.Step(20);
    // Compared with the place where it stopped, not with the start: a character that still crept
    // on for these 20 frames would show here.
    EXPECT_LT(GroundDistance(OwnPosition(), end), 1.0f);
}

TEST(WorldEntry, AClickOnTheGroundWalksTheCharacterThere)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_TRUE(test::CScenario::Game().input.mouseInterface);
    game.Step(10);

    const CVector3 start = OwnPosition();
    const std::string startCoordinates = MiniMapCoordinates();
    // Below and to the left of the character, on open ground.
    constexpr int kX = 200, kY = 385;
    // The ground under the pixel is worked out before the click, with the scene's own picking, and
    // serves as the goal.
    const CVector3 point = CSceneLayer::PickPosition(kX, kY);
    ASSERT_NE(point.y, CSceneLayer::kNoPosition.y) << "the click finds the ground";
    // The goal has to be far outside the 70 units that count as arrived, or the test would pass
    // without a step.
    ASSERT_GT(GroundDistance(point, start), 300.0f);
    CVector3 onScreen;
    // The point is projected back onto the screen and must land on the pixel it came from, within
    // 2. This keeps a picking error apart from a walking error.
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen(point, onScreen));
    EXPECT_NEAR(onScreen.x, kX, 2.0f) << "the point is under the cursor";
    EXPECT_NEAR(onScreen.y, kY, 2.0f);

    game.ClickThroughSystem(kX, kY);
    game.Step(5);
    game.Capture("walk-mouse-going");
    // Arrival is a radius of 70 around the goal, since the character need not stop on the exact
    // point.
    EXPECT_TRUE(game.StepUntil([&] { return GroundDistance(OwnPosition(), point) <= 70.0f; }))
        << "from " << start.x << ", " << start.z << " towards " << point.x << ", " << point.z << " reached "
        << OwnPosition().x << ", " << OwnPosition().z;
    // Twenty more frames: a character that walks on past the goal would be outside the radius by
    // then.
    game.Step(20);
    game.Capture("walk-mouse-arrived");
    EXPECT_LE(GroundDistance(OwnPosition(), point), 70.0f) << "it stops there";
    EXPECT_NE(MiniMapCoordinates(), startCoordinates);
}

TEST(WorldEntry, ACharacterWithoutANameEntersAsTheTestCharacter)
{
    test::CScenario game;
    // The server is told before the entry to send the character without a name.
    game.Server().State<standin::WorldState>().namelessEntry = true;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    const CCharStatus& status = test::CScenario::Game().status;
    // Only the presence of a name is checked, while level, hit points, first skill and position
    // are checked by value.
    EXPECT_FALSE(status.character.profile.name.empty());
    EXPECT_EQ(status.character.profile.level, 1);
    EXPECT_EQ(status.character.hitPoints, 100);
    // The slot is a pointer, so it has to be there before its prototype is read.
    ASSERT_NE(status.skillSlots[0], nullptr);
    EXPECT_EQ(status.skillSlots[0]->GetProtoID(), 33026);
    TAVCreature* own = GetCreatureMgr().GetCreature(5001);
    ASSERT_NE(own, nullptr);
    // Exact to float rounding: the place is a set value that has passed through no movement.
    EXPECT_FLOAT_EQ(own->GetPosition().x, 268742.625f);
    EXPECT_FLOAT_EQ(own->GetPosition().z, 53045.16f);
}

TEST(WorldEntry, AnAdministratorEntersInTheAdministratorsBodyWithoutWeapons)
{
    test::CScenario game;
    game.Server().State<standin::WorldState>().administratorEntry = true;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    TAVCreature* own = GetCreatureMgr().GetCreature(5001);
    ASSERT_NE(own, nullptr);
    // The body is checked by model name, and below by the motion sheet, which has to be the one
    // for empty hands.
    EXPECT_EQ(own->GetModelName(), "PC_GM.GCMDS");
    EXPECT_EQ(own->marks.administrator, 1);
    ASSERT_NE(own->GetModel(), nullptr);
    EXPECT_STREQ(own->GetModel()->GetMotionSheetName(), "NO_WEAPON");
    // The mark asks for the administrator's model at one entry. It is cleared when used, so that
    // the next character does not get the same body.
    EXPECT_FALSE(test::CScenario::Game().own.adminModel) << "the mark is used once";
}

TEST(WorldEntry, TheCharacterEntersWithItsBarsFullToTheMaximaThatTheClientComputes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    const CharData* own = GetCreatureMgr().GetCharDataMgr().GetCharData(5001);
    ASSERT_NE(own, nullptr);
    // The maxima are 0 until they have been computed. Without this wait, 0 of 0 would pass as full
    // bars.
    ASSERT_TRUE(game.StepUntil([&] { return own->vitals.maxHitPoints != 0; }));
    EXPECT_EQ(own->vitals.hitPoints, own->vitals.maxHitPoints);
    EXPECT_EQ(own->vitals.mana, own->vitals.maxMana);
    const standin::WorldState& world = game.Server().State<standin::WorldState>();
    // The server's idea of the maxima has to agree with the client's, or the bars would stop being
    // full at its next message.
    EXPECT_EQ(world.OwnMaxHitPoints(), own->vitals.maxHitPoints);
    EXPECT_EQ(world.OwnMaxMana(), own->vitals.maxMana);
}

TEST(WorldEntry, ACharacterWithoutHitPointsEntersDead)
{
    test::CScenario game;
    // Zero hit points come from the server with the entry itself; no blow is struck in the world.
    game.Server().State<standin::WorldState>().ownHitPoints = 0;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    const TAVCreature* own = GetCreatureMgr().GetCreature(5001);
    ASSERT_NE(own, nullptr);
    // The death has to show in three places: in the creature's motion, in the flag for world
    // input, and in the hit points of the status.
    EXPECT_TRUE(own->motion.dead);
    EXPECT_EQ(test::CScenario::Game().GetWorldInputFlag(), 0);
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, 0);
}
/// A key pressed and let go as the system sees it: the window gets its key messages and, for a letter, its character.
void PressKey(test::CScenario& game, WORD key)
{
    // First the press, then the release. Frames pass after each, so that the window handles the
    // press before the release is sent.
    for (const DWORD flag : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}})
    {
        INPUT input{.type = INPUT_KEYBOARD};
        input.ki.wVk = key;
        input.ki.dwFlags = flag;
        // The input goes through the system's queue and not to one window, so it takes the way of
        // a real key, including the translation into a character.
        SendInput(1, &input, sizeof(input));
        game.Step(2);
    }
}

/// In the world with the loading notice gone.
void EnterAndSettle(test::CScenario& game)
{
    EnterWithTheFirstCharacter(game);
    // The loading notice has to be gone before keys are sent, so that they reach the world and the
    // chat.
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    ASSERT_NE(GetChatDlg(), nullptr);
}

TEST(WorldEntry, EnterOpensTheChatLineAndEnterSendsTheVeryFirstLine)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
    CChatDlg& chat = *GetChatDlg();
    EXPECT_FALSE(chat.IsInputFocused()) << "the line is closed on entry";

    game.Key(VK_RETURN);
    ASSERT_TRUE(chat.IsInputFocused());
    // The characters are sent to the window one by one as WM_CHAR. SendMessage returns only once
    // each has been handled, so their order is kept; the 1 is the repeat count.
    for (const char c : std::string_view("hello there"))
        SendMessageA(game.App().GetWindow(), WM_CHAR, static_cast<WPARAM>(c), 1);
    game.Step();
    EXPECT_EQ(chat.GetInputEdit().GetText(), "hello there");
    game.Key(VK_RETURN);

    ASSERT_TRUE(game.WaitForRequest(Command::CharChat)) << "the first line was not sent";
    const Bytes body = game.LastRequest().Body();
    // The request's body is binary, so the text is searched for inside it, wherever it stands.
    EXPECT_NE(std::string(body.begin(), body.end()).find("hello there"), std::string::npos);
    // One Enter has four results, checked in turn: the request, the line in the chat with the
    // speaker's name before it, the balloon over the character, and an input line that is closed
    // and empty again.
    EXPECT_TRUE(ChatShows("Rowan : hello there"));
    const CharData* own = GetCreatureMgr().GetCharDataMgr().GetCharData(5001);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->speech, "hello there") << "the balloon";
    EXPECT_FALSE(chat.IsInputFocused()) << "Enter sends the line and closes it";
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");

    // Typing into the closed line, the scenario gives it the keyboard as a window would.
    game.Type(chat.GetInputEdit(), "/s Maren psst");
    game.Key(VK_RETURN);
    // The prefix and the name are taken off the line: the request is a whisper instead of common
    // chat, and only the words after the name are shown as said.
    EXPECT_TRUE(game.WaitForRequest(Command::CharWhisper));
    EXPECT_TRUE(ChatShows("(to. Maren) psst"));
}

TEST(WorldEntry, AnEmoteTypedInTheChatStartsItsSocialActionOnTheOwnCharacter)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
    game.Type(GetChatDlg()->GetInputEdit(), "/wave");
    game.Key(VK_RETURN);
    // An emote goes out as an attack request, the same command that carries a skill.
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the emote did nothing";
    // The second row of the emotes is the social action 0x4002, aimed at the own character.
    const Bytes body = game.LastRequest().Body();
    // Numbers are sent with the lowest byte first, so 0x4002 becomes 02 40.
    const Bytes skill{0x02, 0x40};
    EXPECT_NE(std::search(body.begin(), body.end(), skill.begin(), skill.end()), body.end());
    // The own id 5001 is 0x1389, as four bytes 89 13 00 00.
    const Bytes own{0x89, 0x13, 0x00, 0x00};
    EXPECT_NE(std::search(body.begin(), body.end(), own.begin(), own.end()), body.end());
}

TEST(WorldEntry, AKeyIsAHotkeyWhileTheChatLineIsClosedAndTextWhileItIsOpen)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
    CChatDlg& chat = *GetChatDlg();
    const CGUIWindow* largeMap = GetGameScene()->GetWindow<CLargeMapDlg>();
    const CGUIWindow* help = GetGameScene()->GetWindow<CHelpDlg>();
    ASSERT_NE(largeMap, nullptr);
    ASSERT_NE(help, nullptr);

    // These go through the system's keyboard, because the test is about one key press leading
    // either to a hotkey or to a character.
    PressKey(game, 'M');
    PressKey(game, 'H');
    EXPECT_TRUE(largeMap->IsVisible());
    EXPECT_TRUE(help->IsVisible());
    EXPECT_EQ(chat.GetInputEdit().GetText(), "") << "a hotkey types nothing";
    // The same key closes its window again. This also sets both windows back to hidden, which the
    // part about typing needs as its start.
    PressKey(game, 'M');
    PressKey(game, 'H');
    EXPECT_FALSE(largeMap->IsVisible());
    EXPECT_FALSE(help->IsVisible());

    game.Key(VK_RETURN);
    ASSERT_TRUE(chat.IsInputFocused());
    PressKey(game, 'M');
    PressKey(game, 'H');
    // No Shift is held, so the keys M and H give small letters.
    EXPECT_EQ(chat.GetInputEdit().GetText(), "mh");
    EXPECT_FALSE(largeMap->IsVisible()) << "text typed into the open line fires no hotkey";
    EXPECT_FALSE(help->IsVisible());

    // Sent, the line closes, and the keys are hotkeys again.
    game.Key(VK_RETURN);
    ASSERT_FALSE(chat.IsInputFocused());
    PressKey(game, 'M');
    EXPECT_TRUE(largeMap->IsVisible());
    EXPECT_EQ(chat.GetInputEdit().GetText(), "");
}
} // namespace

TEST(WorldEntry, TheOwnCharacterIsLitNotWashedOutByDaylight)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithTheFirstCharacter(game));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Step(10);
    const CharacterEntry* own =
        CCharacterMgr::GetInstance().PeekEntry(GetCreatureMgr().GetControlledCreature()->GetModel());
    ASSERT_NE(own, nullptr);
    // The crop below begins 12 to the left of and 50 above this point. A smaller value would give
    // a negative corner, which the cast to unsigned would turn into a huge one.
    ASSERT_GE(own->screenX, 12);
    ASSERT_GE(own->screenY, 50);
    const Image frame = game.Capture("own-character-noon");
    // The body between the name plate and the feet: doubled modulation under a light that is too strong drives the
    // skin to white.
    const Image body =
        test::Crop(frame, static_cast<uint32_t>(own->screenX - 12), static_cast<uint32_t>(own->screenY - 50), 24, 40);
    // The crop has 24 x 40 = 960 pixels, and a twentieth of them is 48: a few bright spots are
    // allowed, a white body is not.
    EXPECT_LT(test::CountPixels(body, 0xFFFFFF, 40), body.width * body.height / 20);
}

TEST(WorldEntry, TheOwnChargeAndHidingSwitchTheirScreenEffects)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterAndSettle(game));
    CPostEffect* effects = CSceneLayer::GetPostEffect();
    ASSERT_NE(effects, nullptr);
    TAVCreature* own = GetCreatureMgr().GetCreature(5001);
    ASSERT_TRUE(own && own->GetEffect());
    CCreatureEffect& status = *own->GetEffect();
    // Sets a status on the own character only; the screen effects belong to the player who looks,
    // so another creature's status is not tried here.
    const auto set = [&](uint8_t effect, bool on) { status.SetEnchantEffect(effect, on, true, 1, 1); };

    set(StatusEffect::Charging, true);
    // Each screen effect is checked both on and off, so that a status that ends cannot leave its
    // effect on the screen.
    EXPECT_TRUE(effects->IsEffectOn(ScreenEffect::AfterImage));
    set(StatusEffect::Charging, false);
    EXPECT_FALSE(effects->IsEffectOn(ScreenEffect::AfterImage));
    set(StatusEffect::Concealed, true);
    EXPECT_TRUE(effects->IsEffectOn(ScreenEffect::Negative));
    set(StatusEffect::Concealed, false);
    EXPECT_FALSE(effects->IsEffectOn(ScreenEffect::Negative));

    // A locked switch stays as it is.
    effects->SetLocked(ScreenEffect::AfterImage, true);
    set(StatusEffect::Blaze, true);
    // The switch was locked while off, so a status that starts now must leave it off.
    EXPECT_FALSE(effects->IsEffectOn(ScreenEffect::AfterImage));
    // The lock belongs to the scene's post effect and not to the creature, so it has to be taken
    // off by hand. It is lifted before the status ends.
    effects->SetLocked(ScreenEffect::AfterImage, false);
    set(StatusEffect::Blaze, false);
}
