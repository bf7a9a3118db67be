/*
 * Shows the party as a column of rows, with the player in row 0 and the other members below in
 * slot order. The constructor cuts all pictures and builds the controls once; Update then hides
 * the rows and fills them again from the party record in each frame in which the window is
 * visible. SetState and SetRowText remember what a row shows, so that the repeated filling touches
 * a control just when something changed. Render draws the effect icons beside the rows and must
 * number the rows exactly as Update does. The compact form swaps pictures and positions on the
 * same controls and relies on those remembered values being reset.
 */
#include "client/ui/community/PartyDlg.h"

#include "client/net/protocol/WireTypes.h"
#include "client/ui/community/PartyArt.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/GUIWindowButtons.h"

#include <windows.h>

#include <algorithm>

namespace
{
using Control = CPartyDlg::Control;
using namespace PartyArt;

// Null while no party window exists; set at the end of the constructor and cleared by the
// destructor of the same window.
CPartyDlg* g_partyDlg = nullptr;

constexpr int kSheet = PartyArt::kSheet;
constexpr int kMainSheet = PartyArt::kButtonSheet;
constexpr GUIPoint kStart = {0, 150};
constexpr int kFrameHeight = 7;
// Ten rows of 20 pixels under a title of 14, the sizes the pictures are cut to; with the frame of
// 7 this makes the full window height of 221.
constexpr int kFrameTop = 214;
// By the widths of the pictures this is 155 - 109 = 46 pixels.
constexpr int kCompactShift = CPartyDlg::kWideWidth - CPartyDlg::kCompactWidth;
constexpr uint32_t kLeaderName = 0xFF8AFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr size_t kNameBytes = 15;

// The compact positions are the wide ones less the same 46 pixels: 115 and 69 for the bars, 117
// and 71 for the marker. Changing the width of one form means moving these as well.
constexpr int kWideBars = 115;
constexpr int kCompactBars = 69;
constexpr int kWideMarker = 117;
constexpr int kCompactMarker = 71;

// Five controls per row (panel, name, two bars, marker) and four for the whole window (two frames,
// two buttons), 54 for ten rows. A control added below needs the array size raised in both places,
// or the index runs past the end.
constexpr std::array<ControlLayout, CPartyDlg::kRows * 5 + 4> MakeControls()
{
    std::array<ControlLayout, CPartyDlg::kRows * 5 + 4> lines{};
    size_t next = 0;
    for (int row = 0; row < CPartyDlg::kRows; ++row)
    {
        const int panel = CPartyDlg::RowId(row);
        lines[next++] = Panel(panel, {0, CPartyDlg::kTitleHeight + CPartyDlg::kRowHeight * row},
                              {CPartyDlg::kWideWidth, CPartyDlg::kRowHeight})
                            .Hidden();
        // The parts hang on the row's panel, so their positions are the same in all rows and they
        // move with it.
        lines[next++] = Label({26, 5}, ControlLayout::kNoText, CPartyDlg::PartId(row, CPartyDlg::kName)).On(panel);
        lines[next++] = ProgressBar(CPartyDlg::PartId(row, CPartyDlg::kHitPoints), {kWideBars, 6}, {30, 5}).On(panel);
        lines[next++] = ProgressBar(CPartyDlg::PartId(row, CPartyDlg::kMana), {kWideBars, 11}, {30, 5}).On(panel);
        lines[next++] =
            ImageLabel(CPartyDlg::PartId(row, CPartyDlg::kMarker), {kWideMarker, 5}, {25, 11}).On(panel).Hidden();
    }
    // Both frames exist from the start at the same place and one is hidden; Update and
    // ApplyCompactMode move and swap them.
    lines[next++] = Panel(Control::WideFrame, {0, kFrameTop}, {CPartyDlg::kWideWidth, kFrameHeight});
    lines[next++] = Panel(Control::CompactFrame, {0, kFrameTop}, {CPartyDlg::kCompactWidth, kFrameHeight}).Hidden();
    lines[next++] = PictureButton(Control::IconsButton, {3, 3}, {10, 9})
                        .Images(kMainSheet, kButtonNormal, kButtonPressed, kButtonHover, kButtonDisabled)
                        .Tooltip(65, 0, 3000);
    lines[next++] = PictureButton(Control::CompactButton, {131, 3}, {10, 9})
                        .Images(kMainSheet, kButtonNormal, kButtonPressed, kButtonHover, kButtonDisabled)
                        .Tooltip(66, 0, 3001);
    return lines;
}

const auto kControls = MakeControls();

// Copies one area of the sheet into a new image of exactly that size.
CGUIImage Cut(const SheetRect& rect)
{
    CGUIImage image = CGUIImage::CreateImage(rect.Width(), rect.Height());
    BlitSheet(image, kSheet, rect, 0, 0);
    return image;
}

// The badge is painted into the background, after it, so a row needs no control of its own for the
// badge, but each row needs its own set of pictures.
CGUIImage RowPicture(const SheetRect& background, const SheetRect& badge)
{
    CGUIImage image = Cut(background);
    BlitSheet(image, kSheet, badge, 6, 5);
    return image;
}

// Asks Windows about the system's ANSI code page. On a single-byte code page no byte is a lead
// byte and names are handled byte by byte.
bool IsLeadByte(unsigned char byte)
{
    return IsDBCSLeadByte(byte) != 0;
}

/// A special state: a running skill of the member's whose type for its grade is one of four.
bool IsSpecial(const PartyMember& member)
{
    const PartyMemberState& state = member.state;
    // The grade is tested here because it is used below as an index into the skill's grades; ids
    // below 0x8000 are not looked up at all.
    if (state.displayTime <= 0 || state.attackId < 0x8000 || state.attackGrade >= kSkillGradeCount)
        return false;
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(state.attackId);
    if (!skill)
        return false;
    const auto type = static_cast<uint32_t>(skill->grades[state.attackGrade].type);
    return type == 2 || type == 4 || type == 8 || type == 9;
}

/// The own character, or the commander of the siege object that stands for the player.
CreatureId OwnIdentity(const CNetworkData& network)
{
    CreatureId own = network.ownCharacterId;
    // If the siege object is not known to the creature manager, the object's own id is returned
    // unchanged.
    if ((own & kSiegeObjectIdBit) != 0)
        if (const TAVCreature* object = GetCreatureMgr().GetCreature(own))
            own = object->siege.ownerId;
    return own;
}
} // namespace

