// What the world draws over its characters: names, rank icons, hit-point bars, speech, stall boards and numbers.

#include "client/core/CharacterQuestions.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayRules.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "common/base/GameTimers.h"

#include <algorithm>

namespace
{
constexpr float kLabelHeight = 150.0f;
constexpr uint8_t kHiddenEffect = 25;
constexpr uint8_t kConcealedEffect = 11;
constexpr float kCastleObjectRange = 3200.0f;
constexpr uint32_t kFarCastleObjects[] = {5379, 5758, 5812, 5866, 5920};

constexpr uint32_t kPlayerFill = 0xFFFFFF55;
constexpr uint32_t kHostileFill = 0xFF2AE955;
constexpr uint32_t kBarBack = 0xFF302D65;
constexpr int kSpeechWidth = 300;
constexpr int kSpeechLineStep = 28;

/// The option bit of a relation: party members bit 0, else bits 3, 2 and 1 for relations 0, 1 and 2.
int OptionBitOf(Relation relation, bool partyMember)
{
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

struct Anchor
{
    int x = 0;
    int y = 0;
    CVector3 screen{};
};

/// The point over the creature where its overlays hang; nothing when the creature or that point is not in front.
std::optional<Anchor> AnchorOf(TAVCreature& creature)
{
    CVector3 centre;
    if (!BaseGraphicsLayer::ProjectToScreen(creature.GetCenterPosition(), centre) || centre.z < 0 || centre.z > 1)
        return std::nullopt;
    CVector3 top;
    const CVector3 position = creature.GetPosition();
    if (!BaseGraphicsLayer::ProjectToScreen({position.x, position.y + kLabelHeight, position.z}, top) || top.z < 0 ||
        top.z > 1)
        return std::nullopt;
    return Anchor{static_cast<int>(top.x), static_cast<int>(top.y), centre};
}

void DrawTextLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom, uint32_t colour)
{
    label.SetText(text);
    label.SetTextColor(colour);
    label.SetMargins(left, top, right, bottom);
    const GUIRect placed = label.SetAlign(GUIAlign::Centre);
    label.SetWidth(placed.right - placed.left);
    label.SetHeight(placed.bottom - placed.top);
    label.Show(true);
    label.Render(label.GetX(), label.GetY());
}

/// What a creature says, wrapped at 300 pixels and cut into at most three lines at its backslashes, over the anchor.
void DrawSpeech(TAVCreature& creature, const std::string& speech, int x, int y)
{
    constexpr size_t kLines = 3;
    for (size_t i = 1; i <= kLines; ++i)
        if (CGUILabel* label = creature.GetLabel(i))
            label->SetText("");
    // TODO(L): for language 2 the lines are cut on the wide-character form.
    const std::string wrapped = WrapText(speech, kSpeechWidth);
    size_t start = 0;
    for (size_t i = 0; i < kLines && start <= wrapped.size(); ++i)
    {
        const size_t end = std::min(wrapped.find('\\', start), wrapped.size());
        if (CGUILabel* label = creature.GetLabel(i + 1))
            DrawTextLabel(*label, wrapped.substr(start, end - start), x - kSpeechWidth / 2,
                          y - 50 + kSpeechLineStep * static_cast<int>(i), x + kSpeechWidth / 2, y,
                          OverlayColour::kWhite);
        if (end == wrapped.size())
            break;
        start = end + 1;
    }
}

bool IsMarked(const WorldTargets& targets, uint32_t id)
{
    const auto is = [&](int32_t target) { return target >= 0 && static_cast<uint32_t>(target) == id; };
    return is(targets.hover) || is(targets.attack) || is(targets.skill);
}
} // namespace

