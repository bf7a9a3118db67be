/*
 * Takes chat lines, whispers and chat bans from the server and brings them to the chat window or
 * the screen. An ordinary line is logged first, then tested against the language filter, then
 * either shown as a screen notice or routed by its kind through the player's filter boxes.
 * Whispers skip the filters and the routing, and keep the sender's name in the shared social state
 * for the reply key. Without a chat window lines are dropped, but the packet still counts as
 * handled.
 */
#include "client/game/handlers/ChatHandlers.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/handlers/KeepReply.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/ui/chat/ChatCommandText.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

#include <cstdio>

namespace
{
enum class Text
{
    WhisperUnknown = 351,
    WhisperRefused = 358,
    WhisperOffline = 404,
    DiceRoll = 479,
    ChatFailed = 3379,
    ChatBanned = 3380,
    ChatAllowed = 3381,
};

constexpr float kServerNoticeTime = 30000.0f;
// Cuts the name in a dice line to 15 characters.
constexpr size_t kDiceNameLimit = 15;

void PrintRefusal(std::string_view text)
{
    // Refusals carry the own character's id as sender, since no other player stands behind them.
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), ChatType::kNotice);
}

// Every line that Route passes to the chat this way also enters the history, under the same kind;
// stall and camp shop lines go another way.
void Show(CChatDlg& chat, std::string_view text, uint32_t sender, int kind)
{
    chat.AddWrappedLines(text, sender, kind);
    chat.PushHistory(text, kind);
}

bool NormalChatOn()
{
    const CGameData* game = FindGameData();
    // Without game data there is no option to read, and normal chat counts as on.
    return !game || game->GetOptions().normalChat != 0;
}

/// A line in a foreign script from a sender whose language filter 6 holds back.
bool IsHeldBack(const CChatDlg& chat, const CharChatReply& line)
{
    // All four conditions must hold. Ticking filter 6 lets everything through, and a line in the
    // system's own language is never held back, even when that language is among the filtered
    // ones.
    return !chat.IsFilterChecked(6) && CChatDlg::IsForeignText(line.text) &&
           CChatDlg::IsFilteredLanguage(line.language) && line.language != chat.GetSystemLanguage();
}

// Normal and dice lines need both the normal chat option and filter 1, nation lines only filter 1.
// Party, guild, shout and trade lines each have a box of their own. A kind without a case is
// dropped here, though the log already has it.
void Route(CChatDlg& chat, const CharChatReply& line)
{
    switch (line.kind)
    {
    case ChatType::kNormal:
        if (NormalChatOn() && chat.IsFilterChecked(1))
            Show(chat, line.text, line.senderId, line.kind);
        return;
    case ChatType::kNation:
        if (chat.IsFilterChecked(1))
            Show(chat, line.text, line.senderId, line.kind);
        return;
    case ChatType::kParty:
        if (chat.IsFilterChecked(4))
            Show(chat, line.text, line.senderId, line.kind);
        return;
    case ChatType::kGuild:
        if (chat.IsFilterChecked(5))
            Show(chat, line.text, line.senderId, line.kind);
        return;
    case ChatType::kShout:
        if (chat.IsFilterChecked(2))
            Show(chat, line.text, line.senderId, line.kind);
        return;
    case ChatType::kTrade:
        if (chat.IsFilterChecked(3))
            Show(chat, line.text, line.senderId, line.kind);
        return;
    // These kinds ignore the filter boxes, so the player can't switch them off there.
    case ChatType::kNotice8:
    case ChatType::kNotice9:
    case ChatType::kNotice13:
    case ChatType::kNotice15:
        Show(chat, line.text, line.senderId, line.kind);
        return;
    case ChatType::kDice:
        // The numbers are passed second before first; swapping them would exchange the two in the
        // printed line. A text that doesn't parse shows nothing.
        if (NormalChatOn() && chat.IsFilterChecked(1))
        {
            // The server's text is read for its parts, never used as a format.
            if (const std::optional<DiceRoll> roll = ParseDiceRoll(line.text))
                Show(chat, FormatTableText(Text::DiceRoll, roll->name, roll->second, roll->first), line.senderId,
                     line.kind);
        }
        return;
    case ChatType::kStall:
        // Shop talk is shown only while its window is open, and lines that arrive earlier aren't
        // kept for it.
        if (CStallDlg* stall = GetStallDlg(); stall && stall->IsVisible())
            chat.AddTradeChatLine(*stall, line.text, line.senderId, line.kind);
        return;
    case ChatType::kCampShop:
        if (CCampShopDlg* campShop = GetCampShopDlg(); campShop && campShop->IsVisible())
            chat.AddTradeChatLine(*campShop, line.text, line.senderId, line.kind);
        return;
    default:
        return;
    }
}
} // namespace

