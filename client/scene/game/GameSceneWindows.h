#pragma once

#include "client/scene/game/GameSceneLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every in-game window of the scene, one line a window, in slot order: the order in which F12 hides and shows them
// and in which the scene deletes them. Each line gives
//   the window's class, without its C;
//   build: the step of `CGameScene::Create` that makes it, 0 for a window that Create does not make;
//   esc: its place in the order in which Esc closes the windows, 0 for a window that Esc leaves open;
//   what else the scene and the game do with it, of the traits in `GameSceneWindow`; `Kept(bit)` gives a head-up
//   window its bit of the open-window mask, which keeps whether the player left it shown, and `Key('J')` the key of
//   the world that opens and closes a window.
// A new window's line goes at the end, with the next free build step and, when Esc closes it, the next Esc place. The
// build finds the header that defines each window's class under client/ui by itself.
// clang-format off
#define GAME_SCENE_WINDOWS(X) \
    X(CharInfoDlg,               1,  4, CloseAll | FreesCursor)              /* character information */            \
    X(CommunityDlg,              2,  5, CloseAll | FreesCursor)              /* friends, party, reject list */      \
    X(GuildDlg,                  3,  6, CloseAll | FreesCursor | StartsHidden)                                      \
    X(InvenSkillDlg,             0,  7, CloseAll | FreesCursor)              /* inventory, skills; per character */ \
    X(StatusDlg,                 4,  0, AtEntry | EveryEntry | Kept(kStatusVisible)) /* status bar */              \
    X(DlgControl,                5,  0, AtEntry)                             /* main button bar */                  \
    X(QuickSlotDlg,              6,  0, AtEntry | Kept(kQuickSlotVisible))                                          \
    X(ShopDlg,                   7,  1, CloseAll | FreesCursor | Busy)       /* NPC shop */                         \
    X(StallDlg,                  8,  0, CloseAll | FreesCursor | Busy)       /* player stall */                     \
    X(MiniMapDlg,               59,  0, AtEntry | Kept(kMiniMapVisible))                                            \
    X(QuestOfferDlg,             9,  8, CloseAll | FreesCursor | Busy)                                              \
    X(QuestDetailDlg,           10,  9, CloseAll | FreesCursor)                                                     \
    X(ItemAttributeDlg,         11, 10, CloseAll | FreesCursor | Busy | StartsHidden) /* item attribute service */  \
    X(ChatDlg,                  37,  0, AtEntry | OnlyIfEmpty)                                                      \
    X(CharAttrDlg,              12, 12, CloseAll | FreesCursor | Busy)       /* attribute points */                 \
    X(RankingDlg,                0, 13, CloseAll | FreesCursor)              /* per character */                    \
    X(RespawnQueueDlg,          13,  0, None)                                                                       \
    X(LargeMapDlg,              60, 16, CloseAll | FreesCursor | StartsHidden)                                      \
    X(HelpDlg,                  61, 17, CloseAll | StartsHidden)                                                    \
    X(ExchangeDlg,              14,  0, CloseAll | FreesCursor | Busy)                                              \
    X(ClassChangeDlg,           15, 14, CloseAll | FreesCursor | Busy)                                              \
    X(OptionDlg,                36,  3, CloseAll | FreesCursor | Busy | OnlyIfEmpty | StartsHidden)                 \
    X(OptionTabDlg,             16, 15, CloseAll | FreesCursor | Busy | StartsHidden)                               \
    X(StorageDlg,               17,  2, CloseAll | FreesCursor | Busy | NotReopened)                                \
    X(StoragePasswordDlg,       18,  0, CloseAll | FreesCursor | Busy)                                              \
    X(StoragePasswordChangeDlg, 19,  0, CloseAll | FreesCursor | Busy)                                              \
    X(PartyDlg,                 20,  0, None)                                                                       \
    X(NumberedListDlg,          21,  0, None)                                /* summon command rows */              \
    X(EnchantDlg,               22,  0, AtEntry | Kept(kEnchantVisible))     /* status-effect icons */              \
    X(BGResultDlg,              23, 19, CloseAll)                                                                   \
    X(BGRoomListDlg,            24, 20, CloseAll)                                                                   \
    X(BGStatusDlg,              25,  0, None)                                                                       \
    X(BGExchangeDlg,            26, 18, CloseAll)                                                                   \
    X(BGScoreDlg,               27,  0, None)                                                                       \
    X(InputDlg,                 28, 36, CloseAll)                            /* two-field input */                  \
    X(RenameDlg,                32,  0, CloseAll)                                                                   \
    X(SiegeTimeDlg,             33, 35, AtEntry | CloseAll | StartsHidden | Kept(kSiegeTimeVisible) | Key('O'))    \
    X(JoystickDlg,              34, 37, CloseAll)                                                                   \
    X(CastleNoticeDlg,          35,  0, CloseAll)                                                                   \
    X(ItemSlotDlg,              29,  0, StartsHidden)                                                               \
    X(EnhanceDlg,               30, 11, StartsHidden)                                                               \
    X(TempInvenDlg,             31,  0, StartsHidden)                                                               \
    X(CastleManageDlg,          38, 32, CloseAll)                                                                   \
    X(CastleMineralDlg,         39, 33, CloseAll)                                                                   \
    X(CastleRightDlg,           40, 34, CloseAll)                                                                   \
    X(CastleCmdDlg,              0,  0, CloseAll)                            /* none yet: stays empty */            \
    X(ArmsKitDlg,               41,  0, CloseAll)                                                                   \
    X(CastleJewelDlg,           42, 21, CloseAll | FreesCursor | Busy)                                              \
    X(CampRightDlg,             43, 28, CloseAll)                                                                   \
    X(SiegeArmsDlg,             44,  0, CloseAll)                                                                   \
    X(CampMaterialDlg,          45, 25, CloseAll)                                                                   \
    X(CampRepairDlg,            46,  0, CloseAll)                                                                   \
    X(CampCmdDlg,               47, 31, CloseAll)                                                                   \
    X(CastleInfoDlg,            48, 30, CloseAll)                                                                   \
    X(MineralVeinDlg,           49, 24, CloseAll | Busy)                                                            \
    X(CampListDlg,              50, 23, CloseAll | Busy)                                                            \
    X(MineralKitDlg,            51, 22, CloseAll | Busy)                                                            \
    X(CampMaterialExDlg,        52, 29, CloseAll)                                                                   \
    X(WorldWeaponDlg,           53, 27, CloseAll)                                                                   \
    X(SiegeMaterialDlg,         54, 26, CloseAll)                                                                   \
    X(CampShopDlg,              55,  0, CloseAll)                                                                   \
    X(TargetDlg,                56,  0, CloseAll)                            /* target hit points */                \
    X(RespawnAreaDlg,           57,  0, CloseAll)                                                                   \
    X(RespawnWaitDlg,           58,  0, CloseAll)                                                                   \
    X(SkillTooltipExDlg,        62,  0, AtEntry | StartsHidden)              /* active skills */                    \
    X(SkillTooltipDlg,          63,  0, AtEntry | StartsHidden)              /* passive skills */                   \
    /* a new window's line goes above this one */
