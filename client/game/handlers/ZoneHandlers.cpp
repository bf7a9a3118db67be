/*
 * Applies the server's replies for logging a character into the world and for moving between zones
 * and channels. ParseCharLogin fills the shared game and network data; ParseCharDepositInfo adds
 * the storage items and, when its reply completes the entry, enters the world and switches to the
 * game scene. A zone move runs from ParseCharMoveZone, which asks for a channel itself or shows
 * the choice list, to ParseCharServerZone, which closes the game link and connects a new one.
 * GamePhase::ChannelChoice ties these two together, because a refused channel request uses it to
 * put the client back in the world.
 */
#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/ItemReplies.h"
#include "client/game/handlers/KeepReply.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/EntryNotice.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/inventory/ItemContainers.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/joystick/JoystickMapPanel.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/GameClock.h"
#include "common/base/GameTimers.h"

#include <algorithm>
#include <map>

namespace
{

// The raise is in metres and is added before scaling, while the two heights below are in world
// units and are used after it.
constexpr float kEntryRaise = 2.0f;
constexpr float kLowestEntryHeight = 100.0f;
constexpr float kFallbackEntryHeight = 1000.0f;
constexpr int kPlayTimeText = 4253;
constexpr int32_t kPlayTimeLength = 60000;
// In these zones ParseCharMoveZone asks for channel 0, whichever channel the reply shows as open.
constexpr uint8_t kChannelZeroZones[] = {8, 16, 17, 18};

/// A refused move waits for the player's OK.
void ShowText(int text)
{
    CMessageBox::Create().Show(TableText(text), MessageBoxStyle::kCloseOk);
}

// Does nothing when there is no socket, so handlers can call it without a check of their own.
void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

// Returns 0 for an error that is not in the map. Callers test for that and show no box, so an
// unlisted error is dropped silently.
int TextFor(const std::map<int, int>& texts, int error)
{
    const auto found = texts.find(error);
    return found == texts.end() ? 0 : found->second;
}

// The line is lost when the game scene or its chat dialog does not exist; nothing is queued for
// later.
void AddSystemLine(const std::string& text)
{
    if (CGameScene* scene = GetGameScene())
        if (CChatDlg* chat = scene->Get<CChatDlg>())
            chat->AddMessage(text, GetNetworkData().ownCharacterId, ChatType::kNotice);
}

/// Walks item records laid end to end; a record that uses no bytes ends the walk.
template <typename Place>
void WalkItems(ByteView records, Place place)
{
    // The size of a record is known only once CreateFromData has read it, so the walk moves on by
    // the bytes it reports. If the first record uses 40 bytes, the second is read at offset 40.
    size_t offset = 0;
    while (offset < records.size())
    {
        size_t used = 0;
        SlotPtr item = CSlotItem::CreateFromData(records.subspan(offset), &used);
        // Without this exit a record that uses no bytes would be read again forever. The records
        // behind it are not placed.
        if (used == 0)
            return;
        offset += used;
        // A record that used bytes but gave no item is skipped, and the walk goes on behind it.
        // The callback takes over ownership of the item.
        if (item)
            place(std::move(item));
    }
}

// Hands each of the five item lists of the login reply to its own container, in a fixed order.
// ParseCharLogin calls this before PlaceQuickSlots, which counts inventory items for its item
// slots.
void PlaceLoginItems(const CharLoginReply& reply, CCharStatus& status)
{
    WalkItems(reply.equipment, [&](SlotPtr item) {
        // The index of an equipment position word has twelve bits; only the sixteen slots exist.
        const uint16_t slot = item->GetPos().Index();
        // The slot number is read from the item before the item is moved away. An index of 16 or
        // more is dropped here, and the item is freed with it.
        if (slot < kEquipmentSlotCount)
            status.SetEquipItem(slot, std::move(item), false);
    });
    WalkItems(reply.inventory, [&](SlotPtr item) { status.AddInventoryItem(std::move(item), false); });
    WalkItems(reply.placedItems, [&](SlotPtr item) {
        // The position is copied first, because the item pointer may already be empty once it is
        // moved into the call below.
        const ItemPos pos = item->GetPos();
        status.SetItemAtPos(pos, std::move(item), pos.Kind() != ContainerKind::Cursor);
    });
    WalkItems(reply.pendingItems, [&](SlotPtr item) {
        // Items in this list that carry another container kind are discarded.
        if (item->GetPos().Kind() == ContainerKind::Pending)
            status.PushPendingItem(std::move(item));
    });
    WalkItems(reply.exchangeItems,
              [&](SlotPtr item) { status.AddExchangeItem(std::move(item), ExchangeSide::Own, false); });
}

// Works out the totals again from the learned entries. A class skill adds its level plus six
// points per grade, so level 3 at grade 2 adds 3 + 2 * 6 = 15. The learned count takes in each
// entry with a nonzero id, class skill or not.
void RecountSkills(CCharStatus& status)
{
    uint16_t points = 0;
    uint16_t learned = 0;
    for (const LearnedSkillRecord& entry : status.learnedSkills.entries)
    {
        if (IsClassSkillId(entry.skillId))
            points = static_cast<uint16_t>(points + entry.level + entry.grade * 6);
        if (entry.skillId != 0)
            ++learned;
    }
    status.learnedSkills.skillPoints = points;
    status.learnedSkills.learnedCount = learned;
}

// The array index is also the quick slot number, which is why the two sizes must match. Empty
// records, with id 0, are skipped and do not clear what the slot held before.
void PlaceQuickSlots(const CharLoginReply& reply, CCharStatus& status)
{
    static_assert(kQuickSlotRecordCount == kQuickSlotCount, "the login carries a record for every quick slot");
    for (size_t index = 0; index < reply.quickSlots.size(); ++index)
    {
        const QuickSlotRecord& record = reply.quickSlots[index];
        if (record.id == 0)
            continue;
        const ItemPos pos = ItemPos::Slot(ContainerKind::QuickSlot, static_cast<unsigned>(index));
        SlotPtr slot;
        if (record.kind == QuickSlotKind::Skill)
            slot = CSlotItem::CreateSkill(record.id, {record.grade, record.level}, ContainerKind::QuickSlot,
                                          static_cast<uint8_t>(index));
        else if (record.kind == QuickSlotKind::Item)
        {
            // The item in a quick slot is a stand-alone copy made from its prototype id.
            // CountInventoryItems then works on it, so the inventory has to be filled by now.
            slot = CSlotItem::CreateFromProtoID(record.id, pos);
            if (slot)
                status.CountInventoryItems(*slot);
        }
        // Reached for a record kind other than skill or item, and when the item could not be
        // created.
        if (!slot)
        {
            // A slot the client cannot show is reported for removal; one request at a time goes out. The placeholder
            // names the slot whether or not the table knows what it held.
            RequestQuickSlotMove(QuickSlotObject{.position = pos.word, .prototypeId = record.id}, 0,
                                 static_cast<uint8_t>(index), 1);
            continue;
        }
        status.SetQuickSlot(index, std::move(slot));
    }
}

} // namespace

