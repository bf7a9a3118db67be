/*
 * Runs CPatcher against a scripted patch server and compares the install folder, the server's
 * request log and the reported texts with what is expected. The fixture publishes list version 3
 * with four files in three archives, while Patch() claims local version 1, so three files from two
 * archives are due. Tests bend the server's answers or rewrite the published archives before a
 * run. A failed run must leave versioninfo.dat at "1l"; a completed one writes "3l". The fixture
 * is also the observer, so its counters and texts build up over the runs of one test.
 */
#include "common/base/Format.h"
#include "common/base/Random.h"
#include "login/patch/Patcher.h"
#include "tests/login/PatchSite.h"
#include "tests/support/driver/DrivenProgram.h"

#include <chrono>
#include <filesystem>
#include <future>

using Fault = standin::CPatchServer::Fault;
using Script = standin::CPatchServer::Script;
using testing::ElementsAre;
using testing::Field;
using testing::StartsWith;

namespace
{
/// Compresses well, so that the extraction takes about as many blocks as the download.
std::string Filler(size_t size, uint32_t seed)
{
    // The fixed seed gives the same text in each test process. Text grows in runs of 64 equal
    // letters, so a size that is no multiple of 64 is overshot by up to 63 characters; 1 << 20 is
    // met exactly, with 16384 runs.
    CRandom15 random(seed);
    std::string text;
    while (text.size() < size)
        text.append(64, static_cast<char>('a' + random.Below(26)));
    return text;
}

// Serves as fixture and as the patcher's observer at once. Patch() hands *this to the patcher, so
// the callbacks write straight into the members that the tests read afterwards.
class Patcher : public PatchSite, public CPatchObserver
{
protected:
    Patcher()
    {
        // Both contents differ from the published ones, which lets a test tell a file that was
        // replaced from one that was left alone. The members are built before this body runs, so
        // m_files is ready for Publish.
        m_install.Write("Data\\big.bin", "old big");
        m_install.Write("same.txt", "local");
        Publish(3, m_files);
    }

    // The local version is fixed at 1 and not read back from versioninfo.dat. A second run in the
    // same test therefore finds the same files due, even after a run that succeeded.
    PatchOutcome Patch(bool fileCheck = false, DWORD timeoutMs = 30000)
    {
        return CPatcher({m_install.Path(), m_patchServer.Address(), 1, fileCheck, timeoutMs}, *this).Run();
    }

