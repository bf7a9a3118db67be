/*
 * Gives a test a client registry key with known contents: the constructor clears the key and
 * writes the sample values, and the destructor deletes it again.
 */
#include "tests/support/scenario/SampleSetup.h"

#include "common/platform/Registry.h"

#include <stdexcept>

namespace test
{
namespace
{
void RemoveClientKey()
{
    // The result is ignored, since the key need not exist when the constructor calls this.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kClientKeyPath);
}

/// The window layout that the options program writes with a new screen size: horizontal bars, the default chat and
/// every head-up window but the siege time.
bool WriteLayoutDefaults(const CRegistryKey& key)
{
    return key.WriteDword("Vertical", 0) && key.WriteDword("ChatDlgType", 1) && key.WriteDword("VisibleFlag", 15);
}
} // namespace

CInitValue SampleInitValue(ScreenSize screen)
{
    CInitValue value;
    value.width = screen.width;
    value.height = screen.height;
    value.depth = 32;
    return value;
}

RenderOption SampleRenderOption()
{
    return {};
}

CSampleClientKey::CSampleClientKey(const std::string& folder, ScreenSize screen)
{
    RemoveClientKey();
    const CRegistryKey key = CreateClientKey();
    // WriteRenderOption is handed only the key, so the sample options take the place of the global
    // ones while it writes.
    const RenderOption saved = GetRenderOption();
    GetRenderOption() = SampleRenderOption();
    const bool written = key && key.WriteString("Folder", folder) && SampleInitValue(screen).Write(key) &&
                         WriteRenderOption(key) && key.WriteDword("WindowMode", 1) &&
                         key.WriteDword("Width", static_cast<uint32_t>(screen.width)) &&
                         key.WriteDword("Height", static_cast<uint32_t>(screen.height)) && WriteLayoutDefaults(key);
    // Put back before the check below, so that the throw after a failed write does not leave the
    // sample options in the process.
    GetRenderOption() = saved;
    if (!written)
        throw std::runtime_error("the sample settings could not be written to the registry");
}

CSampleClientKey::~CSampleClientKey()
{
    RemoveClientKey();
}
} // namespace test
