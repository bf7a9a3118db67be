// The popup menu's frame: it follows its target, finds the entry under the mouse and runs the chosen entry's command.
// The commands on players and NPCs are here; those on castle and camp objects have a file of their own.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/war/WarState.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/FriendPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/PartyPackets.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/net/protocol/WireTypes.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/trade/TradeTexts.h"

namespace
{
// Runs the menu and carries out the entry that is clicked. ExecutePopupCommand checks through
// LocatePopupTarget that the target can still be placed, puts the menu back on the screen, finds
// the row under the mouse and, on a left press, passes a copy of the entry to RunPopupCommand.
// That tries the player commands, then the NPC commands, then the object commands. The handlers
// read the target from popup.target, so it must stay set until they have run. Questions give their
// message box the address of an answer variable, so asking does not wait for the player.
enum class Text
{
    PartyInvited = 10,
    LeadGiven = 11,
    MemberExpelled = 12,
    ExchangeAsked = 16,
    DuelQuestion = 17,
    RecentRequest = 810,
    InGuildWith = 2720,
    InUnknownGuild = 2721,
    PeaceLeave = 808,
    PeaceEnter = 809,
    ClassQuestion = 812,
    ClassRefused = 813,
    NoMercenary = 3595,
    MercenaryHired = 3597,
    MercenaryOfGuild = 3596,
    LevelTooLow = 3598,
    OtherNation = 3599,
    NoGuild = 3877,
    HireLevelTooLow = 3880,
    HireOtherNation = 3881,
    HireInGuild = 3882,
    HireMercenary = 3883,
    SiegeZoneLocked = 3822,
    WarZoneLocked = 3824,
    PeaceZone = 807,
    EnemyZone = 801,
};

// Must equal the row height used for drawing. If the two differed by one pixel, the tenth row's
// hit area would already be nine pixels off.
constexpr int kEntryHeight = 18;
constexpr uint32_t kDuelQuestionStyle = MessageBoxStyle::kYesNo;
// The page for kNPCText. Entries with kTalk bring their own page number in param instead.
constexpr size_t kNPCTextPage = 2;

// Without a chat window the line is dropped silently, so callers need not check for one.
void ChatLine(const std::string& text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), type);
}

void WrappedLine(const std::string& text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddWrappedLines(text, OwnCharacterId(), ChatType::kInfo);
}

void Notice(int text)
{
    CMessageBox::Create().Show(TableText(text), MessageBoxStyle::kNotice);
}

// Lets the text enumerations be passed without a cast. The inner call has an int argument and
// picks the plain overload above, so the template does not call itself.
template <class Number>
void Notice(Number text)
{
    Notice(static_cast<int>(text));
}

// The box keeps the address of answer, so the variable must outlive the box; callers pass members
// of lasting objects. It is not cleared here: a caller that must not see an earlier answer sets it
// to 0 first.
void Ask(const std::string& text, uint32_t style, int32_t& answer)
{
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, style);
    box.answer = &answer;
}

void HideWindows()
{
    if (CGameScene* scene = GetGameScene())
        scene->SetAllWindowsVisible(false);
}

// Does nothing when there is no scene or the scene has no such window.
template <class Window>
void ShowWindow()
{
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* window = scene->GetWindow<Window>())
            window->Show(true);
}

template <class Window>
void HideWindow()
{
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* window = scene->GetWindow<Window>())
            window->Show(false);
}

CharData* FindRecord(uint32_t id)
{
    return GetCreatureMgr().GetCharDataMgr().GetCharData(id);
}

uint32_t OwnGuild()
{
    return StripGuildPending(static_cast<int32_t>(GetGameData().status.character.profile.guildId));
}

// True means the caller should give up, and the player has then already been told why. It asks
// only whether the target is timed and starts no timing itself.
bool IsRecentRequest(uint32_t target)
{
    if (!GetSocialRequestState().IsTimed(target))
        return false;
    ChatLine(TableText(Text::RecentRequest), ChatType::kNotice);
    return true;
}
} // namespace