CPartyDlg* GetPartyDlg()
{
    return g_partyDlg;
}

CPartyDlg::CPartyDlg()
{
    SetSize(kWideWidth, 221);
    SetPosition(kStart.x, kStart.y);
    SetFrameType(1);
    m_wideTitle = m_sprites.Make(Cut(kWideTitle));
    m_compactTitle = m_sprites.Make(Cut(kCompactTitle));
    m_wideBody = m_sprites.Make(CGUIImage::CreateImage(kWideWidth, 221));
    m_compactBody = m_sprites.Make(CGUIImage::CreateImage(kCompactWidth, 221));
    SetTitleSprite(m_wideTitle);
    SetBackgroundSprite(m_wideBody);
    BuildControls(kControls);
    for (int row = 0; row < kRows; ++row)
    {
        CPartyMemberPanel& panel = m_rows[static_cast<size_t>(row)];
        // Pictures 0 to 2 are the wide form of the three states and 3 to 5 the compact form, the
        // order SetState counts on.
        for (size_t state = 0; state < 3; ++state)
        {
            panel.backgrounds[state] = m_sprites.Make(RowPicture(kWideRows[state], kBadges[static_cast<size_t>(row)]));
            panel.backgrounds[3 + state] =
                m_sprites.Make(RowPicture(kCompactRows[state], kBadges[static_cast<size_t>(row)]));
        }
        // No picture has the number -1, so the SetState call that follows is sure to set the
        // background and not return early.
        panel.state = -1;
        SetState(row, 0);
        Get<CGUIProgressBar>(PartId(row, kHitPoints)).SetBarSprite(m_sprites.Make(Cut(kHitPointBar)));
        Get<CGUIProgressBar>(PartId(row, kMana)).SetBarSprite(m_sprites.Make(Cut(kManaBar)));
        for (const RowPart bar : {kHitPoints, kMana})
        {
            auto& gauge = Get<CGUIProgressBar>(PartId(row, bar));
            // The bars start full at 10 of 10 until Update sets real values.
            gauge.SetMax(10);
            gauge.SetPos(10);
        }
        Get<CGUIImageLabel>(PartId(row, kMarker)).SetSprite(m_sprites.Make(Cut(PartyArt::kMarker)));
    }
    Get<CGUIPanel>(Control::WideFrame).SetBackground(m_sprites.Make(Cut(kWideFrame)));
    Get<CGUIPanel>(Control::CompactFrame).SetBackground(m_sprites.Make(Cut(kCompactFrame)));
    SetSize(kWideWidth, 221);
    Show(false);
    g_partyDlg = this;
}

