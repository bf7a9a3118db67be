/*
 * Draws the mini map window and handles its buttons. Each Render reloads the nine ground tiles if
 * the player has entered another tile, draws them through the mask, collects the creature marks,
 * draws those with the player's arrow, and lets the dialog base draw last. CollectMarks only
 * gathers facts and pixel positions; the choice of marker and the clipping are left to the MiniMap
 * functions. The size mode and zoom are shared by all these steps, so a change to either shows in
 * the next frame.
 */
#include "client/ui/minimap/MiniMapDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SkillTargets.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/CastleSupport.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gamedata/war/QuestRotation.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/ui/hud/HudArt.h"
#include "client/ui/minimap/MiniMapArt.h"
#include "common/base/File.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using Control = CMiniMapDlg::Control;

// Set by the constructor and cleared by the destructor; it does not own the window.
CMiniMapDlg* g_miniMapDlg = nullptr;

/// Bit of the mini map in the in-game scene's open-window mask.

ControlLayout StateButton(Control id, int sheet, const HudArt::StateRects& rects, int tooltip)
{
    // The place is left at the origin because SetSizeMode moves the button to the spot for the
    // current size.
    ControlLayout line = PictureButton(id, {0, 0});
    return line.Images(sheet, rects[0], rects[1], rects[2], rects[3]).Tooltip(tooltip, 0);
}

const ControlLayout kControls[] = {
    StateButton(Control::Close, HudArt::kMainSheet, kCloseButtonRects, 1868),
    StateButton(Control::Size, HudArt::kCompoSheet, MiniMapArt::kSizeButtonRects, 1869),
    StateButton(Control::ZoomIn, HudArt::kMainSheet, MiniMapArt::kZoomInRects, 1781),
    StateButton(Control::ZoomOut, HudArt::kMainSheet, MiniMapArt::kZoomOutRects, 1782),
    Label({0, 0}, ControlLayout::kNoText, Control::Coordinates),
};

struct ModeControls
{
    GUIPoint close, size, zoomIn, zoomOut, coordinates;
};

// Indexed by size mode, in window coordinates. The zoomIn and zoomOut corners equal the left and
// top of the same-named rectangles in the mode table, which Update uses for its hit test; move
// both together or the pictures and the clickable areas come apart.
constexpr std::array<ModeControls, 3> kModeControls = {{
    {{77, 3}, {66, 3}, {73, 82}, {73, 96}, {8, 98}},
    {{101, 3}, {90, 3}, {97, 106}, {97, 120}, {18, 122}},
    {{127, 3}, {116, 3}, {123, 132}, {123, 146}, {32, 148}},
}};

/// A tile quad: the mask's texture coordinates first, then the tile's.
struct MaskedVertex
{
    // The flags must describe the fields below in Direct3D's fixed order: position, diffuse,
    // specular, then the texture coordinate sets. Set 0 is the mask's and set 1 the tile's. XYZRHW
    // means that the positions are already screen pixels.
    static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2;

    float x, y, z, rhw;
    D3DCOLOR diffuse;
    D3DCOLOR specular;
    float maskU, maskV;
    float u, v;
};

/// A creature's place as the map works with it, so that no position the server sends overflows a pixel.
CVector3 HeldPosition(TAVCreature& creature)
{
    // Only x and z are held, since the map makes no use of the height.
    const CVector3& at = creature.GetPosition();
    return {MiniMap::HeldCoordinate(at.x), at.y, MiniMap::HeldCoordinate(at.z)};
}

