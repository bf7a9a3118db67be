/*
 * Holds the data of the server connection behind one global pointer and turns the player's chat
 * input into lines on the screen and packets. The first object built becomes the global one,
 * SetNetworkData can replace it, and the destructor clears the pointer only if it still points to
 * that object. A chat line passes the cooldown test, gets its text according to its kind, and is
 * then shown and sent. Emote commands leave the chat path and start a skill.
 */
#include "client/core/NetworkData.h"

#include "client/core/CharacterCallbacks.h"
#include "client/core/GameData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

#include <algorithm>
#include <array>

namespace
{
CNetworkData* g_networkData = nullptr;

constexpr int kMaxServiceTypeWithStandardFeatures = 4;
/// The chat line's own name is cut to this.
constexpr size_t kChatNameLength = 15;
constexpr float kSpeechBubbleTime = 2000.0f;
constexpr size_t kChatLineLimit = 1023;

// The position carries the meaning: the row is added to kFirstEmoteId and the column is the grade.
// "/thank" stands in row 1, column 3, so it uses skill kFirstEmoteId + 1 at grade 3.
constexpr std::array<std::array<std::string_view, 5>, 3> kEmotes{{
    {"/laugh", "/despair", "/shy", "/surprised", "/roar"},
    {"/wave", "/nod", "/no", "/thank", "/salute"},
    {"/cheer", "/sorry", "/talk", "/charge", "/comfort"},
}};

std::string OwnChatName()
{
    const CGameData* game = FindGameData();
    if (!game)
        return {};
    return std::string(CutText(game->status.character.profile.name, kChatNameLength));
}

// The two types differ for a game master's line, which is shown as a notice but kept in the
// history under its own kind. Without a chat window nothing is shown, and sending goes on
// regardless.
void ShowOwnLine(std::string_view line, int type, int historyType)
{
    if (CChatDlg* chat = GetChatDlg())
    {
        chat->AddWrappedLines(line, GetNetworkData().ownCharacterId, type);
        chat->PushHistory(line, historyType);
    }
}
} // namespace

CNetworkData::CNetworkData(int32_t serviceType, ServerType serverType, std::string_view /*serviceName*/)
{
    ServerProfile& profile = GetServerProfile();
    profile.serviceType = serviceType;
    profile.serverType = serverType;
    profile.region = kStandardRegion;
    // For other service types the shared profile keeps the feature mask it already had.
    if (serviceType >= 0 && serviceType <= kMaxServiceTypeWithStandardFeatures)
        profile.featureMask = kStandardFeatures;
    if (!g_networkData)
        g_networkData = this;
}

CNetworkData::~CNetworkData()
{
    ClearPassword();
    if (g_networkData == this)
        g_networkData = nullptr;
}

// Keeps at most kPasswordFieldSize - 1 characters and cuts the rest, which leaves one place in the
// field.
void CNetworkData::SetPassword(std::string_view password)
{
    ClearPassword();
    m_password.assign(password.substr(0, kPasswordFieldSize - 1));
}

// The characters are overwritten first, because clear only sets the length to zero and leaves them
// in the buffer.
void CNetworkData::ClearPassword()
{
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password.clear();
}

// Stops at 0, the value at which SendChat lets the kind through again: 300 left and 500 passed
// gives 0, not -200.
void CNetworkData::UpdateChatCooldowns(int32_t milliseconds)
{
    shoutCooldown = std::max(0, shoutCooldown - milliseconds);
    gameMasterCooldown = std::max(0, gameMasterCooldown - milliseconds);
}

