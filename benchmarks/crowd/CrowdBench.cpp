// The crowded scene: the client in the world among 200 players and monsters that walk and fight, 50 of them under a
// spell that shows, with the head-up windows and five windows open, on the device that the tests use.
//
// A frame is what the scenario's step does: the waiting messages, the update step and the render step. On the device,
// the render step is split into the time inside the device's calls (DeviceClock.h) and the rest. The client's own work
// is timed apart, in frames drawn on a device that does nothing, against making the calls of such frames on it, by the
// thread's time on a processor.

#include "benchmarks/crowd/AllocationStacks.h"
#include "benchmarks/crowd/DeviceCalls.h"
#include "benchmarks/crowd/DeviceClock.h"
#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "benchmarks/world_frame/FileOpenCounter.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharInfoDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/minimap/MiniMapDlg.h"
#include "common/base/ByteWriter.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/scenario/Scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr int kPlayers = 100;
constexpr int kMonsters = 100;
/// Players and monsters under a spell that shows on them: 25 of each.
constexpr int kEnchanted = 25;
constexpr int kFighters = 20;
constexpr uint32_t kFirstPlayer = 7001;
constexpr uint16_t kPlayerHitPoints = 300;
constexpr uint16_t kMonsterHitPoints = 120;
/// The own character's place, in metres.
constexpr CVector3 kCentre{1418.0f, 10.0f, 1418.0f};

// Broadcast kinds, and its content of creatures.
constexpr uint8_t kFullRecords = 0;
constexpr uint8_t kDelta = 2;
constexpr uint8_t kLastDelta = 3;
constexpr uint8_t kCreatures = 0;
// A player's fields: name, look, class, level, the first word of spells, position, hit points.
constexpr uint32_t kPlayerFields = 0x100 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x100000 | 0x200000;
constexpr uint32_t kPlayerSpellField = 0x10000;
// A monster's: the first word of spells, position, hit points.
constexpr uint8_t kMonsterSpellField = 0x01;
constexpr uint8_t kMonsterFields = kMonsterSpellField | 0x10 | 0x20;
// The spells shown: the battle song on players, the frost on monsters.
constexpr uint32_t kBattleSong = 1u << 1;
constexpr uint32_t kFrozen = 1u << 21;
constexpr uint8_t kWalk = 8;
constexpr float kRadiansPerDirectionStep = 2 * 0.017453289f;

/// The server tells each creature's next step about four times a second, at 60 frames a second.
constexpr int kFramesPerMove = 15;
/// The pulse that keeps everyone in view, twice a second. The spells are cast anew with it: the sample's spell
/// visuals play once and end, where a lasting spell's would loop.
constexpr int kFramesPerPulse = 30;
constexpr int kSettleFrames = 120;
constexpr int kRounds = 5;
constexpr int kFramesPerRound = 40;
/// The frames whose device calls are kept, to be made again on a device that does nothing: a round's frames.
constexpr int kRecordedFrames = 10;
/// Rounds of the client's own work in turn with its floor, so that the sums of their times are not left to a few.
constexpr int kOwnRounds = 80;
/// The recorded frames' calls are made this many times over in a round of the floor: alone they then take about as
/// long as a round of the frames on a processor, and with the bytes that their locks open written about three times.
constexpr int kFloorReplays = 40;
static_assert(kFloorReplays % kRecordedFrames == 0);
/// How far the calls a frame on the device that does nothing may lie from the recorded frames': the crowd's steps and
/// blows change what is in view, by a few in a hundred.
constexpr double kCallsLeeway = 0.1;
/// The stacks that made the most heap blocks in the frames, printed with the figures.
constexpr int kStacksShown = 12;
constexpr int kSettingSitesShown = 30;

struct Member
{
    uint32_t id = 0;
    bool player = false;
    float radius = 0;
    float angle = 0;
    uint32_t spells = 0;
    uint16_t hitPoints = 0;

    CVector3 Position() const { return kCentre + CVector3{std::cos(angle) * radius, 0, std::sin(angle) * radius}; }
};

