/*
 * Builds the paged lists of the inventory window: a base panel that owns lines, page arrows and
 * background, the skill list, and the list of social actions. The skill list shows the class
 * skills first and then its entries, in which an alternate skill directly follows its base skill;
 * line records, panel lines and skills must keep that same order. Adding lines leaves them hidden
 * until Layout places them and shows the current page. Icons are drawn separately by RenderSlots,
 * which also stores their positions in the slots, and Update tests the mouse against those slots
 * to pick up a copy. Erasing runs from the button through a question to a server request, and
 * RemoveErasedSkill then shortens the lists.
 */
#include "client/ui/skill/SkillPanels.h"

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/GUIWindow.h"
#include "client/gui/window/WindowLayout.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/skill/SkillErase.h"
#include "client/ui/skill/SkillPanelArt.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "client/ui/slot/SlotItemView.h"
#include "common/base/Format.h"

namespace
{
CSkillPanel* g_skillPanel = nullptr;
CInvenExtraPanel* g_extraPanel = nullptr;

constexpr int kLineWidth = 233;
constexpr int kLineHeight = 42;
constexpr int kLineX = 11;
constexpr int kAlternateIndent = 42;
// From this level on the dial changes: level 6 shows the separate full bar, while the ordinary bar
// ends at 5.
constexpr int kFullLevel = 6;
constexpr int kMaxLevelBar = 5;
constexpr size_t kNameLength = 21;

constexpr int kPassiveSkill = 215;
constexpr int kMissingAction = 3871;

constexpr uint16_t kSocialActions[] = {0x4001, 0x4002, 0x4003};
// Three actions with five grades make 15 lines, so the social list fills one page of nine and six
// lines of a second.
constexpr int kGradesPerAction = 5;

constexpr uint32_t kPanelFill = 0xFFB99E6B;
constexpr uint32_t kPanelBorder = 0xC0000000;
constexpr BodyMark kSkillMarks[] = {
    Box({6, 28}, {243, 389}, kPanelBorder, kPanelFill),
    Line({84, 5}, {68, 18}, 0xFF959595),
};
constexpr BodyMark kExtraMarks[] = {
    Box({6, 28}, {243, 389}, kPanelBorder, kPanelFill),
};

std::string ShortName(std::string_view name)
{
    return name.size() > kNameLength ? std::string(name.substr(0, kNameLength)) + "..." : std::string(name);
}

void HideTooltip(CGUIWindow* window)
{
    if (window)
        window->Show(false);
}

/// Picks up a copy of the skill, unless something is held already.
bool PickUpCopy(const CSlotItem& skill)
{
    CGameData* game = FindGameData();
    if (!game || game->GetPickedItem() || !skill.GetSkillInfo())
        return false;
    SlotPtr copy = CSlotItem::CreateSkillCopy(skill);
    if (!copy)
        return false;
    game->SetPickedItem(std::move(copy), true);
    return true;
}
} // namespace

// The paged panel.

CPagedSkillPanel::CPagedSkillPanel(CGUIWindow& window, std::span<const BodyMark> marks)
    : CGUIPanel(&window), m_window(window)
{
    SetSize(kWidth, kHeight);
    m_background = GetSpriteRegistry().CreateSprite(PaintWindowBody({kWidth, kHeight}, marks));
    SetBackground(m_background);

    // The page arrows are the control sheet's scroll arrows.
    const auto pageButton = [this](int x, const StateRects& faces, auto action) -> CGUIButton& {
        auto button = std::make_unique<CGUIButton>(&m_window);
        button->SetPosition(x, 420);
        button->SetSize(faces[0].Width(), faces[0].Height());
        for (int state = 0; state < CGUIButton::kStateCount; ++state)
            button->SetImage(kControlSheet, faces[static_cast<size_t>(state)], state);
        button->onClick = [this, action](CGUIObject*, int, int) { (this->*action)(); };
        return Keep(std::move(button));
    };
    m_up = &pageButton(220, kScrollUpRects, &CPagedSkillPanel::PageUp);
    m_down = &pageButton(235, kScrollDownRects, &CPagedSkillPanel::PageDown);
}