// The first switch builds the line and may refuse it; the second shows and sends it. For shouts,
// trade and game master lines true means that the cooldown was started, not that the packet went
// out, since the send result is not passed on.
bool CNetworkData::SendChat(std::string_view target, std::string_view text, ChatKind kind, uint16_t extra)
{
    // The cooldowns hold back user level 0 only. Other levels still restart the timers below but
    // are not stopped by them.
    if (account.userLevel == 0)
    {
        if ((kind == ChatKind::Shout || kind == ChatKind::Trade) && shoutCooldown > 0)
            return false;
        if (kind == ChatKind::GameMaster && gameMasterCooldown > 0)
            return false;
    }

    const std::string name = OwnChatName();
    std::string line;
    switch (kind)
    {
    case ChatKind::Stall:
    case ChatKind::CampShop:
        line = text;
        break;
    case ChatKind::Whisper:
        line = FormatBounded(kChatLineLimit, "(to. %s) %s", target, text);
        break;
    case ChatKind::Dice:
        if (!HasOwnCharacterData())
            return false;
        line = FormatBounded(kChatLineLimit, "%s %s %s", name, text, text);
        break;
    default:
        if (!HasOwnCharacterData())
            return false;
        line = text;
        if (kind != ChatKind::Nation)
            SetOwnSpeechBubble(line, kSpeechBubbleTime);
        break;
    }

    const auto kindByte = static_cast<uint8_t>(kind);
    // Only the shown copy carries the own name in front. The packets take the line without it.
    const std::string shown = FormatBounded(kChatLineLimit, "%s : %s", name, line);
    switch (kind)
    {
    case ChatKind::Normal:
        ShowOwnLine(shown, kindByte, kindByte);
        return SendCharChat(GameLink(), kindByte, line, extra);
    case ChatKind::Party:
    case ChatKind::Guild:
    case ChatKind::Nation:
        ShowOwnLine(shown, kindByte, kindByte);
        return SendCharChat(GameLink(), kindByte, line, 0);
    case ChatKind::Stall:
        if (CStallDlg* stall = GetStallDlg())
        {
            stall->SendTradeChat(line);
            return true;
        }
        return false;
    case ChatKind::CampShop:
        if (CCampShopDlg* campShop = GetCampShopDlg())
        {
            campShop->SendTradeChat(line);
            return true;
        }
        return false;
    // Both kinds share one timer, so a shout also delays the next trade line. Neither is shown
    // here in the chat window.
    case ChatKind::Shout:
    case ChatKind::Trade:
        SendCharChat(GameLink(), kindByte, line, extra);
        shoutCooldown = kChatCooldown;
        return true;
    // The player sees the line with "(to. name)" in front, while the packet gets the bare text and
    // the target separately.
    case ChatKind::Whisper:
        ShowOwnLine(line, kindByte, kindByte);
        return SendCharWhisper(GameLink(), name, target, text);
    case ChatKind::Dice:
        return SendCharChat(GameLink(), kindByte, line, 0);
    case ChatKind::Report:
        // The handlers send their reports themselves; the player's chat has none.
        return false;
    case ChatKind::GameMaster:
        ShowOwnLine(shown, ChatType::kNotice, kindByte);
        SendCharChat(GameLink(), kindByte, line, extra);
        gameMasterCooldown = kChatCooldown;
        return true;
    }
    return true;
}

// The command has to match exactly, including case and the slash. Gives 1 when an emote was
// started and 0 when the command is none, so the caller can treat it as something else.
int CNetworkData::HandleEmote(std::string_view command)
{
    for (size_t row = 0; row < kEmotes.size(); ++row)
        for (size_t grade = 0; grade < kEmotes[row].size(); ++grade)
            if (kEmotes[row][grade] == command)
            {
                GetGameData().status.UseSkill(static_cast<uint16_t>(kFirstEmoteId + row), static_cast<uint8_t>(grade));
                return 1;
            }
    return 0;
}

// The free function has the same name as this member, which would hide it without the leading ::.
void CNetworkData::InstallGameCallbacks()
{
    ::InstallGameCallbacks(GetControlCallbacks());
}

// The pointer is not tested, so this may be called only while an object is registered. Code that
// can run earlier or later uses FindNetworkData.
CNetworkData& GetNetworkData()
{
    return *g_networkData;
}

CNetworkData* FindNetworkData()
{
    return g_networkData;
}

// Gives 0 as long as there is no network data.
CreatureId OwnCharacterId()
{
    return g_networkData ? g_networkData->ownCharacterId : 0;
}

// Replaces the pointer without condition, unlike the constructor, and accepts null. The previous
// object is not deleted.
void SetNetworkData(CNetworkData* data)
{
    g_networkData = data;
}
