/*
 * Shows the current zone's map on two tabs and draws marks over it: quest targets, party members,
 * the player, war marks and respawn buttons. Each tab's picture is made of four textures that
 * ReloadZoneMap reads for the zone. Render lets the dialog draw itself, then places the marks anew
 * from the game's data; quest targets, party members and the player go through ZoneMap::Place and
 * are left out when it gives no position. War marks are kept here by key, filled by UpdateWarMark
 * and stepped as they are drawn.
 */
#include "client/ui/largemap/LargeMapDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/quest/QuestLog.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/ui/hud/HudArt.h"
#include "client/ui/largemap/LargeMapArt.h"
#include "client/ui/largemap/ZoneTransform.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
using Control = CLargeMapDlg::Control;

// Set at the end of the constructor and cleared by the destructor, so it is null while there is no
// window.
CLargeMapDlg* g_largeMapDlg = nullptr;

// The height is the 34 rows above the map plus the map's 512.
constexpr GUISize kSize = {512, 546};
constexpr int kMapTop = 34;
constexpr int kQuarterSide = 256;
constexpr uint32_t kNameColour = 0xFF00D5FF;

// Lays the quarters out two by two: quarter 3 lands at 256, 256 with the id three above the first,
// so the four ids of a panel must be consecutive.
ControlLayout Quarter(int id, int quarter, Control panel)
{
    const GUIPoint at{quarter % 2 * kQuarterSide, quarter / 2 * kQuarterSide};
    return IconLabel(id + quarter, at, {kQuarterSide, kQuarterSide}).On(panel);
}

ControlLayout ChoiceButton(int choice)
{
    constexpr GUIPoint kAt[CLargeMapDlg::kChoices] = {{147, 45},  {310, 127}, {117, 234},
                                                      {392, 227}, {195, 345}, {348, 432}};
    // The first three choices share one face and the last three the other. The same face is passed
    // for all four pictures below, so the button looks alike in each state.
    const SheetRect& face = choice < 3 ? LargeMapArt::kRespawnPointButton : LargeMapArt::kSecondNationButton;
    ControlLayout line = PictureButton(static_cast<int>(Control::Choice0) + choice, kAt[choice], {13, 13});
    return line.Images(LargeMapArt::kCompoSheet, face, face, face, face).Hidden().On(Control::LargePanel);
}

ControlLayout ChoicePicture(int choice)
{
    // Each picture lies 7 left of and 18 above its button in ChoiceButton, which centres it over
    // the button: 147, 45 there gives 140, 27 here. The two tables have to change together.
    constexpr GUIPoint kAt[CLargeMapDlg::kChoices] = {{140, 27},  {303, 109}, {110, 216},
                                                      {385, 209}, {188, 327}, {341, 414}};
    return ImageLabel(static_cast<int>(Control::ChoicePicture0) + choice, kAt[choice], {26, 24})
        .Hidden()
        .On(Control::LargePanel);
}

// A panel's first children lie over the later ones, so the respawn choice comes before the zone's quarters.
const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 13}, {511, 23}, 2).Tab(2242).Tooltip(2243, 2),
    Panel(Control::LargePanel, {0, kMapTop}, {512, 512}),
    Button(Control::GeneralRespawn, {430, 17}, 4, 1957).Hidden().On(Control::LargePanel),
    ChoiceButton(0),
    ChoiceButton(1),
    ChoiceButton(2),
    ChoiceButton(3),
    ChoiceButton(4),
    ChoiceButton(5),
    ChoicePicture(0),
    ChoicePicture(1),
    ChoicePicture(2),
    ChoicePicture(3),
    ChoicePicture(4),
    ChoicePicture(5),
    Quarter(static_cast<int>(Control::Large1), 0, Control::LargePanel),
    Quarter(static_cast<int>(Control::Large1), 1, Control::LargePanel),
    Quarter(static_cast<int>(Control::Large1), 2, Control::LargePanel),
    Quarter(static_cast<int>(Control::Large1), 3, Control::LargePanel),
    Panel(Control::ZonePanel, {0, kMapTop}, {512, 512}).Hidden(),
    Quarter(static_cast<int>(Control::Zone1), 0, Control::ZonePanel),
    Quarter(static_cast<int>(Control::Zone1), 1, Control::ZonePanel),
    Quarter(static_cast<int>(Control::Zone1), 2, Control::ZonePanel),
    Quarter(static_cast<int>(Control::Zone1), 3, Control::ZonePanel),
};

