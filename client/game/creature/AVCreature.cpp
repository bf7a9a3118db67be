/*
 * Keeps what a creature holds beside its model: place and facing, labels and effects, riders'
 * seats, and the figures of siege objects. The constructors all go through Construct, which resets
 * the creature before it stores the identity. While a model is attached it leads: the getters copy
 * from it, and the setters write to both. Hit points come from a record looked up by id, and siege
 * prices and build data from prototypes whose ids are computed from kind, stage and upgrade step.
 */
#include "client/game/creature/AVCreature.h"

#include "client/engine/character/mesh/SkinMesh.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32_t kAbsentPrice = 1000000;
// The answer of GetMonsterBuildInfo for an unknown prototype; the member GetSiegeBuildInfo answers
// 0 instead.
constexpr int32_t kAbsentBuildInfo = 10;

const MonsterProtoType* FindPrototype(uint32_t id)
{
    return CMonsterMgr::GetInstance().GetMonsterInfo(id);
}

void SetUpOverheadLabel(CGUILabel& label)
{
    label.SetTextColor(0xFFFFFFFF);
    label.SetAutoSize(true);
    label.GetTextObject().SetDrawType(TextDrawType::Border);
}

std::unique_ptr<CGUILabel> MakeOverheadLabel()
{
    auto label = std::make_unique<CGUILabel>();
    SetUpOverheadLabel(*label);
    return label;
}
} // namespace

TAVCreature::TAVCreature(uint32_t id, const std::string& name, const std::string& modelFile, const CVector3& position,
                         float direction)
{
    Construct(id, position, direction);
    m_name = name;
    m_modelFile = modelFile;
}

TAVCreature::TAVCreature(uint32_t id, const std::string& name, const std::string& modelFile, const std::string& face,
                         const std::string& hair, uint8_t race, const CVector3& position, float direction)
{
    Construct(id, position, direction);
    m_name = name;
    m_modelFile = modelFile;
    m_face = face;
    m_hair = hair;
    // Must follow Construct, whose Reset sets the race to 0.
    m_race = race;
}

TAVCreature::TAVCreature(uint32_t id, const CVector3& position)
{
    Construct(id, position, 0);
}

void TAVCreature::Construct(uint32_t id, const CVector3& position, float direction)
{
    slide = {};
    // Reset clears position and direction, so the arguments are stored after it. The effect holder
    // is therefore made while the id is not yet set, and its constructor must not rely on it.
    Reset(false);
    m_id = id;
    m_kind = GetCreatureTypeFromId(id);
    m_position = position;
    m_direction = direction;
    m_centerPosition = {};
    marks.onBoard = false;
    m_mountState = 0;
    marks.firstWar = 0;
    marks.secondWar = 0;
}

TAVCreature::~TAVCreature()
{
    // Lets the effect holder go while the creature is still whole, since the holder was given a
    // pointer to it.
    ClearEffects();
}

