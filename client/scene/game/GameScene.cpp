/*
 * Runs the in-game scene from window placement to the last overlay drawn. Create reads the stored
 * layout first, because building the windows takes their places from it. Each frame, Update lets
 * the GUI claim mouse and input before the game process sees them, and Render and RenderWindows
 * then draw the world and what lies above it. The slots share their order with the window table,
 * so one index serves GetSlotWindows, the table's lines and the remembered visibility alike.
 * Placement works around the mini map: the client records where it last put a window and moves
 * that window again only while it still stands there.
 */
#include "client/scene/game/GameScene.h"

#include "client/core/GameData.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/battleground/BGExchangeDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/StatusDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/joystick/JoystickMap.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "client/ui/quickslot/QuickSlotDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "common/base/Clock.h"
#include "common/base/GameTimers.h"
#include "common/platform/Registry.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace
{
/// Rows of a letterbox bar that fade towards the picture.
constexpr int kSoftRows = 15;
// Pixels that the bars move on one tick of the windows' timer, not on one frame, so the slide
// keeps its speed at any frame rate.
constexpr int kLetterboxStep = 4;
constexpr uint32_t kOneSecond = 1000;

// Kept once for the program rather than per scene.
int g_letterboxOffset = 0;
uint32_t g_lastSecondTick = 0;

/// The screen that the windows are drawn on; the stored size's fallback before the GUI has one.
LayoutScreen ShownScreen()
{
    // Asked afresh on each call, so that a placement is worked out against the size the GUI has at
    // that moment.
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        return {manager->GetScreenWidth(), manager->GetScreenHeight()};
    return {};
}

LayoutBox BoxOf(const CGUIWindow& window)
{
    return {{window.GetX(), window.GetY()}, window.GetWidth(), window.GetHeight()};
}
} // namespace

CGameScene::CGameScene() : CScene(kSceneId)
{
    // The hooks go in before any window exists; ShowWindows skips empty slots, so a message box
    // may call them before Create.
    InstallMessageBoxHooks();
}

CGameScene::~CGameScene()
{
    // The showInterface hook holds this scene's pointer, so it must go before the scene does;
    // otherwise a later message box would call into a deleted object. Both hooks get the values of
    // a default MessageBoxHooks, and the struct's other contents stay untouched.
    MessageBoxHooks& hooks = TheMessageBoxHooks();
    const MessageBoxHooks idle;
    hooks.isInterfaceHidden = idle.isInterfaceHidden;
    hooks.showInterface = idle.showInterface;
    Destroy();
}

void CGameScene::InstallMessageBoxHooks()
{
    MessageBoxHooks& hooks = TheMessageBoxHooks();
    hooks.isInterfaceHidden = [] {
        const CGameData* data = FindGameData();
        return data && data->display.interfaceHidden;
    };
    // The flag is cleared before the windows return, and a waiting completion effect is started
    // last, when the interface is up again. What reopens is what the latest ShowWindows(false)
    // remembered.
    hooks.showInterface = [this] {
        CGameData* data = FindGameData();
        if (!data)
            return;
        data->display.interfaceHidden = false;
        ShowWindows(true);
        if (data->effects.completionRequest)
            data->ShowCompletionEffect();
    };
}

void CGameScene::RestoreInputFocus()
{
    // Outside the world the scene's windows are hidden, and the chat line must not take the keyboard either: the scene
    // manager asks only the current scene.
    if (FocusWindowInput(false))
        return;
    if (CChatDlg* chat = GetChatDlg())
        chat->ReleaseInputFocus();
}

