/*
 * Asks Windows for the program's path and for string resources, shrinking an oversized buffer to
 * the length reported.
 */
#include "common/platform/Module.h"

#include "common/base/File.h"

std::string ProgramPath()
{
    std::string path(4 * MAX_PATH, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::string ProgramName()
{
    return std::string(WithoutExtension(FileNameOf(ProgramPath())));
}

std::string LoadResourceText(HMODULE module, int id, size_t maxSize)
{
    // The extra character holds the terminator, so `maxSize` characters of text fit.
    std::string text(maxSize + 1, '\0');
    text.resize(
        LoadStringA(module ? module : GetModuleHandleA(nullptr), id, text.data(), static_cast<int>(text.size())));
    return text;
}