CPagedSkillPanel::~CPagedSkillPanel()
{
    // The panel lets go of the sprite before the registry removes it, so it does not keep a
    // pointer to a sprite that is gone.
    SetBackground(nullptr);
    if (m_background)
        GetSpriteRegistry().Remove(m_background);
}

// Both page steps move by a whole page, so the first line stays a multiple of the page length.
void CPagedSkillPanel::PageUp()
{
    if (m_firstLine <= 0)
        return;
    m_firstLine -= kLinesPerPage;
    Layout();
}

void CPagedSkillPanel::PageDown()
{
    if (GetLineCount() - m_firstLine <= kLinesPerPage)
        return;
    m_firstLine += kLinesPerPage;
    Layout();
}

CGUIPanel& CPagedSkillPanel::AddLine()
{
    auto line = std::make_unique<CGUIPanel>(&m_window);
    line->SetPosition(kLineX, m_nextLineY + 34);
    line->SetSize(kLineWidth, kLineHeight);
    // Hidden until Layout decides whether the line belongs to the current page.
    line->Show(false);
    AddChild(line.get());
    m_nextLineY += kLinePitch;
    // The returned reference stays valid while further lines are added, because the record holds
    // the panel by pointer and growing the list moves just the pointer.
    return *m_lines.emplace_back(LineRecord{.panel = std::move(line)}).panel;
}

// The index must be valid; it is not checked here. The controls leave the panel's child list
// before the record is erased, since erasing destroys the line panel and the child list would
// otherwise point at freed objects. The lines after it move up by one, but their positions change
// only in Layout.
void CPagedSkillPanel::RemoveLine(int index)
{
    LineRecord& line = m_lines[static_cast<size_t>(index)];
    for (CGUIObject* control : line.onPanel)
        RemoveChild(control);
    RemoveChild(line.panel.get());
    m_lines.erase(m_lines.begin() + index);
}

void CPagedSkillPanel::ClearLineList()
{
    // Removing from the end spares moving the remaining records.
    while (!m_lines.empty())
        RemoveLine(GetLineCount() - 1);
    m_nextLineY = 0;
    m_firstLine = 0;
}

// The label belongs to the caller and is not shown anywhere until it is handed to Keep or
// KeepWithLine.
std::unique_ptr<CGUILabel> CPagedSkillPanel::MakeLabel(int x, int y, std::string_view text) const
{
    auto label = std::make_unique<CGUILabel>(&m_window);
    label->SetAutoSize(true);
    label->SetTextColor(0xFFFFFFFF);
    label->SetPosition(x, y);
    label->SetText(text);
    return label;
}

// The place counts from the top of the page, not from the start of the list, so callers subtract
// the first line. The result includes the positions of window and panel, since the icons are drawn
// apart from the controls.
GUIPoint CPagedSkillPanel::IconAt(int place, int indent) const
{
    // Beside the line's name, which lies 11 pixels into the line.
    return {m_window.GetX() + GetX() + 21 + indent, m_window.GetY() + GetY() + LineTop(place) + 11};
}

bool CPagedSkillPanel::IsClicked()
{
    return CInputState::GetInstance().IsLButtonPressed();
}

// The skill list.

struct CSkillPanel::Line
{
    // These pointers are borrowed from the panel's line. An alternate line has just a panel and a
    // name, so its other pointers stay null and must be tested.
    CGUIPanel* panel = nullptr;
    CGUIButton* erase = nullptr;
    CGUILabel* name = nullptr;
    CGUILabel* level = nullptr;
    CGUIProgressBar* bar = nullptr;
    CGUIProgressBar* fullBar = nullptr;
    SkillLineType type = SkillLineType::Class;
    // The line's place in the whole list, class skills included; Layout renews it.
    int number = 0;
    // Index into the learned skill entries, used for the level and for the erase request.
    int entryIndex = 0;
    // The rank among the learned lines, counted from 0 without class skills and alternates.
    int eraseNumber = 0;
};

