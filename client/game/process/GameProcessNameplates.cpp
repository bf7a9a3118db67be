// The plates over the creatures: names with their marks, hit-point bars, and the boards of stalls, objects and
// townsmen.

#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayPainter.h"
#include "client/game/process/OverlayRules.h"
#include "client/game/process/OverlaySpeech.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"

#include <algorithm>

namespace
{
constexpr int kSummonedNameText = 818;
constexpr int kForeignSummonerText = 472;
// Bit 12, or 4096, of the feature mask: with it set, DrawNameLabel names the summoner even if he
// is of another nation.
constexpr uint32_t kSummonerNationFeature = 1u << 12;
// Alpha, red, green, blue; the leading FF makes both structure colours opaque.
constexpr uint32_t kStructureFoe = 0xFFFF4646;
constexpr uint32_t kStructureWithoutPrototype = 0xFFFF9ACE;

/// A board behind a label: made for the text, made anew when the text changes, then the label over it.
void DrawSignBoard(COverlayPainter& painter, TAVCreature& creature, CGUILabel& label, const std::string& text, int x,
                   int y, std::optional<GUIRect>& room)
{
    // The board is the text plus 44 pixels, set slightly to the right: a width of 100 at x 400
    // gives 329 to 473.
    const int width = TextPixelWidthTable(text);
    const int left = x - width / 2 - 21;
    const int right = x + width / 2 + 23;
    // The label still carries the text of the last drawing, which makes it the record of what the
    // board was made for. The comparison therefore has to come before the label is drawn again.
    if (label.GetText() != text)
        creature.DeleteSignBoard();
    if (!creature.GetSignBoard())
        creature.SetSignBoard(text, 0);
    if (CGUIImageLabel* board = creature.GetSignBoard())
        painter.DrawBoard(*board, {left, y, right, y + 30}, room);
    // The text lies on the board, so the windows leave out the same of both.
    painter.DrawTextLabel(label, text, left, y, right, y + 30, OverlayColour::kWhite, room);
}
} // namespace

