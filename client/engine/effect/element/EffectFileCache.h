#pragma once

#include "client/engine/effect/format/EffectFile.h"

#include <memory>
#include <string_view>

/// The ".eff" files read so far, each read and parsed once: in a crowd the same few effects start many times a
/// second, each from its file. A file that cannot be read is not remembered, so it is looked for again the next time.
/// Main thread only.
///
/// The mesh files that an effect names are read by `countMeshParts` while the effect's own file is parsed, that is, on
/// the first request alone; the elements of later requests load theirs themselves.
std::shared_ptr<const EffectFile> GetEffectFile(std::string_view folder, std::string_view fileName,
                                                const CountMeshParts& countMeshParts);

/// The file if it has been read, without reading it.
const EffectFile* FindEffectFile(std::string_view folder, std::string_view fileName);

/// Forgets every file read, for a test that rewrites one, or a new data folder.
void ForgetEffectFiles();
