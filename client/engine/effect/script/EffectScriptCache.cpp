/*
 * Turns script names into shared prototypes, parsing a file on the first request for its name and
 * handing out the same object afterwards. `NameKey` picks a bucket and the full name decides
 * within it. A preload runs the same `Get` over a listed set of names. While it runs,
 * `g_readAhead` points at bytes that `ReadListedEsfFiles` may have gathered earlier on another
 * thread, and `ReadEsfFile` looks there before going to the folder.
 */
#include "client/engine/effect/script/EffectScriptCache.h"

#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"
#include "common/base/Text.h"

CEffectScriptCache::CEffectScriptCache() = default;
CEffectScriptCache::~CEffectScriptCache() = default;

CEffectScript* CEffectScriptCache::Get(const std::string& name)
{
    if (name.size() < 3 || name == "NULL")
        return nullptr;
    if (const auto bucket = m_buckets.find(NameKey(name)); bucket != m_buckets.end())
    {
        for (const auto& prototype : bucket->second)
        {
            if (prototype->GetName() == name)
                return prototype.get();
        }
    }
    return Load(name);
}

CEffectScript* CEffectScriptCache::Load(const std::string& name)
{
    // A script that fails to read leaves no entry behind, so the next `Get` of that name tries to
    // read it again.
    auto prototype = std::make_unique<CEffectScript>();
    if (!prototype->ReadEsf(name, true))
        return nullptr;
    prototype->SetDevice(m_device);
    // The bucket may grow and move its owning pointers, but the prototype stays where it is, so
    // the returned pointer holds until `Clear` or the end of the cache.
    return m_buckets[NameKey(name)].emplace_back(std::move(prototype)).get();
}

namespace
{
/// The files read ahead, while a preload runs on the main thread.
EsfFiles* g_readAhead = nullptr;

/// Calls `use` with each name that an "Esf.info" lists.
template <typename Use>
void ForEachListedName(const Bytes& list, Use&& use)
{
    std::string_view text(reinterpret_cast<const char*>(list.data()), list.size());
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline still counts, and a newline at the very end adds no empty
        // name: "a.esf\r\nb.esf\r\n" gives "a.esf" and "b.esf".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Read in text mode, as the list is written on Windows.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The rest of a longer line is dropped, not passed on as a second name.
        constexpr size_t kLongestLine = 255;
        use(std::string(line.substr(0, kLongestLine)));
    }
}
} // namespace

EsfFiles ReadListedEsfFiles(std::string folder)
{
    EsfFiles read{.folder = std::move(folder)};
    read.list = ReadWholeFile(read.folder + "Esf.info");
    if (read.list)
        ForEachListedName(*read.list, [&](std::string name) {
            if (name.size() < 3 || name == "NULL")
                return;
            // An unreadable file is left out, and `ReadEsfFile` then tries the folder for it. A
            // name listed twice keeps its first contents.
            if (std::optional<Bytes> file = ReadWholeFile(read.folder + name))
                read.files.try_emplace(std::move(name), std::move(*file));
        });
    return read;
}

std::optional<Bytes> ReadEsfFile(const std::string& name)
{
    if (g_readAhead)
    {
        if (const auto file = g_readAhead->files.find(name); file != g_readAhead->files.end())
            return file->second;
    }
    return ReadWholeFile(GetDataPaths().EsfPath + name);
}

void CEffectScriptCache::PreloadEsfInfo(EsfFiles readAhead)
{
    if (m_preloaded)
        return;
    // Decided before the list is moved out of `readAhead` below. Files from another folder are
    // ignored as a whole, because their names could match while their contents differ.
    const bool readHere = readAhead.folder == GetDataPaths().EsfPath && readAhead.list;
    const std::optional<Bytes> list =
        readHere ? std::move(readAhead.list) : ReadWholeFile(GetDataPaths().EsfPath + "Esf.info");
    if (!list)
        return;
    // Set only once a list has been read, so a call that finds none can be repeated later.
    m_preloaded = true;
    // Points at this function's own parameter, so it has to be null again before the function
    // returns.
    if (readHere)
        g_readAhead = &readAhead;
    ForEachListedName(*list, [&](const std::string& name) { Get(name); });
    g_readAhead = nullptr;
}

size_t CEffectScriptCache::GetPrototypeCount() const
{
    size_t count = 0;
    for (const auto& [key, bucket] : m_buckets)
        count += bucket.size();
    return count;
}

void CEffectScriptCache::Clear()
{
    // Every pointer that `Get` returned dangles after this. The device is kept, and a new preload
    // becomes possible.
    m_buckets.clear();
    m_preloaded = false;
}
