#include "client/gui/format/TextMetrics.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/ui/character/StatusInfoPanel.h"
#include "client/ui/hud/StatusDlg.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/character/CharacterTest.h"

namespace
{
using Control = CStatusInfoPanel::Control;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

TEST(ExperienceScale, EachFigureTakesItsOwnUnit)
{
    // The limits are exclusive: 1,000,000 is still shown in full, while 1,000,001 becomes 1000 K,
    // with the rest cut off. Past 1,000,000,000,000,000 no unit is left, and the value is the low
    // 32 bits of the figure, which come out negative as a signed number.
    const struct
    {
        int64_t experience;
        ScaledExperience shown;
    } cases[] = {
        {999'999, {999'999, ""}},
        {1'000'000, {1'000'000, ""}},
        {1'000'001, {1000, "K"}},
        {1'500'000, {1500, "K"}},
        {1'000'000'000, {1'000'000, "K"}},
        {1'000'000'001, {1000, "M"}},
        {1'000'000'000'001, {1000, "G"}},
        {-5, {-5, ""}},
        {1'000'000'000'000'001, {static_cast<int32_t>(0xA4C68001u), ""}},
    };
    for (const auto& c : cases)
    {
        const ScaledExperience shown = ScaleExperience(c.experience);
        EXPECT_EQ(shown.value, c.shown.value) << c.experience;
        // Compares the characters of the unit and not the two pointers.
        EXPECT_STREQ(shown.unit, c.shown.unit) << c.experience;
    }
}

/// A level 10 character of the first class with three bonus points, on its status page.
class StatusPage : public test::CharacterTest
{
protected:
    StatusPage()
    {
        CharacterRecord& character = game.status.character;
        character.profile.name = "Me";
        character.profile.classId = 1;
        character.profile.level = 10;
        character.stats = {.unspentPoints = 3, .attributes = {40, 40, 40, 40, 40}};
        character.hitPoints = 100;
        character.mana = 50;
        game.account.nation = 2;
        // The derived status comes from the record, so this runs after the fields are set and
        // before the page is shown.
        game.status.UpdateStatus();
        info.Show(true);
        info.ShowStatusTab();
    }

    CGUILabel& Value(int id) { return info.Get<CGUILabel>(100 + id); }
    // The order matters: if the windows were updated first, their labels would show the status
    // from before the test's change.
    void Frame()
    {
        game.status.UpdateStatus();
        UpdateWindows();
    }
};

TEST_F(StatusPage, ExperienceShowsItsShareAndNoNextLevelShowsNone)
{
    game.status.character.profile.level = 1;
    game.status.character.experience = 50;
    Frame();
    // 50 of 200 is 25.00%. Both figures are padded to eight places, so the blanks are part of what
    // is checked.
    EXPECT_EQ(Value(Control::Experience).GetText(), "      50 /      200(25.00%)");
    EXPECT_EQ(Value(Control::Name).GetText(), "Me");
    EXPECT_EQ(Value(Control::Nation).GetText(), "SO");
    EXPECT_EQ(Value(Control::Level).GetText(), "  1");
    EXPECT_EQ(Value(Control::FirstAttribute).GetText(), "  40");

    // Level 0 has a next-level figure of 0. The share must then read 0.00% instead of coming from
    // a division by zero.
    game.status.character.profile.level = 0;
    Frame();
    EXPECT_EQ(Value(Control::Experience).GetText(), "      50 /        0(0.00%)");
}

TEST_F(StatusPage, StatusEffectsColourTheValuesUntilTheyEnd)
{
    Frame();
    // The damage must start above zero, or the lowering effect below would have nothing to take
    // away and the red could not appear.
    ASSERT_GT(game.status.GetEquipStatus().minDamage, 0);
    EXPECT_EQ(Value(Control::Block).GetTextColor(), kWhite);
    game.status.effectLevels[18] = 3; // raises the block
    game.status.effectLevels[2] = 2;  // raises the armour
    game.status.effectLevels[22] = 1; // lowers the damage, among others
    Frame();
    EXPECT_EQ(Value(Control::Block).GetTextColor(), kGreen);
    EXPECT_EQ(Value(Control::Armor).GetTextColor(), kGreen);
    EXPECT_EQ(Value(Control::ArmorRate).GetTextColor(), kGreen);
    EXPECT_EQ(Value(Control::Damage).GetTextColor(), kRed);
    // A value that none of the three effects changes stays white, so the colours are decided value
    // by value.
    EXPECT_EQ(Value(Control::MagicPower).GetTextColor(), kWhite);
    CaptureGUI("char-status-page");

    game.status.effectLevels = {};
    Frame();
    EXPECT_EQ(Value(Control::Block).GetTextColor(), kWhite);
    EXPECT_EQ(Value(Control::Armor).GetTextColor(), kWhite);
}

TEST_F(StatusPage, TheHitPointPairIsCentredOnItsBox)
{
    Frame();
    const CGUILabel& current = Value(Control::HitPoints);
    const CGUILabel& maximum = Value(Control::MaxHitPoints);
    EXPECT_EQ(current.GetText(), "100 / ");
    const int width = TextPixelWidth(current.GetText());
    // The two labels are centred as one text around x 201. With widths of 40 and 24, the first
    // would start at 201 - 32 = 169 and the second at 209.
    EXPECT_EQ(current.GetX(), 201 - (width + TextPixelWidth(maximum.GetText())) / 2);
    EXPECT_EQ(maximum.GetX(), current.GetX() + width);
}

TEST_F(StatusPage, AttributeButtonsShowWithPointsToPlaceAndSendTheAttribute)
{
    Frame();
    // This is the second raise button, at index 1, and its request carries 2: the attributes count
    // from one on the wire.
    CGUIObject& dexterity = info.Get<CGUIObject>(100 + Control::FirstRaise + 1);
    EXPECT_TRUE(dexterity.IsVisible());
    ClickOn(dexterity);
    const standin::Request request = server.WaitForRequest(Command::CharIncreasePoint);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U8(), 2);

    // A dead character places no points.
    game.status.character.hitPoints = 0;
    Frame();
    EXPECT_FALSE(dexterity.IsVisible());
    // The hit points come back before the points are taken away, so that the lack of points alone
    // must hide the button.
    game.status.character.hitPoints = 100;
    game.status.character.stats.unspentPoints = 0;
    Frame();
    EXPECT_FALSE(dexterity.IsVisible());
}

TEST_F(StatusPage, TheBottomButtonsAskForTheRankingAndSwitchTheStatusBar)
{
    Frame();
    ClickOn(info.Get<CGUIObject>(100 + Control::Ranking));
    const standin::Request request = server.WaitForRequest(Command::CharRankingInfo);
    CByteReader in = request.Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U8(), 0);

    CStatusDlg bar(0, 0, 0);
    // The bar starts visible, so the first click has to hide it and the second to show it again.
    bar.Show(true);
    ClickOn(info.Get<CGUIObject>(100 + Control::StatusBar));
    EXPECT_FALSE(bar.IsVisible());
    ClickOn(info.Get<CGUIObject>(100 + Control::StatusBar));
    EXPECT_TRUE(bar.IsVisible());
}

TEST_F(StatusPage, ANationOfNoneLeavesTheNationEmpty)
{
    // A window that has shown no nation yet; the fixture's has shown one, which a nation of none leaves as it is.
    game.account.nation = 0;
    CCharInfoDlg fresh;
    fresh.Show(true);
    fresh.ShowStatusTab();
    Frame();
    EXPECT_EQ(fresh.Get<CGUILabel>(100 + Control::Nation).GetText(), "");
    EXPECT_EQ(Value(Control::Nation).GetText(), "SO");
}
} // namespace
