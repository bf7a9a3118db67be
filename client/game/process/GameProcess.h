#pragma once

// The world's controller: the per-frame order of the world, its overlays and the state of its clicks and questions.

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/creature/DamageNumber.h"
#include "client/game/process/OverlayLayout.h"
#include "client/game/process/OverlayPainter.h"
#include "client/game/process/PickRules.h"
#include "client/gui/core/GUITypes.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CEffectScript;
class CGUIListView;
class CGUITooltipBox;
class CHudElement;
class CSlotItem;
class TAVCreature;
struct CNPCInfo;
struct CharData;
struct CharacterOverlay;

/// Where a creature's overlays hang on the screen: the point of the place above its feet from which its name, bar and
/// boards are drawn, and the screen point of its middle.
struct OverlayAnchor
{
    int x = 0;
    int y = 0;
    CVector3 screen{};
};
/// Nothing while the creature's middle or that place lies outside the view's depth.
std::optional<OverlayAnchor> OverlayAnchorOf(TAVCreature& creature);
/// Where the creature's name, bar and boards are drawn from: its label point, moved as the frame's layout last moved
/// it, sideways to keep its plate on the screen and off the windows along the top, and up clear of nearer creatures'
/// labels.
GUIPoint PlacedLabelPoint(const TAVCreature& creature, const OverlayAnchor& anchor);
/// The rectangle by which the player points at the creature's name or board, around its placed label point. The
/// drawing and the pointer both place it through here, so that a click on what is drawn finds the creature. Nothing
/// for a creature without a plate, or whose label point is out of the view.
std::optional<NameplateRect> PlacedNameplateOf(TAVCreature& creature, const CharData& record);
/// The screen rectangle that the creature's figure stands in: the upright box of its model's reach, seen by the view.
/// Nothing without a model, or when part of the box lies behind the eye.
std::optional<GUIRect> FigureBoxOf(TAVCreature& creature);

/// One row of the character popup menu.
struct PopupMenuEntry
{
    static constexpr uint32_t kNormalColour = 0xFFFFFFFF;
    static constexpr uint32_t kGreyedColour = 0xFF808080;
    static constexpr uint32_t kQuestColour = 0xFF00FF00;

    int32_t command = 0;
    std::string text; ///< Code page 949, at most 259 bytes.
    int32_t param = 0;
    uint32_t colour = kNormalColour;
    int16_t value2 = 0;
};

/// The character popup menu; one at a time.
struct PopupMenuState
{
    int32_t placement = 0; ///< 0 next to the target every frame, 1 at the mouse.
    int32_t hovered = -1;
    std::vector<PopupMenuEntry> entries;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 15;
    int32_t open = 0;
    int32_t target = 0;      ///< Kept after the menu closes.
    int32_t siegeClick = -1; ///< A siege weapon that a click remembered.
    int32_t kind = 0;
};

/// What the world's picking found; -1 for none.
struct WorldTargets
{
    int32_t hover = -1;
    int32_t skill = -1;
    int32_t attack = -1;
    bool nameplateHovered = false;
    /// The creature whose name plate the left button last went down on.
    int32_t nameplatePressed = -1;
    /// The creature, by its figure or its plate, that the left button last went down on in the world; -1 elsewhere.
    int32_t leftPressed = -1;
    int32_t fieldItemCandidate = -1; ///< The ground item that E would pick up.
    /// The locked attack target of the automatic attack, released when a hand weapon comes off.
    bool attackLocked = false;
    int32_t lockedTarget = -1;
    uint32_t selectedSiegeWeapon = 0;
};

/// A question that another player's invitation asks. The answer word is the message box's: 10 accepted, 20 declined,
/// 1 closed.
struct InvitationQuestion
{
    int32_t answer = 0;
    uint32_t other = 0;
    int32_t kind = 0;
};

