// The skill tooltips' script, which the client runs with its Lua interpreter: plain source, the same in every
// language folder.

#include "common/base/Text.h"
#include "tools/sample/Recipe.h"

namespace sample
{
namespace
{
const Recipe kSkillTooltipScript([](CInstall& install) {
    install.WriteLanguageFile("SkillScriptEx.gsf", ToBytes(install.Content("language\\skilltips\\SkillScriptEx.lua")));
});
} // namespace
} // namespace sample