// The order of the tests is the priority: with both the stall and a password window shown, the
// stall's line gets the keyboard. The answer tells whether such a window is shown, not whether an
// edit was found, so a shown window that hands out a null edit still keeps RestoreInputFocus from
// touching the chat line.
bool CGameScene::FocusWindowInput(bool withExchange)
{
    CGUIEdit* edit = nullptr;
    bool shown = true;
    if (const CStallDlg* stall = GetStallDlg(); stall && stall->IsVisible())
        edit = stall->GetChatEdit();
    else if (const CCampShopDlg* campShop = GetCampShopDlg(); campShop && campShop->IsVisible())
        edit = campShop->GetChatEdit();
    else if (CStoragePasswordDlg* entry = GetStoragePasswordDlg(); entry && entry->IsVisible())
        edit = &entry->Get<CGUIEdit>(CStoragePasswordDlg::Control::Field);
    else if (CStoragePasswordChangeDlg* change = GetStoragePasswordChangeDlg(); change && change->IsVisible())
        edit = &change->Get<CGUIEdit>(CStoragePasswordChangeDlg::Control::First);
    else if (CBGExchangeDlg* exchange = withExchange ? GetBGExchangeDlg() : nullptr; exchange && exchange->IsVisible())
        edit = &exchange->Get<CGUIEdit>(CBGExchangeDlg::Control::Amount);
    else
        shown = false;
    // The manager's focus may already be the edit with its focus state cleared: set the state as well.
    if (edit)
    {
        edit->SetFocus();
        edit->SetFocusState(true);
    }
    return shown;
}

bool CGameScene::AnyWindowShown(GameSceneWindow::Trait trait) const
{
    const auto windows = GetSlotWindows();
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if ((GameSceneWindow::kLines[slot].traits & trait) && windows[slot] && windows[slot]->IsVisible())
            return true;
    return false;
}

std::array<CGUIWindow*, GameSceneWindow::kEscCount> CGameScene::GetEscWindows() const
{
    const auto windows = GetSlotWindows();
    std::array<CGUIWindow*, GameSceneWindow::kEscCount> inOrder{};
    // kEscOrder holds slot numbers, so a closing order of 7, 2 gives the windows of slots 7 and 2.
    // Empty slots stay as nulls to keep each position tied to its place in that order.
    std::ranges::transform(GameSceneWindow::kEscOrder, inOrder.begin(), [&](size_t slot) { return windows[slot]; });
    return inOrder;
}

std::vector<CGUIWindow*> CGameScene::GetWindowsWith(GameSceneWindow::Trait trait) const
{
    const auto windows = GetSlotWindows();
    std::vector<CGUIWindow*> with;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if (windows[slot] && (GameSceneWindow::kLines[slot].traits & trait))
            with.push_back(windows[slot]);
    return with;
}

CGUIWindow* CGameScene::GetWindowOfKey(uint8_t key) const
{
    // Key 0 marks a table line without a key; without this test, asking for 0 would answer the
    // first such window.
    if (key == 0)
        return nullptr;
    const auto windows = GetSlotWindows();
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if (GameSceneWindow::kLines[slot].KeyOf() == key)
            return windows[slot];
    return nullptr;
}

std::vector<uint8_t> CGameScene::GetWindowKeys()
{
    std::vector<uint8_t> keys;
    for (const GameSceneWindow::Line& line : GameSceneWindow::kLines)
        if (line.KeyOf() != 0)
            keys.push_back(line.KeyOf());
    return keys;
}

std::array<CGUIWindow*, CGameScene::kSlotCount> CGameScene::GetSlotWindows() const
{
    std::array<CGUIWindow*, kSlotCount> windows{};
    size_t i = 0;
    std::apply(
        [&](const auto&... slot) {
            (
                [&](const auto& one) {
                    // The tuple ends in a nullptr_t that only closes the macro's list, and it is
                    // skipped here. The fold runs from left to right, so i counts exactly the
                    // table's lines and windows[i] belongs to kLines[i].
                    if constexpr (!std::is_same_v<std::decay_t<decltype(one)>, std::nullptr_t>)
                        windows[i++] = one.GetWindow();
                }(slot),
                ...);
        },
        m_slots);
    return windows;
}

int CGameScene::SetRenderStates(IDirect3DDevice8* /*device*/)
{
    return 0;
}

int CGameScene::Release()
{
    return 0;
}

int CGameScene::MsgProc(int32_t /*message*/, int32_t /*first*/, int32_t /*second*/, int32_t /*third*/)
{
    return 0;
}

