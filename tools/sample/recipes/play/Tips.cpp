#include "tools/sample/Recipe.h"

namespace sample
{
namespace
{
/// The tips that the world shows now and then, one to a line.
constexpr std::string_view kTips = "Press Q to switch between your two weapon sets.\r\n"
                                   "Press P to mount or leave your horse.\r\n"
                                   "Items on the ground can be picked up when you stand close to them.\r\n"
                                   "Hold the right mouse button on a foe to use the selected skill.\r\n";

const Recipe kTipsRecipe([](CInstall& install) { install.Write("Tip.dat", kTips); });
} // namespace
} // namespace sample