// clang-format on

#define GAME_SCENE_DECLARE_WINDOW(name, build, esc, traits) class C##name;
GAME_SCENE_WINDOWS(GAME_SCENE_DECLARE_WINDOW)
#undef GAME_SCENE_DECLARE_WINDOW

namespace GameSceneWindow
{
enum Trait : uint32_t
{
    None = 0,
    /// `CGameScene::SetAllWindowsVisible` shows and hides it with the others: the game closes it when the player
    /// turns to something else (a stall entered, a menu's command, a blow taken).
    CloseAll = 1 << 0,
    /// While it is shown, the pointer stays free in keyboard control (`CGameScene::AnyCursorWindowShown`).
    FreesCursor = 1 << 1,
    /// While it is shown, the player counts as busy (`IsAnyGameWindowOpen`): invitations are refused at once, a
    /// click on a character does nothing and R does not run.
    Busy = 1 << 2,
    /// `CGameScene::Enter` shows it, and `CGameScene::FitHeadUpWindows` keeps it wholly on the screen: the head-up
    /// windows.
    AtEntry = 1 << 3,
    /// Hidden as soon as it is made.
    StartsHidden = 1 << 4,
    /// Made only when its slot is still empty.
    OnlyIfEmpty = 1 << 5,
    /// F12 hides it with the others but does not bring it back.
    NotReopened = 1 << 6,
    /// `CGameScene::Enter` shows it whatever its bit of the open-window mask says; the bit is only saved.
    EveryEntry = 1 << 7,
};

/// Where a line's bit of the open-window mask and its key stand among its traits.
inline constexpr int kKeptShift = 16;
inline constexpr int kKeyShift = 24;
using enum GameSceneLayout::VisibleBit;

/// The trait of a head-up window whose shown state the open-window mask ("VisibleFlag") keeps from one entry into the
/// world to the next: its bit of the mask. `CGameScene::Enter` hides it again while that bit is clear.
constexpr uint32_t Kept(GameSceneLayout::VisibleBit bit)
{
    return static_cast<uint32_t>(bit) << kKeptShift;
}

/// The trait of a window that a key of the world opens and closes: its virtual-key code, such as 'J'.
/// `CGameProcess::HandleHotkeys` tries these keys after its own, so a key that the game already gives to something else
/// never reaches the window: choose one that the README's table of keys does not name, and give it a row there, below
/// the row of O.
constexpr uint32_t Key(uint8_t key)
{
    return static_cast<uint32_t>(key) << kKeyShift;
}

struct Line
{
    std::string_view name;
    int build;
    int esc;
    uint32_t traits;

