// A long session in the world: creatures come and go, the character fights, dies and comes back, chats, moves between
// zones and goes back to the character select. What the client holds (heap blocks, system handles, device objects,
// creatures and effects) is counted at the same place of every round and must not grow from one round to the next.
// Where the heap or the device objects grow, it names what more is alive than after the warm-up, and where it was
// made.
//
// Its length comes from the environment: SOAK_ROUNDS returns to the character select, SOAK_ZONE_MOVES zone moves in
// each round and SOAK_FRAMES frames in all. Without them it is short enough for every test run.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/resource/ResourceRegistry.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "client/ui/option/OptionDlg.h"
#include "common/platform/Handles.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/main/Supervision.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/windows/CrashReport.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
using test::CScenario;

/// Rounds that fill what is filled once and then stays: the font library's glyphs, the buffer pool, the model pool
/// and what its models grew to. The models' index buffers were seen to grow in the second round, never later.
constexpr int kWarmUpRounds = 2;

struct SoakLength
{
    int rounds = 3;
    int zoneMovesPerRound = 2;
    int64_t frames = 1500;
};

int64_t EnvironmentNumber(const char* name, int64_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoll(value, nullptr, 10) : fallback;
}

SoakLength LengthOfThisRun()
{
    SoakLength length;
    length.rounds = static_cast<int>(EnvironmentNumber("SOAK_ROUNDS", length.rounds));
    length.zoneMovesPerRound = static_cast<int>(EnvironmentNumber("SOAK_ZONE_MOVES", length.zoneMovesPerRound));
    length.frames = EnvironmentNumber("SOAK_FRAMES", length.frames);
    return length;
}

/// What the client holds at the end of a round.
struct Holdings
{
    int64_t heapBlocks = 0;
    int64_t heapBytes = 0;
    int64_t handles = 0;
    /// References to the device beyond the client's own: every live texture, surface and buffer holds one.
    int64_t deviceObjects = 0;
    /// The storage of the device objects made since the tracking began.
    int64_t deviceBytes = 0;
    int64_t creatures = 0;
    int64_t pooledModels = 0;
    int64_t effectScripts = 0;
    int64_t effectObjects = 0;
    /// Bounded holders, shown so that a growth can be told from one of them filling up.
    int64_t chatRows = 0;
    int64_t chatHistory = 0;
    int64_t fileResources = 0;
    /// Caches bounded by their own limits, whose content follows the order and the overlap of what the fights brought:
    /// what they held when the count set them aside.
    int64_t sounds = 0;
    int64_t keptEffectObjects = 0;
    int64_t keptScriptBuffers = 0;
    /// The buffers idle in the size classes of the buffer pool, which keeps as many of each class as were once out of
    /// it at the same time (at most 100) and which the device counts leave out: which characters and meshes happen to
    /// be drawn at once when a zone is left or a pooled model is worn again differs from round to round.
    int64_t keptBuffers = 0;
};

/// What was alive at the end of a round, by the stack that made it, for the counts that can be traced so.
struct Censuses
{
    test::Census heap;
    test::Census device;
};

Censuses TakeCensuses()
{
    return {test::TakeBlockCensus(), test::TakeDeviceCensus()};
}

struct Count
{
    const char* name;
    /// Its column in the table of the rounds, and the column's width.
    const char* column;
    int width;
    int64_t Holdings::*value;
    /// How much a count may differ between rounds without anything being kept: what lives only while a frame is
    /// drawn or a packet is on its way.
    int64_t slack;
    /// Where what it counts is traced, if it is.
    test::Census Censuses::*census = nullptr;
};

/// A count that is shown and not held to anything.
constexpr int64_t kShownOnly = std::numeric_limits<int64_t>::max();

