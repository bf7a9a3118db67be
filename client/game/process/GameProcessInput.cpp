// The keyboard part of the world's frame: Esc and the interface mode, window keys, keypad macros, the whisper reply,
// the cursor release, the world input key and the closing of windows for the handlers.

#include "client/core/ClientApp.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlSupport.h"
#include "client/game/control/JoystickInput.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/HotkeyRules.h"
#include "client/game/process/HudElement.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/core/GUIEditBase.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildMarkDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/siege/WorldWeaponDlg.h"
#include "client/ui/trade/StallDlg.h"

namespace
{
// Ids into the text table for a macro key pressed too early. The first is formatted with the whole
// seconds left, the second stands alone when less than one second remains.
enum class Text
{
    MacroWait = 950,
    MacroWaitShort = 951,
};

// In milliseconds: HandleMacroKeys divides what is left of it by 1000 to name the seconds.
constexpr int32_t kMacroCooldown = 5000;
constexpr size_t kMacroLength = 1024;

// Joystick actions of the window keys and the pick-up, and of the four moves.
constexpr uint8_t kCommunityAction = 22;
constexpr uint8_t kCharInfoAction = 23;
constexpr uint8_t kSkillAction = 24;
constexpr uint8_t kInventoryAction = 25;
constexpr uint8_t kQuestAction = 26;
constexpr uint8_t kLargeMapAction = 31;

// True for the press itself and not for a key held down, so a toggle bound to a key does not flip
// back and forth while the key stays down.
bool KeyWentDown(BYTE key)
{
    return CInputState::GetInstance().IsKeyDownEdge(key);
}

bool AnyMoveKeyWentDown()
{
    return KeyWentDown('W') || KeyWentDown('S') || KeyWentDown('A') || KeyWentDown('D');
}

CChatDlg* Chat()
{
    CGameScene* scene = GetGameScene();
    return scene ? scene->GetChatDlg() : nullptr;
}

// False without a scene or without the window, so callers may pass the scene pointer unchecked.
bool WorldWeaponEditHasFocus(const CGameScene* scene)
{
    const CWorldWeaponDlg* weapon = scene ? scene->GetWorldWeaponDlg() : nullptr;
    return weapon && weapon->HasEditFocus();
}

bool ChatHasFocus()
{
    const CChatDlg* chat = Chat();
    return chat && chat->IsInputFocused();
}

/// An edit holds the GUI manager's focus and has it.
bool EditHasFocus()
{
    const CGUIManager* gui = CGUIManager::GetInstance();
    const CGUIEditBase* edit = gui ? gui->GetFocus() : nullptr;
    return edit && edit->HasFocus();
}

bool AnyBoxOpen()
{
    return CMessageBoxMgr::GetInstance().IsAnyOpen();
}

// An empty line means that the text comes from the table under the given id. Callers with a
// formatted line pass 0 as the id, which is then not looked up. Without a chat window the message
// is dropped.
void ChatLine(int text, int type, std::string line = {})
{
    if (CChatDlg* chat = Chat())
        chat->AddMessage(line.empty() ? TableText(text) : line, GetNetworkData().ownCharacterId, type);
}

// Null counts as hidden. The window lists may hold null entries, and this function is the
// predicate that AnyVisible and the Esc handling run over them.
bool IsVisible(const CGUIWindow* window)
{
    return window && window->IsVisible();
}

void Toggle(CGUIWindow* window)
{
    if (window)
        window->Show(!window->IsVisible());
}

template <size_t N>
bool AnyVisible(const std::array<CGUIWindow*, N>& windows)
{
    return std::any_of(windows.begin(), windows.end(), IsVisible);
}

/// The windows that Esc closes, in the order in which it closes them.
auto ClosableWindows(const CGameScene& scene)
{
    const auto slots = scene.GetEscWindows();
    // The windows that the guild window opens are windows of their own, which hiding it leaves open.
    const CGuildDlg* guild = scene.GetGuildDlg();
    // The size comes from the type of the scene's list, so the array grows with that list and the
    // three guild windows stay behind its last slot.
    constexpr size_t kSlots = std::tuple_size_v<decltype(slots)>;
    // Starts out all null, and the guild entries stay null without a guild window. Whoever walks
    // the result has to test each pointer.
    std::array<CGUIWindow*, kSlots + 3> windows{};
    std::copy(slots.begin(), slots.end(), windows.begin());
    windows[kSlots] = guild ? &guild->GetInfoDlg() : nullptr;
    windows[kSlots + 1] = guild ? &guild->GetHostilityDlg() : nullptr;
    windows[kSlots + 2] = guild ? &guild->GetMarkDlg() : nullptr;
    return windows;
}

void HideClosableWindows(CGameScene& scene)
{
    for (CGUIWindow* window : ClosableWindows(scene))
        if (window)
            window->Show(false);
}

} // namespace

