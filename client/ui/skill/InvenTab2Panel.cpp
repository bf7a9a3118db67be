/*
 * Keeps the abilities in two parallel lists: rows, which hold the grade and point at a line's
 * button and labels, and slots, whose icons are drawn beside those lines. Row i and slot i share
 * one place on the page, so both lists must be filled and shortened in the same order. A click on
 * an erase button opens a question, Update turns the answer into a request to the server, and
 * RemoveErasedSkill takes the ability out. The points spent live in the shared game data, where
 * adding, regrading and clearing rows changes them.
 */
#include "client/ui/skill/InvenTab2Panel.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/ui/skill/SkillErase.h"
#include "client/ui/skill/SkillPanelArt.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/Format.h"

namespace
{
CInvenTab2Panel* g_tab2Panel = nullptr;

constexpr int kCaption = 2081;
constexpr int kEraseCaption = 2094;
constexpr size_t kNameLength = 21;
constexpr int kLastGrade = static_cast<int>(kSkillGradeCount) - 1;

/// The list lies in a dark box framed like the other lists, and the points in a value box.
constexpr BodyMark kMarks[] = {
    Box({6, 28}, {243, 389}, 0xFFB99E6B),
    Box({84, 5}, {68, 18}),
};

/// Each label keeps its text centred between two columns of the panel.
void CentreBetween(CGUILabel& label, int left, int right)
{
    const int top = label.GetY();
    label.SetMargins(left, top, right, top + GetTextHeight("0"));
    label.SetAlign(GUIAlign::Centre);
}

std::string ShortName(std::string_view name)
{
    // A name of 21 characters stays whole; one of 22 becomes its first 21 and three dots, 24 in
    // all.
    return name.size() > kNameLength ? std::string(name.substr(0, kNameLength)) + "..." : std::string(name);
}

CGameData* Game()
{
    return FindGameData();
}
} // namespace

// The control pointers are borrowed: KeepWithLine takes over the controls, and they go when the
// line is removed. A row must therefore be dropped together with its line.
struct CInvenTab2Panel::Row
{
    CGUIButton* erase = nullptr;
    CGUILabel* name = nullptr;
    CGUILabel* level = nullptr;
    uint16_t skillId = 0;
    uint16_t grade = 0;
    // Index into the character's learned skill entries, which the erase request carries; it is not
    // the row's place in this list.
    uint8_t learnedIndex = 0;
    bool erasable = false;
};

CInvenTab2Panel* GetInvenTab2Panel()
{
    return g_tab2Panel;
}

CInvenTab2Panel::CInvenTab2Panel(CGUIWindow& window) : CPagedSkillPanel(window, kMarks)
{
    CentreBetween(Keep(MakeLabel(16, 8, TableText(kCaption))), 17, 80);
    m_points = &Keep(MakeLabel(98, 8, ""));
    // The value box starts at column 84 and is 68 wide, so its last column is 84 + 68 - 1 = 151.
    CentreBetween(*m_points, 84, 151);
    m_rowBackground = m_sprites.Cut(SkillPanelArt::kSkillSlotSheet, SkillPanelArt::kSocialLine);
    g_tab2Panel = this;
}

// ClearRows also sets the shared points counter to 0 when there were rows, so destroying the panel
// changes the game data too.
CInvenTab2Panel::~CInvenTab2Panel()
{
    ClearRows();
    ClearSlots();
    if (g_tab2Panel == this)
        g_tab2Panel = nullptr;
}

void CInvenTab2Panel::AddPoints(uint16_t skillId, int grade, int sign)
{
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    CGameData* game = Game();
    if (!skill || !game)
        return;
    int32_t& points = game->services.skillPagePoints;
    const auto cost = static_cast<int32_t>(skill->Grade(grade).pointCost);
    // The cast wraps the sum to 16 bits before it is stored in the wider counter: 10 points less a
    // cost of 12 leave 65534, not -2.
    points = static_cast<uint16_t>(points + sign * cost);
}

