/*
 * Draws the tooltip of one slot item beside the mouse pointer. Render gathers the state that the
 * texts depend on into a context and picks a builder by the item's kind. Equipment, usable items
 * and skill books are measured into a box, drawn as a framed picture and filled through a list
 * view; runes are drawn directly with the native font, and skills are handed to a separate window.
 * For the item kinds, the measuring step builds m_lines and the drawing steps read it, so
 * measuring has to come first in each frame. The picture and its rows are kept between frames and
 * remade when the size changes.
 */
#include "client/ui/inventory/ItemTooltip.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemRecord.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "client/ui/slot/ItemIconCache.h"
#include "client/ui/trade/ShopDlg.h"
#include "client/ui/trade/ShopRules.h"

#include <algorithm>

namespace
{
// Distance of the text's corner from the mouse pointer.
constexpr int kAnchorOffsetX = 7;
constexpr int kAnchorOffsetY = 11;
constexpr int kLineHeight = 16;
constexpr int kColumns = 4;
constexpr int kMarginX = 5;
constexpr int kMarginY = 10;
constexpr uint32_t kFrameOuter = 0xFFA88A60;
// Black at an alpha of 192 out of 255, so the scene shows faintly through the box.
constexpr uint32_t kFrameInner = 0xC0000000;
constexpr uint32_t kRuneFeature = 0x100;
constexpr int kRuneBackAlpha = 153;
constexpr int kSocketSize = 32;
constexpr int kPartSlack = 8;
/// The box picture stands this far left of and above the box's rectangle.
constexpr int kPictureLeft = 10;
constexpr int kPictureAbove = 20;
/// An equipment box's rectangle reaches this far below its lines and sockets.
constexpr int kEquipmentBottom = 30;

/// Whether the client runs in the language whose texts break only at backslashes that are characters of their own.

bool IsUsableKind(int kind)
{
    // Both ends of each range belong to it: 49 is usable, while 50 and 65 are not and get the
    // equipment text in ChooseBuilder.
    return (kind >= 41 && kind <= 49) || (kind >= 51 && kind <= 64) || kind == 68 || kind == 71;
}

// Texts are placed by the width table, but the fonts draw some characters wider, digits among them. A text is given
// the room that `LaidOutWidth` gives it in the font that draws it, so that the table's layout holds wherever the font
// fits it and the drawn glyphs keep within their lines and boxes where it does not.

using TextMeasure = int (*)(std::string_view text);

int SpriteFontWidth(std::string_view text)
{
    return LaidOutWidth(text, GetTextWidth(text));
}

/// The rune tooltip and the rune attributes draw their lines with the native font, in this format.
constexpr UINT kNativeLineFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

int NativeFontWidth(std::string_view text)
{
    return LaidOutWidth(text, CNativeEdit::GetInstance().TextWidth(text, kNativeLineFormat));
}

/// A composite line's parts stand side by side, each as wide as `measure` makes it.
int CompositeWidth(const TooltipLine& line, TextMeasure measure)
{
    // The parts may need more room than the table gives the whole line, so the larger of the two
    // counts. With a table width of 90 and parts of 60 and 40, the line is 100 wide.
    int parts = 0;
    for (size_t i = 0; i < line.partCount; ++i)
        parts += measure(line.parts[i].text);
    return std::max(TextPixelWidthTable(line.measure), parts);
}

// The measure has to match the font that draws the line: the list boxes use the sprite font, and
// the rune tooltip passes NativeFontWidth.
int LineWidth(const TooltipLine& line, TextMeasure measure = SpriteFontWidth)
{
    return (line.IsComposite() ? CompositeWidth(line, measure) : measure(line.parts[0].text)) + line.extraWidth;
}

int WidestLine(const CTooltipLines& lines)
{
    int widest = 0;
    for (size_t i = 0; i < lines.Count(); ++i)
        widest = std::max(widest, LineWidth(lines[i]));
    return widest;
}

/// The rune attribute lines that the equipment tooltip draws below its sockets.
int RuneAttributeLineCount(const CSlotItem& item, int runeHeight)
{
    // Must count exactly the lines that RenderRuneAttributes draws, with the same start at index 1
    // and the same test of the first rune. Otherwise the box would be too short or too tall for
    // them.
    const CEquipment* equipment = item.GetItem().AsEquipment();
    if (runeHeight == 0 || !equipment || equipment->GetRunes()[0] == 0)
        return 0;
    int count = 0;
    for (size_t index = 1; index < kAttributeCount; ++index)
    {
        // The runes' values are added for each attribute before the test, so two runes giving 3
        // and 4 of the same attribute make one line, and values that cancel out make none.
        int sum = 0;
        for (const uint16_t rune : equipment->GetRunes())
            if (const ItemInfo* info = rune ? CItemMgr::GetInstance().GetItemInfo(rune) : nullptr)
                sum += info->attributes.values[index];
        count += sum != 0 ? 1 : 0;
    }
    return count;
}
} // namespace