// The point is set only when the result is Placed. Gone means that the creature no longer exists,
// Behind that it projects past the depth range.
CGameProcess::PopupAnchor CGameProcess::LocatePopupTarget(POINT& point)
{
    // With a placement set, the cursor's position is used and the target is not looked up at all.
    if (popup.placement != 0)
    {
        point = CInputState::GetInstance().GetCursorPosition();
        return PopupAnchor::Placed;
    }
    TAVCreature* target = GetCreatureMgr().GetCreature(static_cast<uint32_t>(popup.target));
    if (!target)
        return PopupAnchor::Gone;
    CVector3 screen;
    BaseGraphicsLayer::ProjectToScreen(target->GetPosition(), screen);
    // A projected depth above 1 lies outside the view, and its x and y would not give a usable
    // place on the screen.
    if (screen.z > 1.0f)
        return PopupAnchor::Behind;
    // To the right of the target's position and 200 pixels above it. A target projected to (400,
    // 500) gives x 449.5, cut to 449, and y 300.
    point = {static_cast<LONG>(screen.x + 50.0f - 0.5f), static_cast<LONG>(screen.y - 200.0f)};
    return PopupAnchor::Placed;
}

// Returns 1 when a click ran an entry or the target has gone, and 0 otherwise, including when the
// target is merely behind the view. It does not test popup.open itself, so that is for the caller
// to do.
int CGameProcess::ExecutePopupCommand()
{
    CCreatureManager& creatures = GetCreatureMgr();
    // Without the own creature and its record no command could work, so the frame ends here and
    // the menu is left as it is.
    if (!creatures.GetCreature(OwnCharacterId()) || !FindRecord(OwnCharacterId()))
        return 0;
    POINT point{};
    // The target is checked before PlacePopupMenu, which would treat both failures alike by
    // closing the menu. Here Gone and Behind lead to different results.
    switch (LocatePopupTarget(point))
    {
    case PopupAnchor::Gone:
        // Its target has left, not at the player's doing: a press aimed at an entry is the menu's still.
        if (CGUIManager* manager = CGUIManager::GetInstance())
            manager->KeepPressesFromVacatedPlace(PopupMenuRect());
        popup.open = 0;
        popup.hovered = -1;
        return 1;
    case PopupAnchor::Behind:
        popup.open = 0;
        return 0;
    case PopupAnchor::Placed:
        break;
    }
    // Placed as it was opened, inside the screen: a menu that followed its target past an edge would cut its entries
    // off there, out of the pointer's reach.
    PlacePopupMenu();

    const CInputState& input = CInputState::GetInstance();
    // Found afresh on each run, so a pointer that has left the rows leaves no row marked.
    popup.hovered = -1;
    // The bounds wrap as 16-bit numbers, so an entry above or left of the screen cannot be hit.
    const auto left = static_cast<uint16_t>(popup.x + 10);
    // The hit area reaches from 10 pixels inside the left edge to 20 past the text width, the same
    // span as the hover bar.
    const auto right = static_cast<uint16_t>(popup.x + static_cast<int>(popup.width) + 20);
    for (size_t i = 0; i < popup.entries.size(); ++i)
    {
        const auto top = static_cast<uint16_t>(popup.y + 13 + kEntryHeight * static_cast<int>(i));
        const auto bottom = static_cast<uint16_t>(popup.y + 31 + kEntryHeight * static_cast<int>(i));
        if (input.IsMouseInRect(left, top, right, bottom))
        {
            popup.hovered = static_cast<int32_t>(i);
            break;
        }
    }
    // Moving over a row only marks it. Running it takes the press itself, not a button that is
    // being held.
    if (popup.hovered < 0 || !input.IsLButtonEdge())
        return 0;

    // Copied, so the command keeps its values even if the entries are replaced while it runs.
    const PopupMenuEntry chosen = popup.entries[static_cast<size_t>(popup.hovered)];
    RunPopupCommand(chosen);
    // Closed after the command has run. Only open and hovered change; target keeps its value.
    popup.open = 0;
    popup.hovered = -1;
    return 1;
}

// The first handler that knows the command ends the search. The object commands come last and get
// the number alone, without param or value2.
void CGameProcess::RunPopupCommand(const PopupMenuEntry& entry)
{
    if (RunPlayerCommand(entry.command))
        return;
    if (RunNPCCommand(entry))
        return;
    RunObjectCommand(entry.command);
}