bool InRect(POINT point, int left, int top, int right, int bottom)
{
    // All four edges count as inside.
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

/// 1 when the NPC offers a quest now, 2 when a running quest waits to talk to it, else 0.
int QuestMarkOf(const CNPCInfo& npc, const CGameData& data)
{
    int mark = 0;
    // The siege camp NPC has a further condition: its offers count only while CampNpcServes(true)
    // holds.
    if (!npc.quests.empty() && (npc.id != siege::kCampNpcId || siege::CampNpcServes(true)))
    {
        QuestCandidate candidate = data.status.GetQuestCandidate();
        candidate.nation = data.account.nation;
        // The two quest bands offer the quests of their current rotation.
        if (npc.OffersAnyQuest(candidate, GetQuestRotationA().GetCurrentValue(), GetQuestRotationB().GetCurrentValue()))
            mark = 1;
    }
    for (const QuestEntry& quest : data.status.GetRunningQuests())
    {
        if (!quest.phase)
            continue;
        // Triggers and counters are matched by index, so the loop stops at the shorter list.
        const size_t count = std::min(quest.phase->triggers.size(), quest.counters.size());
        for (size_t i = 0; i < count; ++i)
        {
            const QuestTrigger& trigger = quest.phase->triggers[i];
            const bool talk = trigger.kind == QuestTriggerKind::Talk || trigger.kind == QuestTriggerKind::LevelTalk ||
                              trigger.kind == QuestTriggerKind::FameTalk ||
                              trigger.kind == QuestTriggerKind::AbilityTalk;
            // A running quest wins over an offered one, so an NPC with both returns 2 even though
            // mark is already 1. A counter of 0 means that this trigger no longer waits.
            if (talk && trigger.target == npc.id && quest.counters[i] != 0)
                return 2;
        }
    }
    return mark;
}

/// The character control's target flags for a creature: its duel marks.
bool IsTargeted(uint32_t id)
{
    const CCharacterControl* control = FindCharacterControl();
    // Without a character control nobody counts as targeted.
    return control && control->GetDuelFlags(static_cast<int32_t>(id)) != 0;
}

// Siege objects, and any value without a case, become Kind::Siege, for which ChooseMarker returns
// no marker.
MiniMap::Kind KindOf(CreatureKind kind)
{
    switch (kind)
    {
    case CreatureKind::Player:
        return MiniMap::Kind::Player;
    case CreatureKind::Npc:
        return MiniMap::Kind::Npc;
    case CreatureKind::Monster:
        return MiniMap::Kind::Monster;
    case CreatureKind::ThirdKind:
        return MiniMap::Kind::Summoned;
    case CreatureKind::StructureMonster:
        return MiniMap::Kind::Structure;
    case CreatureKind::SiegeObject:
        break;
    }
    return MiniMap::Kind::Siege;
}
} // namespace

CMiniMapDlg* GetMiniMapDlg()
{
    return g_miniMapDlg;
}

CMiniMapDlg::CMiniMapDlg(int x, int y, int sizeMode)
{
    // Made in its first size, so that the first size change is the player's.
    const MiniMap::ModeValues& first = MiniMap::Mode(MiniMap::NextSizeMode(m_sizeMode, sizeMode));
    SetPosition(x, y);
    SetSize(first.width, first.height);
    SetFrameType(0);
    g_miniMapDlg = this;
    BuildControls(kControls);
    Get<CGUILabel>(Control::Coordinates).SetTextColor(0xFFFFFFFF);

    m_markerTexture = std::make_unique<CTexture>();
    // The folder applies to the loads that follow, so it must be set before both textures are
    // loaded.
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    m_markerTexture->Load("mmap01.dds");
    m_maskTexture = std::make_unique<CTexture>();
    m_maskTexture->Load("mmap02.dds");
    // The sprites are added in table order, so a marker number from ChooseMarker indexes m_markers
    // directly. They keep a plain pointer to m_markerTexture, which is declared before m_markers
    // and therefore outlives them.
    for (const SheetRect& source : MiniMap::kMarkerSources)
    {
        auto marker = std::make_unique<CSpriteRecord>();
        marker->Set(0, 0, source.left, source.top, source.right, source.bottom, m_markerTexture.get());
        m_markers.push_back(std::move(marker));
    }
    // The tile textures start out empty. As m_loadedTile is empty too, the first Render with a
    // player fills them.
    for (auto& tile : m_tiles)
        tile = std::make_unique<CTexture>();
    m_zoom = MiniMap::kStartZoom;
    // m_sizeMode has not changed since the first size was worked out, so the same request leads to
    // the same mode. With -1, both calls step from the initial 2 to 0.
    SetSizeMode(sizeMode);
}

CMiniMapDlg::~CMiniMapDlg()
{
    UnloadTiles();
    // A newer window may have registered itself before this one is destroyed; its pointer must
    // stay.
    if (g_miniMapDlg == this)
        g_miniMapDlg = nullptr;
    // The frame sprite comes from m_sprites, a member that is destroyed before the CGUIDialog
    // base. Detaching it keeps the base from being left with a dangling pointer.
    SetBackgroundSprite(nullptr);
}