// Builds the name and its colour from the creature's record, draws it, and then sets the rank icon
// to its right, the guild mark to its left and the stars above it. Without a label, a record or a
// colour nothing is drawn at all.
void CGameProcess::DrawNameLabel(IDirect3DDevice8* device, TAVCreature& creature, int x, int y)
{
    CGUILabel* label = creature.GetLabel(0);
    CCreatureManager& creatures = GetCreatureMgr();
    const CharData* record = creatures.GetCharDataMgr().GetCharData(creature.GetId());
    if (!label || !record)
        return;
    // May be null, so each use below has a fallback: no shared party or guild, no shared nation,
    // and own level 0.
    const CharData* ownRecord = creatures.GetCharDataMgr().GetOwnRecord();
    const TAVCreature* own = creatures.GetControlledCreature();
    const Relation relation = static_cast<Relation>(GetRelationToOwnCharacter(creature.GetId()));
    const CreatureKind kind = creature.GetKind();
    const bool warTime = CWarState::GetInstance().IsWarTime();

    std::string text = record->name;
    // An owner id of -1 means no owner. If the owner's record is not at hand, the creature keeps
    // its plain name.
    if (kind == CreatureKind::ThirdKind && record->ownerId != -1)
        if (const CharData* owner = creatures.GetCharDataMgr().GetCharData(static_cast<uint32_t>(record->ownerId)))
        {
            // A summoner of the own nation is named; for another nation a general text takes his
            // place, unless the feature bit is set.
            const bool ownSide = (ownRecord && owner->identity.nation == ownRecord->identity.nation) ||
                                 (GetNetworkData().GetFeatureMask() & kSummonerNationFeature) != 0;
            text = FormatTableText(kSummonedNameText, ownSide ? owner->name : TableText(kForeignSummonerText),
                                   record->name);
        }

    std::optional<uint32_t> colour;
    if (kind == CreatureKind::Monster)
    {
        // The low 16 bits of the id select the prototype: 0x12340065 looks up 0x65, which is 101.
        const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(creature.GetId() & 0xFFFF);
        const int ownLevel = ownRecord ? ownRecord->vitals.level : 0;
        // The level difference is the monster's minus the player's: 30 against 25 gives 5. An
        // unknown prototype is passed on as an empty kind.
        colour = MonsterNameColour(relation, monster ? std::optional(static_cast<int>(monster->kind)) : std::nullopt,
                                   record->vitals.level - ownLevel);
    }
    else if (kind == CreatureKind::StructureMonster)
    {
        const bool known = CMonsterMgr::GetInstance().GetMonsterInfo(creature.GetId() & 0xFFFF) != nullptr;
        // Whether the prototype is known matters for hostile structures alone; the others are grey
        // either way.
        colour = relation != Relation::Hostile ? OverlayColour::kGrey
                 : known                       ? kStructureFoe
                                               : kStructureWithoutPrototype;
    }
    else
    {
        // Party 0 means no party, so two players without one do not count as companions.
        const bool sameParty =
            ownRecord && ownRecord->standing.partyId != 0 && ownRecord->standing.partyId == record->standing.partyId;
        const bool sameGuild =
            ownRecord && record->standing.guildId > 0 && ownRecord->standing.guildId == record->standing.guildId;
        colour =
            PlayerNameColour({.relation = relation,
                              .sameParty = sameParty,
                              .sameGuild = sameGuild,
                              .warTime = warTime,
                              .anyMercenary = creature.marks.mercenary != 0 || (own && own->marks.mercenary != 0)});
    }
    // No colour means no name, and the icon, the guild mark and the stars go with it.
    if (!colour)
        return;

    const int width = TextPixelWidthTable(text);
    const int left = x - width / 2 - 3;
    const int right = x + width / 2 + 3;
    m_overlayPainter.DrawTextLabel(*label, text, left, y, right, y + 30, *colour, m_overlayRoom);

    // The guild is looked up under the id without its pending mark, while the colour above
    // compared the ids as they are stored.
    const uint32_t guild = StripGuildPending(static_cast<int32_t>(record->standing.guildId));
    const CGuildRecord* guildRecord = guild != 0 ? GetGuildTable().FindGuild(static_cast<int32_t>(guild)) : nullptr;
    // The guild's nation decides the icon group. Without a guild record the player's own nation
    // does: nation 1 gives group 2, any other gives group 1.
    const int iconGroup = guildRecord ? guildRecord->wire.head.nation : record->identity.nation == 1 ? 2 : 1;
    if (const auto icon = RankIcon(iconGroup, RankTier(record->standing.fame)))
    {
        // The sprites in art are shared by all plates, so the position has to be set right before
        // each drawing.
        art.rankingIcons[*icon].x = right;
        art.rankingIcons[*icon].y = y + 8;
        m_overlayPainter.DrawMark(device, art.rankingIcons[*icon], m_overlayRoom);
    }

    if (const CSpriteRecord* mark = guild != 0 ? GetGuildTable().GetGuildMark(static_cast<int32_t>(guild)) : nullptr)
    {
        const bool mercenary = creature.marks.mercenary == 1;
        // A mercenary shows the guild mark in war time alone, and then with the mercenary sprite 9
        // pixels further left and 3 higher.
        if (!mercenary || warTime)
        {
            if (mercenary)
            {
                art.mercenarySprite.x = x - width / 2 - 32;
                art.mercenarySprite.y = y + 5;
                m_overlayPainter.DrawMark(device, art.mercenarySprite, m_overlayRoom);
            }
            // A copy, because the mark belongs to the guild table and just this plate's position
            // is to change.
            CSpriteRecord placed = *mark;
            placed.x = x - width / 2 - 23;
            placed.y = y + 8;
            m_overlayPainter.DrawMark(device, placed, m_overlayRoom);
        }
    }

    const int stars = creature.marks.starCount;
    for (int i = 0; i < stars; ++i)
    {
        // Centres the row in steps of 16: three stars start at x - 24, x - 8 and x + 8.
        art.starSprite.x = x + 16 * i - 8 * stars;
        art.starSprite.y = y - 15;
        m_overlayPainter.DrawMark(device, art.starSprite, m_overlayRoom);
    }
}

