/*
 * Keeps parsed effect files in a two-level map behind a function static. A request looks there
 * first; on a miss it reads, parses and stores the file, so later requests share one object.
 * Forgetting empties the pool of played objects as well as the map, while handles already given
 * out keep their files alive.
 */
#include "client/engine/effect/element/EffectFileCache.h"

#include "client/engine/effect/element/EffectObjectPool.h"

#include "common/base/File.h"

#include <map>
#include <string>

namespace
{
/// By folder, then by name, so that a request builds no path.
using Files = std::map<std::string, std::map<std::string, std::shared_ptr<const EffectFile>, std::less<>>, std::less<>>;

Files& Cache()
{
    static Files files;
    return files;
}
} // namespace

std::shared_ptr<const EffectFile> GetEffectFile(std::string_view folder, std::string_view fileName,
                                                const CountMeshParts& countMeshParts)
{
    Files& cache = Cache();
    auto inFolder = cache.find(folder);
    if (inFolder != cache.end())
    {
        if (const auto found = inFolder->second.find(fileName); found != inFolder->second.end())
            return found->second;
    }

    // Joined as they stand, so the folder must end in its own separator.
    const std::optional<Bytes> bytes = ReadWholeFile(std::string(folder) + std::string(fileName));
    if (!bytes)
        return nullptr;
    auto file = std::make_shared<const EffectFile>(ReadEffectFile(*bytes, countMeshParts));
    // The folder's entry is made only once a file has been read, so a failed read leaves nothing
    // behind.
    if (inFolder == cache.end())
        inFolder = cache.emplace(std::string(folder), Files::mapped_type()).first;
    inFolder->second.emplace(std::string(fileName), file);
    return file;
}

const EffectFile* FindEffectFile(std::string_view folder, std::string_view fileName)
{
    Files& cache = Cache();
    const auto inFolder = cache.find(folder);
    if (inFolder == cache.end())
        return nullptr;
    const auto found = inFolder->second.find(fileName);
    return found == inFolder->second.end() ? nullptr : found->second.get();
}

void ForgetEffectFiles()
{
    // The objects kept to play again hold the files that they were loaded from.
    CEffectObjectPool::GetInstance().Clear();
    Cache().clear();
}