// Unlike CancelPopup, this hides just the windows on the Esc list and passes true to the removal
// of the boxes. The interface mode and the released cursor stay as they are.
void CGameProcess::HideAllWindows()
{
    if (CGameScene* scene = GetGameScene())
        HideClosableWindows(*scene);
    // Zero is the closed state that HandleInterfaceKeys and UpdatePopup test for; the hovered
    // entry goes back to -1 with it, so a menu opened later does not start with an old one.
    popup.open = 0;
    popup.hovered = -1;
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    hold = false;
}

// Resets the same menu state as HideAllWindows, but passes false to the removal of the boxes and
// then hides the windows through the scene's own call instead of the Esc list.
void CGameProcess::CancelPopup()
{
    popup.open = 0;
    popup.hovered = -1;
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    hold = false;
    if (CGameScene* scene = GetGameScene())
        scene->SetAllWindowsVisible(false);
}

// Settles who owns Esc and the move keys, in this order: the chat input, a focused edit, the open
// windows, and last the switch between mouse and keyboard interface. Each earlier owner keeps the
// key from the later ones.
void CGameProcess::HandleInterfaceKeys()
{
    if (ChatHasFocus())
        return;
    CGameData& data = GetGameData();
    const bool escape = KeyWentDown(VK_ESCAPE);
    // Esc does nothing until the player's own creature exists. The switch further down places the
    // camera behind the player, which needs one.
    if (escape && !GetCreatureMgr().GetCreature(GetNetworkData().ownCharacterId))
        return;
    CGameScene* scene = GetGameScene();

    // While an edit has the focus, W, A, S and D are letters, so nothing below may see them. Esc
    // is the one key still handled here.
    if (EditHasFocus())
    {
        if (escape && scene)
        {
            const auto inputWindows = scene->GetWindows<CStoragePasswordDlg, CStoragePasswordChangeDlg, CWorldWeaponDlg,
                                                        CStallDlg, CCampShopDlg, CInvenSkillDlg>();
            // The last window of the list, the inventory, is left out of the test but is closed
            // with the others. An open inventory alone therefore does not react here, and it has
            // to stay last in the list for end() - 1 to skip it.
            if (std::any_of(inputWindows.begin(), inputWindows.end() - 1, IsVisible))
                for (CGUIWindow* window : inputWindows)
                    if (window)
                        window->Show(false);
        }
        return;
    }

    // An open exchange blocks both the closing by Esc and the switch of the interface; the cursor
    // handling at the end of the method still runs.
    const bool exchangeOpen = scene && IsVisible(scene->GetWindow<CExchangeDlg>());
    // Move keys count as a switch in the mouse interface alone. In the keyboard interface they
    // just steer, or each step would throw the player back to the mouse.
    const bool moveKey = data.input.mouseInterface && AnyMoveKeyWentDown();
    if (!exchangeOpen && (escape || moveKey))
    {
        const bool anythingOpen = (scene && AnyVisible(ClosableWindows(*scene))) || popup.open != 0 || AnyBoxOpen();
        // Esc with something open closes it and keeps the mode. A move key goes to the other
        // branch even with windows open: with the inventory shown in the mouse interface, W
        // switches to the keyboard and leaves the inventory on screen.
        if (anythingOpen && escape)
        {
            if (scene)
                HideClosableWindows(*scene);
            popup.open = 0;
            popup.hovered = -1;
            // Names the player as the cause of the removal, which HideAllWindows and CancelPopup
            // do not.
            CMessageBoxMgr::GetInstance().RemoveAll(true, BoxRemoval::ByPlayer);
            hold = false;
            // A window that closes while another that frees the pointer is still open leaves the pointer free for
            // that one, which Esc closes later in its order: once none is left, the keyboard interface takes the
            // pointer back, whichever closed last.
            if (!data.input.mouseInterface && !(scene && scene->AnyCursorWindowShown()))
                data.input.releasedCursor = 0;
        }
        else
        {
            // Esc with nothing open, or a move key in mouse control, switches the interface.
            data.input.releasedCursor = 0;
            // Flipped first, because the lines below read the flag as the new mode.
            data.input.mouseInterface = !data.input.mouseInterface;
            CCharacterControl& control = GetCharacterControl();
            control.PlaceCameraBehindPlayer();
            // Placing the camera leaves the control object in the mouse interface, but its flag is what steers the
            // character: it follows the mode.
            control.keyboardInterface = !data.input.mouseInterface;
            // Tests the mode just entered. The chat line appears on entering the keyboard
            // interface and not on leaving it, while the effect is switched both ways.
            if (data.input.mouseInterface)
            {
                data.input.cursorFree = 1;
                control::ShowInterfaceEffect(false);
            }
            else
            {
                data.input.cursorFree = 0;
                ChatLine(control::kKeyboardInterfaceText, ChatType::kInfo);
                control::ShowInterfaceEffect(true);
            }
        }
    }

    // Guards just the cursor handling below. It asks about the boxes again because Esc may have
    // removed them a moment ago.
    if (ChatHasFocus() || AnyBoxOpen())
        return;
    // Moving takes the pointer back after Tab or a window had released it, whether the move comes
    // from the keyboard or from joystick actions 0 to 3.
    if (AnyMoveKeyWentDown() || CJoystickMap::IsActionDown(0) || CJoystickMap::IsActionDown(1) ||
        CJoystickMap::IsActionDown(2) || CJoystickMap::IsActionDown(3))
        data.input.releasedCursor = 0;
}

