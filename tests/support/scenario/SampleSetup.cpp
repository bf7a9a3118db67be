#include "tests/support/scenario/SampleSetup.h"

#include "common/platform/Registry.h"

#include <stdexcept>

namespace test
{
namespace
{
void RemoveClientKey()
{
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kClientKeyPath);
}
} // namespace

CInitValue SampleInitValue()
{
    CInitValue value;
    value.width = 800;
    value.height = 600;
    value.depth = 32;
    return value;
}

RenderOption SampleRenderOption()
{
    return {};
}

CSampleClientKey::CSampleClientKey(const std::string& folder)
{
    RemoveClientKey();
    const CRegistryKey key = CreateClientKey();
    const RenderOption saved = GetRenderOption();
    GetRenderOption() = SampleRenderOption();
    const bool written = key && key.WriteString("Folder", folder) && SampleInitValue().Write(key) &&
                         WriteRenderOption(key) && key.WriteDword("WindowMode", 1) && key.WriteDword("Width", 800) &&
                         key.WriteDword("Height", 600);
    GetRenderOption() = saved;
    if (!written)
        throw std::runtime_error("the sample settings could not be written to the registry");
}

CSampleClientKey::~CSampleClientKey()
{
    RemoveClientKey();
}
} // namespace test
