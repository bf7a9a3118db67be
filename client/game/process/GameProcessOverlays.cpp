// What the world draws over its characters: names, rank icons, hit-point bars, speech, stall boards and numbers.

#include "client/core/CharacterQuestions.h"
#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayRules.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/QuestRotation.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "common/base/GameTimers.h"

#include <algorithm>

namespace
{
constexpr uint8_t kHiddenEffect = 25;
constexpr uint8_t kConcealedEffect = 11;
constexpr float kCastleObjectRange = 3200.0f;
constexpr uint32_t kFarCastleObjects[] = {kCampKind, kMiningCampKind, kCampShopKind, kFirstWorldWeaponKind,
                                          kSecondWorldWeaponKind};

constexpr uint32_t kPlayerFill = 0xFFFFFF55;
constexpr uint32_t kHostileFill = 0xFF2AE955;
constexpr uint32_t kBarBack = 0xFF302D65;
constexpr int kSpeechWidth = 300;
constexpr int kSpeechLineStep = 28;
/// The rows of a number's small digits at their full size, from the point that they are drawn at.
constexpr int kNumberRows = 23;
constexpr size_t kSpeechLines = 3;
constexpr int kForeignNationStallText = 4411;
constexpr int kForeignStallText = 4412;
constexpr int kSummonedNameText = 818;
constexpr int kForeignSummonerText = 472;
constexpr uint32_t kSummonerNationFeature = 1u << 12;
constexpr uint32_t kStructureFoe = 0xFFFF4646;
constexpr uint32_t kStructureWithoutPrototype = 0xFFFF9ACE;
/// The language whose double-byte texts can hold a backslash as a trail byte.
constexpr int32_t kDoubleByteLanguage = 2;
constexpr UINT kDoubleByteCodePage = 932;

bool InList(auto value, const auto& list)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// The position of the first backslash from `start` that is a character of its own, or the text's size.
size_t FindLineBreak(const std::string& text, size_t start)
{
    const bool doubleByte = FindClientApp() != nullptr && GetClientApp().GetDisplay().language == kDoubleByteLanguage;
    for (size_t at = start; at < text.size(); ++at)
    {
        const auto byte = static_cast<BYTE>(text[at]);
        if (doubleByte && IsDBCSLeadByteEx(kDoubleByteCodePage, byte))
            ++at;
        else if (byte == '\\')
            return at;
    }
    return text.size();
}

/// The text cut at its backslashes into at most `most` lines.
std::vector<std::string> CutLines(const std::string& text, size_t most)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < most)
    {
        const size_t end = FindLineBreak(text, start);
        lines.push_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
    }
    return lines;
}

/// A war statue of the account's own side shows as an NPC.
bool IsOwnSideStatue(const MonsterProtoType* monster)
{
    if (monster == nullptr)
        return false;
    const int32_t nation = GetGameData().account.nationChoice;
    return (monster->nation == 1 && nation == 0) || (monster->nation == 2 && nation == 1);
}

ObjectLabelInput ObjectLabelOf(const TAVCreature& creature, const CharData& record)
{
    const CreatureSiege& siege = creature.siege;
    ObjectLabelInput input{.kind = siege.kindCode, .subState = siege.subStage};
    const uint16_t prototype = ObjectPrototypeId(siege.kindCode, siege.upgradeStep, siege.stage, siege.subStage);
    if (const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(prototype))
        input.prototypeName = std::string(monster->name.View());
    const uint32_t guild = StripGuildPending(static_cast<int32_t>(record.standing.guildId));
    input.hasGuild = guild != 0;
    if (const CGuildRecord* found = GetGuildTable().FindGuild(static_cast<int32_t>(guild)))
        input.guildName = std::string(found->wire.head.name.View());
    // The camp lists keep no names, so a camp is known by its number only.
    input.hasCamp = siege.homeId != 0;
    CCreatureManager& creatures = GetCreatureMgr();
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

} // namespace

std::optional<OverlayAnchor> OverlayAnchorOf(TAVCreature& creature)
{
    CVector3 centre;
    if (!BaseGraphicsLayer::ProjectToScreen(creature.GetCenterPosition(), centre) || centre.z < 0 || centre.z > 1)
        return std::nullopt;
    CVector3 top;
    const CVector3 position = creature.GetPosition();
    if (!BaseGraphicsLayer::ProjectToScreen({position.x, position.y + kLabelHeight, position.z}, top) || top.z < 0 ||
        top.z > 1)
        return std::nullopt;
    // A creature that a house hides from the eye, its middle and its label point alike, shows no overlay. The building
    // that it stands in or on, as a camp stands on its own, hides nothing of it; nor is the own character ever hidden,
    // since the camera keeps it in sight.
    const CVector3 eye = CViewCamera::GetInstance().GetPosition();
    if (creature.GetId() != GetNetworkData().ownCharacterId &&
        CSceneLayer::IsSegmentBlocked(eye, creature.GetCenterPosition(), &position) &&
        CSceneLayer::IsSegmentBlocked(eye, {position.x, position.y + kLabelHeight, position.z}, &position))
        return std::nullopt;
    return OverlayAnchor{static_cast<int>(top.x), static_cast<int>(top.y), centre};
}

