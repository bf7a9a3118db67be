// The character popup menu: its entries for each kind of target, its place on the screen and its drawing.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/war/QuestRotation.h"
#include "client/gamedata/war/WarState.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "common/base/Text.h"

#include <algorithm>

namespace
{
// Builds, places and draws the popup menu. BuildPopupMenu and BuildNPCPopupMenu share one path:
// StartPopupMenu empties the popup state, entries are filled in, AddQuestPopupEntries adds the
// quest lines of an NPC, and FinishPopupMenu measures the texts and places the result. The state
// lives in the popup member, which drawing, the pointer test and the command code read back.
// m_popupView caches the drawn rows, so it must be reset when an entry changes after a drawing.
// Nothing is sent from here: an entry only carries a command number and its parameters until it is
// clicked.
enum class Text
{
    Exchange = 14,
    Duel = 509,
    // Row 0 is a text like the others, so 0 cannot serve as a mark for "no text".
    InviteToParty = 0,
    EnterStall = 510,
    Expel = 1,
    MakeLeader = 2,
    PartyDuel = 511,
    InviteToGuild = 968,
    MakeGuildMember = 4044,
    AddFriend = 517,
    Reject = 518,
    Follow = 952,
    LeavePeace = 519,
    EnterPeace = 580,
};

// Handed to CutText, so an overlong caption or quest title is cut before it is stored and
// measured.
constexpr size_t kEntryTextLimit = 259;
// The floor for menus with very short texts. The panel's middle column is the width less 8 pixels,
// so 15 still leaves it 7 and keeps it from turning inside out.
constexpr uint32_t kMinimumWidth = 15;
// Placing, the pointer rectangle, the panel, the hover bar and the list view all count rows with
// this one height.
constexpr int kEntryHeight = 18;
// Applies to the friend list and the reject list separately: with 100 names in a list, the entry
// that would add another is left out.
constexpr size_t kContactLimit = 100;
// Both bits must be set. A feature mask of 0x08 gives 0x08 & 0x18 = 0x08, which is not 0x18, so
// the war features count as absent.
constexpr uint32_t kWarFeatureBits = 0x18;
constexpr uint32_t kHoverColour = 0x80FFF9C2;
constexpr int kHoverAlpha = 120;

/// The panel's picture, blended by its own alpha and tinted by its vertices.
constexpr RenderState kPanelStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}};
// Stage 0 multiplies the texture by the vertex colour, for colour and alpha alike. The panel's
// vertices are opaque white, so the picture comes out unchanged. Disabling stage 1 ends the
// blending there, whatever was drawn before.
constexpr StageState kPanelStages[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}, {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},  {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

/// An entry that needs a quest is offered once the character window's page of completed quests holds it.
bool HasCompletedQuest(int32_t questId)
{
    // Without a character window no quest counts as completed, so entries that need one stay
    // hidden. The id is narrowed to 16 bits before the lookup.
    const CCharInfoDlg* info = GetCharInfoDlg();
    return info && info->GetCompletedPanel().HasQuest(static_cast<uint16_t>(questId));
}

template <class... Window>
bool AnyVisible()
{
    // No scene means no visible window. A window type that the scene has not created comes back as
    // a null pointer and is skipped.
    const CGameScene* scene = GetGameScene();
    if (!scene)
        return false;
    const auto windows = scene->GetWindows<Window...>();
    return std::any_of(windows.begin(), windows.end(),
                       [](const CGUIWindow* window) { return window && window->IsVisible(); });
}

/// While one of these is open, no menu opens.
bool IsServiceWindowOpen()
{
    return AnyVisible<CStorageDlg, CItemAttributeDlg, CShopDlg, CStallDlg, CCastleJewelDlg>();
}

// The reference points into the vector and is good only until the next append, which may move the
// elements.
PopupMenuEntry& Append(std::vector<PopupMenuEntry>& entries, const PopupMenuEntry& entry)
{
    return entries.emplace_back(entry);
}

// Replaces the text and keeps the entry's other fields, so it also serves to rename an entry that
// already has its command and colour.
PopupMenuEntry WithText(PopupMenuEntry entry, std::string_view text)
{
    entry.text = std::string(CutText(text, kEntryTextLimit));
    return entry;
}

PopupMenuEntry Entry(int32_t command, int text)
{
    PopupMenuEntry entry;
    entry.command = command;
    return WithText(std::move(entry), TableText(text));
}

CharData* FindRecord(uint32_t id)
{
    return GetCreatureMgr().GetCharDataMgr().GetCharData(id);
}

// True for siege weapons and castle structures. The own character gets neither a player menu nor a
// drawn one while its creature is of such a kind.
bool IsVehicleOrStructure(const TAVCreature& creature)
{
    const auto kind = static_cast<uint16_t>(creature.marks.monsterKind);
    return IsSiegeWeaponId(kind) || IsCastleStructureId(kind);
}

// The profile's id goes through StripGuildPending before use. Callers take 0 as "in no guild".
uint32_t OwnGuild()
{
    return StripGuildPending(static_cast<int32_t>(GetGameData().status.character.profile.guildId));
}

bool IsGuildDefinition(const NPCPopup& popup)
{
    return popup.guildOnly;
}
} // namespace

