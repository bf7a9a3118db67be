/*
 * Runs the guild's safe, the purchase of a mark and the raising of the level through message boxes
 * that answer later. A click opens a box that gets the address of an answer field in the panel;
 * ProcessAnswers, called from Update, picks up a non-zero answer and sends the request or opens
 * the mark window. The safe's balance, m_safeGold, feeds both the checks and the captions, and it
 * changes through SetSafeGold, OnSafeResult and Reset, not when a request is sent. While
 * requests.guildSafe is set, no new safe question opens and no safe answer is taken.
 */
#include "client/ui/guild/GuildPanel3.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildMarkDlg.h"
#include "client/ui/guild/GuildWindowSupport.h"
#include "common/base/Format.h"

#include <array>

namespace
{
using Control = CGuildPanel3::Control;
// The constructor and the layout lines share this number, so the controls land on the page that
// the object drives.
constexpr int kPage = 2;
using guildui::ShowNotice;

// Entries of the text table. The enum is unscoped, so an entry passes as a plain number and
// ProcessAnswers can pick its refusal in an int.
enum Text
{
    MarkTooExpensive = 1082,
    MarkQuestion = 1083,
    MarkPriceLine = 1084,
    FameMissing = 1085,
    GoldMissing = 1086,
    LevelQuestion = 1087,
    LevelFameLine = 1088,
    LevelGoldLine = 1089,
    TopLevel = 1094,
    AskWithdraw = 1180,
    AskDeposit = 1181,
    AskPayOut = 1182,
    SafeTooPoor = 1183,
    PlayerTooPoor = 1184,
    PayOutTooMuch = 1185,
    Withdrawn = 1186,
    Deposited = 1187,
    PaidOut = 1188,
};

constexpr uint32_t kNumberBoxStyle = 153;
constexpr uint32_t kTextsBoxStyle = 4121;
constexpr size_t kLevels = 5;
// Indexed by the present level: a guild at level 0 needs 1000 fame and 5000000 gold to rise, one
// at level 3 needs 10000 and 100000000. The length, kLevels - 1, has to equal kTopLevel, the bound
// that FameNeeded and GoldNeeded check before they index.
constexpr std::array<uint32_t, kLevels - 1> kFameNeeded = {1000, 3000, 5000, 10000};
constexpr std::array<uint32_t, kLevels - 1> kGoldNeeded = {5000000, 10000000, 50000000, 100000000};

constexpr ControlLayout L(ControlLayout line)
{
    return OnDialogPage(kPage, line);
}

// The labels with kNoText, Gold and MemberCount, get their text from Update; MarkIcon is filled by
// SetMark.
const ControlLayout kControls[] = {
    L(Label({11, 11}, 2060)),
    L(Label({22, 37}, 2064)),
    L(Label({31, 65}, 2065).Tooltip(1864)),
    L(Label({85, 66, 208, 78}, GUIAlign::Right, ControlLayout::kNoText, Control::Gold)),
    L(Button(Control::Withdraw, {25, 90}, 4, 2066).Tooltip(1865)),
    L(Button(Control::Deposit, {95, 90}, 4, 2067).Tooltip(1866)),
    L(Button(Control::Spare, {165, 90}, 4, 2068)),
    L(Button(Control::PayOut, {235, 90}, 4, 2069).Tooltip(1867)),
    L(Label({12, 144}, 3974)),
    L(Label({24, 170}, 3975)),
    L(Label({32, 198}, 3976)),
    L(IconLabel(Control::MarkIcon, {100, 198}, {18, 12})),
    L(Button(Control::Mark, {138, 192}, 4, 3977).Tooltip(1858)),
    L(Label({24, 232}, 3978)),
    L(Label({32, 260}, 3979)),
    L(Label({159, 260, 196, 272}, GUIAlign::Centre, ControlLayout::kNoText, Control::MemberCount)),
    L(Button(Control::LevelUp, {205, 254}, 4, 3980).Tooltip(1863)),
};

constexpr BodyMark kMarks[] = {
    Box({8, 30}, {312, 92}, kGuildBoxFrame),  Box({80, 62}, {132, 18}, kGuildBoxField),
    Box({8, 160}, {312, 62}, kGuildBoxFrame), Box({97, 195}, {24, 18}, kGuildBoxField),
    Box({8, 226}, {312, 62}, kGuildBoxFrame), Box({155, 256}, {45, 18}, kGuildBoxField),
};

// Holds back both AskNumber and the safe part of ProcessAnswers, so that one safe request runs at
// a time. Without game data nothing counts as pending.
bool SafePending()
{
    const CGameData* game = FindGameData();
    return game && game->requests.guildSafe != 0;
}

std::string MaxMembersText(int level)
{
    // The range is tested before the cast, because a level of 256 would wrap to 0 and look up the
    // wrong maximum. A level without a maximum gives an empty text, so 12 members would read
    // "12/".
    const std::optional<int> maximum =
        level >= 0 && level <= UINT8_MAX ? GetGuildMaxMembers(static_cast<uint8_t>(level)) : std::nullopt;
    return maximum ? Format("%d", *maximum) : std::string();
}
} // namespace

