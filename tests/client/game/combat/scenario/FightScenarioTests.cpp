#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/option/OptionDlg.h"
#include "client/ui/quest/QuestDetailDlg.h"
#include "client/ui/quest/QuestOfferDlg.h"
#include "client/ui/respawn/RespawnAreaDlg.h"
#include "client/ui/respawn/RespawnWaitDlg.h"
#include "common/base/ByteWriter.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "tests/support/scenario/Fight.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/scenario/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>

namespace
{
constexpr uint32_t kWolf = test::kFirstWolf;
constexpr uint16_t kMend = 0x8401;

/// The height of the creature's figure as it is posed now.
float FigureHeight(const TAVCreature& creature)
{
    CVector3 low, high;
    creature.GetModel()->GetBounds(low, high);
    return high.y - low.y;
}

/// Casts the healing skill on oneself, as Ctrl aims it, up to the cast going out.
void CastMendOnSelf(test::CScenario& game, TAVCreature& own)
{
    CGameData& data = test::CScenario::Game();
    data.status.skillSlots[0] = CSlotItem::CreateSkill(kMend, {0, 1}, ContainerKind::SkillList, 0);
    ASSERT_NE(data.status.skillSlots[0], nullptr);
    data.status.SetSelectedItem(data.status.skillSlots[0].get());
    game.HoldKey(VK_CONTROL);
    game.Step();
    own.motion.casting = true;
    GetCharacterControl().aim.startTime = TickCount();
    ASSERT_TRUE(game.WaitForRequest(Command::CharCastObject));
    CByteReader cast = game.LastRequest().Reader();
    cast.Bytes(16);
    EXPECT_EQ(cast.U16(), kMend);
    game.ReleaseKey(VK_CONTROL);
    ASSERT_TRUE(game.StepUntil([&] { return data.GetGameProcess()->castingEffect == nullptr; }));
}

/// A killed wolf lies dead, or has already left the view.
bool IsDown(uint32_t id)
{
    const TAVCreature* wolf = GetCreatureMgr().GetCreature(id);
    return !wolf || wolf->motion.dead;
}

constexpr uint32_t kEveryWolf[] = {0x80010001u, 0x80020001u, 0x80030003u};

/// Where the wolf's middle shows on open ground of the screen, clear of the windows at the top and the right and the
/// chat at the bottom, while it is in view and alive.
std::optional<POINT> WolfInTheOpen(uint32_t id)
{
    TAVCreature* wolf = GetCreatureMgr().GetCreature(id);
    if (!wolf || wolf->motion.dead || !wolf->GetModel())
        return std::nullopt;
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(wolf->GetCenterPosition(), screen) || screen.z < 0 || screen.z > 1)
        return std::nullopt;
    if (screen.x > 20 && screen.x < 530 && screen.y > 60 && screen.y < 420)
        return POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
    return std::nullopt;
}

/// A wolf of those in view that stands in the open, and where; 0 for none.
uint32_t WolfOnScreen(POINT& at, std::span<const uint32_t> wolves = kEveryWolf)
{
    for (const uint32_t id : wolves)
        if (const std::optional<POINT> open = WolfInTheOpen(id))
        {
            at = *open;
            return id;
        }
    return 0;
}

/// The system's pointer follows the wolf, which may walk on meanwhile, until the game finds it under the pointer.
bool PointAtTheWolf(test::CScenario& game, uint32_t wolf)
{
    return game.PointThroughSystemOnceOn(
        [wolf] { return WolfInTheOpen(wolf); },
        [wolf] { return static_cast<uint32_t>(GetCharacterControl().orders.pointedCreature) == wolf; });
}

/// The same, then a click on it.
bool ClickTheWolf(test::CScenario& game, uint32_t wolf)
{
    return game.ClickThroughSystemOnceOn(
        [wolf] { return WolfInTheOpen(wolf); },
        [wolf] { return static_cast<uint32_t>(GetCharacterControl().orders.pointedCreature) == wolf; });
}

/// Waits for a wolf to stand in the open; `wolf` is the one found and `at` where it showed.
void WaitForAWolfInSight(test::CScenario& game, uint32_t& wolf, POINT& at)
{
    ASSERT_TRUE(game.StepUntil([&] { return (wolf = WolfOnScreen(at)) != 0; })) << "no wolf in sight";
}

/// Waits for a wolf in the open and sends the character at it with a click; `wolf` is the one clicked.
void ClickAWolfInSight(test::CScenario& game, uint32_t& wolf)
{
    POINT at{};
    ASSERT_NO_FATAL_FAILURE(WaitForAWolfInSight(game, wolf, at));
    ASSERT_TRUE(ClickTheWolf(game, wolf)) << "the pointer never found the wolf";
}

/// Sends the character at a wolf in the open with a click and waits for it to fall; `wolf` is the one felled and
/// `fell` where it lies dead.
void FellAWolfInSight(test::CScenario& game, uint32_t& wolf, CVector3& fell)
{
    ASSERT_NO_FATAL_FAILURE(ClickAWolfInSight(game, wolf));
    ASSERT_TRUE(game.StepUntil([&] { return IsDown(wolf); }));
    TAVCreature* fallen = GetCreatureMgr().GetCreature(wolf);
    ASSERT_NE(fallen, nullptr) << "the wolf was gone before it had lain dead";
    fell = fallen->GetPosition();
}