// True means that the command belongs to this group, not that a request went out: several cases
// stop early and still return true, so that no other handler tries the command.
bool CGameProcess::RunPlayerCommand(int32_t command)
{
    const auto target = static_cast<uint32_t>(popup.target);
    const uint32_t ownId = OwnCharacterId();
    CGameData& game = GetGameData();
    using namespace PopupCommand;
    switch (command)
    {
    case kExchange: {
        const CGameScene* scene = GetGameScene();
        // With no scene, or no such window in it, no exchange counts as open and the proposal goes
        // ahead.
        const CGUIWindow* exchange = scene ? scene->GetWindow<CExchangeDlg>() : nullptr;
        if (exchange && exchange->IsVisible())
        {
            ChatLine(TableText(trade::kExchangeOpenText), ChatType::kNotice);
            return true;
        }
        HideWindows();
        if (IsRecentRequest(target))
            return true;
        RequestExchangeCmd(target, static_cast<uint8_t>(ExchangeCommand::Propose));
        ChatLine(TableText(Text::ExchangeAsked), ChatType::kInfo);
        return true;
    }
    case kDuel: {
        if (IsRecentRequest(target))
            return true;
        // Written before the question is shown, with the answer back at 0, so that the box never
        // points at the answer to an earlier duel question. The target is stored too, since the
        // menu may have moved on by the time of the answer.
        questions.duel = {.answer = 0, .other = target, .kind = kPopupDuelKind};
        // The question is asked even without a record, with an empty name, level 0 and the text
        // for class 0.
        const CharData* record = FindRecord(target);
        const std::string name = record ? record->name : std::string();
        const int level = record ? record->vitals.level : 0;
        const std::string& className = GetClassNameText(record ? record->identity.classId : 0);
        Ask(FormatTableText(Text::DuelQuestion, name, level, className), kDuelQuestionStyle, questions.duel.answer);
        return true;
    }
    case kInviteParty:
        if (!IsRecentRequest(target))
        {
            RequestPartyCmd(target, static_cast<uint32_t>(PartyCommand::Invite));
            WrappedLine(TableText(Text::PartyInvited));
        }
        return true;
    case kEnterStall:
        HideWindows();
        RequestStallEnter(target);
        return true;
    case kTransferLead:
    case kExpel:
        // One request serves both commands and differs only in the last argument. The target is
        // named before the own character.
        SendCharPartyCmd(GameLink(), target, ownId, game.status.GetPartyId(),
                         command == kTransferLead ? PartyCommand::TransferLead : PartyCommand::Expel);
        // Shown as soon as the request is handed over, without waiting for a reply.
        WrappedLine(TableText(command == kTransferLead ? Text::LeadGiven : Text::MemberExpelled));
        return true;
    case kPartyDuel:
        // IsRecentRequest has already written its notice when it returns true, so nothing more
        // needs saying here.
        if (!IsRecentRequest(target))
            SendCharDuelCmd(GameLink(), ownId, target, DuelCommand::Challenge);
        return true;
    case kAddFriend:
    case kReject: {
        // Both lists take a name instead of an id, and the name comes from the record. Without a
        // record nothing is sent.
        const CharData* record = FindRecord(target);
        if (command == kReject)
            HideWindows();
        if (record)
            SendCharFriendAdd(GameLink(), record->name,
                              command == kReject ? FriendListKind::Rejects : FriendListKind::Friends);
        return true;
    }
    case kFollow:
        // Sends nothing: it leaves an order with the character control, which needs both the flag
        // and the target.
        GetCharacterControl().orders.follow = true;
        GetCharacterControl().orders.followTarget = static_cast<int32_t>(target);
        return true;
    case kMercenaryApply:
        ApplyAsMercenary(target);
        return true;
    case kMercenaryHire:
        HireMercenary(target);
        return true;
    case kGuildInvite:
    case kGuildMember:
        SendCharGuildCmd(GameLink(), OwnGuild(), target, ownId,
                         command == kGuildInvite ? GuildCommand::Invite : GuildCommand::Remove);
        return true;
    default:
        return false;
    }
}