constexpr Count kCounts[] = {
    {"heap blocks", "blocks", 7, &Holdings::heapBlocks, 40, &Censuses::heap},
    {"heap bytes", "bytes", 10, &Holdings::heapBytes, 64 * 1024, &Censuses::heap},
    {"handles", "handles", 7, &Holdings::handles, 2},
    {"device objects", "dev.obj", 7, &Holdings::deviceObjects, 0, &Censuses::device},
    {"device bytes", "dev.bytes", 10, &Holdings::deviceBytes, 0, &Censuses::device},
    {"creatures", "creat", 5, &Holdings::creatures, 0},
    {"pooled models", "models", 6, &Holdings::pooledModels, 0},
    {"effect scripts", "scripts", 7, &Holdings::effectScripts, 0},
    {"effect objects", "effects", 7, &Holdings::effectObjects, 0},
    {"chat rows", "rows", 4, &Holdings::chatRows, 0},
    {"chat history", "history", 7, &Holdings::chatHistory, 0},
    {"file resources", "files", 5, &Holdings::fileResources, 0},
    {"cached sounds", "sounds", 6, &Holdings::sounds, kShownOnly},
    {"kept effect objects", "kept.obj", 8, &Holdings::keptEffectObjects, kShownOnly},
    {"kept script buffers", "kept.scr", 8, &Holdings::keptScriptBuffers, kShownOnly},
    {"idle pooled buffers", "kept.buf", 8, &Holdings::keptBuffers, kShownOnly},
};

/// The counts of one round, the entry into the world being round 0.
struct Row
{
    int round = 0;
    int64_t frame = 0;
    double seconds = 0;
    Holdings holdings;
};

/// From the system's table of every open handle: the process's own count is not kept by every system the tests run
/// on.
int64_t OpenHandles()
{
    struct HandleEntry
    {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT value;
        PVOID object;
        ACCESS_MASK access;
    };
    struct HandleTable
    {
        ULONG count;
        HandleEntry entries[1];
    };
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    static const auto query = FindExport<Query>(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation");
    if (!query)
        return -1;
    std::vector<std::byte> buffer(1 << 20);
    LONG status;
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), nullptr)) ==
           kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status < 0)
        return -1;
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    const ULONG self = GetCurrentProcessId();
    int64_t count = 0;
    for (ULONG i = 0; i < table->count; ++i)
        count += table->entries[i].process == self ? 1 : 0;
    return count;
}

/// Every object that the driver makes holds a reference to its device; the client draws through a filter in front of
/// it, which holds none.
int64_t DeviceReferences()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDriverDevice();
    if (!device)
        return 0;
    device->AddRef();
    return static_cast<int64_t>(device->Release()) - 1;
}

Holdings Measure()
{
    Holdings holdings;
    const test::HeapCounts heap = test::CountHeap();
    holdings.heapBlocks = heap.liveBlocks;
    holdings.heapBytes = heap.liveBytes;
    holdings.handles = OpenHandles();
    // A buffer that its user still holds, and an idle one of the larger sizes, whose list has no limit, are still
    // counted.
    const CBufferPool::IdleStock idle = CBufferPool::GetInstance().GetIdleInClasses();
    holdings.keptBuffers = static_cast<int64_t>(idle.buffers);
    holdings.deviceObjects = DeviceReferences() - holdings.keptBuffers;
    holdings.deviceBytes = test::DeviceObjectBytes() - static_cast<int64_t>(idle.bytes);
    CCreatureManager& creatures = GetCreatureMgr();
    holdings.creatures = static_cast<int64_t>(creatures.GetCreatureCount());
    holdings.pooledModels = static_cast<int64_t>(creatures.GetPool().size());
    CEffectMgr& effects = GetEffectMgr();
    holdings.effectScripts =
        effects.GetWorldEffectCount() + effects.GetAttachedEffectCount() + effects.GetScriptEffectCount();
    holdings.effectObjects = static_cast<int64_t>(effects.GetEffectObjectCount());
    if (const CChatDlg* chat = GetChatDlg())
    {
        holdings.chatRows = chat->GetMessageList().GetRowCount();
        holdings.chatHistory = static_cast<int64_t>(chat->GetHistory().size());
    }
    if (const CResourceRegistry* resources = CResourceRegistry::GetInstance())
        for (const ResourceKind kind : {ResourceKind::Texture, ResourceKind::Mesh, ResourceKind::Octree})
            holdings.fileResources += static_cast<int64_t>(resources->GetCount(kind));
    return holdings;
}

/// What the bounded caches held when they were set aside.
struct SetAside
{
    int64_t sounds = 0;
    int64_t keptEffectObjects = 0;
    int64_t keptScriptBuffers = 0;
};

