/*
 * Drives the character select from the mouse and the four buttons, and shows one slot's details in
 * labels. UpdateOverview finds the figure under the pointer, and a click starts the flight to its
 * slot; when the move timer ticks, the shared step becomes 4 for a filled slot or 5 for an empty
 * one. Update handles the selected slot: the double click that starts the game, the end of a
 * flight back and the end of a deletion. The selected slot, the step and the deleting and handOver
 * flags live in the game data, where other windows can reach them.
 */
#include "client/scene/charselect/CharSelectDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/AVCreature.h"
#include "client/gamedata/war/NationNames.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/charselect/NationBadgeDlg.h"
#include "client/scene/charselect/SelectRequests.h"
#include "client/scene/charselect/SlotFigures.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/FrameTimers.h"

namespace
{
CCharSelectDlg* g_instance = nullptr;

using Control = CCharSelectDlg::Control;
using Value = CCharSelectDlg::Value;

namespace Text
{
constexpr int kTitle = 1911;
constexpr int kStart = 1916;
constexpr int kDelete = 1917;
constexpr int kExit = 1918;
constexpr int kNoNation = 2308;
} // namespace Text

constexpr GUISize kSize = {256, 185};
constexpr BodyMark kMarks[] = {
    Line({2, 0}, {252, 21}, 0xC0000000),
    Box({2, 20}, {252, 1}, 0xFFB99E6B, 0x80000000),
};

// Value ids follow the enum order: Guild is the fifth value, so its label has id 20 + 4 = 24.
constexpr int ValueId(Value value)
{
    return static_cast<int>(Control::FirstValue) + static_cast<int>(value);
}

// Captions end at x 121 and values begin at 129, which leaves a gap of 8 pixels between the two
// columns on each row.
constexpr ControlLayout Caption(int y, int text)
{
    return Label({8, y, 121, y + 11}, GUIAlign::Right, text);
}

constexpr ControlLayout ValueLabel(int y, Value value)
{
    return Label({129, y, 248, y + 11}, GUIAlign::Left, ControlLayout::kNoText, ValueId(value));
}

// Back and Exit overlap at the right end of the button row, so the two must not be shown together:
// the window starts with Exit alone, and SetButtonsVisible swaps the groups.
constexpr ControlLayout kControls[] = {
    Label({8, 18, 121, 29}, GUIAlign::Left, Text::kTitle, Control::Title),
    Caption(48, 1912),
    ValueLabel(48, Value::Name),
    Caption(64, 1913),
    ValueLabel(64, Value::Level),
    Caption(80, 1915),
    ValueLabel(80, Value::Class),
    Caption(96, 1914),
    ValueLabel(96, Value::Count),
    Caption(112, 2786),
    ValueLabel(112, Value::Guild),
    Caption(128, 2787),
    ValueLabel(128, Value::Nation),
    Button(Control::Start, {16, 149}, 4, Text::kStart).Hidden(),
    Button(Control::Delete, {95, 149}, 4, Text::kDelete).Hidden(),
    Button(Control::Back, {174, 149}, 4, kCancelText).Hidden(),
    Button(Control::Exit, {179, 149}, 4, Text::kExit),
};

/// The name of a nation byte; an unknown byte names no nation.
const std::string& NationName(uint8_t nation)
{
    const int text = NationNameText(nation);
    return TableText(text ? text : Text::kNoNation);
}

bool TimerTicked(int timer)
{
    return GetTimerTicks(timer) >= 1;
}
} // namespace

CCharSelectDlg::CCharSelectDlg()
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    SetUpFrame({.size = kSize, .frameType = 1}, kMarks);
    // Bottom right corner: on an 800 by 600 screen, also assumed when there is no GUI manager, the
    // window lands at 544, 415.
    SetPosition((gui ? gui->GetScreenWidth() : 800) - kSize.width, (gui ? gui->GetScreenHeight() : 600) - kSize.height);
    g_instance = this;
    BuildControls(kControls);
    Show(false);
}

CCharSelectDlg::~CCharSelectDlg()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CCharSelectDlg* CCharSelectDlg::GetInstance()
{
    return g_instance;
}

const std::string& CCharSelectDlg::GetValue(Value value) const
{
    return Get<CGUILabel>(ValueId(value)).GetText();
}

void CCharSelectDlg::SetValue(Value value, const std::string& text)
{
    Get<CGUILabel>(ValueId(value)).SetText(text);
}

void CCharSelectDlg::HideCloseButton()
{
    if (CGUIWindowCloseButton* close = GetCloseButton())
        close->Show(false);
}

void CCharSelectDlg::SetButtonsVisible(bool selected)
{
    for (const Control button : {Control::Start, Control::Delete, Control::Back})
        Get<CGUIButton>(button).Show(selected);
    Get<CGUIButton>(Control::Exit).Show(!selected);
}

