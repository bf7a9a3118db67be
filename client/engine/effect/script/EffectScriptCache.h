#pragma once

#include "common/base/Bytes.h"
#include "common/base/SingleInstance.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEffectScript;
struct IDirect3DDevice8;

/// The files that "Esf.info" lists, as read from one script folder. Reading them touches no cache, so any thread may
/// do it ahead of `CEffectScriptCache::PreloadEsfInfo`.
struct EsfFiles
{
    std::string folder;
    /// "Esf.info" itself; none when it could not be read.
    std::optional<Bytes> list;
    /// By the name as listed.
    std::map<std::string, Bytes> files;
};
EsfFiles ReadListedEsfFiles(std::string folder);

/// The contents of a script file by its name: copied from the files read ahead while they are preloaded, where a script
/// that others name as their part finds it again, else read from the script folder.
std::optional<Bytes> ReadEsfFile(const std::string& name);

/// One read copy of each ".esf" file, from which playing instances are copied. It owns them for as long as it lives;
/// they are never stepped. Main thread only.
class CEffectScriptCache : public CSingleInstance<CEffectScriptCache>
{
public:
    CEffectScriptCache();
    ~CEffectScriptCache();

    /// The prototype of that file name, read on the first request. Null for a name shorter than 3 characters, "NULL",
    /// or a file that cannot be read.
    CEffectScript* Get(const std::string& name);

    /// Reads every name listed in the script folder's "Esf.info", once per process, with the files read ahead where
    /// they come from that folder.
    void PreloadEsfInfo(EsfFiles readAhead = {});
    bool IsPreloaded() const { return m_preloaded; }

    /// Given to every prototype read from now on.
    void SetDevice(IDirect3DDevice8* device) { m_device = device; }

    size_t GetPrototypeCount() const;
    /// Forgets every prototype, for a test or the end of the program.
    void Clear();

private:
    CEffectScript* Load(const std::string& name);

    /// By `NameKey`; names that share a key are told apart by comparing them.
    std::map<uint32_t, std::vector<std::unique_ptr<CEffectScript>>> m_buckets;
    bool m_preloaded = false;
    IDirect3DDevice8* m_device = nullptr;
};