/// Empties the caches that keep, up to their limits, what the fights happened to bring: the effect objects and the
/// script buffers kept for as many effects as once played at the same time, and the flat sounds, which churn through a
/// cache of five. The idle flat sounds must have been forgotten already, as the caller waits for a moment when they
/// are all idle.
SetAside SetAsideBoundedCaches(int64_t sounds)
{
    const SetAside held{sounds, static_cast<int64_t>(CEffectObjectPool::GetInstance().GetKeptCount()),
                        static_cast<int64_t>(CEffectScript::GetKeptBufferCount())};
    CEffectObjectPool::GetInstance().Clear();
    CEffectScript::ForgetKeptBuffers();
    return held;
}

const auto g_start = std::chrono::steady_clock::now();

Row TakeRow(int round, const CScenario& game, const SetAside& setAside)
{
    Row row{round, game.FrameCount(), std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count(),
            Measure()};
    row.holdings.sounds = setAside.sounds;
    row.holdings.keptEffectObjects = setAside.keptEffectObjects;
    row.holdings.keptScriptBuffers = setAside.keptScriptBuffers;
    return row;
}

std::string TableHeader()
{
    char cell[64];
    std::string line = "          frame      s";
    for (const Count& count : kCounts)
    {
        std::snprintf(cell, sizeof cell, " %*s", count.width, count.column);
        line += cell;
    }
    return line + '\n';
}

std::string TableLine(const Row& row)
{
    char cell[64];
    const std::string label = row.round == 0 ? "entry" : "round " + std::to_string(row.round);
    std::snprintf(cell, sizeof cell, "%-8s %6lld %6.0f", label.c_str(), static_cast<long long>(row.frame), row.seconds);
    std::string line = cell;
    for (const Count& count : kCounts)
    {
        std::snprintf(cell, sizeof cell, " %*lld", count.width, static_cast<long long>(row.holdings.*count.value));
        line += cell;
    }
    return line + '\n';
}

/// Every row so far under one header: a failure's message carries it, so that it is read whole.
std::string Table(const std::vector<Row>& rows)
{
    std::string table = TableHeader();
    for (const Row& row : rows)
        table += TableLine(row);
    return table;
}

/// For the heap's census, from inside operator new.
void CaptureAllocatingStack(test::MakerStack& stack)
{
    // This function and operator new are the two innermost calls.
    RtlCaptureStackBackTrace(2, test::kCensusDepth, reinterpret_cast<void**>(stack.data()), nullptr);
}

/// The groups of `changed` (a difference between two censuses, counted as `sign` times its size), largest first, with
/// the stacks that made them.
void PrintGroups(const test::Census& changed, const char* comparison, int sign)
{
    constexpr size_t kGroupsShown = 6;
    std::printf("          %zu kinds of thing %s than at the end of the warm-up; the largest:\n", changed.size(),
                comparison);
    for (size_t shown = 0; shown < std::min(changed.size(), kGroupsShown); ++shown)
    {
        const test::CensusGroup& group = changed[shown];
        std::printf("          %+lld %s (%u, %u), %+lld bytes, made at\n", static_cast<long long>(sign * group.count),
                    group.kind, group.first, group.second, static_cast<long long>(sign * group.bytes));
        std::fflush(stdout);
        for (const uintptr_t address : group.stack)
            if (address)
                test::PrintCodeAddress(address - 1);
    }
    std::fflush(stdout);
}

/// What the later census holds more of than the earlier, and what it holds fewer of. A thing that is made again, as
/// many and as large, through another caller (a reply handled in another frame of a wait) is left out of both sides.
void PrintGrowth(const test::Census& earlier, const test::Census& later)
{
    // Deep enough to hold the maker and what it was made for, such as a window's control.
    constexpr size_t kMakerCalls = 6;
    test::Census more = test::GrowthBetween(earlier, later);
    test::Census fewer = test::GrowthBetween(later, earlier);
    const size_t moved = test::DropMoves(more, fewer, kMakerCalls);
    std::printf("          %zu kinds of thing made as before through other callers are left out\n", moved);
    PrintGroups(more, "more", 1);
    PrintGroups(fewer, "fewer", -1);
}

/// The message of the test's first fatal failure, with its place: each ASSERT_NO_FATAL_FAILURE that passed it up added
/// a failure of its own after it, which says only that there was one.
std::string FirstFatalFailure()
{
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int part = 0; part < result.total_part_count(); ++part)
        if (const testing::TestPartResult& failure = result.GetTestPartResult(part); failure.fatally_failed())
            return std::string(failure.file_name() ? failure.file_name() : "?") + ":" +
                   std::to_string(failure.line_number()) + ": " + failure.message();
    return "no fatal failure recorded";
}

