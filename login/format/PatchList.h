#pragma once

#include "common/base/Bytes.h"

#include <optional>
#include <string>

struct PatchRecord
{
    std::string fileName;    ///< Relative to the install folder, and the name of its entry in the archive.
    std::string archiveName; ///< Without ".zip".
    uint32_t size = 0;
    uint32_t crc = 0;
    uint32_t version = 0; ///< The patch that last changed the file.
};

/// Every file of the game, as the patch server publishes it.
struct PatchList
{
    uint32_t version = 0;
    std::vector<PatchRecord> records;
};

/// Nothing when the list is damaged, or when any of its names could lead out of the install folder.
std::optional<PatchList> ReadPatchInfo(ByteView file);
