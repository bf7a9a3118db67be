#pragma once

// The registry values that the sample installation is played with.

#include "common/platform/InitValue.h"
#include "common/platform/RenderOption.h"

#include <string>

namespace test
{
struct ScreenSize
{
    int32_t width = 800;
    int32_t height = 600;
};

/// Windowed at 800 x 600 on the first adapter, with the options program's defaults.
CInitValue SampleInitValue(ScreenSize screen = {});
RenderOption SampleRenderOption();

/// Writes Folder, InitValue, RenderOption, WindowMode, Width and Height into a client key of its own making, with the
/// layout values that the options program writes beside them, and removes the key again when it goes, so that the
/// next test finds it as this one did. The screen size is the options program's choice, 800 x 600 unless said.
class CSampleClientKey
{
public:
    explicit CSampleClientKey(const std::string& folder, ScreenSize screen = {});
    ~CSampleClientKey();
    CSampleClientKey(const CSampleClientKey&) = delete;
    CSampleClientKey& operator=(const CSampleClientKey&) = delete;
};
} // namespace test
