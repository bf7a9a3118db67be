/*
 * Draws a camp's stored material in a slot and turns a left press there into a request to move
 * material between the camp and the cursor. The camp is looked up by id at each use, so a camp
 * that is not found draws no material and takes no click. Only requests leave from here: the drawn
 * material is read from the camp object each time. A derived window calls Build with its controls
 * and supplies the action button's work in Act.
 */
#include "client/ui/siege/CampMaterialWindow.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/ui/siege/SiegeWindowSupport.h"

#include <algorithm>

namespace
{
enum class Text
{
    NoMaterial = 3030,
    TooLittle = 3029,
    SlotFull = 3566,
};

// Whole-number halves: 55 / 2 gives 27, so the item is centred on (40, 115).
constexpr int kSlotCentreX = 13 + 55 / 2;
constexpr int kSlotCentreY = 88 + 55 / 2;
constexpr GUIRect kPreview = {14, 89, 67, 143};
constexpr BodyMark kMarks[] = {Box({13, 73}, {55, 55})};
} // namespace

CCampMaterialWindow::~CCampMaterialWindow() = default;

void CCampMaterialWindow::Build(std::span<const ControlLayout> controls)
{
    SetUpFrame({.size = kSize, .frameType = 1, .centred = true}, kMarks);
    BuildControls(controls);
}

uint32_t CCampMaterialWindow::MaterialCount(const CCampObject& camp)
{
    const CSlotItem* material = camp.GetMaterial();
    return material ? material->GetCount() : 0;
}

// The empty test comes first and ignores the required count: with 0 required an empty camp is
// still refused, and one unit passes. With 30 required, 20 units get the second text.
bool CCampMaterialWindow::CheckMaterial(const CCampObject& camp, uint32_t required)
{
    const uint32_t count = MaterialCount(camp);
    if (count == 0)
    {
        siegeui::ShowRefusal(static_cast<int>(Text::NoMaterial));
        return false;
    }
    if (count < required)
    {
        siegeui::ShowRefusal(static_cast<int>(Text::TooLittle));
        return false;
    }
    return true;
}

bool CCampMaterialWindow::Accepts(const CSlotItem& held, const CCampObject& camp) const
{
    if (held.IsSkill() || held.GetType() != ItemType::Etc)
        return false;
    // An empty slot takes an Etc item of whichever kind; once it holds some, only an item with the
    // same GetProtoID may be added.
    const CSlotItem* material = camp.GetMaterial();
    return !material || MaterialCount(camp) == 0 || material->GetProtoID() == held.GetProtoID();
}

void CCampMaterialWindow::ClickSlot()
{
    const CCampObject* camp = siegeui::FindCamp(m_campId);
    if (!camp)
        return;
    CGameData& game = GetGameData();
    const CSlotItem* held = game.GetPickedItem();
    const uint32_t count = MaterialCount(*camp);
    if (!held)
    {
        // The repair cursor keeps the material where it is.
        if (game.cursor.kind == 0 && count > 0)
            RequestTakeMaterial({.campId = m_campId,
                                 .direction = StockDirection::Out,
                                 .count = static_cast<uint8_t>(count),
                                 .item = kCursorPos.word}); // Taking out lands on the cursor.
        return;
    }
    if (!Accepts(*held, *camp))
        return;
    // Without material the maximum is 0, which is why the limit below is tested only when count is
    // not 0; otherwise the first deposit would be refused as full. With a maximum of 200, 180
    // stored and 50 held, 20 go in.
    const uint32_t maximum = camp->GetMaterial() ? camp->GetMaterial()->GetMaxDurability() : 0;
    uint32_t put = held->GetCount();
    if (count != 0)
    {
        if (count >= maximum)
            return siegeui::ShowRefusal(static_cast<int>(Text::SlotFull));
        put = std::min(put, maximum - count);
    }
    RequestTakeMaterial({.campId = m_campId,
                         .direction = StockDirection::In,
                         .count = static_cast<uint8_t>(put),
                         .item = held->GetPos().word});
}

void CCampMaterialWindow::Render(int x, int y)
{
    // The base draws first so that the item and then the shade land on top of the window.
    CGUIDialog::Render(x, y);
    const CCampObject* camp = siegeui::FindCamp(m_campId);
    if (camp && MaterialCount(*camp) > 0)
        siegeui::DrawItemCentred(*this, *camp->GetMaterial(), kSlotCentreX, kSlotCentreY);
    const CGameData* game = FindGameData();
    const CSlotItem* held = game ? game->GetPickedItem() : nullptr;
    if (held && siegeui::CursorIn(*this, kSlotHit.left, kSlotHit.top, kSlotHit.right, kSlotHit.bottom))
        siegeui::FillMark(*this, kPreview.left, kPreview.top, kPreview.right, kPreview.bottom, PreviewColour(*held));
}

void CCampMaterialWindow::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    siegeui::HoldMouse(*this, handled, over);
    if (siegeui::LeftPressIn(*this, kSlotHit.left, kSlotHit.top, kSlotHit.right, kSlotHit.bottom))
        ClickSlot();
}

void CCampMaterialWindow::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Action))
        Act();
    else if (event.Is(Control::Cancel))
        Show(false);
}
