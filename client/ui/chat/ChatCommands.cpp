/*
 * Turns a line typed in the chat input into an action: plain chat, an emote, a player command or
 * an admin command. CChatDlg::ParseCommand drives it, trying emotes first, then the alias table
 * through FindPlayerCommand and last the admin plan, so an earlier match hides a later one.
 * RunPlayerCommand dispatches to the helpers, and its boolean tells ParseCommand whether to empty
 * the input. Notices come back through Print, while the repeat check and whisper mode rest on
 * CSocialRequestState.
 */
#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/JoystickInput.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HotkeyRules.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/FriendPackets.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/chat/AdminActions.h"
#include "client/ui/chat/AdminCommands.h"
#include "client/ui/chat/ChatCommandText.h"
#include "client/ui/chat/ChatDlg.h"

#include <cstdio>

namespace
{
// Each value is the key handed to TableText or FormatTableText, so renumbering an entry shows
// another text.
enum class Text
{
    Cooldown = 572,
    Aboard = 4119,
    Sensitivity = 4224,
    SensitivityRange = 4226,
    Speed = 2356,
    Luck = 2357,
};

constexpr int32_t kLogoutTime = 15000;
/// A character name without its terminator.
constexpr size_t kNameLimit = kCharacterNameSize - 1;

/// The commands of the player, with their aliases, in the order in which they are tried.
enum class PlayerCommand
{
    Kill,
    Party,
    Guild,
    Whisper,
    Shout,
    Trade,
    GameMaster,
    Sensitivity,
    Cursor,
    Fame,
    Shop,
    Speed,
    Ignore,
    NoFriend,
    Luck,
    Dice,
    Torch,
    NetworkInfo,
    Flush,
    SendInventory,
};

struct PlayerRow
{
    PlayerCommand command;
    std::array<std::string_view, 3> names;
};

// FindPlayerCommand walks these rows from the top and compares whole tokens with case, so "/P" or
// "/party" finds nothing here. Aliases such as "/ㅔ" and "/ㄴ두냐샾ㄷ" are what the keys of "/p" and
// "/sensitive" give while a Korean two-set layout is on.
const PlayerRow kPlayerCommands[] = {
    {PlayerCommand::Kill, {"/kill"}},
    {PlayerCommand::Party, {"/p", "/ㅔ", "/파티"}},
    {PlayerCommand::Guild, {"/g", "/ㅎ", "/길드"}},
    {PlayerCommand::Whisper, {"/s", "/ㄴ"}},
    {PlayerCommand::Shout, {"/c", "/ㅊ", "/외침"}},
    {PlayerCommand::Trade, {"/e", "/ㄷ", "/거래"}},
    {PlayerCommand::GameMaster, {"/gm", "/흐", "/지엠"}},
    {PlayerCommand::Sensitivity, {"/sensitive", "/ㄴ두냐샾ㄷ", "/감도"}},
    {PlayerCommand::Cursor, {"/cursor"}},
    {PlayerCommand::Fame, {"/fame", "/mileage", "/medal"}},
    {PlayerCommand::Shop, {"/shop"}},
    {PlayerCommand::Speed, {"/speed"}},
    {PlayerCommand::Ignore, {"/ignore"}},
    {PlayerCommand::NoFriend, {"/nofriend"}},
    {PlayerCommand::Luck, {"/luck"}},
    {PlayerCommand::Dice, {"/dice", "/주사위"}},
    {PlayerCommand::Torch, {"/t", "/torch", "/불"}},
    {PlayerCommand::NetworkInfo, {"/udpinfo"}},
    {PlayerCommand::Flush, {"/flush"}},
    {PlayerCommand::SendInventory, {"/sendinven"}},
};

std::optional<PlayerCommand> FindPlayerCommand(std::string_view token)
{
    for (const PlayerRow& row : kPlayerCommands)
    {
        for (const std::string_view name : row.names)
        {
            // Rows with fewer than three aliases hold empty views; without the first test a blank
            // token would match the spare place of Kill.
            if (!name.empty() && name == token)
                return row.command;
        }
    }
    return std::nullopt;
}

void Print(std::string_view text, int type)
{
    // The own id as sender keeps AddWrappedLines from raising a chat balloon for a notice. Without
    // a dialog the text is dropped.
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), type);
}

std::string Masked(std::string_view text)
{
    std::string masked(text);
    CWordFilter::GetInstance().Mask(masked);
    return masked;
}

