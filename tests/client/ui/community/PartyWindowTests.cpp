/*
 * Checks what the party window shows after a party list has been put into the client's state. The
 * fixture sets the player's own zone and channel, shows the window and hands it a party through
 * SetParty, which stores the list and then runs one Update, so that the tests can read rows, sizes
 * and colours straight afterwards. Later tests click the window's own buttons and look at drawn
 * pixels for the effect icons.
 */
#include "client/gui/format/TextMetrics.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/community/PartyDlg.h"
#include "tests/client/ui/community/CommunityTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
using Control = CPartyDlg::Control;

// A place holds the zone in its top byte and the channel in the next: 0x01000000 is zone 1,
// channel 0, the values that the fixture's constructor gives the player. Change one and the other
// must follow, or members near the player would count as elsewhere.
constexpr uint32_t kHere = 0x01000000;
constexpr uint32_t kOtherZone = 0x02000000;
constexpr uint32_t kOtherChannel = 0x01010000;
constexpr uint32_t kIconColour = 0xFFFF00FF;

class PartyWindow : public test::CommunityTest
{
protected:
    PartyWindow()
    {
        network.zone.zone = 1;
        network.zone.channel = 0;
        window.Show(true);
    }
    // The sprite exists only if a test asked for it through Icon, and it is taken out of the
    // registry before the window and the base fixture are destroyed.
    ~PartyWindow() override
    {
        if (m_icon)
            GetSpriteRegistry().Remove(m_icon);
    }

    // The leader defaults to id 7, so a party without a member 7 needs its own leader passed in.
    void SetParty(std::vector<PartyMemberRecord> members, CreatureId leader = 7)
    {
        game.status.SetParty({.partyId = 0x77, .leaderId = leader, .members = std::move(members)});
        bool handled = false;
        bool over = false;
        // The rows follow the stored party at an update, so without this call the checks would
        // read the old layout. The two flags are outputs that the tests don't need.
        window.Update(handled, over);
    }
    static PartyMemberRecord Member(CreatureId id, std::string_view name, uint32_t place = kHere)
    {
        return {.name = std::string(name), .id = id, .place = {place}, .classId = 3, .level = 20};
    }
    bool RowShown(int row) const { return window.Find(CPartyDlg::RowId(row))->IsVisible(); }
    int RowY(int row) const { return window.Find(CPartyDlg::RowId(row))->GetY(); }
    std::string RowName(int row) const
    {
        return std::string(window.Get<CGUILabel>(CPartyDlg::PartId(row, CPartyDlg::kName)).GetText());
    }
    bool Shown(int row, CPartyDlg::RowPart part) const
    {
        return window.Find(CPartyDlg::PartId(row, part))->IsVisible();
    }
    CGUISprite* Icon()
    {
        if (!m_icon)
        {
            CGUIImage image = CGUIImage::CreateImage(16, 16);
            image.Fill(kIconColour);
            m_icon = GetSpriteRegistry().CreateSprite(image);
        }
        return m_icon;
    }

    CPartyDlg window;

private:
    CGUISprite* m_icon = nullptr;
};

TEST_F(PartyWindow, FourMembersInTheWorldGiveFourRowsWithTheOwnOnTop)
{
    SetParty({Member(7, "Wren"), Member(8, "Tobin"), Member(kOwnId, "Me"), Member(9, "Ilse")});
    // The rows start at 14 and stand 20 apart, so the four lie at 14, 34, 54 and 74.
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_TRUE(RowShown(row)) << row;
        EXPECT_EQ(RowY(row), 14 + 20 * row);
    }
    EXPECT_FALSE(RowShown(4));
    // The player is third in the list but moves to row 0; the others keep their order and close up
    // behind, so Ilse, the fourth, is on row 3.
    EXPECT_EQ(RowName(0), "Me");
    EXPECT_EQ(RowName(1), "Wren");
    EXPECT_EQ(RowName(3), "Ilse");
    // The height is 20 for each member shown plus 21, here 80 + 21 = 101, and the frame's lower
    // part starts where a fifth row would, at 14 + 80 = 94.
    EXPECT_EQ(window.GetHeight(), 101);
    EXPECT_EQ(window.Find(Control::WideFrame)->GetY(), 94);
    EXPECT_EQ(window.GetRow(1).nameColour, 0xFF8AFFFFu) << "the leader's name";
    EXPECT_EQ(window.GetRow(2).nameColour, 0xFFFFFFFFu);
    CaptureGUI("party-window");
}

TEST_F(PartyWindow, MembersOutOfTheWorldAreLeftOutAndThoseElsewhereShowTheMarker)
{
    // A place of 0 means out of the world. "Away" takes no row, so "Zone" moves up to row 1 and
    // five members fill four rows. Another channel of the same zone counts as elsewhere too.
    SetParty({Member(kOwnId, "Me"), Member(7, "Away", 0), Member(8, "Zone", kOtherZone),
              Member(9, "Channel", kOtherChannel), Member(10, "Near")});
    EXPECT_EQ(RowName(1), "Zone");
    EXPECT_EQ(RowName(3), "Near");
    EXPECT_FALSE(RowShown(4));
    EXPECT_EQ(window.GetHeight(), 20 * 4 + 21);
    // The marker stands in for the bars: a row shows either the marker or both bars.
    for (const auto& [row, elsewhere] : {std::pair{0, false}, {1, true}, {2, true}, {3, false}})
    {
        EXPECT_EQ(Shown(row, CPartyDlg::kMarker), elsewhere) << row;
        EXPECT_EQ(Shown(row, CPartyDlg::kHitPoints), !elsewhere) << row;
        EXPECT_EQ(Shown(row, CPartyDlg::kMana), !elsewhere) << row;
    }
}