/// How far apart two points stand on the ground, whatever their heights.
float GroundDistance(const CVector3& from, const CVector3& to)
{
    CVector3 apart = to - from;
    apart.y = 0;
    return apart.Length();
}

/// Within this distance of a point the character stands on it.
constexpr float kOnThePoint = 20.0f;

/// How near the character came to a point on his walk toward it, and how far it was when he set off.
struct Approach
{
    float start = 0;
    float nearest = 0;
};

/// Turns the character of the keyboard interface to the point and holds W until he stands on it, `frames` have
/// passed, or `goOn`, asked after each frame, says no more.
Approach WalkTowardWithW(
    test::CScenario& game, const CVector3& point, int frames, const std::function<bool()>& goOn = [] { return true; })
{
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    Approach walk;
    walk.start = GroundDistance(own->GetPosition(), point);
    CVector3 toward = point - own->GetPosition();
    toward.y = 0;
    GetCharacterControl().TurnPlayerToward(toward);
    game.Step(3);
    game.HoldKey('W');
    walk.nearest = walk.start;
    bool going = true;
    for (int frame = 0; frame < frames && going && walk.nearest > kOnThePoint; ++frame)
    {
        game.Step();
        going = goOn();
        walk.nearest = std::min(walk.nearest, GroundDistance(own->GetPosition(), point));
    }
    game.ReleaseKey('W');
    return walk;
}

/// Logs in and enters the world, past the welcome box, and lets the view settle behind the character.
void EnterTheWorldSettled(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    // The camera settles behind the character first.
    game.Step(60);
}

/// Whether the last blow sent, the attack request, names the foe among the creatures it reached.
bool LastBlowNames(const test::CScenario& game, uint32_t foe)
{
    CByteReader in = game.LastRequest().Reader();
    in.Skip(16 + 4 + 16);
    const uint8_t count = in.U8();
    bool named = false;
    for (uint8_t i = 0; i < count; ++i)
        named = named || in.U32() == foe;
    return named;
}

TEST(Fight, AClickOnAWolfStrikesItUntilItFalls)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    uint32_t wolf = 0;
    ASSERT_NO_FATAL_FAILURE(ClickAWolfInSight(game, wolf));

    // The swing is judged here: the request names the wolf that the blow reached.
    bool named = false;
    for (int swing = 0; swing < 3 && !named; ++swing)
    {
        ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "no swing reached its hit";
        named = LastBlowNames(game, wolf);
    }
    EXPECT_TRUE(named) << "the blows never reached the wolf";
    game.Capture("fight-strike");

    // The character keeps striking the wolf it was sent at until it falls.
    ASSERT_TRUE(game.StepUntil([&] { return IsDown(wolf); }));
    game.Step(30);
    // The chat window would hide the ground at the character's feet.
    GetGameScene()->GetChatDlg()->Show(false);
    const TAVCreature* fallen = GetCreatureMgr().GetCreature(wolf);
    ASSERT_NE(fallen, nullptr) << "a killed wolf lies where it fell until the server takes it away";
    EXPECT_TRUE(fallen->motion.dead);
    game.Capture("fight-wolf-down");
}

// A wolf that the server has taken away leaves its figure to be worn by the next creature, unseen where it fell;
// nothing stands there any more, so the keys walk the character over the place.
TEST(Fight, WhereAFelledWolfLayTheKeysWalkOnOnceItIsGone)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    uint32_t wolf = 0;
    CVector3 fell;
    ASSERT_NO_FATAL_FAILURE(FellAWolfInSight(game, wolf, fell));

    // A step back is a move, after which the server no longer shows the wolf.
    GetCharacterControl().SwitchInterfaceMode();
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    game.HoldKey('S');
    const bool gone = game.StepUntil([&] { return GetCreatureMgr().GetCreature(wolf) == nullptr; });
    game.ReleaseKey('S');
    ASSERT_TRUE(gone) << "the server kept the felled wolf";
    game.Step(5);

    const Approach walk = WalkTowardWithW(game, fell, 150);
    EXPECT_LE(walk.nearest, kOnThePoint) << "he stood " << walk.nearest << " from where the wolf fell, " << walk.start
                                         << " at the start";
}

// A felled wolf lies at his feet while its death plays out; what lies dead stands in no one's way, so W walks him
// over it before it has gone.
TEST(Fight, TheKeysWalkOverAWolfThatLiesDead)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    uint32_t wolf = 0;
    CVector3 fell;
    ASSERT_NO_FATAL_FAILURE(FellAWolfInSight(game, wolf, fell));

    // The first W switches to the keyboard interface.
    game.TapKey('W');
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);
    bool lying = true;
    const Approach walk =
        WalkTowardWithW(game, fell, 400, [&] { return lying = GetCreatureMgr().GetCreature(wolf) != nullptr; });
    EXPECT_TRUE(lying) << "the wolf was gone before he came to it";
    EXPECT_LE(walk.nearest, kOnThePoint) << "he stood " << walk.nearest << " from the dead wolf, " << walk.start
                                         << " at the start";
}

bool ChatHasLine(std::string_view text)
{
    const CChatDlg* chat = GetChatDlg();
    return chat && std::ranges::any_of(chat->GetHistory(), [&](const auto& line) { return line.text == text; });
}