std::optional<GUIRect> FigureBoxOf(TAVCreature& creature)
{
    const CY3DGeneralChrModel* model = creature.GetModel();
    if (model == nullptr)
        return std::nullopt;
    CVector3 low, high;
    model->GetBounds(low, high);
    // The bounds turn with the model, so the box stands upright around its feet as wide as its widest reach.
    const float reach = std::max({-low.x, high.x, -low.z, high.z});
    if (reach <= 0 || high.y <= low.y)
        return std::nullopt;
    const CVector3 feet = creature.GetPosition();
    std::optional<GUIRect> box;
    for (const float dx : {-reach, reach})
        for (const float dy : {low.y, high.y})
            for (const float dz : {-reach, reach})
            {
                CVector3 screen;
                float w = 0;
                BaseGraphicsLayer::ProjectToScreen({feet.x + dx, feet.y + dy, feet.z + dz}, screen, w);
                // A corner behind the eye has no place on the screen, and the figure reaches past its edges.
                if (w <= 0)
                    return std::nullopt;
                const GUIRect corner{static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)),
                                     static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y))};
                box = box ? GUIRect{std::min(box->left, corner.left), std::min(box->top, corner.top),
                                    std::max(box->right, corner.right), std::max(box->bottom, corner.bottom)}
                          : corner;
            }
    return box;
}

namespace
{
/// The figures that stand in front of the overlays being drawn, for `DrawUncovered`.
std::span<const GUIRect> g_figuresInFront;

bool Overlaps(const GUIRect& a, const GUIRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

GUIRect SpriteRect(const CSpriteRecord& sprite)
{
    return {sprite.x, sprite.y, sprite.x + sprite.source.Width(), sprite.y + sprite.source.Height()};
}

/// What the layout weighs of a creature: its labels where they stood around its label point last frame.
OverlayBlock OverlayBlockOf(TAVCreature& creature, const OverlayAnchor& anchor, int shift)
{
    OverlayBlock block{.depth = anchor.screen.z};
    const int x = anchor.x + shift;
    if (const auto& room = creature.marks.overlayRoom)
        block.labels = GUIRect{x + (*room)[0], anchor.y + (*room)[1], x + (*room)[2], anchor.y + (*room)[3]};
    return block;
}

void AddRoom(std::optional<GUIRect>& room, const GUIRect& rect)
{
    if (!room)
        room = rect;
    else
        *room = {std::min(room->left, rect.left), std::min(room->top, rect.top), std::max(room->right, rect.right),
                 std::max(room->bottom, rect.bottom)};
}

/// The parts of the screen rectangle that no shown window and no figure in front covers. Kept from call to call, so
/// that the labels beside windows take no memory each frame.
const std::vector<GUIRect>& OpenParts(const CGUIManager* manager, const GUIRect& rect)
{
    static std::vector<GUIRect> parts;
    if (manager != nullptr)
        manager->UncoveredParts(rect, parts);
    else
        parts.assign(1, rect);
    for (const GUIRect& figure : g_figuresInFront)
        CutAway(parts, figure);
    return parts;
}

/// Draws what `draw` puts in the screen rectangle, except where a shown window or the figure of a nearer creature lies
/// over it. The windows are drawn after the world's labels, and their translucent grounds would show a label beneath
/// mixed with their own texts; a nearer figure hides what stands behind it, its labels as much as its body. The part
/// of a label beside them is drawn whole. Where nothing lies over the rectangle it is drawn as it is; otherwise once
/// for each open part, through a viewport of that part. False when they cover all of it, and nothing is drawn.
template <typename Draw>
bool DrawUncovered(IDirect3DDevice8* device, const GUIRect& rect, Draw draw)
{
    // A text's outline reaches a pixel past its rectangle.
    constexpr int kOverhang = 2;
    const GUIRect reach{rect.left - kOverhang, rect.top - kOverhang, rect.right + kOverhang, rect.bottom + kOverhang};
    const CGUIManager* manager = CGUIManager::GetInstance();
    const bool behindFigure = std::any_of(g_figuresInFront.begin(), g_figuresInFront.end(),
                                          [&](const GUIRect& f) { return Overlaps(f, reach); });
    if (device == nullptr || (!behindFigure && (manager == nullptr || !manager->CoversAny(reach))))
    {
        draw();
        return true;
    }
    const std::vector<GUIRect>& parts = OpenParts(manager, reach);
    D3DVIEWPORT8 whole{};
    if (parts.empty() || FAILED(device->GetViewport(&whole)))
        return false;
    for (const GUIRect& part : parts)
    {
        const int left = std::max(part.left, static_cast<int>(whole.X));
        const int top = std::max(part.top, static_cast<int>(whole.Y));
        const int right = std::min(part.right, static_cast<int>(whole.X + whole.Width));
        const int bottom = std::min(part.bottom, static_cast<int>(whole.Y + whole.Height));
        if (left >= right || top >= bottom)
            continue;
        const D3DVIEWPORT8 open{static_cast<DWORD>(left),
                                static_cast<DWORD>(top),
                                static_cast<DWORD>(right - left),
                                static_cast<DWORD>(bottom - top),
                                whole.MinZ,
                                whole.MaxZ};
        if (SUCCEEDED(device->SetViewport(&open)))
            draw();
    }
    device->SetViewport(&whole);
    return true;
}

/// A label centred in its box, drawn where no window covers it; what its text covers is added to the overlay's room,
/// unless windows cover all of it.
/// Gives the label its text, centred in its box, and gives back where the text stands.
GUIRect PlaceLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom)
{
    label.SetText(text);
    label.SetMargins(left, top, right, bottom);
    const GUIRect placed = label.SetAlign(GUIAlign::Centre);
    label.SetWidth(placed.right - placed.left);
    label.SetHeight(placed.bottom - placed.top);
    return {label.GetX(), label.GetY(), label.GetX() + label.GetWidth(), label.GetY() + label.GetHeight()};
}

void DrawTextLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom, uint32_t colour,
                   std::optional<GUIRect>& room)
{
    label.SetTextColor(colour);
    const GUIRect rect = PlaceLabel(label, text, left, top, right, bottom);
    // Shown only while some of it is drawn, so that a label beneath a window is not shown and hidden every frame.
    const bool drawn = DrawUncovered(BaseGraphicsLayer::GetDevice(), rect, [&] {
        label.Show(true);
        label.Render(label.GetX(), label.GetY());
    });
    if (!drawn)
        label.Show(false);
    else if (!text.empty())
        AddRoom(room, rect);
}