void SendPlainChat(std::string_view text, uint16_t language)
{
    const std::string masked = Masked(text);
    CSocialRequestState& social = GetSocialRequestState();
    // Masking comes before the comparison, so lines are compared and stored in the form that is
    // sent. From a count of 2 on, the line gets a notice and is neither stored nor sent.
    if (CountRepeats(social.recentChat, masked) >= 2)
        return Print(TableText(kRepeatedLineText), ChatType::kNotice);
    social.PushChatLine(masked);
    GetNetworkData().SendChat({}, masked, ChatKind::Normal, language);
}

void SendChannelChat(PlayerCommand command, std::string_view rest, uint16_t language)
{
    CNetworkData& network = GetNetworkData();
    const CGameData& game = GetGameData();
    // A party id of 0, or below a guild id of 0, drops the line without a notice; RunPlayerCommand
    // still lets the input be cleared.
    if (command == PlayerCommand::Party && game.status.GetPartyId() == 0)
        return;
    if (command == PlayerCommand::Guild && game.status.character.profile.guildId == 0)
        return;
    if (rest.empty())
        return;

    std::string text = Masked(rest);
    // Party has no case of its own in the switch and keeps these starting values.
    ChatKind kind = ChatKind::Party;
    uint16_t extra = 0;
    switch (command)
    {
    case PlayerCommand::Guild:
        kind = ChatKind::Guild;
        break;
    case PlayerCommand::Shout:
    case PlayerCommand::Trade:
        kind = command == PlayerCommand::Shout ? ChatKind::Shout : ChatKind::Trade;
        text = PrefixForZone(network.zone.zone, text);
        extra = language;
        break;
    case PlayerCommand::GameMaster:
        kind = ChatKind::GameMaster;
        extra = language;
        break;
    default:
        break;
    }
    // SendChat stands first in the condition, so it runs for every kind; the kind tests only
    // silence the notice for party and guild. A refused shout or trade line reports the cooldown
    // those two share, a game master line its own.
    if (network.SendChat({}, text, kind, extra) || kind == ChatKind::Party || kind == ChatKind::Guild)
        return;
    const int32_t left = kind == ChatKind::GameMaster ? network.gameMasterCooldown : network.shoutCooldown;
    Print(FormatTableText(Text::Cooldown, CooldownSeconds(left)), ChatType::kNotice);
}

/// False when the input line keeps its text.
bool SendWhisper(const ChatCommandLine& line, std::string_view text)
{
    // After a bare "/s" the text stays while whisper mode is on and is cleared otherwise.
    if (line.arguments.empty())
        return GetSocialRequestState().whisperMode == 0;
    const std::string_view name = line.arguments.front();
    // Offset of the message: the 2 counts the spaces after the command and after the name. In "/s
    // Bob hi" it is 2 + 3 + 2 = 7, where "hi" begins.
    const size_t start = line.token.size() + name.size() + 2;
    const std::string_view afterCommand = text.substr(std::min(text.size(), line.token.size() + 1));
    // "/s name " is what a click on a row leaves: a whisper without a message, which goes nowhere.
    if (afterCommand.size() <= name.size() || name.size() > kNameLimit || start >= text.size())
        return true;
    GetNetworkData().SendChat(name, Masked(text.substr(start)), ChatKind::Whisper, 0);
    return true;
}

void SetSensitivity(const ChatCommandLine& line)
{
    constexpr int16_t kLowest = 10;
    constexpr int16_t kHighest = 250;
    CJoystickInput& joystick = CJoystickInput::GetInstance();
    if (line.arguments.empty())
        return Print(FormatTableText(Text::Sensitivity, joystick.GetDivisor()), ChatType::kInfo);
    // Input that does not parse becomes 0, which is below kLowest and so ends in the range notice.
    const auto divisor = static_cast<int16_t>(ParseDecimal(line.arguments.front()).value_or(0));
    if (divisor < kLowest || divisor > kHighest)
        return Print(TableText(Text::SensitivityRange), ChatType::kNotice);
    // The narrowing loses nothing: the check above leaves 10 to 250, which fits in eight bits.
    joystick.SetDivisor(static_cast<uint8_t>(divisor));
    Print(FormatTableText(kSensitivitySetText, divisor), ChatType::kInfo);
}

void RunKill()
{
    TAVCreature* own = GetCreatureMgr().GetCreature(OwnCharacterId());
    // A nonzero first seat stops the command with a notice; a dead or absent creature gets neither
    // notice nor countdown.
    if (own && own->siege.seats[0] != 0)
        return Print(TableText(Text::Aboard), ChatType::kNotice);
    if (own && !own->motion.dead)
        GetGameData().StartLogoutCountdown(kLogoutTime);
}

