/*
 * Carries out a patch run as a chain of steps, where a step that returns false ends the run. The
 * patch list is fetched into memory, its records are judged by version or by checksum, and those
 * that need work are grouped by archive in m_neededArchives. The archives are downloaded to the
 * work folder, then their files are extracted, checked and put in place, and finally checked once
 * more on disk. The groups point into m_list, so its records must not change once Compare() has
 * begun. Complaints gather in m_outcome for the caller, while the observer hears of progress on
 * the running thread.
 */
#include "login/patch/Patcher.h"

#include "common/base/digest/Crc32.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "login/format/LauncherMessages.h"
#include "login/patch/LocalVersion.h"
#include "login/patch/PartialFile.h"
#include "login/patch/WorkFolder.h"
#include "login/patch/ZipArchive.h"

namespace
{
constexpr char kListArchive[] = "PatchInfoV2.zip";
constexpr char kNewLauncher[] = "Login.new";
constexpr char kArchiveExtension[] = ".zip";
/// Both for the list archive and for the list in it: a list of this size would name a quarter of a million files.
constexpr size_t kMaxListSize = 64 << 20;
// A list with this version leaves the version file as it is, and the run can still succeed.
constexpr uint32_t kNoVersion = 0xFFFFFFFF;

/// What an archive may hold beyond its entries' data: the headers of an entry with its name twice and its extra fields,
/// and the archive's end records with the longest comment. Deflate makes data that it cannot shrink longer by 5 bytes
/// in 65535, well within one part in 1024.
constexpr uint64_t kZipEntryOverhead = 4096;
constexpr uint64_t kZipArchiveOverhead = 65536 + 1024;
constexpr uint64_t kZipGrowth = 1024;

constexpr size_t kBlockSize = 1024;
constexpr size_t kBlocksPerReport = 30;
constexpr size_t kRecordsPerReport = 100;

/// The stretch of the overall bar that one step fills.
struct Stretch
{
    float from;
    float to;

    // With nothing to do it stays at the start of the stretch, which also avoids a division by
    // zero. Record 100 of 400 in kComparing gives 15 + 45 * 100 / 400 = 26.25.
    float At(uint64_t done, uint64_t total) const { return total > 0 ? from + (to - from) * done / total : from; }
};

constexpr Stretch kWholeBar{0, 100};
constexpr Stretch kComparing{15, 60};
constexpr Stretch kDownloading{60, 80};
constexpr Stretch kExtracting{80, 100};

/// The buffer filled, unless the file ends first: empty at its end.
std::optional<ByteView> ReadBlock(CHttpDownload& download, MutableByteView buffer)
{
    size_t filled = 0;
    while (filled < buffer.size())
    {
        const std::optional<ByteView> piece = download.Read(buffer.subspan(filled));
        if (!piece)
            return std::nullopt;
        if (piece->empty())
            break;
        filled += piece->size();
    }
    return buffer.first(filled);
}
} // namespace

CPatcher::CPatcher(PatchJob job, CPatchObserver& observer) : m_job(std::move(job)), m_observer(observer) {}

// Defined here because the header only declares CWorkFolder, and destroying the unique_ptr needs
// the whole type.
CPatcher::~CPatcher() = default;

PatchOutcome CPatcher::Run()
{
    if (m_job.installFolder.empty())
        return m_outcome;
    m_workFolder = std::make_unique<CWorkFolder>(m_job.installFolder);
    // The order matters: each step relies on what the one before it left in the members, and the
    // version is written only after AllInPlace() has confirmed the files.
    m_outcome.succeeded = *m_workFolder && OpenInternetSession() && GetPatchInfo() && Compare() && Download() &&
                          Extract() && AllInPlace() &&
                          (m_list.version == kNoVersion ||
                           WriteLocalVersion(m_job.installFolder, m_list.version, m_workFolder->NewFile()));
    // Also reached after a failed step, so the work folder is cleared away either way.
    Finish();
    return m_outcome;
}

// Stop() may come from another thread, so it sets an atomic flag; the observer is asked on the
// thread of the run.
bool CPatcher::ShouldStop()
{
    return m_stopped || m_observer.ShouldStop();
}

bool CPatcher::OpenInternetSession()
{
    // Each download opens a session of its own; this one tells at the start whether the system can open any.
    if (CHttpDownload::OpenSession())
        return true;
    Complain({.text = "Failed to establish network connection.", .systemCaption = true});
    return false;
}

std::unique_ptr<CHttpDownload> CPatcher::Request(const std::string& name)
{
    const std::string address = m_job.patchAddress + "/" + name;
    // The download gets the stop flag itself, so that Stop() can take effect during a wait for the
    // server, when Receive() has no chance to call ShouldStop().
    auto http = std::make_unique<CHttpDownload>(address, m_job.timeoutMs, [this] { return m_stopped.load(); });
    if (http->Found())
        return http;
    Complain({.text = Format(" Not exist File. : %s", address), .systemCaption = true});
    return nullptr;
}

