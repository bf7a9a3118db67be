/*
 * Leads the player through grafting one attribute from a material onto a target item. The step
 * number decides which panel gets input in Update and draws its slot in Render. The panels share
 * their state through the special slots for target, material and result, which also decide the
 * step on reopening. The second panel fills the attribute list and prices the choice on a copy,
 * and OnNext then starts the graft directly or asks about the extra item first. The third panel
 * polls that answer and the verdict in the game status, then hands out the result.
 */
#include "client/ui/inventory/EnhanceDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/item/Equipment.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/ui/inventory/InventoryPlacement.h"
#include "client/ui/inventory/ServiceSlot.h"
#include "client/ui/slot/SlotItemView.h"
#include "client/ui/slot/SlotShades.h"
#include "common/base/Format.h"

namespace
{
using Control = CEnhanceDlg::Control;
using namespace service_slot;

CEnhanceDlg* g_enhanceDlg = nullptr;

// Text table ids. The enum is unscoped so that its values convert to int in the layouts, the text
// arrays and TableText.
enum Text
{
    Caption = 2305,
    Next = 2299,
    PlaceTarget = 2302,
    SameItemFirst = 2303,
    SameItemSecond = 2304,
    Back = 2298,
    Enhance = 2300,
    Material = 2301,
    ChooseValue = 2700,
    ValueHead = 2701,
    NowHead = 2702,
    GainHead = 2703,
    ResultCaption = 2306,
    Waiting1 = 2735,
    Waiting2 = 2736,
    Waiting3 = 2737,
    Waiting4 = 2738,
    NotSameItem = 2296,
    BetterGrade = 2295,
    Refused = 4043,
    UseProtection = 821,
    Success1 = 4258,
    Success2 = 4259,
    Failure1 = 4260,
    Failure2 = 4261,
    Take1 = 4262,
    Take2 = 4263,
};

constexpr int kShortHeight = 222;
constexpr int kTallHeight = 266;
// Relative to a panel, as is the centre below: x from 13 to 90 and y from 50 to 152 have their
// middle at about 51,101.
constexpr GUIRect kSlotArea = {13, 50, 90, 152};
constexpr GUIPoint kSlotCentre = {51, 101};
constexpr uint32_t kAllowed = 0xFF000080;
constexpr uint32_t kBlocked = 0xFF800000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kRed = 0xFFFF0000;

// How an attribute code appears in the list: the text id of its name, and the factor applied to
// both the current value and the gain. With factor 10 a stored 3 is shown as 30.
struct AttributeLook
{
    int code;
    int name;
    int factor;
};
constexpr AttributeLook kLooks[] = {
    {1, 2289, 1},  {2, 2290, 1}, {3, 1936, 1},  {4, 1937, 1},  {5, 1938, 1},  {6, 2291, 10}, {7, 2292, 1},
    {8, 2293, 10}, {9, 2294, 1}, {10, 1941, 1}, {11, 1940, 1}, {13, 1939, 1}, {14, 1942, 1},
};

// A code without an entry, such as 12, gets name 0 and factor 1; the list then shows "UNDEFINE" as
// its name.
AttributeLook LookOf(int code)
{
    for (const AttributeLook& look : kLooks)
        if (look.code == code)
            return look;
    return {code, 0, 1};
}

// The order here is the order of the rows on screen. A table may hold at most eight codes, the
// size of the second panel's row arrays. Code 1 has to stay first in its table, because
// SelectAttribute looks for it in row 0 only.
constexpr int kArmourRows[] = {3, 5, 6, 7, 8, 14};
constexpr int kMagicRows[] = {2, 4, 8, 9, 10, 13};
constexpr int kShieldRows[] = {6, 7, 8, 9, 11};
constexpr int kWeaponRows[] = {1, 2, 4, 10, 11};

// Kinds that match no test get the weapon rows. The spans point at the constant tables above, so
// they stay valid after the return.
std::span<const int> RowsFor(ItemType type)
{
    const auto kind = static_cast<int>(type);
    if ((kind >= 3 && kind <= 10) || (kind >= 22 && kind <= 29))
        return kArmourRows;
    if (type == ItemType::Staff || type == ItemType::OppSythe)
        return kMagicRows;
    if (type == ItemType::Shield || type == ItemType::SkillAGuard)
        return kShieldRows;
    return kWeaponRows;
}

constexpr int kColumnWidths[] = {70, 28, 40};

CGameData& Game()
{
    return GetGameData();
}

CSlotItem* SlotItem(SpecialSlot slot)
{
    return Game().status.GetSpecialItem(slot);
}

// False for null. Callers rely on a true result to dereference both the item and AsEquipment()
// without testing again.
bool IsEquipment(const CSlotItem* item)
{
    return item && item->IsEquipment() && item->GetItem().AsEquipment();
}

bool Clicked()
{
    return CInputState::GetInstance().IsLButtonPressed();
}

void SetStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}
} // namespace

