/*
 * Lets the player move attribute points on a working copy of the character's stats and sends the
 * whole copy after a yes/no question. OnShow takes the copy, the starting values and the class
 * minimum; Raise and Lower change the copy and keep the pool and the count of returned points in
 * step. Confirm opens the question and blocks further clicks, and Update picks up the answer in a
 * later frame and calls Send. The mode must be set before the window shows, since OnShow checks
 * for the item by it.
 */
#include "client/ui/character/CharAttrDlg.h"

#include "client/core/GameData.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/ui/character/CharacterArt.h"
#include "common/base/Format.h"

namespace
{
using Control = CCharAttrDlg::Control;

// Set by the constructor and cleared by the destructor, for GetCharAttrDlg.
CCharAttrDlg* g_charAttrDlg = nullptr;

enum Text
{
    ReturnLimit = 1400,
    FirstBelowMinimum = 1401, ///< STR; the others follow in attribute order.
    ReturnAllWithItem = 1406,
    ReturnSomeWithItem = 1407,
    ItemQuestion = 1408,
    NoRetrainItem = 1409,
    FreeQuestion = 2309,
};

// A mask of two bits; Update treats either one as the end of the question without consent.
constexpr int32_t kNoOrClosed = 0x11;
constexpr int kLimitBoxTime = 1000;
constexpr uint32_t kFrame = 0xFFB99E6B;
constexpr const char* kAttributeLabels[] = {"STR", "DEX", "CON", "INT", "WIS"};

constexpr WindowLayout kLayout = {.size = {256, 290}, .frameType = 1, .centred = true};

constexpr BodyMark kMarks[] = {
    Box({7, 4}, {242, 239}, kFrame), Box({59, 21}, {37, 18}),  Box({59, 54}, {37, 18}),   Box({59, 87}, {37, 18}),
    Box({59, 120}, {37, 18}),        Box({59, 153}, {37, 18}), Box({196, 188}, {37, 18}), Box({196, 210}, {37, 18}),
};

constexpr int Id(Control base, int offset = 0)
{
    return static_cast<int>(base) + offset;
}

// The raise button takes the even number and the lower button the odd one after it. Attribute 2,
// CON, gets 4 and 5, both at height 98. OnControl undoes this with a division by 2.
constexpr ControlLayout AttributeButton(int attribute, bool raise)
{
    const StateRects& r = raise ? kPlusRects : kMinusRects;
    return PictureButton(Id(Control::FirstAttributeButton, 2 * attribute + (raise ? 0 : 1)),
                         {raise ? 110 : 144, 32 + 33 * attribute}, {27, 25})
        .Images(kControlSheet, r[0], r[1], r[2], r[3]);
}

const std::vector<ControlLayout>& Lines()
{
    // Built on the first call and kept, so later calls return the same list.
    static const std::vector<ControlLayout> lines = [] {
        std::vector<ControlLayout> all;
        for (int k = 0; k < 5; ++k)
        {
            all.push_back(Label({26, 40 + 33 * k}, ControlLayout::kNoText, Id(Control::FirstName, k)));
            all.push_back(Label({68, 40 + 33 * k}, ControlLayout::kNoText, Id(Control::FirstValue, k)));
            all.push_back(AttributeButton(k, true));
            all.push_back(AttributeButton(k, false));
        }
        all.push_back(Label({120, 206}, 1958));
        all.push_back(Label({204, 207}, ControlLayout::kNoText, Control::ReturnedValue));
        all.push_back(Label({108, 228}, 1959));
        all.push_back(Label({204, 229}, ControlLayout::kNoText, Control::PoolValue));
        all.push_back(Button(Control::Ok, {154, 260}, 2, 125));
        all.push_back(Button(Control::Cancel, {205, 260}, 2, 126));
        for (int k = 0; k < 5; ++k)
            all.push_back(ImageLabel(Id(Control::FirstMarker, k), {179, 36 + 33 * k}, {60, 18}).Hidden());
        return all;
    }();
    return lines;
}

// Returns a reference into the record, so Raise and Lower change it in place. The index must be 0
// to 4. Its order has to match kAttributeLabels, KindOf and the minimum texts, or a button would
// change one attribute and name another.
uint16_t& AttributeOf(StatRecord& record, int attribute)
{
    BaseAttributes& a = record.attributes;
    uint16_t* const fields[] = {&a.strength, &a.dexterity, &a.constitution, &a.intelligence, &a.wisdom};
    return *fields[attribute];
}

RequirementKind KindOf(int attribute)
{
    // Relies on the five attribute kinds following one another in RequirementKind, in the order of
    // AttributeOf.
    return static_cast<RequirementKind>(static_cast<int>(RequirementKind::Strength) + attribute);
}

void Notice(std::string_view text)
{
    CMessageBox::Create().Show(text, MessageBoxStyle::kCloseOk);
}

CSlotItem* FindRetrainItem(const CCharStatus& status)
{
    return status.FindInventoryItemById(CCharAttrDlg::kRetrainItem);
}
} // namespace

