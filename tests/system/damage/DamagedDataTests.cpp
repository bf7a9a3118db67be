#include "client/core/ClientApp.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "common/base/File.h"
#include "login/audio/AudioMgr.h"
#include "login/audio/SoundError.h"
#include "login/format/LauncherMessages.h"
#include "login/patch/LocalVersion.h"
#include "login/patch/Patcher.h"
#include "tests/support/Environment.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/sound/SoundWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"
#include "tests/system/damage/DamagedInstall.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/PatchServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

// Every kind of file in the sample install, damaged in each way, on the client's road from start-up through the login
// and the character select into the world and on into a second zone, or on the launcher's file check. A row states
// what the damage brings: the specified boxes, or none for a quiet skip, and where the road ends. Rows that go on to
// the end share a run for each way of damage, unless their damage would hide another's; a row that stops the road
// has a run of its own.

namespace
{
using test::Damage;

/// Where the road ends.
enum class End
{
    /// In the second zone.
    SecondZone,
    /// At the character select, which goes on drawing, for a damage that leaves no character to enter with.
    CharacterSelect,
    /// Start-up stops with the row's failure.
    Refused,
    /// The script runner ends the process.
    Exits,
    /// The client shows its notice and closes by itself.
    Quits,
    /// The launcher's patch run brings the install up to date.
    Patched,
    /// The launcher's patch run fails; its complaints stand in for boxes.
    PatchFailed,
};

/// Whether the client reads the file whole, so that the journey can show that the damage was met.
enum class Read
{
    Whole,
    Otherwise,
};

constexpr Damage kEveryDamage[] = {Damage::Missing,     Damage::Empty,        Damage::CutInHead,
                                   Damage::CutInMiddle, Damage::OneByteShort, Damage::BitFlips};

struct Damages
{
    std::vector<Damage> list;
    static Damages All() { return {{std::begin(kEveryDamage), std::end(kEveryDamage)}}; }
    Damages operator+(Damage more) const
    {
        Damages sum = *this;
        sum.list.push_back(more);
        return sum;
    }
    static Damages AllBut(Damage left)
    {
        Damages all = All();
        std::erase(all.list, left);
        return all;
    }
};

struct Expected
{
    /// Parts of the texts of the system boxes that the damage brings: each box holds one, and each is seen.
    std::vector<std::string_view> boxes;
    /// For `Quits`, the start of the client's own notice.
    std::string_view notice;
    End end = End::SecondZone;
    StartFailure failure = StartFailure::None;
    Read read = Read::Whole;
    /// Rows of the same number and damage share a run; rows whose damage would hide another's get numbers of their
    /// own. 0 is the common run of the client, or of the launcher.
    int run = 0;
};

/// Where on the journey the file is first read.
enum class Stage
{
    StartUp,
    Login,
    Select,
    World,
    /// Read by the launcher, before and while it patches; the client plays no part.
    Launcher,
};

struct KindRow
{
    Stage stage;
    const char* kind;
    /// Relative to the install.
    const char* file;
    Damages damages;
    Expected expected = {};