// Forgets the selection and the hovered creature as well as the timers and the start stamp;
// ResetTimers leaves the selection alone and lowers the deleting flag instead of handOver.
void CCharSelectDlg::ResetSelection()
{
    m_sendStamp = 0;
    m_selected = false;
    m_startTimer = -1;
    m_hoveredCreature = -1;
    m_moveTimer = -1;
    if (CGameData* game = FindGameData())
        game->characterSelect.handOver = false;
}

void CCharSelectDlg::ResetTimers()
{
    m_sendStamp = 0;
    m_startTimer = -1;
    m_moveTimer = -1;
    if (CGameData* game = FindGameData())
        game->characterSelect.deleting = false;
}

void CCharSelectDlg::ShowSlotInfo(int32_t slot)
{
    const CGameData* game = FindGameData();
    // An out-of-range slot such as -1 leaves the labels as they are; a caller that wants them
    // blank has to blank them itself, as UpdateOverview does.
    if (!game || slot < 0 || slot >= static_cast<int32_t>(kCharacterSlotCount))
        return;
    const CharacterSlotRecord& record = game->characterSelect.slots[static_cast<size_t>(slot)];
    const SlotGuildRecord& guild = game->characterSelect.slotGuilds[static_cast<size_t>(slot)];
    // An empty place has no character to describe: neither a level, a class nor a nation.
    if (record.profile.id == 0)
    {
        for (int value = 0; value <= static_cast<int>(Value::Nation); ++value)
            SetValue(static_cast<Value>(value), " ");
        return;
    }
    SetValue(Value::Name, record.profile.name);
    SetValue(Value::Class, GetClassNameText(record.profile.classId));
    SetValue(Value::Level, Format("%d", static_cast<int8_t>(record.profile.level)));
    // A guild member is shown under the guild's nation, anyone else under the account's.
    if (record.profile.guildId != 0)
    {
        SetValue(Value::Nation, NationName(guild.nation));
        SetValue(Value::Guild, guild.name);
    }
    else
    {
        SetValue(Value::Nation, NationName(game->account.nation));
        SetValue(Value::Guild, "");
    }
    SetValue(Value::Count, FormatThousands(record.profile.fame));
}

void CCharSelectDlg::UpdateOverview()
{
    CGameData* game = FindGameData();
    if (!game)
        return;
    CharacterSelectState& select = game->characterSelect;
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    const CVector2 pointer{static_cast<float>(cursor.x), static_cast<float>(cursor.y)};
    m_hoveredCreature = game->PickSkillTarget(pointer, CGameData::kAnyCreatureTarget, 0);
    // The pick answers to a circle about a character's middle, which at the overview's distance leaves its head and
    // legs out: the pointer anywhere on a figure chooses it too.
    if (m_hoveredCreature == -1)
        if (const TAVCreature* figure = FindSlotFigureAt(pointer.x, pointer.y))
            m_hoveredCreature = static_cast<int32_t>(figure->GetId());
    m_hoveredSlot = -1;
    HideCloseButton();

    if (select.selectedSlot == -1 && m_hoveredCreature == -1)
    {
        for (int value = 0; value <= static_cast<int>(Value::Nation); ++value)
            SetValue(static_cast<Value>(value), " ");
    }
    if (m_hoveredCreature != -1)
    {
        bool found = false;
        for (int32_t slot = 0; slot < static_cast<int32_t>(kCharacterSlotCount); ++slot)
        {
            const TAVCreature* creature = GetSlotCreature(slot);
            if (creature && creature->GetId() == static_cast<uint32_t>(m_hoveredCreature))
            {
                // An empty place keeps its slot number while the creature is dropped below, so a
                // click on its figure still flies there and leads to step 5.
                m_hoveredSlot = slot;
                found = true;
                if (select.slots[static_cast<size_t>(slot)].profile.id == 0)
                    m_hoveredCreature = -1;
                break;
            }
        }
        if (!found)
            m_hoveredCreature = -1;
    }

    // A flight is under way. The timer is left set after its tick, so further clicks and hover
    // details are held off until ResetSelection or ResetTimers clears it.
    if (m_moveTimer != -1)
    {
        if (!select.handOver && TimerTicked(m_moveTimer))
        {
            const int32_t slot = select.selectedSlot;
            const bool filled = slot >= 0 && slot < static_cast<int32_t>(kCharacterSlotCount) &&
                                select.slots[static_cast<size_t>(slot)].profile.id != 0;
            if (filled)
            {
                m_selected = true;
                select.step = 4;
            }
            else
            {
                select.step = 5;
            }
        }
        return;
    }
    if (m_hoveredSlot != -1 && CInputState::GetInstance().IsLButtonPressed())
    {
        // Times the flight: the step changes once this timer has ticked, and while it is set a
        // second click can't choose another slot.
        m_moveTimer = AddFrameTimer(1.0f);
        select.selectedSlot = m_hoveredSlot;
        FlyToSlot(m_hoveredSlot);
        if (CCharSelectScene* scene = FindCharSelectScene())
            scene->HideBadgeAndNotice();
    }
    ShowSlotInfo(m_hoveredSlot);
}

