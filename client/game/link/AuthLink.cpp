/*
 * Runs the client's side of the authentication link, from account login to the hand-over to a game
 * server. OnDispatch picks a handler by the command byte, and each handler passes its reply
 * through Begin, which sets the status to idle and records the error that OnDispatch checks
 * afterwards. In order, ParseAuthAccount stores the account id, ParseUserLogin uses its reply to
 * fill the character slots, ParseCharSelect asks for a channel, and ParseAuthServerZone closes
 * this link and opens the game link. The relogin flag changes the path: OnOpen then sends the
 * account request by itself, and the unified replies skip the server choice.
 */
#include "client/game/link/AuthLink.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/link/EntryNotice.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/LoginRequests.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/UnifiedAccountPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/login/CharSlotDlg.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "common/base/Clock.h"
#include "common/net/SocketAddress.h"

#include <algorithm>
#include <ctime>

namespace
{

/// The texts that the authentication link shows by number.
enum class Text
{
    ConnectFailed = 1500,
    ServerClosed = 1501,
    ExpiryUnknown = 435,
    UnifiedLogin = 3397,
    UnifiedRelogin = 3398,
    NoChoicesLeft = 3495,
};

/// Error 42 of the account login: the server asks the client to wait and log in again.
constexpr uint32_t kRetryWaitMilliseconds = 5000;

void ShowText(int text, uint32_t style = MessageBoxStyle::kNotice)
{
    CMessageBox::Create().Show(TableText(text), style);
}

// Handlers call this before showing their own result, so a box left from the waiting time does not
// stay on screen beside it.
void CloseAllBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}

void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

// Asks the main window to go and marks the game as leaving. The message is posted, so this returns
// without waiting for the window, and the calling handler still has to return by itself.
void EndClient()
{
    if (HWND window = GetMainWindow())
        PostMessageA(window, WM_DESTROY, 0, 0);
    if (CGameData* game = FindGameData())
        game->phase = GamePhase::Leaving;
}

/// The text shown for an error code, from a table of (codes, text) rows; 0 for a code without a reaction.
struct CodeText
{
    // An initializer list does not own its elements. The rows are valid only within the call that
    // spells them out, so a CodeText must not be stored.
    std::initializer_list<uint16_t> codes;
    int text;
};

// Rows are searched in order and the first match wins. With a row {{5, 54, 63}, 431}, code 54
// gives 431. Callers have to handle the 0 of an unlisted code, which is not a text number.
int TextForCode(std::initializer_list<CodeText> rows, uint16_t code)
{
    for (const CodeText& row : rows)
        if (std::ranges::find(row.codes, code) != row.codes.end())
            return row.text;
    return 0;
}

/// Every handler starts so: status 0, and the reply's error kept as the last one.
template <typename Body>
Reply<Body> Begin(Reply<Body> reply)
{
    // Idle is set before the handler's own work, so a handler that sends a follow-up request can
    // set its new status afterwards without losing it.
    SetStatus(ClientStatus::Idle);
    // Stored on success too, so a good reply clears the error of the one before it.
    GetNetworkData().lastError = reply.error;
    return reply;
}

uint8_t ReentryFlag()
{
    return GetGameData().account.relogin;
}

// Sends the account id from the network data, so ParseAuthAccount must have stored it first. The
// relogin flag goes along and tells the server whether this is a re-entry.
bool SendUserLoginNow()
{
    SetStatus(ClientStatus::UserLogin);
    return SendUserLogin(AuthLink(), GetNetworkData().account.accountId, ReentryFlag());
}

// Replies that name an account are checked with this before they touch the character slots or the
// nation.
bool IsOwnAccount(uint32_t accountId)
{
    return accountId == GetNetworkData().account.accountId;
}