CGuildPanel3::CGuildPanel3(CGuildDlg& window) : CGuildPage(window, kPage)
{
    Enable(Spare, false);
}

std::span<const ControlLayout> CGuildPanel3::Controls()
{
    return kControls;
}

std::span<const BodyMark> CGuildPanel3::Marks()
{
    return kMarks;
}

std::optional<uint32_t> CGuildPanel3::FameNeeded(int level)
{
    if (level < 0 || level >= kTopLevel)
        return std::nullopt;
    return kFameNeeded[static_cast<size_t>(level)];
}

std::optional<uint32_t> CGuildPanel3::GoldNeeded(int level)
{
    if (level < 0 || level >= kTopLevel)
        return std::nullopt;
    return kGoldNeeded[static_cast<size_t>(level)];
}

void CGuildPanel3::Refresh()
{
    // All three go on first, so that a right gained since the last call gives its button back; the
    // rules below only switch off.
    for (const int id : {Withdraw, Deposit, PayOut})
        Enable(id, true);
    const uint8_t rank = GetOwnGuildRank();
    const uint8_t rightA = GetOwnGuildRight(GuildRight::kSafeWithdraw);
    const uint8_t rightB = GetOwnGuildRight(GuildRight::kSafePayOut);
    // Withdrawal and pay-out are refused together. A plain member loses both when kSafeWithdraw is
    // 1 or 2, whatever kSafePayOut says; a kSecond loses both when either right is 1, so a
    // kSafeWithdraw of 2 alone leaves them on. The rights do not touch the master.
    const bool takingRefused = rank == GuildRank::kLowered || rank == GuildRank::kApplicant ||
                               (rank == GuildRank::kMember && (rightA == 1 || rightA == 2)) ||
                               (rank == GuildRank::kSecond && (rightB == 1 || rightA == 1));
    if (takingRefused)
    {
        Enable(Withdraw, false);
        Enable(PayOut, false);
    }
    const TAVCreature* creature = FindOwnCreature();
    // Depositing depends on this state alone, not on rank or rights; without an own creature the
    // button stays on.
    if (creature && creature->marks.guildState == 1)
        Enable(Deposit, false);
}

void CGuildPanel3::SetGuildValues(int memberCount, int level, uint32_t fame)
{
    m_memberCount = memberCount;
    m_level = level;
    m_fame = fame;
}

void CGuildPanel3::Reset()
{
    ClearMark();
    SetGuildValues(0, 0, 0);
    m_safeGold = 0;
    m_markAnswer = 0;
    m_levelAnswer = 0;
    m_deposit = {};
    m_withdraw = {};
    m_payOut = {};
    m_boxOpen = false;
}

void CGuildPanel3::ShowOwnGuild()
{
    const CGuildRecord* own = guildui::OwnGuildRecord();
    if (!own)
        return;
    const GuildHead& head = own->wire.head;
    SetGuildValues(head.memberCount, head.level, head.fame);
    // The record goes on owning the sprite and the icon holds a bare pointer, so ForgetMark has to
    // run before the record frees it.
    SetMark(own->markSprite.get());
}

void CGuildPanel3::SetMark(const CSpriteRecord* mark)
{
    auto& icon = Get<CGUIIconLabel>(MarkIcon);
    if (mark)
        icon.SetIcon(mark);
    else
        icon.ClearIcon();
}

void CGuildPanel3::ForgetMark(const CSpriteRecord* mark)
{
    auto& icon = Get<CGUIIconLabel>(MarkIcon);
    // Compared first, so that freeing another guild's sprite leaves the mark on display alone.
    if (icon.GetIcon() == mark)
        icon.ClearIcon();
}

