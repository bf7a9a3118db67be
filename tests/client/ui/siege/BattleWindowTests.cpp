/*
 * Feeds hand-written battle-ground, war and world-weapon replies to the packet handlers, then
 * checks what the windows of a built game scene hold, show and send. A body is a string of hex
 * bytes with little-endian numbers. The leading byte of a result or room-list reply picks the
 * receiver: 01 fills the list window, 00 the score board or the status window. Requests that the
 * windows make are collected in `requests` and compared as hex. Label and edit texts are read only
 * after an update of the windows, and the digit histories of the status window after drawn frames.
 */
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/sound/StreamingSound.h"
#include "client/game/handlers/CastleHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/battleground/BGExchangeDlg.h"
#include "client/ui/battleground/BGResultDlg.h"
#include "client/ui/battleground/BGRoomListDlg.h"
#include "client/ui/battleground/BGScoreDlg.h"
#include "client/ui/battleground/BGStatusDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "common/base/Format.h"
#include "tests/client/ui/siege/SiegeWindowTest.h"
#include "tests/support/sound/SoundWindow.h"

#include <memory>

namespace
{
constexpr uint8_t kRoomList = 152;
constexpr uint8_t kResult = 153;
// This number serves both directions: the exchange reply is built with it, and the request that
// the Exchange button sends is looked up under 155 as well.
constexpr uint8_t kExchange = 155;

/// The in-game scene with its windows built, for the battle-ground replies to fill.
class BattleWindows : public test::SiegeWindowTest
{
protected:
    // The scene manager must be registered before the scene is fetched and created, because
    // GetGameScene takes no argument and finds the scene through the registered manager. The null
    // check keeps a failed lookup from crashing here; the tests that use the scene then stop at
    // their own assertion.
    BattleWindows()
    {
        SetSceneMgr(&scenes);
        scenes.AddScene(std::make_unique<CGameScene>());
        scene = GetGameScene();
        if (scene)
            scene->Create();
    }
    // Tears down in reverse: the scene is destroyed while its manager is still registered, and the
    // global pointer is cleared before the member `scenes` dies, which happens only after this
    // body has run.
    ~BattleWindows() override
    {
        if (scene)
            scene->Destroy();
        SetSceneMgr(nullptr);
    }

    /// A room record: open, mode, value, minutes, mode value, side values, scores.
    static std::string Room(bool open, int minutes, int firstScore = 0)
    {
        // The first score is split into two bytes by hand, low byte first, so 260 would become 04
        // 01. The other figures are fixed: mode 0, value 3, mode value 5, sides 1 and 2, second
        // score 9. Tests below rely on them.
        return Format("%02X 00 03 %02X 0500 01 02 %02X%02X 0900", open ? 1 : 0, minutes, firstScore & 0xFF,
                      firstScore >> 8);
    }
    // Builds a whole list body: the list flag 01, a count byte, then the records. Rooms differ
    // only in their minutes, 10 for the first, 11 for the second and so on.
    static std::string Rooms(int count, bool open = true)
    {
        std::string body = Format("01 %02X", count);
        for (int room = 0; room < count; ++room)
            body += " " + Room(open, 10 + room);
        return body;
    }
    // Calls the button's handler directly, without a mouse position or an enabled check of its
    // own, so a test that cares about the enabled state has to ask IsEnabled itself.
    template <class Window>
    void Click(Window& window, typename Window::Control id)
    {
        auto& button = window.template Get<CGUIButton>(id);
        button.OnClick(&button, 0, 0);
    }
    // The row is set before the click is raised, so that the click handler already finds the new
    // selection.
    static void Select(CGUIListView& list, int row)
    {
        list.SetSelectedRow(row);
        list.OnClick(&list, 0, 0);
    }

    CSceneMgr scenes;
    // Not owned: the scene belongs to `scenes`, which received it as a unique_ptr. It stays null
    // if the lookup fails.
    CGameScene* scene = nullptr;
    CGameEventHandler link;
};

TEST_F(BattleWindows, AResultListShowsEightGamesWithTheirOutcomes)
{
    ASSERT_NE(scene, nullptr);
    std::string body = "01 0A";
    // Ten games are sent although eight are kept. Outcomes cycle through 0, 1 and 2, the first
    // score is the game's number from 1 to 10, and the second is 3 throughout.
    for (int game = 0; game < 10; ++game)
        body += Format(" %02X 000000 0000 %02X00 0300", game % 3, game + 1);
    ParseCharBGResult(link, Packet(kResult, body));
    CBGResultDlg* results = scene->GetBGResultDlg();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->IsVisible());
    SampleInput(0, 0);
    UpdateWindows();
    EXPECT_EQ(results->GetLine(7).firstScore, 8) << "the eighth game is the last one kept";
    // Labels 20 to 22 belong to the first three games, whose outcomes 0, 1 and 2 select texts
    // 2312, 2313 and 2314.
    EXPECT_EQ(results->Get<CGUILabel>(20).GetText(), " 1 : 3 " + std::string(TableText(2312)));
    EXPECT_EQ(results->Get<CGUILabel>(21).GetText(), " 2 : 3 " + std::string(TableText(2313)));
    EXPECT_EQ(results->Get<CGUILabel>(22).GetText(), " 3 : 3 " + std::string(TableText(2314)));
    CaptureGUI("battle_results");
}