// The tooltip keeps a bare pointer to the item and does not own it, so the item must still exist
// whenever the tooltip is rendered.
std::unique_ptr<CTooltip> MakeItemTooltip(CSlotItem& owner)
{
    return std::make_unique<CItemTooltip>(&owner);
}

CItemTooltip::CItemTooltip(const CSlotItem* owner) : m_owner(owner) {}

CItemTooltip::~CItemTooltip()
{
    ReleaseBox();
}

// Picture and rows go together, since DrawBox takes either one missing as a reason to make both
// anew.
void CItemTooltip::ReleaseBox()
{
    m_box.reset();
    m_rows.reset();
}

// Empty until a list box has been made. The rune and skill tooltips make none, so they add no
// rectangle here.
GUIRect CItemTooltip::GetBoxRect() const
{
    if (!m_rows)
        return {};
    return {m_boxLeft, m_boxTop, m_boxLeft + m_rows->GetWidth(), m_boxTop + m_rows->GetHeight()};
}

// Skills are sorted out first because they are no items with a type to look at. Skill book and
// rune come before the usable ranges, and whatever is left counts as equipment.
CItemTooltip::Builder CItemTooltip::ChooseBuilder() const
{
    if (m_owner->IsSkill())
        return Builder::Skill;
    const int kind = static_cast<int>(m_owner->GetType());
    if (kind == static_cast<int>(ItemType::SkillBook))
        return Builder::SkillBook;
    if (kind == static_cast<int>(ItemType::Rune))
        return Builder::Rune;
    return IsUsableKind(kind) ? Builder::Usable : Builder::Equipment;
}

// Without game data, or when no rate is found for the NPC, the result is empty, which differs from
// a tax of 0.
std::optional<int32_t> CItemTooltip::TalkedNPCCampTax()
{
    const CGameData* game = FindGameData();
    const std::optional<uint8_t> tax =
        game ? shop::NpcCampTaxRate(game->services.npcId, shop::kTradeTaxEntry) : std::nullopt;
    return tax ? std::optional<int32_t>(*tax) : std::nullopt;
}

TooltipContext CItemTooltip::MakeContext() const
{
    const CGameData& game = GetGameData();
    // One marker value carries several flags, and each is tested with its own bit.
    const uint32_t goods = m_owner->markers[shop::kGoodsMarker];
    TooltipContext context{.player = &game.status,
                           .tradeWindowOpen = IsShopOrStallWindowOpen(),
                           .shopGoods = (goods & shop::kShopGoods) != 0,
                           .alternativePrice = (goods & shop::kCurrencyGoods) != 0,
                           .priceColour = priceColour,
                           .tradeBonus = game.services.tradeBonus};
    // Without a scene or a shop window, both payment modes keep the context's defaults.
    if (const CGameScene* scene = GetGameScene())
        if (const CShopDlg* shop = scene->Get<CShopDlg>())
        {
            context.paymentModeA = shop->UsesSecondGoldPrice();
            context.paymentModeB = shop->UsesSecondCurrency();
        }
    context.campTax = TalkedNPCCampTax();
    // The own level likewise keeps its default while the own character has no data.
    if (const CharData* own = GetCharDataMgr().GetCharData(GetNetworkData().ownCharacterId))
        context.ownLevel = static_cast<uint8_t>(own->vitals.level);
    context.runeFeature = (GetNetworkData().GetFeatureMask() & kRuneFeature) != 0;
    context.japanese = IsJapaneseDisplay();
    return context;
}

