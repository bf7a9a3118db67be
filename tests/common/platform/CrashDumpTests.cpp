/*
 * Drives the crash filter with a made-up exception inside the test process, then looks at the dump
 * file and the message boxes it leaves. The fixture sets the clock, moves into a temporary folder
 * and installs the filter. Each test then controls, through the Errors folder and the dump switch,
 * whether a file may appear.
 */
#include "common/base/File.h"
#include "common/base/ManualClock.h"
#include "common/platform/CrashDump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <filesystem>
#include <gmock/gmock.h>

using namespace testing;

namespace
{
// Relative to the temporary folder, and spelled from the fixture's clock: 2024-03-05 07:08:09
// becomes 20240305-070809.
constexpr char kDumpPath[] = "Errors\\20240305-070809.dmp";
constexpr DWORD kExceptionCode = 0xE0C0FFEE;

class CrashDump : public Test
{
protected:
    CrashDump()
    {
        m_clock.SetLocalTime({.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 8, .second = 9});
        std::filesystem::current_path(m_folder.Path());
        InstallCrashFilter(CrashDumpFilter, true);
        SetDumpsEnabled(true);
    }

    ~CrashDump() override
    {
        // Runs before the members are destroyed, so the process has left the temporary folder by
        // the time m_folder goes; Windows does not remove a folder that is some process's current
        // one.
        InstallCrashFilter(nullptr, false);
        SetUnhandledExceptionFilter(m_testFilter);
        std::filesystem::current_path(m_workingFolder);
    }

    /// What the system does with an exception that nobody handled, short of ending the process.
    static LONG Crash()
    {
        CONTEXT context;
        RtlCaptureContext(&context);
        EXCEPTION_RECORD record{.ExceptionCode = kExceptionCode};
        EXCEPTION_POINTERS pointers{&record, &context};
        return UnhandledExceptionFilter(&pointers);
    }

    // Initialised before the constructor body runs, so it holds the filter that was there before
    // InstallCrashFilter.
    LPTOP_LEVEL_EXCEPTION_FILTER m_testFilter = SetUnhandledExceptionFilter(nullptr);
    std::filesystem::path m_workingFolder = std::filesystem::current_path();
    test::CTempFolder m_folder;
    test::CObservedBoxes m_boxes;
    CManualClock m_clock;
};
} // namespace

TEST_F(CrashDump, WritesADumpNamedAfterTheTimeAndTellsThePlayer)
{
    CreateFolders("Errors");
    EXPECT_EQ(Crash(), EXCEPTION_EXECUTE_HANDLER);

    const Bytes dump = ReadWholeFile(kDumpPath).value_or(Bytes{});
    EXPECT_TRUE(AsText(dump).starts_with("MDMP"));
    // The exception code 0xE0C0FFEE as it lies in memory, lowest byte first.
    EXPECT_NE(AsText(dump).find("\xEE\xFF\xC0\xE0"), std::string_view::npos);
    EXPECT_THAT(m_boxes.Boxes(), ElementsAre(FieldsAre("QEL Client Error.", "Error", MB_OK, _)));
}

TEST_F(CrashDump, WritesNothingWithoutTheFolderOrWhenDisabled)
{
    EXPECT_EQ(Crash(), EXCEPTION_EXECUTE_HANDLER);
    EXPECT_FALSE(FolderExists("Errors"));

    CreateFolders("Errors");
    SetDumpsEnabled(false);
    EXPECT_EQ(Crash(), EXCEPTION_EXECUTE_HANDLER);
    EXPECT_FALSE(FileExists(kDumpPath));
    // One box for each of the two crashes: the player is told even when no dump is written.
    EXPECT_EQ(m_boxes.Boxes().size(), 2u);
}