int CGameScene::Destroy()
{
    // Clear drops the typed pointer before it deletes the window, so code that runs in a window's
    // destructor and asks the scene for that window gets null. A second call finds empty slots and
    // does nothing, which lets the destructor call this after an earlier Destroy.
    std::apply(
        [](auto&... slot) {
            (
                [](auto& one) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(one)>, std::nullptr_t>)
                        one.Clear();
                }(slot),
                ...);
        },
        m_slots);
    return 0;
}

int CGameScene::Enter()
{
    for (CGUIWindow* window : GetWindowsWith(GameSceneWindow::AtEntry))
        window->Show(true);

    // Those that the player left hidden are hidden again.
    const auto windows = GetSlotWindows();
    // A window is hidden only if it has a bit, that bit is missing from the mask and its line
    // lacks EveryEntry. With a mask of 3, a window of bit 4 is hidden (3 & 4 is 0) and one of bit
    // 2 stays.
    for (size_t slot = 0; slot < kSlotCount; ++slot)
    {
        const GameSceneWindow::Line& line = GameSceneWindow::kLines[slot];
        const int bit = line.KeptBit();
        if (windows[slot] && bit != 0 && !(line.traits & GameSceneWindow::EveryEntry) && !(m_layout.visibleMask & bit))
            windows[slot]->Show(false);
    }
    return 0;
}

int CGameScene::Leave()
{
    ShowWindows(false);
    return 0;
}

void CGameScene::ShowWindows(bool show)
{
    const auto windows = GetSlotWindows();
    if (!show)
    {
        // All states are noted before the first window is hidden, so a window that closes another
        // along with itself cannot spoil the record. Each hide overwrites the record: hiding twice
        // in a row, with nothing shown between, leaves nothing to reopen.
        for (size_t i = 0; i < kSlotCount; ++i)
            if (windows[i])
                m_rememberedVisible[i] = windows[i]->IsVisible();
        for (CGUIWindow* window : windows)
            if (window)
                window->Show(false);
        return;
    }
    // A window that belongs to an NPC's conversation, such as the storage, stays closed once the interface comes back.
    for (size_t i = 0; i < kSlotCount; ++i)
        if (windows[i] && m_rememberedVisible[i] && !(GameSceneWindow::kLines[i].traits & GameSceneWindow::NotReopened))
            windows[i]->Show(true);
}

int CGameScene::SetOpenWindowFlag(int bits, bool on)
{
    if (on)
    {
        m_layout.visibleMask |= bits;
        return 0;
    }
    m_layout.visibleMask &= ~bits;
    return m_layout.visibleMask;
}

int CGameScene::GetLetterboxOffset()
{
    return g_letterboxOffset;
}

void CGameScene::LoadWindowPositions()
{
    // The stored names come as string views, which need not end in a zero, so each is copied into
    // a string before the registry call. The letterbox is built last because its size comes from
    // the layout just read.
    const CRegistryKey key = CreateClientKey();
    // Without a stored size the windows stand where they belong on the screen that the client made.
    m_layout = ReadGameSceneLayout([&](std::string_view name) { return key.ReadDword(std::string(name).c_str()); },
                                   ShownScreen());
    BuildLetterbox();
}

void CGameScene::FitHeadUpWindows()
{
    const LayoutScreen screen = ShownScreen();
    CMiniMapDlg* miniMap = GetMiniMapDlg();
    // Order matters: the windows are first brought onto the screen, then the mini map may shrink,
    // and only then are the war times measured against the map's final box.
    for (CGUIWindow* window : GetWindowsWith(GameSceneWindow::AtEntry))
    {
        const GameSceneLayout::Point at = KeepOnScreen(BoxOf(*window), screen);
        window->SetPosition(at.x, at.y);
    }
    MakeRoomForInventory();
    // Its default place, which an earlier session may have kept or a narrower screen pushed it onto, lies over the
    // mini map's foot; a place that the player chose is kept, as the other windows keep theirs.
    m_siegeTimePlace.reset();
    const CGUIWindow* siegeTime = GetWindow<CSiegeTimeDlg>();
    if (siegeTime && miniMap && BoxOf(*siegeTime).at == DefaultSiegeTimePlace(screen.width))
        PlaceSiegeTime();
}