void CItemTooltip::Render(IDirect3DDevice8* device)
{
    // This test must come before MakeContext, which reads the game data without checking that it
    // exists.
    if (!m_owner || !FindGameData())
        return;
    const TooltipContext context = MakeContext();
    switch (ChooseBuilder())
    {
    case Builder::Skill:
        return RenderSkill(device);
    case Builder::Rune:
        return RenderRune(device, context);
    case Builder::SkillBook:
        return RenderSkillBook(device, context);
    case Builder::Usable:
        return RenderUsable(device, context);
    case Builder::Equipment:
        return RenderEquipment(device, context);
    }
}

POINT CItemTooltip::Anchor()
{
    const POINT mouse = CInputState::GetInstance().GetCursorPosition();
    return {mouse.x + kAnchorOffsetX, mouse.y + kAnchorOffsetY};
}

CItemTooltip::ListBox CItemTooltip::MeasureEquipment(const TooltipContext& context)
{
    BuildEquipmentLines(*m_owner, context, m_lines);
    ListBox box{.anchor = Anchor()};
    // A line count of 0 makes DrawBox draw nothing, so an item without text shows no empty frame.
    if (m_lines.Count() == 0)
        return box;
    const int gemHeight = IsShortEquipmentForm(context) ? 0 : GemSocketHeight(*m_owner);
    const int runeHeight = RuneSocketHeight(*m_owner, context);
    box.socketHeight = gemHeight + runeHeight;
    box.width = WidestLine(m_lines);
    const CEquipment* item = m_owner->GetItem().AsEquipment();
    // The box must hold a full row of sockets, and a row takes four: three sockets need 96 pixels,
    // while six need 128 and a second row.
    if (const int sockets = item && gemHeight != 0 ? item->GetSocketCount() : 0; sockets > 0)
        box.width = std::max(box.width, sockets < 4 ? kSocketSize * sockets : 4 * kSocketSize);
    // The rune attribute lines are added to the height although they are not in m_lines. Code that
    // places things below the text must therefore use m_lines.Count() and not lineCount.
    box.lineCount = static_cast<int>(m_lines.Count()) + RuneAttributeLineCount(*m_owner, runeHeight);
    // Only the right and bottom edges push the box back onto the screen.
    if (box.anchor.x + box.width + 10 > BaseGraphicsLayer::GetScreenWidth())
        box.anchor.x = BaseGraphicsLayer::GetScreenWidth() - box.width - 10;
    // The picture's lower edge, which stands 20 pixels above the rectangle's, is what must stay on the screen.
    const int below = box.socketHeight + kLineHeight * box.lineCount + kEquipmentBottom - kPictureAbove;
    // With ten lines and no sockets, below is 160 + 30 - 20 = 170, so on a screen 768 high the
    // anchor goes no lower than 598. The rectangle then ends at 788 and the picture, drawn 20
    // higher, at 768.
    if (box.anchor.y + below > BaseGraphicsLayer::GetScreenHeight())
        box.anchor.y = BaseGraphicsLayer::GetScreenHeight() - below;
    box.right = box.anchor.x + box.width + 10;
    box.bottom = box.anchor.y + kLineHeight * box.lineCount + kEquipmentBottom + box.socketHeight;
    return box;
}

CItemTooltip::ListBox CItemTooltip::MeasureUsable(const TooltipContext& context)
{
    BuildUsableLines(*m_owner, context, m_lines);
    return MeasureLines();
}

CItemTooltip::ListBox CItemTooltip::MeasureSkillBook(const TooltipContext& context)
{
    BuildSkillBookLines(*m_owner, context, m_lines);
    return MeasureLines();
}

