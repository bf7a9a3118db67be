#pragma once

// The registry values that the sample installation is played with.

#include "common/platform/InitValue.h"
#include "common/platform/RenderOption.h"

#include <string>

namespace test
{
/// Windowed at 800 x 600 on the first adapter, with the options program's defaults.
CInitValue SampleInitValue();
RenderOption SampleRenderOption();

/// Writes Folder, InitValue, RenderOption, WindowMode, Width and Height into a client key of its own making, with the
/// layout values that the options program writes beside them, and removes the key again when it goes, so that the
/// next test finds it as this one did.
class CSampleClientKey
{
public:
    explicit CSampleClientKey(const std::string& folder);
    ~CSampleClientKey();
    CSampleClientKey(const CSampleClientKey&) = delete;
    CSampleClientKey& operator=(const CSampleClientKey&) = delete;
};
} // namespace test