void CGameScene::PlaceSiegeTime()
{
    CGUIWindow* siegeTime = GetWindow<CSiegeTimeDlg>();
    const CGUIWindow* miniMap = GetWindow<CMiniMapDlg>();
    if (!siegeTime || !miniMap)
        return;
    const LayoutScreen screen = ShownScreen();
    // Starts from the default place and not from where the window stands, so repeated calls do not
    // drift, and the window moves back up once the map is smaller. The result is recorded so that
    // OpenClearOfMiniMap can tell this place from one the player chose.
    LayoutBox box = BoxOf(*siegeTime);
    box.at = DefaultSiegeTimePlace(screen.width);
    const GameSceneLayout::Point at = ClearOfMiniMap(box, BoxOf(*miniMap), screen);
    siegeTime->SetPosition(at.x, at.y);
    m_siegeTimePlace = GUIPoint{at.x, at.y};
}

void CGameScene::OpenClearOfMiniMap(const CGUIWindow& window)
{
    const auto ownPlace = [&](const std::optional<GUIPoint>& place) {
        return place && place->x == window.GetX() && place->y == window.GetY();
    };
    if (&window == GetWindow<CInvenSkillDlg>() && ownPlace(m_inventoryPlace))
    {
        const CMiniMapDlg* miniMap = GetMiniMapDlg();
        const int sizeBefore = miniMap ? miniMap->GetSizeMode() : 0;
        // PlaceInventory may shrink the map. If it goes from size 2 to 0, {2, 0} is kept; while
        // such a record waits, a further opening does not replace it, so the player's own size is
        // not lost.
        PlaceInventory();
        // Only while the inventory is open: the size is the player's choice.
        if (miniMap && miniMap->GetSizeMode() != sizeBefore && !m_miniMapGivenWay)
            m_miniMapGivenWay = MiniMapGivenWay{sizeBefore, miniMap->GetSizeMode()};
    }
    else if (&window == GetWindow<CSiegeTimeDlg>() && ownPlace(m_siegeTimePlace))
        PlaceSiegeTime();
}

void CGameScene::GiveBackMiniMapSize()
{
    // The record is taken out whether or not it is used, so it serves one closing only. With {2,
    // 0}, a map still at 0 returns to 2, while one that the player has since set to 1 stays at 1.
    const std::optional<MiniMapGivenWay> givenWay = std::exchange(m_miniMapGivenWay, std::nullopt);
    CMiniMapDlg* miniMap = GetMiniMapDlg();
    if (givenWay && miniMap && miniMap->GetSizeMode() == givenWay->givenSize)
        miniMap->SetSizeMode(givenWay->playerSize);
}

void CGameScene::MakeRoomForInventory()
{
    const LayoutScreen screen = ShownScreen();
    CMiniMapDlg* miniMap = GetMiniMapDlg();
    // Map and inventory fit one above the other when their heights add up to the screen's height
    // or less; the map then keeps its size. It also keeps it when it does not cover the
    // inventory's opening place.
    if (!miniMap || miniMap->GetHeight() + CInvenSkillDlg::kHeight <= screen.height)
        return;
    const GUIPoint at = CInvenSkillDlg::OpeningPlace(screen.width, screen.height);
    if (BoxOf(*miniMap).Overlaps({{at.x, at.y}, CInvenSkillDlg::kWidth, CInvenSkillDlg::kHeight}))
        miniMap->SetSizeMode(0);
}

void CGameScene::PlaceInventory()
{
    CInvenSkillDlg* inventory = GetInvenSkillDlg();
    const CGUIWindow* miniMap = GetWindow<CMiniMapDlg>();
    if (!inventory || !miniMap)
        return;
    // A map that the player made larger before returning to the character select or since the inventory last
    // opened too.
    MakeRoomForInventory();
    const LayoutScreen screen = ShownScreen();
    const GUIPoint opening = CInvenSkillDlg::OpeningPlace(screen.width, screen.height);
    const LayoutBox box = {{opening.x, opening.y}, inventory->GetWidth(), CInvenSkillDlg::kHeight};
    const GameSceneLayout::Point at = ClearOfMiniMap(box, BoxOf(*miniMap), screen);
    inventory->SetPosition(at.x, at.y);
    m_inventoryPlace = GUIPoint{at.x, at.y};
}