// Sends the macro text of a keypad digit as normal chat, at most once per cooldown. The checks
// before the key is read keep digits typed into a password, a price or a message from being sent
// as macros.
void CGameProcess::HandleMacroKeys()
{
    CGameScene* scene = GetGameScene();
    if (scene)
    {
        if (AnyVisible(scene->GetWindows<CStoragePasswordDlg, CStoragePasswordChangeDlg, CBGExchangeDlg>()))
            return;
        if (const CStallDlg* stall = scene->GetStallDlg(); stall && stall->GetChatEdit()->HasFocus())
            return;
        if (const CCampShopDlg* campShop = scene->GetCampShopDlg(); campShop && campShop->GetChatEdit()->HasFocus())
            return;
        if (WorldWeaponEditHasFocus(scene))
            return;
    }
    if (ChatHasFocus() || AnyBoxOpen())
        return;

    CGameData& data = GetGameData();
    // Zero stands for no key, and the loop ends at the first hit, so the lowest digit wins when
    // two go down together. Counting starts at 1, which leaves keypad 0 without a macro.
    int key = 0;
    for (int k = 1; k <= kMacroTextCount && !key; ++k)
        if (KeyWentDown(static_cast<BYTE>(VK_NUMPAD0 + k)))
            key = k;
    if (!key)
        return;

    // A reference into the game data: the assignment at the end of the method starts the shared
    // countdown.
    int32_t& cooldown = data.countdowns.macro;
    if (cooldown != 0)
    {
        // Whole seconds, rounded down: 3400 left gives 3 and the text with the number, 800 left
        // gives 0 and the short text. A refused press does not restart the countdown.
        const int seconds = cooldown / 1000;
        if (seconds != 0)
            ChatLine(0, ChatType::kNotice, FormatTableText(Text::MacroWait, seconds));
        else
            ChatLine(static_cast<int>(Text::MacroWaitShort), ChatType::kNotice);
        return;
    }
    // Key 1 reads kFirstMacroText itself, key 2 the entry after it. The text is cut before it is
    // masked, so the filter sees exactly the part that goes out.
    std::string line = TableText(kFirstMacroText - 1 + key).substr(0, kMacroLength);
    CWordFilter::GetInstance().Mask(line);
    GetNetworkData().SendChat({}, line, ChatKind::Normal, 0);
    cooldown = kMacroCooldown;
}

// Tab frees or recaptures the pointer in the keyboard interface. In the mouse interface the key is
// ignored here, since the pointer is free there anyway.
void CGameProcess::HandleCursorReleaseKey()
{
    CGameData& data = GetGameData();
    if (WorldWeaponEditHasFocus(GetGameScene()))
        return;
    if (!data.input.mouseInterface && KeyWentDown(VK_TAB) && !ChatHasFocus())
        data.input.releasedCursor = data.input.releasedCursor ? 0 : 1;
}

