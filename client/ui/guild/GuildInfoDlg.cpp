/*
 * Shows what each rank of the guild may do as check boxes and turns the boxes back into rights
 * when the master saves. SetGuildInfo and ReadBoxes are the two directions of one coding: the
 * paired rows come first in the rights, with values 1 to 3, and the single rows follow with 1 or
 * 2. The rank and rights last received are kept in the shared standing, from which the window
 * fills itself whenever it opens.
 */
#include "client/ui/guild/GuildInfoDlg.h"

#include "client/core/NetworkData.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/ui/guild/GuildWindowSupport.h"

namespace
{
constexpr WindowLayout kLayout = {.size = {256, 375}, .frameType = 1, .centred = true};
constexpr uint32_t kSeparator = 0xFFAD9369;
constexpr BodyMark kMarks[] = {
    Line({2, 4}, {252, 1}, kSeparator),
    Line({2, 151}, {252, 1}, kSeparator),
    Line({2, 258}, {252, 1}, kSeparator),
};
constexpr int kPairHeights[] = {39, 59, 78, 97, 116, 135};
constexpr int kSingleHeights[] = {185, 204, 223};

// In a paired row the right box's id is the left one's plus one. The ids jump from 8 and 9 to 16
// and 17 at the sixth row, so an id cannot be worked out from its row.
constexpr ControlLayout kControls[] = {
    Label({8, 21}, 1990),
    Label({182, 21}, 1991),
    Label({214, 21}, 1992),
    Label({8, kPairHeights[0]}, 1993),
    Label({8, kPairHeights[1]}, 1994),
    Label({8, kPairHeights[2]}, 1995),
    Label({8, kPairHeights[3]}, 1996),
    Label({8, kPairHeights[4]}, 1997),
    Label({8, kPairHeights[5]}, 1998),
    CheckBox(0, {185, kPairHeights[0]}),
    CheckBox(2, {185, kPairHeights[1]}),
    CheckBox(4, {185, kPairHeights[2]}),
    CheckBox(6, {185, kPairHeights[3]}),
    CheckBox(8, {185, kPairHeights[4]}),
    CheckBox(16, {185, kPairHeights[5]}),
    CheckBox(1, {224, kPairHeights[0]}),
    CheckBox(3, {224, kPairHeights[1]}),
    CheckBox(5, {224, kPairHeights[2]}),
    CheckBox(7, {224, kPairHeights[3]}),
    CheckBox(9, {224, kPairHeights[4]}),
    CheckBox(17, {224, kPairHeights[5]}),
    Label({8, 168}, 1999),
    Label({8, kSingleHeights[0]}, 2002),
    Label({8, kSingleHeights[1]}, 2003),
    Label({8, kSingleHeights[2]}, 2004),
    CheckBox(19, {224, kSingleHeights[0]}),
    CheckBox(20, {224, kSingleHeights[1]}),
    CheckBox(21, {224, kSingleHeights[2]}),
    Label({8, 275}, 2005),
    Label({8, 292}, 2006),
    Label({8, 311}, 2007),
    Label({8, 330}, 2008),
    Label({8, 349}, 2009),
    Button(CGuildInfoDlg::kSave, {185, 355}, 3, 2010),
};
} // namespace

CGuildInfoDlg::CGuildInfoDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    // Boxes start checked and stay so until a right with a value in range arrives for them.
    for (const auto& boxes :
         {std::span<const int>(kFirstBoxes), std::span<const int>(kSecondBoxes), std::span<const int>(kSingleBoxes)})
        for (const int id : boxes)
            Get<CGUICheckBox>(id).SetChecked(true);
}

CGuildInfoDlg::~CGuildInfoDlg() = default;