TEST_F(BattleWindows, TheScoreBoardDrawsThreeDigitsOfEachNumber)
{
    // A number above 999 keeps its tens and units but shows 0 for the hundreds: 1234 gives 0, 3,
    // 4. Smaller ones are padded with leading zeros, as 7 gives 0, 0, 7.
    const struct
    {
        uint32_t value;
        std::array<int, 3> digits;
    } cases[] = {{7, {0, 0, 7}}, {1234, {0, 3, 4}}, {999, {9, 9, 9}}, {100, {1, 0, 0}}, {0, {0, 0, 0}}};
    for (const auto& one : cases)
        EXPECT_EQ(CBGScoreDlg::Digits(one.value), one.digits) << one.value;

    ASSERT_NE(scene, nullptr);
    // The count before the reply doubles as the index of the effect that the reply adds, so the
    // test does not depend on effects that already exist.
    const int32_t effects = GetEffectMgr().GetScriptEffectCount();
    // After the flag 00 and two more bytes come 11, 12 and 13 as single bytes, then 14, 7 and 1234
    // as 16-bit numbers (D204 is 0x04D2).
    ParseCharBGResult(link, Packet(kResult, "00 01 02 0B0C0D 0E00 0700 D204"));
    ASSERT_EQ(GetEffectMgr().GetScriptEffectCount(), effects + 1);
    const CEffectScript* drawn = GetEffectMgr().GetScriptEffect(static_cast<size_t>(effects));
    EXPECT_EQ(drawn->GetScreenPoint(), (CVector2{400, 125})) << "the screen's centre, 175 pixels higher";
    CBGScoreDlg* score = scene->GetBGScoreDlg();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->IsVisible());
    const auto numbers = score->PlaceNumbers(800, 600);
    // The drawing order is not the packet's order: the last two numbers come first, and 14 stands
    // between 11 and 12.
    EXPECT_EQ(numbers[0].value, 7u);
    EXPECT_EQ(numbers[1].value, 1234u);
    EXPECT_EQ(numbers[2].value, 11u);
    EXPECT_EQ(numbers[3].value, 14u);
    EXPECT_EQ(numbers[4].value, 12u);
    EXPECT_EQ(numbers[5].value, 13u);
    EXPECT_EQ(numbers[0].x, 199);
    EXPECT_EQ(numbers[1].x, 309);
    EXPECT_EQ(numbers[5].y, 337);
    CaptureGUI("battle_score");
}

