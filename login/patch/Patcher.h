#pragma once

#include "login/format/PatchList.h"
#include "login/patch/HttpDownload.h"

#include <atomic>
#include <functional>
#include <map>

class CPartialFile;
class CWorkFolder;
class CZipArchive;

struct PatchJob
{
    std::string installFolder;
    std::string patchAddress; ///< Without a trailing "/".
    uint32_t localVersion = 0;
    /// Compares every listed file with the disk, instead of versions.
    bool fileCheck = false;
    /// How long a server may stay silent, at any step of a request.
    DWORD timeoutMs = 30000;
};

struct PatchOutcome
{
    struct Complaint
    {
        std::string text;
        UINT icon = 0;
        /// Captioned as the system captions a box that is given no caption, not with the program's name.
        bool systemCaption = false;
    };

    bool succeeded = false;
    /// "Login.new" was delivered. Putting it in the launcher's place is done outside the launcher.
    bool launcherReplaced = false;
    /// An archive could not be opened: once the player has been told, the launcher ends at once, without saying
    /// that the run failed.
    bool archiveUnreadable = false;
    /// What to tell the player, in order, before saying that the run failed.
    std::vector<Complaint> complaints;
};

/// Watches a run, from the thread that does it. Progress is in percent.
class CPatchObserver
{
public:
    virtual ~CPatchObserver() = default;

    virtual void OnStatus(const std::string& /*text*/) {}
    virtual void OnFileProgress(float /*percent*/) {}
    virtual void OnOverallProgress(float /*percent*/) {}
    /// Asked for every record and every block of data; true fails the run.
    virtual bool ShouldStop() { return false; }
};

/// One run that brings the install folder up to date from the patch server.
///
/// It writes only inside the install folder, replaces a file only with one that matches its record, and advances the
/// version file last. So a run that fails, or is killed at any moment, can simply be run again. What it downloads and
/// what is not yet whole stays in its work folder, and no download may grow beyond what the patch list accounts for.
/// A run succeeds only when every file that it was to install is in place.
class CPatcher
{
public:
    CPatcher(PatchJob job, CPatchObserver& observer);
    ~CPatcher();

    PatchOutcome Run();

    /// From any thread: the run fails soon, even while it waits for the server.
    void Stop() { m_stopped = true; }

private:
    using Records = std::vector<const PatchRecord*>;

    /// A downloaded archive: where it lies in the work folder.
    struct Archive
    {
        Records records;
        std::string download;
    };

    bool ShouldStop();
    bool OpenInternetSession();
    bool GetPatchInfo();
    bool IsAllowed(const PatchRecord& record) const;
    bool Compare();
    bool Download();
    bool Extract();
    bool IsInPlace(const PatchRecord& record) const;
    bool AllInPlace() const;
    void Finish();

    /// Where a download lies in the work folder; no path when the file did not arrive whole or would be larger than
    /// the most it may hold.
    struct Fetched
    {
        bool found = false; ///< The server answered with the file.
        std::optional<std::string> path;
    };

    /// The server's answer with the file, or none when it lacks the file.
    std::unique_ptr<CHttpDownload> Request(const std::string& name);
    Fetched DownloadFile(const std::string& name, const std::string& displayName, uint64_t maxSize);
    /// Hands every piece of the answer to `keep`; true when all of it came, no more than `maxSize` bytes.
    bool Receive(CHttpDownload& download, const std::string& displayName, uint64_t maxSize,
                 const std::function<bool(ByteView)>& keep);
    uint64_t MaxArchiveSize(std::string_view archiveName) const;
    bool IsNeeded(const PatchRecord& record) const;
    bool ExtractFile(const CZipArchive& archive, const PatchRecord& record);
    /// `name` is the archive's for the player.
    std::optional<CZipArchive> OpenArchive(const std::string& path, std::string_view name);
    void ComplainOfArchive(std::string_view name);
    std::string LocalPath(std::string_view name) const;
    bool IsNewLauncher(std::string_view fileName) const;
    void Complain(PatchOutcome::Complaint complaint);

    const PatchJob m_job;
    CPatchObserver& m_observer;
    std::unique_ptr<CWorkFolder> m_workFolder;
    PatchList m_list;
    /// By the archive's name in the list, which orders the downloads and the extraction.
    std::map<std::string, Archive> m_neededArchives;
    PatchOutcome m_outcome;
    std::atomic<bool> m_stopped = false;
};