void CInvenTab2Panel::AddSkillRow(CSlotItem& slot, uint16_t skillId, uint16_t grade, uint8_t learnedIndex,
                                  bool erasable)
{
    // Costs add up over the grades: an ability at grade 2 is charged for grades 0, 1 and 2. The
    // cap keeps a larger grade from reading past the last cost.
    for (int step = 0; step <= std::min<int>(grade, kLastGrade); ++step)
        AddPoints(skillId, step, 1);
    Row& row = *m_rows.emplace_back(std::make_unique<Row>(
        Row{.skillId = skillId, .grade = grade, .learnedIndex = learnedIndex, .erasable = erasable}));
    CGUIPanel& line = AddLine();
    line.SetBackground(m_rowBackground);
    row.name = &KeepWithLine(MakeLabel(43, 11, ShortName(slot.GetInfo().name)));
    row.level = &KeepWithLine(MakeLabel(65, 27, Format("%d", slot.GetCount())));
    row.level->Show(false);

    auto erase = std::make_unique<CGUIButton>(&m_window);
    erase->SetButtonClass(2);
    erase->SetCaption(TableText(kEraseCaption));
    // The button is placed by the panel's coordinates, unlike the labels, which lie within the
    // line. Layout must therefore move it along with the line.
    erase->SetPosition(195, line.GetY() + 9);
    erase->Show(false);
    const int index = m_rowCounter;
    erase->onClick = [this, index, learnedIndex](CGUIObject*, int, int) { OnEraseButton(index, learnedIndex); };
    row.erase = &KeepWithLine(std::move(erase), false);
    ++m_rowCounter;
}

void CInvenTab2Panel::AddSkillSlot(CSlotItem& slot)
{
    m_slots.emplace_back(&slot);
}

void CInvenTab2Panel::ClearRows()
{
    if (m_rows.empty())
        return;
    m_rows.clear();
    // ClearLineList goes back to the first page, so the page is saved before the call.
    const int first = m_firstLine;
    ClearLineList();
    // The page survives a rebuild; a page beyond the last row shows nothing until the player pages back.
    m_firstLine = first;
    m_rowCounter = 0;
    if (CGameData* game = Game())
        game->services.skillPagePoints = 0;
}

void CInvenTab2Panel::ClearSlots()
{
    m_slots.clear();
}

void CInvenTab2Panel::Layout()
{
    for (int i = 0; i < GetLineCount(); ++i)
    {
        Row& row = *m_rows[static_cast<size_t>(i)];
        GetLine(i).SetPosition(11, LineTop(i));
        row.erase->SetPosition(195, LineTop(i) + 9);
        // The handler holds the row number by value, so it is bound again here. Once row 2 is
        // removed, the old row 3 becomes row 2 and its button must report 2.
        row.erase->onClick = [this, i, learned = row.learnedIndex](CGUIObject*, int, int) {
            OnEraseButton(i, learned);
        };
        const bool shown = IsShownLine(i);
        GetLine(i).Show(shown);
        row.erase->Show(shown && row.erasable);
    }
    // Removing a line does not lower this offset; setting it from the count makes the next added
    // line follow the last one.
    m_nextLineY = kLinePitch * GetLineCount();
}

void CInvenTab2Panel::AdjustSkillLevel(const CSlotItem& slot, int kind)
{
    // For a kind other than 0 and 1 the first row is taken and just its texts are refreshed.
    const int index = kind == 0 || kind == 1 ? m_currentRow : 0;
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    Row& row = *m_rows[static_cast<size_t>(index)];
    if (CSkillMgr::GetInstance().GetSkillInfo(row.skillId))
    {
        if (kind == 0 && row.grade < kLastGrade)
        {
            // Raising charges the grade reached, lowering refunds the grade left, hence the
            // opposite order of the two steps below. Going from 1 to 2 adds the cost of grade 2,
            // and going back takes that same cost away.
            ++row.grade;
            AddPoints(row.skillId, row.grade, 1);
        }
        else if (kind == 1 && row.grade > 0)
        {
            AddPoints(row.skillId, row.grade, -1);
            --row.grade;
        }
    }
    row.name->SetText(ShortName(slot.GetInfo().name));
    row.level->SetText(Format("%d", slot.GetCount()));
}

std::optional<uint16_t> CInvenTab2Panel::FindSlotIndex(uint16_t skillId) const
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (const CSlotItem* slot = m_slots[i].Get(); slot && slot->GetProtoID() == skillId)
            return static_cast<uint16_t>(i);
    return std::nullopt;
}

std::optional<int> CInvenTab2Panel::FindSkillRow(uint16_t skillId, uint16_t minGrade) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->skillId == skillId && m_rows[i]->grade >= minGrade)
            return static_cast<int>(i);
    return std::nullopt;
}

uint16_t CInvenTab2Panel::GetRowGrade(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)]->grade : 0;
}

