// What the world draws over its characters, by the kind of each: the frame's order, and the overlays of players,
// foes and castle objects.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/process/CharacterOverlay.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayRules.h"
#include "client/game/process/OverlaySpeech.h"
#include "client/game/process/PickRules.h"
#include "client/game/process/PlatePlacement.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "common/base/GameTimers.h"

#include <algorithm>
#include <array>

namespace
{
// Measured on the ground plane, in world units, from the player's own character.
constexpr float kCastleObjectRange = 3200.0f;
// Only these kinds are tested against the range; other siege objects are queued at any distance.
constexpr uint32_t kFarCastleObjects[] = {kCampKind, kMiningCampKind, kCampShopKind, kFirstWorldWeaponKind,
                                          kSecondWorldWeaponKind};
constexpr int kForeignNationStallText = 4411;
constexpr int kForeignStallText = 4412;

bool InList(auto value, const auto& list)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// A war statue of the account's own side shows as an NPC.
bool IsOwnSideStatue(const MonsterProtoType* monster)
{
    if (monster == nullptr)
        return false;
    const int32_t nation = GetGameData().account.nationChoice;
    // The two sides are numbered differently: a monster's nation 1 belongs to the account's choice
    // 0, and nation 2 to choice 1. A statue of any other nation is nobody's own.
    return (monster->nation == 1 && nation == 0) || (monster->nation == 2 && nation == 1);
}

// Collects from the siege state, the guild table and the owner's record what ObjectLabelText needs
// to word the board. A failed lookup leaves its field at the default, and the label is still
// built.
ObjectLabelInput ObjectLabelOf(const TAVCreature& creature, const CharData& record)
{
    const CreatureSiege& siege = creature.siege;
    ObjectLabelInput input{.kind = siege.kindCode, .subState = siege.subStage};
    const uint16_t prototype = ObjectPrototypeId(siege.kindCode, siege.upgradeStep, siege.stage, siege.subStage);
    if (const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(prototype))
        input.prototypeName = std::string(monster->name.View());
    // The id can carry a pending mark, which has to come off before the test against 0 and the
    // lookup. A guild that the table does not know still counts as a guild, with its name left
    // empty.
    const uint32_t guild = StripGuildPending(static_cast<int32_t>(record.standing.guildId));
    input.hasGuild = guild != 0;
    if (const CGuildRecord* found = GetGuildTable().FindGuild(static_cast<int32_t>(guild)))
        input.guildName = std::string(found->wire.head.name.View());
    // The camp lists keep no names, so a camp is known by its number only.
    input.hasCamp = siege.homeId != 0;
    CCreatureManager& creatures = GetCreatureMgr();
    // The owner counts as existing only when both the creature and its record are found, so
    // ownerExists always comes with a name taken from a record.
    if (creatures.GetCreature(siege.ownerId) != nullptr)
        if (const CharData* owner = creatures.GetCharDataMgr().GetCharData(siege.ownerId))
        {
            input.ownerExists = true;
            input.ownerName = owner->name;
        }
    return input;
}

/// The option bit of a relation: party members bit 0, else bits 3, 2 and 1 for relations 0, 1 and 2.
int OptionBitOf(Relation relation, bool partyMember)
{
    // Party membership goes before the relation. With the options at 9, which is 8 + 1, foes and
    // party members pass, while a friendly character outside the party gives 2 and is held back.
    if (partyMember)
        return 1;
    switch (relation)
    {
    case Relation::Hostile:
        return 8;
    case Relation::Neutral:
        return 4;
    default:
        return 2;
    }
}

bool IsMarked(const WorldTargets& targets, uint32_t id)
{
    // A negative target means none and is ruled out before the cast, which would turn -1 into
    // 0xFFFFFFFF, a value that an id could equal.
    const auto is = [&](int32_t target) { return target >= 0 && static_cast<uint32_t>(target) == id; };
    return is(targets.hover) || is(targets.attack) || is(targets.skill);
}
} // namespace