// The server counts the hunt of a running quest: a grey wolf felled by the player's clicks shows on the quest's page,
// and the chat says so.
TEST(Fight, AGreyWolfKilledWhileItsHuntRunsCountsOnTheQuestPage)
{
    constexpr uint32_t kElder = 0x40000003;
    constexpr uint16_t kWolvesAtTheFold = 2;
    constexpr uint32_t kGreyWolves[] = {0x80010001u, 0x80020001u};
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    CGameScene* scene = GetGameScene();
    // The elder offers the hunt once his letter has reached the smith: the server lists that quest as done.
    constexpr uint16_t kLetterQuest = 1;
    CByteWriter done;
    done.U32(test::CScenario::Network().ownCharacterId).Zeros(10).U16(0).U16(2).U16(kLetterQuest);
    standin::CConnection* link = game.Server().Client(standin::Service::Game);
    ASSERT_NE(link, nullptr);
    link->Send({Command::CharQuestInfo, done.Take()});
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().status.IsQuestCompleted(kLetterQuest); }));
    GetGameProcess()->OfferQuest(kElder, kWolvesAtTheFold);
    CQuestOfferDlg* offer = scene->GetQuestOfferDlg();
    ASSERT_TRUE(game.StepUntil([&] { return offer->IsVisible(); }));
    game.Click(offer->Get<CGUIObject>(CQuestOfferDlg::Control::Accept));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().status.FindQuest(kWolvesAtTheFold) != nullptr; }));

    POINT at{};
    uint32_t wolf = 0;
    // The player turns the view until a grey wolf stands in the open, and clicks it.
    ASSERT_TRUE(test::TurnTheViewUntil(game, 3, [&] { return (wolf = WolfOnScreen(at, kGreyWolves)) != 0; }))
        << "no grey wolf in sight";
    ASSERT_TRUE(ClickTheWolf(game, wolf)) << "the pointer never found the grey wolf";
    ASSERT_TRUE(game.StepUntil([&] { return IsDown(wolf); })) << "the wolf did not fall";
    EXPECT_TRUE(game.StepUntil([] { return ChatHasLine("Grey Wolf defeated: 1 / 5"); }))
        << "the chat does not tell the count";

    // The quest page by its key, and the quest's detail by the button of its line.
    CCharInfoDlg* info = scene->GetCharInfoDlg();
    ASSERT_TRUE(game.PressSystemKeyUntil('T', [&] { return info->GetQuestPanel().IsVisible(); }));
    game.Step(2);
    game.Click(info->Get<CGUIObject>(200 + CQuestListPanel::FirstRow + CQuestListPanel::Control::DetailButton));
    CQuestDetailDlg* detail = scene->GetQuestDetailDlg();
    ASSERT_TRUE(game.StepUntil([&] { return detail->IsVisible(); }));
    EXPECT_EQ(detail->GetTitle(), "Wolves at the Fold");
    EXPECT_EQ(detail->Get<CGUILabel>(CQuestDetailDlg::Control::TargetValue).GetText(), "Grey Wolf");
    EXPECT_EQ(detail->Get<CGUILabel>(CQuestDetailDlg::Control::CountValue).GetText(), "  1 /  5");
    game.Step(2);
    game.Capture("fight-hunt-counted");
}

/// Where a point of the world shows on the screen, when it does.
std::optional<POINT> OnScreen(const CVector3& point)
{
    CVector3 screen;
    if (!BaseGraphicsLayer::ProjectToScreen(point, screen) || screen.z < 0 || screen.z > 1)
        return std::nullopt;
    return POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
}

/// Whether a figure's pick mark, 100 units above its feet, lies within the pick's reach of the screen point.
bool MarkNear(TAVCreature& creature, POINT at)
{
    const std::optional<POINT> mark = OnScreen(creature.GetPosition() + CVector3{0, 100, 0});
    return mark && std::hypot(static_cast<float>(mark->x - at.x), static_cast<float>(mark->y - at.y)) <= 30.0f;
}

TEST(Fight, AClickOnAWolfBesideTheCharacterStrikesItRatherThanHer)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    POINT at{};
    uint32_t wolf = 0;
    ASSERT_NO_FATAL_FAILURE(WaitForAWolfInSight(game, wolf, at));

    // She steps up beside the wolf, so close that the pointer on its body lies within the pick's reach of her own
    // figure too.
    TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    TAVCreature* foe = GetCreatureMgr().GetCreature(wolf);
    ASSERT_TRUE(own && foe && own->GetModel());
    bool beside = false;
    for (const CVector3 offset :
         {CVector3{0, 0, 60}, CVector3{0, 0, -60}, CVector3{60, 0, 0}, CVector3{-60, 0, 0}, CVector3{45, 0, 45},
          CVector3{-45, 0, 45}, CVector3{45, 0, -45}, CVector3{-45, 0, -45}})
    {
        own->GetModel()->SetPosition(foe->GetPosition() + offset);
        game.Step(20);
        const std::optional<POINT> body = OnScreen(foe->GetCenterPosition());
        if (body && MarkNear(*own, *body) && MarkNear(*foe, *body))
        {
            at = *body;
            beside = true;
            break;
        }
    }
    ASSERT_TRUE(beside) << "no place beside the wolf put both figures under the pointer";
    // The figures stand in the order they came into view; a wolf that was there before her comes first.
    const auto& entries = CCharacterMgr::GetEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const CharacterEntry& e) { return e.model == foe->GetModel(); });
    ASSERT_NE(entry, entries.end());
    CSceneLayer::AddCharacterEntry(CharacterEntry(*entry), true);
    game.Capture("fight-beside-before");

    game.ClickThroughSystem(at.x, at.y);
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the click on the wolf sent no blow";
    EXPECT_TRUE(LastBlowNames(game, wolf)) << "the blow did not reach the wolf";
    game.Capture("fight-beside-strike");
}