// Entries, width and hover stay as they were. That is harmless to the drawing and the pointer test
// because both check popup.open first.
void CGameProcess::ClosePopupMenu()
{
    popup.open = 0;
    popup.target = 0;
    popup.placement = 0;
}

// Must run before entries are added: it drops the old ones, and AddQuestPopupEntries does nothing
// until popup.open is set. It leaves popup.kind to the caller.
void CGameProcess::StartPopupMenu(int32_t target, int32_t placement)
{
    popup.target = target;
    popup.placement = placement;
    popup.open = 1;
    popup.hovered = -1;
    // Swapping with an empty vector also gives up the old storage, which clear() would keep.
    std::vector<PopupMenuEntry>().swap(popup.entries);
    // The cached list view still holds the previous menu's rows; RenderPopupMenu builds a new one
    // when it finds none.
    m_popupView.reset();
}

// Call this once the entries are complete: the width comes from the widest text and the height
// from the number of entries, and PlacePopupMenu needs both.
void CGameProcess::FinishPopupMenu()
{
    uint32_t width = kMinimumWidth;
    // A negative text width is raised to 0 before the cast. Cast directly, -1 would become
    // 4294967295 and win the comparison.
    for (const PopupMenuEntry& entry : popup.entries)
        width = std::max(width, static_cast<uint32_t>(std::max(TextPixelWidthTable(entry.text), 0)));
    popup.width = width;
    PlacePopupMenu();
    CGameData& game = GetGameData();
    if (game.input.mouseInterface)
        return;
    // The pointer reaches the menu, and stays free for the window that its entry opens: pinned again as the menu
    // closed, every move toward that window's buttons would turn the view. Tab or a move key pins it.
    game.input.cursorFree = 1;
    game.input.releasedCursor = 1;
}

// Returns true once a menu has been started and finished. A refusal for an open service window
// leaves the popup state alone, while a refusal for the relation closes the current menu.
bool CGameProcess::BuildPopupMenu(int32_t kind, int32_t target, int32_t placement)
{
    if (IsServiceWindowOpen())
        return false;
    const int32_t relation = GetRelationToOwnCharacter(static_cast<CreatureId>(target));
    // Relation 0 gets no menu, relation 1 only the player menu, and relation 2 all kinds. An
    // object with relation 1, for example, closes the menu here.
    if (relation == 0 || (relation == 1 && kind != PopupKind::kPlayer))
    {
        ClosePopupMenu();
        return false;
    }
    StartPopupMenu(target, placement);
    popup.kind = kind;
    if (kind == PopupKind::kPlayer)
        BuildPlayerPopupMenu(target);
    else
    {
        const bool warFeatures = (GetNetworkData().GetFeatureMask() & kWarFeatureBits) == kWarFeatureBits;
        for (const PopupEntryTemplate& entry : GetObjectMenuEntries(kind, warFeatures))
            Append(popup.entries, Entry(entry.command, entry.text));
    }
    // Called for all kinds of target; it returns at once unless the target's id is that of an NPC.
    AddQuestPopupEntries();
    FinishPopupMenu();
    return true;
}