// The record starts at position 0, 0; the draw methods set its x and y before they draw it.
std::unique_ptr<CSpriteRecord> Cut(const CTexture* texture, int left, int top, int right, int bottom)
{
    auto sprite = std::make_unique<CSpriteRecord>();
    sprite->Set(0, 0, left, top, right, bottom, texture);
    return sprite;
}

// Without network data the zone is 0.
int CurrentZone()
{
    const CNetworkData* network = FindNetworkData();
    return network ? network->zone.zone : 0;
}

template <class T>
T ReadAt(std::span<const uint8_t> bytes, size_t offset)
{
    // Copied byte by byte because the fields are packed: a float at offset 11 is not aligned for a
    // direct read. T must be trivially copyable, and offset plus its size must fit in bytes, since
    // nothing here checks it.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
} // namespace

// Gives the index into the battle marks. They come in pairs, the even one calm and the odd one
// alerted: kind 1 with both flags set gives 9. Another kind gives -1, which has to be tested
// before it is used as an index.
int WarMark::Sprite() const
{
    switch (kind)
    {
    case 0:
        return alert ? 1 : 0;
    case 2:
        return secondState ? (alert ? 5 : 4) : (alert ? 3 : 2);
    case 1:
        return secondState ? (alert ? 9 : 8) : (alert ? 7 : 6);
    default:
        return -1;
    }
}

// Kind 0 blinks only during its alert; kinds 1 and 2 blink for as long as the second state is set,
// alerted or not.
bool WarMark::Blinks() const
{
    return (kind == 0 && alert) || ((kind == 1 || kind == 2) && secondState);
}

void WarMark::Step(uint32_t now)
{
    // The unsigned difference stays right when the tick count wraps round to 0.
    if (now - stepTime <= 300)
        return;
    stepTime = now;
    // Read before the alert can end below, so the last step of a kind 0 mark still flips its
    // alpha. Seven steps count up and the eighth clears the alert: eight flips starting from 255
    // end at 255, where seven would leave the mark at 128.
    const bool blinks = Blinks();
    if (alert)
    {
        if (steps < 7)
            ++steps;
        else
            alert = 0;
    }
    if (blinks)
        alpha = alpha == 255 ? 128 : 255;
}

CLargeMapDlg* GetLargeMapDlg()
{
    return g_largeMapDlg;
}