CPatcher::Fetched CPatcher::DownloadFile(const std::string& name, const std::string& displayName, uint64_t maxSize)
{
    const std::unique_ptr<CHttpDownload> http = Request(name);
    Fetched download{.found = http != nullptr};
    if (!http)
        return download;
    std::string path = m_workFolder->NewFile();
    // Both paths are in the work folder: the data gathers under the second and gets the first only
    // at Commit(), which is reached only if Receive() had everything.
    CPartialFile file(path, m_workFolder->NewFile());
    if (Receive(*http, displayName, maxSize, [&](ByteView piece) { return file.Append(piece); }) && file.Commit())
        download.path = std::move(path);
    return download;
}

bool CPatcher::Receive(CHttpDownload& download, const std::string& displayName, uint64_t maxSize,
                       const std::function<bool(ByteView)>& keep)
{
    const std::optional<uint64_t> total = download.ContentLength();
    // An unknown length compares as less than any limit and passes here; the count in the loop
    // then enforces the limit.
    if (total > maxSize)
        return false;
    uint64_t received = 0;
    const auto report = [&](float percent) {
        m_observer.OnFileProgress(percent);
        m_observer.OnStatus(Format(" %d / %d Download File = %s", received, total.value_or(0), displayName));
    };

    for (size_t block = 0;; ++block)
    {
        uint8_t buffer[kBlockSize];
        const std::optional<ByteView> piece = ShouldStop() ? std::nullopt : ReadBlock(download, buffer);
        // The limit is tested before the piece is handed on, so `keep` never gets more than
        // maxSize bytes in all. At the end of the data it is called once more with an empty piece.
        if (!piece || received + piece->size() > maxSize || !keep(*piece))
            return false;
        if (piece->empty())
            break;
        received += piece->size();
        // Reports on the first block and then on every 30th, about once per 30 KB. Without a known
        // length the bar stays at 0 until the end.
        if (block % kBlocksPerReport == 0)
            report(kWholeBar.At(received, total.value_or(0)));
    }
    report(kWholeBar.to);
    // Data that ends short of the announced length counts as a failure. If no length was
    // announced, the end of the data is accepted as it is.
    return !total || received == *total;
}

bool CPatcher::GetPatchInfo()
{
    m_observer.OnStatus("Get Patchinfo");
    // The list is small enough to be held, and is read straight from memory.
    const std::unique_ptr<CHttpDownload> http = Request(kListArchive);
    Bytes archiveFile;
    const auto hold = [&](ByteView piece) {
        archiveFile.insert(archiveFile.end(), piece.begin(), piece.end());
        return true;
    };
    if (!http || !Receive(*http, kListArchive, kMaxListSize, hold))
    {
        // What never came is missing; what broke off cannot be opened.
        if (!http)
            Complain({.text = GetLauncherMessage(Message::NoPatchInfo)});
        else if (!m_stopped)
            ComplainOfArchive(kListArchive);
        return false;
    }

    Bytes listFile;
    // The size is tested after the insertion, so the list may exceed the limit by one piece before
    // the reading stops. This bounds the unpacked size, which the limit on the download does not.
    const auto collect = [&](ByteView piece) {
        listFile.insert(listFile.end(), piece.begin(), piece.end());
        return listFile.size() <= kMaxListSize;
    };
    const CZipArchive archive(std::move(archiveFile));
    if (!archive)
    {
        ComplainOfArchive(kListArchive);
        return false;
    }
    // The list is taken from the archive's first entry, whatever its name.
    std::optional<PatchList> list = archive.Read(0, collect) ? ReadPatchInfo(listFile) : std::nullopt;
    // A single record that leads into the work folder rejects the whole list, before any file is
    // compared or downloaded.
    if (!list || !std::ranges::all_of(list->records, [&](const PatchRecord& record) { return IsAllowed(record); }))
        return false;

    m_list = std::move(*list);
    m_observer.OnOverallProgress(kComparing.from);
    return true;
}

bool CPatcher::IsAllowed(const PatchRecord& record) const
{
    return !m_workFolder->Holds(LocalPath(record.fileName));
}

bool CPatcher::IsNeeded(const PatchRecord& record) const
{
    // A file check ignores versions and reads the disk. Otherwise only the numbers count: with
    // local version 120, a record of version 120 is skipped and one of 121 is needed.
    return m_job.fileCheck ? !IsInPlace(record) : record.version > m_job.localVersion;
}

bool CPatcher::IsInPlace(const PatchRecord& record) const
{
    return Crc32FileOfSize(LocalPath(record.fileName), record.size) == record.crc;
}

bool CPatcher::Compare()
{
    const size_t count = m_list.records.size();
    for (size_t index = 0; index < count; ++index)
    {
        if (ShouldStop())
            return false;
        const PatchRecord& record = m_list.records[index];
        if (index % kRecordsPerReport == 0)
        {
            m_observer.OnStatus(Format("[%d/%d] Comparing %s", index, count, record.fileName));
            m_observer.OnOverallProgress(kComparing.At(index, count));
            m_observer.OnFileProgress(kWholeBar.At(index, count));
        }
        // Records of one archive share an entry, so each archive is downloaded once however many
        // of its files are needed.
        if (IsNeeded(record))
            m_neededArchives[record.archiveName].records.push_back(&record);
    }
    return true;
}