TEST_F(BattleWindows, AChangedDigitRollsInOverEightFrames)
{
    using Strip = CBGStatusDlg::Strip;
    // A history holds the digit of the last eight frames, newest first. A strip is given as digit,
    // strip index within the digit, and height on screen. Entry i lands at 35 - 5 * i, so eight
    // strips of 5 pixels fill 40. An unchanged digit therefore shows strips 7 down to 0, from the
    // foot to the top.
    const CBGStatusDlg::History steady = {3, 3, 3, 3, 3, 3, 3, 3};
    const auto whole = CBGStatusDlg::PlaceStrips(steady);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(whole[static_cast<size_t>(i)], (Strip{3, 7 - i, 35 - 5 * i})) << i;

    // The first frame after the change: the 4's lowest strip at the foot, the 3 shifted up by 5 and cut at the top.
    const auto first = CBGStatusDlg::PlaceStrips({4, 3, 3, 3, 3, 3, 3, 3});
    // The strip index starts again at 7 where the digit changes. The 3 begins at entry 1, so entry
    // 7 shows its strip 1 and strip 0 no longer fits.
    EXPECT_EQ(first[0], (Strip{4, 7, 35}));
    EXPECT_EQ(first[1], (Strip{3, 7, 30}));
    EXPECT_EQ(first[7], (Strip{3, 1, 0}));

    ASSERT_NE(scene, nullptr);
    CBGStatusDlg* status = scene->GetBGStatusDlg();
    ASSERT_NE(status, nullptr);
    // The window must be visible before the records arrive and the frames are drawn, since hiding
    // it clears the record.
    status->Show(true);
    ParseCharBGRoomList(link, Packet(kRoomList, "00 01 " + Room(true, 12, 3)));
    // One drawn frame adds one entry per digit, so eight frames replace whatever the histories
    // held before and leave a steady 3.
    for (int frame = 0; frame < 8; ++frame)
        DrawGUI();
    EXPECT_EQ(status->GetHistory(2), steady);
    ParseCharBGRoomList(link, Packet(kRoomList, "00 01 " + Room(true, 12, 4)));
    DrawGUI();
    EXPECT_EQ(status->GetHistory(2), (CBGStatusDlg::History{4, 3, 3, 3, 3, 3, 3, 3}));
    for (int frame = 1; frame < 8; ++frame)
        DrawGUI();
    EXPECT_EQ(status->GetHistory(2), (CBGStatusDlg::History{4, 4, 4, 4, 4, 4, 4, 4}));
    // The eight digits are the first score in three (004), the minutes in two (12) and the second
    // score in three (009). Index 2, watched above, is thus the units digit of the first score.
    EXPECT_EQ(status->GetDigits(), (std::array<int, 8>{0, 0, 4, 1, 2, 0, 0, 9}));
    CaptureGUI("battle_status");
    status->Show(false);
    EXPECT_EQ(status->GetStatus().firstScore, 0) << "hiding clears the record";
}

TEST_F(BattleWindows, FiveMinutesLeftSwitchesToTheirMusicOnce)
{
    ASSERT_NE(scene, nullptr);
    CBGStatusDlg* status = scene->GetBGStatusDlg();
    ASSERT_NE(status, nullptr);
    network.zone.zone = 10;
    // Declared before the sound manager is initialised on it, and still alive when DestroyInstance
    // runs at the end of the test.
    const UniqueWindow window = test::CreateSoundWindow();
    ASSERT_TRUE(CSoundMgr::GetInstance().Init({.window = window.get()}));
    const std::string folder = GetDataPaths().InstallFolder;
    CSoundMgr& sounds = CSoundMgr::GetInstance();
    CStreamingSound* mode = sounds.GetStreamingSound(folder + "\\sound\\am\\BG Client\\BG Client - Death match.ogg");
    CStreamingSound* last =
        sounds.GetStreamingSound(folder + "\\sound\\am\\BG Client\\BG Client - 5 minutes remain.ogg");
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(last, nullptr);
    // The mode's music is started by hand, so that the test can see it stopped. Six minutes leave
    // it alone; five is the first value that switches.
    mode->Play();
    ParseCharBGRoomList(link, Packet(kRoomList, "00 01 " + Room(true, 6)));
    EXPECT_TRUE(mode->IsSoundPlaying());
    EXPECT_FALSE(last->IsSoundPlaying());
    ParseCharBGRoomList(link, Packet(kRoomList, "00 01 " + Room(true, 5)));
    EXPECT_FALSE(mode->IsSoundPlaying());
    EXPECT_TRUE(last->IsSoundPlaying());
    EXPECT_TRUE(last->IsLooping());
    // The stream is stopped before its manager goes; after DestroyInstance neither stream pointer
    // may be used.
    last->Stop();
    CSoundMgr::DestroyInstance();
}