/// The billing end as local calendar time, from a limit in days after the time base.
std::optional<std::tm> ExpiryFromDays(uint32_t timeBase, uint32_t timeLimit, bool& failed)
{
    // The first day counts as day one, so a limit of 30 adds 29 days, or 2505600 seconds. Limits 0
    // and 1 both give the time base itself. The sum is done in 64 bits, since 32 bits would
    // overflow for large limits.
    const int64_t days = timeLimit > 0 ? int64_t{timeLimit} - 1 : 0;
    const int64_t expiry = int64_t{timeBase} + days * 86400;
    // No date is not a failure here: failed stays false and the login goes on without an expiry
    // date.
    if (expiry <= 0)
        return std::nullopt;
    const std::time_t seconds = static_cast<std::time_t>(expiry);
    std::tm local{};
    if (localtime_s(&local, &seconds) != 0)
    {
        failed = true;
        return std::nullopt;
    }
    return local;
}

/// The last second of the day before the date yyyymmdd, local time.
std::optional<std::tm> ExpiryFromDate(uint32_t date, bool& failed)
{
    std::tm day{};
    // For 20240315 this gives year 124, month 2 and day 15, since tm counts years from 1900 and
    // months from 0. Midnight of 15 March less one second is 14 March, 23:59:59.
    day.tm_year = static_cast<int>(date / 10000) - 1900;
    day.tm_mon = static_cast<int>(date / 100 % 100) - 1;
    day.tm_mday = static_cast<int>(date % 100);
    // A negative value lets mktime decide whether daylight saving applies on that date. A fixed 0
    // would shift the result by an hour in summer.
    day.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&day);
    const std::time_t lastSecond = midnight - 1;
    std::tm local{};
    // mktime reports a date it cannot express as -1. The flag then makes ParseUserLogin show a
    // text and end the client.
    if (midnight == static_cast<std::time_t>(-1) || localtime_s(&local, &lastSecond) != 0)
    {
        failed = true;
        return std::nullopt;
    }
    return local;
}

/// Back from the world to the character select: the world goes, the select comes.
void LeaveWorldForCharacterSelect()
{
    // Without a game scene nothing is unloaded and the character select is not entered. Otherwise
    // the scene is left first, while the world it shows still exists, and the character select is
    // entered only after the unload.
    CGameData& game = GetGameData();
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    scene->Leave();
    game.entry.inWorld = 0;
    UnloadWorld();
    game.EnterCharacterSelect();
}

/// The login scene's server window, made when first needed.
CCharSlotDlg* ServerWindow()
{
    // Null when there is no login scene, so callers check the result before using it.
    CLoginScene* login = FindLoginScene();
    return login ? login->GetCharSlotDlg() : nullptr;
}
} // namespace

// Takes down the world in steps: creatures first, then the zone and its tree meshes, then the game
// process. The own character id goes back to 0, and the item held as picked is taken out and
// freed. The character's account data is not touched, so the character select can follow.
void UnloadWorld()
{
    CGameData& game = GetGameData();
    GetCreatureMgr().RemoveAll();
    if (CSceneLayer* layer = game.GetSceneLayer())
    {
        layer->ReleaseTreeMeshes();
        layer->UnloadZone();
    }
    game.DestroyGameProcess();
    GetNetworkData().ownCharacterId = 0;
    game.TakePickedItem().reset();
}

// Repeats the account login with the name and password kept in the network data, so it needs no
// input from the player. OnOpen uses it for a relogin, and ParseAuthAccount uses it after error
// 42. Returns false when there is no socket.
bool ResendAuthAccount()
{
    SetStatus(ClientStatus::AuthAccount);
    const CNetworkData& network = GetNetworkData();
    const CClientApp* app = FindClientApp();
    CClientSocket* socket = CClientSocket::GetInstance();
    if (!socket)
        return false;
    // Without the application object the version and the login flags are sent as 0.
    return SendAuthAccount(*socket, network.account.accountName, network.GetPassword(),
                           app ? static_cast<uint32_t>(app->GetClientVersion()) : 0, app ? app->GetLoginFlags() : 0);
}