void CInvenTab2Panel::SetCurrentSlot(CSlotItem& slot)
{
    if (m_currentRow >= 0 && m_currentRow < static_cast<int>(m_slots.size()))
        m_slots[static_cast<size_t>(m_currentRow)] = &slot;
}

// The skill id is read from the learned entry, so that entry must still hold the skill when this
// runs. The slot is found by that id, the row by the number remembered at the click; the closing
// Layout gives the remaining buttons their new row numbers.
void CInvenTab2Panel::RemoveErasedSkill()
{
    const CGameData* game = Game();
    if (!game)
        return;
    const uint16_t skillId =
        game->status.learnedSkills.entries[static_cast<size_t>(m_currentLearned) % kLearnedSkillCount].skillId;
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (const CSlotItem* slot = m_slots[i].Get(); slot && slot->GetProtoID() == skillId)
        {
            m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (m_currentRow >= 0 && m_currentRow < GetLineCount())
    {
        RemoveLine(m_currentRow);
        m_rows.erase(m_rows.begin() + m_currentRow);
    }
    Layout();
}

void CInvenTab2Panel::OnEraseButton(int row, uint8_t learnedIndex)
{
    const CGameData* game = Game();
    CSlotItem* scroll = game ? game->status.FindInventoryItemById(kEraseScrollItem) : nullptr;
    CMessageBox& box = CMessageBox::Create();
    if (!scroll)
    {
        box.Show(TableText(kNoEraseScrollText), MessageBoxStyle::kNotice);
        return;
    }
    m_eraseItem = scroll;
    // Cleared before the box gets the address, so that an answer to an earlier question cannot
    // count for this one. The box writes here and Update reads it.
    m_eraseAnswer = 0;
    box.Show(TableText(kEraseQuestionText), MessageBoxStyle::kYesNo);
    box.answer = &m_eraseAnswer;
    m_currentRow = row;
    m_currentLearned = learnedIndex;
}

// Polls the answer of the erase question. A call that finds one handles it and leaves the points
// text for the next call.
void CInvenTab2Panel::Update()
{
    CGameData* game = Game();
    if (!game)
        return;
    CCharStatus& status = game->status;
    if ((m_eraseAnswer & 0x08) != 0)
    {
        // Reset at once, so one answer sends one request.
        m_eraseAnswer = 0;
        // The scroll may have gone while the question was open: it is looked up again.
        CSlotItem* scroll = m_eraseItem.Get();
        if (!scroll || !status.IsInInventory(scroll))
            scroll = status.FindInventoryItemById(kEraseScrollItem);
        m_eraseItem = nullptr;
        const LearnedSkillRecord& entry =
            status.learnedSkills.entries[static_cast<size_t>(m_currentLearned) % kLearnedSkillCount];
        // The client status changes only after the request was sent; without a scroll nothing is
        // sent and the question is simply over.
        if (scroll && SendCharSkillErase(GameLink(), GetNetworkData().ownCharacterId, entry.skillId, m_currentLearned,
                                         scroll->GetPos().word))
            if (CClientSocket* socket = CClientSocket::GetInstance())
                socket->SetStatus(ClientStatus::SkillErase);
        return;
    }
    // Either of the bits 0x01 and 0x10 drops the request and lets go of the scroll.
    if ((m_eraseAnswer & 0x11) != 0)
    {
        m_eraseAnswer = 0;
        m_eraseItem = nullptr;
        return;
    }
    ShowPoints();
}

void CInvenTab2Panel::ShowPoints()
{
    if (const CGameData* game = Game())
        m_points->SetText(Format("%d / %d", game->services.skillPagePoints, game->services.skillPageLimit));
}

void CInvenTab2Panel::RenderSlots(IDirect3DDevice8* device)
{
    // On the second page, with nine lines to a page and 12 slots, this draws slots 9 to 11 at
    // places 0 to 2. A page beyond the last slot draws nothing, and a slot that is gone leaves its
    // place empty.
    const int last = std::min<int>(static_cast<int>(m_slots.size()), m_firstLine + kLinesPerPage);
    for (int i = m_firstLine; i < last; ++i)
    {
        CSlotItem* slot = m_slots[static_cast<size_t>(i)].Get();
        if (!slot)
            continue;
        slot->x = static_cast<int16_t>(m_window.GetX() + 21);
        slot->y = static_cast<int16_t>(m_window.GetY() + 79 + kLinePitch * (i - m_firstLine));
        RenderSlot(*slot, device);
    }
}