CEnhanceDlg* GetEnhanceDlg()
{
    return g_enhanceDlg;
}

// The panels.

CEnhancePanel::CEnhancePanel(CEnhanceDlg& window) : CGUIPanel(&window), m_owner(window) {}

namespace
{
// A panel's position is relative to the window, so both offsets are added to reach screen
// coordinates.
bool CursorInSlot(const CEnhancePanel& panel, const CGUIWindow& window)
{
    return IsCursorIn(kSlotArea, window.GetX() + panel.GetX(), window.GetY() + panel.GetY());
}

void DrawSlotItem(const CEnhancePanel& panel, const CGUIWindow& window, SpecialSlot slot, IDirect3DDevice8* device)
{
    CSlotItem* item = SlotItem(slot);
    if (!item)
        return;
    RenderSlotCentred(*item, window.GetX() + panel.GetX() + kSlotCentre.x, window.GetY() + panel.GetY() + kSlotCentre.y,
                      device);
}

void DrawSlotHighlight(const CEnhancePanel& panel, const CGUIWindow& window, bool allowed)
{
    const int left = window.GetX() + panel.GetX();
    const int top = window.GetY() + panel.GetY();
    FillScreenRect({left + kSlotArea.left, top + kSlotArea.top, left + kSlotArea.right, top + kSlotArea.bottom},
                   allowed ? kAllowed : kBlocked, SlotShade::kAlpha);
}
} // namespace

// A held piece goes into the empty target slot or swaps with the target there; an empty hand takes
// the target out. Once a material is placed, neither the swap nor the removal happens, so the pair
// that the attribute list was computed from stays together.
void CEnhancePanel1::ProcessInput(bool& /*taken*/, bool& /*over*/)
{
    if (!Clicked() || !CursorInSlot(*this, m_owner))
        return;
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
    const bool materialPresent = SlotItem(SpecialSlot::GraftMaterial) != nullptr;
    if (held)
    {
        if (!IsEquipment(held))
            return;
        if (!target)
            PutBackOrTake(*held, SpecialSlot::GraftTarget, 1);
        else if (!materialPresent)
            RequestSwapItem(held, CItemContainers::PosOf(SpecialSlot::GraftTarget).word, target);
        return;
    }
    // Taking the item needs an idle cursor (kind 0) as well as an empty hand.
    if (game.cursor.kind == 0 && target && !materialPresent)
        game.SetPickedItem(game.status.RemoveItemAtPos(CItemContainers::PosOf(SpecialSlot::GraftTarget)), true);
}

void CEnhancePanel1::RenderSlot(IDirect3DDevice8* device)
{
    if (const CSlotItem* held = Game().GetPickedItem(); held && CursorInSlot(*this, m_owner))
        DrawSlotHighlight(*this, m_owner, IsEquipment(held));
    DrawSlotItem(*this, m_owner, SpecialSlot::GraftTarget, device);
}