// The controls are built before the loops that look them up. The quarters get empty textures and
// records here; the zone's pictures come in through ReloadZoneMap. The window makes itself known
// last, once it is complete.
CLargeMapDlg::CLargeMapDlg()
{
    SetSize(kSize.width, kSize.height);
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kSize.width) / 2, (manager->GetScreenHeight() - kSize.height) / 2);
    SetTitleSprite(m_sprites.Make(PaintWideTitle(kMapTop, 40)));
    SetFrameType(5);
    SetBackgroundSprite(m_sprites.Make(CGUIImage::CreateImage(kSize.width, kSize.height - kMapTop)));
    BuildControls(kControls);
    for (int panel = 0; panel < 2; ++panel)
    {
        for (int quarter = 0; quarter < kQuarters; ++quarter)
        {
            // The textures are made once and later only loaded anew, so their addresses hold for
            // the records that point at them.
            m_quarters[static_cast<size_t>(panel)][static_cast<size_t>(quarter)] = std::make_unique<CTexture>();
            const int first = static_cast<int>(panel == 0 ? Control::Large1 : Control::Zone1);
            auto& picture = Get<CGUIIconLabel>(first + quarter);
            picture.SetOwnedIcon(std::make_unique<CSpriteRecord>());
            picture.SetBlendStates(true);
        }
    }

    // The marks are cut from the mini map's marker texture.
    m_markerTexture = std::make_unique<CTexture>();
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    m_markerTexture->Load("mmap01.dds");
    m_arrow = Cut(m_markerTexture.get(), 126, 17, 152, 73);
    // Each icon is 24 by 24, which is where the 12 in DrawQuestTargets comes from. A target's icon
    // number is the index here.
    m_questIcons = {Cut(m_markerTexture.get(), 152, 35, 176, 59), Cut(m_markerTexture.get(), 177, 35, 201, 59),
                    Cut(m_markerTexture.get(), 177, 10, 201, 34), Cut(m_markerTexture.get(), 152, 60, 176, 84)};
    // This cut is 27 by 23; DrawPartyMembers centres it with 13 and 11, so a new rectangle needs
    // new offsets there.
    m_partyMarker = Cut(m_markerTexture.get(), 178, 62, 205, 85);
    // Choices 3 to 5 reuse the pictures of 0 to 2: choice 4 takes picture 1.
    for (int choice = 0; choice < kChoices; ++choice)
        Get<CGUIImageLabel>(static_cast<int>(Control::ChoicePicture0) + choice)
            .SetSprite(
                m_sprites.Cut(LargeMapArt::kCompoSheet, LargeMapArt::kChoicePictures[static_cast<size_t>(choice % 3)]));
    for (size_t statue = 0; statue < m_statueSprites.size(); ++statue)
        m_statueSprites[statue] = m_sprites.Cut(LargeMapArt::kStatueSheet, LargeMapArt::kStatues[statue]);
    for (size_t icon = 0; icon < m_castleIcons.size(); ++icon)
        m_castleIcons[icon] = m_sprites.Cut(LargeMapArt::kCastleSheets[icon], LargeMapArt::kCastleIcon);
    // A starting value only: SelectPanel works it out from the zone whenever the window opens.
    m_battleGround = 1;
    g_largeMapDlg = this;
}

