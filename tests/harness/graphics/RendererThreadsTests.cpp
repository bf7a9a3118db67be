#include "tests/support/graphics/TestDevice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using RendererThreads = test::GraphicsTest;

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// This process as the system under Wine lists it. Wine opens files in its server, for which "self" is the server
/// itself: the process is the one of this prefix that runs this program.
std::optional<fs::path> SystemEntryOfThisProcess()
{
    const char* prefix = std::getenv("WINEPREFIX");
    char module[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    if (!prefix || length == 0)
        return std::nullopt;
    const std::string program = fs::path(std::string(module, length)).filename().string();
    const std::string prefixEntry = std::string("WINEPREFIX=") + prefix + '\0';
    std::error_code ignored;
    for (const fs::directory_entry& process : fs::directory_iterator("Z:\\proc", ignored))
    {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = '\0' + ReadWhole(process.path() / "environ");
        if (environment.find('\0' + prefixEntry) != std::string::npos &&
            ReadWhole(process.path() / "cmdline").find(program) != std::string::npos)
            return process.path();
    }
    return std::nullopt;
}

/// A test's device draws each batch on the thread that hands it over. Had the software renderer rasterizer threads of
/// its own, a GL call of the Direct3D thread could wait on them, and a frame could then never end.
TEST_F(RendererThreads, NoneDrawsBesideTheThreadThatHandsTheBatchesOver)
{
    // The renderer starts its threads, if any, with its first context.
    PresentFrame();
    const std::optional<fs::path> process = SystemEntryOfThisProcess();
    ASSERT_TRUE(process) << "this process is not among the system's";
    std::vector<std::string> names;
    for (const fs::directory_entry& thread : fs::directory_iterator(*process / "task"))
        names.push_back(ReadWhole(thread.path() / "comm"));
    // The Direct3D thread among them.
    ASSERT_GT(names.size(), 1u);
    for (const std::string& name : names)
        EXPECT_FALSE(name.starts_with("llvmpipe")) << "a rasterizer thread: " << name;
}
} // namespace