uint16_t Tenths(float metres)
{
    return static_cast<uint16_t>(std::max(0.0f, metres * 10.0f));
}

uint8_t DirectionStep(float radians)
{
    const float turn = std::fmod(radians, 2 * 3.14159265f);
    return static_cast<uint8_t>((turn < 0 ? turn + 2 * 3.14159265f : turn) / kRadiansPerDirectionStep);
}

void WritePoint(CByteWriter& out, const CVector3& metres)
{
    out.U16(Tenths(metres.x)).U16(Tenths(metres.y)).U16(Tenths(metres.z));
}

/// The heap blocks in use in every heap of the process: the client's, its libraries' and the device's.
int64_t ProcessHeapBytes()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    int64_t bytes = 0;
    for (HANDLE heap : heaps)
    {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                bytes += entry.cbData;
        HeapUnlock(heap);
    }
    return bytes;
}

/// The heap blocks that the client's own thread asks for within frames, and the stacks that ask for them; the
/// stand-in's thread and the server's side of the traffic are left out.
struct FrameAllocations
{
    static inline DWORD thread = 0;
    static inline bool counting = false;
    static inline int64_t count = 0;

    static void Observe(size_t)
    {
        if (counting && GetCurrentThreadId() == thread)
        {
            ++count;
            bench::TallyAllocatingStack();
        }
    }
};

struct FrameTimes
{
    double frame = 0;
    double update = 0;
    double render = 0;
    double device = 0;

    /// The update step and the part of the render step outside the device's calls.
    double Own() const { return update + render - device; }
    /// ... against the whole frame.
    double OwnShare() const { return Own() / frame; }
};