// A held piece is checked against the target before anything moves; an empty hand takes the
// material out again. Both ways refill or clear the attribute list, and Back is enabled only while
// no material is in place.
void CEnhancePanel2::ProcessInput(bool& /*taken*/, bool& /*over*/)
{
    if (!Clicked() || !CursorInSlot(*this, m_owner))
        return;
    CGameData& game = Game();
    CSlotItem* held = game.GetPickedItem();
    CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
    CSlotItem* material = SlotItem(SpecialSlot::GraftMaterial);
    auto& back = m_owner.Get<CGUIButton>(Control::Back);
    if (held)
    {
        if (!IsEquipment(held))
            return;
        // A missing target gets the same refusal as a different item.
        if (!target || held->GetProtoID() != target->GetProtoID())
            return ShowRefusal(NotSameItem);
        // An equal grade passes: grade 2 onto grade 2 is accepted, grade 3 onto grade 2 is
        // refused.
        if (held->GetItem().AsEquipment()->GetGrade() > target->GetItem().AsEquipment()->GetGrade())
            return ShowRefusal(BetterGrade);
        // A refused material changes nothing: the list and the Back button stay as they were.
        if (material)
            RequestSwapItem(held, CItemContainers::PosOf(SpecialSlot::GraftMaterial).word, material);
        else
            PutBackOrTake(*held, SpecialSlot::GraftMaterial, 1);
        FillAttributeList(held);
        // With Back disabled, the material must be taken out before the target step can be reached
        // through it.
        back.Enable(false);
        return;
    }
    if (game.cursor.kind == 0 && material)
    {
        game.SetPickedItem(game.status.RemoveItemAtPos(CItemContainers::PosOf(SpecialSlot::GraftMaterial)), true);
        FillAttributeList(nullptr);
        back.Enable(true);
    }
}

void CEnhancePanel2::RenderSlot(IDirect3DDevice8* device)
{
    const CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
    // The tint only needs a target of the same type; the click in ProcessInput also compares the
    // item id and the grade.
    if (const CSlotItem* held = Game().GetPickedItem(); held && CursorInSlot(*this, m_owner))
        DrawSlotHighlight(*this, m_owner, IsEquipment(held) && target && held->GetType() == target->GetType());
    DrawSlotItem(*this, m_owner, SpecialSlot::GraftMaterial, device);
}

// Resets the choice, the rows and the cost before looking at the items, so every early return
// leaves an empty list and no attribute. Passing null is therefore the way to clear it. Afterwards
// row i of the list matches index i of m_rowCodes and m_selectable, which SelectAttribute depends
// on.
void CEnhancePanel2::FillAttributeList(const CSlotItem* material)
{
    m_owner.SetSelectedAttribute(CEnhanceDlg::kNoAttribute);
    m_selectedRow = -1;
    m_rowCount = 0;
    m_selectable.fill(0);
    auto& list = m_owner.Get<CGUIListView>(Control::List);
    list.Clear();
    list.SetSelectedRow(-1);
    m_owner.Get<CGUILabel>(Control::Cost).SetText("");
    const CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
    if (!IsEquipment(material) || !IsEquipment(target))
        return;
    const CEquipment& own = *target->GetItem().AsEquipment();
    const CEquipment& other = *material->GetItem().AsEquipment();
    const std::span<const int> codes = RowsFor(material->GetType());
    for (const int code : codes)
    {
        const auto attribute = static_cast<Attribute>(code);
        const AttributeLook look = LookOf(code);
        const std::string_view name = look.name != 0 ? TableText(look.name) : std::string_view("UNDEFINE");
        list.SetCell(0, name, kColumnWidths[0], ControlLayout::kWhite);
        list.SetCell(1, Format("%4d", look.factor * own.GetAttribute(attribute)), kColumnWidths[1],
                     ControlLayout::kWhite);
        // The runes' share counts for neither item.
        const int ownValue = own.GetValueWithoutRunes(attribute);
        // Half the difference, rounded up when the material is better: 10 against 15 gives (5 + 1)
        // / 2 = 3, so the target reaches 13. Equal values give 1 / 2 = 0, which is no gain. The
        // look's factor is applied last.
        const int gain = look.factor * ((other.GetValueWithoutRunes(attribute) - ownValue + 1) / 2);
        // Minimum damage must not pass the maximum: 10 to 12 with a gain of 3 would make 13 to 12.
        // Such a row shows +0 in red and stays unselectable from the fill above. The gain can be
        // added to the raw value because code 1 has factor 1.
        const bool minAboveMax = code == 1 && own.GetValueWithoutRunes(Attribute::MinDamage) + gain >
                                                  own.GetValueWithoutRunes(Attribute::MaxDamage);
        const size_t row = static_cast<size_t>(m_rowCount);
        if (minAboveMax)
            list.SetCell(2, Format(" %+4d", 0), kColumnWidths[2], kRed);
        else
        {
            // Only a real gain can be chosen; rows with zero or a loss are listed in red.
            m_selectable[row] = gain > 0 ? 1 : 0;
            list.SetCell(2, Format(" %+4d", gain), kColumnWidths[2], gain > 0 ? kGreen : kRed);
        }
        m_rowCodes[row] = code;
        ++m_rowCount;
    }
}