// Shared by the kinds without sockets. It reads m_lines, so the caller must have built them for
// this item first.
CItemTooltip::ListBox CItemTooltip::MeasureLines() const
{
    ListBox box{.anchor = Anchor()};
    if (m_lines.Count() == 0)
        return box;
    box.width = WidestLine(m_lines);
    box.lineCount = static_cast<int>(m_lines.Count());
    if (box.anchor.x + box.width + 10 > BaseGraphicsLayer::GetScreenWidth())
        box.anchor.x = BaseGraphicsLayer::GetScreenWidth() - box.width - 10;
    // The 6 here and the 26 below belong together. Five lines make a rectangle 106 high, and its
    // picture, drawn 20 higher, ends 86 below the anchor, which is the height tested here.
    if (box.anchor.y + kLineHeight * box.lineCount + 6 > BaseGraphicsLayer::GetScreenHeight())
        box.anchor.y = BaseGraphicsLayer::GetScreenHeight() - kLineHeight * box.lineCount - 6;
    box.right = box.anchor.x + box.width + 20;
    box.bottom = box.anchor.y + kLineHeight * box.lineCount + 26;
    return box;
}

void CItemTooltip::RenderEquipment(IDirect3DDevice8* device, const TooltipContext& context)
{
    const ListBox box = MeasureEquipment(context);
    // DrawBox comes before the filling because it makes m_rows. The rows and sockets are then
    // drawn over its picture.
    if (DrawBox(box))
    {
        FillEquipment(box);
        m_rows->DrawRows(box.anchor.x - 20, box.anchor.y - 17);
        RenderSockets(device, box.anchor.x, box.anchor.y, box.LineWidth(), box.width, context);
    }
}

void CItemTooltip::RenderUsable(IDirect3DDevice8*, const TooltipContext& context)
{
    const ListBox box = MeasureUsable(context);
    if (DrawBox(box))
    {
        FillUsable(box);
        m_rows->DrawRows(box.anchor.x - 20, box.anchor.y - 17);
    }
}

void CItemTooltip::RenderSkillBook(IDirect3DDevice8*, const TooltipContext& context)
{
    const ListBox box = MeasureSkillBook(context);
    if (DrawBox(box))
    {
        FillSkillBook(box);
        m_rows->DrawRows(box.anchor.x - 20, box.anchor.y - 17);
    }
}

// True only when a box of exactly this size was already there and has been handled for this frame.
// A new size, such as one more line adding 16 pixels, just makes the box; picture and text appear
// together when the next call finds the size unchanged.
bool CItemTooltip::DrawBox(const ListBox& box)
{
    if (box.lineCount == 0)
        return false;
    const int width = box.right - box.anchor.x;
    const int height = box.bottom - box.anchor.y;
    if (!m_box || !m_rows || m_rows->GetWidth() != width || m_rows->GetHeight() != height)
    {
        CreateBox(box.anchor.x, box.anchor.y, box.right, box.bottom);
        return false;
    }
    // A moving pointer changes the position but not the size, so the box follows it without being
    // remade.
    m_boxLeft = box.anchor.x;
    m_boxTop = box.anchor.y;
    if (CGUISprite* sprite = m_box->GetSprite())
        sprite->Draw(box.anchor.x - kPictureLeft, box.anchor.y - kPictureAbove);
    return true;
}

// Like the two fills below, it depends on the matching measure having built m_lines in this frame.
void CItemTooltip::FillEquipment(const ListBox& box)
{
    FillRows(box.anchor.x, box.LineWidth());
}

void CItemTooltip::FillUsable(const ListBox& box)
{
    FillRows(box.anchor.x, box.LineWidth());
}

void CItemTooltip::FillSkillBook(const ListBox& box)
{
    FillRows(box.anchor.x, box.LineWidth());
}