// Returns the creature to its starting state. With keepAppearance, equipment, mount, weapon set,
// race and class survive; the id, the kind and the names stay in either case.
void TAVCreature::Reset(bool keepAppearance)
{
    // Taken on every reset, so the serial changes even when the id and the appearance stay the
    // same.
    m_serial = GetCreatureMgr().TakeSerial();
    siege.seats = {};
    if (m_model)
    {
        // The weapon is put away while equipment and weapon set still hold their old values; both
        // may be cleared below.
        SetWeaponState(WeaponState::Away);
        m_model->SetAnimationSpeed(1.0f);
    }
    if (!keepAppearance)
        m_equipment = {};

    // Writes the fields directly, not through the setters, so an attached model does not move, and
    // the next GetPosition reads the model's place back.
    m_position = {};
    m_centerPosition = {};
    m_direction = 0;
    if (!keepAppearance)
    {
        m_wantedMount = 0;
        m_mountState = 0;
        m_weaponSet = 0;
        m_race = 0;
        m_class = 0;
    }

    m_moveVector = {};
    m_modelScale = 1.0f;
    m_diagonalTurn = 0;
    channels = {};
    // Only the step counts are cleared; the rest of the record keeps its old contents.
    m_currentRecord.stepCount = 0;
    m_currentRecord.remainingSteps = 0;
    m_queue.clear();

    SetDead(false);
    // Follows SetDead, so any motion flag that call leaves behind is wiped as well.
    motion = {};
    marks.gmBody = false;
    slide.active = false;
    // Stored without telling the scene layer; SetShadowMode is the call that passes a mode on.
    m_shadowMode = 2;

    // The effect holder goes before the new one is made, so that its scripts are let go first.
    m_effect.reset();
    m_effect = std::make_unique<CCreatureEffect>(this);
    m_damageNumbers.reset();
    m_damageNumbers = std::make_unique<CDamageNumber>();

    DeleteSignBoard();
    // Labels that exist are reused as they are; new ones are made only on the first reset or after
    // ClearEffects has released them.
    for (auto& label : m_labels)
    {
        if (!label)
            label = MakeOverheadLabel();
    }
    if (!m_labelGroup)
    {
        m_labelGroup = std::make_unique<CGUILabel[]>(3);
        for (int i = 0; i < 3; ++i)
            SetUpOverheadLabel(m_labelGroup[i]);
    }
    siege.resetWord = 1;
}

// Releases far more than effects: names, equipment, queued actions, labels and the sign board go
// too. Afterwards the effect holder, damage numbers and labels are null until the next Reset makes
// them again.
void TAVCreature::ClearEffects()
{
    m_name.clear();
    m_name.shrink_to_fit();
    m_modelFile.clear();
    m_modelFile.shrink_to_fit();
    m_face.clear();
    m_face.shrink_to_fit();
    m_hair.clear();
    m_hair.shrink_to_fit();
    m_equipment = {};
    m_queue.clear();
    m_effect.reset();
    m_damageNumbers.reset();
    for (auto& label : m_labels)
        label.reset();
    m_labelGroup.reset();
    DeleteSignBoard();
}

// Not const, because it refreshes the stored copy from the model. The reference points to that
// copy, so a later call can change the value behind it.
const CVector3& TAVCreature::GetPosition()
{
    if (m_model)
        m_position = m_model->GetPosition();
    return m_position;
}

void TAVCreature::SetPosition(const CVector3& position)
{
    m_position = position;
    if (m_model)
        m_model->SetPosition(position);
}

float TAVCreature::GetDirection()
{
    if (m_model)
        m_direction = m_model->GetDirection();
    return m_direction;
}

void TAVCreature::SetDirection(float direction)
{
    m_direction = direction;
    if (m_model)
        m_model->SetDirection(direction);
}

// The same number serves as the scene layer's move mode, so it must be a valid MoveMode. Without a
// model it is only stored.
void TAVCreature::SetShadowMode(uint8_t mode)
{
    m_shadowMode = mode;
    if (m_model)
        CSceneLayer::SetCharacterMoveMode(m_model, static_cast<MoveMode>(mode));
}

// Without a model this is the last value read, or zero after a reset.
const CVector3& TAVCreature::GetCenterPosition()
{
    if (m_model)
        m_centerPosition = m_model->GetNameTagPosition();
    return m_centerPosition;
}

CharData* TAVCreature::FindRecord() const
{
    return GetCharDataMgr().GetCharData(m_id);
}