constexpr uint32_t kCub = 0x80030003;

/// Enters the world two metres from the wolf cub, within a skill's reach: a wolf this near stands and faces the
/// character. The view is left to settle behind him.
void EnterBesideTheCub(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(test::ReachWorldAt(game, {1425.0f, 10.0f, 1406.5f}));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    game.Step(60);
}

/// A wolf is less than half as tall as a person: a click on its body a few metres off strikes it, though the body lies
/// beyond the pick's reach of the point 100 units above its feet, where a person's head would be.
TEST(Fight, AClickOnTheBodyOfAWolfAFewMetresOffStrikesIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterBesideTheCub(game));
    // The view brought in to half its distance, as a player brings it to a fight.
    test::BringTheViewNearer(game, 25);
    TAVCreature* cub = GetCreatureMgr().GetCreature(kCub);
    ASSERT_TRUE(cub && cub->GetModel());
    const auto body = [&] {
        CVector3 low, high;
        cub->GetModel()->GetBounds(low, high);
        return OnScreen(cub->GetPosition() + CVector3{0, (low.y + high.y) / 2, 0});
    };
    ASSERT_TRUE(test::TurnTheViewUntil(game, 8, [&] {
        const std::optional<POINT> at = body();
        return at && at->x > 150 && at->x < 650 && at->y > 100 && at->y < 420;
    })) << "the cub never came into the open middle of the view";
    game.Step(5);
    const std::optional<POINT> at = body();
    ASSERT_TRUE(at.has_value());
    const CVector3 mark = cub->GetPosition() + CVector3{0, 100, 0};
    const std::optional<POINT> markAt = OnScreen(mark);
    ASSERT_TRUE(markAt.has_value());
    const float reach =
        (1 - Vec3Distance(mark, CViewCamera::GetInstance().GetPosition()) / 10000) * BaseGraphicsLayer::PickReach(50);
    ASSERT_GT(std::hypot(static_cast<float>(markAt->x - at->x), static_cast<float>(markAt->y - at->y)), reach)
        << "the cub's body lies within the reach of the point above it, so this click proves nothing";
    game.Capture("fight-cub-body");

    game.ClickThroughSystem(at->x, at->y);
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the click on the cub's body sent no blow";
    EXPECT_TRUE(LastBlowNames(game, kCub)) << "the blow did not reach the cub";
}

/// The right button, pressed and let go, uses the selected skill: its cast and then its blow name the skill and the
/// foe.
void UseTheSelectedSkillOn(test::CScenario& game, uint16_t skill, uint32_t foe)
{
    test::SendButton(MOUSEEVENTF_RIGHTDOWN);
    ASSERT_TRUE(game.WaitForRequest(Command::CharCastObject)) << "the skill never started";
    CByteReader cast = game.LastRequest().Reader();
    cast.Skip(16);
    EXPECT_EQ(cast.U16(), skill);
    cast.Skip(2 + 4);
    EXPECT_EQ(cast.U32(), foe);
    test::SendButton(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the skill's blow never came";
    CByteReader blow = game.LastRequest().Reader();
    blow.Skip(16 + 4);
    EXPECT_EQ(blow.U16(), skill);
    blow.Skip(14);
    ASSERT_EQ(blow.U8(), 1);
    EXPECT_EQ(blow.U32(), foe);
}

constexpr uint16_t kPowerStrike = 0x8102;

/// In the world with the mouse interface, no box open, and Power Strike taken from the skills window as the selected
/// skill.
void EnterWithPowerStrikeSelected(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(data.input.mouseInterface);
    data.status.skillSlots[0] = CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::SkillList, 0);
    ASSERT_NE(data.status.skillSlots[0], nullptr);
    data.status.SetSelectedItem(data.status.skillSlots[0].get());
}

TEST(Fight, TheRightButtonHeldOnAWolfRunsToItAndStrikesItWithTheSelectedSkill)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithPowerStrikeSelected(game));
    CGameData& data = test::CScenario::Game();
    POINT at{};
    uint32_t wolf = 0;
    ASSERT_NO_FATAL_FAILURE(WaitForAWolfInSight(game, wolf, at));

    // The wolf stands far off: the character runs to it, and the skill starts once it is within the skill's reach.
    // Its blow lands as the skill's attack on the wolf, which costs the skill's mana and hurts the wolf.
    ASSERT_TRUE(PointAtTheWolf(game, wolf)) << "the pointer never found the wolf";
    const uint16_t mana = data.status.character.mana;
    ASSERT_NO_FATAL_FAILURE(UseTheSelectedSkillOn(game, kPowerStrike, wolf));
    ASSERT_TRUE(game.StepUntil([&] { return data.status.character.mana < mana; })) << "no mana spent";
    ASSERT_TRUE(game.StepUntil([&] {
        const CharData* hurt = GetCreatureMgr().GetCharDataMgr().GetCharData(wolf);
        return hurt && hurt->vitals.hitPoints < 120;
    }));
    game.Capture("fight-skill");
}