// Opens the link to the server address from the launch arguments. The socket receives ownership of
// a new handler, whose OnOpen then reports the result. False means that the socket or application
// is missing, or that Connect itself returned false.
bool ConnectAuthLink()
{
    CClientSocket* socket = CClientSocket::GetInstance();
    const CClientApp* app = FindClientApp();
    if (!socket || !app)
        return false;
    return socket->Connect(app->GetLaunchArguments().serverAddress.c_str(), kAuthPort,
                           std::make_unique<CAuthEventHandler>());
}

// The command is the second byte of the packet, so anything shorter than two bytes is ignored. The
// result is true in each case, including short packets and unknown commands.
bool CAuthEventHandler::OnDispatch(ByteView packet, const PeerAddress&)
{
    if (packet.size() < 2)
        return true;
    const auto command = static_cast<Command>(packet[1]);
    CClientSocket::ReleaseCommand(command);
    switch (command)
    {
    case Command::AuthAccount:
        ParseAuthAccount(*this, packet);
        break;
    case Command::UserLogin:
        ParseUserLogin(*this, packet);
        break;
    case Command::CharSelect:
        ParseCharSelect(*this, packet);
        break;
    case Command::CharCreate:
        ParseCharCreate(*this, packet);
        break;
    case Command::CharDelete:
        ParseCharDelete(*this, packet);
        break;
    case Command::CharServerZone:
        ParseAuthServerZone(*this, packet);
        break;
    case Command::SelectAccountNation:
        ParseSelectAccountNation(*this, packet);
        break;
    case Command::AuthCharSlotUpdate:
        ParseAuthCharSlotUpdate(*this, packet);
        break;
    case Command::AuthUnifiedCharInfo:
        ParseAuthUnifiedCharInfo(*this, packet);
        break;
    case Command::AuthUnifiedCharSelect:
        ParseAuthUnifiedCharSelect(*this, packet);
        break;
    default:
        break;
    }
    // Begin has kept the handler's error in the network data, so this one check reports malformed
    // replies for the whole switch and the handlers need no text for them.
    if (const CNetworkData* network = FindNetworkData(); network && network->lastError == kMalformedReply)
        ShowText(kRequestFailedText);
    return true;
}

// Called with the result of the connect attempt. The character status is reset and open boxes are
// closed even when the attempt failed.
bool CAuthEventHandler::OnOpen(int error)
{
    if (CGameData* game = FindGameData())
        game->status.Reset();
    SetStatus(ClientStatus::Idle);
    CloseAllBoxes();
    if (error != 0)
    {
        ShowText(static_cast<int>(Text::ConnectFailed));
        return true;
    }
    // The handler is registered in the Auth slot only after a successful open.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetHandler(*this, LinkSlot::Auth);
    // On a relogin the saved account is sent at once. Otherwise nothing is sent from here.
    if (const CGameData* game = FindGameData(); game && game->account.relogin == 1)
        ResendAuthAccount();
    return true;
}

void CAuthEventHandler::OnClose()
{
    // A close that this client asked for, such as the one in ParseAuthServerZone, is expected and
    // shows nothing. Any other close shows the text and asks the main window to go. The handler is
    // taken out of its slot in both cases.
    if (!IsClosing())
    {
        ShowText(static_cast<int>(Text::ServerClosed));
        if (HWND window = GetMainWindow())
            PostMessageA(window, WM_DESTROY, 0, 0);
    }
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->ClearHandler(*this, LinkSlot::Auth);
}

