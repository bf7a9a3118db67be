#pragma once

#include "common/base/Bytes.h"

#include <map>
#include <string>

namespace sample
{
/// File contents by name.
using Files = std::map<std::string, Bytes>;

Bytes WriteZip(const Files& entries);

struct PatchedFile
{
    std::string name;
    std::string archive; ///< Without ".zip".
    uint32_t version = 0;
    Bytes contents;
};

Bytes WritePatchList(uint32_t version, std::span<const PatchedFile> files);

/// What a patch server offers: "PatchInfoV2.zip" and the archives that it names.
Files WritePatchSite(uint32_t version, std::span<const PatchedFile> files);
} // namespace sample