CSkillPanel* GetSkillPanel()
{
    return g_skillPanel;
}

CSkillPanel::CSkillPanel(CGUIWindow& window) : CPagedSkillPanel(window, kSkillMarks)
{
    auto quickSlots = std::make_unique<CGUIButton>(&m_window);
    quickSlots->SetPosition(183, 2);
    quickSlots->SetButtonClass(4);
    quickSlots->SetCaption(TableText(2092));
    quickSlots->onClick = [](CGUIObject*, int, int) {
        CQuickSlotDlg* bar = GetQuickSlotDlg();
        if (!bar)
            return;
        bar->Show(!bar->IsVisible());
        // The scene's flag follows the bar's new state, so it is set after the toggle.
        if (CGameScene* scene = GetGameScene())
            scene->SetOpenWindowFlag(GameSceneLayout::kQuickSlotVisible, bar->IsVisible());
    };
    Keep(std::move(quickSlots));
    Keep(MakeLabel(16, 8, TableText(2093)));
    m_points = &Keep(MakeLabel(98, 8, ""));
    m_levelBar = m_sprites.Cut(SkillPanelArt::kSkillSlotSheet, SkillPanelArt::kLevelBar);
    m_fullLevelBar = m_sprites.Cut(SkillPanelArt::kSkillSlotSheet, SkillPanelArt::kFullLevelBar);
    m_alternateLine = m_sprites.Cut(SkillPanelArt::kAlternateSheet, SkillPanelArt::kAlternateLine);
    g_skillPanel = this;
}

CSkillPanel::~CSkillPanel()
{
    // The line records point at controls of the base class, so they are cleared here, before the
    // base destructor runs.
    ClearLines();
    if (g_skillPanel == this)
        g_skillPanel = nullptr;
}

// The records go together with the lines, for Layout uses one index for both. The skills in
// m_entries stay until ClearEntries.
void CSkillPanel::ClearLines()
{
    m_lineInfo.clear();
    ClearLineList();
    m_nextEraseNumber = 0;
}

void CSkillPanel::ClearEntries()
{
    m_entries.clear();
}

int CSkillPanel::ClassCount() const
{
    const CGameData* game = FindGameData();
    return game ? static_cast<int>(game->status.classSkills.size()) : 0;
}

// Maps a place in the whole list to its skill. With two class skills, positions 0 and 1 are theirs
// and position 3 is entry 1. The position must not be negative; past the end, or for a skill that
// is gone, the result is null.
CSlotItem* CSkillPanel::SlotAt(int position) const
{
    const int classCount = ClassCount();
    // Without game data the class count is 0, so the pointer below is not used for a position of 0
    // or more.
    if (position < classCount)
        return FindGameData()->status.classSkills[static_cast<size_t>(position)].get();
    const size_t entry = static_cast<size_t>(position - classCount);
    return entry < m_entries.size() ? m_entries[entry].slot.Get() : nullptr;
}

CGUISprite* CSkillPanel::LineBackground(SkillType type, bool learned)
{
    using namespace SkillPanelArt;
    const SheetRect* picture = nullptr;
    size_t kind = 0;
    switch (type)
    {
    case SkillType::Passive:
        picture = &kPassiveLine;
        kind = 0;
        break;
    case SkillType::Instant:
    case SkillType::Gather:
        picture = &kInstantLine;
        kind = 1;
        break;
    case SkillType::Cast:
        picture = &kCastLine;
        kind = 2;
        break;
    case SkillType::Toggle:
        picture = &kToggleLine;
        kind = 3;
        break;
    default:
        return nullptr;
    }
    // A reference into the cache, so the sprite made below is kept. Lines of the same kind and
    // learned state share one sprite, and it is painted at the first request.
    CGUISprite*& sprite = m_typeLines[kind][learned ? 1 : 0];
    if (!sprite)
    {
        CGUIImage image = CGUIImage::CreateImage(kLineWidth, kLineHeight);
        BlitSheet(image, kSkillSlotSheet, *picture, 0, 0);
        if (learned)
        {
            // The frames are painted after the line's picture, which would cover them otherwise.
            BlitSheet(image, kSkillSlotSheet, kLevelFrame, kLevelFrameAt.x, kLevelFrameAt.y);
            BlitSheet(image, kSkillSlotSheet, kBarFrame, kBarFrameAt.x, kBarFrameAt.y);
        }
        sprite = m_sprites.Make(image);
    }
    return sprite;
}