/// The yes/no questions that the world asks.
struct WorldQuestions
{
    InvitationQuestion exchange;
    InvitationQuestion duel;
    InvitationQuestion secondDuel;
    InvitationQuestion party;
    int32_t guild = 0;
    /// Accepted with bit 2 and declined with the mask 0x5, as siege question 1.
    std::array<int32_t, 8> castleObject{};
    int32_t castleObjectParameter = 0; ///< Before the fourth castle-object question.
    /// Asked before the camp kit is set up; its subject is the game data's first use-item.
    int32_t useItem = 0;
    int32_t spare = 0;
    int32_t camp = 0;
    std::array<int32_t, 3> siege{};
    /// The creature that the castle-object, siege, spare and camp questions were asked about.
    uint32_t object = 0;
};

/// The weapon-set and mount keys wait for an action motion to end.
struct WeaponSwapState
{
    bool mountTogglePending = false;
    bool swapPending = false;
    bool swapReady = true;
    float cooldown = 0; ///< Seconds; 3 after a switch.
};

/// The charge gauge of a skill being charged.
struct ChargeGauge
{
    int32_t x = 0;
    int32_t y = 0;
    std::unique_ptr<CSpriteRecord> frame;
    std::array<std::unique_ptr<CSpriteRecord>, 5> fills;
};

/// The textures and sprites that the game process makes once.
struct OverlayArt
{
    static constexpr size_t kRankingIconCount = 30;

    CTexture nameplate; ///< "namebox.dds"
    CTexture popup;     ///< "msgbox.dds"
    CTexture slot;      ///< "slot.dds"
    CTexture crosshair; ///< "clw.dds"
    CTexture ranking;   ///< "RankingIcon.dds"
    CTexture star;      ///< "Star01.DDS"
    CTexture mercenary; ///< "mercenary.DDS"
    CSpriteRecord nameplateBar;
    std::array<CSpriteRecord, kRankingIconCount> rankingIcons{};
    CSpriteRecord starSprite;
    CSpriteRecord mercenarySprite;
};

/// The world's controller. The game state makes it when the player reaches the character list or confirms a nation,
/// and deletes it on the way back to the login or another account; message boxes are closed first, since questions
/// point into it. Before the first entry into the world the character-select scene drives it; afterwards the in-game
/// scene calls `Update` and `Render` every frame. Main thread only.
class CGameProcess
{
public:
    /// Loads the overlay textures from the interface folder; a missing file leaves an empty texture.
    CGameProcess();
    /// Removes the quest markers it placed from the scene layer.
    virtual ~CGameProcess();
    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    /// The world textures, the HUD elements and the quest markers of the last entry.
    void ClearWorldObjects();

    // The frame.

