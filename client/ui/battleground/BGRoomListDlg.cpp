/*
 * Keeps the received rooms in m_rooms and lists the first ten of them. A list row is also the
 * index into m_rooms, which is how a selection finds its details and how an entry button finds the
 * room number to send. ClearRooms and AddRoom rebuild the list after each change. Hiding the
 * window drops the rooms, so they have to be added again for the next showing.
 */
#include "client/ui/battleground/BGRoomListDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/battleground/BattleWindows.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/SiegeLink.h"
#include "common/base/Format.h"

namespace
{
using Control = CBGRoomListDlg::Control;

// Ids in the text table. The enum is unscoped so that an id converts to int and can be added to:
// FirstModeName + 1 is 2326, which is why the next name starts at 2327.
enum Text
{
    NumberHeader = 2315,
    ModeHeader = 2316,
    ValueHeader = 2317,
    MinutesHeader = 2318,
    ClosedMinutes = 2319,
    ModeValueCaption = 2320,
    SidesCaption = 2321,
    ScoresCaption = 2322,
    FirstEntry = 2323,
    SecondEntry = 2324,
    FirstModeName = 2325,
    RoomValue = 2327,
    Minutes = 2328,
    ModeValueOfMode0 = 2329,
    ModeValueOfMode1 = 2330,
    OpenMinutes = 2331,
    Pair = 2332,
    Opened = 2333,
    Closed = 2334,
};

constexpr int kWidth = 290;
constexpr int kHeight = 443;
// The labels that ClearValues blanks. MinutesCaption is not among them, so it keeps the wording of
// the room last selected.
constexpr Control kValues[] = {Control::ModeValue,      Control::MinutesValue, Control::RoomValue,
                               Control::ModeValueValue, Control::SidesValue,   Control::ScoresValue};

constexpr WindowLayout kLayout = {.size = {kWidth, kHeight}, .frameType = 5};
constexpr BodyMark kMarks[] = {
    Line({12, 52}, {266, 1}, 0xFFAD9369),
    Box({16, 76}, {254, 159}),
    Box({94, 268}, {180, 126}),
};

const ControlLayout kControls[] = {
    Label({18, 71}, Text::NumberHeader),
    Label({71, 71}, Text::ModeHeader),
    Label({160, 71}, Text::ValueHeader),
    Label({224, 71}, Text::MinutesHeader),
    ListView(Control::Rooms, {18, 93}, {250, 155}, 4).RowHeight(16),
    Label({42, 288}, Text::ModeHeader),
    Label({99, 288}, ControlLayout::kNoText, Control::ModeValue),
    Label({18, 314}, Text::ClosedMinutes, Control::MinutesCaption),
    Label({99, 314}, ControlLayout::kNoText, Control::MinutesValue),
    Label({154, 314}, Text::ValueHeader),
    Label({212, 314}, ControlLayout::kNoText, Control::RoomValue),
    Label({66, 340}, Text::ModeValueCaption),
    Label({99, 340}, ControlLayout::kNoText, Control::ModeValueValue),
    Label({42, 366}, Text::SidesCaption),
    Label({99, 366}, ControlLayout::kNoText, Control::SidesValue),
    Label({30, 392}, Text::ScoresCaption),
    Label({99, 392}, ControlLayout::kNoText, Control::ScoresValue),
    Button(Control::FirstEntry, {41, 417}, 4, Text::FirstEntry),
    Button(Control::SecondEntry, {157, 417}, 4, Text::SecondEntry),
};

// Mode 0 gives text 2325 and mode 1 text 2326. Other modes give an empty name instead of reaching
// into unrelated texts.
std::string ModeName(uint8_t mode)
{
    return mode <= 1 ? std::string(TableText(Text::FirstModeName + mode)) : std::string();
}
} // namespace

CBGRoomListDlg::CBGRoomListDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    // On a 1024 by 768 screen this puts the window at 317, 112, which is 50 left of and above the
    // centre.
    if (const CGUIManager* gui = CGUIManager::GetInstance())
        SetPosition((gui->GetScreenWidth() - kWidth) / 2 - 50, (gui->GetScreenHeight() - kHeight) / 2 - 50);
    Show(false);
}

// Compares the new state with the held record but does not store it. It has to be called while the
// old records are still held, since after ClearRooms each index is out of range and nothing is
// printed. The index counts from 0, the printed number from 1.
void CBGRoomListDlg::NoteRoomChange(int index, bool open)
{
    if (index < 0 || static_cast<size_t>(index) >= m_rooms.size())
        return;
    const bool wasOpen = m_rooms[static_cast<size_t>(index)].record.open;
    if (wasOpen == open)
        return;
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(FormatTableText(open ? Text::Opened : Text::Closed, index + 1),
                         GetNetworkData().ownCharacterId, ChatType::kInfo);
}