/// Longer than any line of a round.
const std::string kHistoryLine(CChatHistoryRecord::kTextCapacity, 'x');

constexpr std::array<uint32_t, 3> kWolves{0x80010001, 0x80020001, 0x80030003};
constexpr uint32_t kMaren = 6001;
constexpr std::array<uint32_t, 3> kPassers{6002, 0x80040001, 0x80050003};

int CurrentScene()
{
    return HasSceneMgr() ? GetSceneMgr().GetCurrentIndex() : -1;
}

TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetCreature(CScenario::Network().ownCharacterId);
}

bool InTheWorld()
{
    return CurrentScene() == CScene::kGame && CScenario::Game().phase == GamePhase::World && OwnCreature() &&
           !CMessageBoxMgr::GetInstance().IsAnyOpen();
}

/// Where a return to the character select stands, for a wait that ran out.
std::string ReturnState()
{
    const CGameData& game = CScenario::Game();
    const CClientSocket* socket = CClientSocket::GetInstance();
    const TAVCreature* own = OwnCreature();
    char text[256];
    std::snprintf(text, sizeof text,
                  "scene %d, phase %d, countdown %d ms, return %s, link status %d, own character %s, actions %d/%d",
                  CurrentScene(), static_cast<int>(game.phase), game.countdowns.charSelect,
                  game.characterSelect.returnFlag ? "under way" : "not under way",
                  socket ? static_cast<int>(socket->GetStatus()) : -1,
                  own ? (own->motion.dead ? "dead" : "alive") : "absent",
                  own ? static_cast<int>(own->channels.upper) : -1, own ? static_cast<int>(own->channels.lower) : -1);
    return text;
}

std::string CreatureList()
{
    std::vector<uint32_t> ids;
    GetCreatureMgr().GetCreatureIdList(ids);
    std::string list;
    for (const uint32_t id : ids)
    {
        const TAVCreature* creature = GetCreatureMgr().GetCreature(id);
        char line[48];
        std::snprintf(line, sizeof(line), "%08X%s ", id, creature && creature->motion.dead ? " dead" : "");
        list += line;
    }
    return list;
}

class CSoak;
/// The soak under way, for the report of a crash or a hang.
const CSoak* g_soak = nullptr;

/// The session as the rounds play it: what the character does in the world, and the ways out of it and back.
class CSoak
{
public:
    explicit CSoak(CScenario& game) : m_game(game)
    {
        const auto lock = m_game.Server().Lock();
        m_attackRequestsBefore = m_game.Server().State<standin::WorldState>().attackRequests;
        g_soak = this;
        test::SetCrashNote([] { g_soak->PrintWhereabouts(); });
    }
    ~CSoak()
    {
        test::SetCrashNote(nullptr);
        g_soak = nullptr;
    }
    CSoak(const CSoak&) = delete;
    CSoak& operator=(const CSoak&) = delete;