CPartyDlg::~CPartyDlg()
{
    if (g_partyDlg == this)
        g_partyDlg = nullptr;
    // The members, m_sprites among them, are destroyed before the CGUIDialog part, so the dialog
    // lets go of its title and background pictures first.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

void CPartyDlg::SetState(int row, int state)
{
    CPartyMemberPanel& panel = m_rows[static_cast<size_t>(row)];
    // State 2 is picture 2 in the wide form and picture 5 in the compact form. The state passed in
    // must be 0, 1 or 2, since the sum is an index into six backgrounds.
    const int picture = state + (m_compact ? 3 : 0);
    if (panel.state == picture)
        return;
    panel.state = picture;
    Get<CGUIPanel>(RowId(row)).SetBackground(panel.backgrounds[static_cast<size_t>(picture)]);
}

void CPartyDlg::SetRowText(int row, std::string_view name, uint32_t colour)
{
    // The rows are rebuilt every frame; a label is only touched when what it shows changes.
    CPartyMemberPanel& panel = m_rows[static_cast<size_t>(row)];
    auto& label = Get<CGUILabel>(PartId(row, kName));
    // Colour and text are compared separately, so a change of leader recolours the label without
    // setting its text again.
    if (panel.nameColour != colour)
    {
        panel.nameColour = colour;
        label.SetTextColor(colour);
    }
    if (panel.name != name)
    {
        panel.name = name;
        label.SetText(name);
    }
}

// Shortens a name in two steps: first to at most 15 bytes, then, if it is still too wide in
// pixels, to as many whole characters as leave room for three dots.
std::string CPartyDlg::FitName(std::string_view name, int width)
{
    // A two-byte character is never split, neither by the 15-byte limit nor by the cut.
    std::vector<size_t> ends;
    size_t at = 0;
    while (at < name.size() && name[at] != '\0')
    {
        // A lead byte at the very end has no second byte and is taken as a single one, so the step
        // does not go past the end of the name.
        const size_t step = IsLeadByte(static_cast<unsigned char>(name[at])) && at + 1 < name.size() ? 2 : 1;
        // Seven two-byte characters take 14 bytes; an eighth would make 16 and is left out whole,
        // so the name ends at 14 and not at 15.
        if (at + step > kNameBytes)
            break;
        at += step;
        // The offset behind each whole character, the places where the name may be cut.
        ends.push_back(at);
    }
    const std::string_view kept = name.substr(0, at);
    if (TextPixelWidth(kept) <= width)
        return std::string(kept);
    // The dots count towards the width. If not even the first character fits beside them, the cut
    // stays at 0 and the result is the dots alone.
    const int room = width - TextPixelWidth("...");
    size_t cut = 0;
    for (const size_t end : ends)
    {
        if (TextPixelWidth(kept.substr(0, end)) > room)
            break;
        cut = end;
    }
    return std::string(kept.substr(0, cut)) + "...";
}

void CPartyDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // The rows start hidden in each update, so those of members who left or changed place
    // disappear without being tracked.
    for (int row = 0; row < kRows; ++row)
        Find(RowId(row))->Show(false);
    const CGameData* game = FindGameData();
    const CNetworkData* network = FindNetworkData();
    int shown = 0;
    if (game && network)
    {
        const CCharStatus& status = game->status;
        const std::span<const PartyMember> members = status.GetPartyMembers();
        const CreatureId own = OwnIdentity(*network);
        int others = -1;
        for (size_t slot = 0; slot < members.size() && slot < static_cast<size_t>(kRows); ++slot)
        {
            const PartyMember& member = members[slot];
            // A member without a place gets no row and is not counted, so the members after it
            // move up.
            if (member.place.value == 0)
                continue;
            // The player takes row 0 and is taken out of the count again. With another member in
            // slot 0, the player in slot 1 and a third member in slot 2, the rows are 1, 0 and 2.
            ++others;
            const bool self = member.id == own;
            int row = 1 + others;
            if (self)
            {
                row = 0;
                --others;
            }
            // Ten members in the world without the player would need an eleventh row.
            if (row >= kRows)
                continue;
            ++shown;
            Find(RowId(row))->Show(true);
            const bool leader = member.id == status.GetPartyLeader();
            // A running state comes before the lead: a leader with a state gets picture 1 or 2 by
            // the kind of state and is then recognisable by the colour of the name. Without a
            // state, picture 1 marks the leader.
            if (member.state.displayTime != 0)
                SetState(row, IsSpecial(member) ? 1 : 2);
            else
                SetState(row, leader ? 1 : 0);
            SetRowText(row, FitName(member.name, m_compact ? kCompactNameWidth : kWideNameWidth),
                       leader ? kLeaderName : kWhite);
            auto& hitPoints = Get<CGUIProgressBar>(PartId(row, kHitPoints));
            auto& mana = Get<CGUIProgressBar>(PartId(row, kMana));
            auto& marker = Get<CGUIImageLabel>(PartId(row, kMarker));
            const ZoneWord place = member.place;
            const bool here = self || (place.Zone() == static_cast<int8_t>(network->zone.zone) &&
                                       place.Channel() == static_cast<int8_t>(network->zone.channel));
            // The marker and the bars share the same space, so exactly one of the two is shown:
            // the bars for the player and for members in the same zone and channel, the marker for
            // the rest.
            marker.Show(!here);
            hitPoints.Show(here);
            mana.Show(here);
            if (!here)
                continue;
            // The player's values come from the own character's status; the party record is used
            // for the others.
            if (self)
            {
                const StatusRecord& final = status.GetFinalStatus();
                hitPoints.SetMax(final.maxHP);
                hitPoints.SetPos(status.character.hitPoints);
                mana.SetMax(final.maxMP);
                mana.SetPos(status.character.mana);
            }
            else
            {
                hitPoints.SetMax(member.state.maxHitPoints);
                hitPoints.SetPos(member.state.hitPoints);
                mana.SetMax(member.state.maxMana);
                mana.SetPos(member.state.mana);
            }
        }
    }
    // The frame goes under the last shown row and the window ends with it. With rows of 20 and a
    // title of 14, three rows put the frame at 74 and make the window 74 + 7 = 81 high, which is
    // 20 * 3 + 21.
    Find(m_compact ? Control::CompactFrame : Control::WideFrame)->SetPosition(0, kRowHeight * shown + kTitleHeight);
    SetSize(GetWidth(), kRowHeight * shown + 21);
}

void CPartyDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    const CGameData* game = FindGameData();
    const CNetworkData* network = FindNetworkData();
    // The icons need the player's switch on and both callbacks set; the window itself has been
    // drawn by then in any case.
    if (!m_icons || !m_effectIcons || !game || !network)
        return;
    const std::span<const PartyMember> members = game->status.GetPartyMembers();
    const CreatureId own = OwnIdentity(*network);
    int others = 0;
    for (size_t slot = 0; slot < members.size() && slot < static_cast<size_t>(kRows); ++slot)
    {
        const PartyMember& member = members[slot];
        if (member.place.value == 0)
            continue;
        // Gives the same rows as the counting in Update, since the player does not raise the
        // count. If one of the two is changed, the icons end up beside the wrong member.
        const int row = member.id == own ? 0 : ++others;
        // As in the update: a tenth member beside the player has no row, and so no icons.
        if (row >= kRows)
            continue;
        int drawn = 0;
        for (int effect = 0; effect <= kLastEffect; ++effect)
        {
            if (!member.state.effects.IsSet(static_cast<uint8_t>(effect)))
                continue;
            // The place moves on just when the callback reports an icon as drawn, so an effect
            // without one leaves no gap: if the second of three is not drawn, the third takes its
            // place. The icons start 5 pixels right of the window and so follow its current width.
            if (m_effectIcons(effect, x + GetWidth() + 5 + kIconStep * drawn, y + 17 + kRowHeight * row))
                ++drawn;
        }
    }
}