void CGuildPanel3::OnSafeResult(CreatureId actor, std::string_view name, uint32_t safeGold, uint32_t actorGold,
                                GuildSafeAction kind)
{
    // The reply brings the new balance and not the amount moved, so withdrawals, deposits and
    // pay-outs take the difference: 500000 before and 300000 after reads as 200000 withdrawn. The
    // figures are unsigned, so m_safeGold must still hold the balance from before the action, or
    // the difference wraps.
    const uint32_t before = m_safeGold;
    CGameData* game = FindGameData();
    std::string line;
    switch (kind)
    {
    case GuildSafeAction::Withdraw:
        line = Format(TableText(Text::Withdrawn), name, FormatThousands(before - safeGold), FormatThousands(safeGold));
        break;
    case GuildSafeAction::Deposit:
        line = Format(TableText(Text::Deposited), name, FormatThousands(safeGold - before), FormatThousands(safeGold));
        break;
    case GuildSafeAction::PayOut:
        line = Format(TableText(Text::PaidOut), name, FormatThousands(before - safeGold), FormatThousands(safeGold));
        // Whoever paid out, the player's gold takes the reply's figure.
        if (game)
            game->status.character.gold = actorGold;
        break;
    case GuildSafeAction::Income:
        line = Format(TableText(Text::Deposited), name, FormatThousands(safeGold), FormatThousands(safeGold));
        break;
    default:
        break;
    }
    if (!line.empty())
        if (CChatDlg* chat = GetChatDlg())
            chat->AddMessage(line, OwnCharacterId(), ChatType::kGuildNews);
    // Another member's withdrawal or deposit leaves the player's own gold alone. This also covers
    // a kind that has no chat line.
    if (game && actor == OwnCharacterId())
        game->status.character.gold = actorGold;
    m_safeGold = safeGold;
}

void CGuildPanel3::Update()
{
    const bool master = GetOwnGuildRank() == GuildRank::kMaster;
    Enable(Mark, master);
    Enable(LevelUp, master);
    SetText(MemberCount, Format("%d/%s", m_memberCount, MaxMembersText(m_level)));
    SetText(Gold, FormatThousands(m_safeGold));
    ProcessAnswers();
}

void CGuildPanel3::OnControl(int id, const ControlEvent& event)
{
    // Only the number boxes set m_boxOpen, but while one is open the clicks on Mark and LevelUp
    // are dropped too.
    if (event.kind != ControlEventKind::Click || m_boxOpen)
        return;
    switch (id)
    {
    case Withdraw:
    case Deposit:
    case PayOut:
        // AskNumber takes anything other than Withdraw and Deposit for a pay-out, so no other
        // identifier may reach it.
        AskNumber(static_cast<Control>(id));
        break;
    case Mark:
        AskMark();
        break;
    case LevelUp:
        AskLevelUp();
        break;
    default:
        break;
    }
}

void CGuildPanel3::AskNumber(Control button)
{
    NumberAnswer& answer = button == Withdraw ? m_withdraw : button == Deposit ? m_deposit : m_payOut;
    // Cleared before the box opens, since ProcessAnswers would take a leftover non-zero answer for
    // the reply to this question.
    answer = {};
    if (SafePending())
        return;
    std::string text;
    if (button == Withdraw)
        text = TableText(Text::AskWithdraw);
    else if (button == Deposit)
        text = TableText(Text::AskDeposit);
    else
        text = Format(TableText(Text::AskPayOut), FormatThousands(m_safeGold));
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, kNumberBoxStyle);
    // The answer arrives after this method has returned, so both addresses must point into the
    // panel and not at locals.
    box.answer = &answer.answer;
    box.numberOut = &answer.amount;
    m_boxOpen = true;
}

void CGuildPanel3::AskMark()
{
    const CNetworkData* network = FindNetworkData();
    if (network && network->account.userLevel >= 2 && m_safeGold < kMarkPrice)
        return ShowNotice(TableText(Text::MarkTooExpensive));
    m_markAnswer = 0;
    // Held in a local because the box is handed a view, which needs the string alive during the
    // call.
    const std::string gold = FormatThousands(m_safeGold);
    CMessageBox& box = CMessageBox::Create();
    box.ShowWithTexts(
        TableText(Text::MarkQuestion),
        {std::string_view(TableText(Text::MarkPriceLine)), std::string_view(gold), std::nullopt, std::nullopt},
        kTextsBoxStyle);
    box.answer = &m_markAnswer;
}