// Turns the list's selection into an attribute code, which OnControl stores as the window's
// choice. It also updates the cost label, and reports a refusal when the preview yields no fee.
uint8_t CEnhancePanel2::SelectAttribute()
{
    auto& list = m_owner.Get<CGUIListView>(Control::List);
    const int row = list.GetSelectedRow();
    // A row outside the filled range clears the choice. A click on an unselectable row puts the
    // list back on the previous one, or on none if m_selectedRow is still -1.
    if (row < 0 || row >= m_rowCount)
        m_selectedRow = -1;
    else if (m_selectable[static_cast<size_t>(row)] != 0)
        m_selectedRow = row;
    else
        list.SetSelectedRow(m_selectedRow);
    // Repeats the damage limit on the GetAttribute values, where FillAttributeList used those
    // without runes. With 10 to 12 and a material minimum of 16, 10 + 6 / 2 = 13 exceeds 12 and
    // the choice is dropped.
    if (m_selectedRow == 0 && m_rowCodes[0] == 1)
    {
        const CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
        const CSlotItem* material = SlotItem(SpecialSlot::GraftMaterial);
        if (!IsEquipment(target) || !IsEquipment(material))
        {
            m_selectedRow = -1;
            return CEnhanceDlg::kNoAttribute;
        }
        const CEquipment& own = *target->GetItem().AsEquipment();
        const int minimum = own.GetAttribute(Attribute::MinDamage);
        if (minimum + (material->GetItem().AsEquipment()->GetAttribute(Attribute::MinDamage) - minimum) / 2 >
            own.GetAttribute(Attribute::MaxDamage))
            m_selectedRow = -1;
    }
    if (m_selectedRow < 0)
        return CEnhanceDlg::kNoAttribute;
    const auto code = static_cast<uint8_t>(m_rowCodes[static_cast<size_t>(m_selectedRow)]);
    const std::optional<uint32_t> cost = m_owner.PreviewCost(code);
    m_owner.Get<CGUILabel>(Control::Cost).SetText(cost ? Format("%d", static_cast<int>(*cost)) : "0");
    // The code is returned even after a refusal. OnNext runs the preview again and doesn't advance
    // without a fee.
    if (!cost)
        ShowRefusal(Refused);
    return code;
}

// ShowStep calls this for every step but the first, so the texts of an earlier result are gone
// before the next one arrives.
void CEnhancePanel3::ResetTexts()
{
    const Control labels[] = {Control::Result1, Control::Result2, Control::Result3, Control::Result4};
    const int texts[] = {Waiting1, Waiting2, Waiting3, Waiting4};
    for (size_t i = 0; i < std::size(labels); ++i)
        m_owner.Get<CGUILabel>(labels[i]).SetText(TableText(texts[i]));
}

