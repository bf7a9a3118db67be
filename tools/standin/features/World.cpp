// The game server's world: the character login and the storage reply that completes the entry, zone and server
// moves, the character's moves, and the broadcasts that bring another player and wandering wolves into view. The wolves
// wander at each move of the character, or in time when the server is given a world period.

#include "client/gamedata/tables/ClassTable.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/AuthState.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Guilds.h"
#include "tools/standin/InWorldTicker.h"
#include "tools/standin/PlayTime.h"
#include "tools/standin/QuickSlots.h"
#include "tools/standin/Server.h"
#include "tools/standin/ServerZone.h"
#include "tools/standin/TradeState.h"
#include "tools/standin/WolfBite.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace standin
{
namespace
{
constexpr size_t kCharacterRecordSize = 72;
constexpr size_t kPositionSectionSize = 24;
constexpr size_t kLearnedSkillEntries = 40;
constexpr size_t kLearnedSkillSectionSize = 4 + 4 * kLearnedSkillEntries;
constexpr size_t kSectionCount = 10;
constexpr size_t kQuickSlotSection = 3;
constexpr size_t kEquipmentSection = 5;
constexpr size_t kInventorySection = 6;
constexpr size_t kWaitingSection = 9;

// An equipped item: the plain record (serial, prototype, position word, size, durability), then the equipment's
// upgrade word, socket and count bytes, extra durability and grade, with no gems and no gains.
constexpr uint8_t kEquipmentRecordSize = 20;
constexpr uint8_t kFreshDurability = 100;
constexpr uint64_t kEquipmentSerialBase = 0x5200000000;
constexpr uint16_t kUnknownCharacter = 2;
constexpr uint64_t kStagedSerialBase = 0x5300000000;
/// The game clock at the entry, in milliseconds: a day lasts four hours, so this is one in the afternoon.
constexpr uint32_t kEntryClock = 13 * 600'000;

// Broadcast kinds and the end of a pulse.
constexpr uint8_t kFullRecords = 0;
constexpr uint8_t kLastDelta = 3;
constexpr uint8_t kCreatures = 0;

// Player fields: name, status word, class, level, position, hit points.
constexpr uint32_t kPlayerFields = 0x100 | 0x2000 | 0x4000 | 0x8000 | 0x100000 | 0x200000;
constexpr uint8_t kMonsterPositionAndHitPoints = 0x10 | 0x20;
constexpr float kWolfStep = 1.5f;
constexpr uint8_t kWolfWalk = 8;
// The war state's mode and castle count, then a record for each of the five war kinds.
constexpr size_t kWarHeaderSize = 4;
constexpr size_t kWarRecordsSize = 5 * 10;

uint16_t Tenths(float metres)
{
    return static_cast<uint16_t>(std::max(0.0f, metres * 10.0f));
}

void WritePosition(CByteWriter& out, const CVector3& metres)
{
    out.U16(Tenths(metres.x)).U16(Tenths(metres.y)).U16(Tenths(metres.z)).Zeros(2);
}

void WritePlayer(CByteWriter& out, const WorldCreature& player, const char* name)
{
    out.U32(player.id).U32(kPlayerFields);
    out.FixedText(name, kCharacterNameSize);
    // Hair 3, face 2, nation 1, a woman of the human race.
    out.U32(0x3 | 0x2 << 4 | 0x1 << 8 | 1u << 16);
    out.U8(3).U8(9);
    WritePosition(out, player.position);
    out.U16(player.hitPoints);
}

void WriteWolf(CByteWriter& out, const WorldCreature& wolf)
{
    out.U32(wolf.id).U8(kMonsterPositionAndHitPoints);
    WritePosition(out, wolf.position);
    out.U16(wolf.hitPoints);
}

bool GoesOnByItself(const CServer& server)
{
    return server.Options().worldPeriod > std::chrono::milliseconds::zero();
}

/// A killed wolf comes back whole at its home, as a creature that enters the view, once its time away is over and the
/// character is not near that home.
void CountDownReturns(WorldState& world)
{
    for (WorldCreature& wolf : world.wolves)
    {
        if (wolf.hitPoints != 0)
            continue;
        if (wolf.respawnPulses > 1)
        {
            --wolf.respawnPulses;
            continue;
        }
        const float dx = world.own.x - wolf.home.x;
        const float dz = world.own.z - wolf.home.z;
        if (dx * dx + dz * dz < WorldState::kWolfReturnClearance * WorldState::kWolfReturnClearance)
            continue;
        wolf.position = wolf.home;
        wolf.heading = wolf.homeHeading;
        wolf.hitPoints = WorldCreature::kMaxHitPoints;
        wolf.respawnPulses = 0;
    }
}

/// The whole pulse: full records of everyone in view, then an empty last delta that keeps them. In a world that does
/// not go on by itself, the killed wolves count the pulses down to their return.
void SendPulse(CConnection& client, WorldState& world)
{
    ++world.pulse;
    if (!GoesOnByItself(client.Server()))
        CountDownReturns(world);
    const bool passers = world.PassersInView();
    CByteWriter full;
    full.U32(world.pulse).U8(kFullRecords).U8(kCreatures);
    WritePlayer(full, world.other, WorldState::kOtherName);
    if (passers)
        WritePlayer(full, world.passer, WorldState::kPasserName);
    for (const WorldCreature& wolf : world.wolves)
        if (wolf.hitPoints > 0)
            WriteWolf(full, wolf);
    if (passers)
        for (const WorldCreature& wolf : world.passingWolves)
            WriteWolf(full, wolf);
    client.Send({.command = Command::CharBroadcast, .body = full.Take()});

    CByteWriter last;
    last.U32(world.pulse).U8(kLastDelta).U8(kCreatures);
    last.U32(world.other.id).U32(0);
    if (passers)
        last.U32(world.passer.id).U32(0);
    for (const WorldCreature& wolf : world.wolves)
        if (wolf.hitPoints > 0)
            last.U32(wolf.id).U8(0);
    if (passers)
        for (const WorldCreature& wolf : world.passingWolves)
            last.U32(wolf.id).U8(0);
    client.Send({.command = Command::CharBroadcast, .body = last.Take()});
}

/// Each wolf takes a step and turns a little; one close to the character stands and faces it, so that it can be
/// fought.
void WanderWolves(CConnection& client, WorldState& world)
{
    for (WorldCreature& wolf : world.wolves)
    {
        if (wolf.hitPoints == 0)
            continue;
        const float dx = world.own.x - wolf.position.x;
        const float dz = world.own.z - wolf.position.z;
        if (dx * dx + dz * dz < WorldState::kWolfEngageReach * WorldState::kWolfEngageReach)
            continue;
        wolf.heading += 0.4f;
        wolf.position.x += std::cos(wolf.heading) * kWolfStep;
        wolf.position.z += std::sin(wolf.heading) * kWolfStep;
        CByteWriter out;
        out.U32(wolf.id);
        out.U16(Tenths(wolf.position.x)).U16(Tenths(wolf.position.y)).U16(Tenths(wolf.position.z));
        out.U8(static_cast<uint8_t>(std::fmod(wolf.heading * 57.29578f, 360.0f) / 2.0f));
        out.U8(150).U8(kWolfWalk).U8(1);
        client.Send({.command = Command::CharMonsterMove, .body = out.Take()});
    }
}

/// A turn of the world: the wolves wander, the killed ones come nearer to their return, a wolf that the character
/// has roused bites him, and the character is shown the whole view.
void TurnTheWorld(CConnection& client, WorldState& world)
{
    WanderWolves(client, world);
    if (GoesOnByItself(client.Server()))
    {
        CountDownReturns(world);
        BiteFromRousedWolf(client, world);
    }
    SendPulse(client, world);
}

const SlotCharacter* FindCharacter(const CharSelectState& slots, uint32_t id)
{
    const auto found = std::ranges::find_if(slots.slots, [&](const SlotCharacter& slot) { return slot.id == id; });
    return found == slots.slots.end() || id == 0 ? nullptr : &*found;
}

/// A class's skills have 0x80 plus the class as their high byte; a class learns those of its base class as well.
bool IsSkillOfClass(uint16_t skill, uint16_t classId)
{
    constexpr uint16_t kClassSkills = 0x8000;
    if (skill < kClassSkills)
        return false;
    const uint32_t owner = static_cast<uint32_t>(skill - kClassSkills) >> 8;
    return owner == classId || owner == GetClassBaseClass(classId);
}

/// The skill points, the count of entries and the 40 entries of {skill, grade, level}. A character learns only its own
/// class's skills; it has one skill point for each level and each skill here costs one, so it learns at most as many
/// as its level.
void WriteLearnedSkills(CByteWriter& out, std::vector<uint16_t> skills, const SlotCharacter& character)
{
    std::erase_if(skills, [&](uint16_t skill) { return !IsSkillOfClass(skill, character.classId); });
    const size_t count = std::min({skills.size(), kLearnedSkillEntries, static_cast<size_t>(character.level)});
    out.U16(static_cast<uint16_t>(count)).U16(static_cast<uint16_t>(count));
    for (size_t i = 0; i < kLearnedSkillEntries; ++i)
        out.U16(i < count ? skills[i] : 0).U8(0).U8(i < count ? 1 : 0);
}

void WriteCharacterRecord(CByteWriter& out, const SlotCharacter& character, const WorldState& world, uint32_t gold,
                          uint32_t marks)
{
    const size_t start = out.Size();
    WriteCharacterHead(out, character, marks);
    out.U32(gold);
    out.U16(character.unspentPoints);
    for (const uint16_t attribute : character.attributes)
        out.U16(attribute);
    out.U16(world.ownHitPoints).U16(world.ownMana).U64(world.ownExperience);
    out.Zeros(start + kCharacterRecordSize - out.Size());
}

/// After the login, as a game server tells every character: no war runs and no castle is at war, so that the client
/// can judge who is friend or foe.
void SendPeace(CConnection& client, const Request&)
{
    CByteWriter out;
    out.U8(0).U8(0).Zeros(kWarHeaderSize - 2).Zeros(kWarRecordsSize);
    client.Send({.command = Command::CharWarState, .body = out.Take()});
}

uint16_t EquipmentSlot(size_t slot)
{
    return static_cast<uint16_t>(CCarried::kEquipmentKind | slot << 4);
}

/// An item that the character login hands over: as the item table makes it, with that count (the durability, for
/// equipment), or without a table as a plain item, or as equipment with no gems and no gains where it is worn.
CarriedItem LoginItem(const CItemTable& table, uint16_t prototype, uint16_t position, uint8_t count,
                      const Bytes& details = {})
{
    if (!details.empty())
        return {.prototype = prototype, .count = count, .details = details};
    if (const std::unique_ptr<CItem> item = table.Make(prototype, position, count))
    {
        item->SetNumOrDurability(count);
        return CarriedItemOf(item->ToRecord());
    }
    CarriedItem plain{.prototype = prototype, .count = count};
    if (CCarried::KindOf(position) == CCarried::kEquipmentKind)
        plain.details.resize(kEquipmentRecordSize - CCarried::kPlainRecordSize);
    return plain;
}

/// What the login laid a character's belongings out from: its staged items and its equipment.
struct LoginRecords
{
    std::vector<StagedItem> inventory;
    std::vector<StagedItem> waiting;
    std::array<uint16_t, 15> equipment{};

    bool operator==(const LoginRecords&) const = default;
};

/// Each character of the account keeps its purse, its items and its equipment while another one is in the world, as
/// a server keeps them in its records, so that it comes back with what it carried when it left.
struct KeptBelongings
{
    struct Kept
    {
        CCarried carried;
        LoginRecords records;
    };
    /// Whose belongings the carried record holds now; 0 before the first login.
    uint32_t carrier = 0;
    LoginRecords carrierRecords;
    std::map<uint32_t, Kept> others;
};

/// The login lays out what the character carries anew, as its records give it. The purse stays.
void CarryLoginItems(CCarried& carried, const CItemTable& table, const SlotCharacter& character,
                     const WorldState& world)
{
    carried.ClearItems();
    for (size_t slot = 0; slot < character.equipment.size(); ++slot)
        if (character.equipment[slot] != 0)
            carried.Put(EquipmentSlot(slot),
                        LoginItem(table, character.equipment[slot], EquipmentSlot(slot), kFreshDurability));
    for (const auto* items : {&world.inventoryItems, &world.waitingItems})
        for (const StagedItem& item : *items)
            carried.Put(item.position, LoginItem(table, item.prototype, item.position, item.count, item.details));
}

/// A character that comes back finds what it carried when it left. Its first login, and a login whose staged items or
/// equipment were changed since, lay out what those records give; a character other than the first then starts with
/// the starting purse.
void CarryOnLogin(CServer& server, const SlotCharacter& character, const WorldState& world)
{
    CCarried& carried = server.State<CCarried>();
    KeptBelongings& kept = server.State<KeptBelongings>();
    const LoginRecords records{world.inventoryItems, world.waitingItems, character.equipment};
    bool keep = kept.carrier == character.id && kept.carrierRecords == records;
    if (kept.carrier != 0 && kept.carrier != character.id)
    {
        KeptBelongings::Kept& aside = kept.others[kept.carrier];
        aside.carried.SwapBelongings(carried);
        aside.records = kept.carrierRecords;
        carried.ClearItems();
        carried.Gold() = CCarried::kStartingGold;
        if (const auto back = kept.others.find(character.id); back != kept.others.end())
        {
            if (back->second.records == records)
            {
                carried.SwapBelongings(back->second.carried);
                keep = true;
            }
            kept.others.erase(back);
        }
    }
    if (!keep)
        CarryLoginItems(carried, server.ItemTable(), character, world);
    // The client starts a login with its services' slots empty.
    carried.ReturnServiceItems(server.ItemTable());
    kept.carrier = character.id;
    kept.carrierRecords = records;
}

/// What the character wears, as the character list shows it: one record for each slot that holds an item.
Bytes EquipmentRecords(const CCarried& carried, const SlotCharacter& character)
{
    CByteWriter out;
    for (size_t slot = 0; slot < character.equipment.size(); ++slot)
        if (const CarriedItem* item = carried.At(EquipmentSlot(slot)))
        {
            const uint64_t serial = kEquipmentSerialBase | static_cast<uint64_t>(character.id) << 8 | slot;
            out.Bytes(ItemRecordOf(serial, EquipmentSlot(slot), *item));
        }
    return out.Take();
}

/// The records of the inventory: the items at the staged places first, in the staged order, then every other item
/// of the inventory by its place, with serials from `serial` on that no other item of the stand-in has; `serial`
/// ends past the last one used.
Bytes InventoryRecords(const CCarried& carried, const std::vector<StagedItem>& items, uint64_t& serial)
{
    CByteWriter out;
    for (size_t i = 0; i < items.size(); ++i)
        if (const CarriedItem* item = carried.At(items[i].position))
            out.Bytes(ItemRecordOf(serial + i, items[i].position, *item));
    serial += items.size();
    for (const auto& [position, item] : carried.Items())
    {
        const bool staged = std::ranges::any_of(items, [&](const StagedItem& s) { return s.position == position; });
        if (CCarried::KindOf(position) == CCarried::kInventoryKind && !staged)
            out.Bytes(ItemRecordOf(serial++, position, item));
    }
    return out.Take();
}

/// The records of the items that wait in the temporary inventory, in their order.
Bytes WaitingRecords(const CCarried& carried, uint64_t serialBase)
{
    CByteWriter out;
    for (const CarriedItem& item : carried.Waiting())
        out.Bytes(ItemRecordOf(serialBase++, CCarried::kWaitingKind, item));
    return out.Take();
}

void AnswerCharLogin(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    const CharSelectState& slots = client.Server().State<CharSelectState>();
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t id = in.U32();
    const SlotCharacter* character = FindCharacter(slots, id);
    uint16_t error = std::exchange(world.nextError, 0);
    if (error == 0 && (!in.Ok() || character == nullptr))
        error = kUnknownCharacter;
    CByteWriter out;
    // The last of the five entry bytes is the administrator's mark.
    out.Zeros(36).U32(0).U32(kEntryClock).U8(0).U8(0).U8(0).Zeros(4).U8(world.administratorEntry ? 1 : 0);
    std::array<uint16_t, kSectionCount> sizes{};
    CCarried& carried = client.Server().State<CCarried>();
    Bytes equipment;
    Bytes inventory;
    Bytes waiting;
    if (error == 0)
    {
        sizes[0] = kCharacterRecordSize;
        sizes[1] = kPositionSectionSize;
        sizes[2] = kLearnedSkillSectionSize;
        sizes[kQuickSlotSection] = CQuickSlots::kCount * CQuickSlots::kRecordSize;
        CarryOnLogin(client.Server(), *character, world);
        equipment = EquipmentRecords(carried, *character);
        sizes[kEquipmentSection] = static_cast<uint16_t>(equipment.size());
        uint64_t serial = kStagedSerialBase;
        inventory = InventoryRecords(carried, world.inventoryItems, serial);
        sizes[kInventorySection] = static_cast<uint16_t>(inventory.size());
        waiting = WaitingRecords(carried, serial);
        sizes[kWaitingSection] = static_cast<uint16_t>(waiting.size());
    }
    for (const uint16_t size : sizes)
        out.U16(size);
    // The minutes played before this login, then no premium time.
    const uint32_t minutesPlayed = error == 0 ? client.Server().State<PlayTimeState>().BeginStay(id) : 0;
    out.U32(minutesPlayed).U32(0).U32(0);
    if (error == 0)
    {
        SlotCharacter sent = *character;
        if (world.namelessEntry)
            sent.name.clear();
        world.EnterAs(id);
        // Chants end as the character leaves the world: each entry begins with none.
        world.ownChants.clear();
        world.ownLevel = character->level;
        world.ownClass = character->classId;
        world.ownUnspentPoints = character->unspentPoints;
        world.ownAttributes = character->attributes;
        world.ownHitPoints = std::min(world.ownHitPoints, world.OwnMaxHitPoints());
        world.ownMana = std::min(world.ownMana, world.OwnMaxMana());
        // The marks that the trades take and report are the character's mileage from the entry on.
        WriteCharacterRecord(out, sent, world, carried.Gold(), client.Server().State<TradeState>().marks);
        out.F32(world.own.x).F32(world.own.y).F32(world.own.z).Zeros(12);
        WriteLearnedSkills(out, world.learnedSkills, *character);
        client.Server().State<CQuickSlots>().Write(out, id);
        out.Bytes(equipment).Bytes(inventory).Bytes(waiting);
    }
    client.Send({.command = Command::CharLogin, .body = out.Take(), .error = error});
    if (error != 0)
        return;

    CByteWriter storage;
    storage.Zeros(14).U32(0x1).U16(0).Zeros(1).U8(1);
    client.Send({.command = Command::CharDepositInfo, .body = storage.Take()});
    SendOwnGuildInfo(client, id);
    SendPulse(client, world);
}

void AnswerCharMove(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    CByteReader in = request.Reader();
    world.own = {in.U16() / 10.0f, in.U16() / 10.0f, in.U16() / 10.0f};
    if (client.Server().Options().reportRequests)
    {
        std::printf("Stand-in: own character at %.1f %.1f %.1f\n", world.own.x, world.own.y, world.own.z);
        std::fflush(stdout);
    }
    // A world that goes on by itself only shows the character what is in view now.
    if (GoesOnByItself(client.Server()))
        SendPulse(client, world);
    else
        TurnTheWorld(client, world);
}

void AnswerCharMoveZone(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    const AuthState& auth = client.Server().State<AuthState>();
    CByteReader in = request.Reader();
    in.Skip(12);
    const uint8_t zone = in.U8();
    const uint16_t error = std::exchange(world.nextError, 0);
    CByteWriter out;
    for (const uint16_t load : auth.channels)
        out.U16(load);
    out.U8(zone);
    client.Send({.command = Command::CharMoveZone, .body = out.Take(), .error = error});
}

/// Every channel of every zone is this game server again.
void AnswerCharServerZone(CConnection& client, const Request& request)
{
    WorldState& world = client.Server().State<WorldState>();
    CByteReader in = request.Reader();
    const auto channel = static_cast<uint8_t>(in.U16());
    const uint8_t zone = in.U8();
    const uint16_t error = std::exchange(world.nextError, 0);
    if (error == 0)
        world.zone = zone;
    client.Send(
        {.command = Command::CharServerZone, .body = ServerZoneBody(client.Server(), channel, zone), .error = error});
}
} // namespace

void AddWorld(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharLogin, AnswerCharLogin);
    responders.Add(Service::Game, Command::CharLogin, SendPeace);
    responders.Add(Service::Game, Command::CharMove, AnswerCharMove);
    responders.Add(Service::Game, Command::CharMoveZone, AnswerCharMoveZone);
    responders.Add(Service::Game, Command::CharServerZone, AnswerCharServerZone);
    // A world that goes on by itself turns in time.
    AddInWorldTicker(responders, &ServerOptions::worldPeriod, TurnTheWorld);
}
} // namespace standin
