#include "login/patch/Patcher.h"

#include "common/base/digest/Crc32.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "login/format/LauncherMessages.h"
#include "login/patch/LocalVersion.h"
#include "login/patch/PartialFile.h"
#include "login/patch/ZipArchive.h"

namespace
{
constexpr char kListArchive[] = "PatchInfoV2.zip";
constexpr char kNewLauncher[] = "Login.new";
constexpr size_t kMaxListSize = 64 << 20;
constexpr uint32_t kNoVersion = 0xFFFFFFFF;

constexpr size_t kBlockSize = 1024;
constexpr size_t kBlocksPerReport = 30;
constexpr size_t kRecordsPerReport = 100;

/// The stretch of the overall bar that one step fills.
struct Stretch
{
    float from;
    float to;

    float At(uint64_t done, uint64_t total) const { return total > 0 ? from + (to - from) * done / total : from; }
};

constexpr Stretch kWholeBar{0, 100};
constexpr Stretch kComparing{15, 60};
constexpr Stretch kDownloading{60, 80};
constexpr Stretch kExtracting{80, 100};
} // namespace

PatchOutcome CPatcher::Run()
{
    if (m_job.installFolder.empty())
        return m_outcome;
    m_outcome.succeeded = OpenInternetSession() && GetPatchInfo() && Compare() && Download() && Extract() &&
                          (m_list.version == kNoVersion || WriteLocalVersion(m_job.installFolder, m_list.version));
    Finish();
    return m_outcome;
}

bool CPatcher::OpenInternetSession()
{
    m_internet.reset(InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!m_internet)
        Complain("Failed to establish network connection.");
    return m_internet != nullptr;
}

bool CPatcher::DownloadFile(const std::string& name, const std::string& displayName)
{
    const std::string address = m_job.patchAddress + "/" + name;
    const CHttpDownload download(m_internet.get(), address, m_job.timeoutMs);
    if (!download.Found())
    {
        Complain(Format(" Not exist File. : %s", address));
        return false;
    }

    const std::optional<DWORD> total = download.ContentLength();
    uint64_t received = 0;
    const auto report = [&](float percent) {
        m_observer.OnFileProgress(percent);
        m_observer.OnStatus(Format(" %d / %d Download File = %s", received, total.value_or(0), displayName));
    };

    CPartialFile file(LocalPath(name));
    for (size_t block = 0;; ++block)
    {
        uint8_t buffer[kBlockSize];
        const std::optional<ByteView> piece = m_observer.ShouldStop() ? std::nullopt : download.Read(buffer);
        if (!piece || !file.Append(*piece))
            return false;
        if (piece->empty())
            break;
        received += piece->size();
        if (block % kBlocksPerReport == 0)
            report(kWholeBar.At(received, total.value_or(0)));
    }
    report(kWholeBar.to);
    return (!total || received == *total) && file.Commit();
}

bool CPatcher::GetPatchInfo()
{
    m_observer.OnStatus("Get Patchinfo");
    if (!DownloadFile(kListArchive, kListArchive))
    {
        Complain(GetLauncherMessage(Message::NoPatchInfo));
        return false;
    }

    Bytes listFile;
    const auto collect = [&](ByteView piece) {
        listFile.insert(listFile.end(), piece.begin(), piece.end());
        return listFile.size() <= kMaxListSize;
    };
    const std::optional<CZipArchive> archive = OpenArchive(kListArchive);
    std::optional<PatchList> list = archive && archive->Read(0, collect) ? ReadPatchInfo(listFile) : std::nullopt;
    if (!list)
        return false;

    m_list = std::move(*list);
    m_observer.OnOverallProgress(kComparing.from);
    return true;
}

bool CPatcher::IsNeeded(const PatchRecord& record) const
{
    if (!m_job.fileCheck)
        return record.version > m_job.localVersion;
    const std::string path = LocalPath(record.fileName);
    return FileSize(path) != record.size || Crc32File(path) != record.crc;
}

bool CPatcher::Compare()
{
    const size_t count = m_list.records.size();
    for (size_t index = 0; index < count; ++index)
    {
        if (m_observer.ShouldStop())
            return false;
        const PatchRecord& record = m_list.records[index];
        if (index % kRecordsPerReport == 0)
        {
            m_observer.OnStatus(Format("[%d/%d] Comparing %s", index, count, record.fileName));
            m_observer.OnOverallProgress(kComparing.At(index, count));
            m_observer.OnFileProgress(kWholeBar.At(index, count));
        }
        if (IsNeeded(record))
            m_neededArchives[record.archiveName + ".zip"].push_back(&record);
    }
    return true;
}

bool CPatcher::Download()
{
    size_t number = 0;
    for (const auto& [name, records] : m_neededArchives)
    {
        if (!DownloadFile(name, name + Format(" [ Total %d / %d files ]", ++number, m_neededArchives.size())))
            return false;
        m_observer.OnOverallProgress(kDownloading.At(number, m_neededArchives.size()));
    }
    return true;
}

bool CPatcher::Extract()
{
    size_t total = 0;
    for (const auto& [name, records] : m_neededArchives)
        total += records.size();

    size_t extracted = 0;
    for (const auto& [name, records] : m_neededArchives)
    {
        std::optional<CZipArchive> archive = OpenArchive(name);
        if (!archive)
            return false;
        for (const PatchRecord* record : records)
        {
            m_observer.OnStatus(
                Format("[%d/%d] Extracting %s\\%s", ++extracted, total, record->archiveName, record->fileName));
            if (!ExtractFile(*archive, *record))
                return false;
            m_observer.OnOverallProgress(kExtracting.At(extracted, total));
            m_outcome.launcherReplaced |= EqualsNoCase(record->fileName, kNewLauncher);
        }
        archive.reset();
        RemoveFile(LocalPath(name));
    }
    return true;
}

bool CPatcher::ExtractFile(const CZipArchive& archive, const PatchRecord& record)
{
    const std::string path = LocalPath(record.fileName);
    const std::optional<uint64_t> entry = archive.Find(record.fileName);
    if (!entry || !CreateFolders(FolderOf(path)))
        return false;

    CPartialFile file(path);
    uint64_t size = 0;
    uint32_t crc = 0;
    const auto write = [&](ByteView piece) {
        size += piece.size();
        crc = Crc32Buffer(piece, crc);
        return size <= record.size && !m_observer.ShouldStop() && file.Append(piece);
    };
    return archive.Read(*entry, write) && size == record.size && crc == record.crc && file.Commit();
}

void CPatcher::Finish()
{
    RemoveFile(LocalPath(kListArchive));
    for (const auto& [name, records] : m_neededArchives)
        RemoveFile(LocalPath(name));
    m_neededArchives.clear();
}

std::optional<CZipArchive> CPatcher::OpenArchive(const std::string& name)
{
    if (CZipArchive archive(LocalPath(name)); archive)
        return archive;
    Complain(Format("Invalid zip file : %s", LocalPath(name)), MB_ICONERROR);
    return std::nullopt;
}

std::string CPatcher::LocalPath(std::string_view name) const
{
    return JoinPath(m_job.installFolder, name);
}

void CPatcher::Complain(std::string text, UINT icon)
{
    m_outcome.complaints.push_back({std::move(text), icon});
}