// Handles three things in order: the answer to the question from OnNext, the verdict on the graft,
// and the click that takes the result. An answer ends the frame's work here.
void CEnhancePanel3::ProcessInput(bool& /*taken*/, bool& /*over*/)
{
    CGameData& game = Game();
    // The message box writes here through the pointer set in OnNext. Zero means no answer yet.
    // Each branch clears it before starting, or the next frame would start the graft again.
    int32_t& answer = m_owner.Answer();
    if ((answer & 0x08) != 0)
    {
        answer = 0;
        m_owner.StartEnhancement();
        return;
    }
    if ((answer & 0x11) != 0)
    {
        answer = 0;
        // This answer goes on without the extra item; the one above keeps it.
        m_owner.ClearExtraItem();
        m_owner.StartEnhancement();
        return;
    }
    // A reference into the game status, so setting it to None below consumes the verdict and the
    // texts and effect come only once.
    GraftVerdict& verdict = game.status.itemServices.graftVerdict;
    if (verdict == GraftVerdict::Success || verdict == GraftVerdict::Failure)
    {
        const bool success = verdict == GraftVerdict::Success;
        const Control labels[] = {Control::Result1, Control::Result2, Control::Result3, Control::Result4};
        const int texts[] = {success ? Success1 : Failure1, success ? Success2 : Failure2, Take1, Take2};
        for (size_t i = 0; i < std::size(labels); ++i)
            m_owner.Get<CGUILabel>(labels[i]).SetText(TableText(texts[i]));
        auto effect = std::make_unique<CEffectScript>();
        effect->SetSound2D(true);
        // If the effect can't be loaded, the texts above still tell the outcome.
        if (effect->Load(success ? "inter_enhance_success.esf" : "inter_enhance_failed.esf", true))
        {
            effect->SetScreenPoint(
                {static_cast<float>(m_owner.GetX() + GetX() + 130), static_cast<float>(m_owner.GetY() + GetY() + 90)});
            game.status.itemServices.graftResultEffect = GetEffectMgr().AddScriptEffect(std::move(effect));
        }
        verdict = GraftVerdict::None;
    }
    if (Clicked() && CursorInSlot(*this, m_owner) && !game.GetPickedItem() && game.cursor.kind == 0 &&
        SlotItem(SpecialSlot::GraftResult))
    {
        game.SetPickedItem(game.status.RemoveItemAtPos(CItemContainers::PosOf(SpecialSlot::GraftResult)), true);
        verdict = GraftVerdict::None;
        // Show(false) leaves the step alone, so it is set back here.
        m_owner.SetStep(0);
        m_owner.Show(false);
    }
}

void CEnhancePanel3::RenderSlot(IDirect3DDevice8* device)
{
    DrawSlotItem(*this, m_owner, SpecialSlot::GraftResult, device);
}

// The window.

namespace
{
const ControlLayout kControls[] = {
    Label({12, 18}, Caption),
    Button(Control::Close, {99, 174}, 4, kCancelText).On(Control::Panel1),
    Button(Control::Next1, {173, 174}, 4, Next).On(Control::Panel1),
    Label({21, 33}, PlaceTarget).On(Control::Panel1),
    Label({102, 49}, SameItemFirst).On(Control::Panel1),
    Label({102, 66}, SameItemSecond).On(Control::Panel1),
    Button(Control::Back, {61, 216}, 4, Back).On(Control::Panel2),
    Button(Control::Next2, {135, 216}, 4, Enhance).On(Control::Panel2),
    Label({22, 33}, Material).On(Control::Panel2),
    Label({146, 33}, ChooseValue).On(Control::Panel2),
    Label({121, 56}, ValueHead).On(Control::Panel2),
    Label({173, 56}, NowHead).On(Control::Panel2),
    Label({205, 56}, GainHead).On(Control::Panel2),
    Label({161, 186}, ControlLayout::kNoText, Control::Cost).On(Control::Panel2),
    ListView(Control::List, {105, 78}, {144, 112}, 3).RowHeight(16).Unscrolled().On(Control::Panel2),
    Label({21, 33}, ResultCaption).On(Control::Panel3),
    Label({102, 49}, Waiting1, Control::Result1).On(Control::Panel3),
    Label({102, 66}, Waiting2, Control::Result2).On(Control::Panel3),
    Label({102, 83}, Waiting3, Control::Result3).On(Control::Panel3),
    Label({102, 100}, Waiting4, Control::Result4).On(Control::Panel3),
};

constexpr WindowLayout kLayout = {.size = {256, kShortHeight}, .frameType = 1, .centred = true};
} // namespace

