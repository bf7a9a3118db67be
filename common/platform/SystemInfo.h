#pragma once

#include "common/platform/Win32.h"

#include <ddraw.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// What the machine offers. Each member stays zero until its detection has run.
struct CSystemInfo
{
    static constexpr size_t kMaxProcessorNames = 8;

    MEMORYSTATUS memory{};
    std::vector<std::string> processorNames;
    uint32_t processorKHz = 0;
    DDCAPS driverCaps{};
    DDCAPS emulationCaps{};

    void DetectMemory();

    /// Takes 100 ms, in which the clock rate is measured.
    void DetectProcessor();

    /// Tells the player when DirectDraw is missing.
    void DetectDirectX();
    /// The same without telling: false when DirectDraw is missing. Any thread.
    bool ReadDirectDrawCaps();
    static void ShowDirectXMissing();

    /// More than 256 MiB of memory, 800 MHz and 32 MiB of video memory.
    bool IsCapable() const;
};

// Windows has a macro of this name, which would turn our function into the intrinsic that it calls.
#undef ReadTimeStampCounter
uint64_t ReadTimeStampCounter();

/// On a machine that is not capable, applies the weak profile to the render options in force. When that changes them,
/// stores them and shows `notice`.
void AdaptRenderOptionToMachine(const CSystemInfo& machine, std::string_view notice);
