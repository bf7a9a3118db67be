/*
 * Turns a character broadcast packet into changes of the creatures in the scene.
 * ParseCharBroadcast has the shared cache decode the packet, logs the changed players and walks
 * the touched records, and CBroadcastCharDataProcess then creates or updates a creature for each.
 * Guilds missing from the guild table are gathered during the walk and requested in batches. The
 * last delta of a pulse also ends it, which deletes creatures whose records lack the pulse's
 * stamp. That order matters: decoding writes the stamps and marks, the walk uses the marks, and
 * the end of the pulse uses the stamps.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/BroadcastProcess.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/WireTypes.h"
#include "client/scene/game/GameScene.h"
#include "common/base/Format.h"
#include "common/net/framing/PacketHeader.h"

namespace
{

constexpr size_t kBodyOffset = 18;
// Number of distinct unknown guilds that triggers a request before the walk is over.
constexpr size_t kGuildBatch = 10;
constexpr const char* kSourceFile = ".\\EventHandler\\GameProcess\\BroadcastProcess";

// Statue monsters show their damage by action.
constexpr uint32_t kBadlyDamagedAction = 60;
constexpr uint32_t kDamagedAction = 58;

// The standing height is added after the scaling, so it is in world units and not in metres.
CVector3 WorldPosition(const BroadcastCharData& record)
{
    CVector3 position = record.position * kMetresToWorld;
    position.y += kStandingHeight;
    return position;
}

std::string BodyModel(const BroadcastPlayerData& record)
{
    if (record.WearsGameMasterBody())
        return kGameMasterBody;
    // Only the value 1 gives true; every other value of the field is treated like 0.
    return BodyModelOf(record.look.race, record.look.sex == 1);
}

EquipmentNames PartNames(const BroadcastPlayerData& record)
{
    EquipmentNames names;
    // Here the first equipment entry is a marker for the body and not a part to wear, so all names
    // stay empty.
    if (record.WearsGameMasterBody())
        return names;
    for (size_t part = 0; part < names.size(); ++part)
        names[part] = std::string(CItemMgr::GetInstance().GetItemName(record.equipment[part]));
    return names;
}

CEnchantFlags FlagsOf(const BroadcastCharData& record)
{
    CEnchantFlags flags;
    flags.Words() = record.statusEffects;
    return flags;
}

void SetHidden(CY3DGeneralChrModel* model, bool hidden)
{
    if (model == nullptr)
        return;
    // This is a copy of the scene's entry: the new visibility takes effect only when the entry is
    // handed back below.
    CharacterEntry entry = CSceneLayer::GetCharacterEntry(model);
    if (entry.model == nullptr)
        return;
    entry.visible = hidden ? 0 : 1;
    CSceneLayer::SetCharacterEntry(entry);
}

// Places the model only. The creature's own position is set separately, at the end of the player
// update, because a body change still needs the old one.
void PlaceModel(TAVCreature& creature, const CVector3& position, bool hidden)
{
    CY3DGeneralChrModel* model = creature.GetModel();
    if (model == nullptr)
        return;
    SetHidden(model, hidden);
    model->SetPosition(position);
    model->SetDirection(creature.GetDirection());
}

void TakeMarks(TAVCreature& creature, const BroadcastPlayerData& record, bool withStanding)
{
    creature.marks.secondWar = record.warFlags.second;
    creature.marks.firstWar = record.warFlags.first;
    // Without standing, the grade and guild state keep the values they had.
    if (!withStanding)
        return;
    creature.marks.grade = record.grade;
    creature.marks.guildState = record.guild.state;
}

} // namespace

int StatusEffectDisplayClass(CreatureId id)
{
    // The own character is settled first, as class 0 is not a relation that the lookup below is
    // asked for.
    if (id == GetNetworkData().ownCharacterId)
        return static_cast<int>(RelationClass::Own);
    return static_cast<int>(RelationClassFromRelation(GetRelationToOwnCharacter(id)));
}

void ApplyStatusEffects(TAVCreature& creature, const CEnchantFlags& flags)
{
    CCreatureEffect* effect = creature.GetEffect();
    if (effect == nullptr)
        return;
    // The class serves twice: as the index into both switch lists, and, when it is 0, to tell the
    // effect object that this is the own character.
    const int displayClass = StatusEffectDisplayClass(creature.GetId());
    const StatusEffectSwitches& switches = GetGameData().GetStatusEffectSwitches();
    effect->UpdateEnchantEffects(flags, displayClass == 0, switches.first[displayClass] ? 1 : 0,
                                 switches.second[displayClass] ? 1 : 0);
}

void ShowStatusEffectsOnNewModel(TAVCreature& creature)
{
    CCreatureEffect* effect = creature.GetEffect();
    if (effect == nullptr)
        return;
    // The effects were applied while the creature had no model, which left nothing to see: apply them anew.
    const CEnchantFlags applied = effect->GetEnchantFlags();
    // The applied flags must be copied before this call, because it replaces them with an empty
    // set.
    ApplyStatusEffects(creature, CEnchantFlags{});
    ApplyStatusEffects(creature, applied);
}

CBroadcastCharDataProcess::CBroadcastCharDataProcess(bool guildLookups) : m_guildLookups(guildLookups) {}

// Requests the guilds left over from an incomplete batch, so a walk's last request goes out when
// the process object is destroyed.
CBroadcastCharDataProcess::~CBroadcastCharDataProcess()
{
    FlushGuilds();
}

// Brings one player's creature in line with its record. The steps are: find or create the
// creature, copy the plain data, handle body and equipment in one of three ways, and set the
// position last.
void CBroadcastCharDataProcess::operator()(BroadcastPlayerData& record)
{
    if (!record.changed)
        return;
    CCreatureManager& creatures = GetCreatureMgr();
    CCharDataManager& records = creatures.GetCharDataMgr();
    if (record.id == GetNetworkData().ownCharacterId)
    {
        // For the own character only the peace mode is taken from the broadcast. The return comes
        // before the mark is cleared, so this record stays changed, and LogChanged counts on that.
        if (CharData* data = records.GetCharData(record.id))
            data->peaceMode = record.look.peaceMode ? 1 : 0;
        return;
    }
    // Cleared before the early returns below, so a record whose creature or data cannot be had
    // waits for another delta that marks it.
    record.changed = false;
    const bool hidden = record.HasStatusEffect(StatusEffect::Hidden);
    const CVector3 position = WorldPosition(record);

    TAVCreature* creature = creatures.GetCreature(record.id);
    if (creature == nullptr)
    {
        creature = creatures.AddCreatureData(record.id, position).creature;
        if (creature == nullptr)
            return;
        // The stall title is copied only for a creature made just now and not hidden; for a known
        // creature this walk leaves the title alone.
        if (!hidden)
            if (CharData* data = records.GetCharData(record.id))
                data->stallTitle = record.stallTitle;
    }
    // Tests the mark as earlier updates left it. The visibility of a creature already on board is
    // not touched here.
    if (creature->GetModel() != nullptr && !creature->marks.onBoard)
        SetHidden(creature->GetModel(), hidden);
    // This update can set the mark but never takes it away.
    if (creatures.GetRiderVehicle(record.id) != 0)
        creature->marks.onBoard = true;
    creature->siege.kindCode = 0;

    CharData* data = records.GetCharData(record.id);
    if (data == nullptr)
        return;
    data->name = record.name;
    data->peaceMode = record.look.peaceMode ? 1 : 0;
    data->identity.nation = static_cast<int8_t>(record.look.nation);
    data->identity.race = record.look.race;
    data->identity.sex = record.look.sex;
    data->identity.classId = record.classId;
    data->vitals.level = static_cast<int8_t>(record.level);
    data->standing.fame = record.standing.fame;
    data->standing.mileage = record.standing.mileage;
    data->vitals.hitPoints = record.hitPoints;
    creature->SetWeaponSet(record.look.weaponSet);
    creature->SetWantedMountState(record.look.riding ? 1 : 0);

    const EquipmentNames parts = PartNames(record);
    const std::string body = BodyModel(record);
    const bool gmBody = record.WearsGameMasterBody();
    const CEnchantFlags flags = FlagsOf(record);
    // Three cases follow: a first dressing, an update with the same kind of body, and a change
    // between the ordinary and the game master body. The stored gmBody mark tells the last two
    // apart, so it must always match the model that was loaded.
    if (!creature->marks.appearanceComplete)
    {
        creature->marks.appearanceComplete = true;
        creature->marks.gmBody = gmBody;
        creature->SetModelName(body);
        if (!gmBody)
        {
            // Numbers are padded to two digits, so face 7 becomes FACE07. Body, face and hair
            // names have to be set before the model is loaded from them.
            creature->SetFaceName(Format("FACE%02d", record.look.face));
            creature->SetHairName(Format("HAIR%02d", record.look.hair));
        }
        creatures.LoadCreatureModel(*creature);
        PlaceModel(*creature, position, hidden);
        // The effects go on once the model exists, so that their visuals are made on it.
        ApplyStatusEffects(*creature, flags);
        creature->ChangeEquipment(parts, record.equipmentGrades, true);
        TakeMarks(*creature, record, true);
    }
    else if (creature->marks.gmBody == gmBody)
    {
        CCreatureEffect* effect = creature->GetEffect();
        // Compared before the new flags are applied, since afterwards both sides would be equal. A
        // switch of Hidden or Concealed passes true to ChangeEquipment even when the parts are the
        // same.
        const bool effectsChanged =
            effect != nullptr &&
            (effect->IsEnchantSet(StatusEffect::Hidden) != flags.IsSet(StatusEffect::Hidden) ||
             effect->IsEnchantSet(StatusEffect::Concealed) != flags.IsSet(StatusEffect::Concealed));
        ApplyStatusEffects(*creature, flags);
        creature->ChangeEquipment(parts, record.equipmentGrades, effectsChanged);
        TakeMarks(*creature, record, true);
    }
    else
    {
        ApplyStatusEffects(*creature, flags);
        // Without a model there is nothing to exchange. The gmBody mark then stays as it was, so
        // the next changed record comes to this branch again.
        if (CY3DGeneralChrModel* old = creature->GetModel())
        {
            // Still the old position, as SetPosition runs only after the branches. The respawn
            // effect goes from here to the new position.
            const CVector3 from = creature->GetPosition();
            // The creature's pointer is cleared right after the release, so that it does not keep
            // referring to a model that it has given up.
            creatures.ReleaseModel(old, false);
            creature->SetModel(nullptr);
            creature->SetModelName(body);
            creature->marks.gmBody = gmBody;
            creatures.LoadCreatureModel(*creature);
            PlaceModel(*creature, position, hidden);
            ShowStatusEffectsOnNewModel(*creature);
            auto script = std::make_unique<CEffectScript>();
            // If the script does not load, the unique_ptr frees it and the body change goes on
            // without the effect; otherwise the scene layer takes ownership.
            if (script->Load("respawn.esf", GetGameData().effects.quality[0] != 0))
            {
                script->SetStartPosition(from.x, from.y, from.z);
                script->SetEndPositions(&position, 1);
                CSceneLayer::AddWorldEffect(std::move(script));
            }
            creature->ChangeEquipment(parts, record.equipmentGrades, true);
            TakeMarks(*creature, record, false);
        }
    }
    // Runs in all three cases, also when the creature has no model.
    creature->SetPosition(position);
    data->standing.partyId = record.partyId;
    data->standing.guildId = record.guild.id;
    LookUpGuild(record.guild.id);
    // The second guild comes from the creature's stored data, since the record carries only one.
    LookUpGuild(data->standing.secondGuildId);
}

// Creates the monster if needed, then updates hit points, the damage pose of structures and status
// effects. The position is used only on creation; a monster already known is not moved here.
void CBroadcastCharDataProcess::operator()(BroadcastMonsterData& record)
{
    // The low 16 bits of the identifier select the monster's table entry: 0x000A0123 looks up
    // 0x0123. An unknown entry leaves the record marked and makes no creature.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(record.id & 0xFFFF);
    if (monster == nullptr || !record.changed)
        return;
    record.changed = false;
    const CVector3 position = WorldPosition(record);
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* creature = creatures.GetCreature(record.id);
    if (creature == nullptr)
    {
        creatures.AddCreature(record.id, std::string(monster->name.View()), std::string(monster->modelFile.View()),
                              position, 0.0f, monster->underground != 0, monster->nation);
        LogCharLoad(record.id, "CBroadcastCharDataProcess::operator`()'", kSourceFile, __LINE__);
        creature = creatures.GetCreature(record.id);
        if (creature == nullptr)
            return;
        // The scale is stored on the creature and also set on the model, if one exists by now.
        creature->SetModelScale(monster->scale);
        if (CY3DGeneralChrModel* model = creature->GetModel())
            model->SetScale(monster->scale);
    }
    if (CharData* data = creatures.GetCharDataMgr().GetCharData(record.id))
    {
        data->vitals.hitPoints = record.hitPoints;
        if (monster->kind == MonsterKind::Structure)
        {
            data->statueMark = kStatueMark;
            data->vitals.maxHitPoints = monster->status.maxHP;
            data->vitals.maxMana = monster->status.maxMP;
            const uint32_t maximum = data->vitals.maxHitPoints;
            // With a maximum of 3000, 1000 hit points give 0.33 and action 60, and 1500 give 0.5
            // and action 58. A maximum of 0 is kept out of the division and shown as badly
            // damaged.
            const float ratio = maximum == 0 ? 0.0f : static_cast<float>(record.hitPoints) / maximum;
            if (maximum == 0 || ratio < 0.34f)
                creature->SetAction(kBadlyDamagedAction, kBadlyDamagedAction);
            else if (ratio < 0.67f)
                creature->SetAction(kDamagedAction, kDamagedAction);
            else if (creature->channels.lower == kDamagedAction || creature->channels.upper == kBadlyDamagedAction)
                creature->SetAction(0, 0);
        }
    }
    ApplyStatusEffects(*creature, FlagsOf(record));
}

void CBroadcastCharDataProcess::LookUpGuild(uint32_t guildId)
{
    if (!m_guildLookups || guildId == 0)
        return;
    // The table lookup and the request both use the masked identifier, so values that differ only
    // outside the mask count as one guild.
    const uint32_t id = guildId & kGuildIdMask;
    if (GetGuildTable().HasGuild(static_cast<int32_t>(id)))
        return;
    // The set drops repeats, so many members of one guild add one entry. Of 23 distinct unknown
    // guilds, two batches of 10 go out during the walk and the remaining 3 from the destructor.
    m_guilds.insert(id);
    if (m_guilds.size() >= kGuildBatch)
        FlushGuilds();
}

void CBroadcastCharDataProcess::FlushGuilds()
{
    // An empty set sends nothing, which is usual when the guilds are all in the table.
    if (!m_guilds.empty())
        GetGuildTable().RequestMissingGuilds(GameLink(), GetNetworkData().ownCharacterId, m_guilds);
    m_guilds.clear();
}

void WalkBroadcastCache(CBroadcastCharCache& cache, const CBroadcastCharCache::Touched& touched)
{
    // The guilds come from the client's guild table, which the guild window shows once it exists; the creatures are
    // applied whether or not that window has been built.
    // Only the records that this packet changed have anything to apply.
    CBroadcastCharDataProcess process(true);
    // Records are looked up by identifier, and one that is no longer cached is passed over.
    for (const CreatureId id : touched.players)
        if (BroadcastPlayerData* record = cache.FindPlayer(id))
            process(*record);
    for (const CreatureId id : touched.monsters)
        if (BroadcastMonsterData* record = cache.FindMonster(id))
            process(*record);
}

namespace
{

/// Each changed player of the packet, and the own character, whose record stays marked.
template <typename Log>
void LogChanged(CBroadcastCharCache& cache, const CBroadcastCharCache::Touched& touched, Log log)
{
    const CreatureId own = GetNetworkData().ownCharacterId;
    const BroadcastPlayerData* ownRecord = cache.FindPlayer(own);
    // Starts as true when the own record is missing or unmarked, so it is not logged separately
    // and `ownRecord` is never dereferenced while null.
    bool ownLogged = ownRecord == nullptr || !ownRecord->changed;
    for (const CreatureId id : touched.players)
    {
        // Slips the own record into its place in the ascending list. With own identifier 50 and
        // touched 20 and 80, the order is 20, 50, 80; if 50 is itself in the list, it is logged
        // once, by the lookup below.
        if (!ownLogged && id > own)
        {
            log(*ownRecord);
            ownLogged = true;
        }
        if (const BroadcastPlayerData* record = cache.FindPlayer(id))
        {
            log(*record);
            ownLogged = ownLogged || id == own;
        }
    }
    // Reached when no touched identifier is above the own one, or when the list is empty.
    if (!ownLogged)
        log(*ownRecord);
}

} // namespace

void EndBroadcastPulse(CBroadcastCharCache& cache, uint32_t pulse)
{
    const CreatureId own = GetNetworkData().ownCharacterId;
    CCreatureManager& creatures = GetCreatureMgr();
    for (const auto& [id, record] : cache.GetPlayers())
    {
        // For pulse 8, a record stamped 7 goes, and so does one still at 0 because no delta
        // followed its full record.
        if (record.pulse == pulse || id == own)
            continue;
        LogCellLogout(record, "By Not Current Pulse");
        creatures.DeleteCreature(id, false);
    }
    for (const auto& [id, record] : cache.GetMonsters())
    {
        if (record.pulse == pulse)
            continue;
        // A dying monster is left to finish its death.
        if (TAVCreature* creature = creatures.GetCreature(id); creature != nullptr && !creature->motion.dead)
            creatures.DeleteCreature(id, false);
    }
    // Must come after both loops, which iterate over the maps and still need the records. It
    // removes the record of a dying monster too, though the creature itself stays.
    cache.Prune(pulse, own);
}

// Returns true on every path, including packets that are dropped as too short, unreadable or of
// another kind.
bool ParseCharBroadcast(CGameEventHandler&, PacketBytes packet)
{
    const std::optional<PacketHeader> header = ReadPacketHeader(packet);
    if (!header || header->Length() < kBodyOffset)
        return true;
    const auto reply = ReadCharBroadcast(packet);
    // An unreadable body is dropped whole, before the cache is touched, so no packet is applied in
    // part.
    if (reply.error != 0)
        return true;
    CBroadcastCharCache& cache = GetBroadcastCache();
    switch (reply->kind)
    {
    case BroadcastKind::Full:
        // Checked before anything is stored, because field items and status effects both go on to
        // use the game data.
        if (FindGameData() == nullptr)
            return true;
        if (!reply->aboutCreatures)
        {
            for (const FieldItemRecord& item : reply->fieldItems)
                GetGameData().AddFieldItem(item);
            return true;
        }
        {
            const CBroadcastCharCache::Touched touched = cache.DecodeFull(reply.body);
            LogChanged(cache, touched, [](const BroadcastPlayerData& record) { LogCellLogout(record); });
            WalkBroadcastCache(cache, touched);
            return true;
        }
    case BroadcastKind::Delta:
    case BroadcastKind::LastDelta:
        // Such a packet changes no record and, even as the last delta, does not end the pulse.
        if (!reply->aboutCreatures)
            return true;
        {
            const CBroadcastCharCache::Touched touched = cache.DecodeDelta(reply.body);
            LogChanged(cache, touched, [](const BroadcastPlayerData& record) { LogCellLogin(record); });
            WalkBroadcastCache(cache, touched);
            // A pulse may span several packets, and only the last one closes it. By now its own
            // deltas have been stamped, so the creatures it mentions are kept.
            if (reply->kind == BroadcastKind::LastDelta)
                EndBroadcastPulse(cache, reply->pulse);
            return true;
        }
    default:
        return true;
    }
}