TEST_F(BattleWindows, TheRoomListShowsTenRoomsClosedOnesInRed)
{
    ASSERT_NE(scene, nullptr);
    CBGRoomListDlg* list = scene->GetBGRoomListDlg();
    ASSERT_NE(list, nullptr);
    list->Show(true);
    // Cutting five characters drops the "01 0B" head of the helper's list and leaves its eleven
    // records. With the closed room in front that makes the twelve (0C) which the new head
    // announces.
    ParseCharBGRoomList(link, Packet(kRoomList, "01 0C " + Room(false, 30) + Rooms(11).substr(5)));
    // All twelve rooms are kept as data, while the view has rows for ten only.
    EXPECT_EQ(list->GetRooms().size(), 12u);
    auto& view = list->Get<CGUIListView>(CBGRoomListDlg::Control::Rooms);
    EXPECT_EQ(view.GetRowCount(), 10);
    EXPECT_EQ(*view.GetCellText(0, 0), "1");
    EXPECT_EQ(*view.GetCellText(0, 3), FormatTableText(2328, 30));
    EXPECT_EQ(view.GetListRow(0)->GetCellColor(0), CBGRoomListDlg::kClosedColour);
    EXPECT_EQ(view.GetListRow(1)->GetCellColor(0), CBGRoomListDlg::kOpenColour);
    // The scene builds a chat window of its own, which takes the lines.
    const CChatDlg* sceneChat = GetChatDlg();
    ASSERT_NE(sceneChat, nullptr);
    EXPECT_TRUE(sceneChat->GetHistory().empty()) << "the first list after showing holds no rooms to compare";

    // The details come from the clicked room's record: mode value 5, and 1 and 2 for the sides.
    Select(view, 0);
    EXPECT_EQ(list->Get<CGUILabel>(CBGRoomListDlg::Control::MinutesCaption).GetText(), TableText(2319));
    EXPECT_EQ(list->Get<CGUILabel>(CBGRoomListDlg::Control::ModeValueValue).GetText(), FormatTableText(2329, 5));
    EXPECT_EQ(list->Get<CGUILabel>(CBGRoomListDlg::Control::SidesValue).GetText(), FormatTableText(2332, 1, 2));
    CaptureGUI("battle_rooms");

    // Room 1 opens, room 2 closes.
    ParseCharBGRoomList(link, Packet(kRoomList, "01 02 " + Room(true, 30) + " " + Room(false, 11)));
    // The lines are read from the end, so other messages before them do not matter. Compared with
    // the first list, room 1 went from closed to open (text 2333) and room 2 from open to closed
    // (text 2334).
    const auto& lines = sceneChat->GetHistory();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, FormatTableText(2333, 1));
    EXPECT_EQ(lines.back().text, FormatTableText(2334, 2));
}

TEST_F(BattleWindows, EntryButtonsSendTheSelectedRoomWithSwappedFlags)
{
    ASSERT_NE(scene, nullptr);
    CBGRoomListDlg* list = scene->GetBGRoomListDlg();
    ASSERT_NE(list, nullptr);
    list->Show(true);
    ParseCharBGRoomList(link, Packet(kRoomList, Rooms(3)));

    Click(*list, CBGRoomListDlg::Control::SecondEntry);
    EXPECT_EQ(game.phase, GamePhase::ChannelChoice);
    EXPECT_TRUE(requests.sent.empty()) << "no row is selected";

    // Row 2 is the third room. Requests carry the room number counted from 1, hence 0300 in both
    // bodies, while the byte after it tells the entries apart: 00 for the first, 01 for the
    // second.
    Select(list->Get<CGUIListView>(CBGRoomListDlg::Control::Rooms), 2);
    Click(*list, CBGRoomListDlg::Control::FirstEntry);
    Click(*list, CBGRoomListDlg::Control::SecondEntry);
    const auto sent = requests.Of(154);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(test::ToHex(sent[0].body), test::ToHex(test::Hex("0300 00 00")));
    EXPECT_EQ(test::ToHex(sent[1].body), test::ToHex(test::Hex("0300 01 00")));

    // Hiding drops the rooms, so a list that arrives after the next showing has nothing to be
    // compared with.
    list->Show(false);
    EXPECT_TRUE(list->GetRooms().empty());
}

