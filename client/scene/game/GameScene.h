#pragma once

#include "client/gui/core/GUITypes.h"
#include "client/scene/game/GameSceneLayout.h"
#include "client/scene/game/GameSceneWindows.h"
#include "client/scene/Scene.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class CGUISprite;
class CGUIWindow;

/// One window of the scene: owned as a window, handed out as its own class. Empty until its window is built.
template <class Window>
class TGameSceneSlot
{
public:
    Window* Get() const { return m_window; }
    CGUIWindow* GetWindow() const { return m_owner.get(); }
    /// Needs the window's class to be complete where it is called.
    void Reset(std::unique_ptr<Window> window)
    {
        m_window = window.get();
        m_owner = std::move(window);
    }
    void Clear()
    {
        m_window = nullptr;
        m_owner.reset();
    }

private:
    std::unique_ptr<CGUIWindow> m_owner;
    Window* m_window = nullptr;
};

/// The scene of the world (scene 4). It owns every in-game window in a slot of its own, builds them together, shows
/// and hides them as a group, keeps the head-up windows' places in the registry, runs the windows' and the game
/// process's frame, and draws what lies above the windows: their overlays, the game process's top pass, the zone
/// loading picture and the letterbox of the interface-hidden mode.
///
/// Any slot may be empty, because its window is not built or failed to build: every caller tests the pointer.
class CGameScene : public CScene
{
public:
    static constexpr int kSceneId = 4;
    static constexpr size_t kSlotCount = GameSceneWindow::kSlotCount;

    CGameScene();
    ~CGameScene() override;

    int SetRenderStates(IDirect3DDevice8* device) override;
    int Render(IDirect3DDevice8* device) override;
    int RenderWindows(IDirect3DDevice8* device) override;
    int Update() override;
    /// Reads the layout and builds every window; the game state calls it once, when it first makes the game process.
    int Create() override;
    /// Deletes every window, in slot order.
    int Destroy() override;
    int Release() override;
    int MsgProc(int32_t message, int32_t first, int32_t second, int32_t third) override;
    /// Shows the head-up windows, then hides those the player had closed; the status bar always stays.
    int Enter() override;
    int Leave() override;
    /// The first visible window with an input field of its own takes the keyboard, or the chat line gives it up.
    void RestoreInputFocus() override;

    /// Rebuilds the inventory and ranking windows for the character that the server accepted; answers the ranking
    /// window, or null when none could be built.
    CRankingDlg* CreateInventoryWindows();

    /// false remembers which windows are open and hides all; true reopens those, except the `NotReopened` ones.
    void ShowWindows(bool show);
    /// Shows or hides every window of the close-all set that exists, in slot order.
    void SetAllWindowsVisible(bool visible);
    /// Gives the keyboard to the input line of the first shown window that types text of its own: the stall, the camp
    /// shop, the two storage password windows and, when asked, the battle-ground exchange. False when none is shown.
    bool FocusWindowInput(bool withExchange);
    /// True while a window of the trait is shown.
    bool AnyWindowShown(GameSceneWindow::Trait trait) const;
    /// True while one of the windows that need the cursor in keyboard control is shown.
    bool AnyCursorWindowShown() const { return AnyWindowShown(GameSceneWindow::FreesCursor); }
    /// The windows that Esc closes, in the order in which it closes them; null for an empty slot.
    std::array<CGUIWindow*, GameSceneWindow::kEscCount> GetEscWindows() const;
    /// Sets or clears bits of the open-window mask; answers the new mask when clearing, 0 when setting.
    int SetOpenWindowFlag(int bits, bool on);
    int GetOpenWindowMask() const { return m_layout.visibleMask; }

    void LoadWindowPositions();
    void SaveWindowPositions() const;
    const GameSceneLayout& GetLayout() const { return m_layout; }

    /// The current letterbox offset, 0 when the bars are out of sight.
    static int GetLetterboxOffset();

