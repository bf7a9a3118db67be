/*
 * Draws the war-statue column and the two figures below it, and takes in the news that changes
 * them. Build lays out the sprites once in a fixed order, and Render finds them again by index, so
 * the two must change together. SetStatueState hands each statue's news to the column state, from
 * which Render reads the icon, fade and gauge width. Update ends the blinks that have run out.
 */
#include "client/game/process/HudElement.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/chat/ChatDlg.h"

#include <string>

namespace
{
enum class Text
{
    SecondCurrency = 1210,
    FirstFigure = 1211,
    SecondFigure = 1212,
};

constexpr int kIconWidth = 60;
constexpr int kIconHeight = 83;
constexpr int kStatueSpacing = 99;

/// The corner of each stage's picture in the icon texture.
constexpr struct
{
    int left;
    int top;
} kIconCells[StatueColumn::kIconsPerStatue] = {
    {0, 0}, {60, 0}, {120, 166}, {180, 166}, {0, 166}, {60, 166}, {120, 83}, {180, 83}, {0, 83}, {60, 83},
};

// The frame is 49 by 8 and the fill 41 by 4. Build sets the fill 4 pixels right of the frame's
// corner and 2 below it, which centres it inside.
constexpr SheetRect kGaugeFrameCell{206, 0, 255, 8};
constexpr SheetRect kGaugeFillCell{206, 8, 247, 12};
constexpr UINT kRightCentred = DT_RIGHT | DT_VCENTER;

// The black copy goes first and the white one a pixel up and to the left over it; in the other
// order the shadow would cover the text. Alpha is widened to D3DCOLOR before the shift, so 255
// does not run into the sign bit of an int.
void DrawShadowedText(const std::string& text, int left, int top, int right, int bottom, uint8_t alpha)
{
    CNativeEdit& edit = CNativeEdit::GetInstance();
    edit.DrawTexture(text, RECT{left, top, right, bottom}, kRightCentred, D3DCOLOR{alpha} << 24);
    edit.DrawTexture(text, RECT{left - 1, top - 1, right - 1, bottom - 1}, kRightCentred,
                     D3DCOLOR{alpha} << 24 | 0xFFFFFF);
}
} // namespace

CHudElementBase::~CHudElementBase() = default;

CHudElement::CHudElement(const CTexture* icons, const CTexture* gauges, int screenWidth)
    : m_icons(icons), m_gauges(gauges), m_screenWidth(screenWidth)
{
}

// All icons come first, statue by statue, then a frame and a fill for each statue. Render counts
// on this order. Each call appends, so a second one would add a second set. Statue 1 has its icons
// at height 129 and its gauge frame at 211.
void CHudElement::Build(int /*x*/, int /*y*/)
{
    const int w = m_screenWidth;
    for (int statue = 0; statue < StatueColumn::kStatues; ++statue)
        for (const auto& cell : kIconCells)
        {
            auto& sprite = m_sprites.emplace_back(std::make_unique<CSpriteRecord>());
            sprite->Set(w - 58, 30 + kStatueSpacing * statue, cell.left, cell.top, cell.left + kIconWidth,
                        cell.top + kIconHeight, m_icons);
        }
    for (int statue = 0; statue < StatueColumn::kStatues; ++statue)
    {
        auto& frame = m_sprites.emplace_back(std::make_unique<CSpriteRecord>());
        frame->Set(w - 53, 112 + kStatueSpacing * statue, kGaugeFrameCell.left, kGaugeFrameCell.top,
                   kGaugeFrameCell.right, kGaugeFrameCell.bottom, m_gauges);
        auto& fill = m_sprites.emplace_back(std::make_unique<CSpriteRecord>());
        fill->Set(w - 49, 114 + kStatueSpacing * statue, kGaugeFillCell.left, kGaugeFillCell.top, kGaugeFillCell.right,
                  kGaugeFillCell.bottom, m_gauges);
    }
}

int CHudElement::Update(int* /*mouseTaken*/, int* /*inputTaken*/)
{
    m_column.EndFinishedBlinks();
    return 1;
}

bool CHudElement::SetActive(bool active)
{
    m_active = active;
    return m_active;
}

void CHudElement::Render(IDirect3DDevice8* device, const HudFrame& frame)
{
    // Until Build has run there are too few sprites for the indices below, so nothing is drawn.
    if (m_sprites.size() < kIconSprites + 2 * StatueColumn::kStatues)
        return;
    for (int index = 0; index < StatueColumn::kStatues; ++index)
    {
        const StatueColumn::Statue& statue = m_column.statues[index];
        // The icon number counts through the icons of all statues, not within this one's group.
        const CSpriteRecord& icon = *m_sprites[statue.icon];
        if (!statue.blinking)
            icon.DrawScaled(device, m_alpha);
        else
            icon.DrawScaled(device, m_column.AdvanceFade(index, frame.gameTicks));
    }
    for (int index = 0; index < StatueColumn::kStatues; ++index)
    {
        m_sprites[kIconSprites + 2 * index]->DrawScaled(device, m_alpha);
        const int width = m_column.statues[index].gaugeWidth;
        // Cuts the fill to the gauge's width at its full height of 4: a width of 20 shows the left
        // 20 of 41 pixels.
        m_sprites[kIconSprites + 2 * index + 1]->DrawPart(device, m_alpha, SheetRect{0, 0, width, 4});
    }

    const int w = frame.screenWidth;
    const int h = frame.screenHeight;
    // A half-transparent black bar, 2 wide and 36 high, left of the figures. On an 800 by 600
    // screen it covers 734 to 736 across and 328 to 364 down, and the text starts at 738.
    DrawFilledRect(device, w - 66, h - 272, w - 64, h - 236, 0xFF000000, 128);
    DrawShadowedText(FormatTableText(Text::FirstFigure, m_column.firstFigure), w - 62, h - 266, w - 6, h - 254,
                     m_alpha);
    DrawShadowedText(FormatTableText(Text::SecondFigure, m_column.secondFigure), w - 62, h - 251, w - 6, h - 239,
                     m_alpha);
}

void CHudElement::SetStatueState(uint8_t statue, uint16_t kind, uint8_t side, uint16_t hitPoints, uint32_t currency,
                                 uint16_t firstFigure, uint16_t secondFigure)
{
    if (statue >= StatueColumn::kStatues)
        return;
    if (currency != 0)
    {
        // The reward of the war goes to the own character, without whom the whole news is dropped.
        CCreatureManager& creatures = GetCreatureMgr();
        const uint32_t ownId = GetNetworkData().ownCharacterId;
        CharData* record = creatures.GetCharDataMgr().GetCharData(ownId);
        // Leaves before the figures and the column are touched, so they keep their earlier state.
        if (!creatures.GetCreature(ownId) || !record)
            return;
        // The value replaces the old mileage and is not added to it. It is kept in two places, the
        // game data and the character's record, which must agree.
        if (CGameData* data = FindGameData())
            data->status.character.profile.mileage = currency;
        record->standing.mileage = currency;
        if (CChatDlg* chat = GetChatDlg())
            chat->AddMessage(TableText(Text::SecondCurrency), ownId, ChatType::kInfo);
    }
    m_column.firstFigure = firstFigure;
    m_column.secondFigure = secondFigure;
    // Stays empty when the kind is unknown or is not a structure, and Apply is then told that
    // there is no maximum.
    std::optional<int> maxHitPoints;
    if (const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(kind);
        monster && monster->kind == MonsterKind::Structure)
        maxHitPoints = monster->status.maxHP;
    m_column.Apply(statue, kind, side, hitPoints, maxHitPoints);
}
