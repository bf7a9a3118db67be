#pragma once

#include "common/base/SingleInstance.h"

#include <cstdint>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CEffectScript;
struct IDirect3DDevice8;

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

    /// Reads every name listed in the script folder's "Esf.info", once per process.
    void PreloadEsfInfo();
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
