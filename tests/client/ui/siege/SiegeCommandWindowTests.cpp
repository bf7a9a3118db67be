/*
 * Checks the windows that confirm a camp or siege-arms command and the one that aims the world
 * weapon. A confirmation needs the player's own creature: with it the request goes and the window
 * closes, without it nothing is sent and the window stays open. The weapon tests write the camp
 * creature's sub-stage directly, because that value decides at the moment of firing whether a shot
 * goes out.
 */
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/ui/siege/CampCmdDlg.h"
#include "client/ui/siege/SiegeArmsDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "tests/client/ui/siege/CampWindowTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kCamp = 0x21;
constexpr CreatureId kCampCreature = 0x70000021;

using test::CampWindowTest;

TEST_F(CampWindowTest, TheCampConfirmationSendsSubCommandThreeAndNeedsTheOwnCreature)
{
    CCampCmdDlg window;
    window.SetCamp(kCamp);
    window.Show(true);
    CaptureGUI("camp_confirm");
    window.Confirm();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(Sent(Command::CharCampCmd),
              (std::vector<std::string>{"07 00 00 00 21 00 00 00 00 00 00 00 00 00 00 00 00 03"}));

    // Without the own creature nothing goes and the window stays.
    creatures.DeleteCreature(kOwnId, true);
    window.Show(true);
    window.Confirm();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(Sent(Command::CharCampCmd).size(), 1u);
}

TEST_F(CampWindowTest, TheSiegeArmsConfirmationSendsSubCommandThreeFromTheOwnCreature)
{
    CSiegeArmsDlg window;
    window.Show(true);
    CaptureGUI("siege_arms_confirm");
    window.Confirm();
    EXPECT_FALSE(window.IsVisible());
    const std::vector<std::string> sent = Sent(Command::CharSiegeArmsCmd);
    ASSERT_EQ(sent.size(), 1u);
    // Only the first four bytes, the own id, and the last byte, the sub-command, are compared; the
    // bytes between them are left open.
    EXPECT_EQ(sent[0].substr(0, 11), "07 00 00 00");
    EXPECT_EQ(sent[0].substr(sent[0].size() - 2), "03");

    creatures.DeleteCreature(kOwnId, true);
    window.Show(true);
    window.Confirm();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(Sent(Command::CharSiegeArmsCmd).size(), 1u);
}

class WorldWeaponWindow : public CampWindowTest
{
protected:
    // Sub-stage 2 is the state in which Fire is enabled; a test sets 3 for a weapon that has
    // already fired.
    WorldWeaponWindow() : weapon(AddCamp(kCamp, kCampCreature, 5866)) { weapon.siege.subStage = 2; }

    CGUIEdit& Field(CWorldWeaponDlg::Control id) { return window.Get<CGUIEdit>(id); }

    TAVCreature& weapon;
    CWorldWeaponDlg window;
};

TEST_F(WorldWeaponWindow, FiresAtTheTypedPointOnlyWhileReady)
{
    window.SetCamp(kCamp);
    window.Show(true);
    EXPECT_TRUE(window.Get<CGUIButton>(CWorldWeaponDlg::Control::Fire).IsEnabled());
    EXPECT_TRUE(Field(CWorldWeaponDlg::Control::X).HasFocus());
    gui.Type("1234567");
    gui.Key(VK_RETURN);
    EXPECT_TRUE(Field(CWorldWeaponDlg::Control::Z).HasFocus());
    // The x is not a digit and is dropped, so the request carries 99. In the field before, seven
    // typed digits were cut to five.
    gui.Type("99x");
    CaptureGUI("world_weapon");
    EXPECT_EQ(Field(CWorldWeaponDlg::Control::X).GetText(), "12345");

    // The window holds the character still while it shows.
    Frame(0, 0);
    EXPECT_EQ(game.input.controllable, 0);
    window.Fire();
    // Firing hides the window, gives the character back at once, without waiting for another
    // frame, and empties the fields.
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(game.input.controllable, 1);
    EXPECT_TRUE(Field(CWorldWeaponDlg::Control::X).GetText().empty());
    // 12345 = 0x3039, 99 = 0x63.
    EXPECT_EQ(Sent(Command::CharCampCmd),
              (std::vector<std::string>{"07 00 00 00 21 00 00 00 00 39 30 00 00 63 00 00 00 17"}));
}

TEST_F(WorldWeaponWindow, AnEmptyFieldIsZeroAndAWeaponFiredMeanwhileSendsNothing)
{
    window.SetCamp(kCamp);
    window.Show(true);
    gui.Type("40");
    window.Fire();
    EXPECT_EQ(Sent(Command::CharCampCmd),
              (std::vector<std::string>{"07 00 00 00 21 00 00 00 00 28 00 00 00 00 00 00 00 17"}));

    // Another member fired it: the button stays as OnShow left it, but a press does nothing.
    window.Show(true);
    weapon.siege.subStage = 3;
    EXPECT_TRUE(window.Get<CGUIButton>(CWorldWeaponDlg::Control::Fire).IsEnabled());
    window.Fire();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(Sent(Command::CharCampCmd).size(), 1u);

    // Fire's enabled state is set when the window is shown, so it takes a hide and a new show for
    // sub-stage 3 to disable the button.
    window.Show(false);
    window.Show(true);
    EXPECT_FALSE(window.Get<CGUIButton>(CWorldWeaponDlg::Control::Fire).IsEnabled());
}
TEST_F(WorldWeaponWindow, TheImpactOfAShotUsesTheScriptOfTheWeaponsKindAtItsPoint)
{
    CEffectMgr& effects = GetEffectMgr();
    // World effects belong to a shared manager, so the counts and the indices from 0 hold only
    // after it is emptied.
    effects.DeleteWorldEffects();
    // A camp the client does not hold plays nothing.
    window.SetCamp(0x99);
    window.PlayImpactEffect(1000, 2000);
    EXPECT_EQ(effects.GetWorldEffectCount(), 0);

    window.SetCamp(kCamp);
    window.PlayImpactEffect(123400, 56700);
    // The kind is read at each impact: 5866 gave the first script and 5920 gives the second,
    // without setting the camp again.
    weapon.siege.kindCode = 5920;
    window.PlayImpactEffect(500, 600);
    ASSERT_EQ(effects.GetWorldEffectCount(), 2);
    EXPECT_EQ(effects.GetWorldEffectName(0), "WWeaponHuman.esf");
    EXPECT_EQ(effects.GetWorldEffectName(1), "WWeaponOrmun.esf");
    const CVector3 start = effects.GetWorldEffect(0)->GetStartPoint();
    EXPECT_EQ(start.x, 123400);
    EXPECT_EQ(start.z, 56700);
    effects.DeleteWorldEffects();
}
} // namespace