/// A sprite at its place, where no window covers it; what it covers is added to the overlay's room.
void DrawMark(IDirect3DDevice8* device, CSpriteRecord& sprite, std::optional<GUIRect>& room)
{
    const GUIRect rect = SpriteRect(sprite);
    if (DrawUncovered(device, rect, [&] { sprite.DrawScaled(device); }))
        AddRoom(room, rect);
}

/// How far a plate from `left` to `right` moves sideways to lie whole on the screen, while its creature is on it: its
/// label point at `x` or its middle at `middle`. A plate wider than the screen stays where it is.
int OnScreenShift(int x, int middle, int left, int right)
{
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const auto onScreen = [&](int at) { return at >= 0 && at < screenWidth; };
    if ((!onScreen(x) && !onScreen(middle)) || right - left > screenWidth)
        return 0;
    if (left < 0)
        return -left;
    return right > screenWidth ? screenWidth - right : 0;
}

/// The shown windows that stand along the screen's top, in `windows`.
void FindTopWindows(std::vector<GUIRect>& windows)
{
    // The letters' outline reaches past a plate's edge, so a plate stays this far from such a window.
    constexpr int kClearance = 4;
    windows.clear();
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        manager->ShownRects(windows);
    std::erase_if(windows, [](const GUIRect& rect) {
        return rect.top > 0 || rect.left >= rect.right || rect.top >= rect.bottom;
    });
    for (GUIRect& rect : windows)
        rect = {rect.left - kClearance, rect.top, rect.right + kClearance, rect.bottom + kClearance};
}

/// How far a plate from `left` to `right` over the rows `top` to `bottom`, already moved `shift` to lie on the screen,
/// moves on so that none of the windows along the screen's top lies over it: the mini map and the frames that stand
/// there for good would otherwise hide a board at that side whenever its creature stands beneath them. It goes to the
/// nearer side of such a window that keeps it on the screen and clear of the others; where there is none it stays.
int ClearOfTopWindows(std::span<const GUIRect> windows, int shift, int left, int top, int right, int bottom)
{
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const auto fits = [&](int moved) {
        const GUIRect plate{left + moved, top, right + moved, bottom};
        return plate.left >= 0 && plate.right <= screenWidth &&
               std::none_of(windows.begin(), windows.end(), [&](const GUIRect& w) { return Overlaps(w, plate); });
    };
    if (fits(shift))
        return shift;
    std::optional<int> best;
    for (const GUIRect& window : windows)
        for (const int moved : {window.left - right, window.right - left})
            if (fits(moved) && (!best || std::abs(moved - shift) < std::abs(*best - shift)))
                best = moved;
    return best.value_or(shift);
}

/// Where the words' 300-pixel boxes are centred: over the creature, unless that would put part of the widest line
/// past a side of the screen while the creature's label point is on it; then the lines move in together just as far
/// as that line needs, and keep their wrap.
int WordsCentre(const std::vector<std::string>& lines, int x)
{
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, TextPixelWidthTable(line));
    const int half = (std::min(widest, kSpeechWidth) + 1) / 2;
    if (x < 0 || x >= screenWidth || 2 * half > screenWidth)
        return x;
    return std::clamp(x, half, screenWidth - half);
}