// Each record is allocated on its own, so the address that the erase handler holds survives the
// growth of the list.
void CSkillPanel::AddSkillLine(CSlotItem& slot, uint8_t index, SkillLineType type)
{
    Line* line =
        m_lineInfo
            .emplace_back(std::make_unique<Line>(
                Line{.type = type, .number = GetLineCount(), .entryIndex = index, .eraseNumber = m_nextEraseNumber}))
            .get();
    line->panel = &AddLine();
    line->panel->SetBackground(LineBackground(slot.GetSkillType(), type == SkillLineType::Learned));
    line->name = &KeepWithLine(MakeLabel(43, 45 - 34, ShortName(slot.GetInfo().name)));
    // The subtractions turn panel coordinates of the first line into coordinates within the line:
    // 65 - 11 = 54 and 61 - 34 = 27.
    line->level = &KeepWithLine(MakeLabel(65 - kLineX, 61 - 34, Format("%d", slot.GetCount())));
    // Two bars lie at the same place, and ShowLevel shows one of them at a time.
    for (CGUIProgressBar** bar : {&line->bar, &line->fullBar})
    {
        auto made = std::make_unique<CGUIProgressBar>(&m_window);
        made->SetPosition(89, 62 - 34);
        made->SetSize(90, 9);
        made->SetMax(kMaxLevelBar);
        *bar = &KeepWithLine(std::move(made));
    }
    line->bar->SetBarSprite(m_levelBar);
    line->fullBar->SetBarSprite(m_fullLevelBar);
    line->bar->SetPos(slot.GetCount());
    line->fullBar->SetPos(kMaxLevelBar);
    line->fullBar->Show(false);

    auto erase = std::make_unique<CGUIButton>(&m_window);
    erase->SetButtonClass(2);
    erase->SetCaption(TableText(2094));
    erase->SetPosition(195, line->panel->GetY() + 9);
    erase->Show(false);
    // The handler reads the numbers at the moment of the click, so it follows the renumbering in
    // Layout without being bound again.
    erase->onClick = [this, line](CGUIObject*, int, int) { OnEraseButton(line->entryIndex, line->eraseNumber); };
    line->erase = &KeepWithLine(std::move(erase), false);
    // Class lines are counted here as well; Layout later numbers the learned lines anew from 0.
    ++m_nextEraseNumber;
}

// Must come right after the line of its base skill: RemoveErasedSkill takes the next line along
// when it is an alternate.
void CSkillPanel::AddAlternateLine(CSlotItem& slot)
{
    Line* line =
        m_lineInfo
            .emplace_back(std::make_unique<Line>(Line{.type = SkillLineType::Alternate, .number = GetLineCount()}))
            .get();
    line->panel = &AddLine();
    line->panel->SetBackground(m_alternateLine);
    // An alternate line is indented as far as its icon.
    line->name = &KeepWithLine(MakeLabel(43 + kAlternateIndent, 45 - 34, ShortName(slot.GetInfo().name)));
}

// Entries must be added in the order of their lines, after those of the class skills, because
// drawing and clicks go by position.
void CSkillPanel::AddEntry(CSlotItem& slot, bool alternate)
{
    m_entries.push_back({&slot, alternate});
}