void CItemTooltip::FillRows(int anchorX, int lineWidth)
{
    // Rows are updated in place: a cell whose text and width are unchanged keeps its texture.
    const int count = static_cast<int>(m_lines.Count());
    // Rows left over from a longer text are taken from the end, so the remaining ones keep their
    // indices and cells.
    while (m_rows->GetRowCount() > count)
        m_rows->RemoveRow(m_rows->GetRowCount() - 1);
    for (int i = 0; i < count; ++i)
    {
        const TooltipLine& line = m_lines[static_cast<size_t>(i)];
        // A missing row is made with an empty cell first; its text and colour are set through the
        // row below.
        if (i >= m_rows->GetRowCount())
            m_rows->SetCell(0, "", lineWidth, tooltip_colour::kWhite);
        CGUIListRow* row = m_rows->GetListRow(i);
        if (!row)
            continue;
        if (!line.IsComposite())
        {
            // A simple line takes the whole width in column 0. The other columns are emptied
            // because the row may have held a composite line before.
            row->SetColumn(0, lineWidth, CGUIListRow::kFollowing);
            row->SetCellText(0, line.parts[0].text);
            row->SetCellColor(0, line.parts[0].colour);
            for (int column = 1; column < kColumns; ++column)
                row->SetCellText(column, "");
            continue;
        }
        // Centres the parts as one block. With an anchor at 100, a line width of 200 and parts of
        // 120 together, the first part starts at 100 + 40 - 15 = 125.
        int partX = anchorX + (lineWidth - CompositeWidth(line, SpriteFontWidth)) / 2 - 15;
        for (int column = 0; column < kColumns; ++column)
        {
            if (column >= line.partCount)
            {
                row->SetCellText(column, "");
                continue;
            }
            const TooltipPart& part = line.parts[static_cast<size_t>(column)];
            // The room beyond a part's width keeps its last glyph whole.
            const int partWidth = SpriteFontWidth(part.text);
            // The cell is 8 wider than the part, but partX moves on by the part's own width. Parts
            // of 30 and 20 starting at 125 stand at 125 and 155, so the slack opens no gap between
            // them.
            row->SetColumn(column, partWidth + kPartSlack, partX);
            row->SetCellText(column, part.text);
            row->SetCellColor(column, part.colour);
            partX += partWidth;
        }
    }
}

void CItemTooltip::CreateBox(int left, int top, int right, int bottom)
{
    // The old picture and rows are given up before new ones are made in the new size.
    ReleaseBox();
    const int width = right - left;
    const int height = bottom - top;
    m_box = std::make_unique<CGUIImageLabel>();
    m_box->SetPosition(left, top);
    CGUIImage image = CGUIImage::CreateImage(width, height);
    image.Fill(0);
    image.DrawFrame(0, 0, width, height, kFrameOuter, kFrameInner, 1);
    m_box->SetSprite(GetSpriteRegistry().CreateSprite(image));
    m_rows = std::make_unique<CGUIListView>(nullptr, false);
    m_rows->SetPosition(left, top);
    m_rows->SetSize(width, height);
    m_rows->SetColumnCount(kColumns);
    m_rows->SetMarginX(kMarginX);
    m_rows->SetMarginY(kMarginY);
    m_rows->SetRowHeight(kLineHeight);
    // Recorded here too, so that GetBoxRect is right even in the frame in which the box is made
    // but not yet drawn.
    m_boxLeft = left;
    m_boxTop = top;
}

namespace
{
/// The icons and frames are pictures blended by their alpha. They set this themselves: the skill's icon is the first
/// thing its tooltip draws, over whatever the windows drew last and left set, such as a filled rectangle's plain
/// colour.
void SetIconStates(IDirect3DDevice8* device)
{
    SetPictureAlphaStates(device);
    // With stage 1 off, the icon's colour comes from the texture in stage 0 alone.
    DisableStage(device, 1);
}

/// The prototype's icon, from the shared icon textures, at the size of its rectangle and centred in a socket's
/// square. False when the prototype is unknown: the next icon then takes the square.
bool DrawSocketIcon(IDirect3DDevice8* device, uint16_t prototypeId, const FloatRect& square)
{
    const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(prototypeId);
    if (!info)
        return false;
    const CTexture* texture = CItemIconCache::GetInstance().GetItemIcon(info->iconFile.View());
    // A known prototype whose picture is not available still counts as drawn: it keeps its socket,
    // which shows just the empty frame.
    if (!texture || !texture->GetTexture())
        return true;
    constexpr float kSheet = 256;
    const IconRect& icon = info->iconRect;
    const auto width = static_cast<float>(icon.right - icon.left);
    const auto height = static_cast<float>(icon.bottom - icon.top);
    // An icon 24 pixels wide in a socket of 32 starts 4 pixels in from the left, and the height is
    // treated alike.
    const float left = (square.left + square.right - width) / 2;
    const float top = (square.top + square.bottom - height) / 2;
    device->SetTexture(0, texture->GetTexture());
    DrawScreenQuad(device, {left, top, left + width, top + height}, 0xFFFFFFFF,
                   {icon.left / kSheet, icon.top / kSheet, icon.right / kSheet, icon.bottom / kSheet});
    return true;
}
} // namespace

