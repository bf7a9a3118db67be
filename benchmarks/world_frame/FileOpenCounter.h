#pragma once

#include "benchmarks/support/ImportPatch.h"

#include <cstdint>

namespace bench
{
/// Counts the files that the process opens, by replacing the file-opening functions in the import tables of every
/// loaded module while it lives. One at a time.
class CFileOpenCounter
{
public:
    CFileOpenCounter();

    /// Since construction; also the opens that failed.
    int64_t Count() const;
    /// How many import entries were replaced: 0 would make every count 0, whatever the process did.
    int Hooked() const { return m_patch.Replaced(); }

private:
    CImportPatch m_patch;
};
} // namespace bench