// Prepares an answer to the last whisper without sending it: the chat input gets the command and
// the name, and the player types the rest.
void CGameProcess::HandleWhisperReplyKey()
{
    CGameScene* scene = GetGameScene();
    if (scene && IsVisible(scene->GetWindow<CRenameDlg>()))
        return;
    if (const CCampShopDlg* campShop = scene ? scene->GetCampShopDlg() : nullptr;
        campShop && campShop->GetChatEdit()->HasFocus())
        return;
    if (const CStallDlg* stall = scene ? scene->GetStallDlg() : nullptr; stall && stall->GetChatEdit()->HasFocus())
        return;
    // F is an ordinary letter too, so the key counts only after the chat and the edits of the shop
    // and the stall have been ruled out.
    if (ChatHasFocus() || !KeyWentDown('F') || AnyBoxOpen())
        return;
    CSocialRequestState& social = GetSocialRequestState();
    CChatDlg* chat = Chat();
    if (social.whisperReplyName.empty() || !chat)
        return;
    CGUIEdit& edit = chat->GetInputEdit();
    // A reply name of "Orc" gives "/s Orc ", with the trailing blank so that the message can be
    // typed straight on.
    edit.SetText("/s " + social.whisperReplyName + " ");
    social.whisperTarget = social.whisperReplyName;
    social.whisperMode = 1;
    edit.SetFocus();
    edit.SetFocusState(true);
    if (const HWND window = BaseGraphicsLayer::GetWindow())
        if (const HIMC context = ImmGetContext(window))
        {
            // Drops a composition that the input method may have begun with the F key; otherwise
            // its half-finished character could end up behind the name.
            ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
            // A context obtained with ImmGetContext has to be released with the same window.
            ImmReleaseContext(window, context);
        }
}

void CGameProcess::HandleWorldInputKey()
{
    CGameData& data = GetGameData();
    // An open game window clears the flag in each call, before R is looked at, so R cannot set it
    // while a window is up.
    if (IsAnyGameWindowOpen())
    {
        data.SetWorldInputFlag(0);
        return;
    }
    if (!EditHasFocus() && !ChatHasFocus() && KeyWentDown('R') && !AnyBoxOpen())
    {
        data.input.releasedCursor = 0;
        data.SetWorldInputFlag(1);
    }
}

void CGameProcess::HandleMiniMapZoomKeys()
{
    if (EditHasFocus() || AnyBoxOpen() || ChatHasFocus())
        return;
    CGameScene* scene = GetGameScene();
    CMiniMapDlg* map = scene ? scene->GetMiniMapDlg() : nullptr;
    if (!map)
        return;
    const CInputState& input = CInputState::GetInstance();
    // Asks whether the key is held, not whether it just went down, so the map keeps zooming call
    // after call. Holding both keys runs both steps.
    if (input.IsKeyDown(VK_ADD))
        map->ZoomIn();
    if (input.IsKeyDown(VK_SUBTRACT))
        map->ZoomOut();
}