// Draws the empty frames first and the icons over them, gems before runes, then the rune
// attributes. It has to use the same socket heights as MeasureEquipment, or the rows would leave
// the room kept for them.
void CItemTooltip::RenderSockets(IDirect3DDevice8* device, int x, int y, int lineWidth, int width,
                                 const TooltipContext& context)
{
    const CEquipment* equipment = m_owner->GetItem().AsEquipment();
    const CGameProcess* process = GetGameData().GetGameProcess();
    if (!equipment || !process || !device)
        return;
    IDirect3DTexture8* frame = process->art.slot.GetTexture();
    const int lines = static_cast<int>(m_lines.Count());
    // The short form of a shop's goods has no gem rows, but keeps the row of its rune sockets.
    const bool shortForm = IsShortEquipmentForm(context);
    const int sockets = shortForm ? 0 : equipment->GetSocketCount();
    const int gemHeight = shortForm ? 0 : GemSocketHeight(*m_owner);
    SetIconStates(device);
    device->SetTexture(0, frame);
    if (sockets != 0)
    {
        // The row is centred by half its width plus 15: two sockets start 16 * 2 + 15 = 47 left of
        // the middle. From four sockets on the row is full, and 64 + 15 gives the fixed 79.
        const int x0 = sockets < 4 ? x + lineWidth / 2 - (16 * sockets + 15) : x + lineWidth / 2 - 79;
        for (int i = 0; i < sockets; ++i)
        {
            // Four sockets make a row, so the sixth, with i = 5, stands in the second column of
            // the second row.
            const float left = static_cast<float>(x0 + kSocketSize * (i % 4));
            const float top = static_cast<float>(y + kLineHeight * lines + kSocketSize * (i / 4) + 3);
            DrawScreenQuad(device, {left, top, left + kSocketSize, top + kSocketSize});
        }
        // The set gems fill the sockets from the first, whichever socket they are in.
        int j = 0;
        for (const uint8_t gem : equipment->GetSockets())
        {
            // Zero is an empty socket. The second test keeps the icons within the frames drawn
            // above.
            if (gem == 0 || j >= sockets)
                continue;
            const float left = static_cast<float>(x0 + kSocketSize * (j % 4));
            const float top = static_cast<float>(y + kLineHeight * lines + kSocketSize * (j / 4) + 3);
            // The socket stores a small gem number, which becomes a prototype number by adding
            // kFirstGemPrototype.
            if (DrawSocketIcon(device, static_cast<uint16_t>(kFirstGemPrototype + gem),
                               {left, top, left + kSocketSize, top + kSocketSize}))
                ++j;
        }
        // The gem icons have replaced the texture in stage 0, and the rune frames below need the
        // socket frame again.
        device->SetTexture(0, frame);
    }
    if (RuneSocketHeight(*m_owner, context) == 32)
    {
        const int runes = CItemMgr::GetRuneSocketCount(m_owner->GetType());
        // The same centring as for the gems: three rune sockets start 48 + 15 = 63 left of the
        // middle.
        const int x1 = x + lineWidth / 2 - 16 * runes - 15;
        // The rune row follows the gem rows; gemHeight is 0 in the short form, which moves it up
        // directly below the text.
        const int yr = y + kLineHeight * lines + gemHeight + 3;
        for (int i = 0; i < runes; ++i)
        {
            const float left = static_cast<float>(x1 + kSocketSize * (i % 4));
            DrawScreenQuad(device,
                           {left, static_cast<float>(yr), left + kSocketSize, static_cast<float>(yr + kSocketSize)});
        }
        int j = 0;
        for (const uint16_t rune : equipment->GetRunes())
        {
            if (rune == 0 || j >= runes)
                continue;
            // Like the gems, set runes close up from the first frame, and a rune with an unknown
            // prototype uses up no frame.
            const float left = static_cast<float>(x1 + kSocketSize * j);
            if (DrawSocketIcon(
                    device, rune,
                    {left, static_cast<float>(yr), left + kSocketSize, static_cast<float>(yr + kSocketSize)}))
                ++j;
        }
    }
    // The last icon's texture is unbound before the text of the attributes is drawn.
    device->SetTexture(0, nullptr);
    if (RuneSocketHeight(*m_owner, context) == 32)
        RenderRuneAttributes(x, y + kLineHeight * lines + gemHeight, width);
}