// Asks to join the target's guild as a mercenary. The first check that fails ends the attempt,
// with at most one chat line.
void CGameProcess::ApplyAsMercenary(uint32_t target)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = OwnCharacterId();
    TAVCreature* own = creatures.GetCreature(ownId);
    const CharData* ownRecord = FindRecord(ownId);
    const CharData* record = FindRecord(target);
    if (!own || !creatures.GetCreature(target) || !ownRecord || !record)
        return;
    if (OwnGuild() != 0)
    {
        // Someone already in a guild is answered according to the own creature's mercenary mark. A
        // mark other than 0, 1 or 2 ends the attempt without a line.
        switch (own->marks.mercenary)
        {
        case 0:
            return WrappedLine(TableText(Text::NoMercenary));
        case 1:
            return WrappedLine(TableText(Text::MercenaryHired));
        case 2:
            if (const CGuildRecord* guild = GetGuildTable().FindGuild(static_cast<int32_t>(record->standing.guildId)))
                return WrappedLine(FormatTableText(Text::MercenaryOfGuild, std::string(guild->wire.head.name.View())));
            break;
        default:
            return;
        }
    }
    if (ownRecord->vitals.level < 1)
        return WrappedLine(TableText(Text::LevelTooLow));
    // The nations are compared before the target's guild, so a target of another nation that has
    // no guild either gets the line about the nation.
    if (ownRecord->identity.nation != record->identity.nation)
        return WrappedLine(TableText(Text::OtherNation));
    if (record->standing.guildId == 0)
        return WrappedLine(TableText(Text::NoGuild));
    // The character who would join comes first and the guild's own member second, the reverse of
    // the roles in HireMercenary, where the own character does the inviting.
    SendCharGuildCmd(GameLink(), record->standing.guildId, ownId, target, GuildCommand::AffiliateApply);
}

// The counterpart of ApplyAsMercenary: the own guild takes in the target, so the mercenary mark is
// read from the target's creature and not from the own one.
void CGameProcess::HireMercenary(uint32_t target)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = OwnCharacterId();
    TAVCreature* creature = creatures.GetCreature(target);
    const CharData* ownRecord = FindRecord(ownId);
    const CharData* record = FindRecord(target);
    if (!creatures.GetCreature(ownId) || !creature || !ownRecord || !record)
        return;
    if (OwnGuild() != 0)
    {
        // For a guild member the order of these checks decides which line appears. A target of
        // another nation that also has mark 1 gets the line about the nation.
        if (ownRecord->vitals.level < 1)
            return WrappedLine(TableText(Text::HireLevelTooLow));
        if (ownRecord->identity.nation != record->identity.nation)
            return WrappedLine(TableText(Text::HireOtherNation));
        if (creature->marks.mercenary == 1)
            return WrappedLine(TableText(Text::HireMercenary));
        if (creature->marks.mercenary == 2)
            return WrappedLine(TableText(kAlreadyInGuildText));
        if (record->standing.guildId != 0)
            return WrappedLine(TableText(Text::HireInGuild));
    }
    SendCharGuildCmd(GameLink(), OwnGuild(), target, ownId, GuildCommand::AffiliateInvite);
}