// Runs the frame in two steps: QueueCharacterOverlays picks the creatures and their blocks, then
// DrawQueuedOverlays lays these out and draws. Both read marks that the last drawing left on each
// creature, and the drawing renews them. Without the own creature and its record nothing is drawn,
// since range and nation are judged against them.
void CGameProcess::RenderCharacterOverlays(IDirect3DDevice8* device)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* own = creatures.GetCreature(ownId);
    const CharData* ownRecord = creatures.GetCharDataMgr().GetCharData(ownId);
    if (!own || !ownRecord)
        return;

    // Cleared once per frame and not per pass, so a measuring pass and the drawing after it share
    // one frame of the painter.
    m_numberPlaces.Clear();
    m_overlayPainter.BeginFrame();
    const CVector3 ownPosition = own->GetPosition();
    // Only this first call counts the speech balloons down; the second one below would take the
    // same ticks off again.
    QueueCharacterOverlays(ownPosition, true);
    // The layout weighs what each creature's labels covered when last drawn, which a creature that comes into view has
    // not been yet: its labels are placed once without being drawn, so that its first frame is laid out as the next.
    if (std::ranges::any_of(m_overlayQueue,
                            [](const QueuedOverlay& queued) { return !queued.creature->marks.overlaysPlaced; }))
    {
        // The measuring pass runs the whole drawing path and so fills in the rooms and lifts of
        // the queued creatures. The queue is then built anew, because shifts and blocks are worked
        // out from those values. The pass also sets overlaysPlaced on each queued creature, so it
        // is not repeated for them in the next frame while that flag stands.
        m_overlayPainter.SetMeasuring(true);
        DrawQueuedOverlays(device, *ownRecord);
        m_overlayPainter.SetMeasuring(false);
        QueueCharacterOverlays(ownPosition, false);
    }
    DrawQueuedOverlays(device, *ownRecord);
}

// Fills m_overlayQueue and m_overlayBlocks in step: entry i of both belongs to the same creature,
// and DrawQueuedOverlays relies on it. The queue holds plain pointers to creatures and records, so
// it must be rebuilt before each use and not kept across frames.
void CGameProcess::QueueCharacterOverlays(const CVector3& ownPosition, bool countDown)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    CCharDataManager& records = creatures.GetCharDataMgr();
    std::vector<uint32_t>& ids = m_overlayIds;
    creatures.GetCreatureIdList(ids);
    m_overlayQueue.clear();
    m_overlayBlocks.clear();
    // The list is walked from its end, and the queue is drawn from its start, so the creatures
    // that come first in the list are drawn last, over the others.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    {
        TAVCreature* creature = creatures.GetCreature(*id);
        if (!creature)
            continue;
        const CCreatureEffect* effect = creature->GetEffect();
        // The player's own character keeps its overlay while hidden; other hidden creatures lose
        // theirs. A creature with onBoard set is left out in either case.
        if ((*id != ownId && effect && effect->IsEnchantSet(StatusEffect::Hidden)) || creature->marks.onBoard)
            continue;
        float& balloon = creature->marks.balloonTime;
        // Counted before the visibility test, so the words of a creature out of view run out as
        // well. The floor matters because the drawing tests for exactly 0: with 5 left and 3
        // ticks, 5 - 6 is raised to 0.
        if (balloon != 0 && countDown)
            balloon = std::max(0.0f, balloon - 2 * GetTimerTicks(GameTimer::World));
        if (!creature->marks.visible)
            continue;
        const auto anchor = OverlayAnchorOf(*creature);
        if (!anchor)
            continue;
        CharData* record = records.GetCharData(*id);
        if (!record)
            continue;
        if (creature->GetKind() == CreatureKind::SiegeObject &&
            InList(uint32_t{creature->siege.kindCode}, kFarCastleObjects))
        {
            const float dx = creature->GetPosition().x - ownPosition.x;
            const float dz = creature->GetPosition().z - ownPosition.z;
            // Squares are compared, which saves the root. At dx 2000 and dz 2500 the sum is
            // 10,250,000, above 3200 squared, 10,240,000, so the object is left out. Height does
            // not count.
            if (dx * dx + dz * dz > kCastleObjectRange * kCastleObjectRange)
                continue;
        }
        // The plate is kept whole on the screen while the creature stands on it, where it lay last frame.
        const auto& plate = creature->marks.plateRoom;
        // Stays 0 for a creature whose plate was not drawn last time, as there is no extent to
        // keep on the screen.
        int shift = 0;
        if (plate)
        {
            // The plate is stored as left, top, right, bottom from its label point, so adding the
            // new anchor moves last frame's extent to where the creature is now. With the anchor
            // at 100 and a left of -120, the plate would begin at -20, off the screen.
            const int left = anchor->x + (*plate)[0];
            const int right = anchor->x + (*plate)[2];
            shift = OnScreenShift(anchor->x, static_cast<int>(anchor->screen.x), left, right);
            // The windows are considered only for a plate that was shifted or already lies wholly
            // on the screen. One that hangs over the edge without a shift is left as it is. The
            // vertical extent uses the lift of the last drawing, since this frame's layout has not
            // run yet.
            if (shift != 0 || (left >= 0 && right <= BaseGraphicsLayer::GetScreenWidth()))
                shift = ClearOfTopWindows(m_overlayPainter.TopWindows(), shift, left,
                                          anchor->y + creature->marks.overlayLift + (*plate)[1], right,
                                          anchor->y + creature->marks.overlayLift + (*plate)[3]);
        }
        creature->marks.overlayShift = shift;
        // Must be pushed together with the block below. A skip between the two would pair every
        // later creature with another's block.
        m_overlayQueue.push_back({creature, record, *anchor, FigureBoxOf(*creature)});
        m_overlayBlocks.push_back(OverlayBlockOf(*creature, *anchor, shift));
    }
}

