#pragma once

#include "common/platform/Win32.h"

#include <dsound.h>

#include <dmusici.h>
