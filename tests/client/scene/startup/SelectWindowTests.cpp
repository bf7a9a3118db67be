#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/WindowLayout.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/Command.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/charselect/NationBadgeDlg.h"
#include "client/scene/choice/ChoiceScene.h"
#include "client/scene/choice/NationChoiceDlg.h"
#include "common/base/ByteReader.h"
#include "tests/client/scene/startup/SceneTest.h"
#include "tests/support/graphics/Pixels.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/CharSelectState.h"

#include <set>

namespace
{
using SelectWindows = test::SceneTest;

// The slot and the ids are set before the dialog is used, because the request is built from them:
// account 1001, character 5002, slot 3. A bad code must leave `deleting` false and raise text 617;
// a good one sets it and empties the edit field.
TEST_F(SelectWindows, TheDeleteWindowSendsAGoodCodeAndRefusesABadOne)
{
    OpenAuthLink();
    network.account.accountId = 1001;
    game.characterSelect.selectedSlot = 3;
    game.characterSelect.slots[3].profile.id = 5002;
    CCharDeleteDlg dialog;
    dialog.Show(true);
    Capture("delete-window", DrawGUI());

    dialog.Get<CGUIEdit>(CCharDeleteDlg::Control::Code).SetText("12a");
    dialog.Confirm();
    CMessageBoxMgr::GetInstance().Update();
    EXPECT_TRUE(FrontBoxShows(617));
    EXPECT_FALSE(game.characterSelect.deleting);
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    dialog.Get<CGUIEdit>(CCharDeleteDlg::Control::Code).SetText("1234");
    dialog.Confirm();
    EXPECT_TRUE(game.characterSelect.deleting);
    EXPECT_EQ(dialog.Get<CGUIEdit>(CCharDeleteDlg::Control::Code).GetText(), "");
    // The fields are read in the order they are sent: account, character, slot, then the code in a
    // field of five bytes, one more than its four digits.
    const standin::Request request = server.WaitForRequest(Command::CharDelete);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), 1001u);
    EXPECT_EQ(in.U32(), 5002u);
    EXPECT_EQ(in.U32(), 3u);
    EXPECT_EQ(in.FixedText(5), "1234");
    EXPECT_EQ(socket.GetStatus(), ClientStatus::CharDelete);

    // The refusal with error 7 shows text set 2 until the window is shown again.
    dialog.SetMode(2);
    EXPECT_EQ(dialog.Get<CGUILabel>(CCharDeleteDlg::Control::Title).GetText(), TableText(235));
    // Hiding and showing the window drops text set 2. The account flag is set in between, so the
    // new title also shows that the flag is taken into account on showing.
    dialog.Show(false);
    game.characterSelect.accountDeleteFlag = true;
    dialog.Show(true);
    EXPECT_EQ(dialog.Get<CGUILabel>(CCharDeleteDlg::Control::Title).GetText(), TableText(2208));
    EXPECT_EQ(dialog.Get<CGUILabel>(static_cast<int>(CCharDeleteDlg::Control::FirstLine) + 1).GetText(),
              TableText(231));
}

TEST_F(SelectWindows, TheFrameEndsWhereEachWindowPlacesItsEndBand)
{
    // Lists the rows with at least one pixel that is not fully transparent; the top byte of a
    // pixel is its alpha. Rows come out in ascending order, so the front and back are the first
    // and last that show.
    const auto shownRows = [](const CGUIImage& body) {
        std::vector<int> rows;
        for (int y = 0; y < body.GetHeight(); ++y)
            if (std::ranges::any_of(body.GetPixels().subspan(static_cast<size_t>(y * body.GetWidth()),
                                                             static_cast<size_t>(body.GetWidth())),
                                    [](uint32_t pixel) { return pixel >> 24 != 0; }))
                rows.push_back(y);
        return rows;
    };
    // Body height, end band place, the last row that shows.
    const struct
    {
        int height;
        int endBand;
        int lastRow;
    } cases[] = {
        {170, -1, 169},  // at the foot, as most windows have it
        {160, 145, 154}, // the delete window: five clear rows below the band
        {513, 505, 514}, // the creation window: the band reaches two rows past the body
    };
    // The band is ten rows high, so its last row is its place plus nine: 145 gives 154 and 505
    // gives 514. A place of -1 puts it at the foot, where a body of 170 rows ends at row 169.
    for (const auto& test : cases)
    {
        const CGUIImage body = PaintWindowBody({256, test.height}, {}, test.endBand);
        const std::vector<int> rows = shownRows(body);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), 0) << test.height;
        EXPECT_EQ(rows.back(), test.lastRow) << test.height;
        // The rows are distinct and start at 0, so their number equals the last row plus one only
        // when none between them is clear.
        EXPECT_EQ(std::ssize(rows), test.lastRow + 1) << test.height << ": no gap above the band";
    }
}