// Adds entries in the order in which they are shown. The numbers given to Entry are the command
// numbers that RunPopupCommand later acts on, so they must match the PopupCommand values.
void CGameProcess::BuildPlayerPopupMenu(int32_t target)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* creature = creatures.GetCreature(static_cast<uint32_t>(target));
    TAVCreature* own = creatures.GetCreature(ownId);
    const CharData* record = FindRecord(static_cast<uint32_t>(target));
    // The own creature may be missing, in which case the vehicle test is passed over. The target's
    // creature and record are both needed, since the code below reads the record without further
    // checks.
    if (!creature || (own && IsVehicleOrStructure(*own)) || creature->marks.onBoard || !record)
        return;
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    const CharData* ownRecord = FindRecord(ownId);
    const int32_t r = GetRelationToOwnCharacter(static_cast<CreatureId>(target));
    std::vector<PopupMenuEntry>& entries = popup.entries;

    if (r == 2)
        Append(entries, Entry(0, static_cast<int>(Text::Exchange)));
    if (r == 2 || r == 1)
        Append(entries, Entry(1, static_cast<int>(Text::Duel)));

    const uint32_t targetParty = record->standing.partyId;
    const uint32_t ownParty = status.GetPartyId();
    // Without a party nobody leads: the test for party 0 comes first, so the leader's id is not
    // even compared.
    const bool ownLeads = ownParty != 0 && status.GetPartyLeader() == ownId;
    // Three cases: a target without a party can be invited, a member of the own party can be
    // expelled or made leader, and a target in another party can be challenged. The last two need
    // the own character to lead.
    if (targetParty == 0)
    {
        if (r == 2)
            Append(entries, Entry(2, static_cast<int>(Text::InviteToParty)));
    }
    else if (targetParty == ownParty)
    {
        if (ownLeads)
        {
            Append(entries, Entry(4, static_cast<int>(Text::Expel)));
            Append(entries, Entry(5, static_cast<int>(Text::MakeLeader)));
        }
    }
    else if ((r == 2 || r == 1) && ownLeads)
    {
        // In the war zone during war time, a target that belongs to a guild gets no party duel
        // entry. One without a guild still does.
        const bool warGuard = GetNetworkData().zone.zone == kWarZone && CWarState::GetInstance().IsWarTime() &&
                              record->standing.guildId != 0;
        if (!warGuard)
            Append(entries, Entry(6, static_cast<int>(Text::PartyDuel)));
    }

    if (!record->stallTitle.empty())
        Append(entries, Entry(3, static_cast<int>(Text::EnterStall)));

    const uint32_t ownGuild = OwnGuild();
    const uint32_t targetGuild = record->standing.guildId;
    const bool warTime = CWarState::GetInstance().IsWarTime();
    // Right 0 of the own guild governs this invitation, and right 1 the member entry further down.
    // Each is weighed against the own rank.
    if (ownGuild != 0 && targetGuild == 0 && !warTime && r == 2 &&
        HasGuildRight(GetOwnGuildRank(), GetOwnGuildRight(0)))
        Append(entries, Entry(221, static_cast<int>(Text::InviteToGuild)));

    // Steps 7 to 9 of the menu: friends for friendly players, the reject list for players of the own nation.
    int step = 9;
    // The own guild adds one possible entry. The step itself depends on the relation alone: 2
    // gives 7, which passes both tests below, and 1 gives 8, which passes only the second.
    if (ownGuild != 0 && ownGuild == targetGuild)
    {
        if (r == 2)
        {
            if (HasGuildRight(GetOwnGuildRank(), GetOwnGuildRight(1)))
                Append(entries, Entry(399, static_cast<int>(Text::MakeGuildMember)));
            step = 7;
        }
        else if (r == 1)
            step = 8;
    }
    else if (r == 2)
        step = 7;
    else if (r == 1)
        step = 8;

    if (step <= 7)
    {
        CContactList& friends = status.GetFriends();
        if (!friends.Contains(static_cast<CreatureId>(target)) && friends.GetEntries().size() < kContactLimit)
            Append(entries, Entry(7, static_cast<int>(Text::AddFriend)));
    }
    if (step <= 8)
    {
        // Needs the own record as well, to compare nations. Without it the entry is left out.
        CContactList& bans = status.GetBans();
        if (!bans.Contains(static_cast<CreatureId>(target)) && bans.GetEntries().size() < kContactLimit && ownRecord &&
            record->identity.nation == ownRecord->identity.nation)
            Append(entries, Entry(8, static_cast<int>(Text::Reject)));
    }
    if (r == 2)
        Append(entries, Entry(9, static_cast<int>(Text::Follow)));
}

