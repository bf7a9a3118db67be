#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/cast/CastList.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/CharSelectScene.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "common/base/GameClock.h"
#include "common/base/GameTimers.h"

#include <array>
#include <utility>

namespace
{
/// The pinned cursor sits above the quick-slot bar.
constexpr int kPinnedCursorLift = 100;
constexpr uint8_t kWheelInAction = 10;
constexpr uint8_t kWheelOutAction = 11;

template <class... Window>
bool AnyVisible()
{
    const CGameScene* scene = GetGameScene();
    if (!scene)
        return false;
    const std::array<CGUIWindow*, sizeof...(Window)> windows{scene->GetWindow<Window>()...};
    return std::any_of(windows.begin(), windows.end(),
                       [](const CGUIWindow* window) { return window && window->IsVisible(); });
}

bool IsChannelListVisible()
{
    const CCharSelectScene* scene = FindCharSelectScene();
    const CGUIWindow* dialog = scene ? scene->GetChannelDlg() : nullptr;
    return dialog && dialog->IsVisible();
}

float FrameMilliseconds()
{
    return GetTimerTicks(GameTimer::Game) * static_cast<float>(kMillisecondsPerGameTick);
}

} // namespace

void CGameProcess::MoveHeldItemToCursor()
{
    if (CSlotItem* held = GetGameData().GetPickedItem())
    {
        const POINT cursor = CInputState::GetInstance().GetCursorPosition();
        held->x = static_cast<int16_t>(cursor.x);
        held->y = static_cast<int16_t>(cursor.y);
    }
}

void CGameProcess::UpdateCursorMode(int* mouseTaken)
{
    CGameData& game = GetGameData();
    const CInputState& input = CInputState::GetInstance();
    int32_t& cursorFree = game.input.cursorFree;
    m_shiftFreesPointer = false;
    if (game.input.mouseInterface)
    {
        if (input.IsButtonDown(MouseButton::Middle) || input.IsKeyDown(VK_SPACE))
            cursorFree = 0;
        else
        {
            if (AnyVisible<CShopDlg, CExchangeDlg, CItemAttributeDlg, CStallDlg, CStorageDlg, CCharAttrDlg,
                           CClassChangeDlg, CMineralKitDlg, CCampListDlg, CMineralVeinDlg, CCastleJewelDlg>() ||
                IsChannelListVisible())
                *mouseTaken = 1;
            cursorFree = 1;
        }
    }
    else if (GetCharacterControl().freeCamera.on)
        cursorFree = 0;
    else
    {
        const bool middleHeld = input.IsButtonDown(MouseButton::Middle);
        const bool windowTakesPointer =
            AnyVisible<CShopDlg, CExchangeDlg, CItemAttributeDlg, CStallDlg, CCampShopDlg, CStorageDlg, CCharAttrDlg,
                       CClassChangeDlg, CCastleJewelDlg, CMineralKitDlg, CCampListDlg, CMineralVeinDlg>() ||
            ((CMessageBoxMgr::GetInstance().IsAnyOpen() || popup.open) && !middleHeld);
        if (input.IsKeyDown(VK_SHIFT) || windowTakesPointer)
        {
            m_shiftFreesPointer = !windowTakesPointer && *mouseTaken == 0;
            *mouseTaken = 1;
            cursorFree = 1;
        }
        else
            cursorFree = game.input.releasedCursor != 0 ? 1 : 0;
        if (IsChannelListVisible())
            *mouseTaken = 1;
    }
    for (const int32_t trading : game.input.mouseOver)
        if (trading)
            cursorFree = 1;
}