TEST_F(PartyWindow, TenOthersInTheWorldStopAtTheLastRow)
{
    // Row 0 is kept for the player; the tenth of the others would need an eleventh row.
    std::vector<PartyMemberRecord> members;
    for (CreatureId id = 100; id < 110; ++id)
        members.push_back(Member(id, "M" + std::to_string(id)));
    SetParty(members, 100);
    EXPECT_FALSE(RowShown(0));
    for (int row = 1; row < CPartyDlg::kRows; ++row)
        EXPECT_TRUE(RowShown(row)) << row;
    // Rows 1 to 9 take ids 100 to 108, and 109 is dropped. The height counts the nine members
    // shown and not the row kept empty for the player.
    EXPECT_EQ(RowName(9), "M108");
    EXPECT_EQ(window.GetHeight(), 20 * 9 + 21);
}

TEST_F(PartyWindow, LongNamesAreCutToTheFormsWidth)
{
    const std::string name = "Wwwwwwwwwwwwwww";
    ASSERT_GT(TextPixelWidth(name), 90);
    for (const int width : {CPartyDlg::kWideNameWidth, CPartyDlg::kCompactNameWidth})
    {
        const std::string shown = CPartyDlg::FitName(name, width);
        EXPECT_TRUE(shown.ends_with("...")) << shown;
        EXPECT_LE(TextPixelWidth(shown), width) << shown;
        // Putting one more W before the dots must overflow the width, which proves that the cut
        // leaves less than a W unused and doesn't simply shorten the name too far.
        EXPECT_GT(TextPixelWidth(shown.substr(0, shown.size() - 3) + "W..."), width) << "the cut keeps what fits";
    }
    EXPECT_EQ(CPartyDlg::FitName("Me", 36), "Me");
    // The byte limit holds even where 400 pixels leave ample room, and a name cut by it gets no
    // dots.
    EXPECT_EQ(CPartyDlg::FitName("Sixteen-letters!", 400), "Sixteen-letters") << "at most 15 bytes";
}

TEST_F(PartyWindow, TheCompactFormKeepsTheRightEdgeAndComesBack)
{
    SetParty({Member(kOwnId, "Me"), Member(7, "Wren")});
    // The position is read before the click, because shrinking from 155 to 109 moves the left edge
    // 46 to the right to hold the right edge still.
    const int x = window.GetX();
    const int right = x + window.GetWidth();
    const CGUIObject& button = *window.Find(Control::CompactButton);
    // Controls report positions relative to their window, while the click takes screen positions,
    // so the two are added; 3 more lands inside the button.
    gui.Click(window.GetX() + button.GetX() + 3, window.GetY() + button.GetY() + 3);
    EXPECT_TRUE(window.IsCompact());
    EXPECT_EQ(window.GetWidth(), 109);
    EXPECT_EQ(window.GetX() + window.GetWidth(), right);
    EXPECT_EQ(window.Find(CPartyDlg::PartId(1, CPartyDlg::kHitPoints))->GetX(), 69);
    EXPECT_EQ(window.Find(CPartyDlg::PartId(1, CPartyDlg::kMarker))->GetX(), 71);
    CaptureGUI("party-window-compact");
    window.SetCompact(false);
    EXPECT_EQ(window.GetX(), x);
    EXPECT_EQ(window.GetWidth(), 155);
}

TEST_F(PartyWindow, EffectIconsStandBesideTheirRowsUnlessSwitchedOff)
{
    SetParty({Member(kOwnId, "Me"), Member(7, "Wren")});
    PartyMember* wren = game.status.FindPartyMember(7);
    ASSERT_NE(wren, nullptr);
    // The bits are set on the stored member after the layout, with 32 and 40 on either side of the
    // last effect drawn here.
    for (const uint8_t effect : {3, 9, 32, 40})
        wren->state.effects.Set(effect);
    std::vector<int> asked;
    window.SetEffectIcons([&](int effect, int x, int y) {
        asked.push_back(effect);
        Icon()->DrawEx(x, y, 255);
        return true;
    });
    const Image frame = CaptureGUI("party-window-icons");
    EXPECT_EQ(asked, (std::vector<int>{3, 9, 32})) << "effects beyond 32 are not drawn";
    // The icons start 5 to the right of the window, on the second row's line. They are 16 wide and
    // 19 apart, so 8 in from each start is the middle of an icon.
    const int x = window.GetX() + window.GetWidth() + 5;
    const int y = window.GetY() + 17 + 20;
    for (int icon = 0; icon < 3; ++icon)
        EXPECT_TRUE(test::IsColor(frame.At(static_cast<uint32_t>(x + 19 * icon + 8), static_cast<uint32_t>(y + 8)),
                                  kIconColour))
            << icon;
    // The fourth place must stay empty, which shows on the screen that effect 40 took no slot.
    EXPECT_FALSE(
        test::IsColor(frame.At(static_cast<uint32_t>(x + 19 * 3 + 8), static_cast<uint32_t>(y + 8)), kIconColour));

    const CGUIObject& button = *window.Find(Control::IconsButton);
    gui.Click(window.GetX() + button.GetX() + 3, window.GetY() + button.GetY() + 3);
    EXPECT_FALSE(window.ShowsIcons());
    // Emptied after the click, so that what is checked comes from the frame drawn with the icons
    // off.
    asked.clear();
    DrawGUI();
    EXPECT_TRUE(asked.empty());
}
} // namespace
