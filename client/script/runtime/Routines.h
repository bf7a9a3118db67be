#pragma once

#include "client/script/image/RelocTable.h"
#include "client/script/runtime/Processor.h"
#include "client/script/runtime/StringHeap.h"

namespace script
{

/// Makes the built-in routines callable. They check every address, and read a null string as empty.
RoutineAddresses AddRoutines(IProcessor& processor, CStringHeap& strings);

} // namespace script