void CGameProcess::Update(int* mouseTaken, int* inputTaken)
{
    CGameData& game = GetGameData();
    CCharacterControl& control = GetCharacterControl();

    if (game.status.GetSpecialItem(SpecialSlot::AwaitingUse))
        UpdateSpecialSlotCooldown();
    else
        UpdateCooldowns();
    // The world's hour follows the server's clock; the hour that a zone entry sets lasts until this frame.
    UpdateGameClock();
    CSceneLayer::HourOfDay = GetTimeOfDay();
    if (CSceneLayer* layer = game.GetSceneLayer())
    {
        float ticks = GetTimerTicks(GameTimer::World);
        // Under the loading picture the world settles unseen: the zone's settling runs out and the character that the
        // entry placed over the ground comes down onto it. In frames of their own length that takes some 60 frames
        // after the picture has gone, and slow frames count as lagging and hold every character still, so the first
        // frames after the picture would show him in the air, then falling with the view. Each frame under the
        // picture is one just short of lagging instead, which is long enough for both within its twelve frames.
        const CLoadingScreen* loading = CLoadingScreen::GetInstance();
        if (loading && loading->GetLevel() >= 0)
            ticks = layer->LagThreshold - 1;
        layer->Update(ticks);
    }
    GetCastList().Update();

    UpdateCursorMode(mouseTaken);
    CInputState& input = CInputState::GetInstance();
    m_pointerWasPinned = std::exchange(m_pointerPinned, game.input.cursorFree == 0 && input.IsActive());
    if (m_pointerPinned)
        input.SetCursorPosition(BaseGraphicsLayer::GetScreenWidth() / 2,
                                (BaseGraphicsLayer::GetScreenHeight() - kPinnedCursorLift) / 2);

    const float milliseconds = FrameMilliseconds();
    const CClientSocket* socket = CClientSocket::GetInstance();
    if (socket && socket->GetStatus() != ClientStatus::Idle)
    {
        // A request waits for its reply: the world moves on, but takes no input.
        control.UpdateCamera(0, 0, 0);
        control.Update(false, 0, 0, 0);
        UpdateNearbyWorld();
        control.UpdateAllCreatures(milliseconds);
        MoveHeldItemToCursor();
        return;
    }

    CNoticeMgr::GetInstance().Update(static_cast<float>(milliseconds));
    HandleInterfaceKeys();
    HandleMacroKeys();
    HandleCursorReleaseKey();
    // The weapon-set key is the character control's, through its callback table.
    GetGameData().ToggleRidingByKey();
    HandleWhisperReplyKey();
    HandleWorldInputKey();
    HandleMiniMapZoomKeys();
    HandleHotkeys();

    if (hold)
    {
        UpdateHoldState(milliseconds);
        return;
    }
    UpdateReadyEffects(game.own.race == 0 ? "ready_arrow.esf" : game.own.race == 1 ? "ready_ormunarrow.esf" : "");
    UpdateCamera(milliseconds);
    HandleMessageBoxAnswers(mouseTaken, inputTaken);
    UpdatePopup(mouseTaken, inputTaken);
    HandleWorldClick(mouseTaken, inputTaken);
}

void CGameProcess::UpdateHoldState(float milliseconds)
{
    CCharacterControl& control = GetCharacterControl();
    control.UpdateAllCreatures(milliseconds);
    control.Update(false, 0, 0, 0);
    UpdateNearbyWorld();
    const CInputState& input = CInputState::GetInstance();
    if (input.IsLButtonEdge() || input.IsRButtonEdge())
        hold = false;
}

void CGameProcess::UpdateCamera(float milliseconds)
{
    const CInputState& input = CInputState::GetInstance();
    int wheel = input.GetWheelNotches();
    if (CJoystickMap::IsActionDown(kWheelInAction))
        --wheel;
    else if (CJoystickMap::IsActionDown(kWheelOutAction))
        ++wheel;
    CCharacterControl& control = GetCharacterControl();
    if (GetGameData().input.cursorFree || !m_pointerPinned)
        control.UpdateCamera(0, 0, wheel);
    else if (m_pointerWasPinned)
    {
        const POINT movement = input.GetCursorMovement();
        control.UpdateCamera(movement.x, movement.y, wheel);
    }
    else
    {
        // The pointer is pinned from this frame on: what it moved before the pin turns nothing, but for the moves of a
        // drag begun with the middle button before this frame read its press.
        const POINT movement = input.GetMovementSincePress(MouseButton::Middle);
        control.UpdateCamera(movement.x, movement.y, wheel);
    }
    UpdateNearbyWorld();
    control.UpdateAllCreatures(milliseconds);
}

void CGameProcess::RenderOverlays(IDirect3DDevice8* device)
{
    CMessageBoxMgr::GetInstance().DrawOnDevice(device);
    if (GetGameData().display.interfaceHidden)
        return;
    GetNoticeView().Draw(device, CNoticeMgr::GetInstance(), BaseGraphicsLayer::GetScreenWidth());
    DrawChargeGauge(device);
}
