#pragma once

// The administrators' slash commands, as a table: which user levels reach each, which arguments it takes, and the
// request or the client-side action that it makes. The chat parser carries out the result.

#include "client/net/protocol/AdminPackets.h"
#include "client/ui/chat/ChatCommandText.h"

#include <optional>
#include <string>
#include <string_view>

enum class AdminAction
{
    Send,        ///< Only the request.
    CreateMob,   ///< The request, then a line of the monster log.
    GmForm,      ///< The game-master model, and the request.
    PcForm,      ///< The own model back, and the request.
    Relation,    ///< The relation report, whose request the parser completes.
    Goto,        ///< The request, at the ground's height under the point.
    ShowInfo,    ///< Engine-state display.
    Fps,         ///< Frame-rate display.
    Relogin,     ///< Back to the login screen.
    MovieMode,   ///< Hides the interface as F12 does.
    GameMode,    ///< Shows it again.
    Position,    ///< Prints the own position.
    Zone,        ///< The zone-move request.
    CameraSpeed, ///< The character control's camera speed.
    AdminLevel,  ///< Prints the user level's text.
    SetWeather,  ///< Sets the world's hour.
};

/// What a command line comes to. `refused` prints text 571 and does nothing else.
struct AdminPlan
{
    AdminAction action = AdminAction::Send;
    bool refused = false;
    bool ignored = false; ///< Does nothing, and says nothing.

    std::string name; ///< The request's name; the view in `request` is set by Request().
    CharAdminCmdRequest request{};
    /// Of the client-side actions: the zone and point of /zone, the point of /goto, /camspeed, /setweather.
    int64_t number = 0;
    CVector3 point{};

    CharAdminCmdRequest Request() const
    {
        CharAdminCmdRequest out = request;
        out.name = name;
        return out;
    }
};

constexpr int kCommandRefusedText = 571;

/// Nothing when the user level's sets hold no such command. User levels 2, 3 and 4 reach the sets C, B and C, and A,
/// B and C.
std::optional<AdminPlan> PlanAdminCommand(int userLevel, const ChatCommandLine& line, std::string_view ownName);