void CGameProcess::RenderCharacterOverlays(IDirect3DDevice8* device)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* own = creatures.GetCreature(ownId);
    CCharDataManager& records = creatures.GetCharDataMgr();
    const CharData* ownRecord = records.GetCharData(ownId);
    if (!own || !ownRecord)
        return;
    const CGameData& data = GetGameData();
    const CVector3 ownPosition = own->GetPosition();

    std::vector<uint32_t> ids;
    creatures.GetCreatureIdList(ids);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    {
        TAVCreature* creature = creatures.GetCreature(*id);
        if (!creature)
            continue;
        const CCreatureEffect* effect = creature->GetEffect();
        if ((*id != ownId && effect && effect->IsEnchantSet(kHiddenEffect)) || creature->marks.onBoard)
            continue;
        float& balloon = creature->marks.balloonTime;
        if (balloon != 0)
            balloon = std::max(0.0f, balloon - 2 * GetTimerTicks(GameTimer::World));
        if (!creature->marks.visible)
            continue;
        const auto anchor = AnchorOf(*creature);
        if (!anchor)
            continue;
        CharData* record = records.GetCharData(*id);
        if (!record)
            continue;

        const Relation relation = static_cast<Relation>(GetRelationToOwnCharacter(*id));
        const bool picked = IsMarked(targets, *id);
        const bool party = data.status.IsInParty(*id);
        const int options = static_cast<int>(data.GetOptions().overlays);
        const int mode = data.display.nameMode;
        const bool hidden = data.display.interfaceHidden;
        const bool dead = creature->motion.dead;
        const CreatureKind kind = creature->GetKind();
        const MonsterProtoType* monster =
            IsMonsterKind(kind) ? CMonsterMgr::GetInstance().GetMonsterInfo(*id & 0xFFFF) : nullptr;

        OverlayKind overlay;
        if (kind == CreatureKind::Npc)
            overlay = OverlayKind::Npc;
        else if (kind == CreatureKind::SiegeObject)
        {
            const uint32_t objectKind = creature->siege.kindCode;
            const float dx = creature->GetPosition().x - ownPosition.x;
            const float dz = creature->GetPosition().z - ownPosition.z;
            if (std::find(std::begin(kFarCastleObjects), std::end(kFarCastleObjects), objectKind) !=
                    std::end(kFarCastleObjects) &&
                dx * dx + dz * dz > kCastleObjectRange * kCastleObjectRange)
                continue;
            overlay = OverlayKind::Object;
        }
        else if (kind == CreatureKind::Monster && monster && monster->kind == MonsterKind::Landmark)
            overlay = OverlayKind::Hostile;
        else
            overlay = relation == Relation::Hostile ? OverlayKind::Hostile : OverlayKind::Player;

        const bool visibleName = IsNameVisible(overlay, mode, picked);
        const bool optionAllows = (options & OptionBitOf(relation, party)) != 0;
        const int x = anchor->x;
        const int y = anchor->y;
        switch (overlay)
        {
        case OverlayKind::Player:
            if (hidden || dead)
                break;
            if (creature->marks.balloonTime != 0)
                DrawSpeech(*creature, record->speech, x, y);
            if (optionAllows && visibleName &&
                (!effect || !effect->IsEnchantSet(kConcealedEffect) ||
                 record->identity.nation == ownRecord->identity.nation))
            {
                DrawNameLabel(device, *creature, x, y);
                if (GetNetworkData().account.userLevel > 1)
                    DrawHPBar(device, *record, x, y, kPlayerFill, kBarBack);
            }
            if (!record->stallTitle.empty())
                DrawStallBoard(device, *creature, record->stallTitle, x, y - 25);
            break;
        case OverlayKind::Hostile:
            if (hidden || dead || (effect && effect->IsEnchantSet(kConcealedEffect)))
                break;
            if (((options & 12) == 12 || optionAllows) && (visibleName || record->vitals.maxHitPoints != 0))
            {
                DrawNameLabel(device, *creature, x, y);
                DrawHPBar(device, *record, x, y, kHostileFill, kBarBack);
            }
            break;
        case OverlayKind::Object:
            if (hidden || !visibleName)
                break;
            DrawNameLabel(device, *creature, x, y - 20);
            DrawHPBar(device, *record, x, y, kPlayerFill, kBarBack);
            break;
        case OverlayKind::Npc:
            if (hidden || dead)
                break;
            // TODO(R): quest offers and talk triggers turn the name green and place their markers over the NPC.
            if (optionAllows && (visibleName || record->vitals.maxHitPoints != 0))
                DrawNPCLabel(device, *creature, x, y,
                             relation == Relation::Friendly ? OverlayColour::kWhite : OverlayColour::kGrey);
            break;
        }
        if (CDamageNumber* numbers = creature->GetDamageNumbers())
            numbers->Render(device, hidden, anchor->screen.x, anchor->screen.y, relation == Relation::Hostile ? 1 : 0);
    }
}