void CItemTooltip::RenderRuneAttributes(int x, int top, int width)
{
    const CEquipment* equipment = m_owner->GetItem().AsEquipment();
    // No attribute is listed while the first rune socket is empty, which matches the zero that
    // RuneAttributeLineCount returns for it.
    if (!equipment || equipment->GetRunes()[0] == 0)
        return;
    CNativeEdit& text = CNativeEdit::GetInstance();
    // Counts the lines drawn so far, not the attributes looked at, so attributes without a sum
    // leave no gaps.
    int k = 0;
    for (size_t index = 1; index < kAttributeCount; ++index)
    {
        int sum = 0;
        for (const uint16_t rune : equipment->GetRunes())
            if (const ItemInfo* info = rune ? CItemMgr::GetInstance().GetItemInfo(rune) : nullptr)
                sum += info->attributes.values[index];
        if (sum == 0)
            continue;
        // Maximum HP and MP are shown at ten times the stored sum: runes adding up to 12 read 120.
        const bool tenfold =
            index == static_cast<size_t>(Attribute::MaxHP) || index == static_cast<size_t>(Attribute::MaxMP);
        const std::string& label = TableText(AttributeLabelText(index));
        const std::string& value = m_lines.Print("%d", sum * (tenfold ? 10 : 1));
        const int labelWidth = NativeFontWidth(label);
        const int valueWidth = NativeFontWidth(value);
        // Label and value are centred as one block. With x = 100, a width of 150 and texts of 60
        // and 20, the label starts at 100 + 80 - 40 = 140 and the value at 200.
        const int left = x + (width + 10) / 2 - (labelWidth + valueWidth) / 2;
        // The 35 is the rune sockets' offset of 3 plus their height of 32, so the first line
        // starts right below them.
        const LONG lineTop = top + kLineHeight * k + 35;
        text.DrawTexture(label, RECT{left, lineTop, left + labelWidth, lineTop + kLineHeight}, kNativeLineFormat,
                         tooltip_colour::kWhite);
        text.DrawTexture(value, RECT{left + labelWidth, lineTop, left + labelWidth + valueWidth, lineTop + kLineHeight},
                         kNativeLineFormat, tooltip_colour::kWhite);
        ++k;
    }
}

// Fills and draws one of two skill windows instead of a box of its own; skill types 8 and 9 use
// the first, and the others use the second.
void CItemTooltip::RenderSkill(IDirect3DDevice8* device)
{
    const CGameScene* scene = GetGameScene();
    const SkillProtoType* skill = m_owner->GetSkillInfo();
    if (!scene || !skill)
        return;
    const auto type = static_cast<int>(m_owner->GetSkillType());
    const bool action = type == 8 || type == 9;
    CSkillTooltipWindow* window =
        action ? static_cast<CSkillTooltipWindow*>(scene->Get<CSkillTooltipDlg>()) : scene->Get<CSkillTooltipExDlg>();
    if (!window)
        return;
    // The pointer may pass from one kind of skill to the other without a frame between them: the other window goes.
    if (CSkillTooltipWindow* other = action ? static_cast<CSkillTooltipWindow*>(scene->Get<CSkillTooltipExDlg>())
                                            : scene->Get<CSkillTooltipDlg>())
        other->Show(false);
    const uint8_t grade = m_owner->GetGrade();
    const std::string_view description = skill->Grade(grade).description.View();
    // Just the description's first line goes into the window.
    window->SetShortDescription(description.substr(0, FindLineBreak(description, IsJapaneseDisplay())));
    // The window fills itself from the script only when the skill or what it depends on changed.
    const auto weapon = static_cast<uint8_t>(GetGameData().status.GetWeaponKind());
    // This Show compares skill, grade, count and weapon kind; a true result is what makes the
    // window visible here.
    if (window->Show(m_owner->GetProtoID(), grade, m_owner->GetCount(), weapon))
        window->Show(true);
    // A window that stayed hidden must not leave its icon alone on the screen.
    if (!device || !window->IsVisible())
        return;
    // The window and its icon are drawn together, after the fill of this frame.
    window->Draw();
    const SkillGradeInfo& block = skill->Grade(grade);
    const CTexture* icon = CItemIconCache::GetInstance().GetSkillIcon(block.iconFile.View(), true);
    if (!icon || !icon->GetTexture())
        return;
    constexpr float kIconSize = 37;
    constexpr float kSheet = 256;
    const IconRect& rect = block.iconRect;
    // The icon is placed around a point 50 right of the window's edge. A rectangle 37 wide is
    // halved to 18, so it starts at 32.
    const float left = static_cast<float>(window->GetX() + 50 - (rect.right - rect.left) / 2);
    const float top = static_cast<float>(window->GetY() + 61);
    SetIconStates(device);
    device->SetTexture(0, icon->GetTexture());
    DrawScreenQuad(device, {left, top, left + kIconSize, top + kIconSize}, 0xFFFFFFFF,
                   {rect.left / kSheet, rect.top / kSheet, rect.right / kSheet, rect.bottom / kSheet});
    device->SetTexture(0, nullptr);
}