    /// Whether the row can share a run with other rows of its damage.
    bool Shares() const
    {
        return expected.end == End::SecondZone || expected.end == End::Patched || expected.end == End::CharacterSelect;
    }
};

const std::vector<KindRow>& Table()
{
    const Damages all = Damages::All();
    const Damages noFlips = Damages::AllBut(Damage::BitFlips);
    // What is left of a file that is there. The code of a compiled script is trusted like the program's own, so
    // the scripts are not bit-flipped.
    const Damages present = {{Damage::Empty, Damage::CutInHead, Damage::CutInMiddle, Damage::OneByteShort}};
    // clang-format off
    static const std::vector<KindRow> rows = {
        // Read by start-up.
        {Stage::StartUp, "language script", "Language/ENG/Script.mcf", {{Damage::Missing}},
         {.boxes = {"Can't load Language Script."}, .end = End::Refused, .failure = StartFailure::LanguageScript}},
        {Stage::StartUp, "language script", "Language/ENG/Script.mcf", present,
         {.boxes = {"Damaged script image", "Can't load Language Script."}, .end = End::Refused,
          .failure = StartFailure::LanguageScript}},
        {Stage::StartUp, "key names", "KEYMSG.txt", all, {.read = Read::Otherwise}},
        {Stage::StartUp, "version", "VersionInfo.dat", all},
        {Stage::StartUp, "tips", "Tip.dat", all, {.read = Read::Otherwise}},
        {Stage::StartUp, "option file", "ClientOption.dat", all, {.read = Read::Otherwise}},
        {Stage::StartUp, "interface image", "Texture/Interface/NeoInterface/MainGui.vxi", noFlips,
         {.boxes = {"MainGui.vxi"}, .end = End::Refused, .failure = StartFailure::Scenes}},
        {Stage::StartUp, "interface image", "Texture/Interface/NeoInterface/MainGui.vxi", {{Damage::BitFlips}}},
        {Stage::StartUp, "effect list", "Effect/Esf/Esf.info", all},
        {Stage::StartUp, "effect script", "Effect/Esf/Village.esf", all},
        {Stage::StartUp, "weather colours", "WeatherColorTable.dat", all},
        {Stage::StartUp, "skill tooltips", "Language/ENG/SkillScriptEx.gsf", all, {.read = Read::Otherwise}},
        // Read by the login scene.
        {Stage::Login, "item table", "Language/ENG/ItemScript.gsf", all},
        {Stage::Login, "item extras", "Language/ENG/ItemScriptEx.gsf", all},
        {Stage::Login, "skill table", "Language/ENG/SkillScript.gsf", all,
         {.notice = "The skill table", .end = End::Quits}},
        {Stage::Login, "monster table", "Language/ENG/MonsterProtoType.gsf", all},
        {Stage::Login, "compensation table", "SpeacialCompensation.gsf", all},
        {Stage::Login, "mixing table", "Chemical.gsf", all},
        {Stage::Login, "world script table", "Script1.gsf", all},
        {Stage::Login, "quest script", "Language/ENG/Quest.mcf", {{Damage::Missing}},
         {.boxes = {"Cannot open file"}, .end = End::Exits}},
        {Stage::Login, "quest script", "Language/ENG/Quest.mcf", present, {.boxes = {"Damaged script image"}}},
        // The character library stops at the first file that it cannot read, and every character of a model that it
        // lacks is then refused with a box of its own; without the model, the character select has nobody to choose.
        {Stage::Login, "model description", "Character/Data/PC_MAN.GCMDS", {{Damage::Missing}},
         {.boxes = {"PC_MAN.GCMDS FACE"}, .end = End::CharacterSelect, .run = 1}},
        {Stage::Login, "model description", "Character/Data/PC_MAN.GCMDS", {{Damage::Empty, Damage::CutInMiddle}},
         {.boxes = {"3:PC_MAN.GCMDS Load faild", ".GCMDS FACE"}, .end = End::CharacterSelect, .run = 1}},
        // The description's reader passes over words that it does not know and matches names in any case; the
        // flips land in names, figures and such words, so the man is still read.
        {Stage::Login, "model description", "Character/Data/PC_MAN.GCMDS",
         {{Damage::CutInHead, Damage::OneByteShort, Damage::BitFlips}}, {.end = End::CharacterSelect, .run = 1}},
        {Stage::Login, "skeleton", "Character/Data/PC_MAN.skel", all,
         {.boxes = {"3:PC_MAN.GCMDS Load faild", ".GCMDS FACE"}, .end = End::CharacterSelect, .run = 2}},
        {Stage::Login, "skeleton keys", "Character/Data/PC_WOMAN.skey",
         {{Damage::Missing, Damage::Empty, Damage::CutInHead, Damage::BitFlips}},
         {.boxes = {"PC_WOMAN.GCMDS Load faild", "PC_WOMAN.GCMDS FACE"}, .end = End::CharacterSelect, .run = 3}},
        {Stage::Login, "skeleton keys", "Character/Data/PC_WOMAN.skey", {{Damage::CutInMiddle, Damage::OneByteShort}},
         {.end = End::CharacterSelect, .run = 3}},
        {Stage::Login, "character events", "Character/Data/ChrEvent.EDS", {{Damage::Missing, Damage::Empty}},
         {.boxes = {"CY3DChrEventGenerator::_Load() error"}, .end = End::CharacterSelect, .run = 4}},
        {Stage::Login, "character events", "Character/Data/ChrEvent.EDS",
         {{Damage::CutInHead, Damage::CutInMiddle, Damage::OneByteShort, Damage::BitFlips}}, {.end = End::CharacterSelect, .run = 4}},
        {Stage::Login, "event sounds", "Character/Data/EventSoundFile.EDS", all},
        {Stage::Login, "stone colours", "Effect/Esf/stone.cst", all},
        {Stage::Login, "wide texture", "Texture/WideTexture/Zone15/Ground1_1.dds", all},
        // A file of an interface folder is read level by level, and a level that is not there is said.
        {Stage::Login, "interface texture", "Texture/Interface/msgbox.dds", {{Damage::Missing}},
         {.boxes = {"msgbox.dds"}}},
        {Stage::Login, "interface texture", "Texture/Interface/msgbox.dds",
         {{Damage::CutInMiddle, Damage::OneByteShort}}, {.boxes = {"LoadAllMipSurface Load Failed", "msgbox.dds"}}},
        {Stage::Login, "interface texture", "Texture/Interface/msgbox.dds",
         {{Damage::Empty, Damage::CutInHead, Damage::BitFlips}}},
        {Stage::Login, "skin image", "Texture/Interface/NeoInterface/Data/UI/Default/Small_Button_UP.vxi", all},
        // Played by the first click on a button of the login window.
        {Stage::Login, "interface sound", "Sound/Interface/click.mnd", noFlips, {.boxes = {"click.mnd"}}},
        {Stage::Login, "interface sound", "Sound/Interface/click.mnd", {{Damage::BitFlips}}},
        // Read by the character select.
        {Stage::Select, "NPC script", "Language/ENG/NPCScript.mcf", {{Damage::Missing}},
         {.boxes = {"Cannot open file"}, .end = End::Exits}},
        {Stage::Select, "NPC script", "Language/ENG/NPCScript.mcf", present, {.boxes = {"Damaged script image"}}},
        {Stage::Select, "animation pack", "Character/Data/Ani/PC_MAN_WAIT.ani", all},
        {Stage::Select, "character mesh", "Character/Data/Mesh/PC_MAN_BARE_torso_04.msh", all},
        // Worn through an item of the item tables, which the common run damages.
        {Stage::Select, "attachment mesh", "Character/Data/AMesh/SWORD01.ams", all,
         {.end = End::CharacterSelect, .run = 4}},
        {Stage::Select, "effect mesh", "Effect/Boid_Gull_T1.GEM", {{Damage::Empty, Damage::CutInHead}},
         {.boxes = {"Boid_Gull_T1.GEM is Not Gem File"}}},
        {Stage::Select, "effect mesh", "Effect/Boid_Gull_T1.GEM",
         {{Damage::Missing, Damage::CutInMiddle, Damage::OneByteShort}}},
        {Stage::Select, "effect mesh", "Effect/Boid_Gull_T1.GEM", {{Damage::BitFlips}}, {.boxes = {"File not found"}}},
        {Stage::Select, "banner mesh", "Objects/Gem/Banner.gem", {{Damage::Empty, Damage::CutInHead}},
         {.boxes = {"Banner.gem is Not Gem File"}}},
        {Stage::Select, "banner mesh", "Objects/Gem/Banner.gem",
         {{Damage::Missing, Damage::CutInMiddle, Damage::OneByteShort, Damage::BitFlips}}},
        {Stage::Select, "lobby bitmap", "lobbyxpos.bmp", all},
        {Stage::Select, "character texture", "Character/Data/Texture/PC_MAN_BARE_torso_04.dds", all},
        // Of the third character, whose model copies raw texel blocks into one texture a skin.
        {Stage::Select, "raw character texture", "Character/Data/Texture/PC_Ormun_A_BARE_torso_04.rtd", all},
        {Stage::Select, "octree", "Octree/Inn.OCT", all},
        {Stage::Select, "camera script", "Effect/Esf/CharacterSelect1.csf", all},
        {Stage::Select, "character select music", "Sound/Bgm/CharSel_815.ogg",
         {{Damage::Empty, Damage::CutInHead, Damage::BitFlips}},
         {.boxes = {"CharSel_815.ogg"}, .read = Read::Otherwise}},
        {Stage::Select, "character select music", "Sound/Bgm/CharSel_815.ogg",
         {{Damage::Missing, Damage::CutInMiddle, Damage::OneByteShort}}, {.read = Read::Otherwise}},
        // Read in the world.
        {Stage::World, "loading image", "Texture/Interface/NeoInterface/Loading/zone1/Lz01.vxi", all},
        // Read only while the effect script that names it is whole, so it is damaged in a run of its own.
        {Stage::World, "element effect", "Effect/Village.eff", all, {.run = 5}},
        {Stage::World, "effect texture", "Texture/Effect/SoftGlow.dds", {{Damage::Missing}},
         {.boxes = {"SoftGlow.dds"}}},
        {Stage::World, "effect texture", "Texture/Effect/SoftGlow.dds", present + Damage::BitFlips},
        {Stage::World, "sky texture", "Texture/NatureObject/Zone1/Clouds.dds", {{Damage::Missing}},
         {.boxes = {"Clouds.dds"}}},
        {Stage::World, "sky texture", "Texture/NatureObject/Zone1/Clouds.dds", present + Damage::BitFlips},
        {Stage::World, "object texture", "Texture/Object/TreeBark.dds", {{Damage::Missing}},
         {.boxes = {"TreeBark.dds"}}},
        {Stage::World, "object texture", "Texture/Object/TreeBark.dds", present + Damage::BitFlips},
        // Read by the resource loader, which says nothing of a file it cannot use.
        {Stage::World, "light map", "Texture/Lightmap/Inn.dds", all},
        // Played by the jump that the road makes in the first zone.
        {Stage::World, "positional sound", "Sound/jump.wav", noFlips, {.boxes = {"jump.wav"}}},
        {Stage::World, "positional sound", "Sound/jump.wav", {{Damage::BitFlips}}},
        {Stage::World, "zone weather colours", "WeatherColorTable_Zone1.dat", all},
        {Stage::World, "zone weather table", "WeatherColorTable_Zone1.table", all},
        {Stage::World, "zone weather raw", "WeatherColorTable_Zone1.raw", all},
        {Stage::World, "zone information", "Zone1.info", all},
        {Stage::World, "zone map", "Zone1.y3s", all},
        {Stage::World, "grass table", "MapData/Zone1/GrassTable4_4", all},
        {Stage::World, "static mesh", "Objects/NatureObject/Zone1/NormalTree1.V3S", {{Damage::Missing}},
         {.boxes = {"NormalTree1.V3S"}}},
        {Stage::World, "static mesh", "Objects/NatureObject/Zone1/NormalTree1.V3S", present + Damage::BitFlips},
        {Stage::World, "terrain texture", "Texture/Terrain/Zone1/detail.dds", {{Damage::Missing}},
         {.boxes = {"File not found"}}},
        {Stage::World, "terrain texture", "Texture/Terrain/Zone1/detail.dds", present + Damage::BitFlips},
        // The second zone's, so that the first zone's sounds and music are still played.
        {Stage::World, "ambience", "Sound/Amb/Zone8.amb", noFlips, {.boxes = {"Ambience"}}},
        {Stage::World, "ambience", "Sound/Amb/Zone8.amb", {{Damage::BitFlips}}},
        {Stage::World, "music list", "Sound/Bgm/Zone8.bgm", noFlips, {.boxes = {"BGM"}}},
        {Stage::World, "music list", "Sound/Bgm/Zone8.bgm", {{Damage::BitFlips}}},
        {Stage::World, "music", "Sound/Bgm/Village.ogg", {{Damage::Empty, Damage::CutInHead, Damage::BitFlips}},
         {.boxes = {"Village.ogg"}, .read = Read::Otherwise}},
        {Stage::World, "music", "Sound/Bgm/Village.ogg", {{Damage::Missing, Damage::CutInMiddle, Damage::OneByteShort}},
         {.read = Read::Otherwise}},
        {Stage::World, "mineral table", "MineralVein8.gsf", all},
        // The launcher's own files, and what the sample's patch site serves it.
        {Stage::Launcher, "launcher messages", "Message.dat", all, {.end = End::Patched, .read = Read::Otherwise}},
        {Stage::Launcher, "installed version", "VersionInfo.dat", all, {.end = End::Patched, .read = Read::Otherwise}},
        // Played while the launcher patches; a file that no segment can be made of is said in a box.
        {Stage::Launcher, "launcher music", "lc2.ogg",
         {{Damage::Missing, Damage::Empty, Damage::CutInHead, Damage::BitFlips}},
         {.boxes = {"DirectMusic LoadObjectFromFile Failed"}, .end = End::Patched, .read = Read::Otherwise}},
        {Stage::Launcher, "launcher music", "lc2.ogg", {{Damage::CutInMiddle, Damage::OneByteShort}},
         {.end = End::Patched, .read = Read::Otherwise}},
        {Stage::Launcher, "patch list", "PatchSite/PatchInfoV2.zip", {{Damage::Missing}},
         {.boxes = {"Not exist File", "The list of updates"}, .end = End::PatchFailed}},
        {Stage::Launcher, "patch list", "PatchSite/PatchInfoV2.zip", present,
         {.boxes = {"Invalid zip file"}, .end = End::PatchFailed}},
        // The seed's flips land in the list archive's directory, so that it cannot be opened.
        {Stage::Launcher, "patch list", "PatchSite/PatchInfoV2.zip", {{Damage::BitFlips}},
         {.boxes = {"Invalid zip file"}, .end = End::PatchFailed}},
        {Stage::Launcher, "patch archive", "PatchSite/Music.zip", {{Damage::Missing}},
         {.boxes = {"Not exist File", "Invalid zip file"}, .end = End::PatchFailed}},
        {Stage::Launcher, "patch archive", "PatchSite/Music.zip", present,
         {.boxes = {"Invalid zip file"}, .end = End::PatchFailed}},
        {Stage::Launcher, "patch archive", "PatchSite/Music.zip", {{Damage::BitFlips}}, {.end = End::PatchFailed}},
    };
    // clang-format on
    return rows;
}

struct Row
{
    const KindRow* kind;
    Damage damage;
};

/// One run of the client or the launcher: the rows of one stage and damage that go on to the end together, any other
/// row by itself.
struct Journey
{
    std::string name;
    std::vector<Row> rows;
};

std::string TestName(std::string text)
{
    std::string name;
    bool upper = true;
    for (const char c : text)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            upper = true;
        else
        {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
    }
    return name;
}

std::vector<Journey> Journeys()
{
    std::vector<Journey> journeys;
    for (const Damage damage : kEveryDamage)
    {
        const std::string damageName = TestName(std::string(test::DamageName(damage)));
        std::map<std::pair<bool, int>, Journey> shared;
        for (const KindRow& kind : Table())
        {
            if (std::ranges::find(kind.damages.list, damage) == kind.damages.list.end())
                continue;
            if (!kind.Shares())
            {
                journeys.push_back({TestName(std::string(kind.kind)) + damageName, {{&kind, damage}}});
                continue;
            }
            const bool launcher = kind.stage == Stage::Launcher;
            Journey& journey = shared[{launcher, kind.expected.run}];
            if (journey.rows.empty())
                journey.name = (kind.expected.run ? TestName(kind.kind)
                                : launcher        ? "Launcher"
                                                  : "Client") +
                               damageName;
            journey.rows.push_back({&kind, damage});
        }
        for (auto& [key, journey] : shared)
            journeys.push_back(std::move(journey));
    }
    return journeys;
}

uint32_t SeedOf(std::string_view file)
{
    uint32_t hash = 2166136261u;
    for (const char c : file)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

std::string Normal(std::string_view path)
{
    std::string normal;
    for (const char c : path)
    {
        const char step = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!(step == '/' && !normal.empty() && normal.back() == '/'))
            normal += step;
    }
    return normal;
}

std::mutex g_readsMutex;
std::set<std::string> g_reads;

void KeepRead(std::string_view path)
{
    const std::lock_guard lock(g_readsMutex);
    g_reads.insert(Normal(path));
}

bool WasRead(const test::CDamagedInstall& install, std::string_view file)
{
    const std::lock_guard lock(g_readsMutex);
    return g_reads.contains(Normal(install.Path(file)));
}

/// The sample account's two characters are of the race whose skins load a texture a piece; a third, of the other
/// race, brings the raw texture files to the character select.
void AddOtherRace(test::CScenario& game)
{
    constexpr uint16_t kFirstClassOfTheOtherRace = 17;
    const auto lock = game.Server().Lock();
    game.Server().State<standin::CharSelectState>().slots[1] = {
        .id = 5003, .name = "Thane", .sex = 1, .race = kRaceOrmun, .classId = kFirstClassOfTheOtherRace, .level = 3};
}

/// From start-up into the world, a jump there, and on into the second zone.
void TravelToSecondZone(test::CScenario& game)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    // A move key brings the keyboard control, in which the space bar jumps.
    game.TapKey('W');
    game.TapKey(VK_SPACE);
    game.Step(30);
    ASSERT_TRUE(SendCharMoveZone(GameLink(), 8, 0, CVector3{}));
    ASSERT_TRUE(game.StepUntil([] { return CSceneLayer::ZoneName == "Zone8"; })) << "the second zone did not load";
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    game.Step(30);
}

