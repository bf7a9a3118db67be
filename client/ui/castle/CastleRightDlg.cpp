/*
 * Shows five castle rights as pairs of check boxes and sends the edited set when the guild master
 * confirms. SetCastle turns the stored rights into box states, Update keeps the two boxes of a
 * right consistent on every visible frame, and MakeRights turns the boxes back into right values.
 * Nothing is sent until Ok passes the rank check in OnButton; Cancel just hides the window, and
 * the next SetCastle that finds its castle refills the boxes.
 */
#include "client/ui/castle/CastleRightDlg.h"

#include "client/core/NetworkData.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/war/Castle.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/ui/castle/CastleWindows.h"
#include "client/ui/siege/SiegeLink.h"
#include "client/ui/siege/SiegeTexts.h"

#include <array>

namespace
{

constexpr WindowLayout kLayout = {.size = {256, 389}, .frameType = 1, .centred = true};

// Rights stand 60 apart: right 0 at 40 and right 4 at 280, which leaves room for the buttons at
// 345.
constexpr int RightY(int right)
{
    return 40 + 60 * right;
}

// The size counts one heading, three lines per right and two buttons, 18 in all. A new line needs
// a larger count: writing past the end of the array in this constant expression does not compile.
constexpr auto kControls = [] {
    std::array<ControlLayout, 1 + 3 * CCastleRightDlg::kRightCount + 2> lines{};
    size_t next = 0;
    lines[next++] = Label({12, 18}, 2682);
    for (int right = 0; right < CCastleRightDlg::kRightCount; ++right)
    {
        lines[next++] = Label({12, RightY(right)}, 2683 + right);
        lines[next++] = CheckBox(CCastleRightDlg::FirstBox + right, {24, RightY(right) + 22}, 1150);
        lines[next++] = CheckBox(CCastleRightDlg::SecondBox + right, {136, RightY(right) + 22}, 1149);
    }
    lines[next++] = Button(CCastleRightDlg::Ok, {40, 345}, 4, 2164);
    lines[next++] = Button(CCastleRightDlg::Cancel, {138, 345}, 4, 1897);
    return lines;
}();

constexpr auto kMarks = [] {
    std::array<BodyMark, CCastleRightDlg::kRightCount> marks{};
    for (int right = 0; right < CCastleRightDlg::kRightCount; ++right)
        marks[static_cast<size_t>(right)] = Box({10, RightY(right) - 15 + 18}, {236, 24});
    return marks;
}();
} // namespace

CCastleRightDlg::CCastleRightDlg()
{
    m_rights.fill(kRightWithMembers);
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Show(false);
}

void CCastleRightDlg::SetCastle(uint32_t castleId)
{
    m_castleId = castleId;
    const CCastle* found = castle::FindCastle(castleId);
    if (!found)
        return;
    m_rights = found->rights;
    for (int right = 0; right < kRightCount; ++right)
    {
        const uint8_t value = m_rights[static_cast<size_t>(right)];
        Get<CGUICheckBox>(FirstBox + right).SetChecked(value == kRightWithMembers);
        // A right open to members ticks both boxes, one open to officers ticks the second alone,
        // and any other value leaves both empty.
        Get<CGUICheckBox>(SecondBox + right).SetChecked(value == kRightWithMembers || value == kRightWithOfficers);
    }
}

HoldingRights CCastleRightDlg::MakeRights() const
{
    // Starting from the stored rights keeps the entries beyond the five shown as they were; a
    // zeroed record would overwrite them.
    HoldingRights rights = m_rights;
    for (int right = 0; right < kRightCount; ++right)
    {
        // The first box decides before the second, so both ticked still gives kRightWithMembers.
        rights[static_cast<size_t>(right)] = Get<CGUICheckBox>(FirstBox + right).IsChecked()    ? kRightWithMembers
                                             : Get<CGUICheckBox>(SecondBox + right).IsChecked() ? kRightWithOfficers
                                                                                                : kRightMasterOnly;
    }
    return rights;
}

void CCastleRightDlg::SendRights()
{
    m_rights = MakeRights();
    SendCharCastleRight(SiegeLink(), OwnCharacterId(), m_castleId, m_rights);
}

void CCastleRightDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    // The loop below runs after the base update, so a second box cleared while the first is ticked
    // is set again in the same call.
    CGUIDialog::Update(handled, over);
    // Allowing rank 3 allows rank 2.
    for (int right = 0; right < kRightCount; ++right)
        if (Get<CGUICheckBox>(FirstBox + right).IsChecked())
            Get<CGUICheckBox>(SecondBox + right).SetChecked(true);
}

void CCastleRightDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click && (event.Is(Ok) || event.Is(Cancel)))
        OnButton(event.id);
}

void CCastleRightDlg::OnButton(int button)
{
    if (button == Cancel)
        return Show(false);
    // Rank is checked on Ok only. A refusal returns before Show(false), so the window stays open
    // with its boxes as set.
    if (GetOwnGuildRank() != GuildRank::kMaster)
        return castle::ChatNotice(siegeui::kMasterOnlyText);
    SendRights();
    Show(false);
}