// Works in three steps: the layout sets each block's lift, the places of all damage numbers are
// gathered, and only then are the creatures drawn one by one. The measuring pass takes the same
// path, so the marks written here hold for both.
void CGameProcess::DrawQueuedOverlays(IDirect3DDevice8* device, const CharData& ownRecord)
{
    const CGameData& data = GetGameData();
    const int options = static_cast<int>(data.GetOptions().overlays);
    // Each overlay is drawn where the layout puts it, and what it covers there weighs in the next frame's layout.
    LayOutOverlays(m_overlayBlocks, m_overlayOrder, m_overlayTaken);
    // Where each creature's numbers show this frame, over the place that the layout gives its labels; the labels of
    // the others leave those places.
    m_numberRects.clear();
    // Gathered for the whole queue before anything is drawn, because a label drawn early must also
    // leave the numbers of creatures that come later in the queue.
    for (size_t i = 0; i < m_overlayQueue.size(); ++i)
        if (const CDamageNumber* numbers = m_overlayQueue[i].creature->GetDamageNumbers())
        {
            const OverlayBlock& block = m_overlayBlocks[i];
            // The layout leaves the label rectangle where it was and gives the lift apart, so the
            // lift is added here: a top of 100 with a lift of -20 shows at 80. Without labels the
            // numbers start from the lifted anchor alone.
            const int y = m_overlayQueue[i].anchor.y + block.lift;
            const std::optional<GUIRect> shown =
                block.labels ? std::optional(GUIRect{block.labels->left, block.labels->top + block.lift,
                                                     block.labels->right, block.labels->bottom + block.lift})
                             : std::nullopt;
            numbers->ForEachPlace(data.display.interfaceHidden, static_cast<float>(m_overlayQueue[i].anchor.x),
                                  static_cast<float>(NumbersStart(shown, y)), 0,
                                  [&](int left, int top, int right, int bottom) {
                                      m_numberRects.push_back({i, {left, top, right, bottom}});
                                  });
        }
    for (size_t i = 0; i < m_overlayQueue.size(); ++i)
    {
        TAVCreature& creature = *m_overlayQueue[i].creature;
        const uint32_t id = creature.GetId();
        const int lift = m_overlayBlocks[i].lift;
        const OverlayAnchor& anchor = m_overlayQueue[i].anchor;
        // Kept on the creature for the next queueing, which needs it to know at what height the
        // plate lay.
        creature.marks.overlayLift = lift;
        const GUIPoint point = PlacedLabelPoint(creature, anchor);
        m_overlayPainter.ClearFiguresInFront();
        // A smaller screen depth is nearer to the viewer. The strict comparison also keeps the
        // creature's own figure out of the list, as its depth equals itself.
        for (const QueuedOverlay& other : m_overlayQueue)
            if (other.figure && other.anchor.screen.z < anchor.screen.z)
                m_overlayPainter.AddFigureInFront(*other.figure);
        m_overlayPainter.ClearOthersNumbers();
        // Entries carry the queue index of their owner, so a creature's labels give way to the
        // numbers of the others but not to its own.
        for (const auto& [owner, rect] : m_numberRects)
            if (owner != i)
                m_overlayPainter.AddOthersNumber(rect);

        const CreatureKind kind = creature.GetKind();
        // The low 16 bits of a monster's id name its prototype: 0x00120034 looks up 0x34. For
        // other kinds the pointer stays null, and so do the tests that need it.
        const MonsterProtoType* monster =
            IsMonsterKind(kind) ? CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF) : nullptr;
        // Holds references to the creature and both records, so it must not outlive this turn of
        // the loop.
        CharacterOverlay overlay{.creature = creature,
                                 .record = *m_overlayQueue[i].record,
                                 .ownRecord = ownRecord,
                                 .relation = static_cast<Relation>(GetRelationToOwnCharacter(id)),
                                 .x = point.x,
                                 .y = point.y,
                                 .anchorX = anchor.x,
                                 .screen = anchor.screen};
        overlay.optionAllows = (options & OptionBitOf(overlay.relation, data.status.IsInParty(id))) != 0;

        OverlayKind chosen;
        // The order of the tests decides. An own-side statue is taken as an NPC before its
        // relation is looked at, and a landmark is drawn as a foe whatever its relation. What is
        // left goes by relation alone, including a structure without a prototype.
        if (kind == CreatureKind::Npc || (kind == CreatureKind::StructureMonster && IsOwnSideStatue(monster)))
            chosen = OverlayKind::Npc;
        else if (kind == CreatureKind::SiegeObject)
            chosen = OverlayKind::Object;
        else if (kind == CreatureKind::Monster && monster && monster->kind == MonsterKind::Landmark)
            chosen = OverlayKind::Hostile;
        else
            chosen = overlay.relation == Relation::Hostile ? OverlayKind::Hostile : OverlayKind::Player;
        overlay.visibleName = IsNameVisible(chosen, data.display.nameMode, IsMarked(targets, id));

        // Emptied before each creature, since the drawing calls only add to them; otherwise this
        // creature would be credited with the labels of the one before.
        m_overlayRoom.reset();
        m_wordsRoom.reset();
        switch (chosen)
        {
        case OverlayKind::Player:
            DrawPlayerOverlay(device, overlay);
            break;
        case OverlayKind::Hostile:
            DrawHostileOverlay(device, overlay);
            break;
        case OverlayKind::Object:
            DrawObjectOverlay(device, overlay);
            break;
        case OverlayKind::Npc:
            DrawNPCOverlay(device, overlay);
            break;
        }
        // Stored from the label point, so the extent follows a creature that moves. A rectangle
        // from 350, 260 to 450, 300 around the point 400, 300 becomes -50, -40, 50, 0.
        const auto fromPoint = [&](const GUIRect& rect) {
            return std::array{rect.left - overlay.x, rect.top - overlay.y, rect.right - overlay.x,
                              rect.bottom - overlay.y};
        };
        // Taken before the words are added below: the plate alone decides the sideways shift,
        // while overlayRoom covers plate and words together. When nothing was drawn both are left
        // empty, not at their old values.
        creature.marks.plateRoom.reset();
        if (m_overlayRoom)
            creature.marks.plateRoom = fromPoint(*m_overlayRoom);
        if (m_wordsRoom)
            AddRoom(m_overlayRoom, *m_wordsRoom);
        creature.marks.overlayRoom.reset();
        if (m_overlayRoom)
            creature.marks.overlayRoom = fromPoint(*m_overlayRoom);
        creature.marks.overlaysPlaced = true;
    }
    // The lists of the last creature would otherwise stay set in the painter for whatever it draws
    // next.
    m_overlayPainter.ClearFiguresInFront();
    m_overlayPainter.ClearOthersNumbers();
}