/// A point of the screen where the pointer finds neither a creature nor a label, away from the wolf.
std::optional<POINT> EmptyGroundAwayFrom(POINT wolf)
{
    for (const POINT at : {POINT{700, 380}, POINT{120, 380}, POINT{700, 250}, POINT{60, 250}})
        if (std::abs(at.x - wolf.x) > 200 && !CSceneLayer::PickCharacter(at.x, at.y) &&
            GetGameData().PickSkillTarget({static_cast<float>(at.x), static_cast<float>(at.y)},
                                          CGameData::kAnyCreatureTarget, 0) < 0)
            return at;
    return std::nullopt;
}

// The foe stays the skill's target while the button is held, wherever the pointer goes then: over the character's own
// figure, which the view brings under it on the run, and off onto the ground as the foe walks away from it. The
// character follows the foe and strikes it.
TEST(Fight, TheRightButtonHeldFollowsTheWolfItBeganOn)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterWithPowerStrikeSelected(game));
    TAVCreature* own = GetCreatureMgr().GetCreature(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(own, nullptr);
    const auto ownFigure = [&] {
        CVector3 screen;
        BaseGraphicsLayer::ProjectToScreen(own->GetCenterPosition(), screen);
        return POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
    };

    // Held on a wolf, with the pointer passing over the character and then off onto the ground.
    POINT at{};
    uint32_t wolf = 0;
    ASSERT_NO_FATAL_FAILURE(WaitForAWolfInSight(game, wolf, at));
    const std::optional<POINT> ground = EmptyGroundAwayFrom(at);
    ASSERT_TRUE(ground.has_value()) << "no empty ground on the screen";
    ASSERT_TRUE(PointAtTheWolf(game, wolf)) << "the pointer never found the wolf";
    const size_t casts = game.Server().Requests(Command::CharCastObject).size();
    test::SendButton(MOUSEEVENTF_RIGHTDOWN);
    game.Step(3);
    // The game draws the pointer back onto the foe that it finds under it, so it rests on the figure only a frame.
    const POINT figure = ownFigure();
    game.PointThroughSystem(figure.x, figure.y);
    game.Step(3);
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(*ground));
    ASSERT_TRUE(game.WaitForRequest(Command::CharCastObject)) << "the skill never started on the wolf";
    EXPECT_GT(game.Server().Requests(Command::CharCastObject).size(), casts);
    CByteReader cast = game.LastRequest().Reader();
    cast.Skip(16);
    EXPECT_EQ(cast.U16(), kPowerStrike);
    cast.Skip(2 + 4);
    EXPECT_EQ(cast.U32(), wolf);
    test::SendButton(MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the skill's blow never came";
    game.Capture("fight-skill-followed");
}

/// With the keyboard interface the selected skill goes to the foe under the pinned pointer, a little above the middle
/// of the view, within the skill's reach. Standing by the cub and facing it, the player looks down at it with the mouse
/// until it wears the foe's mark, as the help tells, and the right button strikes it.
TEST(Fight, WithTheKeyboardInterfaceASkillStrikesTheWolfThatTheViewLooksDownAt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(EnterBesideTheCub(game));
    CGameData& data = test::CScenario::Game();
    data.status.SetQuickSlot(0, CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::QuickSlot, 0));
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(data.input.mouseInterface);
    game.TapKey('1');
    ASSERT_NE(data.status.GetSelectedItem(), nullptr) << "the quick slot's key selects its skill";
    ASSERT_EQ(data.status.GetSelectedItem()->GetSkillID(false), kPowerStrike);
    TAVCreature* cub = GetCreatureMgr().GetCreature(kCub);
    ASSERT_NE(cub, nullptr);

    // The mouse turns the character until the cub stands straight ahead, and then tilts the view down onto it.
    const auto onScreen = [&] {
        CVector3 screen;
        const CVector3 raised = cub->GetPosition() + CVector3{0, 100, 0};
        return BaseGraphicsLayer::ProjectToScreen(raised, screen) && screen.z > 0 && screen.z < 1
                   ? std::optional(screen)
                   : std::nullopt;
    };
    const auto moveBy = [&](int dx, int dy) {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + dx, at.y + dy);
        game.Step();
    };
    ASSERT_TRUE(game.StepUntil([&] {
        const std::optional<CVector3> screen = onScreen();
        if (screen && std::abs(screen->x - 400) < 8)
            return true;
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + (screen ? std::clamp(static_cast<int>(screen->x - 400) / 4, -12, 12) : 12), at.y);
        return false;
    })) << "the cub never came straight ahead";
    game.Capture("fight-keyboard-ahead");
    // About a sixth of the screen's height toward the player, as the readme has it.
    for (int frame = 0; frame < 25; ++frame)
        moveBy(0, 4);
    game.Step(5);
    game.Capture("fight-keyboard-aimed");

    const uint16_t mana = data.status.character.mana;
    ASSERT_NO_FATAL_FAILURE(UseTheSelectedSkillOn(game, kPowerStrike, kCub));
    ASSERT_TRUE(game.StepUntil([&] { return data.status.character.mana < mana; })) << "no mana spent";
    EXPECT_EQ(data.status.character.mana, mana - 12) << "the tooltip's cost at grade 1, level 1";
    ASSERT_TRUE(game.StepUntil([&] {
        const CharData* hurt = GetCreatureMgr().GetCharDataMgr().GetCharData(kCub);
        return hurt && hurt->vitals.hitPoints < 120;
    })) << "the cub was not hurt";
    game.Capture("fight-keyboard-skill");
}