void CGameProcess::DrawNameLabel(IDirect3DDevice8* device, TAVCreature& creature, int x, int y)
{
    CGUILabel* label = creature.GetLabel(0);
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(creature.GetId());
    if (!label || !record)
        return;
    const CharData* ownRecord = GetCreatureMgr().GetCharDataMgr().GetOwnRecord();
    const Relation relation = static_cast<Relation>(GetRelationToOwnCharacter(creature.GetId()));
    const CreatureKind kind = creature.GetKind();

    std::optional<uint32_t> colour;
    if (kind == CreatureKind::Monster)
    {
        const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(creature.GetId() & 0xFFFF);
        const int ownLevel = ownRecord ? ownRecord->vitals.level : 0;
        colour = MonsterNameColour(relation, monster ? std::optional(static_cast<int>(monster->kind)) : std::nullopt,
                                   record->vitals.level - ownLevel);
    }
    else if (kind == CreatureKind::StructureMonster)
        colour = relation == Relation::Hostile ? 0xFFFF4646u : OverlayColour::kGrey;
    else
    {
        const bool sameParty =
            ownRecord && ownRecord->standing.partyId != 0 && ownRecord->standing.partyId == record->standing.partyId;
        const bool sameGuild =
            ownRecord && record->standing.guildId > 0 && ownRecord->standing.guildId == record->standing.guildId;
        // TODO(T): the war time, and the own creature's mercenary byte.
        colour = PlayerNameColour({.relation = relation,
                                   .sameParty = sameParty,
                                   .sameGuild = sameGuild,
                                   .anyMercenary = creature.marks.mercenary != 0});
    }
    if (!colour)
        return;

    const std::string& text = record->name;
    const int width = TextPixelWidthTable(text);
    const int left = x - width / 2 - 3;
    const int right = x + width / 2 + 3;
    DrawTextLabel(*label, text, left, y, right, y + 30, *colour);

    if (const auto icon = RankIcon(record->identity.nation == 1 ? 2 : 1, RankTier(record->standing.fame)))
    {
        // TODO(S): a character in a guild takes its icon group from the guild record.
        art.rankingIcons[*icon].x = right;
        art.rankingIcons[*icon].y = y + 8;
        art.rankingIcons[*icon].DrawScaled(device);
    }
    // TODO(S): the guild mark, and the mercenary mark during war time.
    // TODO(L): the stars of the star count.
}

void CGameProcess::DrawHPBar(IDirect3DDevice8* device, const CharData& record, int x, int y, uint32_t fill,
                             uint32_t back)
{
    const auto width = HitPointFill(record.vitals.hitPoints, record.vitals.maxHitPoints);
    if (!width)
        return;
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const int screenHeight = BaseGraphicsLayer::GetScreenHeight();
    if (x + 41 < 0 || x - 41 >= screenWidth || y + 37 < 0 || y + 29 >= screenHeight)
        return;
    const auto clipX = [&](int value) { return std::clamp(value, 0, screenWidth); };
    const auto clipY = [&](int value) { return std::clamp(value, 0, screenHeight); };
    DrawFilledRect(device, clipX(x - 34), clipY(y + 30), clipX(x + 34), clipY(y + 34), back, 255);
    DrawFilledRect(device, clipX(x - 34), clipY(y + 30), clipX(x - 34 + *width), clipY(y + 34), fill, 255);
    art.nameplateBar.x = x - 41;
    art.nameplateBar.y = y + 29;
    art.nameplateBar.DrawScaled(device);
}

void CGameProcess::DrawStallBoard(IDirect3DDevice8* /*device*/, TAVCreature& creature, const std::string& text, int x,
                                  int y)
{
    CGUILabel* label = creature.GetLabel(0);
    if (!label)
        return;
    const int width = TextPixelWidthTable(text);
    const int left = x - width / 2 - 21;
    const int right = x + width / 2 + 23;
    if (label->GetText() != text)
        creature.DeleteSignBoard();
    if (!creature.GetSignBoard())
        creature.SetSignBoard(text, 0);
    if (CGUIImageLabel* board = creature.GetSignBoard())
    {
        board->SetX(left);
        board->SetY(y);
        board->SetWidth(right - left);
        board->SetHeight(30);
        board->Render(left, y);
    }
    DrawTextLabel(*label, text, left, y, right, y + 30, OverlayColour::kWhite);
}

void CGameProcess::DrawNPCLabel(IDirect3DDevice8* /*device*/, TAVCreature& creature, int x, int y, uint32_t colour)
{
    const std::string& name = creature.GetName();
    const size_t split = name.find('\\');
    CGUILabel* first = creature.GetLabel(1);
    CGUILabel* second = creature.GetLabel(2);
    if (!first || !second)
        return;
    if (!creature.GetSignBoard())
        creature.SetSignBoard(name, 0);
    if (split == std::string::npos)
    {
        const int width = TextPixelWidthTable(name);
        DrawTextLabel(*first, name, x - width / 2 - 21, y, x + width / 2 + 23, y + 30, colour);
        return;
    }
    const std::string top = name.substr(0, split);
    const std::string bottom = name.substr(split + 1);
    const int width = std::max(TextPixelWidthTable(top), TextPixelWidthTable(bottom));
    DrawTextLabel(*first, top, x - width / 2 - 21, y, x + width / 2 + 23, y + 30, colour);
    DrawTextLabel(*second, bottom, x - width / 2 - 21, y + 18, x + width / 2 + 23, y + 48, colour);
}
