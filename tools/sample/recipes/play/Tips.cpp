#include "tools/sample/Recipe.h"

namespace sample
{
namespace
{
/// The tips that the world shows now and then, one to a line. Each is short enough to stand, centred at the top of
/// an 800-pixel screen, clear of the status bar in the corner.
constexpr std::string_view kTips = "Press Q to switch between your two weapon sets.\r\n"
                                   "Press P to mount or leave your horse.\r\n"
                                   "Press E to pick up an item lying near you.\r\n"
                                   "Hold the right button on a foe to use a skill.\r\n";

const Recipe kTipsRecipe([](CInstall& install) { install.Write("Tip.dat", kTips); });
} // namespace
} // namespace sample