bool ParseCharLogin(CGameEventHandler&, PacketBytes packet)
{
    // The request is answered, so the status goes back to idle whether the reply is good or an
    // error.
    SetStatus(ClientStatus::Idle);
    const auto reply = Keep(ReadCharLogin(packet));
    if (reply.error != 0)
    {
        if (const int text = TextFor({{2, 307}, {4, 308}, {24, 445}}, reply.error))
            ShowText(text);
        return true;
    }
    CGameData& game = GetGameData();
    CNetworkData& network = GetNetworkData();
    CCharStatus& status = game.status;

    // Player broadcasts cached before this login are dropped before the new character's data is
    // stored.
    GetBroadcastCache().ClearPlayers();
    SetGameClock(reply->serverTime);
    network.charLoginValue = static_cast<int32_t>(reply->loginValue);
    // The character, position and skill parts are optional. When one is absent, the values already
    // held stay in place.
    if (reply->character)
    {
        status.character = *reply->character;
        network.ownCharacterId = reply->character->profile.id;
    }
    GetSocialRequestState().entryFlags = {static_cast<uint8_t>(reply->peaceMode),
                                          static_cast<uint8_t>(reply->showsLoginNotice)};
    if (reply->position)
    {
        CVector3 entry{reply->position->x * kMetresToWorld, (reply->position->y + kEntryRaise) * kMetresToWorld,
                       reply->position->z * kMetresToWorld};
        // The test uses the scaled and raised height. An entry.y of 99 becomes 1000, while 100 is
        // kept.
        if (entry.y < kLowestEntryHeight)
            entry.y = kFallbackEntryHeight;
        game.own.spawnPosition = entry;
        // The entry into the world places the character here.
        game.own.worldPosition = entry;
    }
    game.playTime.playTimeBase = static_cast<int32_t>(reply->minutesPlayed);
    game.playTime.premiumMinutes = static_cast<int32_t>(reply->premiumMinutes);
    game.playTime.premiumActive = reply->premiumActive ? 1 : 0;
    game.own.loginFlags = reply->entryFlags;
    // The last entry byte marks an administrator, who enters the world in the administrators' body.
    game.own.adminModel = reply->entryFlags.back() != 0;
    game.own.renameState = reply->renameState;
    // Summon state is reset on each login, with -1 as the id for no summon, so nothing carries
    // over from the character or entry before.
    game.own.summonGuard = false;
    game.own.summonId = -1;
    SetSummonTargetMode(false);
    if (reply->skills)
        status.learnedSkills = *reply->skills;

    // The order matters. The learned skills were replaced just above, so the skill list and the
    // totals are rebuilt from the new entries, and the items are in place before the quick slots
    // refer to them.
    PlaceLoginItems(reply.body, status);
    status.RebuildSkillList();
    RecountSkills(status);
    PlaceQuickSlots(reply.body, status);
    status.RefreshToggleAbilities();
    if (status.character.gold >= item_reply::kGoldNoticeLimit)
        AddSystemLine(FormatTableText(item_reply::kGoldNoticeText, FormatThousands(kLargestGold)));
    return true;
}