// On success stores the account and either logs the user in directly or offers the server list. On
// an error, the codes that need more than a text are handled in the switch and return there; the
// rest take their text from the table below it.
bool ParseAuthAccount(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadAuthAccount(packet));
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    if (reply.error != 0)
    {
        CloseAllBoxes();
        switch (reply.error)
        {
        case 12:
            // The login-retry window belongs to a service type that this client never runs as: the login window
            // comes back instead.
            if (CLoginScene* login = FindLoginScene())
                login->SetLoginMode(reply.error);
            return true;
        case 43:
            // The web-site window belongs to a service type that this client never runs as.
            return true;
        case 15:
            ShowText(network.GetServerType() == ServerType::BattleGround ? 2277 : 443);
            return true;
        case 16: {
            // The old answer is cleared before the box is given its address, so a reply from an
            // earlier box cannot be taken for this one.
            game.answers.webSiteNotice = 0;
            CMessageBox& box = CMessageBox::Create();
            box.Show(TableText(2942), MessageBoxStyle::kCloseOk);
            box.answer = &game.answers.webSiteNotice;
            return true;
        }
        case 41: {
            game.answers.loginTakeOver = 0;
            game.answers.loginTakeOverTime = 0;
            // In the world the box has only an OK button, while elsewhere the player may answer
            // yes or no. Both kinds report into the same answer field.
            const bool inWorld = HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kGame;
            CMessageBox& box = CMessageBox::Create();
            box.Show(TableText(433), inWorld ? MessageBoxStyle::kOk : MessageBoxStyle::kYesNo);
            box.answer = &game.answers.loginTakeOver;
            return true;
        }
        case 42:
            // The server is busy with the account: wait, as it asks, and try once more without options.
            SleepFor(kRetryWaitMilliseconds);
            // ResendAuthAccount reads the flags from the application, so they have to be cleared
            // before it is called.
            if (CClientApp* app = FindClientApp())
                app->SetLoginFlags(0);
            ResendAuthAccount();
            return true;
        default:
            break;
        }
        const int text = TextForCode({{{3}, 429},      {{4}, 430},          {{5, 54, 63}, 431}, {{6, 10, 21, 23}, 437},
                                      {{7}, 438},      {{8, 50, 52}, 439},  {{11, 20}, 440},    {{13}, 441},
                                      {{14, 55}, 442}, {{22, 25, 26}, 444}, {{24}, 445},        {{27, 30}, 446},
                                      {{28}, 447},     {{29}, 448},         {{31}, 449},        {{32}, 4067},
                                      {{40}, 432},     {{49, 61}, 4506},    {{51}, 4500},       {{53}, 4501},
                                      {{56}, 4502},    {{57}, 4503},        {{58, 59}, 4504},   {{60}, 4505},
                                      {{62}, 4507},    {{100}, 3912}},
                                     reply.error);
        if (text != 0)
            ShowText(text);
        // Tells the login window about the refusal even if the code has no text. The codes that
        // returned from the switch do not get here.
        if (CLoginDlg* dialog = CLoginDlg::GetInstance(); dialog && dialog->IsVisible())
            dialog->OnRefused();
        return true;
    }

    // The account id has to be stored before the direct login below, because SendUserLoginNow
    // reads it from here.
    network.account.serverGroup = reply->serverGroup;
    network.account.accountId = reply->accountId;
    if (CLoginScene* login = FindLoginScene())
        login->SetLoggedIn(true);
    if (reply->serverGroup == AuthAccountReply::kDirectLoginGroup)
    {
        SendUserLoginNow();
        return true;
    }
    // For any other group the user login is not sent from here; the server window is given the
    // servers to choose from.
    if (CCharSlotDlg* slots = ServerWindow())
        slots->SetServers(reply->serverGroup, reply->groupFlags);
    return true;
}