// As with the player commands, true means that the command was recognised. Cases that lack what
// they need return true as well, and RunObjectCommand is then not tried.
bool CGameProcess::RunNPCCommand(const PopupMenuEntry& entry)
{
    const auto npc = static_cast<uint32_t>(popup.target);
    CGameData& game = GetGameData();
    using namespace PopupCommand;
    switch (entry.command)
    {
    case kWarp: {
        TAVCreature* own = GetCreatureMgr().GetCreature(OwnCharacterId());
        if (!own)
            return true;
        const CVector3 position = own->GetPosition();
        // Set before the request goes out, so the flag is already up when the reply arrives.
        GetNetworkData().zone.positionChangeRequested = 1;
        // The server is given metres, so all three coordinates of the own position are scaled from
        // world units.
        SendCharWarp(GameLink(), npc, WarpKind::Notice,
                     {position.x * kWorldToMetres, position.y * kWorldToMetres, position.z * kWorldToMetres});
        return true;
    }
    case kItemAttribute:
        HideWindows();
        OpenItemAttributeService(npc);
        return true;
    case kClassChange:
        OpenClassChange(npc);
        return true;
    case kZoneMove:
        MoveZoneByNPC(npc);
        return true;
    case kNPCText:
        ShowNPCText(npc, kNPCTextPage);
        return true;
    case kStorage:
        OpenStorage();
        return true;
    case kOfferQuest:
        OfferQuest(npc, static_cast<uint32_t>(entry.param));
        return true;
    case kQuestTalk:
        TalkForQuest(npc, static_cast<uint16_t>(entry.param));
        return true;
    case kPeaceMode: {
        const CharData* record = FindRecord(npc);
        if (record && record->standing.guildId != 0)
        {
            const CGuildRecord* guild = GetGuildTable().FindGuild(static_cast<int32_t>(record->standing.guildId));
            CMessageBox::Create().Show(
                guild ? FormatTableText(Text::InGuildWith, std::string(guild->wire.head.name.View()))
                      : TableText(Text::InUnknownGuild),
                MessageBoxStyle::kNotice);
            return true;
        }
        const CharData* own = FindRecord(OwnCharacterId());
        const bool peace = own && own->peaceMode != 0;
        CSocialRequestState& social = GetSocialRequestState();
        // Holds the state that is wanted, the opposite of the present one. A missing own record
        // counts as not being in peace mode, so the wish is then 1.
        social.requestedPeaceMode = peace ? 0 : 1;
        CMessageBox& box = CMessageBox::Create();
        // Done by hand instead of through Ask, because wrapping has to be switched off between
        // creating the box and showing it.
        box.SetWrap(false);
        box.Show(TableText(peace ? Text::PeaceLeave : Text::PeaceEnter), MessageBoxStyle::kYesNo);
        box.answer = &social.peaceModeAnswer;
        return true;
    }
    case kAttributeWindow:
        OpenAttributeWindow(1);
        return true;
    case kClassQuestion:
        // The question is put to one class only; others get a refusal. The answer goes back to 0
        // first, so that an earlier yes is not taken for this one.
        if (game.status.character.profile.classId == kQuestionClass)
        {
            game.answers.classChange = 0;
            Ask(TableText(Text::ClassQuestion), MessageBoxStyle::kYesNo, game.answers.classChange);
        }
        else
            Notice(Text::ClassRefused);
        return true;
    case kRename:
        ShowWindow<CRenameDlg>();
        return true;
    case kCreateGuild:
        if (CGuildDlg* guild = GetGuildDlg())
            guild->BeginCreateGuild();
        return true;
    case kAttributeWindowBase:
        OpenAttributeWindow(0);
        return true;
    case kBattleRooms:
        HideWindows();
        // The list is requested before its window is shown, and the window opens without waiting
        // for the reply.
        SendCharBGRoomList(GameLink());
        ShowWindow<CBGRoomListDlg>();
        return true;
    case kBattleResult:
        HideWindows();
        SendCharBGResult(GameLink());
        return true;
    case kBattleExchange:
        HideWindows();
        ShowWindow<CBGExchangeDlg>();
        return true;
    case kBattleZone:
        HideWindow<CLargeMapDlg>();
        SendCharBGMoveZone(GameLink(), 0, 0);
        return true;
    case kEnhance:
        HideWindows();
        OpenEnhanceService(npc);
        return true;
    case kItemSlot:
        OpenItemSlotWindow();
        return true;
    case kShop:
        HideWindows();
        // param is the shop's index, counted from 0 while the menu was built. value2 was stored as
        // a signed 16-bit number, and the cast restores the original: 40000 is kept as -25536 and
        // becomes 40000 again.
        OpenShop(npc, static_cast<uint8_t>(entry.param), static_cast<uint16_t>(entry.value2));
        return true;
    case kTalk:
        // Talk entries are numbered from 1, so the first one opens page 1.
        ShowNPCText(npc, static_cast<size_t>(entry.param));
        return true;
    default:
        return false;
    }
}

// When the box cannot show the page, the manager is told to remove all boxes, not just the one
// created here.
void CGameProcess::ShowNPCText(uint32_t npc, size_t page)
{
    CMessageBox& box = CMessageBox::Create();
    if (!box.ShowNPCText(npc, static_cast<uint16_t>(page)))
        CMessageBoxMgr::GetInstance().RemoveAll(false);
}

