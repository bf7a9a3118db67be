/*
 * Drives the camp windows for upgrading, converting, loading and repairing with simulated clicks
 * and direct calls of Act, and compares the requests they send byte by byte. A test first adds a
 * camp, with its stock of material where that matters, and then points a window at it. A press on
 * the material box produces take-material requests, while Act produces a camp command or a message
 * box with the reason for refusing. No replies are played back, so the camp's stock changes only
 * where a test sets it.
 */
#include "client/game/creature/CharData.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/siege/CampMaterialDlg.h"
#include "client/ui/siege/CampMaterialExDlg.h"
#include "client/ui/siege/CampRepairDlg.h"
#include "client/ui/siege/SiegeMaterialDlg.h"
#include "tests/client/ui/siege/CampWindowTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kCamp = 0x21;
constexpr CreatureId kCampCreature = 0x70000021;
constexpr uint16_t kBasicCamp = 5379;
constexpr ItemPos kBagCell = ItemPos::Cell(ContainerKind::Inventory, 2, 1);

class CampMaterialWindows : public test::CampWindowTest
{
protected:
    /// A press on the material box of a window.
    void PressSlot(const CGUIWindow& window) { ClickAt(window.GetX() + 30, window.GetY() + 100); }
    void Hold(uint16_t prototype, uint8_t count) { game.SetPickedItem(Item(prototype, kBagCell, count), false); }
    // Dereferences the lookup unchecked, so AddCamp must have run for kCamp before this is called.
    CCampObject& Camp() { return *CCampMgr::GetInstance().GetCamp(kCamp); }
    /// The take-material requests, without the own identifier and the camp's.
    std::vector<std::string> Moves()
    {
        std::vector<std::string> moves;
        // Eight bytes of two digits and a blank make the 24 characters cut off. What remains is
        // direction, count and the 16-bit bag or box position.
        for (const std::string& body : Sent(Command::CharTakeMaterial))
            moves.push_back(body.substr(24));
        return moves;
    }
    std::vector<std::string> CampCommands()
    {
        std::vector<std::string> tails;
        // Nine leading bytes are cut, 27 characters. The tail starts with the target type of a
        // conversion, zero for the other commands, and ends with the sub-command.
        for (const std::string& body : Sent(Command::CharCampCmd))
            tails.push_back(body.substr(27));
        return tails;
    }
};

TEST_F(CampMaterialWindows, TheBoxTakesWhatFitsAndGivesEverythingBack)
{
    AddCamp(kCamp, kCampCreature, kBasicCamp, 90);
    CCampMaterialDlg window;
    window.SetCamp(kCamp);
    window.SetRequiredCount(30);
    window.Show(true);

    // 30 held onto 90 of at most 100: 10 go in (direction 1, count 10, from the bag's cell 0x0122).
    Hold(7104, 30);
    PressSlot(window);
    // Another item is not the upgrade's material.
    Hold(7105, 30);
    PressSlot(window);
    // With nothing held, all of it comes back onto the cursor, but not while the repair cursor is on.
    game.SetPickedItem(nullptr, false);
    // The stock and the empty cursor are the same for both presses, so only the cursor kind can
    // make the first one do nothing.
    game.cursor.kind = 5;
    PressSlot(window);
    game.cursor.kind = 0;
    PressSlot(window);
    // The second move takes out 0x5A, which is 90 and not 100: sending the first move did not
    // change the camp's stock. Direction 2 means out of the box, whose own position is 0x0026.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"01 0A 22 01", "02 5A 26 00"}));

    // A full box refuses.
    Camp().SetUpgradeItem(100);
    Hold(7104, 5);
    PressSlot(window);
    EXPECT_EQ(BoxText(), test::SqueezedText(TableText(3566)));
    EXPECT_TRUE(Moves().size() == 2u);
    CaptureGUI("camp_upgrade");
}

TEST_F(CampMaterialWindows, TheOtherWindowsTakeAnyMaterialIntoAnEmptyBox)
{
    AddCamp(kCamp, kCampCreature, kBasicCamp);
    CCampMaterialExDlg window;
    window.SetCamp(kCamp);
    window.Show(true);
    Hold(10, 5);
    PressSlot(window);
    Hold(7105, 40);
    PressSlot(window);
    // Only the second press sends something: item 10 is no material, whereas all 40 (0x28) of 7105
    // fit into the empty box.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"01 28 22 01"}));
}