// The hit points that a wolf's bites took come back by themselves, a little at a time, while the character stands
// still, and the status bar shows them rise up to the maximum and stay there.
TEST(Fight, HitPointsLostToAWolfComeBackInTheStatusBarUpToTheMaximum)
{
    // Seconds apart, as in play, so that even a machine that draws a frame a second shows each step on its way up.
    test::ScenarioOptions options;
    options.server.regenerationPeriod = std::chrono::milliseconds(1500);
    test::CScenario game(options);
    ASSERT_NO_FATAL_FAILURE(EnterTheWorldSettled(game));
    const CharData* ownRecord =
        GetCreatureMgr().GetCharDataMgr().GetCharData(test::CScenario::Network().ownCharacterId);
    ASSERT_NE(ownRecord, nullptr);
    const uint32_t whole = ownRecord->vitals.maxHitPoints;
    CStatusDlg* bar = GetStatusDlg();
    ASSERT_NE(bar, nullptr);
    const CGUILabel& shown = bar->Get<CGUILabel>(CStatusDlg::Control::HitPoints);
    const std::string full = Format("%u / %u", whole, whole);
    ASSERT_EQ(shown.GetText(), full);

    uint32_t wolf = 0;
    ASSERT_NO_FATAL_FAILURE(ClickAWolfInSight(game, wolf));
    ASSERT_TRUE(game.StepUntil([&] { return shown.GetText() != full; })) << "no bite";
    game.Capture("fight-bitten");

    // The character strikes until the wolf falls; then, with no swing and no draught, the hit points rise a little at a
    // time, shown as they come, until the bar is full.
    uint32_t lowest = whole;
    bool rising = false;
    ASSERT_TRUE(game.StepUntil([&] {
        const uint32_t now = test::CScenario::Game().status.character.hitPoints;
        rising = rising || (now > lowest && now < whole);
        lowest = std::min(lowest, now);
        return IsDown(wolf) && shown.GetText() == full;
    }));
    EXPECT_TRUE(rising) << "the hit points came back all at once";
    game.Step(120);
    EXPECT_EQ(shown.GetText(), full) << "and they stop at the maximum";
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, whole);
    game.Capture("fight-healed");
}

// A gesture goes out as an attack on oneself, but it is no fight: no wolf bites back, wherever the wolves are.
TEST(Fight, AGestureTypedInTheChatBringsNoBite)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    const uint16_t whole = test::CScenario::Game().status.character.hitPoints;

    game.Say("/laugh");
    ASSERT_TRUE(game.WaitForRequest(Command::CharAttack)) << "the gesture never went out";
    CByteReader gesture = game.LastRequest().Reader();
    gesture.Skip(16 + 4);
    EXPECT_EQ(gesture.U16(), 0x4001);

    // The server answers in order: once the echo of a later line is in, any bite would have been too.
    game.Say("after");
    const CGUIListBox& lines = GetGameScene()->GetChatDlg()->GetMessageList();
    ASSERT_TRUE(game.StepUntil([&] {
        for (int row = 0; row < lines.GetRowCount(); ++row)
            if (lines.GetRowText(row) && *lines.GetRowText(row) == "Echo : after")
                return true;
        return false;
    })) << "the echo never came";
    game.Step(5);
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, whole);
}