void TAVCreature::AssignSeat(uint32_t rider)
{
    auto& seats = siege.seats;
    // A rider keeps the seat already held and never gets a second one. A rider of 0 matches an
    // empty seat, so it changes nothing while one is free.
    if (std::find(seats.begin(), seats.end(), rider) != seats.end())
        return;
    switch (siege.kindCode)
    {
    case kShortCastleWeaponKind:
    case kLongCastleWeaponKind:
        // Castle weapons go to whoever comes first; siege weapons, below, seat only their owner.
        if (seats[0] == 0)
            seats[0] = rider;
        break;
    case kShortSiegeWeaponKind:
    case kLongSiegeWeaponKind:
        if (seats[0] == 0 && rider == siege.ownerId)
            seats[0] = rider;
        break;
    case kDropShipKind:
        // The owner takes seat 0 without asking whether it is empty. Others get the first free
        // seat from 1 on, and nothing happens when all are taken.
        if (rider == siege.ownerId)
        {
            seats[0] = rider;
            break;
        }
        if (const auto empty = std::find(seats.begin() + 1, seats.end(), 0u); empty != seats.end())
            *empty = rider;
        break;
    default:
        break;
    }
}

// Clearing the first match is enough, because AssignSeat gives a rider one seat at most. The other
// riders do not move up.
void TAVCreature::FreeSeat(uint32_t rider)
{
    for (uint32_t& seat : siege.seats)
    {
        if (seat == rider)
        {
            seat = 0;
            return;
        }
    }
}

int32_t TAVCreature::GetLostHPValue() const
{
    const CharData* record = FindRecord();
    if (!record)
        return 0;
    // With a maximum of 500 and 380 left, the loss of 120 gives 1200.
    return static_cast<int32_t>((record->vitals.maxHitPoints - record->vitals.hitPoints) * 10u);
}

int32_t TAVCreature::GetLostHPRatio() const
{
    const CharData* record = FindRecord();
    // A maximum of 0 would divide by zero; it is treated as a missing record.
    if (!record || record->vitals.maxHitPoints == 0)
        return static_cast<int32_t>(kAbsentPrice);
    const double maximum = record->vitals.maxHitPoints;
    const double lost = static_cast<double>(record->vitals.maxHitPoints) - record->vitals.hitPoints;
    // Each tenth of the maximum that is lost, even in part, counts 10000: 25 lost of 100 is 2.5
    // tenths, rounded up to 3, so 30000. A full loss gives 100000, well below the value returned
    // for a missing record.
    return static_cast<int32_t>(std::ceil(lost / maximum * 100.0 * 0.1) * 10000.0);
}

uint32_t TAVCreature::GetSiegeObjectPrice() const
{
    // Each stage spans six ids, one per upgrade step: stage 2 with step 3 is the kind code plus
    // 15. A step of 6 would already land on the next stage.
    const auto ownPrototype = static_cast<uint16_t>(siege.kindCode + 6 * siege.stage + siege.upgradeStep);
    const MonsterProtoType* own = FindPrototype(ownPrototype);
    const CCastle* castle = CCastleMgr::GetInstance().GetCastle(siege.homeId);
    if (!own || !castle)
        return 0;

    // The castle's main object carries the discount of the castle's stage: the emblem that the castle record links, or
    // while none is linked, the main object that names this castle as its home.
    const TAVCreature* main = nullptr;
    if (castle->GetEmblem() != 0)
        main = GetCreatureMgr().GetCreature(castle->GetEmblem());
    else
    {
        std::vector<uint32_t> ids;
        // The first match in the order of the id list is taken.
        GetCreatureMgr().GetCreatureIdList(ids);
        for (const uint32_t id : ids)
        {
            const TAVCreature* candidate = GetCreatureMgr().GetCreature(id);
            if (candidate && candidate->siege.kindCode == kCastleEmblemKind && candidate->siege.homeId == siege.homeId)
            {
                main = candidate;
                break;
            }
        }
    }
    // Every missing piece gives a price of 0, so callers cannot tell an unknown price from a free
    // object.
    if (!main)
        return 0;
    // The main object's ids also count camp upgrade steps, so a stage spans 36: stage 1, camp step
    // 2 and step 3 add 36 + 12 + 3 = 51.
    const auto mainPrototype = static_cast<uint16_t>(main->siege.kindCode + 36 * main->siege.stage +
                                                     6 * main->siege.campUpgradeStep + main->siege.upgradeStep);
    const MonsterProtoType* mainKind = FindPrototype(mainPrototype);
    if (!mainKind)
        return 0;
    // In single precision, like the discount itself: 40000 less 0.1 of it is then 36000, where double gives 35999.
    const auto price = static_cast<float>(own->price);
    return static_cast<uint32_t>(price - price * mainKind->discount);
}

