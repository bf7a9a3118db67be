/*
 * Loads the fonts, then the text table, which is tried even if the fonts failed. Ready() needs
 * both; destruction undoes both in reverse order, whether or not they loaded.
 */
#include "tests/support/gui/SampleTexts.h"

#include "client/gui/text/FontManager.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"

namespace test
{
CSampleTexts::CSampleTexts()
{
    const bool fonts = CFontManager::Create() && CFontManager::GetInstance()->InitDevice();
    const std::string install = SampleInstall();
    const bool texts = LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt"));
    m_ready = fonts && texts;
}

CSampleTexts::~CSampleTexts()
{
    UnloadTextTable();
    CFontManager::Destroy();
}
} // namespace test