void CMiniMapDlg::SetSizeMode(int mode)
{
    // NextSizeMode yields 0, 1 or 2, which the array lookups below rely on.
    m_sizeMode = MiniMap::NextSizeMode(m_sizeMode, mode);
    const MiniMap::ModeValues& values = MiniMap::Mode(m_sizeMode);
    ResizeOnScreen(values.width, values.height);
    // A reference into the cache, so the sprite cut on the first use of a size is stored and found
    // again on later changes.
    CGUISprite*& frame = m_frames[static_cast<size_t>(m_sizeMode)];
    if (!frame)
        frame = m_sprites.Cut(values.backgroundImage, values.background);
    SetBackgroundSprite(frame);
    const ModeControls& places = kModeControls[static_cast<size_t>(m_sizeMode)];
    Get<CGUIObject>(Control::Close).SetPosition(places.close.x, places.close.y);
    Get<CGUIObject>(Control::Size).SetPosition(places.size.x, places.size.y);
    Get<CGUIObject>(Control::ZoomIn).SetPosition(places.zoomIn.x, places.zoomIn.y);
    Get<CGUIObject>(Control::ZoomOut).SetPosition(places.zoomOut.x, places.zoomOut.y);
    Get<CGUIObject>(Control::Coordinates).SetPosition(places.coordinates.x, places.coordinates.y);
}

void CMiniMapDlg::ZoomIn()
{
    // Held at the maximum because Update calls this on every pass while the button is down.
    m_zoom = std::min(m_zoom + MiniMap::kZoomStep, MiniMap::kMaxZoom);
}

void CMiniMapDlg::ZoomOut()
{
    m_zoom = std::max(m_zoom - MiniMap::kZoomStep, MiniMap::kMinZoom);
}

void CMiniMapDlg::LoadTiles()
{
    TAVCreature* player = GetCreatureMgr().GetControlledCreature();
    // Without a player the old tiles and m_loadedTile stay as they are.
    if (!player)
        return;
    const CVector3 position = HeldPosition(*player);
    const MiniMap::Tile own = MiniMap::TileOf(position.x, position.z);
    const DataPaths& paths = GetDataPaths();
    for (const int slot : MiniMap::kSlotOrder)
    {
        CTexture& texture = *m_tiles[static_cast<size_t>(slot)];
        // Each texture object is reused, so its old picture is dropped before the next one is
        // loaded.
        texture.Unload();
        const MiniMap::Offset offset = MiniMap::SlotOffset(slot);
        const MiniMap::Tile tile{own.x + offset.dx, own.z + offset.dz};
        const std::string detail = MiniMap::DetailTileName(tile);
        const std::string plain = MiniMap::TileName(tile);
        // The detail picture is tried first, then the plain one, and last a stock picture from the
        // interface folder. For tile (12, 7) that is 12_7_detail.dds, 12_7.dds, then hig1.dds.
        if (FileExists(paths.WideTexturePath + "\\" + detail))
        {
            SetTextureFolder(paths.WideTexturePath);
            texture.Load(detail);
        }
        else if (FileExists(paths.WideTexturePath + "\\" + plain))
        {
            SetTextureFolder(paths.WideTexturePath);
            texture.Load(plain);
        }
        else
        {
            SetTextureFolder(paths.InterfaceTexturePath);
            texture.Load("hig1.dds");
        }
    }
    // Recorded even when stock pictures had to stand in, so the disk is not searched again until
    // the player changes tile.
    m_loadedTile = own;
}

void CMiniMapDlg::UnloadTiles()
{
    for (auto& tile : m_tiles)
        if (tile)
            tile->Unload();
    // Forgetting the tile makes the next Render load all nine again; otherwise it would draw the
    // unloaded textures.
    m_loadedTile.reset();
}

void CMiniMapDlg::OnControl(const ControlEvent& event)
{
    // Clicks on the zoom buttons get no action here, because Update handles them by polling the
    // mouse.
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Close))
    {
        Show(false);
        // The scene keeps its own mask of open windows, which has to follow the window's
        // visibility.
        if (CGameScene* scene = GetGameScene())
            scene->SetOpenWindowFlag(GameSceneLayout::kMiniMapVisible, false);
    }
    else if (event.Is(Control::Size))
        SetSizeMode(-1);
}

void CMiniMapDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    const CInputState& input = CInputState::GetInstance();
    // The button's state is polled, not its click, so holding it down zooms one step per update
    // until the limit is reached.
    if (!input.IsButtonDown(MouseButton::Left))
        return;
    const POINT cursor = input.GetCursorPosition();
    // The mode's rectangles are relative to the window, so the cursor is moved into the same
    // space.
    const POINT inside{cursor.x - GetX(), cursor.y - GetY()};
    const MiniMap::ModeValues& mode = MiniMap::Mode(m_sizeMode);
    if (InRect(inside, mode.zoomIn.left, mode.zoomIn.top, mode.zoomIn.right, mode.zoomIn.bottom))
        ZoomIn();
    if (InRect(inside, mode.zoomOut.left, mode.zoomOut.top, mode.zoomOut.right, mode.zoomOut.bottom))
        ZoomOut();
}

void CMiniMapDlg::Render(int x, int y)
{
    TAVCreature* player = GetCreatureMgr().GetControlledCreature();
    if (!player)
        return;
    const CVector3 position = HeldPosition(*player);
    // The tiles are looked up on disk only when the player's tile differs from the one they were loaded for.
    if (m_loadedTile != MiniMap::TileOf(position.x, position.z))
        LoadTiles();

    // The order sets what covers what: ground, then marks and arrow, then the frame and controls
    // from the base class.
    RenderTiles(x, y);
    CollectMarks(x, y);
    DrawMarks(x, y);
    // The coordinates' text is made only when a figure changes, which most frames it does not.
    const std::pair coordinates{static_cast<int>(position.x * 0.01), static_cast<int>(position.z * 0.01)};
    // The optional starts empty and so differs from any pair, which makes the first frame write
    // the text.
    if (coordinates != m_shownCoordinates)
    {
        m_shownCoordinates = coordinates;
        Get<CGUILabel>(Control::Coordinates).SetText(Format("%d, %d", coordinates.first, coordinates.second));
    }
    CGUIDialog::Render(x, y);
}