void CGuildPanel3::AskLevelUp()
{
    // The level and fame are the player's own guild's, whatever guild the list shows.
    const CGuildRecord* own = guildui::OwnGuildRecord();
    if (!own)
        return;
    const int level = own->wire.head.level;
    const uint32_t fame = own->wire.head.fame;
    const std::optional<uint32_t> fameNeeded = FameNeeded(level);
    const std::optional<uint32_t> goldNeeded = GoldNeeded(level);
    if (!fameNeeded || !goldNeeded)
        return ShowNotice(TableText(Text::TopLevel));
    // Fame is checked before gold, and the first shortage ends the attempt. At level 1, which
    // needs 3000, a fame of 2400 brings a notice of 600 missing. Subtracting only after the
    // comparison keeps the unsigned difference from wrapping.
    if (fame < *fameNeeded)
        return ShowNotice(Format(TableText(Text::FameMissing), FormatThousands(*fameNeeded - fame)));
    if (m_safeGold < *goldNeeded)
        return ShowNotice(Format(TableText(Text::GoldMissing), FormatThousands(*goldNeeded - m_safeGold)));
    m_levelAnswer = 0;
    // The question names the member maximum now and after the rise; level + 1 is at most
    // kTopLevel, because the top level has already returned above.
    const std::string text = Format(TableText(Text::LevelQuestion), MaxMembersText(level), MaxMembersText(level + 1),
                                    FormatThousands(*fameNeeded), FormatThousands(*goldNeeded));
    const std::string fameLine = Format(TableText(Text::LevelFameLine), FormatThousands(fame));
    const std::string goldLine = Format(TableText(Text::LevelGoldLine), FormatThousands(m_safeGold));
    CMessageBox& box = CMessageBox::Create();
    box.ShowWithTexts(text, {std::string_view(fameLine), std::nullopt, std::string_view(goldLine), std::nullopt},
                      kTextsBoxStyle);
    box.answer = &m_levelAnswer;
}

void CGuildPanel3::SendSafe(uint32_t amount, GuildSafeAction action)
{
    // A request that was not queued leaves nothing pending, so that the shops stay open to the player.
    if (SendCharGuildSafe(GuildLink(), OwnCharacterId(), amount, action))
        if (CGameData* game = FindGameData())
            game->requests.guildSafe = 1;
}

// Takes at most one safe answer per call. Such an answer puts the mark's off until the next call,
// while a level answer is handled either way. Each field returns to 0 once handled, refusals
// included, so that no answer acts twice.
void CGuildPanel3::ProcessAnswers()
{
    bool decided = false;
    if (m_boxOpen && !SafePending())
    {
        CGameData* game = FindGameData();
        // Without game data the player counts as having no gold, which refuses every deposit.
        const uint32_t playerGold = game ? game->status.character.gold : 0;
        // The entries refer to the panel's own fields, so clearing an answer in the loop clears
        // the member itself.
        const struct
        {
            NumberAnswer& answer;
            GuildSafeAction action;
        } kinds[] = {{m_withdraw, GuildSafeAction::Withdraw},
                     {m_deposit, GuildSafeAction::Deposit},
                     {m_payOut, GuildSafeAction::PayOut}};
        for (const auto& kind : kinds)
        {
            NumberAnswer& answer = kind.answer;
            if (answer.answer == 0)
                continue;
            decided = true;
            m_boxOpen = false;
            // A confirmed amount of 0 ends the question like a refusal, with neither notice nor
            // request.
            if (IsAcceptedAnswer(answer.answer) && answer.amount != 0)
            {
                const bool fromSafe = kind.action != GuildSafeAction::Deposit;
                // Withdrawal and pay-out draw on the safe, a deposit on the player's gold. The
                // whole balance may go: with 300 in the safe, 300 is sent and 301 brings the
                // notice.
                const uint32_t available = fromSafe ? m_safeGold : playerGold;
                if (available < answer.amount)
                {
                    const int refusal = kind.action == GuildSafeAction::Withdraw  ? Text::SafeTooPoor
                                        : kind.action == GuildSafeAction::Deposit ? Text::PlayerTooPoor
                                                                                  : Text::PayOutTooMuch;
                    ShowNotice(TableText(refusal));
                }
                else
                {
                    SendSafe(answer.amount, kind.action);
                    answer.amount = 0;
                }
            }
            answer.answer = 0;
            break;
        }
    }
    if (!decided && m_markAnswer != 0)
    {
        const CGameData* game = FindGameData();
        // The guild is read when the answer arrives, so a player without one by then gets no mark
        // window. The window learns the guild before it is shown.
        if (IsAcceptedAnswer(m_markAnswer) && game && game->status.character.profile.guildId != 0)
        {
            CGuildMarkDlg& marks = m_window.GetMarkDlg();
            marks.SetGuildId(game->status.character.profile.guildId);
            marks.Show(true);
        }
        m_markAnswer = 0;
    }
    if (m_levelAnswer != 0)
    {
        if (IsAcceptedAnswer(m_levelAnswer))
        {
            // The wanted level travels in SendCharGuildRight, taken from the record as it stands
            // now: a guild at level 2 sends 3.
            if (const CGuildRecord* own = guildui::OwnGuildRecord())
                SendCharGuildRight(GuildLink(), OwnCharacterId(), static_cast<uint8_t>(own->wire.head.level + 1));
        }
        m_levelAnswer = 0;
    }
}