void CCharSelectDlg::Update(bool& handled, bool& over)
{
    if (!HasSceneMgr() || GetSceneMgr().GetCurrentIndex() != CScene::kCharSelect)
        return;
    HideCloseButton();
    CGUIDialog::Update(handled, over);
    CGameData* game = FindGameData();
    if (!game)
        return;
    CharacterSelectState& select = game->characterSelect;
    const int32_t slot = select.selectedSlot;
    const bool filled = slot >= 0 && slot < static_cast<int32_t>(kCharacterSlotCount) &&
                        select.slots[static_cast<size_t>(slot)].profile.id != 0;

    if (m_selected)
    {
        // After a double click the rest of the frame is skipped until the timer ticks: no details,
        // no flight and no deletion are handled meanwhile.
        if (m_startTimer != -1)
        {
            if (TimerTicked(m_startTimer))
                m_startTimer = -1;
            return;
        }
        if (CInputState::GetInstance().IsDoubleClick(MouseButton::Left) && filled)
        {
            m_startTimer = AddFrameTimer(1.0f);
            // A second request for the world while the first one's answer is on its way would have the server hand
            // the character over twice, and the world never comes: the double click is held back as Start is.
            RequestStart();
        }
    }
    ShowSlotInfo(slot);
    // With handOver raised this method neither changes the step nor finishes a deletion.
    if (select.handOver)
        return;
    if (m_moveTimer != -1)
    {
        if (TimerTicked(m_moveTimer))
        {
            select.step = 3;
            CMessageBoxMgr::GetInstance().RemoveAll(false);
        }
    }
    else if (IsClientIdle())
    {
        // Called over and over while the client is idle and no flight runs; the deleting flag
        // makes it do nothing unless a deletion was asked for.
        FinishDelete();
    }
}

void CCharSelectDlg::SendStart()
{
    const CGameData* game = FindGameData();
    if (!game)
        return;
    const int32_t slot = game->characterSelect.selectedSlot;
    if (slot < 0 || slot >= static_cast<int32_t>(kCharacterSlotCount))
        return;
    // A stamp other than 0 means a start has been sent. It is set after the slot check, so a call
    // that sends nothing leaves the guards open.
    m_sendStamp = TickCount();
    RequestCharSelect(game->characterSelect.slots[static_cast<size_t>(slot)].profile.id);
}

void CCharSelectDlg::RequestStart()
{
    // With a stamp of 10000, a request at 11500 is dropped since 1500 is below 2000, and one at
    // 12000 goes out.
    if (m_sendStamp != 0 && TickCount() - m_sendStamp < kStartGuard)
        return;
    SendStart();
}

void CCharSelectDlg::BackToOverview()
{
    CGameData* game = FindGameData();
    // Unlike the guard in RequestStart this one does not run out: once a start was sent there is
    // no way back here until OnStartRefused or one of the resets clears the stamp.
    if (m_sendStamp != 0 || !game)
        return;
    CharacterSelectState& select = game->characterSelect;
    m_moveTimer = AddFrameTimer(1.0f);
    // Needs the slot number, so it has to run before the selection is set to -1.
    FlyBackFromSlot(select.selectedSlot);
    select.selectedSlot = -1;
    select.step = 3;
    m_selected = false;
    m_startTimer = -1;
    if (CCharSelectScene* scene = FindCharSelectScene())
        scene->ShowBadgeAndNotice();
    SetButtonsVisible(false);
}

void CCharSelectDlg::FinishDelete()
{
    CGameData* game = FindGameData();
    if (!game || !game->characterSelect.deleting)
        return;
    CharacterSelectState& select = game->characterSelect;
    const CNetworkData* network = FindNetworkData();
    // The deletion failed: the flag goes down, and the character and the selection stay.
    if (network && network->lastError != 0)
    {
        select.deleting = false;
        return;
    }
    // BackToOverview clears selectedSlot, so the placeholder has to be put in first. The deleting
    // flag stays up here; the move timer started by the flight back keeps Update from calling
    // again, and ResetTimers lowers the flag.
    if (TAVCreature* creature = GetSlotCreature(select.selectedSlot))
        PutPlaceholder(*creature, select.selectedSlot);
    BackToOverview();
}

void CCharSelectDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::Exit:
        PostMessageA(BaseGraphicsLayer::GetWindow(), WM_DESTROY, 0, 0);
        if (CGameData* game = FindGameData())
            game->phase = GamePhase::Leaving;
        break;
    case Control::Start:
        RequestStart();
        break;
    case Control::Delete:
        if (CCharDeleteDlg* dialog = CCharDeleteDlg::GetInstance())
            dialog->Show(true);
        break;
    case Control::Back:
        // Closed even when BackToOverview then refuses to leave because a start was sent.
        if (CCharDeleteDlg* dialog = CCharDeleteDlg::GetInstance())
            dialog->Show(false);
        BackToOverview();
        break;
    default:
        break;
    }
}