// The cases stand on both sides of each limit. Divided by ten and truncated, 509 gives 50 and is
// still low, while 510 gives 51 and is middle; 709 and 710 give 70 and 71 and part middle from
// high.
TEST(ChannelLoad, TheLightFollowsTheTruncatedPercentage)
{
    using Load = CChoiceListDlg::Load;
    struct Case
    {
        uint16_t load;
        Load light;
    };
    for (const Case& test : {Case{1, Load::Low}, Case{509, Load::Low}, Case{510, Load::Middle}, Case{709, Load::Middle},
                             Case{710, Load::High}, Case{1000, Load::High}})
        EXPECT_EQ(CChoiceListDlg::LoadOf(test.load), test.light) << test.load;
}

TEST_F(SelectWindows, TheChannelListOffersOnlyOpenChannelsAndAsksForTheChosenOne)
{
    OpenAuthLink();
    network.zone.serverKind = 1;
    // A load of 0 marks a channel that is not offered. The places 0, 2 and 4 remain, so the list
    // has three rows and row 1 stands for channel 2, which its text counts from one as #3.
    network.zone.channels = {400, 0, 800, 0, 600};
    CChoiceListDlg dialog;
    dialog.Fill();
    dialog.Show(true);
    Capture("channel-window", DrawGUI());

    const CGUIListBox& list = dialog.Get<CGUIListBox>(CChoiceListDlg::Control::List);
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(*list.GetRowText(1), TableText(1154) + " #3");
    EXPECT_EQ(dialog.GetRowChannels(), (std::vector<int>{0, 2, 4}));
    // The load lights are the controls from 10 upwards, one for each row; those beyond the last
    // filled row stay hidden.
    for (int light = 0; light < 5; ++light)
        EXPECT_EQ(dialog.Get<CGUIImageLabel>(10 + light).IsVisible(), light < 3) << light;

    // Without a row nothing is asked, and the world's boxes still update.
    dialog.OnOK();
    CMessageBoxMgr::GetInstance().Update();
    EXPECT_TRUE(FrontBoxShows(2276));
    EXPECT_NE(game.phase, GamePhase::ChannelChoice);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle);

    // Row 1 must be translated through the row channels before it is sent. The request carries
    // channel index 2, neither the row number nor the #3 on show, followed by the server kind.
    dialog.Get<CGUIListBox>(CChoiceListDlg::Control::List).SetSelectedRow(1);
    dialog.OnOK();
    const standin::Request request = server.WaitForRequest(Command::CharServerZone);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U16(), 2);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(game.phase, GamePhase::ChannelChoice);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::ServerZone);
}

TEST_F(SelectWindows, TheBadgeShowsOneNationOrNone)
{
    CNationBadgeDlg badge;
    badge.Show(true);
    // Nations count from one and emblems from zero, so nation 2 lights emblem button 1.
    badge.SetNation(2);
    Capture("nation-badge", DrawGUI());
    EXPECT_TRUE(badge.Get<CGUIButton>(1).IsVisible());
    EXPECT_FALSE(badge.Get<CGUIButton>(0).IsVisible());
    EXPECT_EQ(badge.Get<CGUILabel>(CNationBadgeDlg::Control::Name).GetText(), TableText(2264));
    // The caption heads the plate that names the nation, which begins 75 pixels in: it reaches over the plate's left
    // end rather than standing alone beside it.
    const CGUILabel& caption = badge.Get<CGUILabel>(CNationBadgeDlg::Control::Caption);
    EXPECT_TRUE(caption.IsVisible());
    EXPECT_GT(caption.GetX() + caption.GetWidth(), 75 + 20) << "the caption stands apart from the plate";
    const Image shown = DrawGUI();
    // The frame with the badge hidden is the reference for an empty screen. The badge is shown
    // again before the loop, so that an unchanged frame there comes from the nation and not from a
    // hidden window.
    badge.Show(false);
    const Image empty = DrawGUI();
    badge.Show(true);
    EXPECT_GT(test::CountChangedPixels(empty, shown), 0u);
    // Numbers without an emblem, below or above the range, are stored as 0 rather than kept, and
    // clear whatever the nation before them showed.
    for (const int nation : {0, 4, -1})
    {
        SCOPED_TRACE(nation);
        badge.SetNation(nation);
        EXPECT_EQ(badge.GetNation(), 0);
        for (int emblem = 0; emblem < 3; ++emblem)
            EXPECT_FALSE(badge.Get<CGUIButton>(emblem).IsVisible());
        EXPECT_EQ(badge.Get<CGUILabel>(CNationBadgeDlg::Control::Name).GetText(), "");
        // Neither the caption nor the plate stands there without a name.
        EXPECT_EQ(test::CountChangedPixels(empty, DrawGUI()), 0u);
    }
    badge.SetNation(1);
    EXPECT_GT(test::CountChangedPixels(shown, DrawGUI()), 0u) << "another nation's emblem and name";
    EXPECT_GT(test::CountChangedPixels(empty, DrawGUI()), 0u) << "the caption and plate come back with a nation";
}

