#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "common/base/File.h"
#include "common/platform/Registry.h"
#include "tests/support/Environment.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gtest/gtest.h>

namespace
{
using test::CScenario;

/// Each way in which start-up can fail stops it with its own box and its own exit code.
TEST(Startup, EveryMissingPieceHasItsBoxAndExitCode)
{
    struct Case
    {
        const char* name;
        test::ScenarioOptions options;
        const char* missingValue;
        StartFailure failure;
        std::string box;
    };
    const test::CTempFolder empty;
    const Case cases[] = {
        {"no launcher window",
         {.launcherWindow = false},
         nullptr,
         StartFailure::NoLauncher,
         "Please execute login.exe"},
        {"no language script",
         {.programFolder = empty.Path()},
         nullptr,
         StartFailure::LanguageScript,
         "Can't load Language Script."},
        {"no data folder", {}, "Folder", StartFailure::DataFolder, "Please re-install the game."},
        {"no display record", {}, "InitValue", StartFailure::DisplayRecords, ""},
        {"no render options", {}, "RenderOption", StartFailure::DisplayRecords, ""},
    };
    for (const Case& c : cases)
    {
        const test::CObservedBoxes boxes;
        CScenario game(c.options);
        if (c.missingValue)
            OpenClientKey(CRegistryKey::Access::Full).DeleteValue(c.missingValue);
        EXPECT_EQ(game.Start(), c.failure) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].caption, "Program Error") << c.name;
        if (!c.box.empty())
            EXPECT_EQ(boxes.Boxes()[0].text, c.box) << c.name;
        else
            EXPECT_EQ(boxes.Boxes()[0].text, "The display settings are missing. Please run the options program.")
                << c.name << ": text 904";
        EXPECT_NE(static_cast<int>(c.failure), 0);
        EXPECT_EQ(game.LauncherCloseCount(), c.failure == StartFailure::NoLauncher ? 0 : 1) << c.name;
        EXPECT_FALSE(FindGameData()) << c.name << ": what start-up made is gone again";
    }
}

TEST(Startup, ClosingOutsideTheWorldEndsAtOnce)
{
    CScenario game;
    game.ReachLogin();
    PostMessageA(game.App().GetWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(game.StepUntil([&] { return game.HasQuit(); }) || game.HasQuit());
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_FALSE(FindGameData()) << "WM_DESTROY cleaned up";
}

TEST(Startup, AMissingSkillTableClosesTheClientAfterItsNotice)
{
    // Language 2 has a text script beside the program but no tables in the data folder.
    const test::CTempFolder program;
    program.Write("Language\\JPN\\Script.mcf", *ReadWholeFile(test::SampleInstall("Language\\ENG\\Script.mcf")));
    CScenario game({.programFolder = program.Path()});
    CreateClientKey().WriteDword("Language", 2);
    ASSERT_EQ(game.Start(), StartFailure::None);
    // The notice waits 30 seconds; the test has it come at once.
    const HWND window = game.App().GetWindow();
    ASSERT_TRUE(KillTimer(window, CClientApp::kSkillTableTimer)) << "the skill table's timer was started";
    SetTimer(window, CClientApp::kSkillTableTimer, 1, nullptr);
    ASSERT_TRUE(game.StepUntil([] {
        const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        return box && !box->GetLines().empty() && box->GetLines()[0].starts_with("The skill table");
    }));
    ASSERT_TRUE(game.StepUntil([&] { return game.HasQuit(); }));
    EXPECT_EQ(game.ExitCode(), 0);
}
} // namespace
