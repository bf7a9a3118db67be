#pragma once

// The texts that more than one of the camp, castle and siege windows show. A text that one window alone shows stays
// with that window.

namespace siegeui
{
/// "Drop the materials here.": the hint of the kits' material box.
constexpr int kDropMaterialsText = 2691;
/// "Materials": the caption of the material box of the kits and the camp's material windows.
constexpr int kMaterialsText = 2696;
/// "Materials needed: %d", with the count still to be given.
constexpr int kMaterialsNeededText = 3182;
/// "Siege war is on in that zone. Go anyway?": asked before a move into a siege zone, by the zone menu and the siege
/// time window's second join.
constexpr int kSiegeZoneQuestionText = 3581;
/// "Weapons are built only before a siege.": a siege kit used, or a castle weapon ordered, out of that time.
constexpr int kBuildTimeOverText = 4064;
/// "Your answer is sent in a moment.": the notice that closes itself when a delayed answer to the castle's siege
/// notice, or to the second join, goes out.
constexpr int kAnswerSoonText = 4803;
/// "Take": the button of a line of mined minerals, in the camp list and the castle's minerals.
constexpr int kTakeText = 3176;
/// "Only the guild master may change the rights.": the OK of the castle's and the camp's rights windows.
constexpr int kMasterOnlyText = 2565;
/// "You may not do that.": a greyed entry of a castle object's menu, the war state of a castle or camp in state 1,
/// and the castle window's tax and treasury tabs for one who is not the guild master.
constexpr int kNotAllowedText = 3540;
} // namespace siegeui