TEST(Fight, APlayerKillsAWolfCastsASkillFallsDeadAndRespawns)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kWolf) != nullptr; }));
    const uint32_t own = test::CScenario::Network().ownCharacterId;
    // The character enters whole, at the maximum that its class, level and attributes give.
    const CharData* ownRecord = GetCreatureMgr().GetCharDataMgr().GetCharData(own);
    ASSERT_NE(ownRecord, nullptr);
    const uint32_t whole = ownRecord->vitals.maxHitPoints;
    ASSERT_GT(whole, 0u);
    ASSERT_EQ(test::CScenario::Game().status.character.hitPoints, whole);

    // The first swing hurts the wolf, floats its number and brings a bite, which floats the player's.
    ASSERT_TRUE(test::SwingAt(kWolf));
    ASSERT_TRUE(game.StepUntil([] {
        const CharData* wolf = GetCreatureMgr().GetCharDataMgr().GetCharData(kWolf);
        return wolf && wolf->vitals.hitPoints < 120;
    }));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.hitPoints < whole; }));
    EXPECT_GT(GetCreatureMgr().GetCreature(kWolf)->GetDamageNumbers()->GetCount(), 0u);
    game.Capture("fight-hit");

    // Swings until it falls; the kill is worth experience.
    const uint64_t experience = test::CScenario::Game().status.character.experience;
    for (int swing = 0; swing < 4 && !IsDown(kWolf); ++swing)
    {
        const uint32_t left = GetCreatureMgr().GetCharDataMgr().GetCharData(kWolf)->vitals.hitPoints;
        ASSERT_TRUE(test::SwingAt(kWolf));
        ASSERT_TRUE(game.StepUntil([&] {
            const CharData* wolf = GetCreatureMgr().GetCharDataMgr().GetCharData(kWolf);
            return IsDown(kWolf) || !wolf || wolf->vitals.hitPoints < left;
        }));
    }
    EXPECT_TRUE(IsDown(kWolf));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.experience > experience; }));

    // A healing cast goes out, with the wolves still about.
    TAVCreature* self = GetCreatureMgr().GetCreature(own);
    ASSERT_NE(self, nullptr);
    const float standing = FigureHeight(*self);
    ASSERT_NO_FATAL_FAILURE(CastMendOnSelf(game, *self));
    game.Capture("fight-cast");

    // The other wolves bite the player to death while it swings at nothing; the respawn brings it back whole.
    ASSERT_NO_FATAL_FAILURE(test::BittenToDeath(game));

    // The figure falls and stays down.
    ASSERT_TRUE(game.StepUntil([&] { return self->GetModel()->IsMotionEnded(0); }));
    game.Step(5);
    EXPECT_LT(FigureHeight(*self), standing / 2) << "standing " << standing;
    game.Capture("fight-fallen");

    // A click in the world brings the death window; its first button asks for the respawn where the zone puts one.
    CRespawnAreaDlg* death = GetGameScene()->GetRespawnAreaDlg();
    ASSERT_NE(death, nullptr);
    ASSERT_TRUE(game.StepUntil([&] {
        game.ClickThroughSystem(40, 300);
        return death->IsVisible();
    }));
    game.Capture("fight-dead");
    game.Click(death->Get<CGUIObject>(CRespawnAreaDlg::Control::Respawn));
    ASSERT_TRUE(game.WaitForRequest(Command::CharRespawn));
    CByteReader request = game.LastRequest().Reader();
    EXPECT_EQ(request.U32(), own);
    EXPECT_EQ(request.U8(), static_cast<uint8_t>(RespawnKind::Ordinary));
    ASSERT_TRUE(game.StepUntil([&] { return !GetCreatureMgr().GetCreature(own)->motion.dead; }));
    EXPECT_FALSE(death->IsVisible());
    EXPECT_EQ(test::CScenario::Game().status.character.hitPoints, whole);
    game.Capture("fight-respawned");

    // Dead again, the player chooses where to come back: the points on the map, the wait there, and the respawn.
    ASSERT_NO_FATAL_FAILURE(test::BittenToDeath(game));
    ASSERT_TRUE(game.StepUntil([&] {
        game.ClickThroughSystem(40, 300);
        return death->IsVisible();
    }));
    test::CScenario::Game().input.interfaceMark = 0;
    game.Click(death->Get<CGUIObject>(CRespawnAreaDlg::Control::ChoosePoint));
    ASSERT_TRUE(game.WaitForRequest(Command::CharRespawnInfo));
    CLargeMapDlg* map = GetGameScene()->GetLargeMapDlg();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return map->IsVisible() && map->GetRespawnButtonCount() == 2; }));
    EXPECT_FALSE(death->IsVisible());
    EXPECT_EQ(test::CScenario::Game().input.interfaceMark, 1) << "the map has the cursor while the point is chosen";
    const CGUIObject& point = map->Get<CGUIObject>(static_cast<int>(CLargeMapDlg::Control::RespawnPoint0) + 1);
    ASSERT_TRUE(point.IsVisible()) << "the point's button lies on the zone's map";
    game.Capture("fight-respawn-points");
    game.Click(point);
    ASSERT_TRUE(game.WaitForRequest(Command::CharRespawnAreaInfo));
    CByteReader asked = game.LastRequest().Reader();
    EXPECT_EQ(asked.U32(), own);
    EXPECT_EQ(asked.U32(), 102u);
    CRespawnWaitDlg* wait = GetGameScene()->GetRespawnWaitDlg();
    ASSERT_NE(wait, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return wait->IsVisible() && wait->GetPercentage() > 0; }));
    EXPECT_FALSE(map->IsVisible());
    EXPECT_EQ(map->GetKeepPoints(), 1);
    EXPECT_EQ(map->IsPointSelectActive(), 0) << "no choice of the queue zones is open";
    game.Capture("fight-respawn-wait");
    game.Click(wait->Get<CGUIObject>(CRespawnWaitDlg::Control::Respawn));
    ASSERT_TRUE(game.WaitForRequest(Command::CharRespawn));
    CByteReader chosen = game.LastRequest().Reader();
    EXPECT_EQ(chosen.U32(), own);
    EXPECT_EQ(chosen.U8(), static_cast<uint8_t>(RespawnKind::ChosenPoint));
    EXPECT_EQ(chosen.U32(), 102u);
    ASSERT_TRUE(game.StepUntil([&] { return !GetCreatureMgr().GetCreature(own)->motion.dead; }));
    EXPECT_FALSE(wait->IsVisible());
}
// In the keyboard interface the pointer is pinned; the death window frees it, as the inventory does, so that the
// player can go straight to its buttons, and pins it again once the respawn has closed it.
TEST(Fight, WithTheKeyboardInterfaceTheDeathWindowFreesThePointerForItsButtons)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }));
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCreature(kWolf) != nullptr; }));
    CGameData& data = test::CScenario::Game();
    game.TapKey(VK_ESCAPE);
    ASSERT_FALSE(data.input.mouseInterface);
    ASSERT_NO_FATAL_FAILURE(test::BittenToDeath(game));
    const uint32_t own = test::CScenario::Network().ownCharacterId;
    ASSERT_TRUE(game.StepUntil([&] { return GetCreatureMgr().GetCreature(own)->GetModel()->IsMotionEnded(0); }));
    EXPECT_EQ(data.input.cursorFree, 0) << "the keyboard interface pins the pointer";

    CRespawnAreaDlg* death = GetGameScene()->GetRespawnAreaDlg();
    ASSERT_NE(death, nullptr);
    ASSERT_TRUE(game.StepUntil([&] {
        test::SendButton(MOUSEEVENTF_LEFTDOWN);
        game.Step();
        test::SendButton(MOUSEEVENTF_LEFTUP);
        game.Step();
        return death->IsVisible();
    }));
    game.Step(5);
    EXPECT_EQ(data.input.cursorFree, 1) << "the pointer stayed pinned under the death window";

    // The pointer goes from where it was pinned to the button, as a hand moves it, and stays there.
    const CGUIObject& respawn = death->Get<CGUIObject>(CRespawnAreaDlg::Control::Respawn);
    const GUIPoint corner = respawn.GetPositionInForm();
    const POINT target{death->GetX() + corner.x + respawn.GetWidth() / 2,
                       death->GetY() + corner.y + respawn.GetHeight() / 2};
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(BaseGraphicsLayer::GetWindow(), &at);
    for (int step = 1; step <= 4; ++step)
    {
        POINT screen{at.x + (target.x - at.x) * step / 4, at.y + (target.y - at.y) * step / 4};
        ClientToScreen(BaseGraphicsLayer::GetWindow(), &screen);
        SetCursorPos(screen.x, screen.y);
        game.Step();
    }
    game.Step(2);
    game.ClickThroughSystem(respawn);
    ASSERT_TRUE(game.WaitForRequest(Command::CharRespawn));
    ASSERT_TRUE(game.StepUntil([&] { return !GetCreatureMgr().GetCreature(own)->motion.dead; }));
    EXPECT_FALSE(death->IsVisible());
    EXPECT_EQ(data.input.cursorFree, 0) << "the character has the pointer again";
}
TEST(Fight, ADuelRequestWhileAGameWindowIsOpenIsRefusedWithoutAsking)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    COptionDlg* options = GetGameScene()->GetOptionDlg();
    ASSERT_NE(options, nullptr);
    options->Show(true);
    const uint32_t own = test::CScenario::Network().ownCharacterId;
    constexpr uint32_t kMaren = 6001;
    CByteWriter body;
    body.U32(kMaren).U32(own).U8(static_cast<uint8_t>(DuelCommand::Propose));
    standin::CConnection* client = game.Server().Client(standin::Service::Game);
    ASSERT_NE(client, nullptr);
    client->Send({.command = Command::CharDuelCmd, .body = body.Take()});
    ASSERT_TRUE(game.WaitForRequest(Command::CharDuelCmd));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.U32(), own);
    EXPECT_EQ(in.U32(), kMaren);
    EXPECT_EQ(in.U8(), static_cast<uint8_t>(DuelCommand::Refuse));
    EXPECT_FALSE(CMessageBoxMgr::GetInstance().IsAnyOpen());
}
} // namespace