// Stores the account, the character slots and the billing data, then moves from the login scene to
// the character select. Errors 3 and 6 end the client, while the other errors leave it running.
bool ParseUserLogin(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadUserLogin(packet));
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    switch (reply.error)
    {
    case 0:
        break;
    case 2:
        ShowText(297);
        return true;
    case 3:
        ShowText(298);
        EndClient();
        return true;
    case 4:
        ShowText(386);
        return true;
    case 5:
        ShowText(387);
        return true;
    case 6:
        ShowText(4503);
        EndClient();
        return true;
    // An unlisted error shows nothing here and leaves the account data as it was.
    default:
        return true;
    }

    network.account.userLevel = reply->userLevel;
    game.account.nation = reply->nation;
    game.account.nationChosen = reply->nation != 0;
    game.account.accountFlags = reply->accountFlags;
    game.account.accountFlag = reply->HasBattleFlag() ? 1 : 0;
    game.characterSelect.slots = reply->slots;
    game.characterSelect.slotGuilds = reply->slotGuilds;
    network.account.userId = reply->userId;
    // The same field has two meanings, chosen by the billing kind: a number of days for DaysD and
    // DaysN, or a date as yyyymmdd for DateE and DateF.
    game.account.billingTimeCounter = reply->timeLimit;
    network.account.billingKind = reply->billingKind;
    network.account.billingDetail = reply->billingDetail;

    bool failed = false;
    switch (reply->billingKind)
    {
    case BillingKind::DaysD:
    case BillingKind::DaysN:
        game.account.expiryDate = ExpiryFromDays(reply->timeBase, reply->timeLimit, failed);
        break;
    case BillingKind::DateE:
    case BillingKind::DateF:
        game.account.expiryDate = ExpiryFromDate(reply->timeLimit, failed);
        break;
    // Other billing kinds have no end to work out, and the expiry date keeps the value it had.
    default:
        break;
    }
    // Checked before any scene changes, so the client ends from the login without showing the
    // character select.
    if (failed)
    {
        ShowText(static_cast<int>(Text::ExpiryUnknown));
        EndClient();
        return true;
    }

    if (HasSceneMgr())
        if (CScene* login = GetSceneMgr().FindScene(CScene::kLogin))
            login->BeginFadeOut();
    if (CCharSelectScene* select = FindCharSelectScene())
        select->ShowModeDialog(reply->nation);
    // When the player comes back from the world, the world is still loaded at this point and has
    // to be taken down before the select can start.
    if (reply->returnedFromWorld)
        LeaveWorldForCharacterSelect();
    return true;
}

// Handles the answer to starting with a character. The number of open channels decides what
// follows: none shows a text, one is requested at once, and more than one leaves the choice to the
// character select.
bool ParseCharSelect(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadCharSelect(packet));
    if (reply.error != 0)
    {
        if (const int text = TextForCode({{{2}, 365}, {{3}, 370}, {{5}, 480}}, reply.error))
            ShowText(text);
        // A refused start may be asked for again at once.
        if (CCharSelectDlg* select = CCharSelectDlg::GetInstance())
            select->OnStartRefused();
        return true;
    }
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    network.zone.serverKind = reply->zone;
    network.zone.zoneValue = reply->zone;
    const auto open = std::ranges::count_if(reply->channels, [](uint16_t value) { return value != 0; });
    if (open == 0)
        ShowText(kNoChannelText);
    else if (open == 1)
    {
        const auto channel = std::ranges::find_if(reply->channels, [](uint16_t value) { return value != 0; });
        game.phase = GamePhase::ChannelChoice;
        SetStatus(ClientStatus::ServerZone);
        // The index of the single open entry is the channel number, so {0, 7, 0} asks for channel
        // 1. Unlike the zone move within the world, no zone is forced to channel 0 here.
        SendCharServerZone(AuthLink(), reply->zone, static_cast<int8_t>(channel - reply->channels.begin()));
        // The windows below are built for the chosen character, which may take a while.
        ShowEntryNotice();
    }
    else if (game.GetGameProcess() && game.phase == GamePhase::CharacterSelect)
        game.characterSelect.step = EntryStep::kShowChannels;
    // Stored for any number of open channels, including none, so the values always match the
    // latest reply.
    network.zone.channels = reply->channels;
    network.zone.openChannels = static_cast<uint16_t>(open);
    if (CGameScene* scene = GetGameScene())
        scene->CreateInventoryWindows();
    return true;
}