    // Gives bare file names without their folders, from the whole tree, so leftovers in a download
    // folder show up too. Sorting is needed because the iterator promises no order.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_install.Path()))
        {
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    // The state after a full run to version 3. The contents of same.txt are left out, since they
    // depend on whether the run was a file check. The large file is compared inside EXPECT_TRUE to
    // keep a megabyte of text out of a failure message.
    void ExpectComplete() const
    {
        EXPECT_TRUE(Installed("Data\\big.bin") == m_big);
        EXPECT_EQ(Installed("New\\Deep\\b.txt"), "bee");
        EXPECT_EQ(Installed("versioninfo.dat"), "3l");
        EXPECT_THAT(Listing(), ElementsAre("b.txt", "big.bin", "c.txt", "same.txt", "versioninfo.dat"));
    }

    // A failed run may have replaced big.bin already, but only as a whole: old or new, never a
    // mixture. The recorded version must not have moved.
    void ExpectUnharmed() const
    {
        EXPECT_TRUE(Installed("Data\\big.bin") == "old big" || Installed("Data\\big.bin") == m_big);
        EXPECT_EQ(Installed("versioninfo.dat"), "1l");
    }

    void OnStatus(const std::string& text) override { m_statuses.push_back(text); }
    void OnOverallProgress(float percent) override { m_overall.push_back(percent); }
    // The count rises before the comparison, so m_stopAt = 0 never matches and the run goes on.
    // Any other value answers true for a single call only, so the patcher has to act on the first
    // yes.
    bool ShouldStop() override { return ++m_moments == m_stopAt; }

    // Must stay declared before m_files, whose initializer reads it.
    const std::string m_big = Filler(1 << 20, 1);
    std::vector<sample::PatchedFile> m_files{{"Data\\big.bin", "two", 2, ToBytes(m_big)},
                                             {"same.txt", "one", 1, ToBytes("fresh")},
                                             {"c.txt", "three", 3, ToBytes("sea")},
                                             {"New\\Deep\\b.txt", "two", 3, ToBytes("bee")}};
    std::vector<std::string> m_statuses;
    std::vector<float> m_overall;
    int m_moments = 0;
    int m_stopAt = 0;
};
} // namespace

TEST_F(Patcher, FetchesEachNeededArchiveOnceAndCleansUp)
{
    // Replacing big.bin has to work even though the installed copy is read-only.
    SetFileAttributesA(m_install.Path("Data\\big.bin").c_str(), FILE_ATTRIBUTE_READONLY);
    m_patchServer.SetFault("three.zip", Fault::NoLength);

    // FieldsAre matches the members of PatchOutcome by position, so adding or reordering one means
    // changing this line.
    EXPECT_THAT(Patch(), testing::FieldsAre(true, false, false, testing::IsEmpty()));
    ExpectComplete();
    EXPECT_EQ(Installed("same.txt"), "local");
    // one.zip is missing here because same.txt has version 1, which the install already has.
    // two.zip appears once although it holds both big.bin and b.txt.
    EXPECT_THAT(m_patchServer.Requests(), ElementsAre("PatchInfoV2.zip", "three.zip", "two.zip"));
    // The two counters differ: comparing counts from 0 over all four records, extracting counts
    // from 1 over the three files that are due. c.txt comes first because "three" sorts before
    // "two".
    EXPECT_THAT(m_statuses, testing::IsSupersetOf<std::string>(
                                {"Get Patchinfo", "[0/4] Comparing Data\\big.bin", "[1/3] Extracting three\\c.txt"}));
    EXPECT_THAT(m_statuses, testing::Contains(testing::EndsWith(" Download File = two.zip [ Total 2 / 2 files ]")));
    EXPECT_TRUE(std::ranges::is_sorted(m_overall));
    EXPECT_EQ(m_overall.back(), 100);
}

TEST_F(Patcher, InstallsFilesAndArchivesWhoseNamesAreKorean)
{
    // "게임\안내.txt" from "패치.zip", in the Korean code page.
    Publish(4, {{"\xB0\xD4\xC0\xD3\\\xBE\xC8\xB3\xBB.txt", "\xC6\xD0\xC4\xA1", 4, ToBytes("guide")}});
    EXPECT_TRUE(Patch().succeeded);
    EXPECT_EQ(Installed("\xB0\xD4\xC0\xD3\\\xBE\xC8\xB3\xBB.txt"), "guide");
    EXPECT_EQ(Installed("versioninfo.dat"), "4l");
}

// The sort key is the archive name without its extension. With ".zip" added the order would turn
// round, since '-' comes before '.' in ASCII.
TEST_F(Patcher, FetchesAndExtractsTheArchivesInTheOrderOfTheirNames)
{
    // "data" comes before "data-2", although "data-2.zip" comes before "data.zip".
    Publish(3, {{"a.txt", "data-2", 3, ToBytes("a")}, {"b.txt", "data", 3, ToBytes("b")}});
    EXPECT_TRUE(Patch().succeeded);
    EXPECT_THAT(m_patchServer.Requests(), ElementsAre("PatchInfoV2.zip", "data.zip", "data-2.zip"));
    EXPECT_THAT(m_statuses,
                testing::IsSupersetOf<std::string>({"[1/2] Extracting data\\b.txt", "[2/2] Extracting data-2\\a.txt"}));
    EXPECT_THAT(m_statuses, testing::Contains(testing::EndsWith(" Download File = data.zip [ Total 1 / 2 files ]")));
}

TEST_F(Patcher, AFileCheckRestoresDamagedAndMissingFilesOnly)
{
    // With these two files right, only same.txt (wrong contents) and c.txt (missing) need work.
    // Both right files are newer in the list than local version 1, so the absence of two.zip below
    // shows that a file check goes by contents.
    m_install.Write("Data\\big.bin", m_big);
    m_install.Write("New\\Deep\\b.txt", "bee");
    EXPECT_TRUE(Patch(true).succeeded);
    EXPECT_EQ(Installed("same.txt"), "fresh");
    EXPECT_EQ(Installed("c.txt"), "sea");
    EXPECT_THAT(m_patchServer.Requests(), ElementsAre("PatchInfoV2.zip", "one.zip", "three.zip"));
}

TEST_F(Patcher, OnlyANewLauncherInTheRootCountsAsOne)
{
    // Windows ignores case and drops a trailing dot in file names, so the four names marked true
    // all mean one file in the root. A comparison of the plain strings would miss them.
    const std::pair<const char*, bool> cases[] = {
        {"Sub\\Login.new", false}, {"Login.newer", false}, {"LOGIN.NEW", true},
        {"Login.new.", true},      {".\\Login.new", true}, {"./login.new", true},
    };
    for (const auto& [name, replaced] : cases)
    {
        Publish(2, {{name, "a", 2, ToBytes("x")}});
        EXPECT_EQ(Patch().launcherReplaced, replaced) << name;
    }
}

TEST_F(Patcher, DownloadsAndUnfinishedFilesTakeNoInstalledFilesPlace)
{
    // Named like an archive that the run downloads, like the list's archive, and like files on their way.
    m_install.Write("two.zip", "mine");
    m_install.Write("c.txt.part", "mine");
    m_install.Write("versioninfo.dat.part", "mine");
    // The list's own archive name is a legal name for a published file, so the downloaded list
    // must not be kept where this file goes.
    m_files.push_back({"PatchInfoV2.zip", "three", 3, ToBytes("listed")});
    Publish(3, m_files);

    EXPECT_TRUE(Patch().succeeded);
    EXPECT_EQ(Installed("two.zip") + Installed("c.txt.part") + Installed("versioninfo.dat.part"), "mineminemine");
    EXPECT_EQ(Installed("PatchInfoV2.zip"), "listed");
    EXPECT_EQ(Installed("versioninfo.dat"), "3l");
    // The download folder has to be gone after the run, not just emptied.
    EXPECT_FALSE(FolderExists(m_install.Path("~Patch")));
}

TEST_F(Patcher, AListWhoseFilesCannotAllBeInPlaceFails)
{
    // Names are compared as Windows resolves them: "C.TXT." is the same file as "c.txt", and
    // "~patch" is the same folder as "~Patch".
    const std::vector<sample::PatchedFile> lists[] = {
        // The second lands where the first did.
        {{"c.txt", "three", 3, ToBytes("sea")}, {"C.TXT.", "four", 3, ToBytes("see")}},
        // In the folder where the run keeps its downloads.
        {{"~patch\\c.txt", "three", 3, ToBytes("sea")}},
    };
    for (const std::vector<sample::PatchedFile>& list : lists)
    {
        SCOPED_TRACE(list.back().name);
        Publish(3, list);
        EXPECT_FALSE(Patch().succeeded);
        EXPECT_EQ(Installed("versioninfo.dat"), "1l");
    }
}

TEST_F(Patcher, FollowsAFewRedirectsButNotALoop)
{
    m_patchServer.SetFault("two.zip", Fault::Redirect);
    EXPECT_TRUE(Patch().succeeded);
    ExpectComplete();
    EXPECT_THAT(m_patchServer.Requests(), testing::Contains("moved/two.zip"));

    // The first run left "3l" here. Without the reset, the last check could not show that the
    // looping run wrote no version.
    m_install.Write("versioninfo.dat", "1l");
    m_patchServer.SetFault("two.zip", Fault::RedirectLoop);
    EXPECT_FALSE(Patch().succeeded);
    // One request comes from the first run. The second adds its opening request and one for each
    // redirect it follows, so a limit of 5 would give 2 + 5 = 7.
    EXPECT_EQ(std::ranges::count(m_patchServer.Requests(), "two.zip"), 2 + CHttpDownload::kMaxRedirects);
    EXPECT_EQ(Installed("versioninfo.dat"), "1l");
}

TEST_F(Patcher, ADownloadWithoutEndFailsAtTheSizeTheListAllows)
{
    for (const char* file : {"PatchInfoV2.zip", "two.zip"})
    {
        SCOPED_TRACE(file);
        m_patchServer.SetFault(file, Fault::Endless);
        EXPECT_FALSE(Patch().succeeded);
        ExpectUnharmed();
        // No c.txt may appear, even when only two.zip fails and three.zip was fetched before it.
        // Since Listing covers subfolders, this also shows that no partial download stays behind.
        EXPECT_THAT(Listing(), ElementsAre("big.bin", "same.txt", "versioninfo.dat"));
        m_patchServer.SetFault(file, Fault::None);
    }
}

TEST_F(Patcher, ABrokenDownloadFailsAndTheNextRunCompletes)
{
    for (const char* file : {"PatchInfoV2.zip", "two.zip"})
    {
        // The last three never end by themselves: the run gives up when the server has not said all in the time-out.
        for (const Fault fault : {Fault::Cut, Fault::Corrupt, Fault::Stall, Fault::DripBody, Fault::EndlessHeader})
        {
            SCOPED_TRACE(Format("%s, fault %d", file, fault));
            m_patchServer.SetFault(file, fault);
            // Cut and Corrupt end by themselves and keep the long time-out, so a slow machine
            // cannot fail them for the wrong reason. The others have to run into the time-out, and
            // 1000 ms keeps that short.
            const bool endless = fault != Fault::Cut && fault != Fault::Corrupt;
            EXPECT_FALSE(Patch(false, endless ? 1000 : 30000).succeeded);
            ExpectUnharmed();
            EXPECT_THAT(Listing(), testing::Each(testing::Not(testing::ContainsRegex("\\.zip"))));
        }
        m_patchServer.SetFault(file, Fault::None);
    }
    EXPECT_TRUE(Patch().succeeded);
    ExpectComplete();
}

TEST_F(Patcher, AnswersThatDoNotDeliverTheFileFailTheRun)
{
    // The body is the genuine archive, so the cases that send it whole are refused for the answer
    // around it and not for its contents.
    const std::string archive(AsText(*ReadWholeFile(m_site.Path("two.zip"))));
    const auto withLength = [&](size_t length) {
        return Format("HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n", length) + archive;
    };
    const auto redirectTo = [](const std::string& target) {
        return "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n";
    };
    // Cutting 100 bytes removes the end record by which a zip file is opened. The chunk size
    // FFFFFFFFFFFF is 2^48 - 1, far more than a 32-bit count can hold. substr(5) drops "http:"
    // from the address, so the ftp target differs from a working one in its scheme alone.
    const std::pair<const char*, Script> cases[] = {
        {"status line cut", {"HTTP/1.1 2"}},
        {"headers cut", {"HTTP/1.1 200 OK\r\nContent-Le"}},
        {"longer than it sends", {withLength(archive.size() + 1)}},
        {"shorter than the archive", {withLength(archive.size() - 100)}},
        {"a chunk without end",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFF\r\n", std::string(65536, 'a')}},
        {"a very long address", {redirectTo("/" + std::string(100000, 'a'))}},
        {"to a file", {redirectTo("file:///C:/windows/win.ini")}},
        {"to another scheme", {redirectTo("ftp:" + m_patchServer.Address().substr(5) + "/two.zip")}},
        {"partial content", {"HTTP/1.1 206 Partial Content\r\n\r\n" + archive}},
    };
    for (const auto& [what, script] : cases)
    {
        SCOPED_TRACE(what);
        m_patchServer.SetScript("two.zip", script);
        EXPECT_FALSE(Patch(false, 1000).succeeded);
        ExpectUnharmed();
        EXPECT_EQ(Installed("New\\Deep\\b.txt"), "(missing)");
    }

    // The counterpart to the refusals above: the same archive in well-formed chunks is accepted.
    // Sizes are hexadecimal, so 2500 bytes would go out as 3e8, 3e8 and 1f4, followed by the
    // closing chunk of size 0.
    std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < archive.size(); at += 1000)
        chunked += Format("%x\r\n", std::min<size_t>(1000, archive.size() - at)) + archive.substr(at, 1000) + "\r\n";
    m_patchServer.SetScript("two.zip", {chunked + "0\r\n\r\n"});
    EXPECT_TRUE(Patch().succeeded);
    ExpectComplete();
}

TEST_F(Patcher, ArchivesThatDoNotKeepTheListsPromiseFail)
{
    const auto complaint = [](const std::string& start) {
        return Field(&PatchOutcome::Complaint::text, StartsWith(start));
    };
    // The list keeps promising c.txt with the contents "sea". "see" has the right length and can
    // only be told by its contents, while "seas" is one byte longer than promised.
    const std::pair<sample::Files, const char*> cases[] = {
        {{{"other.txt", ToBytes("sea")}}, "absent"},
        {{{"c.txt", ToBytes("see")}}, "other contents"},
        {{{"c.txt", ToBytes("seas")}}, "longer"},
    };
    for (const auto& [entries, what] : cases)
    {
        // Only the archive is rewritten. Publishing again would bring the list into line with it
        // and leave nothing to refuse.
        m_site.Write("three.zip", sample::WriteZip(entries));
        const PatchOutcome outcome = Patch();
        EXPECT_FALSE(outcome.succeeded) << what;
        // These archives open normally, so the outcome must not blame the archive itself; that
        // flag is for the cases further down.
        EXPECT_FALSE(outcome.archiveUnreadable) << what;
        EXPECT_EQ(Installed("c.txt"), "(missing)") << what;
    }

    // What broke off cannot be opened, the list as little as an archive.
    for (const std::string file : {"PatchInfoV2.zip", "three.zip"})
    {
        m_patchServer.SetFault(file, Fault::Cut);
        const PatchOutcome cut = Patch();
        EXPECT_THAT(cut.complaints, ElementsAre(complaint("Invalid zip file : " + file))) << file;
        EXPECT_TRUE(cut.archiveUnreadable) << file;
        m_patchServer.SetFault(file, Fault::None);
    }

    m_site.Write("three.zip", "no archive");
    const PatchOutcome unreadable = Patch();
    EXPECT_THAT(unreadable.complaints, ElementsAre(complaint("Invalid zip file : three.zip")));
    EXPECT_TRUE(unreadable.archiveUnreadable);

    // An archive that an earlier run left behind must not stand in for one that the server lacks.
    m_install.Write("PatchInfoV2.zip", *ReadWholeFile(m_site.Path("PatchInfoV2.zip")));
    RemoveFile(m_site.Path("PatchInfoV2.zip"));
    const PatchOutcome missing = Patch();
    // Two complaints in this order: first the failed download, then the list that could not be
    // had. A file the server lacks does not count as an unreadable archive.
    EXPECT_THAT(missing.complaints,
                ElementsAre(complaint(" Not exist File. : http://"), complaint("Failed to get Patchinfo")));
    EXPECT_FALSE(missing.archiveUnreadable);
    ExpectUnharmed();
}

TEST_F(Patcher, AHostileServerCannotHoldAStoppedRun)
{
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string endless(65536, 'a');
    // Each goes on for as long as the run listens.
    const Answer answers[] = {
        {"a body dripping", Fault::DripBody},
        {"headers dripping", Fault::DripHeaders},
        {"a header without end", Fault::EndlessHeader},
        {"a body without length or end", Fault::Endless},
        {"a chunk without end", Fault::None, {chunked + "7FFFFFFF\r\n", endless}},
        {"chunks without end", Fault::None, {chunked, "1000\r\n" + endless.substr(0, 4096) + "\r\n"}},
        {"a chunk dripping", Fault::None, {chunked + "1000\r\n", "a", 500}},
        {"a chunk broken off", Fault::None, {chunked + "1000\r\n" + endless.substr(0, 100), "a", 600000}},
        {"a length beyond the list's",
         Fault::None,
         {"HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n", endless}},
    };
    for (const char* file : {"PatchInfoV2.zip", "two.zip"})
    {
        for (const Answer& answer : answers)
        {
            SCOPED_TRACE(Format("%s, %s", file, answer.what));
            Serve(file, answer);
            // The server's log grows over all turns, so the count before the run is kept. Waiting
            // for one more request makes sure that Stop() arrives during the exchange and not
            // before it has begun.
            const auto asked = std::ranges::count(m_patchServer.Requests(), file);
            // The run is on another thread, and the fixture's vectors and counters have no lock,
            // so it gets an observer of its own.
            CPatchObserver quiet;
            CPatcher patcher({m_install.Path(), m_patchServer.Address(), 1}, quiet);
            // Declared after patcher on purpose. The future of std::async waits for its thread
            // when destroyed, so even if an ASSERT leaves the test early, the thread ends before
            // patcher and quiet go away.
            std::future<PatchOutcome> run = std::async(std::launch::async, [&] { return patcher.Run(); });
            ASSERT_TRUE(test::WaitUntil([&] { return std::ranges::count(m_patchServer.Requests(), file) > asked; }));

            patcher.Stop();
            const auto stopped = std::chrono::steady_clock::now();
            ASSERT_EQ(run.wait_for(std::chrono::seconds(4)), std::future_status::ready);
            EXPECT_FALSE(run.get().succeeded);
            EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(4));
            ExpectUnharmed();
        }
        // Back to the normal answer, so that the list can be fetched again when the turn of
        // two.zip comes.
        Serve(file, {"as published"});
    }
}

