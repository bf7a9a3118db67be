// The large map's respawn points and respawn choice, the statue marks of zone 13 and the castle objects' marks.

#include "client/ui/largemap/LargeMapDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapArt.h"
#include "client/ui/largemap/ZoneTransform.h"
#include "client/ui/respawn/RespawnQueueDlg.h"

#include <algorithm>
#include <vector>

namespace
{
using Control = CLargeMapDlg::Control;

// Used in BuildRespawnButtons to turn a height measured from the window into one measured from the
// panel.
constexpr int kMapTop = 34;
constexpr int kSide = ZoneMap::kPictureSide;
constexpr int kFormat = 4;
constexpr int kStrongholdText = 3480;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// The fixed alpha, about a third of full strength, of castle icons that do not blink; those of
// kBlinkingCampKind take theirs from the camp object instead.
constexpr uint8_t kIconAlpha = 89;

/// The respawn kind that each of the six choices sends.
constexpr uint8_t kChoiceKinds[CLargeMapDlg::kChoices] = {4, 5, 3, 8, 6, 7};

/// Where the general respawn button sends the player of either nation.
constexpr CVector3 kNationPlaces[] = {{1403.06f, 18.25f, 1958.41f}, {2014.29f, 63.5f, 1648.47f}};

/// Where the statue slots lie on the panel, and their attack mark from there.
constexpr GUIPoint kStatuePlaces[CLargeMapDlg::kStatueSlots] = {{348, 335}, {246, 236}, {144, 133}};
constexpr GUIPoint kAttackOffset = {15, -48};
// Compared with a slot's state alone, so the attack mark does not depend on the slot's kind.
constexpr int kAttackedState = 2;

/// The object types of the strongholds whose name is written over their guild's.
constexpr uint16_t kStrongholdTypes[] = {5866, 5920};

// Gives 0 when there is no network data. That matches none of the zones tested here, so
// EnterPointSelect offers nothing and the general button takes its nation branch.
int CurrentZone()
{
    const CNetworkData* network = FindNetworkData();
    return network ? network->zone.zone : 0;
}

// Gives -1 without game data, so callers must check for 0 or 1 before they index by it;
// ShowChoices does so itself.
int NationChoice()
{
    const CGameData* data = FindGameData();
    return data ? data->account.nationChoice : -1;
}

/// The statue picture of a kind, or -1 for a kind without one.
int StatueSprite(uint16_t kind)
{
    switch (kind)
    {
    case 1039:
        return 2;
    case 1040:
    case 1041:
        return 0;
    case 1042:
    case 1043:
        return 1;
    default:
        return -1;
    }
}

/// The castle objects in key order, taken before the walk, so that what a step does to the list cannot upset it. They
/// are not looked up one by one: a look-up would make each the camp last found, which the camp NPC goes by.
std::vector<CCampObject*> CampObjects()
{
    // The pointers lead to the manager's own objects, not to copies, so the blink steps taken in
    // DrawCastleIcons last from frame to frame. Take a new list for each walk and do not store it.
    std::vector<CCampObject*> objects;
    for (auto& [key, object] : CCampMgr::GetInstance().GetCamps())
        objects.push_back(&object);
    return objects;
}

/// The states of the marks: blending by the picture's alpha, the colour of the picture and its alpha times the
/// diffuse. Text drawing leaves states of its own behind, so the marks set these again after it.
void ApplyMarkStates(IDirect3DDevice8* device)
{
    SetPictureAlphaStates(device);
    // Switching stage 1 off ends the texture stages there, so whatever earlier drawing left in
    // that stage cannot mix into the mark.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

/// A text drawn in black one pixel down and right, then in white.
void DrawOutlined(std::string_view text, const RECT& rect)
{
    // The black copy must go first, since the white one has to lie over it.
    CNativeEdit& font = CNativeEdit::GetInstance();
    font.DrawTexture(text, {rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1}, kFormat, kBlack);
    font.DrawTexture(text, rect, kFormat, kWhite);
}
} // namespace

// Each nation owns three choices in a row: nation 0 has 0-2 (controls 130-132, pictures 140-142)
// and nation 1 has 3-5 (133-135 and 143-145). Any other nation is turned away, since -1 would lead
// to identifiers such as 127 that belong to no choice. The controls must already exist, as the
// results of Find are used directly.
void CLargeMapDlg::ShowChoices(int nation, bool visible)
{
    if (nation != 0 && nation != 1)
        return;
    for (int choice = nation * 3; choice < nation * 3 + 3; ++choice)
    {
        Find(static_cast<int>(Control::Choice0) + choice)->Show(visible);
        Find(static_cast<int>(Control::ChoicePicture0) + choice)->Show(visible);
    }
}

void CLargeMapDlg::EnterPointSelect(int /*pointIndex*/)
{
    // Set before the checks, so IsPointSelectActive reports 1 even where the zone or a missing
    // player means that no button appears.
    m_pointSelect = 1;
    TAVCreature* player = GetCreatureMgr().GetControlledCreature();
    CGameData* data = FindGameData();
    if (!player || !data)
        return;
    const int zone = CurrentZone();
    // Zones 3 and 6 also need the player's respawnChoice mark; zones 10 and 13 do not look at it
    // and get the general button without the six choices.
    const bool choosing = (zone == 3 || zone == 6) && player->marks.respawnChoice != 0;
    if (!choosing && zone != 10 && zone != 13)
        return;
    if (!data->input.initialControl)
        data->cursor.shown = 1;
    Find(Control::GeneralRespawn)->Show(true);
    if (choosing)
        ShowChoices(data->account.nationChoice, true);
}

// Hides the general button and the three choices of the nation held now, and leaves m_pointSelect
// as it is; ResetPointSelect is the call that changes both.
void CLargeMapDlg::HidePointSelect()
{
    Find(Control::GeneralRespawn)->Show(false);
    ShowChoices(NationChoice(), false);
}

// The buttons are hidden whatever the flag is, so passing 1 keeps the selection active without
// showing them.
void CLargeMapDlg::ResetPointSelect(int flag)
{
    m_pointSelect = flag;
    HidePointSelect();
}

void CLargeMapDlg::SetStatue(int slot, uint16_t kind, uint8_t state)
{
    if (slot < 0 || slot >= kStatueSlots)
        return;
    m_statues[static_cast<size_t>(slot)] = {kind, state};
}

// The choice must be 0-5, as it indexes kChoiceKinds: choice 0 sends kind 4, and choice 3, the
// first of nation 1, sends kind 8. The position sent is zero for all six, so only the kind tells
// them apart. Afterwards the selection ends, the window closes and the respawn queue window
// starts, if the scene has one.
void CLargeMapDlg::OnChoiceClick(int choice)
{
    if (CNetworkData* network = FindNetworkData())
        network->actionState = CNetworkData::kActionRespawn;
    SendCharRespawn(GameLink(), OwnCharacterId(), static_cast<RespawnKind>(kChoiceKinds[choice]), CVector3{}, 0);
    GetSocialRequestState().respawnQueue = 0;
    ResetPointSelect(0);
    Show(false);
    if (CGameScene* scene = GetGameScene())
        if (CRespawnQueueDlg* queue = scene->GetRespawnQueueDlg())
            queue->StartQueue();
}

void CLargeMapDlg::OnGeneralRespawnClick()
{
    const int zone = CurrentZone();
    // In these zones the button asks for a battle-ground zone move instead of a respawn, and
    // returns with the action state, the selection and the buttons unchanged.
    if (zone == 10 || zone == 13)
    {
        SendCharBGMoveZone(GameLink(), 0, 0);
        return;
    }
    if (CNetworkData* network = FindNetworkData())
        network->actionState = CNetworkData::kActionRespawn;
    const int nation = NationChoice();
    // The check keeps -1 from indexing the table; without a known nation the request carries a
    // zero position.
    const CVector3 place = nation == 0 || nation == 1 ? kNationPlaces[nation] : CVector3{};
    SendCharRespawn(GameLink(), OwnCharacterId(), RespawnKind::NationPlace, place, 0);
    // Unlike OnChoiceClick, this ends the selection but neither closes the window nor starts the
    // queue.
    ResetPointSelect(0);
}

// Makes one button per offered point, with identifier 200 plus the point's index, so point 5 is
// control 205. The old buttons go first because the new ones take the same identifiers. Without
// game data the window is left with none.
void CLargeMapDlg::BuildRespawnButtons()
{
    DeleteRespawnButtons();
    const CGameData* data = FindGameData();
    if (!data)
        return;
    auto& panel = Get<CGUIPanel>(Control::LargePanel);
    const int zone = CurrentZone();
    // The limit of 100 keeps the identifiers within 200-299; points beyond it get no button.
    const size_t count = std::min(data->battle.respawnPoints.size(), kMaxRespawnButtons);
    for (size_t point = 0; point < count; ++point)
    {
        const CVector3& at = data->battle.respawnPoints[point].position;
        auto button = std::make_unique<CGUIButton>(this);
        for (int state = 0; state < 4; ++state)
            button->SetImage(LargeMapArt::kCompoSheet, LargeMapArt::kRespawnPointButton, state);
        // The window places a button at (u - 7, v + 27); the panel lies 34 lower. A zone without a placement keeps
        // the point's button, hidden, so that the buttons still number the points.
        const auto place = ZoneMap::Place(zone, ZoneMap::Mark::RespawnButton, at.x, at.z);
        // A mark placed at (100, 200) puts its button at (93, 193) in the panel, since 200 + 27 -
        // 34 is 193.
        if (place)
            button->SetPosition(place->u - 7, place->v + 27 - kMapTop);
        // Ownership passes to the window here and the local pointer is empty afterwards, so the
        // steps below go through the returned reference.
        CGUIButton& adopted = Adopt(
            std::move(button), static_cast<int>(Control::RespawnPoint0) + static_cast<int>(point), Control::LargePanel);
        // The buttons lie over the zone's picture.
        panel.MoveChildToTop(&adopted);
        adopted.Show(place.has_value());
        // Counted as each button is adopted, so DeleteRespawnButtons covers exactly those that
        // exist.
        m_respawnButtons = point + 1;
    }
}

// Leaves the respawn points themselves alone, so BuildRespawnButtons can make the buttons again
// from the same list. A second call finds a count of 0 and does nothing.
void CLargeMapDlg::DeleteRespawnButtons()
{
    for (size_t point = 0; point < m_respawnButtons; ++point)
        Discard(static_cast<int>(Control::RespawnPoint0) + static_cast<int>(point));
    m_respawnButtons = 0;
}

void CLargeMapDlg::ClearMarkers()
{
    DeleteRespawnButtons();
    if (CGameData* data = FindGameData())
        data->battle.respawnPoints.clear();
}

void CLargeMapDlg::DrawRespawnButtons(int x, int y)
{
    const CGUIObject& panel = *Find(Control::LargePanel);
    if (!panel.IsVisible())
        return;
    for (size_t point = 0; point < m_respawnButtons; ++point)
    {
        CGUIObject* button = Find(static_cast<int>(Control::RespawnPoint0) + static_cast<int>(point));
        // Buttons of points without a placement in this zone are hidden and skipped. Positions add
        // up: with the window at (10, 20), the panel at (0, 34) and the button at (93, 193), it is
        // drawn at (103, 247).
        if (button && button->IsVisible())
            button->Render(x + panel.GetX() + button->GetX(), y + panel.GetY() + button->GetY());
    }
}

void CLargeMapDlg::DrawStatues(int x, int y)
{
    const int left = x + Find(Control::LargePanel)->GetX();
    const int top = y + Find(Control::LargePanel)->GetY();
    for (size_t slot = 0; slot < m_statues.size(); ++slot)
    {
        const StatueSlot& statue = m_statues[slot];
        const int sx = left + kStatuePlaces[slot].x;
        const int sy = top + kStatuePlaces[slot].y;
        // A kind without a picture, such as the 0 of a slot never set, draws none, yet the state
        // below can still draw the attack mark. For slot 0 that mark lies at (363, 287) in the
        // panel.
        if (const int sprite = StatueSprite(statue.kind); sprite >= 0)
            m_statueSprites[static_cast<size_t>(sprite)]->Draw(sx, sy);
        if (statue.state == kAttackedState)
            m_statueSprites[3]->Draw(sx + kAttackOffset.x, sy + kAttackOffset.y);
    }
}

void CLargeMapDlg::DrawCastleIcons(int x, int y, int zone)
{
    for (CCampObject* camp : CampObjects())
    {
        CCampObject& object = *camp;
        // The type less one indexes m_castleIcons, whose fourth entry is the alert picture, so
        // only 1-3 may pass.
        if (object.iconType < 1 || object.iconType > 3)
            continue;
        const auto corner = ZoneMap::Place(zone, ZoneMap::Mark::CastleIcon, object.position.x, object.position.z);
        if (!corner)
            continue;
        int u = corner->u;
        int v = corner->v;
        SheetRect source = LargeMapArt::kCastleIcon;
        // Right and bottom are cut before u and v are moved to 0, because the source is measured
        // from the uncut corner. An icon 40 wide at u = 490 keeps its first 22 columns.
        if (u + source.right >= kSide)
            source.right = kSide - u;
        if (v + source.bottom >= kSide)
            source.bottom = kSide - v;
        // An icon at u = -10 loses its first 10 columns and is drawn from 0.
        if (u <= 0)
        {
            source.left = -u;
            u = 0;
        }
        if (v <= 0)
        {
            source.top = -v;
            v = 0;
        }
        // Drops icons that lie wholly outside: one 40 wide at u = -50 has left 50 and right 40, a
        // negative width. The blink steps come after this, so such a camp does not advance them
        // here.
        if (u >= kSide || v >= kSide || source.Width() <= 0 || source.Height() <= 0)
            continue;
        const CGUISprite& icon = *m_castleIcons[static_cast<size_t>(object.iconType - 1)];
        if (object.kind == kBlinkingCampKind)
        {
            object.StepColourA();
            if (object.GetIconAlpha() > 0)
                icon.DrawPart(x + u, y + v, source, object.GetIconAlpha());
        }
        else
            icon.DrawPart(x + u, y + v, source, kIconAlpha);
        // The alert is drawn after the icon, with the same cut, and blinks by its own alpha
        // whatever the camp's kind.
        if (object.IsTimerRunning())
        {
            object.StepColourB();
            if (object.GetAlertAlpha() > 0)
                m_castleIcons[3]->DrawPart(x + u, y + v, source, object.GetAlertAlpha());
        }
    }
}

void CLargeMapDlg::DrawCastleNames(int x, int y, int zone)
{
    CCreatureManager& creatures = GetCreatureMgr();
    const CGuildTable& guilds = GetGuildTable();
    for (const CCampObject* camp : CampObjects())
    {
        const CCampObject& object = *camp;
        const auto at = ZoneMap::Place(zone, ZoneMap::Mark::CastleName, object.position.x, object.position.z);
        if (!at)
            continue;
        const int u = at->u;
        const int v = at->v;

        bool strongholdShown = false;
        const TAVCreature* creature = creatures.GetCreature(object.creatureId);
        // When the creature manager has no such creature, the stronghold line is left out but the
        // guild's name is still drawn.
        if (creature && std::ranges::find(kStrongholdTypes, creature->siege.kindCode) != std::end(kStrongholdTypes))
        {
            const std::string text = TableText(kStrongholdText);
            const int half = TextPixelWidth(text) / 2;
            RECT rect{u - half, v - 54, u + half, v - 24};
            // The box is moved back inside rather than cut, so it keeps its width: 450 to 530
            // becomes 432 to 512.
            if (rect.right >= kSide + 1)
                rect = {kSide - (rect.right - rect.left), rect.top, kSide, rect.bottom};
            if (rect.left < 0)
                rect = {0, rect.top, rect.right - rect.left, rect.bottom};
            if (rect.bottom >= kSide + 1)
                rect.top = rect.bottom = 497;
            DrawOutlined(text, {x + rect.left, y + rect.top, x + rect.right, y + rect.bottom});
            strongholdShown = true;
        }

        // The pending flag is masked off so that the name and mark are looked up by the bare guild
        // number. A guild without a name in the table gets neither.
        const int32_t guild = static_cast<int32_t>(object.guildId & ~kGuildPendingFlag);
        const std::optional<std::string_view> name = guilds.GetGuildName(guild);
        if (!name)
            continue;
        const CSpriteRecord* mark = guilds.GetGuildMark(guild);
        const int width = TextPixelWidth(*name);
        // With a mark the box is 21 wider, and the mark takes its last 18 pixels. A name 60 wide
        // gives a half of 40, so the box runs from u - 40 to u + 40 and the mark starts at u + 22.
        const int half = mark ? (width + 21) / 2 : width / 2;
        RECT rect{u - half, v - 39, u + half, v - 9};
        if (rect.left < 0)
            rect = {0, rect.top, rect.right - rect.left, rect.bottom};
        // At v = 30 the top would be -9; the box moves to 0-30, or to 15-45 when the stronghold's
        // name was drawn, 15 being also the usual step between the two lines.
        if (rect.top < 0)
        {
            const int line = strongholdShown ? 15 : 0;
            rect = {rect.left, line, rect.right, line + (rect.bottom - rect.top)};
        }
        DrawOutlined(*name, {x + rect.left, y + rect.top, x + rect.right, y + rect.bottom});

        if (!mark)
            continue;
        // The guild's 18 x 12 mark, cut at the picture's edges.
        const int markX = u + half - 18;
        const int markY = v - 29;
        SheetRect part{0, 0, 18, 12};
        // The part is measured from the mark's own corner: markX = -5 skips 5 columns, and markX =
        // 500 keeps the first 12.
        part.left = std::max(0, -markX);
        part.top = std::max(0, -markY);
        part.right = std::min(18, kSide - markX);
        part.bottom = std::min(12, kSide - markY);
        if (part.Width() <= 0 || part.Height() <= 0)
            continue;
        // The guild table's record is const and belongs to the table, so the position is set on a
        // copy. Adding the part's left and top makes a cut mark start right at the picture's edge.
        CSpriteRecord placed = *mark;
        placed.x = x + markX + part.left;
        placed.y = y + markY + part.top;
        IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
        ApplyMarkStates(device);
        placed.DrawPart(device, 255, part);
    }
}