// Drawing code reports here what it has covered. DrawQueuedOverlays empties the room before a
// creature's overlay and reads it afterwards, so calls outside that span are not kept.
void CGameProcess::TakeOverlayRoom(const GUIRect& rect)
{
    AddRoom(m_overlayRoom, rect);
}

// Draws name and bar, then the stall board, then the words, each under its own condition: a stall
// or a balloon shows even where the options or the name mode hide the plate.
void CGameProcess::DrawPlayerOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    const CharData& record = overlay.record;
    const int x = overlay.x;
    const int y = overlay.y;
    if (!GetGameData().display.interfaceHidden && !creature.motion.dead)
    {
        const CCreatureEffect* effect = creature.GetEffect();
        const bool concealed = effect && effect->IsEnchantSet(StatusEffect::Concealed);
        // A concealed player keeps the plate for viewers of the same nation and loses it for the
        // others.
        if (overlay.optionAllows && (!concealed || record.identity.nation == overlay.ownRecord.identity.nation) &&
            overlay.visibleName)
        {
            DrawNameLabel(device, creature, x, y);
            // The bar depends on the level of the viewing account, not on the player who is drawn.
            if (GetNetworkData().account.userLevel > 1)
                DrawHPBar(device, record, x, y, BarColour::kPlayerFill, BarColour::kBack);
        }
        if (!record.stallTitle.empty())
        {
            // A stall of the other nation shows what kind of stall it is, not its title.
            const std::string& title = record.identity.nation == overlay.ownRecord.identity.nation ? record.stallTitle
                                       : record.identity.nation == 1 ? TableText(kForeignNationStallText)
                                                                     : TableText(kForeignStallText);
            DrawStallBoard(device, creature, title, x, y - kStallBoardRise);
        }
        // After the plate, so that the words can stand clear above it.
        if (creature.marks.balloonTime != 0)
            DrawWords(m_overlayPainter, creature, record.speech, overlay.anchorX, y, m_overlayRoom, m_wordsRoom);
    }
    // Reached for dead players and with the interface hidden too, so both facts are left to
    // DrawDamageNumbers.
    DrawDamageNumbers(device, creature, overlay, false);
}

