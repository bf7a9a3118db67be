#pragma once

// The topics of the game state (GameData.h). Each is a plain record that its handlers and windows fill; the comment on
// a field says who writes it where that is not the topic's own operations.

#include "client/gamedata/slot/SlotItem.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "common/base/math/Vector2.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class CEffectScript;

/// Where the client is, for the whole program.
enum class GamePhase : int32_t
{
    None = 0,
    Login = 1,
    NationChoice = 2,
    CharacterSelect = 3,
    World = 4,
    Leaving = 5,          ///< Set together with WM_DESTROY to the main window.
    CharSelectLoaded = 6, ///< Until the first frame of the character-select world has been drawn.
    EnteringWorld = 7,    ///< Until the first frame of the world has been drawn; also after a battle-ground move.
    ChannelChoice = 8,    ///< A channel choice or zone move is awaited.
};

/// The step of a world or character-select entry. It is also the character-select scene's sub-state and the phase of
/// the world's render passes: one integer. The dialogs of the character select use further values of their own.
namespace EntryStep
{
constexpr int32_t kCharSelectWorldLoaded = 3;
constexpr int32_t kScriptsLoaded = 6;
constexpr int32_t kInWorld = 7;
constexpr int32_t kShowChannels = 9;
} // namespace EntryStep

/// What the authentication link learned of the account.
struct AccountState
{
    uint8_t nation = 0; ///< 0 before the account has one; then 1 to 3.
    bool nationChosen = false;
    int32_t nationChoice = 0; ///< As given to CreateGameProcess; also the race of new characters.
    int32_t accountFlag = 0;  ///< Bit 30 of the user-login flag word.
    uint32_t accountFlags = 0;
    int32_t billingMinutes = 0;
    std::optional<std::tm> expiryDate; ///< Local time; set by the user-login reply for a limited account.
    uint32_t billingTimeLimit = 0;
    uint32_t billingTimeCounter = 0;
    int32_t rememberAccount = 0; ///< 1 when "UserID" was read.
    /// The re-entry: 0 from start-up; 1 on the way back from the world to the authentication server; 2 after the chat
    /// window's relog command. While it is not 0 the in-game windows are not built again.
    uint8_t relogin = 0;
    std::array<int32_t, 3> gameServerData{}; ///< From the server-zone replies.
};

/// The character select's data, from the user-login reply on.
struct CharacterSelectState
{
    std::array<CharacterSlotRecord, kCharacterSlotCount> slots{};
    std::array<SlotGuildRecord, kCharacterSlotCount> slotGuilds{};
    /// 0 to 4, or -1; -1 after ClearWorldState.
    int32_t selectedSlot = 0;
    /// See EntryStep.
    int32_t step = 0;
    bool accountDeleteFlag = false;
    bool creating = false;
    bool deleting = false;
    bool handOver = false;                ///< Set by the move to a game server; the select dialog then starts nothing.
    std::array<int32_t, 3> dialogMarks{}; ///< Of the character-create, character-delete and channel dialogs.
    std::array<CVector3, kCharacterSlotCount> slotPositions{};
    std::array<float, kCharacterSlotCount> slotDirections{};
    uint16_t currentHitPoints = 0; ///< The player's, as the return from the world left them.
    int32_t countdownSecond = 0;   ///< The last second that the return countdown announced.
    bool returnFlag = false;       ///< While a return to the character select is under way.
};

/// The player's character beyond its status record.
struct OwnCharacterState
{
    uint16_t refusals = 0; ///< The refusal flags that the server last confirmed (request 83).
    /// The name, sex and class are the status record's.
    int32_t race = 0; ///< 0 or 1.
    uint16_t speed = 0;
    int32_t luck = 0;
    uint16_t mana = 0;
    CVector3 worldPosition{};
    /// The character-login reply's position in world units; the height raised by 2 before scaling, at least 1000.
    CVector3 spawnPosition{};
    /// Of the character-login reply, applied on entering the world: the creature's four follow and stop flags, then
    /// the administrator's mark, which also raises `adminModel`.
    std::array<uint8_t, 5> loginFlags{};
    uint8_t renameState = 0; ///< The byte that the character-login and rename replies carry; kept as it came.
    bool adminModel = false;
    bool weaponSwapRequest = false;
    uint32_t mountSwitchTime = 0; ///< Tick count of the last mount or equipment toggle, 0 for none.
    int32_t summonId = -1;
    bool summonGuard = false;
    bool summonMode = false;
};

/// Who has the input in the world.
struct InputState
{
    bool mouseInterface = true; ///< Mouse control; false in keyboard control.
    int32_t interfaceMark = 0;
    int32_t cursorFree = 0;
    int32_t releasedCursor = 0;
    int32_t worldInput = 0; ///< Continuous running: the player runs on without holding a button.
    int32_t controllable = 1;
    bool initialControl = true; ///< Cleared once, when the player first takes control.
    int32_t modal = 0;
    /// The first is set when a question with OK and Cancel opens while the second is clear.
    std::array<int32_t, 2> inputBlocking{};
    /// Set by the inventory, exchange and stall windows while the cursor is over them with a button event: an item
    /// is being traded there, so the cursor is not pinned meanwhile.
    std::array<int32_t, 3> mouseOver{};
    int32_t quickSlotPage = 0; ///< 0 or 10.
    int32_t targetKey = 0;     ///< 0 right button or joystick, 1 F1, 2 to 10 F2 to F10.
    int32_t attackIssued = 0;
};