/// The seconds that this thread has run on a processor, as the system counts them: time spent waiting for one while
/// other programs run on them is left out. The system counts in hundredths of a second, so a span's figure is off by up
/// to one of them, either way alike: only the sum of many spans is exact.
double ThreadSeconds()
{
    FILETIME created;
    FILETIME exited;
    FILETIME kernel;
    FILETIME user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto hundredNanoseconds = [](const FILETIME& time) {
        return static_cast<double>(static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    return (hundredNanoseconds(kernel) + hundredNanoseconds(user)) * 1e-7;
}

/// Frames of the client's own work on the device that does nothing: the update and render steps, less the time in the
/// resources' calls that stay real, all but the vertex buffers' locks, and the calls that the frames made.
struct OwnFrames
{
    double seconds = 0;
    /// The same steps' time on a processor, less the same time in the resources' calls.
    double runSeconds = 0;
    /// The time in the resources' calls.
    double resourceSeconds = 0;
    int64_t idleCalls = 0;
    int64_t resourceCalls = 0;
};

class CCrowd
{
public:
    bool Enter()
    {
        m_game.ReachWorld();
        if (!m_game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }) ||
            !m_game.StepUntil([] { return test::CScenario::Game().phase == GamePhase::World; }))
            return false;
        m_game.Step(60);
        // The stand-in's own pulse, which answers the character's moves, would take the crowd out of view.
        m_game.Server().Ignore(standin::Service::Game, Command::CharMove);
        m_link = m_game.Server().Client(standin::Service::Game);
        if (!m_link)
            return false;
        Gather();
        SendPulse(true);
        const size_t everyone = kPlayers + kMonsters + 1;
        if (!m_game.StepUntil([&] { return GetCreatureMgr().GetCreatureCount() >= everyone; }))
            return false;
        return OpenWindows();
    }

    /// One frame as the scenario steps it, with the server's traffic of a crowd before it.
    FrameTimes Frame()
    {
        // The frame is timed with the counter that times the device's calls, so that its own part is what is left.
        Traffic();
        const double start = bench::ClockSeconds();
        int exitCode = 0;
        FrameAllocations::counting = true;
        m_game.App().PumpMessages(exitCode);
        m_game.Clock().Advance(16);
        const double updating = bench::ClockSeconds();
        m_game.App().Update();
        const double rendering = bench::ClockSeconds();
        const double deviceBefore = bench::DeviceTimeSoFar().seconds;
        m_game.App().Render();
        const double device = bench::DeviceTimeSoFar().seconds - deviceBefore;
        const double end = bench::ClockSeconds();
        FrameAllocations::counting = false;
        return {end - start, rendering - updating, end - rendering, device};
    }

    /// Frames as `Frame` steps them, of which the update and render steps are summed. Drawn on the device that does
    /// nothing, their calls on it are counted, and the resources' calls that reach the device are counted and their
    /// time left out. The server's traffic and the waiting messages lie between the steps, outside the sum.
    OwnFrames OwnWork(int frames)
    {
        OwnFrames own;
        const int64_t idleBefore = bench::IdleCallsSoFar();
        const bench::DeviceTime realBefore = bench::DeviceTimeSoFar();
        for (int i = 0; i < frames; ++i)
        {
            Traffic();
            int exitCode = 0;
            m_game.App().PumpMessages(exitCode);
            m_game.Clock().Advance(16);
            const double run = ThreadSeconds();
            const double start = bench::ClockSeconds();
            m_game.App().Update();
            m_game.App().Render();
            own.seconds += bench::ClockSeconds() - start;
            own.runSeconds += ThreadSeconds() - run;
        }
        const bench::DeviceTime real = bench::DeviceTimeSoFar();
        own.resourceSeconds = real.seconds - realBefore.seconds;
        own.seconds -= own.resourceSeconds;
        own.runSeconds -= own.resourceSeconds;
        own.idleCalls = bench::IdleCallsSoFar() - idleBefore;
        own.resourceCalls = real.calls - realBefore.calls;
        return own;
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    test::CScenario& Game() { return m_game; }

    /// The creatures of the crowd that show their spell, and those that are under it without showing it.
    std::pair<int, int> ShownSpells() const
    {
        int shown = 0;
        int hidden = 0;
        for (const Member& member : m_members)
        {
            const TAVCreature* creature = GetCreatureMgr().GetCreature(member.id);
            const CCreatureEffect* effect = creature ? creature->GetEffect() : nullptr;
            if (member.spells == 0 || !effect)
                continue;
            const bool showing = effect->HasBodyEffect(member.player ? "Chant_BattleSong.esf" : "Chant_Frozen.esf");
            ++(showing ? shown : hidden);
        }
        return {shown, hidden};
    }

private:
    void Gather()
    {
        for (int i = 0; i < kPlayers + kMonsters; ++i)
        {
            Member member;
            member.player = i < kPlayers;
            const int index = member.player ? i : i - kPlayers;
            // Monsters take the grey wolf's and the cub's prototypes in turn.
            member.id = member.player ? kFirstPlayer + static_cast<uint32_t>(index)
                                      : 0x80000000 | static_cast<uint32_t>(index + 1) << 16 | (index % 2 == 0 ? 1 : 3);
            // Rings of 6 to 30 metres around the character, players and monsters side by side.
            member.radius = 6.0f + static_cast<float>(index % 8) * 3.0f + (member.player ? 0.0f : 1.5f);
            member.angle = static_cast<float>(index) * 0.7f;
            if (index < kEnchanted)
                member.spells = member.player ? kBattleSong : kFrozen;
            member.hitPoints = member.player ? kPlayerHitPoints : kMonsterHitPoints;
            m_members.push_back(member);
        }
    }

    void SendPulse(bool full)
    {
        ++m_pulse;
        if (full)
        {
            CByteWriter records;
            records.U32(m_pulse).U8(kFullRecords).U8(kCreatures);
            for (const Member& member : m_members)
            {
                if (member.player)
                {
                    records.U32(member.id).U32(kPlayerFields);
                    char name[16];
                    std::snprintf(name, sizeof name, "Crowd%u", member.id);
                    records.FixedText(name, sizeof name);
                    // Hair, face, nation, and either sex of the human race.
                    records.U32((1 + member.id % 3) | (1 + member.id % 2) << 4 | 1 << 8 | (member.id % 2) << 16);
                    records.U8(1 + member.id % 4).U8(10);
                }
                else
                    records.U32(member.id).U8(kMonsterFields);
                records.U32(member.spells);
                WritePoint(records, member.Position());
                records.Zeros(2).U16(member.hitPoints);
            }
            m_link->Send({.command = Command::CharBroadcast, .body = records.Take()});
        }
        CByteWriter last;
        last.U32(m_pulse).U8(kLastDelta).U8(kCreatures);
        for (const Member& member : m_members)
        {
            if (member.player)
                last.U32(member.id).U32(0);
            else
                last.U32(member.id).U8(0);
        }
        m_link->Send({.command = Command::CharBroadcast, .body = last.Take()});
    }

    /// The spells end, or begin, on the creatures under one.
    void SendSpells(bool on)
    {
        CByteWriter out;
        out.U32(m_pulse).U8(kDelta).U8(kCreatures);
        for (const Member& member : m_members)
        {
            if (member.spells == 0)
                continue;
            if (member.player)
                out.U32(member.id).U32(kPlayerSpellField);
            else
                out.U32(member.id).U8(kMonsterSpellField);
            out.U32(on ? member.spells : 0);
        }
        m_link->Send({.command = Command::CharBroadcast, .body = out.Take()});
    }

    /// What a server sends a client in a crowd within one frame: the steps of a fifteenth of the crowd, one blow of
    /// each of the fighting pairs in turn, and the pulse.
    void Traffic()
    {
        ++m_frame;
        for (size_t i = m_frame % kFramesPerMove; i < m_members.size(); i += kFramesPerMove)
        {
            Member& member = m_members[i];
            member.angle += 1.5f / member.radius;
            const CVector3 at = member.Position();
            const uint8_t direction = DirectionStep(member.angle + 1.5708f);
            CByteWriter out;
            if (member.player)
            {
                WritePoint(out, at);
                out.U8(direction).Zeros(13).U8(kWalk).U8(kWalk);
                m_link->Send(standin::Packet::WithLongValue(Command::CharMove, out.Take(), member.id));
            }
            else
            {
                out.U32(member.id);
                WritePoint(out, at);
                out.U8(direction).U8(150).U8(kWalk).U8(1);
                m_link->Send({.command = Command::CharMonsterMove, .body = out.Take()});
            }
        }
        // The first players and monsters fight in pairs, a blow each way in turn.
        const int pair = static_cast<int>(m_frame % kFighters);
        Member& player = m_members[static_cast<size_t>(kEnchanted + pair)];
        Member& monster = m_members[static_cast<size_t>(kPlayers + kEnchanted + pair)];
        const bool monsterStrikes = m_frame / kFighters % 2 == 0;
        Member& attacker = monsterStrikes ? monster : player;
        Member& defender = monsterStrikes ? player : monster;
        const uint16_t full = defender.player ? kPlayerHitPoints : kMonsterHitPoints;
        defender.hitPoints = defender.hitPoints > full / 2 ? defender.hitPoints - 5 : full;
        const CVector3 from = attacker.Position();
        CByteWriter blow;
        blow.F32(from.x).F32(from.y).F32(from.z).F32(attacker.angle);
        blow.U32(attacker.id).U32(defender.id);
        blow.U16(0).U8(0).U8(0).Zeros(12);
        blow.U16(defender.hitPoints).U16(0).U16(0).U8(0);
        m_link->Send({.command = Command::CharAttacked, .body = blow.Take()});
        if (m_frame % kFramesPerPulse == 0)
        {
            SendSpells(false);
            SendSpells(true);
            SendPulse(false);
        }
    }

    bool OpenWindows()
    {
        CGameScene* scene = GetGameScene();
        if (!scene)
            return false;
        const auto visible = [](const CGUIWindow* window) { return window && window->IsVisible(); };
        // Five windows besides the head-up ones, of which the chat and the mini map are two.
        if (!m_game.PressSystemKeyUntil('I', [&] { return visible(scene->GetInvenSkillDlg()); }) ||
            !m_game.PressSystemKeyUntil('U', [&] { return visible(scene->GetCharInfoDlg()); }) ||
            !m_game.PressSystemKeyUntil('Y', [&] { return visible(scene->GetWindow<CCommunityDlg>()); }) ||
            !m_game.PressSystemKeyUntil('G', [&] { return visible(scene->GetGuildDlg()); }))
            return false;
        // The large map hides most of the world, which is drawn behind it all the same: the picture is taken first.
        Step(60);
        m_game.Capture("crowded-scene-world");
        return m_game.PressSystemKeyUntil('M', [&] { return visible(scene->GetLargeMapDlg()); }) &&
               visible(scene->GetChatDlg()) && visible(scene->GetMiniMapDlg());
    }

    test::CScenario m_game;
    standin::CConnection* m_link = nullptr;
    std::vector<Member> m_members;
    uint32_t m_pulse = 5000;
    uint32_t m_frame = 0;
};

/// Rounds of frames of the crowded scene; the best round of each figure counts, so that a busy moment of the machine
/// does not decide it.
void CrowdedScene(benchmark::State& state)
{
    auto crowd = std::make_unique<CCrowd>();
    if (!crowd->Enter())
    {
        state.SkipWithError("the crowd did not gather in the world with its windows open");
        return;
    }
    // The driver's time is the device's; the client's filter of repeated states is the client's own work.
    bench::TimeDeviceCalls(BaseGraphicsLayer::GetDriverDevice());
    bench::WatchDeviceCalls(BaseGraphicsLayer::GetDevice(), BaseGraphicsLayer::GetDriverDevice());
    crowd->Step(kSettleFrames);
    crowd->Game().Capture("crowded-scene");

    FrameTimes best{};
    double bestShare = 1e9;
    // The floor of the client's own work: the calls of recorded frames, with their arguments, made on a device whose
    // every method returns at once, the least that frames asking for this drawing can cost.
    bench::StartRecordingDeviceCalls();
    crowd->Step(kRecordedFrames);
    bench::StopRecordingDeviceCalls();
    const int64_t recordedCalls = bench::RecordedDeviceCalls();
    const double recordedLockedKiBPerFrame = static_cast<double>(bench::RecordedLockedBytes()) / kRecordedFrames / 1024;
    const double recordedCallsPerFrame = static_cast<double>(recordedCalls) / kRecordedFrames;
    FrameAllocations::thread = GetCurrentThreadId();
    test::ObserveAllocations(FrameAllocations::Observe);
    std::optional<bench::CFileOpenCounter> files(std::in_place);
    const int64_t keepingLocks = bench::KeepingVertexLocksSoFar();
    for (auto _ : state)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            FrameTimes sum;
            for (int i = 0; i < kFramesPerRound; ++i)
            {
                const FrameTimes frame = crowd->Frame();
                sum.frame += frame.frame;
                sum.update += frame.update;
                sum.render += frame.render;
                sum.device += frame.device;
            }
            if (sum.OwnShare() < bestShare)
            {
                bestShare = sum.OwnShare();
                best = sum;
            }
        }
    }
    const double keepingLocksPerFrame =
        static_cast<double>(bench::KeepingVertexLocksSoFar() - keepingLocks) / (kRounds * kFramesPerRound);
    const int64_t opens = files->Count();
    const bool hooked = files->Hooked() > 0;
    files.reset();
    test::ObserveAllocations(nullptr);

    // The calls are counted in frames of their own, since comparing what the buffers hold takes time and memory.
    bench::StartCountingCalls();
    crowd->Step(kFramesPerRound);
    const bench::DeviceCalls calls = bench::StopCountingCalls();

    // Rounds of frames drawn on the device that does nothing, timed as one, in turn with making the recorded frames'
    // calls on it, as many times over as makes a round of about the same length, so that the other programs of the
    // machine fall on both alike. The crowd moves on, so a round's frames make about as many calls as the recorded
    // ones, not the same: each round's time is scaled to the recorded count of calls, which keeps the ratio to the
    // floor that of the same work. Frames that made far fewer calls would not be the frames measured.
    int64_t idleCalls = 0;
    int64_t resourceCalls = 0;
    double ownRun = 0;
    double floorRun = 0;
    double bareCallsRun = 0;
    double resourceTime = 0;
    bench::SwapInIdleDevice(true);
    int rounds = 0;
    const bench::InTurnFigures own =
        bench::RunInTurn([&] { return rounds++ < kOwnRounds; },
                         [&] {
                             const OwnFrames frames = crowd->OwnWork(kRecordedFrames);
                             idleCalls += frames.idleCalls;
                             resourceCalls += frames.resourceCalls;
                             resourceTime += frames.resourceSeconds;
                             const int64_t made = frames.idleCalls + frames.resourceCalls;
                             const double scale =
                                 made > 0 ? static_cast<double>(recordedCalls) / static_cast<double>(made) : 1e9;
                             ownRun += frames.runSeconds * scale;
                             return frames.seconds * scale;
                         },
                         [&] {
                             // In as many spans as the round of frames, each read on the processor's time as a frame
                             // is, so that what the reading costs falls on both alike.
                             double seconds = 0;
                             for (int span = 0; span < kRecordedFrames; ++span)
                             {
                                 const double run = ThreadSeconds();
                                 const double start = bench::ClockSeconds();
                                 for (int i = 0; i < kFloorReplays / kRecordedFrames; ++i)
                                     bench::ReplayRecordedCalls(true);
                                 seconds += bench::ClockSeconds() - start;
                                 const double callsRun = ThreadSeconds();
                                 floorRun += callsRun - run;
                                 for (int i = 0; i < kFloorReplays / kRecordedFrames; ++i)
                                     bench::ReplayRecordedCalls(false);
                                 bareCallsRun += ThreadSeconds() - callsRun;
                             }
                             return seconds / kFloorReplays;
                         },
                         [](double, double) {});
    bench::SwapInIdleDevice(false);
    bench::ForgetRecordedCalls();
    // The three rounds that settle the caches count too.
    const double ownFrames = static_cast<double>(kRecordedFrames) * (kOwnRounds + 3);
    const double ownCallsPerFrame = static_cast<double>(idleCalls + resourceCalls) / ownFrames;
    if (std::abs(ownCallsPerFrame / recordedCallsPerFrame - 1) > kCallsLeeway)
    {
        state.SkipWithError("the frames on the device that does nothing made other calls than on the real one");
        return;
    }

    const double perFrame = 1000.0 / kFramesPerRound;
    const double allocations = static_cast<double>(FrameAllocations::count) / (kRounds * kFramesPerRound);
    const CEffectMgr& effects = GetEffectMgr();
    const int64_t clientBytes = test::CountHeap().liveBytes;
    const int64_t processBytes = ProcessHeapBytes();
    const auto [shown, unshown] = crowd->ShownSpells();
    std::printf("Spells shown on %d creatures, not shown on %d; %.0f heap allocations a frame; %lld files opened\n",
                shown, unshown, allocations, hooked ? static_cast<long long>(opens) : -1);
    std::printf("Crowded scene, best of %d rounds of %d frames, in ms a frame: frame %.2f, update %.2f, render %.2f "
                "(device %.2f, own %.2f); creatures %zu, effects %d attached, %d in the world, %d scripted, %d capped; "
                "heap %.1f "
                "MiB of the client, %.1f MiB in the process's heaps\n",
                kRounds, kFramesPerRound, best.frame * perFrame, best.update * perFrame, best.render * perFrame,
                best.device * perFrame, (best.render - best.device) * perFrame, GetCreatureMgr().GetCreatureCount(),
                effects.GetAttachedEffectCount(), effects.GetWorldEffectCount(), effects.GetScriptEffectCount(),
                effects.GetCappedCount(), static_cast<double>(clientBytes) / (1 << 20),
                static_cast<double>(processBytes) / (1 << 20));
    const auto each = [](int64_t count) { return static_cast<double>(count) / kFramesPerRound; };
    std::printf("A frame's device calls: %.0f indexed draws and %.0f others; %.0f render states, %.0f texture stage "
                "states and %.0f textures set, %.0f of them to the value that the device held, of which %.0f reached "
                "the driver and %.0f of those set the value that it held; %.0f vertex buffer locks, %.0f of them for "
                "vertices that had not changed, and %.0f index "
                "buffer locks, opening %.1f KiB; %.1f frames a second\n",
                each(calls.draws), each(calls.otherDraws), each(calls.renderStates), each(calls.stageStates),
                each(calls.textures), each(calls.clientRedundantSettings), each(calls.driverSettings),
                each(calls.redundantSettings), each(calls.vertexLocks), each(calls.unchangedVertexLocks),
                each(calls.indexLocks), each(calls.lockedBytes) / 1024, 1000 / (best.frame * perFrame));
    bench::PrintDeviceMethods();
    bench::PrintRedundantSettingSites(kSettingSitesShown, kFramesPerRound);
    bench::PrintAllocatingStacks(kStacksShown, kRounds * kFramesPerRound);
    {
        std::map<std::string, int> names;
        for (int32_t i = 0; i < effects.GetWorldEffectCount(); ++i)
            ++names[effects.GetWorldEffectName(static_cast<size_t>(i)).value_or("?")];
        for (const auto& [name, n] : names)
            std::printf("  effect %s: %d\n", name.c_str(), n);
    }
    std::printf("The client's own work: %zu rounds of %d frames on the device that does nothing, %.0f calls a frame on "
                "it, %.0f of them the resources' on the device, against %.0f in the recorded frames; in the middle, "
                "%.2f ms a frame with its calls, %.3f ms of it the recorded frames' calls, and own work %.2f times "
                "the calls\n",
                own.rounds, kRecordedFrames, ownCallsPerFrame, static_cast<double>(resourceCalls) / ownFrames,
                recordedCallsPerFrame, own.workMicroseconds / kRecordedFrames / 1000,
                own.bareMicroseconds / kRecordedFrames / 1000, own.againstBare - 1);
    const double ownRunAgainstCalls = floorRun > 0 ? ownRun / (floorRun / kFloorReplays) - 1 : 1e9;
    const double ownRunAgainstBareCalls = bareCallsRun > 0 ? ownRun / (bareCallsRun / kFloorReplays) - 1 : 1e9;
    std::printf("On a processor, in all the rounds: own work %.1f ms, less %.1f ms in the resources' calls; the calls, "
                "with the %.1f KiB a frame that their vertex buffer locks open written, %.1f ms made %d times over, "
                "own work %.2f times them; the calls alone %.1f ms, own work %.2f times them\n",
                ownRun * 1000, resourceTime * 1000, recordedLockedKiBPerFrame, floorRun * 1000, kFloorReplays,
                ownRunAgainstCalls, bareCallsRun * 1000, ownRunAgainstBareCalls);
    std::fflush(stdout);
    state.counters["ownShare"] = bestShare;
    // The frames take their calls and their own work, so the own work against the calls is one less than the ratio.
    state.counters["ownAgainstIdleCalls"] = own.againstBare - 1;
    state.counters["ownRunAgainstIdleCalls"] = ownRunAgainstCalls;
    state.counters["ownRunAgainstBareCalls"] = ownRunAgainstBareCalls;
    state.counters["callsPerFrame"] = recordedCallsPerFrame;
    state.counters["clientHeapMiB"] = static_cast<double>(clientBytes) / (1 << 20);
    state.counters["processHeapMiB"] = static_cast<double>(processBytes) / (1 << 20);
    state.counters["allocationsPerFrame"] = allocations;
    state.counters["fileOpens"] = hooked ? static_cast<double>(opens) : -1;
    const auto share = [](int64_t part, int64_t whole) {
        return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 1.0;
    };
    state.counters["redundantSettingShare"] = share(calls.redundantSettings, calls.driverSettings);
    state.counters["unchangedLockShare"] = share(calls.unchangedVertexLocks, calls.vertexLocks);
    state.counters["keepingLocksPerFrame"] = keepingLocksPerFrame;
    state.counters["creatures"] = static_cast<double>(GetCreatureMgr().GetCreatureCount());
}