CCharAttrDlg* GetCharAttrDlg()
{
    return g_charAttrDlg;
}

CCharAttrDlg::CCharAttrDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(Lines());
    for (int attribute = 0; attribute < 5; ++attribute)
    {
        // The attribute names are no texts of the table.
        Get<CGUILabel>(Id(Control::FirstName, attribute)).SetText(kAttributeLabels[attribute]);
        if (CGUISprite* sprite = CutSheetSprite(kControlSheet, CharacterArt::kClassMarkerRect))
            Get<CGUIImageLabel>(Id(Control::FirstMarker, attribute)).SetSprite(sprite);
    }
    Show(false);
    g_charAttrDlg = this;
}

CCharAttrDlg::~CCharAttrDlg()
{
    // Tested so that destroying an older window does not clear the pointer to a newer one.
    if (g_charAttrDlg == this)
        g_charAttrDlg = nullptr;
}

void CCharAttrDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    const CGameData* game = FindGameData();
    if (!game)
        return;
    const CCharStatus& status = game->status;
    if (m_mode == WithItem && !FindRetrainItem(status))
    {
        Notice(TableText(Text::NoRetrainItem));
        Show(false);
        return;
    }
    // The floor that Lower will not go below.
    m_minimum = status.GetAttributeAllotment(status.character.profile.classId);
    // Edits touch only m_working. m_start keeps the values at opening, which tell a returned point
    // from one that was merely put in and taken out again.
    m_working = status.character.stats;
    m_start = m_working;
    m_answer = 0;
    m_returned = 0;
    // A window hidden while its question was open starts afresh.
    m_busy = false;
    // The marker shows on attributes whose weight is 2, where each step costs or returns two pool
    // points.
    for (int attribute = 0; attribute < 5; ++attribute)
        Find(Id(Control::FirstMarker, attribute))->Show(status.GetStatWeight(KindOf(attribute)) == 2);
    RefreshLabels();
}

void CCharAttrDlg::OnControl(const ControlEvent& event)
{
    // While the question is open the buttons do nothing, so the distribution sent is the one that
    // was asked about.
    if (event.kind != ControlEventKind::Click || m_busy)
        return;
    if (event.Is(Control::Cancel))
        return Show(false);
    if (event.Is(Control::Ok))
        return Confirm();
    // Numbers 0 to 9 are the attribute buttons: 7 is odd and lowers attribute 3, INT.
    if (event.id >= 0 && event.id < 10)
    {
        if (event.id % 2 == 0)
            Raise(event.id / 2);
        else
            Lower(event.id / 2);
        RefreshLabels();
    }
}

void CCharAttrDlg::Raise(int attribute)
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    // One step of an attribute costs its weight in pool points, not always one point.
    const int cost = game->status.GetStatWeight(KindOf(attribute));
    // A pool smaller than the cost ends the raise silently, and the unsigned pool cannot wrap
    // below zero.
    if (m_working.unspentPoints < cost)
        return;
    uint16_t& value = AttributeOf(m_working, attribute);
    ++value;
    m_working.unspentPoints = static_cast<uint16_t>(m_working.unspentPoints - cost);
    // A raise that undoes an earlier lowering gives those points back.
    if (value <= AttributeOf(m_start, attribute))
        m_returned -= cost;
}