    /// After the windows have run, with what they took of the mouse and the keyboard; the world may take more.
    void Update(int* mouseTaken, int* inputTaken);
    void UpdateHoldState(float milliseconds);
    void UpdateCamera(float milliseconds);
    void Render(IDirect3DDevice8* device);
    /// Only while the entry step is that of the world.
    void RenderOverlays(IDirect3DDevice8* device);
    /// Above the in-game windows: the crosshair, the item at the cursor and the hint text.
    void RenderOverlayPass(IDirect3DDevice8* device);
    void RenderCharSelectWorld(IDirect3DDevice8* device);
    void RenderCharacterOverlays(IDirect3DDevice8* device);
    // The overlay of each kind of creature: players and friends, foes, castle and camp objects, NPCs.
    void DrawPlayerOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay);
    void DrawHostileOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay);
    void DrawObjectOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay);
    void DrawNPCOverlay(IDirect3DDevice8* device, CharacterOverlay& overlay);
    void DrawDamageNumbers(IDirect3DDevice8* device, TAVCreature& creature, const CharacterOverlay& overlay,
                           bool hostile);
    void DrawNameLabel(IDirect3DDevice8* device, TAVCreature& creature, int x, int y);
    void DrawNPCLabel(IDirect3DDevice8* device, TAVCreature& creature, int x, int y, uint32_t colour);
    /// Nothing for a maximum of 0; more hit points than the maximum fill the bar.
    void DrawHPBar(IDirect3DDevice8* device, const CharData& record, int x, int y, uint32_t fill, uint32_t back);
    void DrawStallBoard(IDirect3DDevice8* device, TAVCreature& creature, const std::string& text, int x, int y);
    void DrawObjectBoard(IDirect3DDevice8* device, TAVCreature& creature, const std::string& text, int x, int y);
    void RenderStatuePanel(IDirect3DDevice8* device);
    void UpdateHoverLight();
    void UpdateTargetMarkers();
    /// 0 neutral, 1 hostile, 2 friendly.
    void DrawCrosshair(IDirect3DDevice8* device, int state);
    void UpdateCrosshair(IDirect3DDevice8* device);
    /// The hint of the control under the pointer, as the GUI manager was told it, in a box beside the pointer.
    void RenderGuiHint(IDirect3DDevice8* device);

    // Entering the world and the character select.

    /// False when the zone cannot be entered; the caller stays where it is.
    bool EnterWorld();
    /// The character-select world and the five slot figures; 0 when a placeholder's character data is missing.
    int LoadCharSelectWorld();
    /// The character-select world's frame and the dialog work of the character-select step.
    void UpdateCharSelect();

    // Input passes.

    void HandleHotkeys();
    void HandleInterfaceKeys();
    void HandleMacroKeys();
    void HandleWhisperReplyKey();
    void HandleCursorReleaseKey();
    void HandleWorldInputKey();
    void HandleMiniMapZoomKeys();
    void UpdatePopup(int* mouseTaken, int* inputTaken);

    // The character popup menu.

    /// True when the menu opened. Nothing changes while the storage, item attribute, shop, stall or castle jewel window
    /// is open; a target that the relation refuses closes the menu.
    bool BuildPopupMenu(int32_t kind, int32_t target, int32_t placement);
    /// The entries of the NPC's script that the player may see, and the quest entries; false, with the menu closed,
    /// when none is left.
    bool BuildNPCPopupMenu(const CNPCInfo* npc, int32_t target);
    /// Greys the first entry with `command` and gives it `newCommand`; nothing without such an entry.
    void GreyPopupEntry(int32_t command, int32_t newCommand);
    /// Beside the target, or at the mouse; closes the menu when the target is gone or behind the camera.
    void PlacePopupMenu();
    void RenderPopupMenu(IDirect3DDevice8* device);
    /// The menu is open with no message box in front, and its frame, where it was last drawn, covers that point of the
    /// screen: there the menu takes the mouse from the windows beneath it.
    bool PopupMenuTakesPointerAt(int x, int y) const;
    /// The screen rectangle of the menu, edges included.
    GUIRect PopupMenuRect() const;
    /// Once a frame while the menu is open: finds the entry under the mouse and runs it on a release. 1 when this call
    /// closed the menu.
    int ExecutePopupCommand();
    void HideAllWindows();
    /// Closes the popup menu and clears the selected target and the open message boxes.
    void CancelPopup();
    void HandleWorldClick(int* mouseTaken, int* inputTaken);
    bool PickNameplate();
    /// A left release or the use key on a creature, picked by its model or by its name label; true when the click was
    /// taken.
    bool OnClickCharacter(int32_t creature, bool pickedByLabel);
    /// The menu of an NPC or a structure monster within reach; true when it opened.
    bool OpenNPCMenu(int32_t creature);
    /// The menu of the townsman that the character control ran to after a click from farther than his reach, now that
    /// the character is near him; nothing while the left button is down or goes up, whose click answers for itself.
    void OpenMenuOnArrival(int32_t creature);

    // Skills and questions.

    void UseSelectedSkill();
    void UpdateReadyEffects(std::string_view readyEffect);
    void UpdateCooldowns();
    void UpdateSpecialSlotCooldown();
    /// The end of both cooldown steps: the item groups' timers, the picked item and the weapon-swap pause.
    void UpdateSharedTimers();
    void HandleMessageBoxAnswers(int* mouseTaken, int* inputTaken);
    void UpdateNearbyWorld();
    void DrawChargeGauge(IDirect3DDevice8* device);
    /// Centres the gauge on the GUI's screen, on the cells of "mmap01.dds"; the sprites are made once and kept.
    void PlaceChargeGauge(const CTexture* sheet);

    // What the handlers ask of the world.

    /// A player who boards takes the vehicle's identifier and control; only when both creatures exist.
    void OnBoardVehicle(uint16_t kind, uint32_t rider, uint32_t vehicle);
    /// Control goes back only when the rider is the player who boarded.
    void OnLeaveVehicle(uint32_t rider, uint32_t vehicle);
    /// The owner's stall window; another character's beside the inventory. An empty name asks for one.
    void OpenStall(uint32_t owner, std::string_view name);
    /// An item of the partner's exchange offer; items of other containers are ignored.
    void PlaceExchangeItem(CSlotItem& item);
    /// The own character's status effects switch screen effects by their slot (0 the after-image, 4 the negative);
    /// a switch whose lock is set stays as it is.
    void SetSlotValue(int32_t slot, int32_t value);

    // Service openers of the popup commands.

    void OpenShop(uint32_t npc, uint8_t shop, uint16_t kind);
    void OpenItemSlotWindow();
    void OpenStorage();
    void OpenAttributeWindow(uint8_t mode);
    void OfferQuest(uint32_t npc, uint32_t quest);
    void OpenItemAttributeService(uint32_t npc);
    void OpenEnhanceService(uint32_t npc);
    void OpenClassChange(uint32_t npc);
    /// Sends the party question's answer, once there is one, to the inviter it was asked for. True when it was sent.
    bool SendPartyAnswer();

    PopupMenuState popup;
    WorldTargets targets;
    WorldQuestions questions;
    WeaponSwapState weaponSwap;
    ChargeGauge gauge;
    OverlayArt art;
    /// Loaded by EnterWorld, in load order: "stone", "main_shortcut", "mmap01", "bsmith01", "mmap02", "LifeExt".
    std::vector<std::unique_ptr<CTexture>> worldTextures;
    /// Element 0, the war-statue panel, is the only one used.
    std::vector<std::unique_ptr<CHudElement>> hudElements;
    /// Draws the GUI hint; made when the first one shows.
    std::unique_ptr<CGUITooltipBox> hintBox;
    /// Creature to the scene layer's instance placed over it.
    std::map<uint32_t, int32_t> questOfferMarkers;
    std::map<uint32_t, int32_t> questTalkMarkers;
    CEffectScript* castingEffect = nullptr;
    bool hold = false; ///< While set the frame runs UpdateHoldState.
    /// Where the script NPCs were last placed around the player; its height stays 0.
    CVector3 npcAnchor{};
    /// Where an own castle structure or siege weapon looks from when it aims; the origin until a siege view sets it.
    CVector3 siegeViewPoint{};
    bool skillMessageShown = false;
    bool autoSkillUsed = false;
    uint32_t exchangePartner = 0;