// Creating the scene makes the dialog but leaves it hidden; setting the same scene again is what
// shows it. Both steps are needed before a click can reach it.
TEST_F(SelectWindows, TheNationChoiceWaitsForANationAndKeepsTheClickedOneChecked)
{
    scenes.AddScene(std::make_unique<CChoiceScene>());
    scenes.SetScene(0);
    ASSERT_EQ(scenes.CallCreate(), 0);
    CNationChoiceDlg* dialog = CNationChoiceDlg::GetInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    scenes.SetScene(0);
    EXPECT_TRUE(dialog->IsVisible());

    // With no nation chosen, confirming changes nothing: no game process is started and the scene
    // stays current.
    dialog->Confirm();
    EXPECT_EQ(game.GetGameProcess(), nullptr);
    EXPECT_EQ(scenes.GetCurrentIndex(), 0);

    // The second click on the same picture must not uncheck it, as a plain check box would do.
    // Choosing the other nation is what clears it.
    for (int click = 0; click < 2; ++click)
        gui.Click(115 + 128, 74 + 256);
    EXPECT_EQ(dialog->GetChoice(), 0);
    EXPECT_TRUE(dialog->Get<CGUICheckBox>(CNationChoiceDlg::Control::FirstNation).IsChecked());
    gui.Click(444 + 128, 74 + 256);
    EXPECT_EQ(dialog->GetChoice(), 1);
    EXPECT_FALSE(dialog->Get<CGUICheckBox>(CNationChoiceDlg::Control::FirstNation).IsChecked());
    EXPECT_TRUE(dialog->Get<CGUICheckBox>(CNationChoiceDlg::Control::SecondNation).IsChecked());
    Capture("nation-choice", DrawGUI());
    scenes.FindScene(CScene::kChoice)->Leave();
    EXPECT_FALSE(dialog->IsVisible());
}

/// The dialog is made with its scene, but its pictures only as it is first shown, each once.
TEST_F(SelectWindows, TheNationChoiceComposesEachNationPictureOnceAsItIsFirstShown)
{
    scenes.AddScene(std::make_unique<CChoiceScene>());
    scenes.SetScene(0);
    ASSERT_EQ(scenes.CallCreate(), 0);
    const CNationChoiceDlg* dialog = CNationChoiceDlg::GetInstance();
    ASSERT_NE(dialog, nullptr);
    const auto nations = {CNationChoiceDlg::Control::FirstNation, CNationChoiceDlg::Control::SecondNation};
    EXPECT_EQ(dialog->GetBackgroundSprite(), nullptr);
    // Collects what the check boxes hold before the first showing, so that the composed pictures
    // can be told from these.
    std::set<const CGUISprite*> unshown;
    for (const auto nation : nations)
        for (int state = 0; state < 4; ++state)
            unshown.insert(dialog->Get<CGUICheckBox>(nation).GetImage(state));

    scenes.SetScene(0);
    ASSERT_TRUE(dialog->IsVisible());
    const CGUISprite* background = dialog->GetBackgroundSprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetWidth(), 800);
    std::set<const CGUISprite*> pictures;
    for (const auto nation : nations)
    {
        const auto& button = dialog->Get<CGUICheckBox>(nation);
        // The plain state and the fourth show the same two images; the checked and the pointed-at states their own.
        EXPECT_EQ(button.GetImage(3), button.GetImage(0));
        // State 3 is left out because it repeats state 0. Each insertion must be new, which makes
        // six different sprites over the two nations; a picture shared between states or nations
        // would fail here.
        for (int state = 0; state < 3; ++state)
        {
            ASSERT_NE(button.GetImage(state), nullptr);
            EXPECT_FALSE(unshown.contains(button.GetImage(state))) << "state " << state;
            EXPECT_TRUE(pictures.insert(button.GetImage(state)).second) << "state " << state;
        }
    }

    // Leaving and entering again must find the same sprite pointers, since composing anew would
    // give the dialog different ones.
    scenes.FindScene(CScene::kChoice)->Leave();
    scenes.SetScene(0);
    EXPECT_EQ(dialog->GetBackgroundSprite(), background) << "shown again, it keeps what it composed";
    for (const auto nation : nations)
        for (int state = 0; state < 3; ++state)
            EXPECT_TRUE(pictures.contains(dialog->Get<CGUICheckBox>(nation).GetImage(state))) << "state " << state;
}