/// COM for the calling thread while it lasts, as the launcher's start gives it.
struct CComScope
{
    CComScope() { CoInitialize(nullptr); }
    ~CComScope() { CoUninitialize(); }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;
};

/// The launcher window's music, played from its install folder as the window does when it opens, with its own flags.
/// A failure of the sound library is what the window shows in its box.
class CLauncherMusic
{
public:
    explicit CLauncherMusic(const std::string& folder)
    {
        try
        {
            CAudioMgr::GetInstance().Init(m_window.get(), DSSCL_PRIORITY);
            CAudioMgr::GetInstance()
                .GetBuffer(folder + "/lc2.ogg", {.music = true, .flags = DSBCAPS_STICKYFOCUS})
                .Play(true);
        }
        catch (const SoundError& error)
        {
            m_failure = error.what();
        }
    }
    ~CLauncherMusic() { CAudioMgr::GetInstance().Shutdown(); }
    CLauncherMusic(const CLauncherMusic&) = delete;
    CLauncherMusic& operator=(const CLauncherMusic&) = delete;

    const std::optional<std::string>& Failure() const { return m_failure; }

private:
    const CComScope m_com;
    const UniqueWindow m_window = test::CreateSoundWindow();
    std::optional<std::string> m_failure;
};

/// The launcher's start on an install folder of its own that holds the launcher's two files from the damaged
/// install, with the damaged install's music playing, then its file check against a patch site that serves the
/// damaged install's "PatchSite". Gives the complaints, which the launcher would show in boxes.
std::vector<std::string> RunLauncher(const test::CDamagedInstall& install, End end)
{
    const test::CTempFolder folder;
    for (const char* name : {"Message.dat", "VersionInfo.dat"})
    {
        if (const std::optional<Bytes> file = ReadWholeFile(install.Path(name)))
            folder.Write(name, *file);
    }
    LoadLauncherMessages(folder.Path());
    for (int message = 0; message <= static_cast<int>(Message::FileCheckDone); ++message)
        EXPECT_LE(GetLauncherMessage(static_cast<Message>(message)).size(), 1023u);
    const uint32_t version = ReadLocalVersion(folder.Path());
    std::vector<std::string> complaints;
    {
        // Played from where it was damaged, so that the file check still finds every archive wanting.
        const CLauncherMusic music(install.Path());
        if (music.Failure())
            complaints.push_back(*music.Failure());

        standin::CPatchServer site(test::LoopbackAddress(), install.Path("PatchSite"));
        CPatchObserver observer;
        // A file check, so that every archive of the site is fetched into the nearly empty folder.
        const PatchOutcome outcome = CPatcher({folder.Path(), site.Address(), version, true}, observer).Run();
        EXPECT_EQ(outcome.succeeded, end == End::Patched);
        if (outcome.succeeded)
        {
            EXPECT_TRUE(FileExists(folder.Path("lc2.ogg"))) << "the install was not brought up to date";
        }
        for (const PatchOutcome::Complaint& complaint : outcome.complaints)
            complaints.push_back(complaint.text);
    }
    LoadLauncherMessages({});
    return complaints;
}

