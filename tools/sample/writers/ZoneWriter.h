#pragma once

#include "client/engine/world/format/ZoneFile.h"
#include "client/engine/world/format/ZoneInfo.h"

namespace sample
{
/// The plain form of a zone map file. The last section is left out when there are no zone effects.
Bytes WriteZoneFile(const ZoneFile& zone);

/// The scrambled twin of a plain file.
Bytes ScrambleZoneFile(Bytes file);

/// A zone's ".info" file.
Bytes WriteZoneInfo(const ZoneInfo& info);
} // namespace sample