// Serves landmarks as well as foes, so the relation is not taken for granted and is handed on to
// the numbers. Death, concealment or a hidden interface takes away name and bar but still leads to
// the numbers.
void CGameProcess::DrawHostileOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    const bool hostile = overlay.relation == Relation::Hostile;
    const CCreatureEffect* effect = creature.GetEffect();
    if (GetGameData().display.interfaceHidden || creature.motion.dead ||
        (effect && effect->IsEnchantSet(StatusEffect::Concealed)))
        return DrawDamageNumbers(device, creature, overlay, hostile);
    const CCharacterControl* control = FindCharacterControl();
    // Duel flags are asked for players only, and only where a character control exists; otherwise
    // the creature counts as unmarked.
    const bool markedPlayer = control != nullptr && creature.GetKind() == CreatureKind::Player &&
                              control->GetDuelFlags(static_cast<int32_t>(creature.GetId())) != 0;
    const int options = static_cast<int>(GetGameData().GetOptions().overlays);
    // Name and bar appear together. A creature with hit points keeps both even when the name mode
    // would hide its name.
    if (HostileOverlayShowsName(options, markedPlayer, overlay.relation) &&
        (overlay.visibleName || overlay.record.vitals.maxHitPoints != 0))
    {
        DrawNameLabel(device, creature, overlay.x, overlay.y);
        DrawHPBar(device, overlay.record, overlay.x, overlay.y, BarColour::kHostileFill, BarColour::kBack);
    }
    DrawDamageNumbers(device, creature, overlay, hostile);
}

// Shows either the board or the spoken words, never both, and adds the bar apart from that choice.
// The option bits are not consulted here; visibleName decides over board and bar.
void CGameProcess::DrawObjectOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    const int x = overlay.x;
    const int y = overlay.y;
    if (!GetGameData().display.interfaceHidden)
    {
        const CreatureSiege& siege = creature.siege;
        // An object with kind 0 and no balloon falls through both branches and shows no text.
        if (creature.marks.balloonTime == 0 && siege.kindCode != 0)
        {
            if (const auto text = ObjectLabelText(ObjectLabelOf(creature, overlay.record)); text && overlay.visibleName)
                DrawObjectBoard(device, creature, *text, x, y - kObjectBoardRise);
        }
        else if (creature.marks.balloonTime != 0)
        {
            CNativeEdit& edit = CNativeEdit::GetInstance();
            constexpr UINT kBalloonFormat = DT_CENTER | DT_WORDBREAK;
            // The text is drawn twice, in black one pixel right and down and then in white on top,
            // which gives it a shadow. The covered box runs to x + 151 and y + 31 so that it takes
            // in the shadow's extra pixel.
            const bool drawn = m_overlayPainter.DrawUncovered(device, {x - 150, y - 30, x + 151, y + 31}, [&] {
                edit.DrawTexture(overlay.record.speech, RECT{x - 150 + 1, y - 30 + 1, x + 150 + 1, y + 30 + 1},
                                 kBalloonFormat, 0xFF000000);
                edit.DrawTexture(overlay.record.speech, RECT{x - 150, y - 30, x + 150, y + 30}, kBalloonFormat,
                                 OverlayColour::kWhite);
            });
            // Reports the width of the text, not of the box: 120 pixels give a half of 60, and a
            // text wider than the box is capped at 150. Nothing is reported when the painter did
            // not draw the words.
            const int half = std::min(TextPixelWidthTable(overlay.record.speech), 300) / 2;
            if (drawn)
                TakeOverlayRoom({x - half, y - 30, x + half + 1, y + 31});
        }
        // These kinds never show a bar, whatever their hit points; for the rest the bar shows with
        // the name.
        constexpr uint16_t kBarlessObjects[] = {kCastleGateKind, kCastleObjectKind};
        if (overlay.visibleName && !InList(siege.kindCode, kBarlessObjects))
            DrawHPBar(device, overlay.record, x, y, BarColour::kPlayerFill, BarColour::kBack);
    }
    DrawDamageNumbers(device, creature, overlay, overlay.relation == Relation::Hostile);
}