TEST_F(SelectWindows, CreationRefusesBadNamesInOrderAndKeepsThePointsBetween20And25)
{
    game.account.nationChoice = 0;
    CCharCreateDlg dialog(0);
    EXPECT_EQ(dialog.GetClass(), 1);
    EXPECT_EQ(dialog.GetHair(), 2);
    EXPECT_EQ(dialog.GetBonusPoints(), 5);
    // A name that is otherwise good is refused with 112 while bonus points are unspent. The points
    // are therefore used up before the table of names below, or its good name would be refused
    // too.
    EXPECT_EQ(dialog.CheckName("Rowan"), 112);

    // Seven attempts with five points: the attribute climbs from 20 to 25 and the last two
    // attempts do nothing.
    for (int point = 0; point < 7; ++point)
        dialog.AddPoint(0);
    EXPECT_EQ(dialog.GetAttribute(0), 25);
    EXPECT_EQ(dialog.GetBonusPoints(), 0);
    // An attribute at its floor of 20 gives no point back, so the pool stays at 0.
    dialog.RemovePoint(1);
    EXPECT_EQ(dialog.GetAttribute(1), 20);
    EXPECT_EQ(dialog.GetBonusPoints(), 0);

    struct Case
    {
        std::string_view name;
        std::optional<int> refusal;
    };
    // Three letters are too few and four are enough. Where a name has both a quote and a space,
    // the one further left decides: "Ro'w an" gives 114 and "Ro w'an" gives 113.
    for (const Case& test : {Case{"", 110}, Case{"Row", 111}, Case{"Rowa", std::nullopt}, Case{"Ro wan", 113},
                             Case{"Ro\"wan", 114}, Case{"Ro'w an", 114}, Case{"Ro w'an", 113}})
        EXPECT_EQ(dialog.CheckName(test.name), test.refusal) << test.name;

    // A forbidden word is looked for last, after the space.
    std::string word = "gloom";
    // The filter takes its words as entries of a fixed size, so the word is padded with zero
    // bytes. It is then found inside a longer name and regardless of case, as "Gloomy" shows.
    word.resize(kForbiddenWordSize);
    CWordFilter::GetInstance().AddWords(AsBytes(word));
    EXPECT_EQ(dialog.CheckName("Gloomy"), 2784);
    EXPECT_EQ(dialog.CheckName("Gloo my"), 113);
    // The filter is a shared instance; destroying it keeps the added word from refusing names in
    // later tests.
    CWordFilter::DestroyInstance();

    // Taking one point from attribute 0 leaves 24 and brings refusal 112 back until the point is
    // spent. It goes to attribute 4, which the record holds as wisdom, 21.
    dialog.RemovePoint(0);
    EXPECT_EQ(dialog.GetBonusPoints(), 1);
    EXPECT_EQ(dialog.CheckName("Rowan"), 112);
    dialog.AddPoint(4);

    const CharCreationRecord record = dialog.BuildRecord("Rowan");
    EXPECT_EQ(record.name, "Rowan");
    EXPECT_EQ(record.sex, 1);
    EXPECT_EQ(record.hair, 2);
    EXPECT_EQ(record.face, 1);
    EXPECT_EQ(record.race, 0);
    EXPECT_EQ(record.classId, 1);
    EXPECT_EQ(record.equipment[1], 201);
    EXPECT_EQ(record.equipment[5], 601);
    EXPECT_EQ(record.equipment[11], 701);
    EXPECT_EQ(record.attributes.strength, 24);
    EXPECT_EQ(record.attributes.wisdom, 21);
}