CEnhanceDlg::CEnhanceDlg()
{
    SetUpFrame(kLayout);
    // The window has no background of its own; each panel brings one painted to its height.
    SetBackgroundSprite(nullptr);
    const auto paint = [this](int height) {
        CGUIImage body = PaintWindowBody({256, height});
        BlitSheet(body, kSheet, kEquipmentFrame, 12, 49);
        return m_sprites.Make(body);
    };
    auto first = std::make_unique<CEnhancePanel1>(*this);
    auto second = std::make_unique<CEnhancePanel2>(*this);
    auto third = std::make_unique<CEnhancePanel3>(*this);
    // The raw pointers are taken before Adopt moves the owners away. They serve only for access
    // and don't own the panels.
    m_panel1 = first.get();
    m_panel2 = second.get();
    m_panel3 = third.get();
    const std::pair<CEnhancePanel*, int> panels[] = {{m_panel1, 207}, {m_panel2, 251}, {m_panel3, 207}};
    for (const auto& [panel, height] : panels)
    {
        // The offset of 15 plus the panel's height gives the window's height: 15 + 207 = 222 and
        // 15 + 251 = 266. A change to kShortHeight or kTallHeight has to be matched here.
        panel->SetPosition(0, 15);
        panel->SetSize(256, height);
        panel->SetBackground(paint(height));
    }
    Adopt(std::move(first), Control::Panel1);
    Adopt(std::move(second), Control::Panel2);
    Adopt(std::move(third), Control::Panel3);
    // Comes after the panels are adopted, because kControls refers to them by id as the places of
    // its controls.
    BuildControls(kControls);
    g_enhanceDlg = this;
    ShowStep();
}

CEnhanceDlg::~CEnhanceDlg()
{
    // Clears the pointer only if it still names this window, so a newer one stays reachable.
    if (g_enhanceDlg == this)
        g_enhanceDlg = nullptr;
}

// Forgets the chosen attribute on showing and hiding alike. On showing, the step follows the
// slots: a waiting result opens step 2, a placed material step 1, anything else step 0.
void CEnhanceDlg::Show(bool visible)
{
    m_selected = kNoAttribute;
    if (visible)
    {
        m_step = SlotItem(SpecialSlot::GraftResult) ? 2 : SlotItem(SpecialSlot::GraftMaterial) ? 1 : 0;
        ShowStep();
    }
    CGUIDialog::Show(visible);
}

// Brings height and panel visibility in line with m_step. SetStep changes only the number, so a
// change that should be seen needs this call afterwards.
void CEnhanceDlg::ShowStep()
{
    SetHeight(m_step == 1 ? kTallHeight : kShortHeight);
    if (m_step != 0)
        m_panel3->ResetTexts();
    m_panel1->Show(m_step == 0);
    m_panel2->Show(m_step == 1);
    m_panel3->Show(m_step == 2);
}

void CEnhanceDlg::OnControl(const ControlEvent& event)
{
    // List events are handled before the click filter, so every kind of event from the list
    // re-evaluates the selection.
    if (event.Is(Control::List))
    {
        m_selected = m_panel2->SelectAttribute();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Next1) || event.Is(Control::Next2))
        OnNext();
    else if (event.Is(Control::Back))
        OnBack();
    else if (event.Is(Control::Close))
    {
        m_step = 0;
        ShowStep();
        Show(false);
    }
}

// Runs the real check on a throwaway copy with the player's current gold and discount, so the
// target and the gold shown to the player stay untouched. None means a slot is empty or holds no
// equipment, the copy failed, or the check refused.
std::optional<uint32_t> CEnhanceDlg::PreviewCost(uint8_t code) const
{
    const CGameData& game = Game();
    const CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
    const CSlotItem* material = SlotItem(SpecialSlot::GraftMaterial);
    if (!IsEquipment(target) || !IsEquipment(material))
        return std::nullopt;
    // The check changes the item it runs on: it runs on a copy.
    SlotPtr copy = CSlotItem::CreateCopy(*target, CItemContainers::PosOf(SpecialSlot::GraftResult));
    CEquipment* trial = copy ? copy->GetItem().AsEquipment() : nullptr;
    if (!trial)
        return std::nullopt;
    const uint16_t discount = game.services.upgradeDiscount;
    // A discount of 4 becomes 0.05, while 0 stays 0 instead of becoming 0.01.
    const float factor = discount != 0 ? static_cast<float>(discount) * 0.01f + 0.01f : 0.0f;
    const GraftOutcome outcome = trial->CheckUpgrade(*material->GetItem().AsEquipment(), false,
                                                     static_cast<Attribute>(code), factor, game.status.character.gold);
    if (outcome.result != GraftResult::Grafted)
        return std::nullopt;
    return outcome.fee;
}