/// Words over a creature, wrapped at 300 pixels and cut into at most three lines at their backslashes, in the
/// creature's group of line labels; a line label without a line is emptied. The group is the lines' own: the name, the
/// boards and an NPC's name lines have the other labels, so no label changes its text from frame to frame. The lines
/// move aside together, as a plate does, where a window along the screen's top would lie over them.
void DrawWords(TAVCreature& creature, const std::string& words, int anchorX, int y, std::span<const GUIRect> topWindows,
               std::optional<GUIRect>& room)
{
    CGUILabel* labels = creature.GetLabelGroup();
    if (!labels)
        return;
    const std::vector<std::string> lines = CutLines(WrapText(words, kSpeechWidth), kSpeechLines);
    const int x = WordsCentre(lines, anchorX);
    const auto lineBox = [&](size_t i, int centre) {
        return std::array{centre - kSpeechWidth / 2, y - 50 + kSpeechLineStep * static_cast<int>(i),
                          centre + kSpeechWidth / 2, y};
    };
    // Where the lines' letters stand unmoved; a line whose box puts it off the screen takes no room.
    std::optional<GUIRect> extent;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto [left, top, right, bottom] = lineBox(i, x);
        const GUIRect placed = PlaceLabel(labels[i], lines[i], left, top, right, bottom);
        if (placed.bottom > 0 && placed.top < BaseGraphicsLayer::GetScreenHeight())
            AddRoom(extent, placed);
    }
    const int shift =
        extent ? ClearOfTopWindows(topWindows, 0, extent->left, extent->top, extent->right, extent->bottom) : 0;
    for (size_t i = 0; i < kSpeechLines; ++i)
    {
        if (i >= lines.size())
        {
            labels[i].SetText("");
            continue;
        }
        const auto [left, top, right, bottom] = lineBox(i, x + shift);
        DrawTextLabel(labels[i], lines[i], left, top, right, bottom, OverlayColour::kWhite, room);
    }
}

bool IsMarked(const WorldTargets& targets, uint32_t id)
{
    const auto is = [&](int32_t target) { return target >= 0 && static_cast<uint32_t>(target) == id; };
    return is(targets.hover) || is(targets.attack) || is(targets.skill);
}
} // namespace

/// What every overlay of one creature needs, found once per creature and frame.
struct CharacterOverlay
{
    TAVCreature& creature;
    CharData& record;
    const CharData& ownRecord;
    Relation relation = Relation::Neutral;
    bool visibleName = false;
    bool optionAllows = false; ///< The option bit of the relation, or of a party member.
    int x = 0; ///< Where its plate stands: the label point, moved sideways so that the plate lies on the screen.
    int y = 0;
    int anchorX = 0;   ///< The label point itself, which its words are centred over.
    CVector3 screen{}; ///< The projected centre, where the damage numbers rise.
};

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
    const int options = static_cast<int>(data.GetOptions().overlays);

    std::vector<uint32_t>& ids = m_overlayIds;
    creatures.GetCreatureIdList(ids);
    m_overlayQueue.clear();
    m_overlayBlocks.clear();
    m_numberPlaces.Clear();
    FindTopWindows(m_topWindows);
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
            if (dx * dx + dz * dz > kCastleObjectRange * kCastleObjectRange)
                continue;
        }
        // The plate is kept whole on the screen while the creature stands on it, where it lay last frame.
        const auto& plate = creature->marks.plateRoom;
        int shift = 0;
        if (plate)
        {
            const int left = anchor->x + (*plate)[0];
            const int right = anchor->x + (*plate)[2];
            shift = OnScreenShift(anchor->x, static_cast<int>(anchor->screen.x), left, right);
            if (shift != 0 || (left >= 0 && right <= BaseGraphicsLayer::GetScreenWidth()))
                shift =
                    ClearOfTopWindows(m_topWindows, shift, left, anchor->y + creature->marks.overlayLift + (*plate)[1],
                                      right, anchor->y + creature->marks.overlayLift + (*plate)[3]);
        }
        creature->marks.overlayShift = shift;
        m_overlayQueue.push_back({creature, record, *anchor, FigureBoxOf(*creature)});
        m_overlayBlocks.push_back(OverlayBlockOf(*creature, *anchor, shift));
    }

    // Each overlay is drawn where the layout puts it, and what it covers there weighs in the next frame's layout.
    LayOutOverlays(m_overlayBlocks, m_overlayOrder, m_overlayTaken);
    for (size_t i = 0; i < m_overlayQueue.size(); ++i)
    {
        TAVCreature& creature = *m_overlayQueue[i].creature;
        const uint32_t id = creature.GetId();
        const int lift = m_overlayBlocks[i].lift;
        const OverlayAnchor& anchor = m_overlayQueue[i].anchor;
        creature.marks.overlayLift = lift;
        m_figuresInFront.clear();
        for (const QueuedOverlay& other : m_overlayQueue)
            if (other.figure && other.anchor.screen.z < anchor.screen.z)
                m_figuresInFront.push_back(*other.figure);
        g_figuresInFront = m_figuresInFront;

        const CreatureKind kind = creature.GetKind();
        const MonsterProtoType* monster =
            IsMonsterKind(kind) ? CMonsterMgr::GetInstance().GetMonsterInfo(id & 0xFFFF) : nullptr;
        CharacterOverlay overlay{.creature = creature,
                                 .record = *m_overlayQueue[i].record,
                                 .ownRecord = *ownRecord,
                                 .relation = static_cast<Relation>(GetRelationToOwnCharacter(id)),
                                 .x = anchor.x + creature.marks.overlayShift,
                                 .y = anchor.y + lift,
                                 .anchorX = anchor.x,
                                 .screen = anchor.screen};
        overlay.optionAllows = (options & OptionBitOf(overlay.relation, data.status.IsInParty(id))) != 0;

        OverlayKind chosen;
        if (kind == CreatureKind::Npc || (kind == CreatureKind::StructureMonster && IsOwnSideStatue(monster)))
            chosen = OverlayKind::Npc;
        else if (kind == CreatureKind::SiegeObject)
            chosen = OverlayKind::Object;
        else if (kind == CreatureKind::Monster && monster && monster->kind == MonsterKind::Landmark)
            chosen = OverlayKind::Hostile;
        else
            chosen = overlay.relation == Relation::Hostile ? OverlayKind::Hostile : OverlayKind::Player;
        overlay.visibleName = IsNameVisible(chosen, data.display.nameMode, IsMarked(targets, id));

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
        const auto fromPoint = [&](const GUIRect& rect) {
            return std::array{rect.left - overlay.x, rect.top - overlay.y, rect.right - overlay.x,
                              rect.bottom - overlay.y};
        };
        creature.marks.plateRoom.reset();
        if (m_overlayRoom)
            creature.marks.plateRoom = fromPoint(*m_overlayRoom);
        if (m_wordsRoom)
            AddRoom(m_overlayRoom, *m_wordsRoom);
        creature.marks.overlayRoom.reset();
        if (m_overlayRoom)
            creature.marks.overlayRoom = fromPoint(*m_overlayRoom);
    }
    g_figuresInFront = {};
}