class DamagedData : public testing::TestWithParam<Journey>
{
protected:
    void SetUp() override
    {
        for (const Row& row : GetParam().rows)
            ASSERT_TRUE(m_install.Damage(row.kind->file, row.damage, SeedOf(row.kind->file)))
                << row.kind->file << " is not in the sample install";
        const std::lock_guard lock(g_readsMutex);
        g_reads.clear();
        ObserveFileReads(KeepRead);
    }
    void TearDown() override { ObserveFileReads(nullptr); }

    test::ScenarioOptions Options() const
    {
        return {.programFolder = m_install.Path(), .dataFolder = m_install.Path()};
    }

    test::CDamagedInstall m_install;
};

/// Every box holds a part that one of the rows expects, and every part that a row expects is in some box.
void ExpectBoxes(const Journey& journey, const std::vector<std::string>& texts)
{
    std::vector<std::string_view> parts;
    for (const Row& row : journey.rows)
        parts.insert(parts.end(), row.kind->expected.boxes.begin(), row.kind->expected.boxes.end());
    const auto holds = [](std::string_view text, std::string_view part) { return text.find(part) != text.npos; };
    for (const std::string& text : texts)
        std::printf("box: %s\n", text.c_str());
    for (const std::string& text : texts)
        EXPECT_TRUE(std::ranges::any_of(parts, [&](std::string_view part) { return holds(text, part); }))
            << "an unexpected box: " << text;
    for (const std::string_view part : parts)
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const std::string& text) { return holds(text, part); }))
            << "no box said " << part;
}