/// The cursor's kind while a click on a piece of equipment mends it.
constexpr int32_t kRepairCursor = 5;

/// How the mouse cursor shows.
struct CursorState
{
    int32_t resources = 1; ///< 1: Windows cursors by kind; 0: the system cursor is hidden and the sprite is drawn.
    int32_t shown = 1;
    int32_t kind = 0; ///< 0 normal, or kRepairCursor.
};

/// Milliseconds; 0 is not running. UpdateCountdowns runs them.
struct GameCountdowns
{
    int32_t macro = 0;
    int32_t tip = 0;
    int32_t selection = 0;
    int32_t delayedUse = 0;
    int32_t delayedUseAlt = 0;
    int32_t logout = 0;
    int32_t authorizePanel = 0;
    int32_t authorizePanelValue = 0;
    int32_t quit = 0;
    int32_t billing = 0;
    int32_t respawn = 0;
    int32_t playTime = 0;
    int32_t premium = 0;
    int32_t charSelect = 0;
    /// The last whole second each announcing countdown printed.
    struct Seconds
    {
        int32_t selection = 0;
        int32_t delayedUse = 0;
        int32_t delayedUseAlt = 0;
        int32_t logout = 0;
        int32_t authorizePanel = 0;
        int32_t quit = 0;
        int32_t respawn = 0;
    } seconds;
};

/// The items that the delayed uses will use. They stay in their containers: each is used only while it is still in the
/// inventory.
struct DelayedUse
{
    CSlotRef item;
    CSlotRef altItem;
};

/// Play time, billing and premium minutes.
struct TimedPlayState
{
    int32_t playTimeBase = 0; ///< Minutes before this login; 0 turns the notices off.
    int32_t playTimeLast = 0;
    int64_t playStart = 0; ///< Calendar seconds; the construction time, then each entry into the world.
    int64_t secondStart = 0;
    int32_t premiumMinutes = 0;
    int32_t premiumActive = 0;
    int32_t timedServiceKind = 0; ///< 0 none, 1 or 2.
    int32_t timedServiceMinutes = 0;
};

/// Marks of requests under way: set by whoever sends, cleared by the reply.
struct RequestMarks
{
    int32_t itemSwap = 0;
    int32_t pullDown = 0; ///< The drop to the ground.
    int32_t cashItem = 0;
    int32_t skillCasting = 0;
    int32_t stallOpen = 0;
    int32_t stallRegister = 0;
    int32_t tradeItem = 0;
    int32_t skillCreate = 0;
    int32_t compound = 0;
    int32_t combination = 0;
    int32_t guildSafe = 0;
    bool quickSlotMove = false;
    bool insideStall = false; ///< Inside another player's stall or a camp shop.
    bool ownStallOpen = false;
};

/// The answer words that message boxes write: 10 accepted, 20 declined, 1 closed, 0 none yet. Each sits beside what
/// the question is about.
struct AnswerWords
{
    int32_t classChange = 0;
    uint32_t loginTakeOverTime = 0;
    int32_t loginTakeOver = 0;
    int32_t quitNotice = 0;
    int32_t webSiteNotice = 0;
    int32_t respawn = 0;
    int32_t tradeItem = 0;
    uint32_t tradeItemPartner = 0;
    ItemPosWord tradeItemPos = 0;
    int32_t dropPicked = 0;
    /// The temporary inventory's question when the pack is full, with the count of its first waiting item; accepted,
    /// that item is dropped.
    int32_t dropKept = 0;
    uint8_t dropKeptCount = 0;
    /// The pending authorization request: the answer, the character that asked and the kind it asked (1 or 2). It is
    /// pending while the character is not 0, and cleared on the own death and on respawn.
    int32_t authorizePanel = 0;
    uint32_t authorizePanelSubject = 0;
    uint8_t authorizePanelKind = 0;
    bool IsAuthorizationPending() const { return authorizePanelSubject != 0; }
    void ClearAuthorization()
    {
        authorizePanel = 0;
        authorizePanelSubject = 0;
        authorizePanelKind = 0;
    }
    int32_t castleNoticeDelay = 0;
    uint32_t castleNoticeDelayStart = 0;
    int32_t castleNotice = 0;
    /// The confirmation of joining the war, asked during war time; accepted, it joins through request 209.
    int32_t castleNoticeConfirm = 0;
    /// The two relation questions of the guild relation reply, with the guild and value that their requests name.
    int32_t guildListA = 0;
    std::array<uint32_t, 2> guildListAValues{};
    int32_t guildListB = 0;
    uint32_t guildListBValue = 0;
    int32_t zoneMove = 0;
    int32_t peaceMode = 0;
};