TEST_F(CampMaterialWindows, TheUpgradeNeedsSomeMaterialEvenWhenItsFigureIsZero)
{
    AddCamp(kCamp, kCampCreature, 5000);
    CCampMaterialDlg window;
    window.SetCamp(kCamp);
    // A required count of zero does not waive the material here: with an empty box Act answers
    // with text 3030 and sends nothing. Once a count is set, a shortage gives text 3029 instead.
    window.SetRequiredCount(0);
    window.Show(true);
    window.Act();
    EXPECT_EQ(BoxText(), test::SqueezedText(TableText(3030)));
    CloseBoxes();

    window.SetRequiredCount(30);
    Camp().SetUpgradeItem(29);
    window.Act();
    EXPECT_EQ(BoxText(), test::SqueezedText(TableText(3029)));
    EXPECT_TRUE(window.IsVisible());
    CloseBoxes();
    // Exactly the required count is enough: 29 was refused and 30 passes, which hides the window
    // and sends sub-command 5.
    Camp().SetUpgradeItem(30);
    window.Act();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(CampCommands(), (std::vector<std::string>{"00 00 00 00 00 00 00 00 05"}));
}

TEST_F(CampMaterialWindows, ConversionAndLoadingGoAtOnceWhenTheyCostNothing)
{
    AddCamp(kCamp, kCampCreature, 5812);
    CCampMaterialExDlg convert;
    convert.SetCamp(kCamp);
    // The second argument is the cost. At zero the conversion goes out with an empty box, unlike
    // the upgrade above. The target 5379 appears as 03 15, low byte first, before sub-command
    // 0x0B.
    convert.SetTarget(5379, 0);
    convert.Show(true);
    convert.Act();
    CSiegeMaterialDlg load;
    load.SetCamp(kCamp);
    load.SetRequiredCount(0);
    load.Show(true);
    load.Act();
    // 5379 = 0x1503.
    EXPECT_EQ(CampCommands(), (std::vector<std::string>{"03 15 00 00 00 00 00 00 0B", "00 00 00 00 00 00 00 00 15"}));
}

TEST_F(CampMaterialWindows, LoadingFiftyMaterialsSendsSubCommandTwentyOne)
{
    TAVCreature& weapon = AddCamp(kCamp, kCampCreature, 5866, 49);
    CSiegeMaterialDlg window;
    window.SetCamp(kCamp);
    window.SetRequiredCount(CSiegeMaterialDlg::kLoadCount);
    window.Show(true);
    // The button is enabled although one material is missing; the shortage is only reported when
    // Act runs.
    EXPECT_TRUE(window.Get<CGUIButton>(CCampMaterialWindow::Control::Action).IsEnabled());
    window.Act();
    EXPECT_EQ(BoxText(), test::SqueezedText(TableText(3029)));
    CloseBoxes();
    Camp().SetUpgradeItem(50);
    CaptureGUI("siege_material");
    window.Act();
    // One command in all: the attempt with 49 sent nothing, and 0x15 is the twenty-one of the
    // test's name.
    EXPECT_EQ(CampCommands(), (std::vector<std::string>{"00 00 00 00 00 00 00 00 15"}));

    // A window for a camp the client does not hold cannot load.
    weapon.siege.subStage = 1;
    window.SetCamp(0x99);
    window.Show(true);
    EXPECT_FALSE(window.Get<CGUIButton>(CCampMaterialWindow::Control::Action).IsEnabled());
}

TEST_F(CampMaterialWindows, TheRepairWindowFollowsTheHitPointsAndTheWorldWeaponTitles)
{
    AddCamp(kCamp, kCampCreature, 5866, 1);
    CCampRepairDlg window;
    window.SetCamp(kCamp);
    // The captions hold for one showing only, so they have to be set before Show each time they
    // are wanted.
    window.SetWorldWeaponCaptions(true);
    window.Show(true);
    // The hit points are written into the label during a frame, so one must pass before the text
    // is read.
    Frame(0, 0);
    EXPECT_EQ(window.Get<CGUILabel>(CCampMaterialWindow::Control::Count).GetText(), "[  15000 /  20000 ]");
    EXPECT_EQ(window.Get<CGUILabel>(CCampMaterialWindow::Control::Title).GetText(), TableText(3057));
    CaptureGUI("camp_repair");
    window.Act();
    EXPECT_EQ(CampCommands(), (std::vector<std::string>{"00 00 00 00 00 00 00 00 07"}));

    // Hiding forgets the titles.
    window.Show(true);
    EXPECT_EQ(window.Get<CGUILabel>(CCampMaterialWindow::Control::Title).GetText(), TableText(3052));
}
} // namespace