    /// A slot's window as its own class; null for an empty slot. Each line's `GetNameDlg()` is the same.
    template <class Window>
    Window* Get() const
    {
        return std::get<TGameSceneSlot<Window>>(m_slots).Get();
    }
    /// Puts a window into its slot, deleting the one that was there.
    template <class Window>
    void Put(std::unique_ptr<Window> window)
    {
        std::get<TGameSceneSlot<Window>>(m_slots).Reset(std::move(window));
    }

#define GAME_SCENE_ACCESSOR(name, build, esc, traits)                                                                  \
    C##name* Get##name() const                                                                                         \
    {                                                                                                                  \
        return Get<C##name>();                                                                                         \
    }
    GAME_SCENE_WINDOWS(GAME_SCENE_ACCESSOR)
#undef GAME_SCENE_ACCESSOR

    /// A slot's window as a window, for callers that do not need its class; null for an empty slot.
    template <class Window>
    CGUIWindow* GetWindow() const
    {
        return std::get<TGameSceneSlot<Window>>(m_slots).GetWindow();
    }
    template <class... Window>
    std::array<CGUIWindow*, sizeof...(Window)> GetWindows() const
    {
        return {GetWindow<Window>()...};
    }

    /// Every slot's window in slot order, null for an empty slot.
    std::array<CGUIWindow*, kSlotCount> GetSlotWindows() const;
    /// The windows made whose lines have that trait, in slot order.
    std::vector<CGUIWindow*> GetWindowsWith(GameSceneWindow::Trait trait) const;
    /// The window that the table gives this key (`GameSceneWindow::Key`); null for none, or while it is not made.
    CGUIWindow* GetWindowOfKey(uint8_t key) const;
    /// The keys that the table gives its windows, in slot order.
    static std::vector<uint8_t> GetWindowKeys();
    /// The inventory and the war times open where the mini map stands: either, each time it opens at the place that
    /// the client gave it, opens clear of the map as the map now is, as at the world's entry; one that the player
    /// moved elsewhere keeps the player's place.
    void OpenClearOfMiniMap(const CGUIWindow& window);
    /// A mini map that gave way to the inventory when it opened takes back the size that the player had given it,
    /// unless the player has sized it anew since.
    void GiveBackMiniMapSize();

private:
    void InstallMessageBoxHooks();
    /// Makes the windows of the table's build steps in their order.
    void BuildWindows();
    /// One build step: makes the window, unless the table keeps one already made, and hides it when the table says
    /// so. A window that Create does not make (step 0) is left alone, and its class need not be complete.
    template <class Window, int step, uint32_t traits>
    void Build();
    /// Puts back on the screen every head-up window that a stored place or another screen's default left partly off
    /// it, and the war times below the mini map.
    void FitHeadUpWindows();
    /// On a screen too low for the mini map above the inventory, a map where the inventory opens goes to its small
    /// size, whether its size is the default one, one that an earlier session kept or one the player chose before
    /// returning to the character select: the inventory then opens below it.
    void MakeRoomForInventory();
    /// The inventory opens below the mini map where the screen has room for it there.
    void PlaceInventory();
    /// The war times, at their default place, stand below the mini map.
    void PlaceSiegeTime();
    /// The mini map's size as the player chose it, which one that gave way to the open inventory keeps.
    int SavedMiniMapSize() const;
    void BuildLetterbox();
    void DrawOverlays(IDirect3DDevice8* device);
    void DrawLetterbox(bool interfaceHidden, bool ticked);

#define GAME_SCENE_SLOT_TYPE(name, build, esc, traits) TGameSceneSlot<C##name>,
    using Slots = std::tuple<GAME_SCENE_WINDOWS(GAME_SCENE_SLOT_TYPE) std::nullptr_t>;
#undef GAME_SCENE_SLOT_TYPE
    static_assert(std::tuple_size_v<Slots> == kSlotCount + 1, "one slot for each line of the window table");

    GameSceneLayout m_layout;
    Slots m_slots;
    std::unique_ptr<CGUISprite> m_topBar;
    std::unique_ptr<CGUISprite> m_bottomBar;
    std::array<bool, kSlotCount> m_rememberedVisible{};
    /// Where the client last put the inventory and the war times; none for a place that the player chose.
    std::optional<GUIPoint> m_inventoryPlace;
    std::optional<GUIPoint> m_siegeTimePlace;
    /// The mini map's size before it gave way to the open inventory, and the size that it gave way to.
    struct MiniMapGivenWay
    {
        int playerSize;
        int givenSize;
    };
    std::optional<MiniMapGivenWay> m_miniMapGivenWay;
};

/// The in-game scene through the scene manager, or null while there is none.
CGameScene* GetGameScene();