void WriteChatLog(uint32_t sender, std::string_view text, int kind)
{
    const DateTime now = LocalTime();
    const std::string line = Format("[%4d-%2d-%2d %2d:%2d:%2d]\tCID:0x%08X\tChatMessage(%2d):%s\n", now.year, now.month,
                                    now.day, now.hour, now.minute, now.second, sender, kind, text);
    // The finished line is written by length and not through a print call, so percent signs in the
    // text stay as they are.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::optional<DiceRoll> ParseDiceRoll(std::string_view text)
{
    // A text that splits into the token "rogue" and the arguments 4 and 6 gives first 4 and second
    // 6. Further arguments are ignored, and an argument that isn't a decimal number rejects the
    // whole line.
    const ChatCommandLine parts = SplitCommandLine(text);
    if (parts.token.empty() || parts.arguments.size() < 2)
        return std::nullopt;
    const std::optional<int64_t> first = ParseDecimal(parts.arguments[0]);
    const std::optional<int64_t> second = ParseDecimal(parts.arguments[1]);
    if (!first || !second)
        return std::nullopt;
    // The token was lower-cased; the name keeps its case.
    const std::string_view name = text.substr(text.find_first_not_of(kCommandSeparators), parts.token.size());
    return DiceRoll{std::string(CutText(name, kDiceNameLimit)), static_cast<int32_t>(*first),
                    static_cast<int32_t>(*second)};
}

bool ParseCharChat(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharChatReply> reply = ReadCharChat(packet);
    Keep(reply);
    if (!reply.Succeeded())
    {
        // Only error 3 tells the player something; other failures end silently.
        if (reply.error == 3)
            PrintRefusal(TableText(Text::ChatFailed));
        return false;
    }
    const CharChatReply& line = reply.body;
    // Logged before any filter, so lines that the player never sees are in the log as well.
    WriteChatLog(line.senderId, line.text, line.kind);

    // The language filter comes before the routing, so it holds back screen notices too.
    CChatDlg* chat = GetChatDlg();
    if (chat && IsHeldBack(*chat, line))
        return true;
    // Handled ahead of the chat window test, because a screen notice doesn't need that window.
    if (line.kind == ChatType::kScreenNotice)
    {
        CNoticeMgr::GetInstance().AddNotice(line.text, NoticeColour::kNormal, kServerNoticeTime, false);
        return true;
    }
    if (chat)
        Route(*chat, line);
    return true;
}

bool ParseCharWhisper(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharWhisperReply> reply = ReadCharWhisper(packet);
    Keep(reply);
    // An unknown recipient is the one error that returns true; the rest return false, with or
    // without a text.
    switch (reply.error)
    {
    case 0:
        break;
    case 2: {
        // The whisper target and its copy are forgotten, so that the reply key does not offer the name again.
        CSocialRequestState& social = GetSocialRequestState();
        social.whisperReplyName.clear();
        social.whisperTarget.clear();
        PrintRefusal(FormatTableText(Text::WhisperUnknown, reply->recipient));
        return true;
    }
    case 3:
        PrintRefusal(TableText(Text::WhisperRefused));
        return false;
    case 4:
        PrintRefusal(TableText(Text::WhisperOffline));
        return false;
    case 5:
        PrintRefusal(TableText(Text::ChatFailed));
        return false;
    default:
        return false;
    }
    const std::string line = Format("(from. %s) %s", reply->sender, reply->text);
    // The log gets the bare text and sender 0, because the whisper is identified by name here and
    // not by id.
    WriteChatLog(0, reply->text, ChatType::kWhisper);
    // Stored even when no chat window is open, so the reply key can still offer the sender.
    GetSocialRequestState().whisperReplyName = reply->sender;
    if (CChatDlg* chat = GetChatDlg())
        Show(*chat, line, OwnCharacterId(), ChatType::kWhisper);
    return true;
}

bool ParseCharChatBan(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharChatBanReply> reply = ReadCharChatBan(packet);
    Keep(reply);
    if (!reply.Succeeded())
        return false;
    // One packet reports both directions, and the flag picks between the blocked and the allowed
    // text.
    PrintRefusal(TableText(reply->banned ? Text::ChatBanned : Text::ChatAllowed));
    return true;
}