// Counts all records of the archive, needed or not, since the archive carries them all. One file
// of 1048576 bytes gives 66560 + 1048576 + 1024 + 4096 = 1120256 bytes.
uint64_t CPatcher::MaxArchiveSize(std::string_view archiveName) const
{
    uint64_t size = kZipArchiveOverhead;
    for (const PatchRecord& record : m_list.records)
    {
        if (record.archiveName == archiveName)
            size += record.size + record.size / kZipGrowth + kZipEntryOverhead;
    }
    return size;
}

bool CPatcher::Download()
{
    size_t number = 0;
    for (auto& [name, archive] : m_neededArchives)
    {
        const std::string fileName = name + kArchiveExtension;
        const std::string displayName =
            fileName + Format(" [ Total %d / %d files ]", ++number, m_neededArchives.size());
        Fetched download = DownloadFile(fileName, displayName, MaxArchiveSize(name));
        if (!download.path)
        {
            // What did not arrive whole cannot be opened.
            if (!m_stopped)
                ComplainOfArchive(fileName);
            return false;
        }
        archive.download = std::move(*download.path);
        // The number was already raised for the display name, so it counts this archive as done:
        // the first of two moves the bar to 70.
        m_observer.OnOverallProgress(kDownloading.At(number, m_neededArchives.size()));
    }
    return true;
}

bool CPatcher::Extract()
{
    size_t total = 0;
    for (const auto& [name, archive] : m_neededArchives)
        total += archive.records.size();

    size_t extracted = 0;
    for (const auto& [name, archive] : m_neededArchives)
    {
        // The archive stays open for one pass of the loop only, and is closed before Finish()
        // deletes the downloads.
        const std::optional<CZipArchive> zip = OpenArchive(archive.download, name + kArchiveExtension);
        if (!zip)
            return false;
        for (const PatchRecord* record : archive.records)
        {
            m_observer.OnStatus(
                Format("[%d/%d] Extracting %s\\%s", ++extracted, total, record->archiveName, record->fileName));
            if (!ExtractFile(*zip, *record))
                return false;
            m_observer.OnOverallProgress(kExtracting.At(extracted, total));
            // Once set, the flag stays set for later files, and also if a later step fails.
            m_outcome.launcherReplaced |= IsNewLauncher(record->fileName);
        }
    }
    return true;
}

bool CPatcher::ExtractFile(const CZipArchive& archive, const PatchRecord& record)
{
    const std::string path = LocalPath(record.fileName);
    const std::optional<uint64_t> entry = archive.Find(record.fileName);
    if (!entry || !CreateFolders(FolderOf(path)))
        return false;

    CPartialFile file(path, m_workFolder->NewFile());
    uint64_t size = 0;
    uint32_t crc = 0;
    // Size and checksum run on from piece to piece. An entry longer than its record is given up
    // before the excess is written.
    const auto write = [&](ByteView piece) {
        size += piece.size();
        crc = Crc32Buffer(piece, crc);
        return size <= record.size && !ShouldStop() && file.Append(piece);
    };
    // The size is compared again because `write` only catches an entry that is too long, not one
    // that is too short. Commit() comes last, so an installed file is replaced only after every
    // check has passed.
    return archive.Read(*entry, write) && size == record.size && crc == record.crc && file.Commit();
}

bool CPatcher::AllInPlace() const
{
    // A later file of the list may have landed where an earlier one had, under another spelling of its name.
    for (const auto& [name, archive] : m_neededArchives)
    {
        if (!std::ranges::all_of(archive.records, [&](const PatchRecord* record) { return IsInPlace(*record); }))
            return false;
    }
    return true;
}

void CPatcher::Finish()
{
    m_neededArchives.clear();
    // Destroying the work folder object empties and removes the folder on disk.
    m_workFolder.reset();
}

std::optional<CZipArchive> CPatcher::OpenArchive(const std::string& path, std::string_view name)
{
    if (CZipArchive archive(path); archive)
        return archive;
    ComplainOfArchive(name);
    return std::nullopt;
}

// Serves archives that did not arrive whole as well as those that do not open; both set the flag.
void CPatcher::ComplainOfArchive(std::string_view name)
{
    Complain({.text = Format("Invalid zip file : %s", name), .icon = MB_ICONERROR});
    m_outcome.archiveUnreadable = true;
}

std::string CPatcher::LocalPath(std::string_view name) const
{
    return JoinPath(m_job.installFolder, name);
}

bool CPatcher::IsNewLauncher(std::string_view fileName) const
{
    // Judged by where the file lands, which is what the launcher's replacement is looked for by.
    const std::string landing = ResolvedPath(LocalPath(fileName));
    // Both sides are resolved, so ".\LOGIN.NEW" is recognised too. An empty result is ruled out
    // first, because two unresolvable paths would compare equal.
    return !landing.empty() && landing == ResolvedPath(LocalPath(kNewLauncher));
}

void CPatcher::Complain(PatchOutcome::Complaint complaint)
{
    m_outcome.complaints.push_back(std::move(complaint));
}