void CBGRoomListDlg::ClearRooms()
{
    m_rooms.clear();
    RebuildList();
}

// Rooms past the tenth are held, and NoteRoomChange still reports them, but they get no row.
void CBGRoomListDlg::AddRoom(uint8_t number, const BattleRoomRecord& record)
{
    m_rooms.push_back({number, record});
    RebuildList();
}

void CBGRoomListDlg::RebuildList()
{
    auto& list = Get<CGUIListView>(Control::Rooms);
    list.Clear();
    // Rows must stay in the order of m_rooms, without gaps, for a selected row to name the right
    // room.
    const size_t shown = std::min(m_rooms.size(), static_cast<size_t>(kShownRooms));
    for (size_t index = 0; index < shown; ++index)
    {
        const Room& room = m_rooms[index];
        const uint32_t colour = room.record.open ? kOpenColour : kClosedColour;
        // No row number is passed, so the order of these calls decides where the cells land:
        // column 0 to 3 of one room, then the next room.
        list.SetCell(0, Format("%d", room.number), 46, colour);
        list.SetCell(1, ModeName(room.record.mode), 108, colour);
        list.SetCell(2, FormatTableText(Text::RoomValue, room.record.roomValue), 57, colour);
        list.SetCell(3, FormatTableText(Text::Minutes, room.record.minutesLeft), 47, colour);
    }
}

void CBGRoomListDlg::ClearValues()
{
    for (const Control value : kValues)
        Get<CGUILabel>(value).SetText("");
}

// Blanks the details but leaves the rooms, so those added before the window opens are shown.
void CBGRoomListDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    battle::TakeCursor(true);
    ClearValues();
}

void CBGRoomListDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    battle::TakeCursor(false);
    ClearRooms();
}

void CBGRoomListDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Rooms))
        OnSelect();
    else if (event.Is(Control::FirstEntry))
        Enter(1);
    else if (event.Is(Control::SecondEntry))
    {
        // Only the second button changes the game phase, and it does so before the request is
        // sent.
        GetGameData().phase = GamePhase::ChannelChoice;
        Enter(0);
    }
}

// Copies the held record into the detail labels; nothing is requested. A click that leaves no
// valid row selected blanks them instead.
void CBGRoomListDlg::OnSelect()
{
    const int row = Get<CGUIListView>(Control::Rooms).GetSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= m_rooms.size())
        return ClearValues();
    const BattleRoomRecord& room = m_rooms[static_cast<size_t>(row)].record;
    Get<CGUILabel>(Control::ModeValue).SetText(ModeName(room.mode));
    // The minutes come from the same field either way; whether the room is open decides how they
    // are captioned.
    Get<CGUILabel>(Control::MinutesCaption).SetText(TableText(room.open ? Text::OpenMinutes : Text::ClosedMinutes));
    Get<CGUILabel>(Control::MinutesValue).SetText(FormatTableText(Text::Minutes, room.minutesLeft));
    Get<CGUILabel>(Control::RoomValue).SetText(Format("%d", room.roomValue));
    // Mode 0 shows its number, mode 1 a fixed text that ignores the number, and other modes
    // nothing.
    Get<CGUILabel>(Control::ModeValueValue)
        .SetText(room.mode == 0   ? FormatTableText(Text::ModeValueOfMode0, room.modeValue)
                 : room.mode == 1 ? std::string(TableText(Text::ModeValueOfMode1))
                                  : std::string());
    Get<CGUILabel>(Control::SidesValue).SetText(FormatTableText(Text::Pair, room.sideValues[0], room.sideValues[1]));
    Get<CGUILabel>(Control::ScoresValue).SetText(FormatTableText(Text::Pair, room.scores[0], room.scores[1]));
}

// The value sent is the reverse of the argument: Enter(1) from the first button sends 0, and
// Enter(0) from the second sends 1. Without a selected room nothing is sent.
void CBGRoomListDlg::Enter(int a)
{
    const int row = Get<CGUIListView>(Control::Rooms).GetSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= m_rooms.size())
        return;
    // Sends the number stored with the room, not the row, which counts from 0.
    SendCharBGMoveZone(SiegeLink(), m_rooms[static_cast<size_t>(row)].number, a == 0 ? 1 : 0);
}