private:
    /// The creatures' ids as the passes of each frame find them, which may remove creatures as they go; kept from
    /// frame to frame so that the lists keep their memory.
    std::vector<uint32_t> m_nearbyIds;
    std::vector<uint32_t> m_nameplateIds;
    std::vector<uint32_t> m_overlayIds;
    /// The creatures whose overlays this frame draws, in the order drawn, and their layout's working room.
    struct QueuedOverlay
    {
        TAVCreature* creature = nullptr;
        CharData* record = nullptr;
        OverlayAnchor anchor;
        /// Where its figure stands on the screen; nothing when that is not known.
        std::optional<GUIRect> figure;
    };
    std::vector<QueuedOverlay> m_overlayQueue;
    std::vector<OverlayBlock> m_overlayBlocks;
    /// Where the floating numbers of the queued creatures show this frame, by the index of their creature.
    std::vector<std::pair<size_t, GUIRect>> m_numberRects;
    std::vector<size_t> m_overlayOrder;
    std::vector<GUIRect> m_overlayTaken;
    /// Draws the overlays beside the windows and the figures in front of the creature whose overlays are drawn.
    COverlayPainter m_overlayPainter;
    /// Where this frame's floating numbers stand, so that one creature's numbers move aside from another's.
    CDamageNumberPlaces m_numberPlaces;
    /// What the overlay being drawn has covered so far: its plate (names, boards, marks and bar), and its words.
    std::optional<GUIRect> m_overlayRoom;
    std::optional<GUIRect> m_wordsRoom;
    void TakeOverlayRoom(const GUIRect& rect);
    /// The creatures whose overlays show this frame, with their labels where they stood when last placed; `countDown`
    /// runs down their chat balloons, once a frame.
    void QueueCharacterOverlays(const CVector3& ownPosition, bool countDown);
    /// Lays out the queued overlays and draws them, or only places them while the painter measures.
    void DrawQueuedOverlays(IDirect3DDevice8* device, const CharData& ownRecord);

    /// Whether the cursor is pinned this frame, and whether the windows that need it take the mouse.
    void UpdateCursorMode(int* mouseTaken);
    /// Set for a frame in which only Shift, held with the keyboard interface, took the mouse from the world: the
    /// pointer is free and the world strikes at nothing, but a click on a character is still a click on him.
    bool m_shiftFreesPointer = false;
    /// Whether the pointer was pinned in the last frame, and whether it is in this one. A frame's mouse movement turns
    /// the view only when the pointer was pinned before it too: a move made while it was free, also one just before a
    /// press of the middle button or Space, or before the key that changes to the keyboard interface, moved the free
    /// pointer. In the frame that pins it, only the moves made since the middle button went down turn the view.
    bool m_pointerWasPinned = false;
    bool m_pointerPinned = false;
    /// The item held at the cursor is drawn where the mouse points.
    void MoveHeldItemToCursor();

    // The popup menu.
    enum class PopupAnchor
    {
        Placed,
        Gone,
        Behind,
    };
    /// Where the menu's corner goes this frame, without the screen's edges.
    PopupAnchor LocatePopupTarget(POINT& point);
    void StartPopupMenu(int32_t target, int32_t placement);
    /// The width, the place and the cursor.
    void FinishPopupMenu();
    void ClosePopupMenu();
    void BuildPlayerPopupMenu(int32_t target);
    /// False drops the entry.
    bool FilterNPCPopupEntry(const CNPCInfo& npc, PopupMenuEntry& entry) const;
    void AddQuestPopupEntries();
    bool OnClickObject(TAVCreature& object, const CharData& record, bool released, bool pickedByLabel, bool shift,
                       bool usePressed);
    void GreyObjectMenu(TAVCreature& object, const CharData& record);

    // The popup commands.
    void RunPopupCommand(const PopupMenuEntry& entry);
    bool RunPlayerCommand(int32_t command);
    bool RunNPCCommand(const PopupMenuEntry& entry);
    void RunObjectCommand(int32_t command);
    void ApplyAsMercenary(uint32_t target);
    void HireMercenary(uint32_t target);
    void ShowNPCText(uint32_t npc, size_t page);
    void TalkForQuest(uint32_t npc, uint16_t quest);
    void MoveZoneByNPC(uint32_t npc);
    /// The question is bound to the menu's target.
    void AskAboutObject(const std::string& text, uint32_t style, int32_t& answer, bool clear);
    void AskToBuildWeapon(TAVCreature& object, int32_t command);
    bool CheckServiceNPC(uint32_t npc, int32_t command, int levelText);

    // The answers.
    /// True when an invitation's answer took the frame.
    bool HandleInvitationAnswers();
    void HandleUseItemAnswer();
    void HandleObjectAnswers();
    void DropObjectQuestions();

    /// The menu's rows, made once for each set of entries.
    std::unique_ptr<CGUIListView> m_popupView;
    /// The player's own character while the player rides; 0 otherwise.
    uint32_t m_ownRider = 0;
};

/// The ranking icons' cells in "RankingIcon.dds": 12 x 12 at x = 13k, rows y 13, 0 and 26 for icons 0-9, 10-19, 20-29.
SheetRect GetRankingIconRect(size_t icon);