void CGameProcess::TakeOverlayRoom(const GUIRect& rect)
{
    AddRoom(m_overlayRoom, rect);
}

void CGameProcess::DrawPlayerOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    const CharData& record = overlay.record;
    const int x = overlay.x;
    const int y = overlay.y;
    if (!GetGameData().display.interfaceHidden && !creature.motion.dead)
    {
        if (creature.marks.balloonTime != 0)
            DrawWords(creature, record.speech, overlay.anchorX, y, m_topWindows, m_wordsRoom);
        const CCreatureEffect* effect = creature.GetEffect();
        const bool concealed = effect && effect->IsEnchantSet(kConcealedEffect);
        if (overlay.optionAllows && (!concealed || record.identity.nation == overlay.ownRecord.identity.nation) &&
            overlay.visibleName)
        {
            DrawNameLabel(device, creature, x, y);
            if (GetNetworkData().account.userLevel > 1)
                DrawHPBar(device, record, x, y, kPlayerFill, kBarBack);
        }
        if (!record.stallTitle.empty())
        {
            // A stall of the other nation shows what kind of stall it is, not its title.
            const std::string& title = record.identity.nation == overlay.ownRecord.identity.nation ? record.stallTitle
                                       : record.identity.nation == 1 ? TableText(kForeignNationStallText)
                                                                     : TableText(kForeignStallText);
            DrawStallBoard(device, creature, title, x, y - kStallBoardRise);
        }
    }
    DrawDamageNumbers(device, creature, overlay, false);
}

void CGameProcess::DrawHostileOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    const bool hostile = overlay.relation == Relation::Hostile;
    const CCreatureEffect* effect = creature.GetEffect();
    if (GetGameData().display.interfaceHidden || creature.motion.dead ||
        (effect && effect->IsEnchantSet(kConcealedEffect)))
        return DrawDamageNumbers(device, creature, overlay, hostile);
    const CCharacterControl* control = FindCharacterControl();
    const bool markedPlayer = control != nullptr && creature.GetKind() == CreatureKind::Player &&
                              control->GetDuelFlags(static_cast<int32_t>(creature.GetId())) != 0;
    const int options = static_cast<int>(GetGameData().GetOptions().overlays);
    if (HostileOverlayShowsName(options, markedPlayer, overlay.relation) &&
        (overlay.visibleName || overlay.record.vitals.maxHitPoints != 0))
    {
        DrawNameLabel(device, creature, overlay.x, overlay.y);
        DrawHPBar(device, overlay.record, overlay.x, overlay.y, kHostileFill, kBarBack);
    }
    DrawDamageNumbers(device, creature, overlay, hostile);
}