void CSkillPanel::ShowLevel(Line& line, int level)
{
    const bool full = level == kFullLevel;
    // Level 3 fills three of five steps and level 6 swaps in the full bar. Any other level is
    // brought into 0 to 5 first, so 7 shows the ordinary bar at 5.
    line.bar->SetPos(static_cast<uint32_t>(std::clamp(level, 0, kMaxLevelBar)));
    line.bar->Show(!full);
    line.fullBar->Show(full);
}

// Puts numbers, positions and visibility in step with the lists, so it must follow a change to the
// lines. It expects one record for each line, in the same order.
void CSkillPanel::Layout()
{
    const int classCount = ClassCount();
    int eraseNumber = 0;
    for (int i = 0; i < GetLineCount(); ++i)
    {
        Line& line = *m_lineInfo[static_cast<size_t>(i)];
        line.number = i;
        line.panel->SetPosition(kLineX, LineTop(i));
        if (line.erase)
            line.erase->SetPosition(195, LineTop(i) + 9);
        if (line.type == SkillLineType::Learned)
            line.eraseNumber = eraseNumber++;

        const bool shown = IsShownLine(i);
        line.panel->Show(shown);
        // An alternate line has no button, bars or level, so showing its panel is enough.
        if (!line.erase)
            continue;
        // Hidden first, so the button stays off for lines of other pages and for class skills,
        // which cannot be erased here.
        line.erase->Show(false);
        if (!shown)
            continue;
        if (i < classCount)
        {
            line.bar->Show(false);
            line.fullBar->Show(false);
            line.level->Show(false);
            continue;
        }
        const CGameData* game = FindGameData();
        // The bar follows the character's learned entry, not the slot; without game data it stands
        // at 0.
        const int level =
            game ? game->status.learnedSkills.entries[static_cast<size_t>(line.entryIndex) % kLearnedSkillCount].level
                 : 0;
        ShowLevel(line, level);
        line.erase->Show(true);
    }
}

void CSkillPanel::RenderSlots(IDirect3DDevice8* device)
{
    const int classCount = ClassCount();
    const int total = classCount + static_cast<int>(m_entries.size());
    for (int position = m_firstLine; position < std::min(total, m_firstLine + kLinesPerPage); ++position)
    {
        CSlotItem* slot = SlotAt(position);
        if (!slot)
            continue;
        const bool alternate =
            position >= classCount && m_entries[static_cast<size_t>(position - classCount)].alternate;
        const GUIPoint at = IconAt(position - m_firstLine, alternate ? kAlternateIndent : 0);
        slot->x = static_cast<int16_t>(at.x);
        slot->y = static_cast<int16_t>(at.y);
        RenderSlot(*slot, device);
    }
}

// Brings related skills on the current page to the same cooldown. A skill with a parent takes the
// parent's values; one without a parent passes its own on to its linked skill. Peers on other
// pages are left as they are.
void CSkillPanel::ShareCooldowns(int position)
{
    CSlotItem* slot = SlotAt(position);
    const SkillProtoType* skill = slot ? slot->GetSkillInfo() : nullptr;
    if (!skill)
        return;
    const int last = std::min(ClassCount() + static_cast<int>(m_entries.size()), m_firstLine + kLinesPerPage);
    const auto copy = [](const CSlotItem& from, CSlotItem& to) {
        to.cooldown.held = from.cooldown.held;
        to.cooldown.remaining = from.cooldown.remaining;
        to.cooldown.total = from.cooldown.total;
    };
    for (int other = m_firstLine; other < last; ++other)
    {
        CSlotItem* peer = SlotAt(other);
        if (!peer || peer == slot)
            continue;
        if (skill->ParentId() != 0 && peer->GetSkillID(false) == skill->ParentId())
            copy(*peer, *slot);
        else if (skill->ParentId() == 0 && skill->LinkedId() != 0 && peer->GetSkillID(false) == skill->LinkedId())
            copy(*slot, *peer);
    }
}