void CGameScene::BuildLetterbox()
{
    const int width = m_layout.screenWidth;
    const int height = m_layout.barHeight;
    CGUIImage image = CGUIImage::CreateImage(width, height);
    image.Fill(0xFF000000);
    // The alpha climbs by 0x10 a row, from 0x10 in row 0 to 0xF0 in row 14, and the rows below are
    // solid black. A sixteenth soft row would shift 16 out of the 32 bits and come out as 0. The
    // test against height covers bars lower than the soft edge.
    for (int row = 0; row < kSoftRows && row < height; ++row)
        image.FillRect(0, row, width, 1, static_cast<uint32_t>(row + 1) << 28);
    m_topBar = std::make_unique<CGUISprite>();
    m_topBar->Create(image);
    m_bottomBar = std::make_unique<CGUISprite>();
    m_bottomBar->Create(image);
}

void CGameScene::SetAllWindowsVisible(bool visible)
{
    for (CGUIWindow* window : GetWindowsWith(GameSceneWindow::CloseAll))
        window->Show(visible);
}

void CGameScene::DrawOverlays(IDirect3DDevice8* device)
{
    // The list is also the drawing order: where overlays meet, a later window's lies on top.
    for (CGUIWindow* window :
         GetWindows<CMiniMapDlg, CQuickSlotDlg, CGuildDlg, CInvenSkillDlg, CShopDlg, CStallDlg, CItemAttributeDlg>())
        if (window && window->IsVisible())
            window->DrawOverlay(device);
}

int CGameScene::SavedMiniMapSize() const
{
    const CMiniMapDlg* miniMap = GetMiniMapDlg();
    if (!miniMap)
        return m_layout.miniMapType;
    // With {2, 0} recorded and the map still at 0, 2 is saved, so leaving the game with the
    // inventory open does not turn the forced size into the player's choice.
    if (m_miniMapGivenWay && miniMap->GetSizeMode() == m_miniMapGivenWay->givenSize)
        return m_miniMapGivenWay->playerSize;
    return miniMap->GetSizeMode();
}

void CGameScene::SaveWindowPositions() const
{
    // A window that is not built is passed on as none instead of as a false place at 0, 0.
    // Direction, type and extension fall back on the loaded layout in the same case.
    const auto state = [](const CGUIWindow* window) -> std::optional<GameSceneWindowsState::Window> {
        if (!window)
            return std::nullopt;
        return GameSceneWindowsState::Window{{window->GetX(), window->GetY()}, window->IsVisible()};
    };

    GameSceneWindowsState windows{
        .buttonBar = state(GetWindow<CDlgControl>()),
        .quickSlot = state(GetWindow<CQuickSlotDlg>()),
        .status = state(GetWindow<CStatusDlg>()),
        .siegeTime = state(GetWindow<CSiegeTimeDlg>()),
        .miniMap = state(GetWindow<CMiniMapDlg>()),
        .enchant = state(GetWindow<CEnchantDlg>()),
        .chat = state(GetWindow<CChatDlg>()),
        .buttonBarVertical = GetDlgControl() ? GetDlgControl()->IsVertical() != 0 : m_layout.buttonBarVertical,
        .quickSlotVertical = GetQuickSlotDlg() ? GetQuickSlotDlg()->IsVertical() : m_layout.quickSlotVertical,
        .miniMapType = SavedMiniMapSize(),
        .chatType = m_layout.chatType,
        .statusExtension = GetStatusDlg() ? GetStatusDlg()->GetExpansionLevel() : m_layout.statusExtension,
    };
    if (const CChatDlg* chat = GetChatDlg())
        windows.chatType = chat->GetLayoutType();

    const CRegistryKey key = CreateClientKey();
    WriteGameSceneLayout(
        windows, [&](std::string_view name, uint32_t value) { key.WriteDword(std::string(name).c_str(), value); });
}