// Unlike BuildPopupMenu this accepts relation 2 alone, and it closes the menu and returns false
// when no entry remains.
bool CGameProcess::BuildNPCPopupMenu(const CNPCInfo* npc, int32_t target)
{
    if (IsServiceWindowOpen())
        return false;
    const int32_t relation = GetRelationToOwnCharacter(static_cast<CreatureId>(target));
    if (relation != 2 || !npc)
    {
        ClosePopupMenu();
        return false;
    }
    StartPopupMenu(target, 0);
    popup.kind = 0;

    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    const CharacterProfile& profile = status.character.profile;
    PopupMenuEntry entry;
    int32_t talkNumber = 0;
    int32_t shopNumber = 0;
    // The cheap exclusions come first and drop the entry altogether. Level and fame are checked
    // last and merely grey it, so the player sees what is still out of reach.
    for (const NPCPopup& definition : npc->popups)
    {
        if (definition.questId != 0 && !HasCompletedQuest(definition.questId))
            continue;
        if (definition.abilityId != 0 && !status.HasLearned(static_cast<uint32_t>(definition.abilityId),
                                                            static_cast<uint32_t>(definition.abilityLevel)))
            continue;
        if (!FindRecord(GetNetworkData().ownCharacterId))
        {
            ClosePopupMenu();
            return false;
        }
        // Bit classId - 1 of the mask admits a class: class 5 with mask 0x10 gives 0x10 >> 4 & 1 =
        // 1. Refusing 0 and numbers above 32 keeps the shift between 0 and 31.
        if (profile.classId == 0 || profile.classId > 32 || (definition.classMask >> (profile.classId - 1) & 1) == 0)
            continue;
        if (IsGuildDefinition(definition) && OwnGuild() == 0)
            continue;
        entry.command = definition.command;
        entry = WithText(std::move(entry), definition.caption);
        // One entry object serves the whole loop, so a grey left by the previous definition has to
        // be cleared. This must precede the filter, which may set grey itself.
        entry.colour = PopupMenuEntry::kNormalColour;
        if (!FilterNPCPopupEntry(*npc, entry))
            continue;
        // Talk entries are numbered from 1 and shop entries from 0, counting those that passed the
        // checks above. The number is later used as the text page or as the shop's index.
        if (entry.command == PopupCommand::kTalk)
            entry.param = ++talkNumber;
        else if (entry.command == PopupCommand::kShop)
        {
            entry.param = shopNumber++;
            entry.value2 = static_cast<int16_t>(definition.parameter);
        }
        PopupMenuEntry& added = Append(popup.entries, entry);
        // This can only add grey; a grey chosen by the filter stays even if this definition's own
        // limits are met.
        if (profile.level < definition.minLevel || static_cast<int64_t>(profile.fame) < definition.minFame)
            added.colour = PopupMenuEntry::kGreyedColour;
    }
    AddQuestPopupEntries();
    if (popup.entries.empty())
    {
        ClosePopupMenu();
        return false;
    }
    FinishPopupMenu();
    return true;
}