void CSkillPanel::Update()
{
    CGameData* game = FindGameData();
    if (!game)
        return;
    CCharStatus& status = game->status;
    // An accepted answer is cleared before the request, so that it is sent once. The return skips
    // clicks and the points text for this call.
    if (IsAcceptedAnswer(m_eraseAnswer))
    {
        m_eraseAnswer = 0;
        CSlotItem* scroll = m_eraseScroll.Get();
        // The scroll may have gone while the question was open: it is looked up again.
        if (!scroll || !status.IsInInventory(scroll))
            scroll = status.FindInventoryItemById(kEraseScrollItem);
        const LearnedSkillRecord& entry =
            status.learnedSkills.entries[static_cast<size_t>(m_eraseIndex) % kLearnedSkillCount];
        if (scroll && SendCharSkillErase(GameLink(), GetNetworkData().ownCharacterId, entry.skillId,
                                         static_cast<uint8_t>(m_eraseIndex), scroll->GetPos().word))
        {
            if (CClientSocket* socket = CClientSocket::GetInstance())
                socket->SetStatus(ClientStatus::SkillErase);
        }
        return;
    }
    // Bits 0x01 and 0x10 end the question without a request.
    if ((m_eraseAnswer & 0x11) != 0)
    {
        m_eraseAnswer = 0;
        return;
    }

    int32_t partyTarget = 0;
    if (IsClicked() && !game->GetKeyedPartyTarget(&partyTarget))
    {
        const int total = ClassCount() + static_cast<int>(m_entries.size());
        for (int position = m_firstLine; position < std::min(total, m_firstLine + kLinesPerPage); ++position)
        {
            // Runs before the mouse test, so the cooldowns are shared for the places above the
            // clicked one too, even though nothing is picked up there.
            ShareCooldowns(position);
            CSlotItem* slot = SlotAt(position);
            if (!slot || !IsMouseOverSlot(*slot) || game->GetPickedItem() || !slot->GetSkillInfo())
                continue;
            if (slot->GetSkillType() != SkillType::Passive)
            {
                if (PickUpCopy(*slot))
                    HideTooltip(GetSkillTooltipExDlg());
                // The search ends at the skill under the mouse even when no copy could be made. A
                // passive skill cannot be picked up and gets a chat message instead.
                break;
            }
            if (CChatDlg* chat = GetChatDlg())
                chat->AddMessage(TableText(kPassiveSkill), GetNetworkData().ownCharacterId, 0);
        }
    }
    ShowPoints();
}

void CSkillPanel::ShowPoints()
{
    if (const CGameData* game = FindGameData())
        m_points->SetText(
            Format("%d / %d", game->status.learnedSkills.skillPoints, game->status.GetFinalStatus().skillPoint));
}

void CSkillPanel::OnEraseButton(int entryIndex, int eraseNumber)
{
    // Forgets the scroll of an earlier question, which must not remain when this click ends in the
    // refusal.
    m_eraseScroll = nullptr;
    const CGameData* game = FindGameData();
    CSlotItem* scroll = game ? game->status.FindInventoryItemById(kEraseScrollItem) : nullptr;
    CMessageBox& box = CMessageBox::Create();
    if (!scroll)
    {
        box.Show(TableText(kNoEraseScrollText), MessageBoxStyle::kCloseOk);
        return;
    }
    m_eraseScroll = scroll;
    m_eraseAnswer = 0;
    box.Show(TableText(kEraseQuestionText), MessageBoxStyle::kYesNo);
    box.answer = &m_eraseAnswer;
    m_eraseLineNumber = eraseNumber;
    // Taken together with the rank at the click, because RemoveErasedSkill needs both to find the
    // line after its entry has been erased.
    m_alternatesBefore = CountAlternatesBefore(eraseNumber);
    m_eraseIndex = entryIndex;
}