// Stores the rights and sets the boxes from them. In a paired row 3 checks both boxes, 2 only the
// second and 1 neither; in a single row only 2 checks the box. A value outside 1 to 3 leaves the
// check marks as they are, though a master's boxes are still enabled.
void CGuildInfoDlg::SetGuildInfo(const GuildRights& rights, uint8_t rank)
{
    OwnGuildStanding& standing = GetOwnGuildStanding();
    // Rank 0 means that the caller brings no rank; Show uses it to refill the boxes under the
    // stored one.
    if (rank != 0)
        standing.rank = rank;
    standing.rights = rights;
    const bool master = standing.rank == GuildRank::kMaster;
    // Depends on the stored rank, so it has to come after the update above.
    Get<CGUIButton>(kSave).Enable(master);
    const auto set = [master](CGUICheckBox& box, bool checked) {
        if (master)
            box.Enable(true);
        box.SetChecked(checked);
        if (!master)
            box.SetCheckState(checked ? 1 : 0);
    };
    for (int row = 0; row < kPairRows; ++row)
    {
        auto& first = Get<CGUICheckBox>(kFirstBoxes[static_cast<size_t>(row)]);
        auto& second = Get<CGUICheckBox>(kSecondBoxes[static_cast<size_t>(row)]);
        const uint8_t value = rights[static_cast<size_t>(row)];
        if (value >= 1 && value <= 3)
        {
            set(first, value == 3);
            set(second, value >= 2);
        }
        else if (master)
        {
            first.Enable(true);
            second.Enable(true);
        }
    }
    for (int row = 0; row < kSingleRows; ++row)
    {
        auto& box = Get<CGUICheckBox>(kSingleBoxes[static_cast<size_t>(row)]);
        // The single rows lie behind the paired ones in the same array, hence the offset.
        const uint8_t value = rights[static_cast<size_t>(kPairRows + row)];
        if (value >= 1 && value <= 3)
            set(box, value == 2);
        else if (master)
            box.Enable(true);
    }
}

// Reads every box, whether or not it was touched. With both boxes of a pair checked, or just the
// first, the value is 3; with the second alone it is 2.
GuildRights CGuildInfoDlg::ReadBoxes() const
{
    GuildRights rights{};
    for (int row = 0; row < kPairRows; ++row)
    {
        const bool first = Get<CGUICheckBox>(kFirstBoxes[static_cast<size_t>(row)]).IsChecked();
        const bool second = Get<CGUICheckBox>(kSecondBoxes[static_cast<size_t>(row)]).IsChecked();
        // A right open to rank 3 is open to rank 2 as well.
        rights[static_cast<size_t>(row)] = first ? 3 : second ? 2 : 1;
    }
    for (int row = 0; row < kSingleRows; ++row)
        rights[static_cast<size_t>(kPairRows + row)] =
            Get<CGUICheckBox>(kSingleBoxes[static_cast<size_t>(row)]).IsChecked() ? 2 : 1;
    return rights;
}

// The stored standing is not changed here, so reopening the window shows the rights last received,
// not the ones just sent.
void CGuildInfoDlg::Save()
{
    SendCharMyGuildInfo(GuildLink(), OwnCharacterId(), ReadBoxes());
    Show(false);
}

void CGuildInfoDlg::Show(bool visible)
{
    // Has to be read before the base class changes the visibility. Only a real opening refills the
    // boxes; showing an open window again keeps the master's unsaved changes.
    const bool showing = visible && !IsVisible();
    CGUIDialog::Show(visible);
    if (showing)
        SetGuildInfo(GetOwnGuildStanding().rights, 0);
}

void CGuildInfoDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (GetOwnGuildRank() != GuildRank::kMaster)
        return;
    // Runs after the controls have handled their clicks. If the master clears the second box while
    // the first is checked, it is checked again in the same frame; the first has to be cleared
    // before it.
    for (int row = 0; row < kPairRows; ++row)
        if (Get<CGUICheckBox>(kFirstBoxes[static_cast<size_t>(row)]).IsChecked())
            Get<CGUICheckBox>(kSecondBoxes[static_cast<size_t>(row)]).SetChecked(true);
}

void CGuildInfoDlg::OnControl(const ControlEvent& event)
{
    if (event.id == kSave && event.kind == ControlEventKind::Click)
        Save();
}
