// The controlled creature's attack: which creatures in view a blow reaches, how each hit shows, and the queued hits
// that other creatures deal.

#include "client/game/control/AttackResolution.h"
#include "client/core/GameData.h"
#include "client/engine/character/manager/CharacterEntry.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/AttackArea.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/PlayerActions.h"
#include "client/game/control/PlayerControl.h"
#include "client/game/control/VehicleControl.h"
#include "client/game/creature/CharData.h"
#include "client/gamedata/inventory/EquipmentSlots.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/status/StatusEffects.h"
#include "client/net/protocol/CombatPackets.h"
#include "common/base/math/Matrix.h"
#include "common/base/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr CVector3 kDefaultBoxLower{-35, 0, -55};
constexpr CVector3 kDefaultBoxUpper{35, 0, 65};
constexpr float kCornerReach = 210;
constexpr float kHeightLimit = 300;
// Does not lengthen a first blow: the attacker must already stand inside the box or within
// kCornerReach of a corner before the area test is asked.
constexpr float kFirstHitRadius = 1210;
constexpr float kFollowUpRadius = 200;
constexpr float kFollowUpReach = 1300;
constexpr float kAreaAngle = kPi / 3;
// The most targets of one pass. It is also the size of the target array that
// ResolveControlledAttack fills, so its loop must stop at this count.
constexpr size_t kMaxHits = 10;

constexpr int kWarMountType = 70;

constexpr uint32_t kHitLight = 0xFFFF2200;
constexpr float kImpactReach = 60;
constexpr float kQueuedLightHeight = 200;
constexpr float kLightHeight = 100;
constexpr int32_t kPushKind = 10;
constexpr float kPush = 50;
constexpr uint16_t kPlainHitSound = 0; ///< The attack word whose hit sound is one of the "Attacked" sounds.

/// Lower-body actions that a queued hit does not interrupt with a flinch.
constexpr bool KeepsItsMotion(uint32_t action)
{
    struct Span
    {
        uint32_t first;
        uint32_t last;
    };
    // Both ends belong to a span: action 12 keeps its motion, action 13 flinches.
    constexpr Span kSpans[] = {{7, 7},   {10, 12}, {25, 29},   {33, 33},  {41, 51},
                               {53, 53}, {55, 55}, {111, 120}, {151, 165}};
    for (const Span& span : kSpans)
        if (action >= span.first && action <= span.last)
            return true;
    return false;
}

// A unit vector on the ground. Direction 0 gives a = -90 degrees and so (0, 0, -1); direction 90
// degrees gives (-1, 0, 0).
CVector3 Facing(float modelDirection)
{
    const float a = -modelDirection - kHalfPi;
    return {std::cos(a), 0, std::sin(a)};
}

/// The target's frame: turned by its direction - pi about the vertical, then moved to its position on the ground.
CMatrix TargetFrame(const CVector3& position, float direction)
{
    // The turn must come before the move. The other way round, the target's position would itself
    // be turned about the world origin.
    return MatrixMultiply(MatrixRotationY(direction - kPi), MatrixTranslation({position.x, 0, position.z}));
}

/// Where a point on the ground lies in that frame.
CVector3 InFrame(const CVector3& point, const CMatrix& inverseFrame)
{
    // A translation matrix carries its point in row 3, so after the multiplication that row holds
    // the transformed point. The height is dropped here and in the frame, which leaves y at 0.
    return MatrixMultiply(MatrixTranslation({point.x, 0, point.z}), inverseFrame).Row(3);
}

bool Inside(const CVector3& p, const CVector3& lower, const CVector3& upper)
{
    return lower.x <= p.x && p.x <= upper.x && lower.z <= p.z && p.z <= upper.z;
}

// Checks all four corners, while HitTestSphere knows only two. With the default box an attacker at
// (35, 0, 275) is exactly 210 from the upper corner and passes; at (0, 0, 275) the nearest corner
// is about 213 away and it fails.
bool NearCorner(const CVector3& p, const CVector3& lower, const CVector3& upper)
{
    const CVector3 corners[] = {
        {lower.x, 0, lower.z}, {upper.x, 0, upper.z}, {lower.x, 0, upper.z}, {upper.x, 0, lower.z}};
    return std::any_of(std::begin(corners), std::end(corners),
                       [&](const CVector3& corner) { return Vec3Distance(p, corner) <= kCornerReach; });
}

