#pragma once

#include "tools/sample/Install.h"

#include <vector>

namespace sample
{
/// Writes some files of the sample install. Define one at namespace scope in a file under recipes/:
///
///     const Recipe kTips([](CInstall& install) { install.Write("Tip.dat", install.Content("tips.txt")); });
///
/// Recipes run side by side and must give the same bytes every time, so they use no clock and no shared random source.
/// One that cannot do its work throws.
class Recipe
{
public:
    using Function = void (*)(CInstall&);

    explicit Recipe(Function function) { All().push_back(function); }

    static std::vector<Function>& All()
    {
        static std::vector<Function> functions;
        return functions;
    }
};
} // namespace sample