int CGameScene::Create()
{
    LoadWindowPositions();
    BuildWindows();
    return 0;
}

int CGameScene::Update()
{
    CGameData* data = FindGameData();
    // Set every frame from the summon's id, where -1 means none, and before UpdateForms, so the
    // window's visibility is current when the GUI handles input.
    if (CGUIWindow* summon = GetWindow<CNumberedListDlg>())
        summon->Show(data && data->own.summonId != -1);

    CJoystickMap::Latch();

    bool mouseTaken = false;
    bool inputTaken = false;
    if (CGUIManager* gui = CGUIManager::GetInstance())
    {
        gui->UpdateForms(mouseTaken, inputTaken);
        mouseTaken = mouseTaken || gui->HoldsPointerFromWorld();
    }

    if (!data)
        return 0;
    const uint32_t now = TickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000300 it
    // gives 1024, which is over the limit. After a long stall the timers tick once, not once for
    // each second missed.
    if (now - g_lastSecondTick > kOneSecond)
    {
        g_lastSecondTick = now;
        data->TickEnchantTimers();
    }
    if (CStallDlg* stall = GetStallDlg())
        stall->CheckNameAnswer();
    if (CGameProcess* process = data->GetGameProcess())
    {
        // The process takes pointers to int, so the flags are copied; what it writes back is not
        // read here.
        int mouse = mouseTaken ? 1 : 0;
        int input = inputTaken ? 1 : 0;
        process->Update(&mouse, &input);
    }
    return 0;
}

int CGameScene::Render(IDirect3DDevice8* device)
{
    if (CGameProcess* process = GetGameProcess())
        process->Render(device);
    return 0;
}

int CGameScene::RenderWindows(IDirect3DDevice8* device)
{
    // The order is the layering: window overlays, the process's top pass, the loading picture, and
    // the letterbox above them all.
    DrawOverlays(device);
    CGameData* data = FindGameData();
    if (data)
        if (CGameProcess* process = data->GetGameProcess())
            process->RenderOverlayPass(device);
    if (CLoadingScreen* loading = CLoadingScreen::GetInstance())
        loading->Render(device);
    if (data && m_topBar && m_bottomBar)
        DrawLetterbox(data->display.interfaceHidden, GetTimerTicks(GameTimer::Windows) >= 1);
    return 0;
}

// The bars are drawn on every frame but move only on ticks. With a bar height of 90, the offset
// climbs 0, 4, up to 88 and 92, then settles at 90. On the way back it falls by 4 a tick, and once
// it is 0 or less it is set to 0 and nothing is drawn.
void CGameScene::DrawLetterbox(bool interfaceHidden, bool ticked)
{
    const int barHeight = m_layout.barHeight;
    if (interfaceHidden)
    {
        if (ticked)
            g_letterboxOffset = g_letterboxOffset < barHeight ? g_letterboxOffset + kLetterboxStep : barHeight;
    }
    else
    {
        if (g_letterboxOffset <= 0)
        {
            g_letterboxOffset = 0;
            return;
        }
        if (ticked)
            g_letterboxOffset -= kLetterboxStep;
    }
    // The soft rows of both bars face the middle of the screen.
    const int width = m_layout.screenWidth;
    // The bottom edge stays fixed and the upper edge rises: with the bar's top at 510 and a height
    // of 90, an offset of 20 draws from 580 to 600.
    const int bottom = m_layout.bottomBarTop + barHeight;
    m_topBar->DrawClipped(0, 0, width, g_letterboxOffset, true);
    m_bottomBar->DrawClipped(0, bottom - g_letterboxOffset, width, bottom, false);
}

CGameScene* GetGameScene()
{
    // Tested first because GetSceneMgr is only to be asked once a manager exists. The cast answers
    // null both for a missing scene and for one of another class.
    if (!HasSceneMgr())
        return nullptr;
    // Scene 4 is always the in-game scene; a test may install a manager without one.
    return dynamic_cast<CGameScene*>(GetSceneMgr().FindScene(CGameScene::kSceneId));
}