// Both Next buttons end here and the step tells them apart. If a condition fails, the step stays
// and ShowStep merely lays it out again.
void CEnhanceDlg::OnNext()
{
    if (m_step == 0)
    {
        if (SlotItem(SpecialSlot::GraftTarget))
        {
            m_step = 1;
            m_panel2->FillAttributeList(nullptr);
            // Back may still be disabled from a material placed earlier.
            Get<CGUIButton>(Control::Back).Enable(true);
        }
    }
    else if (m_step == 1)
    {
        const CSlotItem* target = SlotItem(SpecialSlot::GraftTarget);
        const CSlotItem* material = SlotItem(SpecialSlot::GraftMaterial);
        // The optional is tested for presence, not for its amount, so a fee of 0 would still let
        // the graft go ahead.
        if (target && material && material->GetType() == target->GetType() && m_selected != kNoAttribute &&
            PreviewCost(m_selected))
        {
            // Set before the question is asked, because only the third panel polls the answer and
            // Update serves it only in step 2.
            m_step = 2;
            m_hasExtraItem = false;
            if (Game().status.FindInventoryItemById(kProtectionItem))
            {
                m_hasExtraItem = true;
                // Cleared before the box opens, or an old answer could start the graft at once.
                m_answer = 0;
                CMessageBox& box = CMessageBox::Create();
                box.Show(TableText(UseProtection), MessageBoxStyle::kYesNo);
                box.answer = &m_answer;
            }
            else
                StartEnhancement();
        }
    }
    ShowStep();
}

void CEnhanceDlg::OnBack()
{
    // Works only from the material step, and not while a result waits in its slot.
    if (!SlotItem(SpecialSlot::GraftResult) && m_step == 1)
        m_step = 0;
    ShowStep();
}

// Called from OnNext when there is no extra item to ask about, otherwise from the third panel
// after the answer. Does nothing unless both items are still in their slots.
void CEnhanceDlg::StartEnhancement()
{
    CGameData& game = Game();
    if (!SlotItem(SpecialSlot::GraftTarget) || !SlotItem(SpecialSlot::GraftMaterial))
        return;
    SetStatus(ClientStatus::UpgradeItem);
    // SendGraftRequest takes no arguments and may run much later, so the choice and the extra item
    // are stored in the game state before either path below.
    game.effects.graftAttribute = m_selected;
    game.effects.graftNeedsMaterial = m_hasExtraItem;
    auto effect = std::make_unique<CEffectScript>();
    effect->SetSound2D(true);
    if (!effect->Load("inter_enhance_start.esf", true))
    {
        // Without the effect there is no trigger point to wait for: the request goes out now.
        game.SendGraftRequest();
        return;
    }
    effect->SetScreenPoint({static_cast<float>(GetX() + 47), static_cast<float>(GetY() + 250)});
    // The effect is kept in the game status, whose effect step sends the request at the trigger
    // point.
    game.status.itemServices.graftStartEffect = GetEffectMgr().AddScriptEffect(std::move(effect));
}

void CEnhanceDlg::Update(bool& handled, bool& over)
{
    // A hidden window polls nothing: an answer or a verdict that arrives meanwhile waits until it
    // is shown again.
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    switch (m_step)
    {
    case 0:
        m_panel1->ProcessInput(handled, over);
        break;
    case 1:
        m_panel2->ProcessInput(handled, over);
        break;
    case 2:
        m_panel3->ProcessInput(handled, over);
        break;
    default:
        break;
    }
}

void CEnhanceDlg::Render(int x, int y)
{
    // The base class draws first, so the highlight and the item end up on top of the panel and its
    // controls.
    CGUIDialog::Render(x, y);
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!device)
        return;
    if (m_step == 0)
        m_panel1->RenderSlot(device);
    else if (m_step == 1)
        m_panel2->RenderSlot(device);
    else if (m_step == 2)
        m_panel3->RenderSlot(device);
}