/// Whether the direction toward the target lies within the area angle of the facing.
bool WithinAngle(const CVector3& facing, const CVector3& from, const CVector3& to)
{
    const CVector3 toward = CVector3{to.x - from.x, 0, to.z - from.z}.GetNormalized();
    // Rounding can push the dot product of two unit vectors slightly past 1, where the arc cosine
    // is not a number and a target straight ahead would be missed.
    const float cosine = std::clamp(Vec3Dot(facing, toward), -1.0f, 1.0f);
    return std::acos(cosine) <= kAreaAngle;
}

// May return null. MayBeHitFirst turns such targets away, and ShowHit allows for a missing record
// because follow-up hits do not check for one.
CharData* RecordOf(uint32_t id)
{
    return GetCreatureMgr().GetCharDataMgr().GetCharData(id);
}

/// The hit box from the prototype bounds, negated and swapped as the first hit takes them, or the default box.
void FirstHitBox(TAVCreature& target, CVector3& lower, CVector3& upper)
{
    lower = kDefaultBoxLower;
    upper = kDefaultBoxUpper;
    const CreatureKind kind = control::GetKind(static_cast<int32_t>(target.GetId()));
    // Monsters look up their bounds by creature id and siege objects by kind code. A key of 0,
    // which other kinds keep, leaves the default box.
    int32_t key = 0;
    if (kind == CreatureKind::Monster)
        key = static_cast<int32_t>(target.GetId());
    else if (kind == CreatureKind::SiegeObject)
        key = target.siege.kindCode;
    const ControlCallbacks& callbacks = GetControlCallbacks();
    if (key == 0 || !callbacks.GetMonsterBoundsMin || !callbacks.GetMonsterBoundsMax)
        return;
    CVector3 minimum;
    CVector3 maximum;
    callbacks.GetMonsterBoundsMin(&minimum, key);
    callbacks.GetMonsterBoundsMax(&maximum, key);
    // Mirrors the box through the origin, and the swap keeps lower below upper. Bounds x from -50
    // to 40 become -40 to 50. ShowFollowUpHits takes the same bounds without mirroring them.
    lower = -maximum;
    upper = -minimum;
}

// Besides the rules of who may be struck, this guarantees a model and a record.
// ResolveControlledAttack and ShowHit use the target's model without checking it again, so the
// test must stay ahead of them.
bool MayBeHitFirst(CCharacterControl& control, TAVCreature& attacker, TAVCreature& target, bool skipProtected)
{
    const int32_t id = static_cast<int32_t>(target.GetId());
    if (&target == &attacker || target.motion.dead || control::HasEnchant(target, StatusEffect::Hidden) ||
        target.marks.onBoard || !target.GetModel() || !RecordOf(target.GetId()))
        return false;
    const CreatureKind kind = control::GetKind(id);
    if (kind == CreatureKind::Npc)
        return false;
    // Only the full answer 2 counts; 1, which GetAttackability gives for NPC ids, is not enough.
    // Players are not asked here and depend on the relation check below.
    if (kind == CreatureKind::Monster && control.GetAttackability(id, true, false) != 2)
        return false;
    if (control::GetRelation(id) != 0)
        return false;
    // Protection shields players only, and only when the request asks for it.
    return !(skipProtected && kind == CreatureKind::Player && control::HasEnchant(target, StatusEffect::Protected));
}

bool IsUntouchable(uint32_t id)
{
    // The low 16 bits of the id are the prototype. Other kinds can have the same low bits, so the
    // range counts for monsters only.
    const uint32_t prototype = id & 0xFFFF;
    return control::GetKind(static_cast<int32_t>(id)) == CreatureKind::Monster &&
           prototype >= control::kUntouchableFirst && prototype <= control::kUntouchableLast;
}

/// Plays "ATTACKED" over the target's motion with the blend of a hit.
void Flinch(CY3DGeneralChrModel& model, float blend)
{
    if (model.IsOverlayReady(1))
        model.SetOverlayMotion("ATTACKED", 3, std::min(blend, 0.5f), 0);
}

