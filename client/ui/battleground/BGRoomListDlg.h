#pragma once

// The battle-ground room list: each room's game mode and state, the details of the selected room, and the two
// buttons that ask to enter it.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/BattleGroundPackets.h"

#include <cstdint>
#include <vector>

class CBGRoomListDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Rooms = 0,
        FirstEntry = 1,
        SecondEntry = 2,
        ModeValue = 10,
        MinutesValue,
        RoomValue,
        ModeValueValue,
        SidesValue,
        ScoresValue,
        MinutesCaption = 20,
    };

    struct Room
    {
        uint8_t number = 0; ///< Counted from 1, by the place in the reply.
        BattleRoomRecord record;
    };
    static constexpr int kShownRooms = 10;
    static constexpr uint32_t kOpenColour = 0xFFFFFFFF;
    static constexpr uint32_t kClosedColour = 0xFFFF0000;

    CBGRoomListDlg();

    /// Prints a chat line when a held room opened or closed.
    void NoteRoomChange(int index, bool open);
    void ClearRooms();
    void AddRoom(uint8_t number, const BattleRoomRecord& record);
    const std::vector<Room>& GetRooms() const { return m_rooms; }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void OnSelect();
    void Enter(int a);
    void ClearValues();
    void RebuildList();

    std::vector<Room> m_rooms;
};