// Measures with the native font because RenderRune draws with it. Composite lines ask for 10
// pixels more than their parts.
CItemTooltip::ListBox CItemTooltip::MeasureRune(const TooltipContext& context)
{
    BuildRuneLines(*m_owner, context, m_lines);
    ListBox box{.anchor = Anchor(), .lineCount = static_cast<int>(m_lines.Count())};
    for (size_t i = 0; i < m_lines.Count(); ++i)
        box.width = std::max(box.width, LineWidth(m_lines[i], NativeFontWidth) + (m_lines[i].IsComposite() ? 10 : 0));
    // Only the bottom edge moves the lines.
    if (box.anchor.y + kLineHeight * box.lineCount + 6 > BaseGraphicsLayer::GetScreenHeight())
        box.anchor.y = BaseGraphicsLayer::GetScreenHeight() - kLineHeight * box.lineCount - 6;
    box.right = box.anchor.x + box.width + 10;
    box.bottom = box.anchor.y + kLineHeight * box.lineCount + 6;
    return box;
}

void CItemTooltip::RenderRune(IDirect3DDevice8* device, const TooltipContext& context)
{
    const ListBox box = MeasureRune(context);
    const int x = box.anchor.x;
    const int y = box.anchor.y;
    const int width = box.width;
    const int count = box.lineCount;
    // The backing is 10 wider and 6 higher than the text, which leaves the 5 pixels at each side
    // and the 3 above and below that the lines rely on.
    if (device)
        DrawFilledRect(device, x, y, x + width + 10, y + kLineHeight * count + 6, 0, kRuneBackAlpha);
    CNativeEdit& text = CNativeEdit::GetInstance();
    for (int k = 0; k < count; ++k)
    {
        const TooltipLine& line = m_lines[static_cast<size_t>(k)];
        const LONG top = y + kLineHeight * k + 3;
        if (!line.IsComposite())
        {
            const RECT rect{x + 5, top, x + 5 + width, top + kLineHeight};
            text.DrawTexture(line.parts[0].text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, line.parts[0].colour);
            continue;
        }
        // The start is found from the whole line's width: at x = 200 with a width of 120 and a
        // line of 80, the first part stands at 200 + 65 - 40 = 225.
        int partX = x + (width + 10) / 2 - CompositeWidth(line, NativeFontWidth) / 2;
        for (size_t part = 0; part < line.partCount; ++part)
        {
            const int partWidth = NativeFontWidth(line.parts[part].text);
            const RECT rect{partX, top, partX + partWidth, top + kLineHeight};
            text.DrawTexture(line.parts[part].text, rect, kNativeLineFormat, line.parts[part].colour);
            // Each part moves on by the same measured width that sized its rectangle, so
            // neighbouring parts neither overlap nor drift apart.
            partX += partWidth;
        }
    }
}