/// The effects of one hit on the target: flinch, push, light, the strike and its sparks.
void ShowHit(CCharacterControl& control, TAVCreature& attacker, TAVCreature& target, bool firstHit, bool pushAny,
             float yawOffset, float strength)
{
    CY3DGeneralChrModel* model = target.GetModel();
    const float r = static_cast<float>(RandomBelow(6));
    // With r from 0 to 5 a first hit blends over 0.03 to 0.53 and a follow-up over 0.3 to 0.8.
    // Flinch caps both at 0.5, so follow-ups with r of 2 or more all look alike.
    Flinch(*model, firstHit ? (r + 0.3f) * 0.1f : r * 0.1f + 0.3f);

    const CVector3 from = attacker.GetPosition();
    const CVector3 to = target.GetPosition();
    // The same angle as in Facing: the push goes where the attacker looks, which need not be the
    // exact line to the target.
    const float a = -attacker.GetModel()->GetDirection() - kHalfPi;
    const CharData* record = RecordOf(target.GetId());
    const uint16_t siegeKind = target.siege.kindCode;
    // Castle structures, castle special objects and siege weapons are not pushed by a player's
    // first hit. Vehicle blows and follow-ups set pushAny and move them too; a statue is not
    // pushed in either case.
    const bool standsFirm = !pushAny && (IsCastleStructureId(siegeKind) || IsCastleSpecialObjectId(siegeKind) ||
                                         IsSiegeWeaponId(siegeKind));
    if (!(record && record->statueMark == kStatueMark) && !standsFirm)
        CSceneLayer::SetCharacterTarget(model, kPushKind, {kPush * std::cos(a), 0, kPush * std::sin(a)});

    // The impact lies 60 units from the attacker toward the target, not at the target itself.
    // Light, strike and sparks are all placed from it, so they appear on the attacker's side of a
    // large target.
    const CVector3 u = (to - from).GetNormalized();
    const CVector3 impact = from + u * kImpactReach;
    CSceneLayer::SetCharacterLight(model, impact + CVector3{0, kLightHeight, 0}, kHitLight, kHitLightRange,
                                   kHitLightFrames);

    // A reference into the control's status, so the decrement below lasts beyond this hit. With 2
    // left and a strength below 1, a blow that reaches three creatures shows two strong hits and
    // one plain one. A negative count makes hits strong without being used up.
    int32_t& enhanced = control.status.enhancedHits;
    const bool strong = (firstHit && strength >= 1.0f) || enhanced != 0;
    const CVector3 point = impact + CVector3{0, kStrikeHeight, 0};
    auto strike = std::make_unique<CEffectScript>();
    strike->Load(strong ? "attack2.esf" : "attack1.esf", true);
    strike->SetStartPosition(from.x, from.y, from.z);
    strike->SetEndPosition(point.x, point.y, point.z);
    // The script must be fully set up before it is moved into the scene, since the local pointer
    // is empty afterwards. The same holds for the sparks below.
    strike->SetOwner(attacker.GetModel(), model);
    CSceneLayer::AddWorldEffect(std::move(strike));

    if (strong && enhanced > 0)
        --enhanced;
    CEffectObjectPool::Handle sparks = CEffectObjectPool::GetInstance().Take(
        GetDataPaths().EffectPath, strong ? "attack2_particle.eff" : "attack1_particle.eff", true, false);
    sparks->SetLoop(false);
    // In degrees, this comes to the attacker's direction plus 180: direction 0 gives a = -90,
    // hence 90 + 90 = 180. Only a first hit adds the caller's yaw offset.
    sparks->SetRotation({0, (firstHit ? yawOffset : 0) - a * 180 / kPi + 90, 0});
    sparks->SetPosition(point);
    sparks->SetActive(true);
    CSceneLayer::AddEffectObject(std::move(sparks));
}
} // namespace

