/*
 * Lets the player move gems between the cursor and a castle's nine-cell grid, and ask for the
 * object's upgrade. SetCastle and SetObject store ids only, and the castle and object are looked
 * up again for each action, because either may be gone by then. A press goes from Update through
 * CellAt to ClickCell, which checks a carried gem with RefuseGem and sends a request without
 * changing the grid itself. The Ok button runs CheckUpgrade and sends the upgrade command if
 * nothing speaks against it.
 */
#include "client/ui/castle/CastleJewelDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/item/ItemRecord.h"
#include "client/gamedata/tables/ItemType.h"
#include "client/gamedata/war/Castle.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/ui/castle/CastleWindows.h"
#include "client/ui/siege/SiegeLink.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/Format.h"

#include <algorithm>
#include <array>

namespace
{
using Control = CCastleJewelDlg::Control;

// Some entries are bases to which a number is added: the gem names start at FirstGemName + 1
// (2551), and the refusals run from 2547 to 2550. Since gem kinds start at 1, the two ranges do
// not meet.
enum Text
{
    FirstLevel = 2544,
    NextLevel = 2556,
    FirstGem = 2543,
    GemOfLevel1 = 2557,
    FirstGemName = 2550,
    UpgradeRefusals = 2547,
    WrongGemForLevel = 4000,
    NotTheGridsGem = 4001,
    NotAFirstGem = 4002,
};

constexpr uint8_t kTopLevel = 3;
constexpr uint32_t kHighlightColour = 0x00FF0000; // blue, red in the low byte
constexpr uint8_t kHighlightAlpha = 0x60;

constexpr WindowLayout kLayout = {.size = {256, 192}, .frameType = 1, .centred = true};
/// The nine cells, in the body below the title bar.
constexpr auto kMarks = [] {
    std::array<BodyMark, 9> marks{};
    // Body coordinates lie 15 below window coordinates, hence the subtraction. Cell 4 is marked at
    // (40, 101) in the body, which is (40, 116) in the window, the corner CellAt uses for it.
    for (int cell = 0; cell < 9; ++cell)
        marks[static_cast<size_t>(cell)] =
            Box({CCastleJewelDlg::kGridLeft + 27 * (cell % 3), CCastleJewelDlg::kGridTop - 15 + 27 * (cell / 3)},
                {CCastleJewelDlg::kCellSize, CCastleJewelDlg::kCellSize});
    return marks;
}();

const ControlLayout kControls[] = {
    Label({12, 18}, 2542),
    Label({12, 36}, 2543),
    Label({12, 54}, ControlLayout::kNoText, Control::LevelLabel),
    Label({12, 70}, ControlLayout::kNoText, Control::GemLabel),
    Label({104, 92}, 2545),
    Label({104, 110}, 2546),
    Button(Control::Ok, {104, 152}, 3, 2164),
    Button(Control::Cancel, {178, 152}, 3, 1897),
};

bool IsGem(const CSlotItem& item)
{
    return item.GetType() == ItemType::Gem;
}

std::string GemName(uint8_t kind)
{
    // Kinds outside 1 to 5 give an empty name rather than an unrelated text from the table.
    return kind >= 1 && kind <= 5 ? std::string(TableText(Text::FirstGemName + kind)) : std::string();
}
} // namespace

CCastleJewelDlg::CCastleJewelDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Show(false);
}

void CCastleJewelDlg::SetObject(CreatureId objectId)
{
    // The id is stored before the lookups, so it is kept even when one of them fails; the labels
    // then keep their former texts.
    m_objectId = objectId;
    const TAVCreature* object = GetCreatureMgr().GetCreature(objectId);
    const CCastle* found = object ? castle::FindCastle(object->siege.homeId) : nullptr;
    const TAVCreature* main = found ? castle::FindMainObject(*found) : nullptr;
    if (!main)
        return;
    // The level shown is that of the castle's main object, while the gem's name further down comes
    // from the kind of the object that was passed in.
    const uint8_t level = main->siege.upgradeStep;
    auto& levelLabel = Get<CGUILabel>(Control::LevelLabel);
    auto& gemLabel = Get<CGUILabel>(Control::GemLabel);
    if (level == 0)
    {
        levelLabel.SetText(TableText(Text::FirstLevel));
        gemLabel.SetText(TableText(Text::FirstGem));
        return;
    }
    levelLabel.SetText(FormatTableText(Text::NextLevel, level + 1));
    const std::string gem = GemName(object->siege.kind);
    if (level == 1)
        gemLabel.SetText(FormatTableText(Text::GemOfLevel1, gem));
    else if (level == 2)
        gemLabel.SetText(Format("[ %s ]", gem));
}