void CGameProcess::DrawObjectOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    const int x = overlay.x;
    const int y = overlay.y;
    if (!GetGameData().display.interfaceHidden)
    {
        const CreatureSiege& siege = creature.siege;
        if (creature.marks.balloonTime == 0 && siege.kindCode != 0)
        {
            if (const auto text = ObjectLabelText(ObjectLabelOf(creature, overlay.record)); text && overlay.visibleName)
                DrawObjectBoard(device, creature, *text, x, y - kObjectBoardRise);
        }
        else if (creature.marks.balloonTime != 0)
        {
            CNativeEdit& edit = CNativeEdit::GetInstance();
            constexpr UINT kBalloonFormat = DT_CENTER | DT_WORDBREAK;
            const bool drawn = DrawUncovered(device, {x - 150, y - 30, x + 151, y + 31}, [&] {
                edit.DrawTexture(overlay.record.speech, RECT{x - 150 + 1, y - 30 + 1, x + 150 + 1, y + 30 + 1},
                                 kBalloonFormat, 0xFF000000);
                edit.DrawTexture(overlay.record.speech, RECT{x - 150, y - 30, x + 150, y + 30}, kBalloonFormat,
                                 OverlayColour::kWhite);
            });
            const int half = std::min(TextPixelWidthTable(overlay.record.speech), 300) / 2;
            if (drawn)
                TakeOverlayRoom({x - half, y - 30, x + half + 1, y + 31});
        }
        constexpr uint16_t kBarlessObjects[] = {kCastleGateKind, kCastleObjectKind};
        if (overlay.visibleName && !InList(siege.kindCode, kBarlessObjects))
            DrawHPBar(device, overlay.record, x, y, kPlayerFill, kBarBack);
    }
    DrawDamageNumbers(device, creature, overlay, overlay.relation == Relation::Hostile);
}

namespace
{
constexpr std::string_view kOfferMarkerModel = "Scroll.V3S";
constexpr std::string_view kTalkMarkerModel = "question mark _1.V3S";
constexpr float kOfferMarkerHeight = 250.0f;
constexpr float kTalkMarkerHeight = 80.0f;
constexpr float kMarkerTurn = 0.03f;

void RemoveMarker(std::map<uint32_t, int32_t>& markers, uint32_t npc)
{
    if (const auto found = markers.find(npc); found != markers.end())
    {
        CSceneLayer::DeleteInstanceObject(found->second);
        markers.erase(found);
    }
}

void PlaceMarker(std::map<uint32_t, int32_t>& markers, TAVCreature& npc, std::string_view model, float height)
{
    CVector3 position = npc.GetPosition();
    position.y += height;
    markers[npc.GetId()] = CSceneLayer::AddInstanceObject(model, position, npc.GetDirection());
}

void TurnMarker(int32_t marker)
{
    CSceneLayer::TurnInstanceObject(marker, kMarkerTurn);
}

/// Whether the NPC offers a quest now; it says the words of the first one that the player does not run.
bool OffersQuests(TAVCreature& npc, int x, int y, std::span<const GUIRect> topWindows, std::optional<GUIRect>& room)
{
    const CNPCInfo* info = CNPCMgr::GetInstance().FindNPC(npc.GetId());
    if (info == nullptr || info->quests.empty() || (npc.GetId() == siege::kCampNpcId && !siege::CampNpcServes(false)))
        return false;
    const CGameData& data = GetGameData();
    const std::vector<uint16_t> offered = info->GetAvailableQuests(
        data.status.GetQuestCandidate(), GetQuestRotationA().GetCurrentValue(), GetQuestRotationB().GetCurrentValue());
    if (offered.empty())
        return false;
    const auto running = data.status.GetRunningQuestIds();
    for (const uint16_t quest : offered)
    {
        const auto words = info->questWords.find(quest);
        if (InList(quest, running) || words == info->questWords.end())
            continue;
        DrawWords(npc, words->second, x, y, topWindows, room);
        break;
    }
    return true;
}

/// Whether a running quest waits for the player to talk to the NPC.
bool AwaitsTalk(uint32_t npc)
{
    constexpr QuestTriggerKind kTalks[] = {QuestTriggerKind::Talk, QuestTriggerKind::LevelTalk,
                                           QuestTriggerKind::FameTalk, QuestTriggerKind::AbilityTalk};
    for (const QuestEntry& quest : GetGameData().status.GetRunningQuests())
        if (quest.phase)
            for (const QuestTrigger& trigger : quest.phase->triggers)
                if (InList(trigger.kind, kTalks) && trigger.target == npc)
                    return true;
    return false;
}
} // namespace

void CGameProcess::DrawNPCOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay)
{
    TAVCreature& creature = overlay.creature;
    if (creature.motion.dead || GetGameData().display.interfaceHidden)
        return;
    uint32_t colour = OverlayColour::kGrey;
    if (overlay.relation == Relation::Friendly)
    {
        colour = OverlayColour::kWhite;
        if (OffersQuests(creature, overlay.anchorX, overlay.y, m_topWindows, m_wordsRoom))
        {
            colour = OverlayColour::kQuest;
            if (!questOfferMarkers.contains(creature.GetId()))
            {
                RemoveMarker(questTalkMarkers, creature.GetId());
                PlaceMarker(questOfferMarkers, creature, kOfferMarkerModel, kOfferMarkerHeight);
            }
            else
                TurnMarker(questOfferMarkers[creature.GetId()]);
        }
        else
            RemoveMarker(questOfferMarkers, creature.GetId());
    }
    if (AwaitsTalk(creature.GetId()))
    {
        colour = OverlayColour::kQuest;
        if (!questOfferMarkers.contains(creature.GetId()))
        {
            if (const auto found = questTalkMarkers.find(creature.GetId()); found != questTalkMarkers.end())
                TurnMarker(found->second);
            else
                PlaceMarker(questTalkMarkers, creature, kTalkMarkerModel, kTalkMarkerHeight);
        }
    }
    else
        RemoveMarker(questTalkMarkers, creature.GetId());
    if (overlay.optionAllows && (overlay.visibleName || overlay.record.vitals.maxHitPoints != 0))
    {
        DrawNPCLabel(device, creature, overlay.x, overlay.y, colour);
        if (overlay.record.statueMark == kStatueMark)
            DrawHPBar(device, overlay.record, overlay.x, overlay.y, kHostileFill, kBarBack);
    }
    DrawDamageNumbers(device, creature, overlay, overlay.relation == Relation::Hostile);
}

