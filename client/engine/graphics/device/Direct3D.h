#pragma once

// The one way to include Direct3D 8.

#include "common/platform/ComPtr.h"
#include "common/platform/Win32.h"

#include <d3d8.h>
