#pragma once

#include "client/engine/world/format/ZoneFile.h"

namespace sample
{
/// Adds the houses, props and effects to a sample zone that already has its land (see Land.h), water and trees.
void AddVillage(ZoneFile& zone);
} // namespace sample