// Shows the hits at once, target by target, then sends a single attack naming them all. False
// means that nothing was shown or sent. The player rules add the mount check and the height limit,
// and keep siege objects from being pushed.
bool ResolveControlledAttack(CCharacterControl& control, bool playerRules, const AttackRequest& request)
{
    const control::Controlled own = control::GetControlled();
    if (!own.IsComplete() || control::HasEnchant(*own.creature, StatusEffect::Hidden) || own.creature->marks.onBoard)
        return false;
    if (playerRules)
    {
        const CGameData* game = FindGameData();
        // A riding player may strike only from a mount of type kWarMountType. Without game data or
        // a mount item in the slot the attack goes on.
        if (game && game->status.riding)
            if (const CSlotItem* mount = game->status.GetEquipItem(EquipSlot::kMount);
                mount && static_cast<int>(mount->GetType()) != kWarMountType)
                return false;
    }

    TAVCreature& attacker = *own.creature;
    const CVector3 from = attacker.GetPosition();
    const CVector3 facing = Facing(own.model->GetDirection());

    std::vector<uint32_t> ids;
    GetCreatureMgr().GetCreatureIdList(ids);
    // This comes before the skill exception below, so with fewer than two creatures in view even a
    // skill is not sent.
    if (ids.size() < 2)
        return false;
    std::array<int32_t, kMaxHits> hits{};
    size_t count = 0;
    CVector3 firstPoint;
    for (const uint32_t id : ids)
    {
        TAVCreature* target = GetCreatureMgr().GetCreature(id);
        if (!target || !MayBeHitFirst(control, attacker, *target, request.skipProtected) || IsUntouchable(id))
            continue;
        CVector3 lower;
        CVector3 upper;
        FirstHitBox(*target, lower, upper);
        const CVector3 to = target->GetPosition();
        const std::optional<CMatrix> inverse = MatrixInverse(TargetFrame(to, target->GetModel()->GetDirection()));
        if (!inverse)
            continue;
        // The attacker is brought into the target's frame rather than the box into the world, so
        // the box keeps its sides along the axes and plain comparisons suffice.
        const CVector3 p = InFrame(from, *inverse);
        // A difference of exactly 300 is already too much. The later tests ignore height, so this
        // is the only thing that keeps a player from striking someone on another level.
        if (playerRules && std::abs(from.y - to.y) >= kHeightLimit)
            continue;
        // This gate applies with and without useArea; the area test can only narrow the choice
        // further.
        if (!NearCorner(p, lower, upper) && !Inside(p, lower, upper))
            continue;
        if (request.useArea)
        {
            // Subtracting two transformed points cancels the frame's translation and leaves the
            // facing merely turned, still of length 1. WithinAngle then limits the blow to 60
            // degrees on either side of the facing, measured to the target's position and not to
            // its box.
            const CVector3 d = InFrame(from + facing, *inverse) - p;
            if (!HitTestAttackArea(p, d, kAreaAngle, upper, lower, kFirstHitRadius) || !WithinAngle(facing, from, to))
                continue;
        }
        if (count == 0)
            firstPoint = target->GetModel()->GetPosition();
        ShowHit(control, attacker, *target, true, !playerRules, request.yawOffset, request.strength);
        hits[count++] = static_cast<int32_t>(id);
        // Targets are taken in the order of the id list, not by distance, so when more than ten
        // are in reach the first ten listed are hit. Leaving here also keeps the next write inside
        // the array.
        if (count == kMaxHits)
            break;
    }
    // A skill is sent even with an empty target list, while a plain attack that reaches no one is
    // dropped.
    if (count == 0 && (request.attackWord & kSkillAttackFlag) == 0)
        return false;
    control.PlayHitSound(request.attackWord, firstPoint);
    control.SendAttack(from, own.model->GetDirection() - kHalfPi,
                       {.attackId = request.attackWord,
                        .level = request.level,
                        .grade = request.grade,
                        .chargeLevel = request.chargeLevel},
                       std::span(hits).first(count));
    return true;
}

// A vehicle attacks without the mount check and the height limit, and its hits push siege objects
// as well.
bool CVehicleControl::ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t chargeLevel, uint8_t level,
                                    float yawOffset, float strength, bool useArea, bool skipProtected)
{
    return ResolveControlledAttack(
        m_owner, false, {attackWord, grade, chargeLevel, level, yawOffset, strength, useArea, skipProtected});
}

bool CPlayerControl::ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t chargeLevel, uint8_t level,
                                   float yawOffset, float strength, bool useArea, bool skipProtected)
{
    return ResolveControlledAttack(
        m_owner, true, {attackWord, grade, chargeLevel, level, yawOffset, strength, useArea, skipProtected});
}