CLargeMapDlg::~CLargeMapDlg()
{
    if (g_largeMapDlg == this)
        g_largeMapDlg = nullptr;
    // Members are destroyed before the base class, so the base lets go of the sprites while
    // m_sprites, which made them, still exists.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

// Works out the battle-ground flag again at each switch, as the zone may have changed;
// DrawWarMarks goes by it. The large panel is shown first whatever the value, and only 1 puts the
// zone panel in its place.
void CLargeMapDlg::SelectPanel(int panel)
{
    const CNetworkData* network = FindNetworkData();
    const int zone = CurrentZone();
    m_battleGround =
        network && GetServerProfile().Has(ServerFeature::BattleGrounds) && IsBattleGroundZone(zone) ? 1 : 0;
    Find(Control::LargePanel)->Show(true);
    if (panel == 0)
        Find(Control::ZonePanel)->Show(false);
    else if (panel == 1)
    {
        Find(Control::LargePanel)->Show(false);
        Find(Control::ZonePanel)->Show(true);
    }
}

const CTexture& CLargeMapDlg::GetQuarter(int panel, int quarter) const
{
    return *m_quarters[static_cast<size_t>(panel)][static_cast<size_t>(quarter)];
}

void CLargeMapDlg::LoadQuarters(int panel, const char* pattern)
{
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    const int zone = CurrentZone();
    const int first = static_cast<int>(panel == 0 ? Control::Large1 : Control::Zone1);
    for (int quarter = 0; quarter < kQuarters; ++quarter)
    {
        // Back in the same zone, its quarters are kept rather than read and made again.
        CTexture& texture = *m_quarters[static_cast<size_t>(panel)][static_cast<size_t>(quarter)];
        // The pattern takes the zone and a quarter counted from 1: quarter 0 of zone 5 on the
        // large panel is Zone5\LargeMap01.dds.
        texture.Load(Format(pattern, zone, quarter + 1));
        auto record = std::make_unique<CSpriteRecord>();
        record->Set(0, 0, 0, 0, kQuarterSide, kQuarterSide, &texture);
        Get<CGUIIconLabel>(first + quarter).SetOwnedIcon(std::move(record));
    }
}

void CLargeMapDlg::ReloadZoneMap()
{
    const int zone = CurrentZone();
    // Nothing is read for these two zones, and the textures keep what they held.
    if (zone == 14 || zone == 100)
        return;
    LoadQuarters(0, "Zone%d\\LargeMap%02d.dds");
    LoadQuarters(1, "Zone%d\\tmap%02d.dds");
}

// Adds a mark or overwrites the one with the same key. The fields follow each other without
// padding: two 32-bit numbers, three single bytes, then three floats from offset 11 up to 23.
void CLargeMapDlg::UpdateWarMark(uint32_t key, std::span<const uint8_t, WarMark::kEntrySize> entry)
{
    WarMark& mark = m_warMarks[key];
    mark.key = ReadAt<uint32_t>(entry, 0);
    mark.objectId = ReadAt<uint32_t>(entry, 4);
    mark.kind = entry[8];
    mark.secondState = entry[9];
    mark.alert = entry[10];
    mark.x = ReadAt<float>(entry, 11);
    mark.y = ReadAt<float>(entry, 15);
    mark.z = ReadAt<float>(entry, 19);
    // Fresh data starts the blinking over: full alpha, no steps taken, and the first interval
    // running from now.
    mark.alpha = 255;
    mark.steps = 0;
    mark.stepTime = TickCount();
}

void CLargeMapDlg::Show(bool visible)
{
    if (visible)
    {
        const int zone = CurrentZone();
        // In these two zones a request to open closes the window instead.
        if (zone == 11 || zone == 14)
        {
            CGUIDialog::Show(false);
            return;
        }
        SelectPanel(0);
        return CGUIDialog::Show(true);
    }
    // Taken before hiding, so that the respawn clean-up below runs only when the window was open.
    const bool wasVisible = IsVisible();
    CGUIDialog::Show(false);
    if (!wasVisible || !m_respawnPointMode)
        return;
    // Leaving the respawn-point choice gives the player the control back; the points stay for the next build while
    // the keep-points flag is set.
    if (CGameData* data = FindGameData())
        data->SetControllable(1);
    m_respawnPointMode = 0;
    // The flag holds for one closing: this time only the buttons go, and the next closing in this
    // mode reaches ClearMarkers unless the flag has been set again.
    if (m_keepPoints)
    {
        m_keepPoints = 0;
        DeleteRespawnButtons();
    }
    else
        ClearMarkers();
}

void CLargeMapDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    const int id = event.id;
    const int firstPoint = static_cast<int>(Control::RespawnPoint0);
    // Buttons that come in groups are matched by id range, with the offset from the first id as
    // their number. The range of respawn points ends at the buttons that now exist.
    if (event.Is(Control::Tabs))
        SelectPanel(event.value);
    else if (id >= firstPoint && id < firstPoint + static_cast<int>(m_respawnButtons))
    {
        const CGameData* data = FindGameData();
        const CNetworkData* network = FindNetworkData();
        const size_t point = static_cast<size_t>(id - firstPoint);
        // The button's number is an index into the current points, which may have changed since
        // the buttons were made, hence the size test before the id is read.
        if (data && network && point < data->battle.respawnPoints.size())
            SendCharRespawnAreaInfo(GameLink(), network->ownCharacterId, data->battle.respawnPoints[point].id);
    }
    else if (id >= static_cast<int>(Control::Choice0) && id < static_cast<int>(Control::Choice0) + kChoices)
        OnChoiceClick(id - static_cast<int>(Control::Choice0));
    else if (event.Is(Control::GeneralRespawn))
        OnGeneralRespawnClick();
}