void CPartyDlg::SetCompact(bool compact)
{
    // ApplyCompactMode shifts the window relative to where it is, so applying the same form twice
    // would move it by another 46 pixels.
    if (m_compact == compact)
        return;
    m_compact = compact;
    ApplyCompactMode();
}

// Expects m_compact to hold the new form already and has to run exactly once per change.
void CPartyDlg::ApplyCompactMode()
{
    SetTitleSprite(m_compact ? m_compactTitle : m_wideTitle);
    SetBackgroundSprite(m_compact ? m_compactBody : m_wideBody);
    CGUIObject& wide = *Find(Control::WideFrame);
    CGUIObject& compact = *Find(Control::CompactFrame);
    // The frame taken on lies where the one put away did, under the last row.
    CGUIObject& taken = m_compact ? compact : wide;
    const CGUIObject& put = m_compact ? wide : compact;
    taken.SetPosition(0, put.GetY());
    wide.Show(!m_compact);
    compact.Show(m_compact);
    Find(Control::CompactButton)->SetPosition(m_compact ? 85 : 131, 3);
    // Keeps the right edge in place. A wide window at 100 ends at 100 + 155 = 255; the compact one
    // moves to 146 and ends at 146 + 109 = 255. The close button goes back by the same amount
    // inside the window and so stays where it was on the screen.
    const int shift = m_compact ? kCompactShift : -kCompactShift;
    if (CGUIObject* close = GetCloseButton())
        close->SetPosition(close->GetX() - shift, close->GetY());
    SetPosition(GetX() + shift, GetY());
    SetSize(m_compact ? kCompactWidth : kWideWidth, GetHeight());
    for (int row = 0; row < kRows; ++row)
    {
        CGUIObject& panel = *Find(RowId(row));
        panel.SetSize(m_compact ? kCompactWidth : kWideWidth, kRowHeight);
        const int bars = m_compact ? kCompactBars : kWideBars;
        Find(PartId(row, kHitPoints))->SetPosition(bars, 6);
        Find(PartId(row, kMana))->SetPosition(bars, 11);
        Find(PartId(row, kMarker))->SetPosition(m_compact ? kCompactMarker : kWideMarker, 5);
        CPartyMemberPanel& state = m_rows[static_cast<size_t>(row)];
        // Strips the old form from the picture number: 5 and 2 both give state 2. SetState then
        // adds the offset of the new form, and the -1 before it makes sure the picture is set.
        const int plain = state.state % 3;
        state.state = -1;
        SetState(row, plain);
        // The name is cut to the form's width on the next update.
        state.name.clear();
    }
}

void CPartyDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::IconsButton))
        m_icons = !m_icons;
    else if (event.Is(Control::CompactButton))
    {
        // The click reverses the form, so it differs from the current one and the check in
        // SetCompact is not needed.
        m_compact = !m_compact;
        ApplyCompactMode();
    }
}