    /// Where the rounds stand, for a crash or a hang: it runs on the thread that crashed or on the watchdog's, while
    /// the test's thread is held, so it reads plain values only and waits for no lock.
    void PrintWhereabouts() const
    {
        char stand[160] = "the stand-in was busy";
        if (const auto lock = m_game.Server().TryLock())
        {
            const standin::WorldState& world = m_game.Server().State<standin::WorldState>();
            std::snprintf(stand, sizeof stand, "%u dealt with, hit points %d at the stand-in",
                          world.attackRequests - m_attackRequestsBefore, static_cast<int>(world.ownHitPoints));
        }
        char text[512];
        const int length = std::snprintf(
            text, sizeof text,
            "The soak stood in round %d, after %d zone moves, %s since frame %lld; at frame %lld now, at frame %lld "
            "when the test's time last began again; %d swings sent, %s, %d at the client; %d deaths, %d chat lines\n",
            m_round, m_zoneMoves, m_step, static_cast<long long>(m_stepFrame),
            static_cast<long long>(m_game.FrameCount()), static_cast<long long>(m_frameAtRestart), m_swings, stand,
            static_cast<int>(CScenario::Game().status.character.hitPoints), m_deaths, m_chatLines);
        _write(1, text, static_cast<unsigned>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
    }

    /// Frames of fighting and chatting.
    void Play(int64_t frames)
    {
        for (int64_t frame = 0; frame < frames && !m_game.HasQuit(); ++frame)
        {
            const CStep step(*this, "playing");
            const int64_t now = m_game.FrameCount();
            const TAVCreature* own = OwnCreature();
            // A respawn that does not come ends the play: every further frame would wait for it once more, for
            // minutes each, until the test's time ran out far from the failure that caused it.
            if (own && own->motion.dead)
                ASSERT_NO_FATAL_FAILURE(Respawn());
            else if (now % kSwingFrames == 0)
                SwingAtAWolf();
            // Counted in the frames played here: the waits for a zone or a respawn would skip a given frame number.
            if (++m_framesSinceChat >= kChatFrames)
            {
                m_framesSinceChat = 0;
                Chat();
                // Minutes of frames where every core runs a test; a frame that does not end is still a hang.
                RestartTestTimeout();
            }
            m_game.Step();
        }
    }

    void MoveToZone(int zone)
    {
        const CStep step(*this, "moving to another zone");
        ASSERT_TRUE(SendCharMoveZone(GameLink(), static_cast<uint8_t>(zone), 0, CVector3{}));
        const std::string name = "Zone" + std::to_string(zone);
        ASSERT_TRUE(m_game.StepUntil([&] { return CSceneLayer::ZoneName == name && InTheWorld(); }))
            << "the move to zone " << zone << " did not end in the world";
        ++m_zoneMoves;
        std::printf("          zone move %d to zone %d at frame %lld\n", m_zoneMoves, zone,
                    static_cast<long long>(m_game.FrameCount()));
        std::fflush(stdout);
        RestartTestTimeout();
    }

    /// Through the option menu to the character select, then back into the world with the first character.
    void ReturnThroughTheCharacterSelect()
    {
        const CStep step(*this, "returning through the character select");
        // Any action of the character stops the menu's count, and a bite that came after the click could kill it.
        ASSERT_NO_FATAL_FAILURE(ComeToRest());
        COptionDlg* options = GetOptionDlg();
        ASSERT_NE(options, nullptr);
        options->Show(true);
        m_game.Click(options->Get<CGUIObject>(COptionDlg::Control::CharacterSelect));
        const CGameData& game = CScenario::Game();
        ASSERT_NE(game.countdowns.charSelect, 0) << "the click on the menu started no count: " << ReturnState();
        // The menu counts down first. A count stopped with more than a frame's time left did not run out.
        constexpr int32_t kStoppedMilliseconds = 1000;
        int32_t lastCount = game.countdowns.charSelect;
        int32_t stoppedAt = 0;
        ASSERT_TRUE(m_game.StepUntilInLongFrames([&] {
            if (game.countdowns.charSelect == 0 && lastCount > kStoppedMilliseconds)
                stoppedAt = lastCount;
            lastCount = game.countdowns.charSelect;
            return stoppedAt != 0 ||
                   (CurrentScene() == CScene::kCharSelect && game.phase == GamePhase::CharacterSelect);
        })) << "the character select did not come: "
            << ReturnState();
        ASSERT_EQ(stoppedAt, 0) << "the count to the character select stopped with " << stoppedAt
                                << " ms left: " << ReturnState();
        ++m_returns;
        ASSERT_NO_FATAL_FAILURE(m_game.EnterWorld());
        ASSERT_TRUE(m_game.StepUntil(InTheWorld)) << "the world did not come back";
    }

    /// Brings the view to the same creatures every round, with no fight going on, lets the last effects end, waits for
    /// a time with no notice on show and no sound playing, and sets the bounded caches aside.
    void Settle()
    {
        const CStep step(*this, "settling");
        // The passers-by go into the model pool when they leave the view; they come once after every return, so
        // that the pool holds the same models at every count.
        ASSERT_TRUE(m_game.StepUntil([] {
            for (const uint32_t id : kPassers)
                if (!GetCreatureMgr().GetCreature(id))
                    return false;
            return true;
        })) << "the passers-by did not come: "
            << CreatureList();
        {
            const auto lock = m_game.Server().Lock();
            standin::WorldState& world = m_game.Server().State<standin::WorldState>();
            m_passingPulses = std::exchange(world.passingPulses, 0);
            for (standin::WorldCreature& wolf : world.wolves)
                wolf.hitPoints = standin::WorldCreature::kMaxHitPoints;
        }
        ASSERT_TRUE(m_game.StepUntil([] {
            CCreatureManager& creatures = GetCreatureMgr();
            for (const uint32_t id : kWolves)
                if (const TAVCreature* wolf = creatures.GetCreature(id); !wolf || wolf->motion.dead)
                    return false;
            const TAVCreature* own = OwnCreature();
            for (const uint32_t id : kPassers)
                if (creatures.GetCreature(id))
                    return false;
            return InTheWorld() && !own->motion.dead && creatures.GetCreature(kMaren);
        })) << "the view did not come back to the wolves and Maren: "
            << CreatureList();
        m_game.Step(kSettleFrames);
        const auto sounds = static_cast<int64_t>(CSoundMgr::GetInstance().GetCachedCount());
        // A tip comes every minute and stays for half of one; the count is taken with none on show, as each tip's
        // lines take as many string textures as their width needs. An ambient sound comes every few seconds and plays
        // for one at most, and one that plays cannot be set aside: the count waits for a moment when no flat sound
        // plays but the heartbeat's loop.
        ASSERT_TRUE(m_game.StepUntil([] {
            const size_t playing = CSoundMgr::GetInstance().ForgetIdleSounds();
            return playing <= (CSceneLayer::HeartbeatPlaying ? 1u : 0u) &&
                   CNoticeMgr::GetInstance().GetPageCount() == 0 && GetNoticeView().IsEmpty();
        })) << "a notice stayed on show, or a flat sound played on";
        m_setAside = SetAsideBoundedCaches(sounds);
    }

    const SetAside& WhatWasSetAside() const { return m_setAside; }

    /// The passers-by come and go again, for the round.
    void Resume(int round)
    {
        m_round = round;
        const auto lock = m_game.Server().Lock();
        m_game.Server().State<standin::WorldState>().passingPulses = m_passingPulses;
    }

    int ZoneMoves() const { return m_zoneMoves; }
    int Returns() const { return m_returns; }
    int Swings() const { return m_swings; }
    int Deaths() const { return m_deaths; }
    int ChatLines() const { return m_chatLines; }

private:
    static constexpr int64_t kSwingFrames = 20;
    static constexpr int64_t kChatFrames = 150;
    static constexpr int kSettleFrames = 120;
    static constexpr std::string_view kChatLine = "a line of the soak";

    /// Ends the fight on both sides: the stand-in has dealt with every swing sent, the client has read every reply
    /// and bite that they brought (its hit points are the stand-in's, which only the bites lower), and the character
    /// lives.
    void ComeToRest()
    {
        const CStep step(*this, "waiting for the replies to the swings");
        const auto dealtWith = [&] {
            const auto lock = m_game.Server().Lock();
            const standin::WorldState& world = m_game.Server().State<standin::WorldState>();
            return world.attackRequests - m_attackRequestsBefore == static_cast<uint32_t>(m_swings) &&
                   world.ownHitPoints == CScenario::Game().status.character.hitPoints;
        };
        for (;;)
        {
            ASSERT_TRUE(m_game.StepUntil([&] { return dealtWith() || (OwnCreature() && OwnCreature()->motion.dead); }))
                << "the replies to the swings did not come: " << FightState();
            const TAVCreature* own = OwnCreature();
            ASSERT_NE(own, nullptr);
            if (!own->motion.dead)
                return;
            ASSERT_NO_FATAL_FAILURE(Respawn());
        }
    }

    std::string FightState()
    {
        const auto lock = m_game.Server().Lock();
        const standin::WorldState& world = m_game.Server().State<standin::WorldState>();
        return std::to_string(m_swings) + " swings sent, " +
               std::to_string(world.attackRequests - m_attackRequestsBefore) + " dealt with; hit points " +
               std::to_string(world.ownHitPoints) + " at the stand-in, " +
               std::to_string(CScenario::Game().status.character.hitPoints) + " at the client";
    }

    void SwingAtAWolf()
    {
        CCreatureManager& creatures = GetCreatureMgr();
        for (const uint32_t id : kWolves)
        {
            const TAVCreature* wolf = creatures.GetCreature(id);
            if (!wolf || wolf->motion.dead)
                continue;
            CharAttackRequest request{.attackerId = CScenario::Network().ownCharacterId};
            request.targets.count = 1;
            request.targets.ids[0] = id;
            if (SendCharAttack(GameLink(), request))
                ++m_swings;
            return;
        }
    }

    void Respawn()
    {
        const CStep step(*this, "waiting for a respawn");
        ++m_deaths;
        ASSERT_TRUE(
            SendCharRespawn(GameLink(), CScenario::Network().ownCharacterId, RespawnKind::Ordinary, CVector3{}, 0));
        // Looked up in every frame: the character that died need not be the one that stands up.
        ASSERT_TRUE(m_game.StepUntil([] {
            const TAVCreature* own = OwnCreature();
            return own && !own->motion.dead;
        })) << "no respawn after death "
            << m_deaths << ": " << FightState() << "; " << ReturnState();
    }

    /// A line typed into the chat window, which the stand-in's player answers.
    void Chat()
    {
        const CStep step(*this, "chatting");
        CChatDlg* chat = GetChatDlg();
        if (!chat || !InTheWorld())
            return;
        m_game.Key(VK_RETURN);
        if (!chat->IsInputFocused())
            return;
        // The same line every time: the font library keeps a glyph for every character that it has drawn, so new
        // characters in a later round would be counted as kept.
        m_game.Type(chat->GetInputEdit(), kChatLine);
        ++m_chatLines;
        m_game.Key(VK_RETURN);
    }

    /// What the soak does from its making to its end, the step before it coming back after it.
    class CStep
    {
    public:
        CStep(CSoak& soak, const char* step)
            : m_soak(soak), m_outer(std::exchange(soak.m_step, step)),
              m_outerFrame(std::exchange(soak.m_stepFrame, soak.m_game.FrameCount()))
        {
        }
        ~CStep()
        {
            m_soak.m_step = m_outer;
            m_soak.m_stepFrame = m_outerFrame;
        }
        CStep(const CStep&) = delete;
        CStep& operator=(const CStep&) = delete;

    private:
        CSoak& m_soak;
        const char* m_outer;
        int64_t m_outerFrame;
    };

    void RestartTestTimeout()
    {
        m_frameAtRestart = m_game.FrameCount();
        test::RestartTestTimeout();
    }

    CScenario& m_game;
    const char* m_step = "between the steps";
    int64_t m_stepFrame = 0;
    int64_t m_frameAtRestart = 0;
    int m_round = 0;
    uint32_t m_attackRequestsBefore = 0;
    uint32_t m_passingPulses = 0;
    int m_zoneMoves = 0;
    int m_returns = 0;
    int m_swings = 0;
    int m_deaths = 0;
    int m_chatLines = 0;
    int64_t m_framesSinceChat = 0;
    SetAside m_setAside;
};

TEST(Soak, WhatTheClientHoldsDoesNotGrowFromRoundToRound)
{
    const SoakLength length = LengthOfThisRun();
    ASSERT_GT(length.rounds, kWarmUpRounds) << "rounds to warm up and one to compare";
    ASSERT_EQ(length.zoneMovesPerRound % 2, 0) << "each round ends where it began";

    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    // From here on the stand-in keeps nothing that the rounds would pile up.
    game.Server().SetRecording(false);
    {
        const auto lock = game.Server().Lock();
        standin::WorldState& world = game.Server().State<standin::WorldState>();
        world.passingPulses = 6;
        world.wolfRespawnPulses = 2;
    }
    // The chat window keeps its last lines for a change of layout. Full from here on, every line that a round
    // brings takes the place of an older one, and one of its own length at most.
    if (CChatDlg* chat = GetChatDlg())
        while (chat->GetHistory().size() < CChatDlg::kHistoryLimit)
            chat->AddMessage(kHistoryLine, 0, ChatType::kInfo);
    // A blow that lands sounds one of five hit sounds, drawn at random, and each stays cached once it has sounded: a
    // round would count one that it was the first to draw as kept. Every one of them is cached from here on, with the
    // buffers that a blow gives it.
    constexpr size_t kHitSoundBuffers = 10;
    for (char variant = '0'; variant <= '4'; ++variant)
        ASSERT_NE(CSoundMgr::GetInstance().GetSound3D(GetDataPaths().SoundPath + "Attacked" + variant + ".mnd",
                                                      kHitSoundBuffers),
                  nullptr);
    test::WatchDevice(BaseGraphicsLayer::GetDevice());
    test::StartBlockCensus(CaptureAllocatingStack);
    const test::CDeviceObjectTracking tracking(BaseGraphicsLayer::GetDevice());
    CSoak soak(game);
    ASSERT_TRUE(game.StepUntil(InTheWorld));
    const int64_t playPerRound =
        std::max<int64_t>(0, length.frames - game.FrameCount()) / length.rounds / (length.zoneMovesPerRound + 1);
    constexpr std::array<int, 2> kZones{8, 9};

    std::vector<Row> rounds;
    // Grown in the middle of the rounds, it would count as kept.
    rounds.reserve(static_cast<size_t>(length.rounds) + 1);
    Censuses warmedUp;
    ASSERT_NO_FATAL_FAILURE(soak.Settle());
    rounds.push_back(TakeRow(0, game, soak.WhatWasSetAside()));
    std::printf("%s%s", TableHeader().c_str(), TableLine(rounds.back()).c_str());
    std::fflush(stdout);
    for (int round = 1; round <= length.rounds; ++round)
    {
        soak.Resume(round);
        const test::DeviceCounts made = test::DeviceUseOf([&] {
            for (int move = 0; move < length.zoneMovesPerRound; ++move)
            {
                ASSERT_NO_FATAL_FAILURE(soak.Play(playPerRound));
                ASSERT_NO_FATAL_FAILURE(soak.MoveToZone(move % 2 == 0 ? kZones[(move / 2) % 2] : 1));
            }
            ASSERT_NO_FATAL_FAILURE(soak.Play(playPerRound));
            ASSERT_NO_FATAL_FAILURE(soak.ReturnThroughTheCharacterSelect());
        });
        ASSERT_FALSE(HasFatalFailure()) << "round " << round << ": " << FirstFatalFailure();
        ASSERT_NO_FATAL_FAILURE(soak.Settle());
        rounds.push_back(TakeRow(round, game, soak.WhatWasSetAside()));
        std::printf("%s          made %lld textures and %lld buffers, drew %lld times\n",
                    TableLine(rounds.back()).c_str(), static_cast<long long>(made.textures),
                    static_cast<long long>(made.buffers), static_cast<long long>(made.drawCalls));
        std::fflush(stdout);
        if (round == kWarmUpRounds)
            warmedUp = TakeCensuses();
        if (round <= kWarmUpRounds)
            continue;
        // Every round after the warm-up must give back what it took.
        const Holdings& before = rounds[kWarmUpRounds].holdings;
        const Holdings& now = rounds.back().holdings;
        const auto grew = [&](const Count& count) { return now.*count.value - before.*count.value > count.slack; };
        if (std::ranges::none_of(kCounts, grew))
            continue;
        // Taken before the message is put together, whose text would be counted in it.
        const Censuses later = TakeCensuses();
        std::string grown;
        for (const Count& count : kCounts)
            if (grew(count))
                grown += std::string(grown.empty() ? "" : ", ") + count.name + " by " +
                         std::to_string(now.*count.value - before.*count.value) + " (" + std::to_string(count.slack) +
                         " allowed)";
        ADD_FAILURE() << "from round " << kWarmUpRounds << " to round " << round << " grew " << grown << ":\n"
                      << Table(rounds);
        // The blocks and the bytes of the heap share one census, which is shown once.
        for (test::Census Censuses::*const traced : {&Censuses::heap, &Censuses::device})
            if (std::ranges::any_of(kCounts, [&](const Count& count) { return count.census == traced && grew(count); }))
                PrintGrowth(warmedUp.*traced, later.*traced);
    }
    std::printf("%lld frames, %d rounds, %d zone moves, %d returns to the character select, %d swings, %d deaths, "
                "%d chat lines\n",
                static_cast<long long>(game.FrameCount()), length.rounds, soak.ZoneMoves(), soak.Returns(),
                soak.Swings(), soak.Deaths(), soak.ChatLines());
    EXPECT_FALSE(game.HasQuit());
    EXPECT_GT(soak.Deaths(), 0) << "the fights never went to the end";
}
} // namespace