TEST_P(DamagedData, EndsAsTheRowSays)
{
    const Journey& journey = GetParam();
    const Expected& expected = journey.rows.front().kind->expected;
    if (expected.end == End::Exits)
    {
        // The process ends before it could hand its boxes back, so each box is told on its error stream as it shows;
        // the script's error comes in a box of its own caption.
        EXPECT_EXIT(
            {
                SetSystemBoxHandler([](const SystemBox& box) {
                    std::fprintf(stderr, "box: %s: %s\n", box.caption.c_str(), box.text.c_str());
                    std::fflush(stderr);
                    return IDOK;
                });
                test::CScenario game(Options());
                AddOtherRace(game);
                TravelToSecondZone(game);
            },
            testing::ExitedWithCode(EXIT_FAILURE), "box: Script Error: Error : " + std::string(expected.boxes.front()));
        return;
    }
    std::vector<std::string> texts;
    {
        const test::CObservedBoxes boxes;
        if (expected.end == End::Patched || expected.end == End::PatchFailed)
            texts = RunLauncher(m_install, expected.end);
        else
        {
            test::CScenario game(Options());
            AddOtherRace(game);
            if (expected.end == End::Refused)
                EXPECT_EQ(game.Start(), expected.failure);
            else if (expected.end == End::Quits)
            {
                ASSERT_EQ(game.Start(), StartFailure::None);
                bool noticed = false;
                EXPECT_TRUE(game.StepUntil([&] {
                    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
                    noticed =
                        noticed || (box && !box->GetLines().empty() && box->GetLines()[0].starts_with(expected.notice));
                    return game.HasQuit();
                }));
                EXPECT_TRUE(noticed) << "no notice began with " << expected.notice;
                EXPECT_EQ(game.ExitCode(), 0);
            }
            else if (expected.end == End::CharacterSelect)
            {
                ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
                game.Step(100);
                EXPECT_FALSE(game.HasQuit());
            }
            else
                TravelToSecondZone(game); // What it reached is told by its failures; the boxes are told as well.
        }
        const std::vector<std::string> shown = boxes.Texts();
        texts.insert(texts.end(), shown.begin(), shown.end());
    }
    ExpectBoxes(journey, texts);
    if (!journey.rows.front().kind->Shares())
        return;
    for (const Row& row : journey.rows)
    {
        if (row.damage == Damage::Missing || row.kind->expected.read != Read::Whole)
            continue;
        EXPECT_TRUE(WasRead(m_install, row.kind->file))
            << row.kind->kind << " (" << row.kind->file << ") was never read, so its damage went untried";
    }
}

INSTANTIATE_TEST_SUITE_P(Install, DamagedData, testing::ValuesIn(Journeys()),
                         [](const testing::TestParamInfo<Journey>& info) { return info.param.name; });
} // namespace