bool ParseCharDepositInfo(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharDepositInfo(packet));
    if (reply.error != 0)
        return true;
    CGameData& game = GetGameData();
    StorageAccount& storage = game.status.storageAccount;
    storage.flags = reply->flags;
    // Items are added even when this reply does not complete the entry, so the storage can arrive
    // without a change of scene.
    WalkItems(reply->items, [&](SlotPtr item) { game.status.AddStorageItem(std::move(item), false); });
    storage.tabCount = reply->TabCount();
    storage.hasPassword = reply->HasPassword();
    storage.hasSecondFlag = reply->HasSecondFlag();
    if (!reply->completesEntry)
        return true;
    CloseEntryNotice();

    // The box is drawn by rendering a frame directly, because the calls that follow run before
    // this handler returns to the main loop.
    CMessageBox::Create().Show(TableText(kEnteringText), MessageBoxStyle::kNotice);
    if (CClientApp* app = FindClientApp())
        app->Render();
    game.status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
    CGameProcess* process = game.GetGameProcess();
    // Without a game process, or when entering fails, the scene, the timers and the play time are
    // left alone.
    if (process == nullptr || !process->EnterWorld())
        return true;
    ResetTimerTicks(GameTimer::World);
    GetSceneMgr().SetScene(CGameScene::kSceneId);
    // The play time counts from here, on top of the minutes of the character-login reply; the premium minutes count
    // down from here while they are running.
    const int64_t now = UnixTime();
    game.playTime.playStart = now;
    game.countdowns.playTime = kPlayTimeLength;
    AddSystemLine(FormatTableText(kPlayTimeText, game.playTime.playTimeBase));
    // The premium countdown starts only when the login reply marked premium as active, so that
    // reply has to be handled before this one.
    if (game.playTime.premiumActive > 0)
    {
        game.playTime.secondStart = now;
        game.countdowns.premium = kPlayTimeLength;
    }
    return true;
}

