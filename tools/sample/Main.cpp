/*
 * Runs each registered recipe on its own thread against one shared install, then saves it. An
 * exception in a recipe comes back out of get, so a failed run never reaches SaveTo.
 */
#include "tools/sample/Recipe.h"

#include <cstdio>
#include <future>

int main(int argc, char** argv)
try
{
    if (argc != 3)
    {
        std::fputs("usage: sample CONTENT-FOLDER INSTALL-FOLDER\n", stderr);
        return 2;
    }

    sample::CInstall install(argv[1]);
    std::vector<std::future<void>> running;
    for (const auto recipe : sample::Recipe::All())
        running.push_back(std::async(std::launch::async, recipe, std::ref(install)));
    for (auto& recipe : running)
        recipe.get();
    install.SaveTo(argv[2]);
    return 0;
}
catch (const std::exception& error)
{
    std::fprintf(stderr, "sample: %s\n", error.what());
    return 1;
}