// The nation is set before the dialog is built, because the constructor takes class, race and
// starting equipment from it. Here place 1 of the equipment stays empty and place 3 is filled,
// unlike for the other nation.
TEST_F(SelectWindows, AnOrmunCharacterStartsAsClass17WithArmour)
{
    game.account.nationChoice = 1;
    CCharCreateDlg dialog(1);
    dialog.Show(true);
    Capture("create-window", DrawGUI());
    // The frame's end band lies at row 505 of the body.
    EXPECT_EQ(dialog.GetBackgroundSprite()->GetHeight(), 515);
    EXPECT_EQ(dialog.GetClass(), 17);
    // The record is built although no point was spent here, so BuildRecord does not stand in for
    // CheckName.
    const CharCreationRecord record = dialog.BuildRecord("Ormund");
    EXPECT_EQ(record.race, 1);
    EXPECT_EQ(record.equipment[1], 0);
    EXPECT_EQ(record.equipment[3], 5101);
    EXPECT_EQ(record.equipment[5], 5201);
    EXPECT_EQ(record.equipment[11], 5401);
}

TEST_F(SelectWindows, TheStandInsCharacterRepliesReadAsTheClientReadsThem)
{
    OpenAuthLink();
    {
        // The state is shared with the running server, so it is changed under its lock, and the
        // block ends the lock before the first request goes out. The flag is set by hand because
        // this test sends no login of its own.
        const auto lock = server.Lock();
        server.State<standin::AuthState>().loggedIn = true;
    }
    SendUserLogin(AuthLink(), 1001, 0);
    const Reply<UserLoginReply> login = ReadUserLogin(WaitForReply(Command::UserLogin));
    ASSERT_EQ(login.error, 0);
    EXPECT_EQ(login->slots[0].profile.name, "Rowan");
    EXPECT_EQ(login->slots[3].profile.guildId, 77u);
    EXPECT_EQ(login->slots[3].equipment[11], 1501);
    EXPECT_EQ(login->slotGuilds[3].name, "Lanterns");
    EXPECT_EQ(login->nation, 1);

    // The values differ from the dialog's defaults, so that a field read from the wrong place in
    // the reply would show.
    CharCreationRecord record{.name = "Newcomer", .sex = 2, .hair = 6, .face = 3, .race = 0, .classId = 2};
    record.equipment[11] = 1601;
    SendCharCreate(AuthLink(), 1001, 1, record);
    const Reply<CharCreateReply> created = ReadCharCreate(WaitForReply(Command::CharCreate));
    ASSERT_EQ(created.error, 0);
    EXPECT_EQ(created->slot, 1u);
    EXPECT_EQ(created->character.profile.name, "Newcomer");
    EXPECT_EQ(created->character.profile.hair, 6);
    EXPECT_EQ(created->character.equipment[11], 1601);

    // The id comes from the creation reply, since the server assigns it. The first code is wrong
    // on purpose and must be refused, leaving the character for the second attempt.
    SendCharDelete(AuthLink(), 1001, created->character.profile.id, 1, "0000");
    const Reply<CharDeleteReply> refused = ReadCharDelete(WaitForReply(Command::CharDelete));
    EXPECT_NE(refused.error, 0);
    // The refusal is also a CharDelete reply. Left in the list, it would end the next wait at once
    // and be read as the answer to the good code.
    replies.clear();
    SendCharDelete(AuthLink(), 1001, created->character.profile.id, 1, "1234");
    const Reply<CharDeleteReply> deleted = ReadCharDelete(WaitForReply(Command::CharDelete));
    EXPECT_EQ(deleted.error, 0);
    EXPECT_EQ(deleted->slot, 1u);

    SendCharSelect(AuthLink(), 1001, 5001);
    const Reply<CharSelectReply> selected = ReadCharSelect(WaitForReply(Command::CharSelect));
    ASSERT_EQ(selected.error, 0);
    EXPECT_EQ(selected->channels[0], 400);

    // The last argument is the nation asked for, and the reply has to return that same 3.
    SendSelectAccountNation(AuthLink(), 1001, 2, 3);
    const Reply<SelectAccountNationReply> nation = ReadSelectAccountNation(WaitForReply(Command::SelectAccountNation));
    EXPECT_EQ(nation.error, 0);
    EXPECT_EQ(nation->nation, 3);
}
} // namespace