    /// The line's bit of the open-window mask, 0 when the mask keeps nothing of it.
    constexpr int KeptBit() const { return static_cast<int>(traits >> kKeptShift & 0xFF); }
    /// The key that opens and closes it, 0 for none.
    constexpr uint8_t KeyOf() const { return static_cast<uint8_t>(traits >> kKeyShift); }
};

#define GAME_SCENE_WINDOW_LINE(name, build, esc, traits) Line{#name, build, esc, traits},
inline constexpr Line kLines[] = {GAME_SCENE_WINDOWS(GAME_SCENE_WINDOW_LINE)};
#undef GAME_SCENE_WINDOW_LINE

inline constexpr size_t kSlotCount = std::size(kLines);

/// How many lines have a non-zero value in that column.
template <int Line::*column>
constexpr size_t CountSet()
{
    return static_cast<size_t>(std::ranges::count_if(kLines, [](const Line& line) { return line.*column != 0; }));
}

/// Whether the non-zero values of a column number their lines 1, 2, 3 and on, each once.
template <int Line::*column>
constexpr bool NumbersEachLineOnce()
{
    constexpr size_t count = CountSet<column>();
    std::array<int, kSlotCount + 1> seen{};
    for (const Line& line : kLines)
    {
        const int place = line.*column;
        if (place < 0 || static_cast<size_t>(place) > count)
            return false;
        ++seen[static_cast<size_t>(place)];
    }
    return std::all_of(seen.begin() + 1, seen.begin() + 1 + count, [](int times) { return times == 1; });
}

/// The slots in the order of a column's numbers.
template <int Line::*column>
constexpr std::array<size_t, CountSet<column>()> SlotsInOrder()
{
    static_assert(NumbersEachLineOnce<column>(), "a column numbers its windows 1, 2, 3 and on, each once");
    std::array<size_t, CountSet<column>()> slots{};
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if (const int place = kLines[slot].*column; place > 0)
            slots[static_cast<size_t>(place) - 1] = slot;
    return slots;
}

static_assert(NumbersEachLineOnce<&Line::build>(),
              "the build steps number the windows that Create makes 1, 2, 3 and on");
static_assert(NumbersEachLineOnce<&Line::esc>(), "the Esc places number the windows that Esc closes 1, 2, 3 and on");

/// Whether each bit of the open-window mask belongs to one line, and each line's to no other.
constexpr bool KeepsEachMaskBitOnce()
{
    int all = 0;
    for (const Line& line : kLines)
    {
        const int bit = line.KeptBit();
        if (bit == 0)
            continue;
        if ((bit & (bit - 1)) != 0 || (all & bit) != 0)
            return false;
        all |= bit;
    }
    return all == GameSceneLayout::kAllVisible;
}
static_assert(KeepsEachMaskBitOnce(), "each bit of the open-window mask is kept by one window of the table");

/// Whether no two lines have the same key.
constexpr bool GivesEachKeyOnce()
{
    std::array<bool, 256> taken{};
    for (const Line& line : kLines)
        if (const uint8_t key = line.KeyOf(); key != 0)
        {
            if (taken[key])
                return false;
            taken[key] = true;
        }
    return true;
}
static_assert(GivesEachKeyOnce(), "each key opens one window of the table");

inline constexpr size_t kEscCount = CountSet<&Line::esc>();
/// The slots in the order of the steps of Create.
inline constexpr auto kBuildOrder = SlotsInOrder<&Line::build>();
/// The slots in the order in which Esc closes them.
inline constexpr auto kEscOrder = SlotsInOrder<&Line::esc>();
} // namespace GameSceneWindow