// Draws the bar below the name's position and reserves its room on the screen if it was really
// drawn.
void CGameProcess::DrawHPBar(IDirect3DDevice8* device, const CharData& record, int x, int y, uint32_t fill,
                             uint32_t back)
{
    // An empty result means there is no bar to draw for these hit points.
    const auto width = HitPointFill(record.vitals.hitPoints, record.vitals.maxHitPoints);
    if (!width)
        return;
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const int screenHeight = BaseGraphicsLayer::GetScreenHeight();
    // The frame covers 82 by 8 pixels; a bar wholly outside the screen is skipped before any
    // drawing.
    if (x + 41 < 0 || x - 41 >= screenWidth || y + 37 < 0 || y + 29 >= screenHeight)
        return;
    // The filled rectangles are cut to the screen: at x 20 the left edge would be -14 and becomes
    // 0.
    const auto clipX = [&](int value) { return std::clamp(value, 0, screenWidth); };
    const auto clipY = [&](int value) { return std::clamp(value, 0, screenHeight); };
    art.nameplateBar.x = x - 41;
    art.nameplateBar.y = y + 29;
    const GUIRect bar{x - 41, y + 29, x + 41, y + 37};
    if (m_overlayPainter.DrawUncovered(device, bar, [&] {
            // Background, then the fill from the same left edge, then the frame sprite over both.
            // Another order would hide the fill or paint over the frame.
            DrawFilledRect(device, clipX(x - 34), clipY(y + 30), clipX(x + 34), clipY(y + 34), back, 255);
            DrawFilledRect(device, clipX(x - 34), clipY(y + 30), clipX(x - 34 + *width), clipY(y + 34), fill, 255);
            art.nameplateBar.DrawScaled(device);
        }))
        TakeOverlayRoom(bar);
}

void CGameProcess::DrawStallBoard(IDirect3DDevice8* /*device*/, TAVCreature& creature, const std::string& text, int x,
                                  int y)
{
    // Not the name's label: sharing one, the two texts would take turns and make the board anew every frame.
    if (CGUILabel* label = creature.GetLabel(1))
        DrawSignBoard(m_overlayPainter, creature, *label, text, x, y, m_overlayRoom);
}

// Uses the same label and the same sign board of the creature as DrawStallBoard. Drawing both with
// different texts on one creature would make the board anew each time.
void CGameProcess::DrawObjectBoard(IDirect3DDevice8* /*device*/, TAVCreature& creature, const std::string& text, int x,
                                   int y)
{
    if (CGUILabel* label = creature.GetLabel(1))
        DrawSignBoard(m_overlayPainter, creature, *label, text, x, y, m_overlayRoom);
}

void CGameProcess::DrawNPCLabel(IDirect3DDevice8* /*device*/, TAVCreature& creature, int x, int y, uint32_t colour)
{
    const std::string& name = creature.GetName();
    CGUILabel* first = creature.GetLabel(1);
    CGUILabel* second = creature.GetLabel(2);
    // Both labels are required, even for a name of one line.
    if (!first || !second)
        return;
    // Only the first backslash breaks the name; the second line keeps the rest.
    const size_t cut = FindLineBreak(name, 0);
    // A cut at the end of the name means there is no backslash. "Smith\Old\Town" becomes "Smith"
    // and "Old\Town".
    const std::vector<std::string> lines =
        cut == name.size() ? std::vector<std::string>{name} : std::vector{name.substr(0, cut), name.substr(cut + 1)};
    // The wider line sets the width of the board, so both lines fit.
    const int width = lines.size() == 2 ? std::max(TextPixelWidthTable(lines[0]), TextPixelWidthTable(lines[1]))
                                        : TextPixelWidthTable(name);
    const int left = x - width / 2 - 21;
    const int right = x + width / 2 + 23;
    // The second line starts 18 pixels below the first and is 30 high, which makes 48.
    const int bottom = y + (lines.size() == 2 ? 48 : 30);
    // Made once and kept: unlike DrawSignBoard, this does not compare the text, so a changed name
    // would not renew the board.
    if (!creature.GetSignBoard())
        creature.SetSignBoard(name, 0);
    if (CGUIImageLabel* board = creature.GetSignBoard())
        m_overlayPainter.DrawBoard(*board, {left, y, right, bottom}, m_overlayRoom);
    m_overlayPainter.DrawTextLabel(*first, lines[0], left, y, right, y + 30, colour, m_overlayRoom);
    if (lines.size() == 2)
        m_overlayPainter.DrawTextLabel(*second, lines[1], left, y + 18, right, y + 48, colour, m_overlayRoom);
}