TEST_F(BattleWindows, TheExchangeBoundsTheAmountByTheCurrencyAndTheRewardLimit)
{
    ASSERT_NE(scene, nullptr);
    CBGExchangeDlg* exchange = scene->GetBGExchangeDlg();
    ASSERT_NE(exchange, nullptr);
    game.status.character.profile.mileage = 50;
    exchange->Show(true);
    EXPECT_TRUE(requests.sent.empty()) << "no kind is current yet";

    // Rows count from 0 and kinds from 1, so row 2 asks for a quote of kind 3, the last byte of
    // the request.
    Select(exchange->Get<CGUIListView>(CBGExchangeDlg::Control::Kinds), 2);
    EXPECT_EQ(requests.Only(156), test::ToHex(test::Hex("42000000 00000000 03")));
    // The quote names kind 3 and carries 100 (0x64), shown as the reward, and 50 (0x32).
    ParseCharBGExchange(link, Packet(kExchange, "00000000 03 01 64000000 32000000"));
    EXPECT_EQ(exchange->Get<CGUILabel>(CBGExchangeDlg::Control::Reward).GetText(), "100");
    EXPECT_TRUE(exchange->Get<CGUIButton>(CBGExchangeDlg::Control::Exchange).IsEnabled());

    auto& amount = exchange->Get<CGUIEdit>(CBGExchangeDlg::Control::Amount);
    // 75 is more than the 50 available, so the update cuts the edit box to 50 and works out the
    // result from the cut amount. The mileage and the last figure of the quote are both 50 here,
    // so this check does not tell which of them sets the bound.
    amount.SetText("75");
    SampleInput(0, 0);
    UpdateWindows();
    EXPECT_EQ(amount.GetText(), "50");
    EXPECT_EQ(exchange->Get<CGUILabel>(CBGExchangeDlg::Control::Result).GetText(), "500");
    CaptureGUI("battle_exchange");
    Click(*exchange, CBGExchangeDlg::Control::Exchange);
    // The request ends with the bounded amount, 0x32 for 50, and not with the 75 that was typed.
    EXPECT_EQ(requests.Only(155), test::ToHex(test::Hex("42000000 03 02 00000000 32000000")));

    // Near the limit, two more units would pass it: one is left.
    exchange->SetInfo(3, 4199999990u, 50);
    amount.SetText("2");
    UpdateWindows();
    EXPECT_EQ(BoxText(), Squeezed(TableText(2342)));
    EXPECT_EQ(amount.GetText(), "1");

    // A kind beyond the six is refused; an error disables the button until a quote enables it.
    exchange->SetInfo(7, 1, 1);
    EXPECT_EQ(exchange->GetKind(), 3);
    ParseCharBGExchange(link, Packet(kExchange, "00000000 03 01 00000000 00000000", 5));
    EXPECT_FALSE(exchange->Get<CGUIButton>(CBGExchangeDlg::Control::Exchange).IsEnabled());

    // Shown again, it asks for the current kind at once.
    exchange->Show(false);
    // The earlier quote request for the same kind is still recorded; without this the check could
    // not tell the new one from it.
    requests.sent.clear();
    exchange->Show(true);
    EXPECT_EQ(requests.Only(156), test::ToHex(test::Hex("42000000 00000000 03")));
}
TEST_F(BattleWindows, WarMessagesLeaveTheirMarksOnTheLargeMapAsTheyCame)
{
    constexpr uint8_t kWarMessage = 211;
    ASSERT_NE(scene, nullptr);
    CLargeMapDlg* map = scene->Get<CLargeMapDlg>();
    ASSERT_NE(map, nullptr);
    // Key 5: object 4000, kind 2 in its second state at (400, 0, 800); key 6 without a chat line either.
    ParseCharWarMessage(link, Packet(kWarMessage, "0000 0000 02000000 05000000 A00F0000 02 01 00 0000C843 00000000 "
                                                  "00004844 06000000 A10F0000 01 00 00 00*12"));
    ASSERT_EQ(map->GetWarMarks().size(), 2u);
    // Positions travel as 32-bit floats, low byte first: 0000C843 is 0x43C80000, or 400, and
    // 00004844 is 800. The mark keeps these values without scaling them to the map.
    const WarMark& mark = map->GetWarMarks().at(5);
    EXPECT_EQ(mark.objectId, 4000u);
    EXPECT_EQ(mark.kind, 2);
    EXPECT_EQ(mark.secondState, 1);
    EXPECT_EQ(mark.x, 400.0f);
    EXPECT_EQ(mark.z, 800.0f);
    EXPECT_EQ(map->GetWarMarks().at(6).objectId, 4001u);
}

TEST_F(BattleWindows, AWorldWeaponLandsOnlyForTheNationThatItsNoticeNames)
{
    constexpr uint8_t kWorldWeaponInfo = 187;
    CWorldWeaponDlg* weapon = GetWorldWeaponDlg();
    ASSERT_NE(weapon, nullptr);
    // Kind 35 for camp 9 in zone 16 at (12, 34): V1 7 names the first nation, 5 the second.
    const auto notice = [&](const std::string& firstNumberAndNation) {
        // Quoted parts are plain text, and the zeros after them fill fixed fields: the first two
        // names take 16 bytes and the third 11. A name of another length needs its zero count
        // changed, or the fields behind it shift.
        ParseCharWorldWeaponInfo(link,
                                 Packet(kWorldWeaponInfo, "'Ann' 00*13 'Bo' 00*14 'Oaks' 00*7 09000000 00*4 10 23 " +
                                                              firstNumberAndNation + " 00 00 0C000000 22000000 00"));
    };
    // The first notice pairs 7, the first nation, with nation 2; the second carries a 6, which
    // stands for neither. The camp must still be 0 after both, so the 9 at the end can only come
    // from the matching pair 5 and 2.
    notice("07 02");
    notice("06 01");
    EXPECT_EQ(weapon->GetCamp(), 0u) << "another nation, or a V1 that names none";
    notice("05 02");
    EXPECT_EQ(weapon->GetCamp(), 9u);
}

} // namespace