std::optional<int> CCastleJewelDlg::CellAt(int x, int y)
{
    constexpr int kColumns[] = {13, 40, 67};
    constexpr int kLines[] = {89, 116, 143};
    for (int line = 0; line < 3; ++line)
        for (int column = 0; column < 3; ++column)
            if (x >= kColumns[column] && x <= kColumns[column] + kCellSize && y >= kLines[line] &&
                y <= kLines[line] + kCellSize)
                return line * 3 + column;
    return std::nullopt;
}

std::optional<int> CCastleJewelDlg::RefuseGem(const CCastle& found, const TAVCreature& object,
                                              const CSlotItem& gem) const
{
    const uint8_t level = object.siege.upgradeStep;
    if (level > 0)
    {
        // An upgraded object takes exactly one prototype, five further on for each level: at level
        // 1 and kind 3 it is kFirstGemPrototype + 8.
        if (gem.GetProtoID() != kFirstGemPrototype + 5 * level + object.siege.kind)
            return Text::WrongGemForLevel;
        return std::nullopt;
    }
    // At level 0 the gem already in the grid decides, so a different one is refused. Only when
    // that prototype is 0 does the wider test below apply.
    if (const uint16_t first = found.GetFirstJewelPrototype(); first != 0)
        return gem.GetProtoID() == first ? std::nullopt : std::optional<int>(Text::NotTheGridsGem);
    if (gem.GetProtoID() > kFirstGemPrototype + 5)
        return Text::NotAFirstGem;
    return std::nullopt;
}

void CCastleJewelDlg::ClickCell(int cell)
{
    CCastle* found = castle::FindCastle(m_castleId);
    const TAVCreature* object = GetCreatureMgr().GetCreature(m_objectId);
    if (!found || !object || cell < 0 || cell >= static_cast<int>(kCastleJewelSlotCount))
        return;
    CGameData& game = GetGameData();
    const CSlotItem* slot = found->GetJewel(static_cast<size_t>(cell));
    CharTakeCastleJewelRequest request{
        .characterId = OwnCharacterId(), .castleId = m_castleId, .slot = static_cast<uint8_t>(cell)};
    // The carried item decides the direction: with one, the press puts gems in; without one, it
    // takes the cell's whole stack out.
    if (const CSlotItem* held = game.GetPickedItem())
    {
        if (!IsGem(*held))
            return;
        if (const auto refusal = RefuseGem(*found, *object, *held))
            return castle::Notice(*refusal);
        request.direction = StockDirection::In;
        if (slot && slot->GetCount() > 0)
        {
            if (slot->GetCount() >= slot->GetMaxDurability())
                return;
            request.prototypeId = slot->GetProtoID();
            // Only what still fits is requested: with 6 gems in a cell that takes 10 and 8 in
            // hand, the count is 4. The test for a full cell above keeps the difference positive.
            request.count = std::min<uint8_t>(held->GetCount(), slot->GetMaxDurability() - slot->GetCount());
        }
        else
        {
            request.prototypeId = held->GetProtoID();
            request.count = held->GetCount();
        }
        // The item field names the other end of the move: here the place the carried gems come
        // from, and the cursor position when gems are taken out.
        request.item = held->GetPos().word;
        SendCharTakeCastleJewel(SiegeLink(), request);
        return;
    }
    if (game.cursor.kind != 0 || !slot || slot->GetCount() == 0)
        return;
    request.direction = StockDirection::Out;
    request.prototypeId = slot->GetProtoID();
    request.count = slot->GetCount();
    request.item = kCursorPos.word;
    SendCharTakeCastleJewel(SiegeLink(), request);
}