namespace
{
TEST(Fight, ADuelStartsWithItsScreenEffectAndEndsWhenTheOpponentGivesUp)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    constexpr uint32_t kMaren = 6001;
    ASSERT_TRUE(game.StepUntil([] { return GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren) != nullptr; }));
    const uint32_t own = test::CScenario::Network().ownCharacterId;
    CCharacterControl& control = GetCharacterControl();

    // She takes up the challenge; the duel counts once its screen effect has played.
    ASSERT_TRUE(SendCharDuelCmd(GameLink(), own, kMaren, DuelCommand::Propose));
    ASSERT_TRUE(game.StepUntil([&] { return control.pendingDuelEffect != nullptr; })) << "no duel effect";
    EXPECT_EQ(control.GetDuelFlags(kMaren), 0);
    game.Step(8);
    game.Capture("fight-duel");
    ASSERT_TRUE(game.StepUntil([&] { return control.GetDuelFlags(kMaren) == CCharacterControl::kDuelOpponent; }));
    EXPECT_EQ(control.GetAttackability(kMaren, true, false), 2);

    // Blows until she gives up, standing.
    for (int swing = 0; swing < 10 && control.GetDuelFlags(kMaren) != 0; ++swing)
    {
        const uint32_t before = GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren)->vitals.hitPoints;
        ASSERT_TRUE(test::SwingAt(kMaren));
        ASSERT_TRUE(game.StepUntil([&] {
            return control.GetDuelFlags(kMaren) == 0 ||
                   GetCreatureMgr().GetCharDataMgr().GetCharData(kMaren)->vitals.hitPoints < before;
        }));
    }
    EXPECT_EQ(control.GetDuelFlags(kMaren), 0) << "the duel never ended";
    TAVCreature* maren = GetCreatureMgr().GetCreature(kMaren);
    ASSERT_NE(maren, nullptr);
    EXPECT_FALSE(maren->motion.dead);
    EXPECT_TRUE(ChatHasLine("The duel with Maren is over."));

    // An opponent shows her name alone; once the duel is over her stall's board stands over her again.
    ASSERT_TRUE(game.StepUntil([&] {
        return maren->GetSignBoard() && maren->GetLabel(1)->GetText() == "Maren's draughts";
    })) << "her board did not come back";
    game.Capture("fight-duel-over");
}
} // namespace
