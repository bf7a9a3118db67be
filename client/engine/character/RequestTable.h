#pragma once

#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/texture/TextureLoadRequest.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The sum over a path's characters of their place from 1 times their value as a signed byte.
int32_t HashRequestPath(std::string_view path);

/// Load requests shared by path: the first ask for a path makes the request and hands it to the background loader;
/// later asks for exactly the same path, letter case included, get the same request with one more reference.
/// The table owns the requests; its user reads a request's result only once the loader has finished it.
/// Main thread only.
template <class Request>
class CY3DRequestTable
{
public:
    /// Kept as given; names are appended to it.
    void SetFolder(std::string_view folder) { m_folder = folder; }
    const std::string& GetFolder() const { return m_folder; }

    /// Folder + `name`. A new request starts with `firstReferences` references.
    Request* Get(std::string_view name, int firstReferences = 1)
    {
        const std::string path = m_folder + std::string(name);
        std::vector<Entry>& bucket = m_buckets[HashRequestPath(path)];
        for (Entry& entry : bucket)
        {
            if (entry.request->GetFileName() == path)
            {
                ++entry.references;
                return entry.request.get();
            }
        }

        auto request = std::make_unique<Request>(path);
        GlobalRequestQueue().Push(request.get());
        bucket.push_back({std::move(request), firstReferences});
        return bucket.back().request.get();
    }

    /// 0 for a request that the table does not hold.
    int GetReferenceCount(const Request* request) const
    {
        for (const auto& [hash, bucket] : m_buckets)
            for (const Entry& entry : bucket)
                if (entry.request.get() == request)
                    return entry.references;
        return 0;
    }
    size_t GetRequestCount() const
    {
        size_t count = 0;
        for (const auto& [hash, bucket] : m_buckets)
            count += bucket.size();
        return count;
    }

    /// Deletes every request, once the background loader holds none of them any more.
    void Clear()
    {
        if (CBackgroundLoader* const loader = CBackgroundLoader::GetInstance())
            loader->Stop();
        for (const auto& [hash, bucket] : m_buckets)
            for (const Entry& entry : bucket)
                GlobalRequestQueue().Remove(entry.request.get());
        m_buckets.clear();
    }

private:
    struct Entry
    {
        std::unique_ptr<Request> request;
        int references = 0;
    };

    std::string m_folder;
    std::map<int32_t, std::vector<Entry>> m_buckets;
};

/// Its folder is the data folder's "Texture" (or "LowTexture").
class CY3DTextureRequestTable : public CY3DRequestTable<CTextureLoadRequest>
{
public:
    CTextureLoadRequest* GetTexture(std::string_view name) { return Get(name); }
};

CY3DTextureRequestTable& TextureRequestTable();