void CGameProcess::DrawDamageNumbers(IDirect3DDevice8* device, TAVCreature& creature, const CharacterOverlay& overlay,
                                     bool hostile)
{
    // They start above the head, over the creature's own place: just clear above what it showed this frame of its name,
    // board and marks, or at its label point when it showed none, so that they climb away from its name and never
    // through it.
    const int top = m_overlayRoom ? std::min(m_overlayRoom->top, overlay.y) : overlay.y;
    const int start = m_overlayRoom ? top - kNumberRows : top;
    if (CDamageNumber* numbers = creature.GetDamageNumbers())
        numbers->Render(device, GetGameData().display.interfaceHidden, static_cast<float>(overlay.anchorX),
                        static_cast<float>(start), hostile ? 1 : 0, &m_numberPlaces);
}

void CGameProcess::DrawNameLabel(IDirect3DDevice8* device, TAVCreature& creature, int x, int y)
{
    CGUILabel* label = creature.GetLabel(0);
    CCreatureManager& creatures = GetCreatureMgr();
    const CharData* record = creatures.GetCharDataMgr().GetCharData(creature.GetId());
    if (!label || !record)
        return;
    const CharData* ownRecord = creatures.GetCharDataMgr().GetOwnRecord();
    const TAVCreature* own = creatures.GetControlledCreature();
    const Relation relation = static_cast<Relation>(GetRelationToOwnCharacter(creature.GetId()));
    const CreatureKind kind = creature.GetKind();
    const bool warTime = CWarState::GetInstance().IsWarTime();

    std::string text = record->name;
    if (kind == CreatureKind::ThirdKind && record->ownerId != -1)
        if (const CharData* owner = creatures.GetCharDataMgr().GetCharData(static_cast<uint32_t>(record->ownerId)))
        {
            const bool ownSide = (ownRecord && owner->identity.nation == ownRecord->identity.nation) ||
                                 (GetNetworkData().GetFeatureMask() & kSummonerNationFeature) != 0;
            text = FormatTableText(kSummonedNameText, ownSide ? owner->name : TableText(kForeignSummonerText),
                                   record->name);
        }

    std::optional<uint32_t> colour;
    if (kind == CreatureKind::Monster)
    {
        const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(creature.GetId() & 0xFFFF);
        const int ownLevel = ownRecord ? ownRecord->vitals.level : 0;
        colour = MonsterNameColour(relation, monster ? std::optional(static_cast<int>(monster->kind)) : std::nullopt,
                                   record->vitals.level - ownLevel);
    }
    else if (kind == CreatureKind::StructureMonster)
    {
        const bool known = CMonsterMgr::GetInstance().GetMonsterInfo(creature.GetId() & 0xFFFF) != nullptr;
        colour = relation != Relation::Hostile ? OverlayColour::kGrey
                 : known                       ? kStructureFoe
                                               : kStructureWithoutPrototype;
    }
    else
    {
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
    if (!colour)
        return;

    const int width = TextPixelWidthTable(text);
    const int left = x - width / 2 - 3;
    const int right = x + width / 2 + 3;
    DrawTextLabel(*label, text, left, y, right, y + 30, *colour, m_overlayRoom);

    const uint32_t guild = StripGuildPending(static_cast<int32_t>(record->standing.guildId));
    const CGuildRecord* guildRecord = guild != 0 ? GetGuildTable().FindGuild(static_cast<int32_t>(guild)) : nullptr;
    const int iconGroup = guildRecord ? guildRecord->wire.head.nation : record->identity.nation == 1 ? 2 : 1;
    if (const auto icon = RankIcon(iconGroup, RankTier(record->standing.fame)))
    {
        art.rankingIcons[*icon].x = right;
        art.rankingIcons[*icon].y = y + 8;
        DrawMark(device, art.rankingIcons[*icon], m_overlayRoom);
    }

    if (const CSpriteRecord* mark = guild != 0 ? GetGuildTable().GetGuildMark(static_cast<int32_t>(guild)) : nullptr)
    {
        const bool mercenary = creature.marks.mercenary == 1;
        if (!mercenary || warTime)
        {
            if (mercenary)
            {
                art.mercenarySprite.x = x - width / 2 - 32;
                art.mercenarySprite.y = y + 5;
                DrawMark(device, art.mercenarySprite, m_overlayRoom);
            }
            CSpriteRecord placed = *mark;
            placed.x = x - width / 2 - 23;
            placed.y = y + 8;
            DrawMark(device, placed, m_overlayRoom);
        }
    }

    const int stars = creature.marks.starCount;
    for (int i = 0; i < stars; ++i)
    {
        art.starSprite.x = x + 16 * i - 8 * stars;
        art.starSprite.y = y - 15;
        DrawMark(device, art.starSprite, m_overlayRoom);
    }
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
    art.nameplateBar.x = x - 41;
    art.nameplateBar.y = y + 29;
    const GUIRect bar{x - 41, y + 29, x + 41, y + 37};
    if (DrawUncovered(device, bar, [&] {
            DrawFilledRect(device, clipX(x - 34), clipY(y + 30), clipX(x + 34), clipY(y + 34), back, 255);
            DrawFilledRect(device, clipX(x - 34), clipY(y + 30), clipX(x - 34 + *width), clipY(y + 34), fill, 255);
            art.nameplateBar.DrawScaled(device);
        }))
        TakeOverlayRoom(bar);
}

namespace
{
/// A creature's board in its rectangle, where no window covers it. The board's picture, whose width its frame rounds
/// to whole pieces, is centred on the rectangle, over whose middle the text stands; it keeps the rectangle's height.
void DrawBoard(CGUIImageLabel& board, const GUIRect& area, std::optional<GUIRect>& room)
{
    GUIRect rect = area;
    if (const CGUISprite* picture = board.GetSprite(); picture && picture->GetWidth() > 0)
    {
        rect.left = (area.left + area.right - picture->GetWidth()) / 2;
        rect.right = rect.left + picture->GetWidth();
    }
    board.SetX(rect.left);
    board.SetY(rect.top);
    board.SetWidth(rect.right - rect.left);
    board.SetHeight(rect.bottom - rect.top);
    const bool drawn = DrawUncovered(BaseGraphicsLayer::GetDevice(), rect, [&] {
        board.Show(true);
        board.Render(rect.left, rect.top);
    });
    if (!drawn)
        board.Show(false);
    else
        AddRoom(room, rect);
}

/// A board behind a label: made for the text, made anew when the text changes, then the label over it.
void DrawSignBoard(TAVCreature& creature, CGUILabel& label, const std::string& text, int x, int y,
                   std::optional<GUIRect>& room)
{
    const int width = TextPixelWidthTable(text);
    const int left = x - width / 2 - 21;
    const int right = x + width / 2 + 23;
    if (label.GetText() != text)
        creature.DeleteSignBoard();
    if (!creature.GetSignBoard())
        creature.SetSignBoard(text, 0);
    if (CGUIImageLabel* board = creature.GetSignBoard())
        DrawBoard(*board, {left, y, right, y + 30}, room);
    // The text lies on the board, so the windows leave out the same of both.
    DrawTextLabel(label, text, left, y, right, y + 30, OverlayColour::kWhite, room);
}
} // namespace

void CGameProcess::DrawStallBoard(IDirect3DDevice8* /*device*/, TAVCreature& creature, const std::string& text, int x,
                                  int y)
{
    // Not the name's label: sharing one, the two texts would take turns and make the board anew every frame.
    if (CGUILabel* label = creature.GetLabel(1))
        DrawSignBoard(creature, *label, text, x, y, m_overlayRoom);
}

void CGameProcess::DrawObjectBoard(IDirect3DDevice8* /*device*/, TAVCreature& creature, const std::string& text, int x,
                                   int y)
{
    if (CGUILabel* label = creature.GetLabel(1))
        DrawSignBoard(creature, *label, text, x, y, m_overlayRoom);
}

void CGameProcess::DrawNPCLabel(IDirect3DDevice8* /*device*/, TAVCreature& creature, int x, int y, uint32_t colour)
{
    const std::string& name = creature.GetName();
    CGUILabel* first = creature.GetLabel(1);
    CGUILabel* second = creature.GetLabel(2);
    if (!first || !second)
        return;
    // Only the first backslash breaks the name; the second line keeps the rest.
    const size_t cut = FindLineBreak(name, 0);
    const std::vector<std::string> lines =
        cut == name.size() ? std::vector<std::string>{name} : std::vector{name.substr(0, cut), name.substr(cut + 1)};
    const int width = lines.size() == 2 ? std::max(TextPixelWidthTable(lines[0]), TextPixelWidthTable(lines[1]))
                                        : TextPixelWidthTable(name);
    const int left = x - width / 2 - 21;
    const int right = x + width / 2 + 23;
    const int bottom = y + (lines.size() == 2 ? 48 : 30);
    if (!creature.GetSignBoard())
        creature.SetSignBoard(name, 0);
    if (CGUIImageLabel* board = creature.GetSignBoard())
        DrawBoard(*board, {left, y, right, bottom}, m_overlayRoom);
    DrawTextLabel(*first, lines[0], left, y, right, y + 30, colour, m_overlayRoom);
    if (lines.size() == 2)
        DrawTextLabel(*second, lines[1], left, y + 18, right, y + 48, colour, m_overlayRoom);
}