/// False when the input line keeps its text.
bool RunPlayerCommand(PlayerCommand command, const ChatCommandLine& line, std::string_view text, uint16_t language)
{
    CGameData& game = GetGameData();
    switch (command)
    {
    case PlayerCommand::Kill:
        RunKill();
        break;
    case PlayerCommand::Party:
    case PlayerCommand::Guild:
    case PlayerCommand::Shout:
    case PlayerCommand::Trade:
    case PlayerCommand::GameMaster:
        SendChannelChat(command, line.rest, language);
        break;
    case PlayerCommand::Whisper:
        return SendWhisper(line, text);
    case PlayerCommand::Sensitivity:
        SetSensitivity(line);
        break;
    case PlayerCommand::Cursor:
        game.cursor.resources = game.cursor.resources ? 0 : 1;
        if (CClientApp* app = FindClientApp())
            app->ShowSystemCursor(game.cursor.resources != 0);
        break;
    case PlayerCommand::Fame:
        RequestFameInfo();
        break;
    case PlayerCommand::Shop:
        if (CGameProcess* process = GetGameProcess(); process && !IsAnyGameWindowOpen())
            process->OpenStall(GetNetworkData().ownCharacterId, {});
        break;
    case PlayerCommand::Speed:
        Print(FormatTableText(Text::Speed, game.own.speed), ChatType::kInfo);
        break;
    case PlayerCommand::Ignore:
        // A missing name or one above kNameLimit sends nothing, yet the input is still cleared.
        if (!line.arguments.empty() && line.arguments.front().size() <= kNameLimit)
            SendCharFriendAdd(GameLink(), line.arguments.front(), FriendListKind::Rejects);
        break;
    case PlayerCommand::NoFriend:
        // List kind 2 names the entry to remove by its name.
        if (!line.arguments.empty() && line.arguments.front().size() <= kNameLimit)
            SendCharFriendDelete(GameLink(), 0, FriendListKind::FriendByName, line.arguments.front());
        break;
    case PlayerCommand::Luck:
        Print(FormatTableText(Text::Luck, game.own.luck), ChatType::kInfo);
        break;
    case PlayerCommand::Dice:
        // The token goes, as typed, into the argument where a whisper passes the name, so "/dice"
        // and "/주사위" reach SendChat as different strings.
        if (!line.rest.empty())
            GetNetworkData().SendChat(line.token, line.rest, ChatKind::Dice, 0);
        break;
    case PlayerCommand::Torch:
        CSceneLayer::NightLightSwitch = !CSceneLayer::NightLightSwitch;
        break;
    case PlayerCommand::NetworkInfo:
        if (CClientApp* app = FindClientApp())
            app->ToggleDebugFlag();
        break;
    case PlayerCommand::Flush:
        std::fflush(stderr);
        break;
    case PlayerCommand::SendInventory:
        DumpItemInfo(0, 0);
        break;
    }
    return true;
}
} // namespace

void CChatDlg::ParseCommand()
{
    const uint32_t ownId = OwnCharacterId();
    // Until the own creature and its data both exist nothing is run, and the typed text stays in
    // the line.
    if (!GetCreatureMgr().GetCreature(ownId) || !GetCharDataMgr().GetCharData(ownId))
        return;
    const std::string text(CutText(m_input->GetText(), 263));
    if (text.empty())
        return m_input->SetText("");

    if (text.front() != '/')
    {
        SendPlainChat(text, m_systemLanguage);
        return m_input->SetText("");
    }
    const ChatCommandLine line = SplitCommandLine(text);
    // A nonzero result ends the work here, so no command of the same name is tried.
    if (GetNetworkData().HandleEmote(line.token) != 0)
        return m_input->SetText("");

    bool empties = true;
    // A token in the player table never reaches PlanAdminCommand. When that yields no plan for the
    // user level and line, the refusal notice is shown; the input is cleared all the same, since
    // empties stays true.
    if (const std::optional<PlayerCommand> command = FindPlayerCommand(line.token))
        empties = RunPlayerCommand(*command, line, text, m_systemLanguage);
    else if (const std::optional<AdminPlan> plan = PlanAdminCommand(GetNetworkData().account.userLevel, line,
                                                                    GetGameData().status.character.profile.name))
        RunAdminPlan(*plan);
    else
        Print(TableText(kCommandRefusedText), ChatType::kNotice);
    if (empties)
        m_input->SetText("");
}