// Opens and closes the windows by key. The branches form one chain, so one window key takes effect
// per frame and an earlier branch wins over a later one.
void CGameProcess::HandleHotkeys()
{
    if (ChatHasFocus() || EditHasFocus() || AnyBoxOpen())
        return;
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    TAVCreature* own = GetCreatureMgr().GetCreature(GetNetworkData().ownCharacterId);
    if (!own || IsVisible(scene->GetWindow<CCastleCmdDlg>()) || IsVisible(scene->GetWindow<CCastleNoticeDlg>()))
        return;
    const auto monsterKind = static_cast<uint16_t>(own->marks.monsterKind);
    // A player whose mark names a siege weapon or a castle structure has no window keys, and no
    // joystick sensitivity keys either.
    if (IsSiegeWeaponId(monsterKind) || IsCastleStructureId(monsterKind))
        return;
    if (const CClientApp* app = FindClientApp(); app && app->UsesJoystick())
        for (const BYTE key : {VK_DELETE, VK_END, VK_INSERT, VK_HOME})
        {
            if (!KeyWentDown(key))
                continue;
            CJoystickInput& joystick = CJoystickInput::GetInstance();
            const std::optional<int> sensitivity = StepJoystickSensitivity(key, joystick.GetDivisor());
            // A step beyond the limits takes the whole frame's keys with it.
            if (!sensitivity)
                return;
            joystick.SetDivisor(static_cast<uint8_t>(*sensitivity));
            ChatLine(0, ChatType::kInfo, FormatTableText(kSensitivitySetText, static_cast<int16_t>(*sensitivity)));
            // One sensitivity step per frame. After a step that succeeded, the window keys below
            // are still read.
            break;
        }

    CGameData& data = GetGameData();
    // A negative action stands for a key without a joystick action. It must not reach the cast,
    // which would turn -1 into action 255.
    const auto pressed = [](BYTE key, int action) {
        return KeyWentDown(key) || (action >= 0 && CJoystickMap::IsActionPressed(static_cast<uint8_t>(action)));
    };
    // The first key of the window table that went down; the keys of the branches before its own come first.
    const auto pressedWindowKey = [&]() -> uint8_t {
        for (const uint8_t key : CGameScene::GetWindowKeys())
            if (pressed(key, -1))
                return key;
        // Zero makes the condition of the chain false, so the name display key after it still gets
        // its turn.
        return 0;
    };
    // A key of the tab shown toggles the window; another key shows the window on its tab.
    const auto inventoryTab = [&](int tab) {
        CInvenSkillDlg* inventory = scene->GetInvenSkillDlg();
        if (!inventory)
            return;
        // With tab 0 shown, K brings up tab 1 in the open window, and a second K hides the window.
        if (inventory->IsVisible() && inventory->GetShownTab() == tab)
            inventory->Show(false);
        else
        {
            inventory->ShowTab(tab);
            inventory->Show(true);
        }
    };
    if (pressed('I', kInventoryAction))
    {
        inventoryTab(0);
        // Read after the toggle: in the keyboard interface the pointer stays free while some
        // window that needs it is still shown, even if the inventory itself has just closed.
        if (!data.input.mouseInterface)
            data.input.releasedCursor = scene->AnyCursorWindowShown() ? 1 : 0;
    }
    else if (pressed('L', -1))
        inventoryTab(2);
    else if (pressed('K', kSkillAction))
        inventoryTab(1);
    else if (pressed('Y', kCommunityAction))
    {
        Toggle(scene->GetWindow<CCommunityDlg>());
        // Asks for the state after the toggle, so the party panel is refreshed on opening and not
        // on closing.
        if (IsVisible(scene->GetWindow<CCommunityDlg>()))
            if (CCommunityPartyPanel* party = GetCommunityPartyPanel())
            {
                party->UpdateList();
                party->UpdateButtons();
            }
    }
    else if (pressed('U', kCharInfoAction))
    {
        if (CCharInfoDlg* info = scene->GetCharInfoDlg())
            info->OnTabKey(CCharInfoDlg::StatusTab);
    }
    else if (pressed('T', kQuestAction))
    {
        if (CCharInfoDlg* info = scene->GetCharInfoDlg())
            info->OnTabKey(CCharInfoDlg::QuestTab);
    }
    else if (pressed('H', -1))
        Toggle(scene->GetWindow<CHelpDlg>());
    else if (pressed(VK_F11, -1))
    {
        CGUIWindow* options = scene->GetWindow<COptionDlg>();
        Toggle(options);
        if (!data.input.mouseInterface && IsVisible(options))
            data.input.releasedCursor = 1;
    }
    else if (pressed('G', -1))
        Toggle(scene->GetWindow<CGuildDlg>());
    else if (pressed('M', kLargeMapAction))
    {
        // While a respawn window is shown, M opens no map; it clears the world input and the
        // control of the character instead.
        if (AnyVisible(scene->GetWindows<CRespawnAreaDlg, CRespawnWaitDlg>()))
        {
            data.SetWorldInputFlag(0);
            data.SetControllable(0);
        }
        else
        {
            CLargeMapDlg* map = scene->GetLargeMapDlg();
            if (map)
                map->SelectPanel(0);
            Toggle(scene->GetWindow<CLargeMapDlg>());
            // On the battle grounds a shown map offers the way out at once.
            const int zone = GetNetworkData().zone.zone;
            if (map && map->IsVisible() && (zone == 10 || zone == 13))
                map->EnterPointSelect(0);
        }
    }
    else if (const uint8_t key = pressedWindowKey())
        Toggle(scene->GetWindowOfKey(key));
    else if (pressed('V', -1))
        data.CycleNameDisplayMode();
}

void CGameProcess::UpdatePopup(int* mouseTaken, int* inputTaken)
{
    // The windows report the pointer over them in the same flag as a message box in front, but the menu is drawn
    // over the windows: one under the menu does not take the pointer from it.
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    const bool overMenu = PopupMenuTakesPointerAt(cursor.x, cursor.y);
    // Something else has the input and the pointer is not over the menu: neither the menu nor the
    // HUD element below is updated in this frame.
    if (*inputTaken && !overMenu)
        return;
    if (popup.open)
    {
        *mouseTaken = 1;
        *inputTaken = 1;
        // The command runs first in any case. A move key closes the menu just when that call did
        // not return 1.
        if (ExecutePopupCommand() != 1 && AnyMoveKeyWentDown())
            popup.open = 0;
    }
    const int zone = GetNetworkData().zone.zone;
    // The list may be empty or start with a null entry, so both are tested before the element is
    // asked.
    if ((zone == 3 || zone == 6) && !hudElements.empty() && hudElements.front() && hudElements.front()->IsActive())
        hudElements.front()->Update(mouseTaken, inputTaken);
}