uint32_t TAVCreature::GetSiegeObjectValue() const
{
    // A fifth of the price for each upgrade step: 36000 at step 3 gives 21600. Step 0 is worth
    // nothing, and step 5 the full price.
    return static_cast<uint32_t>(GetSiegeObjectPrice() * static_cast<double>(siege.upgradeStep) * 0.2);
}

// Needs neither castle nor main object, unlike the price. An unknown prototype gives 1000000 here,
// not 0.
uint32_t TAVCreature::GetSiegeObjectMaxHP() const
{
    const auto prototype = static_cast<uint16_t>(siege.kindCode + 6 * siege.stage + siege.upgradeStep);
    return GetMonsterMaxHP(prototype);
}

uint8_t TAVCreature::GetSiegeUpgradeInfo() const
{
    const auto id = static_cast<uint16_t>(siege.kindCode + 6 * siege.stage + siege.upgradeStep);
    const MonsterProtoType* prototype = FindPrototype(id);
    return prototype ? prototype->upgradeInfo : 0;
}

int32_t TAVCreature::GetSiegeBuildInfo() const
{
    const auto id = static_cast<uint16_t>(siege.kindCode + 6 * siege.stage + siege.upgradeStep);
    const MonsterProtoType* prototype = FindPrototype(id);
    return prototype ? prototype->buildInfo : 0;
}

// Siege weapons and the drop ship do not count, though they too have a siege kind code.
bool TAVCreature::IsCastleObject() const
{
    switch (siege.kindCode)
    {
    case kCastleEmblemKind:
    case kCastleGateKind:
    case kCastleFacilityKind:
    case kCastleObjectKind:
    case kCastleTowerKind:
    case kShortCastleWeaponKind:
    case kLongCastleWeaponKind:
        return true;
    default:
        return false;
    }
}

bool TAVCreature::IsCastleFacilityObject() const
{
    return siege.kindCode == kCastleFacilityKind || siege.kindCode == kCastleObjectKind;
}

bool TAVCreature::IsInCalmArea()
{
    return CBgmMgr::GetInstance().IsCalmArea(GetPosition());
}

// Does nothing for a null model, one that is not valid yet, or one without a skin.
void SetModelDetailLevel(CY3DGeneralChrModel* model, int level)
{
    if (model && model->IsValid())
    {
        if (CY3DSkinMesh* skin = model->GetSkin())
            skin->SetLevel(level);
    }
}

int32_t GetMonsterPrice(uint32_t prototypeId)
{
    const MonsterProtoType* prototype = FindPrototype(prototypeId);
    return static_cast<int32_t>(prototype ? prototype->price : kAbsentPrice);
}

int32_t GetMonsterBuildInfo(uint32_t prototypeId)
{
    const MonsterProtoType* prototype = FindPrototype(prototypeId);
    return prototype ? prototype->buildInfo : kAbsentBuildInfo;
}

uint32_t GetMonsterMaxHP(uint32_t prototypeId)
{
    // The maximum is read from the prototype's price field, so a change to GetMonsterPrice,
    // including its fallback, changes hit points too.
    return static_cast<uint32_t>(GetMonsterPrice(prototypeId));
}

bool IsPlayerInActionMotion()
{
    const TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    // False while there is no controlled creature or it has no model. Only the upper channel
    // counts, so a walk on the lower one does not matter.
    return own && own->GetModel() && IsActionMotion(own->channels.upper);
}