bool ParseCharCreate(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadCharCreate(packet));
    CloseAllBoxes();
    if (reply.error == 0)
    {
        // The server names the slot, and the new record replaces whatever the slot held.
        GetGameData().characterSelect.slots[reply->slot] = reply->character;
        return true;
    }
    const int text = TextForCode(
        {{{2}, 299}, {{3}, 300}, {{4}, 301}, {{5}, 302}, {{6}, 303}, {{7}, 304}, {{8}, 388}, {{9}, 296}, {{10}, 2756}},
        reply.error);
    if (text != 0)
        ShowText(text);
    return true;
}

bool ParseCharDelete(CAuthEventHandler&, PacketBytes packet)
{
    // A refusal clears the code that was typed and keeps the dialog open for another try. Success
    // closes the dialog and empties the slot.
    const auto reply = Begin(ReadCharDelete(packet));
    CloseAllBoxes();
    if (reply.error != 0)
    {
        CCharDeleteDlg* deleteDlg = CCharDeleteDlg::GetInstance();
        if (deleteDlg)
            deleteDlg->ClearCode();
        const int text =
            TextForCode({{{2}, 305}, {{3}, 306}, {{4}, 388}, {{5}, 2757}, {{6}, 2944}, {{7}, 475}}, reply.error);
        if (text != 0)
            ShowText(text);
        // Error 7 also switches the dialog to mode 2, after its text has been shown.
        if (deleteDlg && reply.error == 7)
            deleteDlg->SetMode(2);
        return true;
    }
    if (CCharDeleteDlg* deleteDlg = CCharDeleteDlg::GetInstance())
        deleteDlg->Show(false);
    // The dialog is closed for any successful reply, but the slots change only if the reply names
    // this account. The slot's guild entry is cleared along with it, or the next character there
    // would show the old guild.
    if (IsOwnAccount(reply->accountId))
    {
        CGameData& game = GetGameData();
        game.characterSelect.slots[reply->slot] = {};
        game.characterSelect.slotGuilds[reply->slot] = {};
    }
    return true;
}

// Ends the authentication link's part. The place is unpacked into channel and zone, the entry is
// marked as under way, and the connection moves to the game server named in the reply.
bool ParseAuthServerZone(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadCharServerZone(packet));
    if (reply.error != 0)
    {
        if (const int text = TextForCode({{{2}, 389}, {{4}, 390}, {{5}, 388}}, reply.error))
            ShowText(text);
        return true;
    }
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    network.zone.channel = reply->place.Channel();
    network.zone.zone = reply->place.Zone();
    // Values from an earlier zone move are cleared so that they do not affect this entry.
    game.entry.zoneMove = {};
    game.entry.entering = 1;
    CClientSocket* socket = CClientSocket::GetInstance();
    if (!socket)
        return true;
    socket->SetStatus(ClientStatus::ConnectingGameLink);
    // The address is stored before the connect below reads it back.
    socket->SetGameServer(reply->gameServer);
    if (CChoiceListDlg* channels = CChoiceListDlg::GetInstance())
        channels->Show(false);
    // The authentication link is closed before the game link is opened. Because the close is
    // requested, OnClose shows no text for it.
    socket->CloseLink(LinkSlot::Auth);
    // The new handler is owned by the socket once it is moved into Connect. If none could be made,
    // no connection is started.
    if (std::unique_ptr<CGameEventHandler> link = CreateGameEventHandler())
        socket->Connect(socket->GetGameServer(), std::move(link));
    return true;
}

bool ParseSelectAccountNation(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadSelectAccountNation(packet));
    CloseAllBoxes();
    // Error 2 is the only one with a text here; other errors end the handler silently at the next
    // test.
    if (reply.error == 2)
        ShowText(2758);
    if (reply.error != 0 || !IsOwnAccount(reply->accountId))
        return true;
    CGameData& game = GetGameData();
    game.account.nation = reply->nation;
    game.account.nationChosen = true;
    if (CCharSelectScene* select = FindCharSelectScene())
        select->ShowModeDialog(reply->nation);
    // The nation belongs to the account, so it is copied to each character in the slots. Empty
    // slots have id 0, and characters without loaded data are passed over.
    for (const CharacterSlotRecord& slot : game.characterSelect.slots)
        if (slot.profile.id != 0)
            if (CharData* data = GetCharDataMgr().GetCharData(slot.profile.id))
                data->identity.nation = static_cast<int8_t>(reply->nation);
    return true;
}