// Only shows and sounds further hits; it sends no attack. Its conditions are looser than those of
// the first hit: relation, hidden state and protection are not asked.
void CCharacterControl::ShowFollowUpHits()
{
    const control::Controlled own = control::GetControlled();
    if (!own.creature || !own.model)
        return;
    std::vector<uint32_t> ids;
    GetCreatureMgr().GetCreatureIdList(ids);
    if (ids.size() < 2)
        return;
    TAVCreature& attacker = *own.creature;
    const CVector3 from = attacker.GetPosition();
    const CVector3 facing = Facing(own.model->GetDirection());
    size_t count = 0;
    CVector3 firstPoint;
    for (const uint32_t id : ids)
    {
        TAVCreature* target = GetCreatureMgr().GetCreature(id);
        if (!target || target == &attacker || !target->GetModel() || target->motion.dead)
            continue;
        if (control::GetKind(static_cast<int32_t>(id)) == CreatureKind::Monster &&
            GetAttackability(static_cast<int32_t>(id), true, false) != 2)
            continue;
        const CVector3 to = target->GetPosition();
        // A cheap cut before the matrix work. The actual reach comes from kFollowUpRadius in the
        // area test below.
        if (CVector3{to.x - from.x, 0, to.z - from.z}.Length() > kFollowUpReach)
            continue;
        CVector3 lower = kDefaultBoxLower;
        CVector3 upper = kDefaultBoxUpper;
        const ControlCallbacks& callbacks = GetControlCallbacks();
        // Both callbacks are needed, otherwise the default box stands. The bounds are asked for by
        // id whatever the kind, and are used as they come.
        if (callbacks.GetMonsterBoundsMin && callbacks.GetMonsterBoundsMax)
        {
            callbacks.GetMonsterBoundsMin(&lower, static_cast<int32_t>(id));
            callbacks.GetMonsterBoundsMax(&upper, static_cast<int32_t>(id));
        }
        const std::optional<CMatrix> inverse = MatrixInverse(TargetFrame(to, target->GetModel()->GetDirection()));
        if (!inverse)
            continue;
        const CVector3 p = InFrame(from, *inverse);
        const CVector3 d = InFrame(from + facing, *inverse) - p;
        if (!HitTestAttackArea(p, d, kAreaAngle, upper, lower, kFollowUpRadius) || !WithinAngle(facing, from, to))
            continue;
        if (count == 0)
            firstPoint = to;
        // A strength of 0 cannot make the hit strong, so only remaining enhanced hits can, and
        // each one shown here uses one up.
        ShowHit(*this, attacker, *target, false, true, 0, 0);
        // Each hit sounds from where the first one of this pass landed.
        PlayHitSound(kPlainHitSound, firstPoint);
        if (++count == kMaxHits)
            break;
    }
}

// One attacker and target pair is queued once at a time. A second hit of the pair is dropped even
// if its kind differs, and the first kind is the one that sounds.
void CCharacterControl::AddHitRecord(int32_t attacker, int32_t target, int32_t kind)
{
    const bool queued = std::any_of(m_hitRecords.begin(), m_hitRecords.end(), [&](const HitRecord& record) {
        return record.attacker == attacker && record.target == target;
    });
    if (!queued)
        m_hitRecords.push_back({attacker, target, kind});
}

void CCharacterControl::ShowPendingHits()
{
    // A record has its one pass: shown when the attacker's blow lands in it, dropped either way.
    while (!m_hitRecords.empty())
    {
        // Copied before the pop, which destroys the element. Working from the back means that the
        // newest record is shown first.
        const HitRecord record = m_hitRecords.back();
        m_hitRecords.pop_back();
        TAVCreature* attacker = control::FindCreature(record.attacker);
        if (!attacker || !attacker->GetModel())
            continue;
        if (CSceneLayer::TakeCharacterEventCount(attacker->GetModel(), CharacterEvent::Hit) == 0)
            continue;
        if (TAVCreature* target = control::FindCreature(record.target))
        {
            ShowHitOnCreature(*target, record.kind);
            // Without the own model the hit showed only its strike, and the rest wait for the next frame.
            const TAVCreature* own = GetCreatureMgr().GetControlledCreature();
            if (own && !own->GetModel())
                return;
        }
    }
}