// Adjusts text or colour for commands that depend on the own character. False tells the caller to
// drop the entry, true to keep it as it now stands.
bool CGameProcess::FilterNPCPopupEntry(const CNPCInfo& npc, PopupMenuEntry& entry) const
{
    const CharacterProfile& profile = GetGameData().status.character.profile;
    switch (entry.command)
    {
    case PopupCommand::kItemAttribute:
    case PopupCommand::kEnhance: {
        // The level limit is taken from the NPC's first definition with this command, so several
        // entries with the same command share that one limit here.
        const auto first = std::find_if(npc.popups.begin(), npc.popups.end(),
                                        [&](const NPCPopup& popup) { return popup.command == entry.command; });
        const bool tooLow = first != npc.popups.end() && first->minLevel > profile.level;
        entry.colour = tooLow ? PopupMenuEntry::kGreyedColour : PopupMenuEntry::kNormalColour;
        return true;
    }
    case PopupCommand::kClassChange:
        // Below the level the entry is shown grey whatever the class. From that level on it is
        // shown to base classes and dropped for the rest.
        if (profile.level < kClassChangeLevel)
        {
            entry.colour = PopupMenuEntry::kGreyedColour;
            return true;
        }
        return IsBaseClass(profile.classId);
    case PopupCommand::kPeaceMode: {
        const CharData* own = FindRecord(GetNetworkData().ownCharacterId);
        const bool peace = own && own->peaceMode != 0;
        entry = WithText(std::move(entry), TableText(peace ? Text::LeavePeace : Text::EnterPeace));
        return true;
    }
    default:
        return true;
    }
}

// Adds quests under way first, then quests the NPC can offer. Both kinds carry the quest id in
// param, and their commands tell them apart.
void CGameProcess::AddQuestPopupEntries()
{
    if (!popup.open || GetCreatureTypeFromId(static_cast<uint32_t>(popup.target)) != CreatureKind::Npc)
        return;
    const auto npcId = static_cast<CreatureId>(popup.target);
    CCharStatus& status = GetGameData().status;
    const auto questEntry = [](uint16_t id, const std::string& name, uint32_t colour) {
        PopupMenuEntry entry = WithText(PopupMenuEntry{}, name);
        entry.command = PopupCommand::kQuestTalk;
        entry.param = id;
        entry.colour = colour;
        return entry;
    };

    // Walks a copy of the ids, so the loop does not depend on the status's own list staying
    // unchanged.
    for (const uint16_t id :
         std::vector<uint16_t>(status.GetRunningQuestIds().begin(), status.GetRunningQuestIds().end()))
    {
        QuestEntry* quest = status.FindQuest(id);
        if (!quest)
            continue;
        const std::string name = quest->definition ? quest->definition->title : std::string();
        // Four kinds of trigger can make this NPC the one to talk to. TalkForQuest repeats the
        // same searches when the entry is clicked, because the entry keeps only the quest id.
        const bool found[] = {static_cast<bool>(CCharStatus::FindTalkTrigger(*quest, npcId)),
                              static_cast<bool>(status.FindLevelTalkTrigger(*quest, npcId)),
                              static_cast<bool>(status.FindFameTalkTrigger(*quest, npcId)),
                              static_cast<bool>(status.FindAbilityTalkTrigger(*quest, npcId))};
        for (const bool hit : found)
            if (hit)
                Append(popup.entries, questEntry(id, name, PopupMenuEntry::kQuestColour));
    }

    const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(npcId);
    if (!npc)
        return;
    const QuestCandidate candidate = status.GetQuestCandidate();
    for (const uint16_t id : npc->quests)
    {
        const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(id);
        if (!quest || quest->hidden)
            continue;
        // The band is half open: the id kRotationBandA + kRotationBandSize lies outside it. Ids
        // within a band need the rotation's consent, and others pass straight on.
        if (id >= kRotationBandA && id < kRotationBandA + kRotationBandSize && !GetQuestRotationA().IsOfferedA(id))
            continue;
        if (id >= kRotationBandB && id < kRotationBandB + kRotationBandSize && !GetQuestRotationB().IsOfferedB(id))
            continue;
        PopupMenuEntry entry = questEntry(id, quest->title, PopupMenuEntry::kQuestColour);
        entry.command = PopupCommand::kOfferQuest;
        // A quest the player can take is listed normally, and one that lacks only the level is
        // listed grey. Other outcomes are left out.
        switch (quest->CheckAvailability(candidate))
        {
        case QuestAvailability::Available:
            Append(popup.entries, entry);
            break;
        case QuestAvailability::LevelTooLow:
            entry.colour = PopupMenuEntry::kGreyedColour;
            Append(popup.entries, entry);
            break;
        default:
            break;
        }
    }
}

