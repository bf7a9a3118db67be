#pragma once

#include "common/platform/Win32.h"

#include <string>

/// The full path of the running program.
std::string ProgramPath();

/// A string resource of a library, or of the program for null. Empty when there is none.
std::string LoadResourceText(HMODULE module, int id, size_t maxSize = 255);
