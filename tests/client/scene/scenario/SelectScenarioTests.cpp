#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/core/TransformNode.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/Scene.h"
#include "common/base/ByteReader.h"
#include "common/base/Clock.h"
#include "tests/client/scene/scenario/ScenarioSteps.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Connection.h"
#include "tools/standin/Responders.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using test::CurrentScene;

// The client runs once per test program, so one scenario goes from the start to the character select.
TEST(SelectScenario, TheSplashFadesInAndTheAccountsCharactersStandInTheBackdrop)
{
    // Start-up's own notices (the machine check) are not what this scenario looks at.
    test::CObservedBoxes systemBoxes;
    test::CScenario game;
    test::SkipServerChoice(game);
    ASSERT_EQ(game.Start(), StartFailure::None);
    ASSERT_EQ(CurrentScene(), CScene::kSplash);
    int frames = 0;
    while (CurrentScene() == CScene::kSplash && frames < 100)
    {
        game.Step();
        ++frames;
    }
    // 16-millisecond frames: the level passes 200 in the 26th, and the next frame's update switches.
    EXPECT_GE(frames * 16, 400);
    EXPECT_LE(frames * 16, 400 + 3 * 16);
    ASSERT_EQ(CurrentScene(), CScene::kLogin);

    ASSERT_TRUE(game.StepUntil([] { return CClientSocket::GetInstance()->GetHandler(LinkSlot::Auth) != nullptr; }));
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin));
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kCharSelect; }));
    game.Step(20);
    game.Capture("scenario-character-select");
    // The characters face the overview camera: a character's right hand is on the viewer's left.
    const CY3DGeneralChrModel* rowan = GetCreatureMgr().GetCreature(5001)->GetModel();
    ASSERT_NE(rowan, nullptr);
    const CVector3 across =
        rowan->GetBoneTransform("R_HAND")->worldPosition - rowan->GetBoneTransform("L_HAND")->worldPosition;
    const CVector3 look = CVector3{138647.33f, 0, 144922.91f} - CVector3{138646.98f, 0, 144921.97f};
    EXPECT_LT(across.x * look.z - across.z * look.x, 0.0f) << "the character turns its back to the camera";

    CCreatureManager& creatures = GetCreatureMgr();
    EXPECT_NE(creatures.GetCreature(5001), nullptr);
    EXPECT_NE(creatures.GetCreature(5002), nullptr);
    for (const uint32_t slot : {1u, 2u, 4u})
        EXPECT_NE(creatures.GetCreature(0xC0000000 + slot), nullptr) << slot;
    EXPECT_EQ(test::CScenario::Game().characterSelect.step, 0);
    EXPECT_TRUE(CCharSelectDlg::GetInstance()->IsVisible());

    // An empty slot opens the creation, whose preview is the slot's own figure.
    // The placeholder of slot 1 stands left of the first character; a click flies the camera to it and opens the
    // creation a second later.
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    // The panel describes the character under the pointer, and an empty place as nothing, there and while a
    // character is made in it.
    const CCharSelectDlg* panel = CCharSelectDlg::GetInstance();
    const auto describes = [&](const std::string& name, const std::string& level) {
        EXPECT_EQ(panel->GetValue(CCharSelectDlg::Value::Name), name);
        EXPECT_EQ(panel->GetValue(CCharSelectDlg::Value::Level), level);
        for (const auto value :
             {CCharSelectDlg::Value::Class, CCharSelectDlg::Value::Count, CCharSelectDlg::Value::Nation})
            EXPECT_EQ(panel->GetValue(value) == " ", name == " ") << panel->GetValue(value);
    };
    game.PointThroughSystem(422, 370);
    game.Step(2);
    describes("Rowan", "12");
    game.PointThroughSystem(245, 340);
    game.Step(2);
    describes(" ", " ");
    game.ClickThroughSystem(245, 340);
    EXPECT_EQ(select.selectedSlot, 1);
    ASSERT_TRUE(
        game.StepUntil([] { return CCharCreateDlg::GetInstance() && CCharCreateDlg::GetInstance()->IsVisible(); }));
    CCharCreateDlg* create = CCharCreateDlg::GetInstance();
    EXPECT_EQ(select.step, 2);
    describes(" ", " ");
    TAVCreature* figure = creatures.GetCreatureBySerial(1);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetModelName(), "PC_MAN.GCMDS");
    const int left = create->GetX();
    const int top = create->GetY();
    game.Click(left + 197 + 6, top + 115 + 6);
    EXPECT_EQ(create->GetHair(), 3);
    EXPECT_EQ(figure->GetHairName(), "HAIR03");
    game.Click(left + 197 + 6, top + 85 + 6);
    EXPECT_EQ(create->GetSex(), 2);
    EXPECT_EQ(create->GetHair(), 4) << "the sex switch steps the hair once more";
    EXPECT_EQ(figure->GetModelName(), "PC_WOMAN.GCMDS");
    // A female's seventh hair style has no male counterpart: the switch wraps to the first.
    for (int style = 0; style < 3; ++style)
        game.Click(left + 197 + 6, top + 115 + 6);
    EXPECT_EQ(create->GetHair(), 7);
    game.Click(left + 108 + 6, top + 85 + 6);
    EXPECT_EQ(create->GetSex(), 1);
    EXPECT_EQ(create->GetHair(), 1);
    EXPECT_EQ(figure->GetModelName(), "PC_MAN.GCMDS");
    game.Click(left + 108 + 6, top + 85 + 6);
    EXPECT_EQ(create->GetSex(), 2);
    EXPECT_EQ(create->GetHair(), 2);
    EXPECT_EQ(figure->GetHairName(), "HAIR02");
    game.Click(left + 197 + 6, top + 205 + 6);
    EXPECT_EQ(create->GetClass(), 2);
    // Face and clothes step both ways.
    game.Click(left + 108 + 6, top + 145 + 6);
    EXPECT_EQ(figure->GetFaceName(), "FACE07");
    game.Click(left + 197 + 6, top + 145 + 6);
    EXPECT_EQ(create->GetFace(), 1);
    EXPECT_EQ(figure->GetFaceName(), "FACE01");
    game.Click(left + 108 + 6, top + 175 + 6);
    EXPECT_EQ(create->GetBody(), 4);
    game.Click(left + 197 + 6, top + 175 + 6);
    EXPECT_EQ(create->GetBody(), 0);
    game.Capture("scenario-creation");
    // The creation's hints are tooltips: the pointer resting on a button shows its box.
    game.PointThroughSystem(left + 184 + 30, top + 494 + 12);
    game.Step(2);
    ASSERT_NE(CurrentTooltip().Get(), nullptr);
    EXPECT_EQ(CurrentTooltip()->GetLines(), std::vector<std::string>{TableText(1887)});
    game.Capture("scenario-creation-tooltip");

    game.Type(create->Get<CGUIEdit>(CCharCreateDlg::Control::Name), "Abc");
    game.Click(left + 111 + 30, top + 494 + 12);
    game.Step();
    ASSERT_NE(CMessageBoxMgr::GetInstance().GetFront(), nullptr);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetFront()->GetLines().front(), TableText(111));
    // The refusal leaves the name as it was, for the player to mend.
    EXPECT_EQ(create->Get<CGUIEdit>(CCharCreateDlg::Control::Name).GetText(), "Abc");
    create->Get<CGUIEdit>(CCharCreateDlg::Control::Name).SetText("");
    game.Type(create->Get<CGUIEdit>(CCharCreateDlg::Control::Name), "Newcomer");
    for (int point = 0; point < 5; ++point)
        game.Click(left + 128 + 13, top + 296 + 12);
    EXPECT_EQ(create->GetBonusPoints(), 0);
    game.Click(left + 111 + 30, top + 494 + 12);
    ASSERT_TRUE(game.WaitForRequest(Command::CharCreate));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.U32(), 1001u);
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.FixedText(16), "Newcomer");
    EXPECT_EQ(in.U8(), 2);  // sex
    EXPECT_EQ(in.U8(), 2);  // hair
    EXPECT_EQ(in.U8(), 1);  // face
    EXPECT_EQ(in.U8(), 0);  // race
    EXPECT_EQ(in.U16(), 2); // class
    std::vector<uint16_t> items;
    for (int item = 0; item < 15; ++item)
        items.push_back(in.U16());
    EXPECT_EQ(items[1], 201);
    EXPECT_EQ(items[5], 601);
    EXPECT_EQ(items[11], 1601);
    EXPECT_EQ(in.U16(), 25);
    EXPECT_EQ(in.U16(), 20);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(game.LastRequest().packet.size(), 12u + 8u + 62u);
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[1].profile.name == "Newcomer" && select.step == 0; }));
    EXPECT_FALSE(create->IsVisible());

    // Deleting the first character: a short code is refused, the right one restores the placeholder.
    // Once the camera is back over the stage.
    ASSERT_TRUE(game.StepUntil([] { return !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    EXPECT_NEAR(eye.x, 138646.98f, 1.0f);
    EXPECT_NEAR(eye.y, 1200.16f, 1.0f);
    EXPECT_NEAR(eye.z, 144921.97f, 1.0f);
    game.Capture("scenario-after-creation");
    // The flight back ends at the overview, where the first character stands in the middle.
    game.ClickThroughSystem(422, 370);
    EXPECT_EQ(select.selectedSlot, 0);
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    CCharSelectDlg* dialog = CCharSelectDlg::GetInstance();
    EXPECT_EQ(dialog->GetValue(CCharSelectDlg::Value::Name), "Rowan");

    // Two double clicks within a second start once; the refused start leaves the back button working.
    {
        const auto lock = game.Server().Lock();
        game.Server().State<standin::CharSelectState>().nextError = 2;
    }
    POINT middle{400, 300};
    ClientToScreen(game.App().GetWindow(), &middle);
    SetCursorPos(middle.x, middle.y);
    game.Step();
    for (int doubleClick = 0; doubleClick < 2; ++doubleClick)
    {
        for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
        {
            INPUT input{.type = INPUT_MOUSE};
            input.mi.dwFlags = flag;
            SendInput(1, &input, sizeof(input));
        }
        game.Step(3);
    }
    ASSERT_TRUE(game.WaitForRequest(Command::CharSelect));
    game.Step(5);
    EXPECT_EQ(game.Server().Requests(Command::CharSelect).size(), 1u);
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.Click(dialog->Get<CGUIObject>(CCharSelectDlg::Control::Back));
    EXPECT_EQ(select.selectedSlot, -1) << "the back button did nothing";
    ASSERT_TRUE(game.StepUntil([&] { return select.step == 0 && !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    game.ClickThroughSystem(422, 370);
    EXPECT_EQ(select.selectedSlot, 0);
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    game.Click(dialog->GetX() + 95 + 30, dialog->GetY() + 149 + 12);
    CCharDeleteDlg* remove = CCharDeleteDlg::GetInstance();
    ASSERT_TRUE(remove->IsVisible());
    game.Capture("scenario-delete");
    game.Type(remove->Get<CGUIEdit>(CCharDeleteDlg::Control::Code), "123");
    game.Key(VK_RETURN);
    game.Step();
    ASSERT_NE(CMessageBoxMgr::GetInstance().GetFront(), nullptr);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetFront()->GetLines().front(), TableText(617));
    game.Type(remove->Get<CGUIEdit>(CCharDeleteDlg::Control::Code), "1234");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::CharDelete));
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id == 0 && select.step == 0; }));
    EXPECT_EQ(creatures.GetCreatureBySerial(0)->GetModelName(), "NPC_ChrSelect.GCMDS");

    // The new character enters the world as itself: the other player who keeps a stall there stands apart from it,
    // under her own name, and her board does not hang over the newcomer's head.
    ASSERT_TRUE(game.StepUntil([&] { return !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    game.ClickThroughSystem(245, 340);
    EXPECT_EQ(select.selectedSlot, 1);
    ASSERT_TRUE(game.StepUntil([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    EXPECT_EQ(dialog->GetValue(CCharSelectDlg::Value::Name), "Newcomer");
    game.Click(dialog->Get<CGUIObject>(CCharSelectDlg::Control::Start));
    ASSERT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kGame; }));
    const CreatureId newcomer = test::CScenario::Network().ownCharacterId;
    ASSERT_NE(newcomer, 6001u) << "the newcomer has the other player's id";
    ASSERT_TRUE(game.StepUntil([&] {
        const CharData* maren = creatures.GetCharDataMgr().GetCharData(6001);
        return maren && maren->name == "Maren";
    }));
    const CharData* own = creatures.GetCharDataMgr().GetCharData(newcomer);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "Newcomer");
    EXPECT_EQ(test::CScenario::Game().status.character.stats.attributes.strength, 25)
        << "the bonus points placed at the creation were lost";
}

/// The character select with the first character shown, no box open and the camera at rest, so that a click lands on
/// what it is aimed at.
void ReachASettledSelect(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    const CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    ASSERT_TRUE(game.StepUntilInLongFrames(
        [] { return !CMessageBoxMgr::GetInstance().IsAnyOpen() && !CSceneLayer::GetCameraScript()->IsPlaying(); }));
}

TEST(SelectScenario, AQuickClickBetweenTwoSlowFramesChoosesTheCharacter)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachASettledSelect(game));
    const CharacterSelectState& select = test::CScenario::Game().characterSelect;
    // The press and the release come between two frames, as a hand's click of a tenth of a second does on a machine
    // that draws a few frames a second.
    game.QuickClickThroughSystem(422, 370);
    EXPECT_EQ(select.selectedSlot, 0) << "the click was lost";
    ASSERT_TRUE(game.StepUntilInLongFrames([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
}

// Both clicks of a double click come before the next frame: the frame reads the first as a click and the second as
// the double click.
TEST(SelectScenario, AQuickDoubleClickBetweenTwoSlowFramesChoosesTheCharacter)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachASettledSelect(game));
    const CharacterSelectState& select = test::CScenario::Game().characterSelect;
    int doubleClicks = 0;
    game.AfterEachSample([&] { doubleClicks += CInputState::GetInstance().IsDoubleClick(MouseButton::Left) ? 1 : 0; });
    game.QuickDoubleClickThroughSystem(422, 370);
    game.Step(3);
    game.AfterEachSample({});
    EXPECT_EQ(doubleClicks, 1);
    ASSERT_EQ(select.selectedSlot, 0) << "the first click was lost";
    ASSERT_TRUE(game.StepUntilInLongFrames([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
}

// A double click on the chosen character asks for the world as Start does; a second one, once the first one's wait
// is over, asks for nothing more while the answer is still on its way: the server is asked once, and the world comes
// when the answer does. The server keeps the answer back until the second double click is in, as a busy one may for
// longer than the double click's wait, however slow the frames.
TEST(SelectScenario, ASecondDoubleClickWhileTheWorldIsOnItsWayAsksForNothingMore)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(ReachASettledSelect(game));
    standin::CConnection* asker = nullptr;
    std::optional<standin::Request> held;
    game.Server().On(standin::Service::Auth, Command::CharSelect,
                     [&](standin::CConnection& client, const standin::Request& request) {
                         asker = &client;
                         held = request;
                     });
    game.ClickThroughSystem(422, 370);
    ASSERT_TRUE(game.StepUntilInLongFrames([] { return CCharSelectDlg::GetInstance()->IsSelected(); }));
    game.Step(2);
    game.QuickDoubleClickThroughSystem(300, 200);
    ASSERT_TRUE(game.WaitForRequest(Command::CharSelect)) << "the double click asked for nothing";
    // The double click's own wait is a second.
    const uint32_t asked = TickCount();
    ASSERT_TRUE(game.StepUntilInLongFrames([&] { return TickCount() - asked > 1200; }));
    game.QuickDoubleClickThroughSystem(300, 200);
    game.Step(3);
    EXPECT_EQ(game.Server().Requests(Command::CharSelect).size(), 1u);
    {
        const auto lock = game.Server().Lock();
        ASSERT_TRUE(held.has_value());
        standin::CResponders::AllFeatures().Respond(*asker, *held);
    }
    EXPECT_TRUE(game.StepUntil([] { return CurrentScene() == CScene::kGame; })) << "the world did not come";
}

/// The figures stand at the places that the select gives them; their shadow is cast onto the ground under them, so a
/// figure above the ground would see its shadow lie apart from its feet. The ground is drawn coarser than its samples
/// where it is far enough from the eye, which may leave a few units between them.
TEST(SelectScenario, EveryFigureStandsOnTheGroundUnderIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    ASSERT_TRUE(game.StepUntil([] { return !CSceneLayer::GetCameraScript()->IsPlaying(); }));
    game.Step(5);
    const uint32_t figures[] = {5001, 0xC0000001, 0xC0000002, 5002, 0xC0000004};
    for (size_t slot = 0; slot < std::size(figures); ++slot)
    {
        const TAVCreature* creature = GetCreatureMgr().GetCreature(figures[slot]);
        ASSERT_NE(creature, nullptr) << slot;
        const CVector3 feet = creature->GetModel()->GetPosition();
        EXPECT_NEAR(feet.y, CTerrain::GetInstance().GetHeight(feet.x, feet.z), 3.0f) << "slot " << slot;
    }
}
} // namespace