// Changes the first entry with the command; without one, nothing happens. Grey is only a colour
// and does not stop a click, so the command is replaced along with it.
void CGameProcess::GreyPopupEntry(int32_t command, int32_t newCommand)
{
    const auto found = std::find_if(popup.entries.begin(), popup.entries.end(),
                                    [command](const PopupMenuEntry& entry) { return entry.command == command; });
    if (found == popup.entries.end())
        return;
    found->colour = PopupMenuEntry::kGreyedColour;
    found->command = newCommand;
    m_popupView.reset();
}

// Needs width and entries to be final. A target that is gone or behind the view closes the menu
// instead of placing it.
void CGameProcess::PlacePopupMenu()
{
    POINT point{};
    if (LocatePopupTarget(point) != PopupAnchor::Placed)
    {
        ClosePopupMenu();
        return;
    }
    popup.x = point.x;
    popup.y = point.y;
    const int width = static_cast<int>(popup.width);
    const int height = kEntryHeight * static_cast<int>(popup.entries.size());
    // The panel is 32 pixels wider and 24 higher than its rows. On a screen 1024 wide, a menu of
    // width 100 at x 950 would end at 1082, so it moves to 892.
    if (popup.x + width + 32 > BaseGraphicsLayer::GetScreenWidth())
        popup.x = BaseGraphicsLayer::GetScreenWidth() - width - 32;
    if (popup.y + height + 24 > BaseGraphicsLayer::GetScreenHeight())
        popup.y = BaseGraphicsLayer::GetScreenHeight() - height - 24;
    // Nor does it start past the left or top edge, where its first entries would be out of the pointer's reach: the
    // menu of a target high on the screen, 200 pixels above it, would start above the top.
    popup.x = std::max(popup.x, 0);
    popup.y = std::max(popup.y, 0);
}

// The same outer measures as in PlacePopupMenu and in the drawing. With 3 entries the height is 54
// + 24 = 78.
GUIRect CGameProcess::PopupMenuRect() const
{
    const int height = kEntryHeight * static_cast<int>(popup.entries.size());
    return {popup.x, popup.y, popup.x + static_cast<int>(popup.width) + 32, popup.y + height + 24};
}

bool CGameProcess::PopupMenuTakesPointerAt(int x, int y) const
{
    // An open message box comes before the menu, so the menu claims no pointer while one is up.
    if (!popup.open || CMessageBoxMgr::GetInstance().IsAnyOpen())
        return false;
    // Edges included, compared as unsigned 16-bit numbers as the mouse tests of the input state are.
    const auto within = [](int value, int low, int high) {
        return static_cast<uint16_t>(low) <= static_cast<uint16_t>(value) &&
               static_cast<uint16_t>(value) <= static_cast<uint16_t>(high);
    };
    const GUIRect rect = PopupMenuRect();
    return within(x, rect.left, rect.right) && within(y, rect.top, rect.bottom);
}