// Counts the alternates that lie before the base skill of that rank. For the entries A, A's
// alternate, B, C, rank 0 gives 0 and ranks 1 and 2 give 1. The walk stops at the base skill
// itself, so its own alternate is not counted; a rank past the end counts all alternates.
uint8_t CSkillPanel::CountAlternatesBefore(int rank) const
{
    uint8_t alternates = 0;
    int bases = 0;
    for (const Entry& entry : m_entries)
    {
        if (entry.alternate)
            ++alternates;
        else if (++bases > rank)
            break;
    }
    return alternates;
}

void CSkillPanel::SetSlotAt(CSlotItem& slot, int rank)
{
    // Rank plus alternates gives the entry: for A, A's alternate, B, rank 1 becomes 1 + 1 = 2,
    // which is B.
    const size_t entry = static_cast<size_t>(rank + CountAlternatesBefore(rank));
    if (entry < m_entries.size())
        m_entries[entry].slot = &slot;
}

CSlotItem* CSkillPanel::FindSkill(uint16_t skillId) const
{
    for (const Entry& entry : m_entries)
        if (CSlotItem* slot = entry.slot.Get(); slot && slot->GetProtoID() == skillId)
            return slot;
    return nullptr;
}

// The result is a place in the entries, alternates included and class skills left out, and thus
// not a rank as SetSlotAt expects.
int CSkillPanel::IndexOfSkill(uint16_t skillId) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (const CSlotItem* slot = m_entries[i].slot.Get(); slot && slot->GetProtoID() == skillId)
            return static_cast<int>(i);
    return -1;
}

// Searches by the number that Layout gave the line; null when there is no such line.
CSkillPanel::Line* CSkillPanel::FindLine(int number) const
{
    for (const auto& line : m_lineInfo)
        if (line->number == number)
            return line.get();
    return nullptr;
}

void CSkillPanel::PlaceSkill(const CSlotItem& slot, int index, bool nameOnly)
{
    const int position = ClassCount() + index + (nameOnly ? 0 : CountAlternatesBefore(index));
    Line* line = FindLine(position);
    // Alternate lines have no bar and are left unchanged.
    if (!line || !line->bar)
        return;
    line->name->SetText(ShortName(slot.GetInfo().name));
    if (nameOnly)
        return;
    line->level->SetText(Format("%d", slot.GetCount()));
    ShowLevel(*line, slot.GetCount());
}

void CSkillPanel::RemoveErasedSkill()
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    // The learned entry must still hold the skill at this point, as its id is what finds the entry
    // in the list.
    const uint16_t skillId =
        game->status.learnedSkills.entries[static_cast<size_t>(m_eraseIndex) % kLearnedSkillCount].skillId;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const CSlotItem* slot = m_entries[i].slot.Get();
        if (!slot || slot->GetSkillID(false) != skillId)
            continue;
        // An alternate goes with its base skill, so one or two entries are erased.
        const bool withAlternate = i + 1 < m_entries.size() && m_entries[i + 1].alternate;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i),
                        m_entries.begin() + static_cast<std::ptrdiff_t>(i + (withAlternate ? 2 : 1)));
        break;
    }
    const int number = ClassCount() + m_eraseLineNumber + m_alternatesBefore;
    if (number < GetLineCount())
    {
        const bool alternateNext = number + 1 < GetLineCount() &&
                                   m_lineInfo[static_cast<size_t>(number + 1)]->type == SkillLineType::Alternate;
        // The alternate's line goes first, because removing the base line would shift it to
        // another index. Panel line and record are erased at the same index to stay paired.
        for (int gone = alternateNext ? 1 : 0; gone >= 0; --gone)
        {
            RemoveLine(number + gone);
            m_lineInfo.erase(m_lineInfo.begin() + number + gone);
        }
    }
    Layout();
}

// The social actions.

CInvenExtraPanel* GetInvenExtraPanel()
{
    return g_extraPanel;
}