// Reports the talk to the server for the first trigger that matches. If the quest has ended since
// the menu was built, FindQuest yields nothing and the click has no effect.
void CGameProcess::TalkForQuest(uint32_t npc, uint16_t questId)
{
    CCharStatus& status = GetGameData().status;
    QuestEntry* quest = status.FindQuest(questId);
    if (!quest)
        return;
    struct Search
    {
        TriggerMatch match;
        uint8_t kind;
    };
    // The order sets the priority: talk, level, fame, ability. If a level and a fame trigger both
    // match this NPC, the one sent has kind 7. The kind has to stay paired with its own search.
    const Search searches[] = {{CCharStatus::FindTalkTrigger(*quest, npc), 3},
                               {status.FindLevelTalkTrigger(*quest, npc), 7},
                               {status.FindFameTalkTrigger(*quest, npc), 8},
                               {status.FindAbilityTalkTrigger(*quest, npc), 9}};
    for (const Search& search : searches)
        if (search.match)
        {
            // Only one message is sent for a click. The trigger pointer is read here because the
            // match has just been tested. Phase, index and count travel as single bytes, so values
            // above 255 would lose their upper bits.
            SendCharOperateTrigger(GameLink(), {.characterId = OwnCharacterId(),
                                                .questId = questId,
                                                .phase = static_cast<uint8_t>(quest->phaseNumber),
                                                .triggerKind = search.kind,
                                                .triggerIndex = static_cast<uint8_t>(search.match.index),
                                                .counter = static_cast<uint8_t>(search.match.trigger->count)});
            return;
        }
}

// Runs through the refusals in order, from where the player stands now to where the move would
// lead, and sends the request only if none applies.
void CGameProcess::MoveZoneByNPC(uint32_t npcId)
{
    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(npcId);
    if (!npc)
        return;
    const CNetworkData& network = GetNetworkData();
    const uint32_t features = network.GetFeatureMask();
    const bool battleGrounds = (features & static_cast<uint32_t>(ServerFeature::BattleGrounds)) != 0;
    const int zone = network.zone.zone;
    const CWarState& war = CWarState::GetInstance();
    const bool siegeOn = war.IsKind1Running() || war.IsSiegeTime();
    TAVCreature* own = GetCreatureMgr().GetCreature(OwnCharacterId());
    // Without the own creature both war flags count as unset, so the two locks below do not apply.
    const bool siegeZoneFlag = own && own->marks.firstWar != 0;
    const bool warZoneFlag = own && own->marks.secondWar != 0;
    // The first lock concerns the zone the player is in: during a siege, someone with the siege
    // flag may not leave a battleground zone this way.
    if (battleGrounds && IsBattleGroundZone(zone) && siegeOn && siegeZoneFlag)
        return Notice(Text::SiegeZoneLocked);
    // All bits of kWarKindFeatures must be set, unlike the battleground test above, which asks for
    // one feature.
    if ((features & kWarKindFeatures) == kWarKindFeatures && zone == kWarZone && war.IsWarTime() && warZoneFlag)
        return Notice(Text::WarZoneLocked);
    if (npc->zoneMoves.empty())
        return;
    // The first move in the NPC's list is the one used. The check for an empty list must come
    // before this, since front() on an empty vector is undefined.
    const NPCZoneMove& move = npc->zoneMoves.front();
    const CharData* ownRecord = FindRecord(OwnCharacterId());
    // A missing own record counts as nation 0 and not in peace mode, so the enemy zone check below
    // still applies.
    const int nation = ownRecord ? ownRecord->identity.nation : 0;
    const bool peace = ownRecord && ownRecord->peaceMode != 0;
    // Peace mode bars one zone for each nation: 5 for nation 0 and 4 for nation 1. The same move
    // is open to a character not in peace mode.
    if (peace && ((nation == 0 && move.zone == 5) || (nation == 1 && move.zone == 4)))
        return Notice(Text::PeaceZone);
    // Holds with or without peace mode: nation 0 may not go to zone 2, nor nation 1 to zone 1.
    if ((nation == 0 && move.zone == 2) || (nation == 1 && move.zone == 1))
        return Notice(Text::EnemyZone);
    // Entering a battleground zone during a siege without the siege flag takes a confirmation.
    // Nothing is sent at this point; the answer is left in game.answers.zoneMove, cleared
    // beforehand so that an old yes does not count.
    if (battleGrounds && siegeOn && IsBattleGroundZone(move.zone) && !siegeZoneFlag)
    {
        CGameData& game = GetGameData();
        game.answers.zoneMove = 0;
        Ask(TableText(siegeui::kSiegeZoneQuestionText), MessageBoxStyle::kYesNo, game.answers.zoneMove);
        return;
    }
    SendCharMoveZone(GameLink(), static_cast<uint8_t>(move.zone), 255, move.position);
}