// Draws from back to front: the panel, the bar under the hovered row, then the texts.
void CGameProcess::RenderPopupMenu(IDirect3DDevice8* device)
{
    if (!popup.open || !device)
        return;
    CCreatureManager& creatures = GetCreatureMgr();
    const TAVCreature* target = creatures.GetCreature(static_cast<uint32_t>(popup.target));
    const TAVCreature* own = creatures.GetCreature(GetNetworkData().ownCharacterId);
    if ((target && target->marks.onBoard) || (own && IsVehicleOrStructure(*own)))
        return;

    const auto x = static_cast<float>(popup.x);
    const auto y = static_cast<float>(popup.y);
    const auto width = static_cast<float>(popup.width);
    const float height = static_cast<float>(kEntryHeight * static_cast<int>(popup.entries.size()));
    // Cuts the panel into nine cells with 20-pixel borders, so the corners keep their size while
    // the middle stretches. For width 100 the columns are 20, 92 and 20 pixels. The half pixel
    // lines texels up with pixels, as Direct3D 8 needs.
    const float columns[] = {x - 0.5f, x + 19.5f, x + width + 11.5f, x + width + 31.5f};
    const float rows[] = {y - 0.5f, y + 19.5f, y + height + 3.5f, y + height + 23.5f};
    // Texture positions of the same cuts: the borders take 0.3125 of the picture on either side
    // and the middle the remaining 0.375.
    constexpr float kCuts[] = {0.0f, 0.3125f, 0.6875f, 1.0f};
    std::array<LitScreenVertex, 16> grid{};
    for (size_t row = 0; row < 4; ++row)
        for (size_t column = 0; column < 4; ++column)
            grid[row * 4 + column] = {columns[column], rows[row], 0.1f, 0.1f, 0xFFFFFFFF, 0, kCuts[column], kCuts[row]};
    std::array<uint16_t, 54> indices{};
    size_t next = 0;
    for (uint16_t row = 0; row < 3; ++row)
        for (uint16_t column = 0; column < 3; ++column)
        {
            const auto corner = static_cast<uint16_t>(row * 4 + column);
            // Two triangles for each cell, in a grid four vertices wide. The cell in row 1, column
            // 2 starts at vertex 6 and yields 6, 7, 10 and 7, 11, 10. Nine cells fill the 54
            // indices exactly.
            for (const uint16_t offset : {0, 1, 4, 1, 5, 4})
                indices[next++] = static_cast<uint16_t>(corner + offset);
        }
    {
        // Drawn over the windows, whose last drawing may have left the stages taking the colour of its vertices alone.
        CStateScope states(device);
        states.SetRenderStates(kPanelStates);
        states.SetStageStates(kPanelStages);
        device->SetTexture(0, art.popup.GetTexture());
        DrawIndexedVertices(device, grid, indices);
    }

    // -1 means that no row is under the mouse. Row 2 of a menu at y 100 gets a bar from 148 to
    // 166.
    if (popup.hovered >= 0)
        DrawFilledRect(device, popup.x + 10, popup.y + 12 + kEntryHeight * popup.hovered,
                       popup.x + static_cast<int>(popup.width) + 20, popup.y + 30 + kEntryHeight * popup.hovered,
                       kHoverColour, kHoverAlpha);

    // Built at the first drawing and kept for later frames. Texts and colours are copied in at
    // this point, so later changes to popup.entries show only after m_popupView is reset.
    if (!m_popupView)
    {
        m_popupView = std::make_unique<CGUIListView>(nullptr, false);
        m_popupView->SetSize(static_cast<int>(popup.width), static_cast<int>(height));
        m_popupView->SetRowHeight(kEntryHeight);
        m_popupView->SetMarginX(0);
        m_popupView->SetMarginY(0);
        m_popupView->SetColumnCount(1);
        for (const PopupMenuEntry& entry : popup.entries)
            m_popupView->SetCell(0, entry.text, static_cast<int>(popup.width), entry.colour);
    }
    m_popupView->DrawRows(popup.x + 15, popup.y + 13);
}