void CMiniMapDlg::RenderTiles(int x, int y)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    TAVCreature* player = GetCreatureMgr().GetControlledCreature();
    // m_loadedTile is still empty if nothing could be loaded; the offset below needs it.
    if (!device || !player || !m_loadedTile)
        return;
    // The same shared texture as the game process's "mmap02.dds".
    const CTexture& mask = *m_maskTexture;
    const CVector3 position = HeldPosition(*player);
    const MiniMap::ModeValues& mode = MiniMap::Mode(m_sizeMode);
    // Measured from the loaded tile's corner, so it must use the tile that the textures were
    // loaded for.
    const MiniMap::PixelOffset offset = MiniMap::OffsetInTile(position.x, position.z, *m_loadedTile, m_zoom);

    SetPictureAlphaStates(device);
    // Stage 0 samples the mask. Stage 1 takes its colour from the tile and passes on the alpha
    // from stage 0, so the mask alone shapes the picture. Clamping is needed because tiles reach
    // past the mask, where wrapped coordinates would repeat it.
    SetStageStates(device, {{0, D3DTSS_TEXCOORDINDEX, 0},
                            {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
                            {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
                            {1, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                            {1, D3DTSS_COLORARG1, D3DTA_TEXTURE},
                            {1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
                            {1, D3DTSS_ALPHAARG1, D3DTA_CURRENT},
                            {1, D3DTSS_TEXCOORDINDEX, 1}});
    device->SetTexture(0, mask.GetTexture());

    const float size = static_cast<float>(mode.maskSize);
    // Half a pixel of a tile drawn m_zoom pixels wide, for example 0.5 / 128 at a zoom of 128. It
    // keeps sampling off the outermost border, where neighbouring tiles would show a seam.
    const float edge = 0.5f / static_cast<float>(m_zoom);
    for (const int slot : MiniMap::kSlotOrder)
    {
        const SheetRect rect = MiniMap::TileRect(slot, offset, m_zoom, mode);
        // px and py are window coordinates. The mask's coordinates come from them and not from the
        // tile's corner, so the mask stands still while the tiles slide beneath it.
        const auto corner = [&](int px, int py, float u, float v) {
            return MaskedVertex{static_cast<float>(x + px),
                                static_cast<float>(y + py),
                                0.1f,
                                0.1f,
                                0xFFFFFFFF,
                                0,
                                static_cast<float>(px) / size,
                                static_cast<float>(py + mode.maskOffset) / size,
                                u,
                                v};
        };
        // Corners in strip order: top left, top right, bottom left, bottom right. The tile's v
        // runs from 1 at the top to 0 at the bottom, so the picture is drawn flipped vertically.
        const std::array<MaskedVertex, 4> quad = {
            corner(rect.left, rect.top, edge, 1 - edge),
            corner(rect.right, rect.top, 1 - edge, 1 - edge),
            corner(rect.left, rect.bottom, edge, edge),
            corner(rect.right, rect.bottom, 1 - edge, edge),
        };
        device->SetTexture(1, m_tiles[static_cast<size_t>(slot)]->GetTexture());
        DrawVertices(device, D3DPT_TRIANGLESTRIP, quad);
    }

    // Puts back wrapping and switches stage 1 off, so that sprites drawn afterwards are not
    // blended with a tile.
    SetStageStates(device, {{0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
                            {0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP},
                            {1, D3DTSS_TEXCOORDINDEX, 0},
                            {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
                            {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}});
    // The device holds a reference to a bound texture; unbinding lets go of the last tile.
    device->SetTexture(1, nullptr);
    device->SetVertexShader(ScreenVertex::kFvf);
}

void CMiniMapDlg::CollectMarks(int x, int y)
{
    // Cleared before the checks below, so a frame without a player or game data shows no stale
    // marks.
    m_marks.clear();
    m_questMarks.clear();
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* player = creatures.GetControlledCreature();
    const CGameData* data = FindGameData();
    if (!player || !data)
        return;
    const CVector3 own = HeldPosition(*player);
    const MiniMap::ModeValues& mode = MiniMap::Mode(m_sizeMode);
    // The clip rectangle is moved to screen coordinates, the space in which the marks are placed.
    const SheetRect clip{x + mode.clip.left, y + mode.clip.top, x + mode.clip.right, y + mode.clip.bottom};
    const double centreX = x + mode.width / 2;
    const double centreY = y + mode.height / 2;
    // Pixels per world unit: a tile of kTileUnits is m_zoom pixels wide, the same scale as the
    // ground.
    const double scale = static_cast<double>(m_zoom) / MiniMap::kTileUnits;
    const int sighting = data->battle.sightingLevel;
    const int32_t ownSummon = data->own.summonId;

    std::vector<uint32_t>& ids = m_creatureIds;
    creatures.GetCreatureIdList(ids);
    for (const uint32_t id : ids)
    {
        TAVCreature* creature = creatures.GetCreature(id);
        // The player is left out because DrawMarks draws the arrow instead.
        if (!creature || creature == player)
            continue;
        const CCreatureEffect* effect = creature->GetEffect();
        if (effect && effect->IsEnchantSet(StatusEffect::Hidden))
            continue;
        const CharData* record = creatures.GetCharDataMgr().GetCharData(id);
        if (!record)
            continue;

        const CVector3 at = HeldPosition(*creature);
        // With a scale of 0.01, a creature 500 units further along x lands 5 pixels to the right.
        // Screen y grows downward, hence the minus for z. The inset shifts from the creature's
        // point to the marker's top left corner.
        const int mx = static_cast<int>(centreX + (at.x - own.x) * scale - MiniMap::kMarkerInset);
        const int my = static_cast<int>(centreY - (at.z - own.z) * scale - MiniMap::kMarkerInset);

        MiniMap::CreatureFacts facts;
        const CreatureKind kind = creature->GetKind();
        facts.kind = KindOf(kind);
        facts.relation = GetRelationToOwnCharacter(id);
        facts.inParty = data->status.IsInParty(id);
        // Hidden above removes a creature outright, while Concealed is only passed on:
        // ChooseMarker still shows party members and friends that have it.
        facts.hidden = effect && effect->IsEnchantSet(StatusEffect::Concealed);
        // Looked up only for players of relation 0, the one case in which ChooseMarker reads it.
        if (facts.kind == MiniMap::Kind::Player && facts.relation == 0)
            facts.targeted = IsTargeted(id);
        if (IsMonsterKind(kind))
        {
            // The low 16 bits of a monster's id are its monster number: 0x00050C1D gives 0x0C1D,
            // which is 3101.
            facts.monsterId = id & 0xFFFF;
            if (const MonsterProtoType* prototype = CMonsterMgr::GetInstance().GetMonsterInfo(facts.monsterId))
                facts.prototypeKind = static_cast<int>(prototype->kind);
        }
        // The sign is tested before the cast, since -1 would otherwise turn into the id
        // 0xFFFFFFFF. A summon also counts as the party's when its owner is a member.
        if (facts.kind == MiniMap::Kind::Summoned)
            facts.partySummon = (ownSummon >= 0 && static_cast<uint32_t>(ownSummon) == id) ||
                                (record->ownerId >= 0 && data->status.IsInParty(record->ownerId));
        if (facts.kind == MiniMap::Kind::Npc && facts.relation != 0)
        {
            // If no definition is found, hasNpcDefinition stays false and the NPC gets the neutral
            // marker.
            if (const CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(id))
            {
                facts.hasNpcDefinition = true;
                facts.npcIcon = npc->mapIcon;
                facts.questMark = QuestMarkOf(*npc, *data);
            }
        }

        const MiniMap::Choice choice = MiniMap::ChooseMarker(facts, sighting);
        if (choice.questMark != 0)
        {
            // The mark takes its place by the NPC's icon; an icon that the script names outside the sheet shows
            // nothing, and neither does its mark.
            const int icon = facts.npcIcon;
            if (icon < 0 || icon >= MiniMap::kMarkerCount ||
                !MiniMap::ClipMark(icon, MiniMap::kMarkerSources[static_cast<size_t>(icon)], mx - 3, my - 3, clip))
                continue;
            // Quest marks beyond the limit are dropped, in the order of the id list. The mark
            // replaces the NPC's icon, which is not drawn as well.
            if (m_questMarks.size() < MiniMap::kMaxQuestMarks)
                m_questMarks.push_back({choice.questMark, mx - 6, my - 6});
            continue;
        }
        // A negative sprite means that nothing is shown; it must not reach the table lookup below.
        if (choice.sprite < 0)
            continue;
        const bool npcIcon = facts.kind == MiniMap::Kind::Npc && facts.hasNpcDefinition;
        const int drawX = npcIcon ? mx - 3 : mx;
        const int drawY = npcIcon ? my - 3 : my;
        // A mark that starts left of or above the clip area is left out altogether.
        if (const auto mark = MiniMap::ClipMark(
                choice.sprite, MiniMap::kMarkerSources[static_cast<size_t>(choice.sprite)], drawX, drawY, clip))
            m_marks.push_back(*mark);
    }
}

void CMiniMapDlg::DrawMarks(int x, int y)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    TAVCreature* player = GetCreatureMgr().GetControlledCreature();
    if (!device || !player)
        return;
    for (const MiniMap::Mark& mark : m_marks)
    {
        // Marks with the same number share one sprite, so its position is set anew before each
        // draw.
        CSpriteRecord& sprite = *m_markers[static_cast<size_t>(mark.sprite)];
        sprite.x = mark.x;
        sprite.y = mark.y;
        sprite.DrawPart(device, 255, {0, 0, mark.width, mark.height});
    }
    for (const MiniMap::QuestMark& mark : m_questMarks)
    {
        // Marks 1 and 2 become sprites 29 and 30, the last two entries of the marker table, each
        // 12 by 12 pixels.
        CSpriteRecord& sprite = *m_markers[static_cast<size_t>(28 + mark.mark)];
        sprite.x = mark.x;
        sprite.y = mark.y;
        sprite.DrawPart(device, 255, {0, 0, 12, 12});
    }
    const MiniMap::ModeValues& mode = MiniMap::Mode(m_sizeMode);
    CSpriteRecord& arrow = *m_markers[MiniMap::kArrow];
    arrow.x = x + mode.width / 2 - 2;
    arrow.y = y + mode.height / 2 - 2;
    // Drawn last, so no mark covers it. The sprite is turned by the player's direction plus half a
    // turn.
    arrow.DrawRotated(device, player->GetDirection() + std::numbers::pi_v<float>, 255);
}