CCastleJewelDlg::UpgradeCheck CCastleJewelDlg::CheckUpgrade() const
{
    const CCastle* found = castle::FindCastle(m_castleId);
    // A missing castle counts as allowed, which is why OnButton looks the castle up once more
    // before it sends.
    if (!found)
        return kAllowed;
    // A larger rank number means fewer rights here: a rank above the value in rights[0] is
    // refused.
    if (found->rights[0] < GetOwnGuildRank())
        return kRankTooLow;
    const TAVCreature* object = GetCreatureMgr().GetCreature(m_objectId);
    if (!object)
        return kAllowed;
    const uint8_t level = object->siege.upgradeStep;
    if (level == kTopLevel)
        return kTopLevel;
    // A grid that is not full is refused as such, whatever gems it holds.
    for (size_t cell = 0; cell < kCastleJewelSlotCount; ++cell)
        if (const CSlotItem* slot = found->GetJewel(cell); !slot || slot->GetCount() < kGemsPerCell)
            return kGridNotFull;
    // The loop above has returned if a cell was empty, so the pointers used from here on are not
    // null. Running this comparison first would dereference null on an empty cell.
    const uint16_t prototype = found->GetJewel(0)->GetProtoID();
    for (size_t cell = 1; cell < kCastleJewelSlotCount; ++cell)
        if (found->GetJewel(cell)->GetProtoID() != prototype)
            return kWrongGems;
    // The difference is taken as a signed int, so a prototype below the level's range comes out
    // negative and is refused. At level 1, kFirstGemPrototype + 8 gives offset 3 and passes.
    const int offset = prototype - (kFirstGemPrototype + 5 * level);
    if (offset < 0 || offset > 5)
        return kWrongGems;
    return kAllowed;
}

void CCastleJewelDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click && (event.Is(Control::Ok) || event.Is(Control::Cancel)))
        OnButton(event.id);
}

void CCastleJewelDlg::OnButton(int button)
{
    if (button == Control::Cancel)
        return Show(false);
    const UpgradeCheck check = CheckUpgrade();
    // The check's value selects the message: kGridNotFull (3) gives 2547 + 3 - 1 = 2549. A refusal
    // returns before Show(false), so the window stays open.
    if (check != kAllowed)
        return castle::ChatNotice(static_cast<int>(Text::UpgradeRefusals) + static_cast<int>(check) - 1);
    if (castle::FindCastle(m_castleId))
        SendCharCastleCmd(SiegeLink(), {.characterId = OwnCharacterId(),
                                        .castleId = m_castleId,
                                        .objectId = m_objectId,
                                        .firstValue = 0,
                                        .secondValue = 0,
                                        .command = CastleCommand::Upgrade});
    Show(false);
}

void CCastleJewelDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    const CInputState& input = CInputState::GetInstance();
    // The cells are drawn marks and not controls, so no ControlEvent arrives for them and the
    // mouse button is read here instead.
    if (!input.IsLButtonPressed() || !castle::FindCastle(m_castleId) || !GetCreatureMgr().GetCreature(m_objectId))
        return;
    const POINT cursor = input.GetCursorPosition();
    if (const auto cell = CellAt(cursor.x - GetX(), cursor.y - GetY()))
        ClickCell(*cell);
}

void CCastleJewelDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    // The whole grid of 81 by 81 is tinted, not just the cell under the cursor, and this happens
    // for any carried item, gem or not.
    if (const CGameData* game = FindGameData(); game && game->GetPickedItem() && CellAt(cursor.x - x, cursor.y - y))
        CGUIRectFiller::FillRect(x + kGridLeft, y + kGridTop, 3 * 27, 3 * 27, kHighlightAlpha, kHighlightColour);
    CCastle* found = castle::FindCastle(m_castleId);
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!found || !device)
        return;
    for (size_t cell = 0; cell < kCastleJewelSlotCount; ++cell)
    {
        CSlotItem* slot = found->GetJewel(cell);
        if (!slot || slot->GetCount() == 0)
            continue;
        const int column = static_cast<int>(cell % 3);
        const int line = static_cast<int>(cell / 3);
        CSlotItemView& view = CSlotItemView::Of(*slot);
        // The position is written into the slot before it is drawn. Half the icon's size is
        // subtracted so that icons of different sizes share the same centre.
        slot->x = static_cast<int16_t>(x + 25 + kCellSize * column - view.GetIconWidth() / 2);
        slot->y = static_cast<int16_t>(y + 101 + kCellSize * line - view.GetIconHeight() / 2);
        RenderSlot(*slot, device);
    }
}