// Refreshes guild and fame in the filled slots. The reply's lists are indexed by slot, like the
// slots themselves.
bool ParseAuthCharSlotUpdate(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadAuthCharSlotUpdate(packet));
    if (reply.error != 0 || !IsOwnAccount(reply->accountId))
        return true;
    CGameData& game = GetGameData();
    for (size_t slot = 0; slot < kCharacterSlotCount; ++slot)
    {
        CharacterProfile& profile = game.characterSelect.slots[slot].profile;
        if (profile.id == 0)
            continue;
        // A guild id changes only where the character already had one: 12 becomes 0 or 15 as the
        // reply says, but 0 stays 0.
        if (profile.guildId != 0 && profile.guildId != reply->guildIds[slot])
        {
            profile.guildId = reply->guildIds[slot];
            // The stored guild entry describes the former guild, so it is emptied when the id
            // changes.
            game.characterSelect.slotGuilds[slot] = {};
        }
        profile.fame = reply->fame[slot];
    }
    return true;
}

// Decides whether the player has to choose a server. A re-entry sends its choice again, an account
// with characters on other servers gets the lists, and the rest go straight to the user login.
bool ParseAuthUnifiedCharInfo(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadAuthUnifiedCharInfo(packet));
    if (reply.error != 0)
        return true;
    // The server-character window of service type 0 is not built: this client always runs as type 1.
    if (GetNetworkData().GetServiceType() == 0)
        return true;
    if (ReentryFlag() != 0)
    {
        if (CCharSlotDlg* slots = ServerWindow())
            slots->SendChoice();
        return true;
    }
    if (CLoginDlg* login = CLoginDlg::GetInstance())
        login->Show(false);
    const auto& servers = reply->servers;
    // A single entry for the account's own server group leaves nothing to choose. With group 3, a
    // list holding only server 3 counts as home, while {3, 5} or {5} opens the choice.
    const bool onlyHome = servers.size() == 1 && servers.front().server == GetNetworkData().account.serverGroup;
    if (!servers.empty() && !onlyHome)
    {
        if (CLoginScene* login = FindLoginScene())
            login->ShowServerChoiceNotice();
        if (CCharSlotDlg* slots = ServerWindow())
        {
            // The groups and the character data are handed over before the lists and texts are
            // built.
            slots->SetGroups(servers);
            slots->SetData(reply->assignedIds, reply->characters);
            slots->BuildLists();
            slots->BuildGroupTexts();
        }
        return true;
    }
    SendUserLoginNow();
    return true;
}

bool ParseAuthUnifiedCharSelect(CAuthEventHandler&, PacketBytes packet)
{
    const auto reply = Begin(ReadAuthUnifiedCharSelect(packet));
    if (reply.error == 0)
    {
        SendUserLoginNow();
        // The text is shown after the login request has been sent and does not hold it up; the
        // flag only picks the wording.
        ShowText(static_cast<int>(ReentryFlag() != 0 ? Text::UnifiedRelogin : Text::UnifiedLogin));
        return true;
    }
    // Code 3 would show the unified password window again, which this client's service type does not have.
    const int text = TextForCode({{{1}, 3399},
                                  {{2}, 3400},
                                  {{3}, 3401},
                                  {{4}, 3402},
                                  {{5}, 3403},
                                  {{6}, 3404},
                                  {{7}, 3405},
                                  {{9}, 3406},
                                  {{10}, 3407}},
                                 reply.error);
    // Unlike the other handlers, this one shows a text for any error. Code 8 has no row, for
    // example, and gets the general text 3408.
    ShowText(text != 0 ? text : 3408);
    return true;
}