BENCHMARK(CrowdedScene)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The software renderer's time slows with the machine more than the client does, so the client's share of the frame
// is no measure of its own speed. Its floor is making the frames' calls, with their arguments, on a device that does
// nothing: the least that frames asking for this drawing can cost. Ten frames are drawn on that device in turn with
// making the recorded frames' calls on it forty times over, and both are timed by the thread's time on a processor,
// summed over the rounds; timed from start to end, a busy machine made the long rounds of frames wait for a processor
// more often than the short spans of the calls. With the bytes that the calls' vertex buffer locks open written as
// well, 1.4 to 1.6 MiB a frame, the floor moves with the time of the memory, which the machine's other programs share:
// the own work came to 12.5 to 14.1 times it at loads of 90 to 130 and to 29.2 at a load of about 50, the own work no
// slower, 2.30 s of the processor then and 1.94 s now. Against the calls alone it came to 37 to 51 at loads of 70 to
// 130 and 44.6 at the load of 50: own work twice as slow comes to 75 or more. Both are printed.
const bench::Target kOwnWork("The client's update and render steps in 10 frames of the crowded scene, drawn on a "
                             "device that does nothing, against making the same count of the recorded frames' device "
                             "calls with their arguments on it, in the thread's time on a processor over 80 rounds in "
                             "turn",
                             bench::Counter("CrowdedScene", "ownRunAgainstBareCalls"), 65);
