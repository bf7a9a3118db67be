#pragma once

#include "login/format/PatchList.h"
#include "login/patch/HttpDownload.h"

#include <map>

class CZipArchive;

struct PatchJob
{
    std::string installFolder;
    std::string patchAddress; ///< Without a trailing "/".
    uint32_t localVersion = 0;
    /// Compares every listed file with the disk, instead of versions.
    bool fileCheck = false;
    /// How long a server may stay silent.
    DWORD timeoutMs = 30000;
};

struct PatchOutcome
{
    struct Complaint
    {
        std::string text;
        UINT icon = 0;
    };

    bool succeeded = false;
    /// "Login.new" was delivered. Putting it in the launcher's place is done outside the launcher.
    bool launcherReplaced = false;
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
/// version file last. So a run that fails, or is killed at any moment, can simply be run again.
class CPatcher
{
public:
    CPatcher(PatchJob job, CPatchObserver& observer) : m_job(std::move(job)), m_observer(observer) {}

    PatchOutcome Run();

private:
    using Records = std::vector<const PatchRecord*>;

    bool OpenInternetSession();
    bool GetPatchInfo();
    bool Compare();
    bool Download();
    bool Extract();
    void Finish();

    bool DownloadFile(const std::string& name, const std::string& displayName);
    bool IsNeeded(const PatchRecord& record) const;
    bool ExtractFile(const CZipArchive& archive, const PatchRecord& record);
    std::optional<CZipArchive> OpenArchive(const std::string& name);
    std::string LocalPath(std::string_view name) const;
    void Complain(std::string text, UINT icon = 0);

    const PatchJob m_job;
    CPatchObserver& m_observer;
    InternetHandle m_internet;
    PatchList m_list;
    /// By the archive's file name.
    std::map<std::string, Records> m_neededArchives;
    PatchOutcome m_outcome;
};