/// Objects that wait for an answer. The three use-item subjects are forgotten whenever every box is removed.
struct PendingSubjects
{
    std::array<CSlotRef, 3> useItem;
    CSlotRef useConfirmItem;
    std::array<uint32_t, 2> useConfirmValues{};
    CSlotRef saleItem;
    uint8_t saleCount = 0;
    CSlotRef renameItem;
    CSlotRef kitItem;
    CSlotRef siegeKitItem;
};

/// The interface's own script effects. Each pointer borrows from the effect manager or the scene layer, which own the
/// effect; it is asked whether the effect is gone before the pointer is used.
struct InterfaceEffects
{
    CEffectScript* classUpgrade = nullptr;
    int32_t fade = 0; ///< Alpha 0 to 255 of the numbers drawn over the class-upgrade effect.
    bool fadeActive = false;
    uint32_t fadeTime = 0;
    int32_t fadeDirection = 0;
    /// The class-change reply keeps the record from before the change; the numbers that rose draw in another line.
    CharacterRecord beforeClassUpgrade{};
    CEffectScript* upgrade = nullptr;
    /// The graft's start effect is the player status's (`itemServices.graftStartEffect`). The enhancement window
    /// notes with it what the graft request will carry.
    uint8_t graftAttribute = 0;
    bool graftNeedsMaterial = false;
    CEffectScript* compound = nullptr;
    CEffectScript* enemyAttackMark = nullptr;
    CEffectScript* enemyMark = nullptr;
    CEffectScript* targetMark = nullptr;
    CEffectScript* playerMark = nullptr;
    CEffectScript* completion = nullptr;
    int32_t completionRequest = 0; ///< Set when a quest ends; the closing box shows the completion effect.
    /// The effect quality for the own attacks and for relations 2, 1 and 0.
    std::array<uint8_t, 4> quality{1, 1, 1, 1};
};

/// The NPC services' state that their windows share with the replies.
struct ItemServices
{
    uint32_t npcId = 0; ///< The NPC being talked to; the upgrade request names it.
    uint32_t enhanceNpcId = 0;
    bool repairBlocked = false;
    uint16_t upgradeDiscount = 0;
    std::array<int32_t, 4> shopMarks{};
    bool shopOpen = false;      ///< While the NPC shop window shows.
    bool sellSelection = false; ///< The inventory window asks the shop to sell `PendingSubjects::saleItem`.
    uint32_t skillBookTime = 0;
    uint32_t combinationTime = 0;
    uint16_t totalSkillPoints = 0;
    int32_t skillPagePoints = 0;
    int32_t skillPageLimit = 0;
    int32_t rankingValue = 0;
    int32_t tradeBonus = 0;
    int32_t pickUpCandidate = -1;
};

/// What entering the world applies, and the zone moves.
struct WorldEntryState
{
    int32_t inWorld = 0;
    int32_t entering = 0;
    std::array<int32_t, 3> zoneMove{};
};

struct RespawnPoint
{
    uint32_t id = 0;
    CVector3 position{}; ///< Map units.
};

/// Battle grounds, sieges and respawns.
struct BattleState
{
    int32_t side = 0; ///< 0 or 1.
    int32_t battleFlag = 0;
    int32_t castleFlag = 0;
    /// The owning nation that the siege zone's flags show.
    uint8_t siegeFlagState = 0;
    /// The skill that a manned weapon lends the player while aboard; the short castle weapon's is the castle-weapon
    /// skill, which casts only without cooldown.
    SlotPtr vehicleSkill;
    /// The selection that the vehicle's skill replaced, selected again on leaving.
    CSlotRef rememberedSkill;
    std::vector<RespawnPoint> respawnPoints; ///< At most 100.
    uint16_t sightingLevel = 0;
};

/// What the screen shows beside the windows.
struct DisplayState
{
    bool interfaceHidden = false; ///< F12.
    int32_t nameMode = 0;         ///< 0 all names, 1 players only, 2 other creatures only, 3 none.
    int32_t stateDisplay = 0;
    int32_t frameRate = 0;
    uint8_t relationDetail = 0; ///< 43 when the relation callback found no own character.
};

struct TipState
{
    int32_t interval = 60000;
};

/// The large map's point selection.
struct MapPointData
{
    std::array<uint8_t, 1600> data{};
    uint8_t flag = 0;
};

struct FieldItem
{
    static constexpr int32_t kLifetime = 590000;

    uint32_t firstKey = 0;
    uint32_t secondKey = 0;
    int32_t prototypeId = 0;
    uint8_t count = 0;
    int32_t timeLeft = kLifetime;
    CVector3 position{};     ///< World units.
    int32_t instanceId = -1; ///< The scene layer's instance that shows it.
};

enum class InterfaceTexture : uint8_t
{
    Numbers,      ///< "num.dds"
    StackNumbers, ///< "num_stack.dds"
    Cursor,       ///< "cursor.dds"
};
constexpr size_t kInterfaceTextureCount = 3;