// More calls would raise that floor with them and ease the ratio: the calls that reach the driver are held as well.
// The scene makes about 25,300 a frame.
const bench::Target kCalls("Device calls a frame that reach the driver in the crowded scene",
                           bench::Counter("CrowdedScene", "callsPerFrame"), 30000);
// The settings that the drawing code makes to a value already held are stopped by the device layer's filter, which
// costs a compare; the figure printed with the frame's calls shows them, and the worst sites are listed. What the
// software renderer replays is what passes the filter, and that is held here.
const bench::Target kRedundantSettings("Settings of a render state, texture stage state or texture to the value "
                                       "that the device held, against all such settings that reach it, in the "
                                       "crowded scene",
                                       bench::Counter("CrowdedScene", "redundantSettingShare"), 0.05);
// A skin is written again when a bone that it follows has moved, and a move smaller than the rounding of its vertices
// leaves them as they were: a few in a thousand locks.
const bench::Target kUnchangedLocks("Vertex buffer locks for vertices that had not changed, against all vertex buffer "
                                    "locks, in the crowded scene",
                                    bench::Counter("CrowdedScene", "unchangedLockShare"), 0.005);
// A lock that keeps what the buffer held waits for every frame that still draws from it; a skin is written whole.
const bench::Target kKeepingLocks("Vertex buffer locks a frame that keep what the buffer held, in the crowded scene",
                                  bench::Counter("CrowdedScene", "keepingLocksPerFrame"), 0);
const bench::Target kNoFiles("Files opened in the crowded scene after its first seconds, spells and effects included",
                             bench::Counter("CrowdedScene", "fileOpens"), 0);
const bench::Target kAllocations("Heap allocations a frame in the crowded scene, spells and effects included",
                                 bench::Counter("CrowdedScene", "allocationsPerFrame"), 20);
const bench::Target kClientHeap("The client's live heap in the crowded scene, in MiB",
                                bench::Counter("CrowdedScene", "clientHeapMiB"), 128);
} // namespace