TEST_F(Patcher, ALockedFileOrAStopFailsTheRun)
{
    FileStream lock = OpenFileStream(m_install.Path("Data\\big.bin"), "rb");
    EXPECT_FALSE(Patch().succeeded);
    lock.reset();
    // m_moments has run on through the locked run, so the stop falls on the tenth question of the
    // next one. The third run counts past that value and is not stopped.
    m_stopAt = m_moments + 10;
    EXPECT_FALSE(Patch().succeeded);
    ExpectUnharmed();
    EXPECT_TRUE(Patch().succeeded);
    ExpectComplete();
}

TEST_F(Patcher, NothingIsFetchedWithoutAnInstallFolder)
{
    // installFolder stays empty. The run has to give up before it asks the server for anything.
    EXPECT_FALSE(CPatcher({.patchAddress = m_patchServer.Address()}, *this).Run().succeeded);
    EXPECT_THAT(m_patchServer.Requests(), testing::IsEmpty());
}

TEST_F(Patcher, ARunKilledAtAnyMomentIsCompletedByTheNext)
{
    constexpr int kKills = 20;
    ASSERT_TRUE(Patch().succeeded);
    // The length of one undisturbed run, measured in questions to ShouldStop. It must be at least
    // kKills: with fewer, the first share below rounds down to 0 and the program is never killed.
    const int moments = m_moments;

    for (int kill = 1; kill <= kKills; ++kill)
    {
        SCOPED_TRACE(kill);
        m_install.Write("versioninfo.dat", "1l");
        m_install.Write("Data\\big.bin", "old big");
        // Spreads the kills evenly over the run: with 200 moments they fall on questions 10, 20
        // and so on up to 200, the last one.
        const std::string arguments =
            Format("patch %s %s %d", m_install.Path(), m_patchServer.Address(), moments * kill / kKills);
        // Exit code 9 is the one the program gives itself when it is killed. Any other code would
        // mean that the run ended before the chosen moment.
        EXPECT_EQ(test::CDrivenProgram(test::BuiltFile("interrupted_patch.exe"), arguments).WaitForExit(), 9u);
        ExpectUnharmed();
        EXPECT_TRUE(Patch().succeeded);
        ExpectComplete();
    }
}