void CLargeMapDlg::Render(int x, int y)
{
    // The dialog goes first, as its map pictures would cover marks drawn earlier.
    CGUIDialog::Render(x, y);
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    const int zone = CurrentZone();
    // The marks lie over each other in draw order: pictures drawn before them must not hide them by depth.
    CStateScope states(device);
    states.SetRenderStates({{D3DRS_ZENABLE, FALSE}});
    // The large map panel's own marks come with the panel, before the window's.
    if (Find(Control::LargePanel)->IsVisible())
    {
        SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, TRUE},
                                 {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                 {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
        if (zone == 13)
            DrawStatues(x, y);
        DrawCastleIcons(x, y + kMapTop, zone);
        DrawCastleNames(x, y + kMapTop, zone);
    }
    else if (Find(Control::ZonePanel)->IsVisible())
    {
        DrawCastleIcons(x, y + kMapTop, zone);
        DrawCastleNames(x, y + kMapTop, zone);
    }
    DrawQuestTargets(device, x, y, zone);
    DrawPartyMembers(device, x, y, zone);
    // DrawPlayer uses the controlled creature without testing it, so this check has to stay ahead
    // of it. With no such creature, the war marks and respawn buttons are left out too.
    if (!GetCreatureMgr().GetControlledCreature())
        return;
    DrawPlayer(device, x, y, zone);
    DrawWarMarks(device, x, y, zone);
    DrawRespawnButtons(x, y);
}

void CLargeMapDlg::SetQuest(const QuestEntry* quest)
{
    // The id is kept rather than the pointer, so the quest is looked up at each draw, and one that
    // is no longer found draws nothing.
    m_questId = quest ? std::optional(quest->id) : std::nullopt;
}

void CLargeMapDlg::DrawQuestTargets(IDirect3DDevice8* device, int x, int y, int zone)
{
    CGameData* data = FindGameData();
    const QuestEntry* quest = data && m_questId ? data->status.FindQuest(*m_questId) : nullptr;
    if (!quest || !quest->phase || static_cast<int>(quest->phase->zone) != zone)
        return;
    for (const QuestMapTarget& target : quest->phase->targets)
    {
        // A target kind without an icon shows nothing.
        if (target.icon < 0 || target.icon >= static_cast<int>(m_questIcons.size()))
            continue;
        const auto at = ZoneMap::Place(zone, ZoneMap::Mark::QuestTarget, target.x, target.z);
        if (!at)
            continue;
        CSpriteRecord& icon = *m_questIcons[static_cast<size_t>(target.icon)];
        // Moved back by half the icon's 24 pixels to centre it on the target. One record serves
        // all targets with the same icon, so its place is set before each draw.
        icon.x = x + at->u - 12;
        icon.y = y + kMapTop + at->v - 12;
        icon.DrawScaled(device, 255);
    }
}

void CLargeMapDlg::DrawPartyMembers(IDirect3DDevice8* device, int x, int y, int zone)
{
    const CGameData* data = FindGameData();
    const CNetworkData* network = FindNetworkData();
    if (!data || !network)
        return;
    CCreatureManager& creatures = GetCreatureMgr();
    for (const PartyMember& member : data->status.GetPartyMembers())
    {
        // Passes over entries without an id, and the player, who has the arrow from DrawPlayer.
        if (member.id == 0 || member.id == network->ownCharacterId)
            continue;
        if (member.place.Zone() != zone || member.place.Channel() != network->zone.channel)
            continue;
        // The hidden effect can be asked for only when the member's creature is known here;
        // otherwise the member is drawn from the party data alone.
        if (const TAVCreature* creature = creatures.GetCreature(member.id))
            if (creature->GetEffect() && creature->GetEffect()->IsEnchantSet(StatusEffect::Hidden))
                continue;
        const auto at = ZoneMap::Place(zone, ZoneMap::Mark::PartyMember, member.position.x, member.position.z);
        if (!at)
            continue;
        m_partyMarker->x = x + at->u - 13;
        m_partyMarker->y = y + kMapTop + at->v - 11;
        // A member at u = 13 would put the marker exactly on the window's left edge and is skipped
        // together with the name; u = 14 is the first to be drawn.
        if (m_partyMarker->x <= x)
            continue;
        m_partyMarker->DrawScaled(device, 128);
        // The name starts at the marker's left edge, in a box 150 wide and 18 high that ends at
        // the marker's top.
        const RECT place{m_partyMarker->x, m_partyMarker->y - 18, m_partyMarker->x + 150, m_partyMarker->y};
        CNativeEdit& font = CNativeEdit::GetInstance();
        // Four black copies, each shifted one pixel diagonally, outline the name. The coloured one
        // has to come last to lie on top.
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            font.DrawTexture(member.name, {place.left + dx, place.top + dy, place.right + dx, place.bottom + dy}, 4,
                             0xFF000000);
        font.DrawTexture(member.name, place, 4, kNameColour);
    }
}

void CLargeMapDlg::DrawPlayer(IDirect3DDevice8* device, int x, int y, int zone)
{
    TAVCreature* player = GetCreatureMgr().GetControlledCreature();
    const CVector3& position = player->GetPosition();
    // A creature's position is in units a hundredth the size of those that Place is given for
    // party members, so 51200 goes in as 512.
    const auto at = ZoneMap::Place(zone, ZoneMap::Mark::Player, position.x * 0.01, position.z * 0.01);
    if (!at)
        return;
    m_arrow->x = x + at->u;
    m_arrow->y = y + kMapTop + at->v;
    m_arrow->DrawRotated(device, player->GetDirection() + std::numbers::pi_v<float>, 128);
}

void CLargeMapDlg::DrawWarMarks(IDirect3DDevice8* device, int x, int y, int zone)
{
    const CNetworkData* network = FindNetworkData();
    if (!m_battleGround || !network || !GetServerProfile().Has(ServerFeature::BattleGrounds) ||
        !IsBattleGroundZone(zone))
        return;
    // The marks are cut from the game process's first world texture, once it has loaded them.
    const CGameProcess* process = GetGameProcess();
    const CTexture* texture =
        process && !process->worldTextures.empty() ? process->worldTextures.front().get() : nullptr;
    // The records are cut again only when the texture changes. When there is none, the list stays
    // empty, and the size test in the loop below skips the marks instead of drawing from a former
    // texture.
    if (texture != m_markTexture)
    {
        m_markTexture = texture;
        m_battleMarks.clear();
        for (int mark = 0; texture && mark < LargeMapArt::kBattleMarkCount; ++mark)
        {
            const SheetRect rect = LargeMapArt::BattleMarkRect(mark);
            m_battleMarks.push_back(Cut(texture, rect.left, rect.top, rect.right, rect.bottom));
        }
    }
    const uint32_t now = TickCount();
    for (auto& [key, mark] : m_warMarks)
    {
        // Marks of these objects are passed over before Step, so their blinking stands still as
        // well.
        if ((mark.objectId >= 4031 && mark.objectId <= 4035) || (mark.objectId >= 4066 && mark.objectId <= 4070))
            continue;
        if (mark.Sprite() < 0)
            continue;
        mark.Step(now);
        // Asked again after Step, which may just have ended the alert and so changed the sprite.
        const int sprite = mark.Sprite();
        if (static_cast<size_t>(sprite) >= m_battleMarks.size())
            continue;
        // The entries come as the server wrote them: a position of any number, or none, lands off the map.
        const auto t = [](double value) {
            constexpr double kFarthest = 1 << 20;
            // Clamping to 1048576 either way keeps the cast within the range of int, since
            // converting a larger double than int can hold is undefined. Infinity and NaN become
            // 0.
            return std::isfinite(value) ? static_cast<int>(std::clamp(std::trunc(value), -kFarthest, kFarthest)) : 0;
        };
        CSpriteRecord& record = *m_battleMarks[static_cast<size_t>(sprite)];
        // Cut to whole numbers before and after scaling: x 1000.7 becomes 1000, then 458, and 458
        // - 425 puts the mark 33 from the left. The z axis runs up the map: 1000 gives 460, and
        // 841 - 460 is 381 rows below the map's top.
        record.x = x + t(t(mark.x) * 0.45878136) - 425;
        record.y = y + kMapTop - t(t(mark.z) * 0.46084610) + 841;
        record.DrawScaled(device, mark.alpha);
    }
}
