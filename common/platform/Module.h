#pragma once

#include "common/platform/Win32.h"

#include <string>

/// The full path of the running program.
std::string ProgramPath();
/// Its file name without the extension, which is the usual caption of its message boxes.
std::string ProgramName();

/// A string resource of a library, or of the program for null. Empty when there is none.
std::string LoadResourceText(HMODULE module, int id, size_t maxSize = 255);