void CCharAttrDlg::Lower(int attribute)
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    const CCharStatus& status = game->status;
    const int cost = status.GetStatWeight(KindOf(attribute));
    uint16_t& value = AttributeOf(m_working, attribute);
    const uint16_t minimum = AttributeOf(m_minimum, attribute);
    // The value may reach the minimum but not pass it. The refusal text is chosen by attribute,
    // 1401 for STR to 1405 for WIS.
    if (value <= minimum)
    {
        const CharacterProfile& profile = status.character.profile;
        Notice(FormatTableText(Text::FirstBelowMinimum + attribute, profile.level, GetClassNameText(profile.classId),
                               minimum));
        return;
    }
    // Only steps below the starting value count as returned. With a start of 50 and a weight of 2,
    // going from 51 to 50 leaves m_returned alone, going to 49 adds 2, and raising back to 50
    // takes those 2 off.
    if (value - 1 < AttributeOf(m_start, attribute))
    {
        // Tested before anything changes, so a refused step leaves the record as it was. Exactly
        // 800 is allowed; at 799 a step of weight 2 would make 801 and is refused. The free mode
        // has no such limit.
        if (m_mode == WithItem && m_returned + cost > kMaxReturnedWithItem)
        {
            CMessageBox& box = CMessageBox::Create();
            box.Show(FormatTableText(Text::ReturnLimit, kMaxReturnedWithItem), MessageBoxStyle::kNotice);
            box.SetTimeout(kLimitBoxTime);
            return;
        }
        m_returned += cost;
    }
    m_working.unspentPoints = static_cast<uint16_t>(m_working.unspentPoints + cost);
    --value;
}

void CCharAttrDlg::Confirm()
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    std::string question;
    if (m_mode == Free)
    {
        const int left = game->status.character.retrainsLeft;
        question = FormatTableText(Text::FreeQuestion, left, left - 1);
    }
    else
    {
        // Checked here so that the question is not asked without the item; Send checks again.
        if (!FindRetrainItem(game->status))
            return Notice(TableText(Text::NoRetrainItem));
        // The first text leaves a placeholder for the question of the second.
        const std::string first =
            m_returned == kMaxReturnedWithItem
                ? FormatTableText(Text::ReturnAllWithItem, m_returned)
                : FormatTableText(Text::ReturnSomeWithItem, m_returned, kMaxReturnedWithItem, m_returned);
        question = FormatBounded(kMaxTextSize, first, TableText(Text::ItemQuestion));
    }
    CMessageBox& box = CMessageBox::Create();
    box.Show(question, MessageBoxStyle::kYesNo);
    m_answer = 0;
    // The box reports through this member, which is zeroed first so that an earlier answer is not
    // taken for the new one.
    box.answer = &m_answer;
    m_busy = true;
}

void CCharAttrDlg::Send()
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    if (m_mode == Free)
    {
        // The request carries the full resulting stats, not the single steps.
        SendCharStatusRetrain(GameLink(), m_working);
        return;
    }
    // The item may have left the inventory while the question was open.
    if (const CSlotItem* item = FindRetrainItem(game->status))
        SendCharStatusRetrainItem(GameLink(), m_working, item->GetPos().word);
    else
        Notice(TableText(Text::NoRetrainItem));
}

void CCharAttrDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (IsAcceptedAnswer(m_answer))
    {
        // The answer is cleared before sending, so the next frame does not send the same request
        // again.
        m_answer = 0;
        m_busy = false;
        Send();
        Show(false);
        return;
    }
    // After a refusal the window stays open with the edited values, and the buttons work again.
    if ((m_answer & kNoOrClosed) != 0)
    {
        m_answer = 0;
        m_busy = false;
    }
    RefreshLabels();
}

void CCharAttrDlg::RefreshLabels()
{
    for (int k = 0; k < 5; ++k)
        Get<CGUILabel>(Id(Control::FirstValue, k)).SetText(Format("%d", AttributeOf(m_working, k)));
    Get<CGUILabel>(Control::ReturnedValue).SetText(Format("%d", m_returned));
    Get<CGUILabel>(Control::PoolValue).SetText(Format("%d", m_working.unspentPoints));
}
