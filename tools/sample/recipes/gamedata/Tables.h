#pragma once

#include "tools/sample/Install.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace sample
{
/// The sample game's tables, for recipes that follow them, such as one that paints the icons.
CGameTableSet ReadSampleTables(const CInstall& install);
} // namespace sample