CInvenExtraPanel::CInvenExtraPanel(CGUIWindow& window) : CPagedSkillPanel(window, kExtraMarks)
{
    m_lineBackground = m_sprites.Cut(SkillPanelArt::kSkillSlotSheet, SkillPanelArt::kSocialLine);
    g_extraPanel = this;
    // A failure leaves the lines made so far, and Layout then shows those.
    FillFromTable();
    Layout();
}

CInvenExtraPanel::~CInvenExtraPanel()
{
    ClearLines();
    if (g_extraPanel == this)
        g_extraPanel = nullptr;
}

void CInvenExtraPanel::ClearLines()
{
    // The status model refers to slots that this panel owns, so its list is emptied before the
    // slots are destroyed.
    if (CGameData* game = FindGameData())
        game->status.extraSkills.clear();
    ClearLineList();
    m_slots.clear();
}

// Makes one slot and one line for each grade of each action; both lists grow together, so line i
// belongs to slot i. The slot's position is the count so far, 0 to 14.
bool CInvenExtraPanel::FillFromTable()
{
    ClearLines();
    CGameData* game = FindGameData();
    for (const uint16_t id : kSocialActions)
    {
        for (int grade = 0; grade < kGradesPerAction; ++grade)
        {
            SlotPtr slot = CSlotItem::CreateSkill(id, {static_cast<uint8_t>(grade), static_cast<uint8_t>(grade)},
                                                  ContainerKind::SkillList, static_cast<uint8_t>(m_slots.size()));
            if (!slot)
            {
                // An action that cannot be made ends the client: the phase changes to leaving and
                // the main window gets a destroy message.
                CMessageBox::Create().Show(TableText(kMissingAction), MessageBoxStyle::kCloseOk);
                if (game)
                    game->phase = GamePhase::Leaving;
                if (HWND window = GetMainWindow())
                    PostMessageA(window, WM_DESTROY, 0, 0);
                return false;
            }
            AddLine().SetBackground(m_lineBackground);
            KeepWithLine(MakeLabel(46, 53 - 34, ShortName(slot->GetInfo().name)));
            // The status model gets the address before the slot is moved into the list, since the
            // local pointer is null afterwards.
            if (game)
                game->status.extraSkills.emplace_back(slot.get());
            m_slots.push_back(std::move(slot));
        }
    }
    return true;
}

CSlotItem* CInvenExtraPanel::GetSlot(int line) const
{
    return line >= 0 && line < static_cast<int>(m_slots.size()) ? m_slots[static_cast<size_t>(line)].get() : nullptr;
}

void CInvenExtraPanel::Layout()
{
    for (int i = 0; i < GetLineCount(); ++i)
    {
        GetLine(i).SetPosition(kLineX, LineTop(i));
        GetLine(i).Show(IsShownLine(i));
    }
}

void CInvenExtraPanel::RenderSlots(IDirect3DDevice8* device)
{
    for (int i = m_firstLine; i < std::min(GetLineCount(), m_firstLine + kLinesPerPage); ++i)
    {
        // No null test is needed: a slot enters the list only after it was made, and there is one
        // for each line.
        CSlotItem& slot = *m_slots[static_cast<size_t>(i)];
        const GUIPoint at = IconAt(i - m_firstLine);
        slot.x = static_cast<int16_t>(at.x);
        slot.y = static_cast<int16_t>(at.y);
        RenderSlot(slot, device);
    }
}

// The first slot of the page under the mouse takes the click, and the search ends there. The
// tooltip stays open when no copy was picked up, for instance because something is already held.
void CInvenExtraPanel::Update()
{
    if (!IsClicked())
        return;
    for (int i = m_firstLine; i < std::min(GetLineCount(), m_firstLine + kLinesPerPage); ++i)
    {
        CSlotItem& slot = *m_slots[static_cast<size_t>(i)];
        if (!IsMouseOverSlot(slot))
            continue;
        if (PickUpCopy(slot))
            HideTooltip(GetSkillTooltipDlg());
        return;
    }
}