// Shows as much as is available: without an own creature the flinch and the light, without its
// model also the strike, and with both the sparks and the sound too. A target without a model
// shows nothing.
void CCharacterControl::ShowHitOnCreature(TAVCreature& target, int32_t kind, HitFlinch flinch)
{
    CY3DGeneralChrModel* model = target.GetModel();
    if (GetCreatureMgr().GetCreatureCount() < 2 || !model)
        return;
    const auto blend = [] { return static_cast<float>(RandomBelow(6)) * 0.1f + 0.3f; };
    // The default way looks at the target's lower-body action. The other way ignores the action
    // and flinches only once overlay 0 has ended, so a running overlay is not cut short.
    if (flinch == HitFlinch::UnlessItKeepsItsMotion)
    {
        if (!KeepsItsMotion(target.channels.lower))
            Flinch(*model, blend());
    }
    else if (model->IsOverlayMotionEnded(0))
        model->SetOverlayMotion("ATTACKED", 3, std::min(blend(), 0.5f), 0);
    const CVector3 at = target.GetPosition();
    CSceneLayer::SetCharacterLight(model, at + CVector3{0, kQueuedLightHeight, 0}, kHitLight, kHitLightRange,
                                   kHitLightFrames);
    TAVCreature* own = GetCreatureMgr().GetControlledCreature();
    if (!own)
        return;
    // The strike flies from the controlled creature, whichever creature dealt the hit, and ends
    // above the target's position. It takes the plain effect and leaves the count of enhanced hits
    // alone.
    const CVector3 from = own->GetPosition();
    const CVector3 point = at + CVector3{0, kStrikeHeight, 0};
    auto strike = std::make_unique<CEffectScript>();
    strike->Load("attack1.esf", true);
    strike->SetStartPosition(from.x, from.y, from.z);
    strike->SetEndPosition(point.x, point.y, point.z);
    if (own->GetModel())
        strike->SetOwner(own->GetModel(), model);
    CSceneLayer::AddWorldEffect(std::move(strike));
    if (!own->GetModel())
        return;
    CEffectObjectPool::Handle sparks =
        CEffectObjectPool::GetInstance().Take(GetDataPaths().EffectPath, "attack1_particle.eff", true, false);
    sparks->SetLoop(false);
    sparks->SetPosition(point);
    sparks->SetActive(true);
    CSceneLayer::AddEffectObject(std::move(sparks));
    // The queued kind serves as the attack word that selects the sound; only its low 16 bits are
    // passed on.
    PlayHitSound(static_cast<uint16_t>(kind), point);
}

// Answers 0 for no, 1 for an NPC and 2 for yes, judging the kind by the id's high bits. The order
// of the tests matters, because the ranges overlap.
int CCharacterControl::GetAttackability(int32_t id, bool checkPlayers, bool /*ignorePeace*/)
{
    // The peace mode protects with and without `ignorePeace`: the owner is looked up either way, to the same end.
    constexpr int kNo = 0;
    constexpr int kNpc = 1;
    constexpr int kYes = 2;
    const uint32_t bits = static_cast<uint32_t>(id);
    const control::Controlled own = control::GetControlled();
    // Without an own record nobody counts as foreign, so the answer falls to no.
    const auto foreignNation = [&](const CharData& other) {
        return own.record && other.identity.nation != own.record->identity.nation;
    };
    // Ids with bits 31 and 29 set belong to creatures that have an owner. They are negative too,
    // so this must come before the sign test: 0xA0000001 is judged by its owner, while 0x80000001
    // goes on and is simply attackable.
    if ((bits & 0xA0000000u) == 0xA0000000u)
    {
        TAVCreature* creature = control::FindCreature(id);
        const CharData* record = RecordOf(bits);
        if (!creature || !record || !own.creature || !own.record)
            return kNo;
        // A duel with the owner is checked before the peace mode and therefore overrides it; the
        // player branch below keeps the same order.
        if (m_activeDuels.contains(record->ownerId))
            return kYes;
        if (own.record->peaceMode != 0)
            return kNo;
        TAVCreature* owner = control::FindCreature(record->ownerId);
        const CharData* ownerRecord = owner ? RecordOf(owner->GetId()) : nullptr;
        // The own creature's belongings are never attackable, nor are those whose owner cannot be
        // found or shares the own nation.
        return owner && owner != own.creature && ownerRecord && foreignNation(*ownerRecord) ? kYes : kNo;
    }
    if (id < 0)
        return kYes;
    if ((bits & 0x40000000u) != 0)
        return kNpc;
    // With checkPlayers false the answer for a player is no, even during a duel.
    if (!own.creature || !own.record || !checkPlayers)
        return kNo;
    if (m_activeDuels.contains(id))
        return kYes;
    if (own.record->peaceMode != 0)
        return kNo;
    // A player must be present as a creature and have a record; if either is missing the answer is
    // no.
    const CharData* record = control::FindCreature(id) ? RecordOf(bits) : nullptr;
    return record && foreignNation(*record) ? kYes : kNo;
}