bool ParseCharMoveZone(CGameEventHandler&, PacketBytes packet)
{
    SetStatus(ClientStatus::Idle);
    const auto reply = Keep(ReadCharMoveZone(packet));
    if (reply.error != 0)
    {
        if (const int text = TextFor({{1, 388}, {5, 388}, {3, 482}, {6, 1581}, {7, 4120}}, reply.error))
            ShowText(text);
        return true;
    }
    CNetworkData& network = GetNetworkData();
    CGameData& game = GetGameData();
    // The channel list asks for the zone of the move in progress, as the character select's reply has it do.
    network.zone.serverKind = reply->zone;
    const auto& channels = reply->channels;
    // A nonzero entry marks an open channel, and its index is the channel number.
    const auto open = std::count_if(channels.begin(), channels.end(), [](uint16_t value) { return value != 0; });
    if (open == 0)
    {
        ShowText(kNoChannelText);
        return true;
    }
    if (open == 1)
    {
        if (CGameScene* scene = GetGameScene())
            if (CGUIWindow* inventory = scene->GetWindow<CInvenSkillDlg>())
                inventory->Show(false);
        const auto first = std::find_if(channels.begin(), channels.end(), [](uint16_t value) { return value != 0; });
        // The distance from the start gives the channel number: {0, 0, 5, 0} gives 2. On a test
        // server, or in one of the listed zones, it is replaced by 0.
        int8_t channel = static_cast<int8_t>(first - channels.begin());
        if (network.GetServerType() == ServerType::Test ||
            std::find(std::begin(kChannelZeroZones), std::end(kChannelZeroZones), reply->zone) !=
                std::end(kChannelZeroZones))
            channel = 0;
        // Set before the request goes out, so that a refusal in ParseCharServerZone finds this
        // phase and returns to the world.
        game.phase = GamePhase::ChannelChoice;
        SetStatus(ClientStatus::ServerZone);
        SendCharServerZone(GameLink(), reply->zone, channel);
        return true;
    }
    // With two or more open channels nothing is sent from here. The list is filled from these
    // stored values, so they have to be set before Fill.
    network.zone.channels = channels;
    network.zone.openChannels = static_cast<uint16_t>(open);
    if (CChoiceListDlg* list = CChoiceListDlg::GetInstance())
    {
        list->Fill();
        list->Show(true);
    }
    return true;
}

bool ParseCharServerZone(CGameEventHandler&, PacketBytes packet)
{
    SetStatus(ClientStatus::Idle);
    const auto reply = Keep(ReadCharServerZone(packet));
    CGameData& game = GetGameData();
    if (reply.error != 0)
    {
        CloseEntryNotice();
        // Only a move that was waiting on a channel choice needs its phase, timer and scene
        // restored. In other phases the refusal just shows its text.
        if (game.phase == GamePhase::ChannelChoice)
        {
            game.phase = GamePhase::World;
            ResetTimerTicks(GameTimer::World);
            GetSceneMgr().SetScene(CGameScene::kSceneId);
        }
        if (const int text = TextFor({{2, 389}, {4, 390}, {5, 388}}, reply.error))
            ShowText(text);
        return true;
    }
    CNetworkData& network = GetNetworkData();
    network.zone.channel = reply->place.Channel();
    network.zone.zone = reply->place.Zone();
    // The character select starts nothing more once the client is on its way to a game server.
    game.characterSelect.handOver = true;
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* map = scene->GetWindow<CLargeMapDlg>())
            map->Show(false);
    if (CChoiceListDlg* list = CChoiceListDlg::GetInstance())
        list->Show(false);
    CClientSocket* socket = CClientSocket::GetInstance();
    if (socket == nullptr)
        return true;
    // The status and the server address are set before the connect, since Connect reads the
    // address back from the socket.
    socket->SetStatus(ClientStatus::ConnectingGameLink);
    socket->SetGameServer(reply->gameServer);
    // The old link is closed on request, so its close handler shows nothing; the new one sends the login on opening.
    socket->CloseLink(LinkSlot::Game);
    socket->Connect(socket->GetGameServer(), CreateGameEventHandler());
    return true;
}

bool ParseCharKeyInfo(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharKeyInfo(packet));
    if (reply.error != 0)
        return true;
    // The bindings are dropped when the panel does not exist; nothing keeps them for later.
    if (CJoystickMapPanel* panel = CJoystickMap::GetPanel())
    {
        // Starts zeroed, so an entry that the copy does not reach stays zero.
        JoystickBindings bindings{};
        std::copy(reply->joystick.bindings.begin(), reply->joystick.bindings.end(), bindings.begin());
        panel->ApplyServerRecord(bindings, reply->joystick.enabled);
    }
    return true;
}
