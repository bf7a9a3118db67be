/*
 * Measures memory, processor and video memory, and lowers the render options on a weak machine.
 * The Detect methods fill a CSystemInfo and IsCapable compares its fields with the limits here, so
 * all three detections must run before AdaptRenderOptionToMachine: a field left at zero counts as
 * weak.
 */
#include "common/platform/SystemInfo.h"

#include "common/base/AppTimer.h"
#include "common/base/Clock.h"
#include "common/platform/ComPtr.h"
#include "common/platform/Handles.h"
#include "common/platform/Registry.h"
#include "common/platform/RenderOption.h"
#include "common/platform/SystemBox.h"

namespace
{
constexpr size_t kWeakMemoryBytes = 256 << 20;
constexpr uint32_t kWeakProcessorKHz = 800'000;
constexpr DWORD kWeakVideoMemoryBytes = 32 << 20;
constexpr DWORD kMeasuringTimeMs = 100;
constexpr char kGameTitle[] = "Ember Vow";

std::vector<std::string> ReadProcessorNames()
{
    const std::string path = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor";
    std::vector<std::string> names;
    for (const std::string& subkey : CRegistryKey::Open(HKEY_LOCAL_MACHINE, path).SubkeyNames())
    {
        auto name = CRegistryKey::Open(HKEY_LOCAL_MACHINE, path + '\\' + subkey).ReadString("ProcessorNameString");
        // Leading spaces are dropped; a name made only of spaces becomes empty and is still added.
        if (name && names.size() < CSystemInfo::kMaxProcessorNames)
            names.push_back(name->erase(0, name->find_first_not_of(' ')));
    }
    return names;
}

uint32_t MeasureProcessorKHz()
{
    const uint32_t start = GetPerfCounter();
    const uint64_t startTicks = ReadTimeStampCounter();
    SleepFor(kMeasuringTimeMs);
    const uint64_t ticks = ReadTimeStampCounter() - startTicks;
    // The sleep may last longer than asked, so the measured time is the divisor. Ticks per
    // millisecond are kHz: 80,000,000 ticks in 100 ms give 800,000.
    const uint32_t elapsedMs = (GetPerfCounter() - start) / InitPerfCounter().countsPerMillisecond;
    return elapsedMs > 0 ? static_cast<uint32_t>(ticks / elapsedMs) : 0;
}
} // namespace

void CSystemInfo::DetectMemory()
{
    GlobalMemoryStatus(&memory);
}

void CSystemInfo::DetectProcessor()
{
    processorNames = ReadProcessorNames();
    processorKHz = MeasureProcessorKHz();
}

void CSystemInfo::DetectDirectX()
{
    if (!ReadDirectDrawCaps())
        ShowDirectXMissing();
}

bool CSystemInfo::ReadDirectDrawCaps()
{
    driverCaps = emulationCaps = {};

    const UniqueLibrary library(LoadLibraryA("ddraw.dll"));
    const auto create = library ? FindExport<decltype(&DirectDrawCreate)>(library.get(), "DirectDrawCreate") : nullptr;
    // Declared after the library, so that the object is released before its code is unloaded.
    ComPtr<IDirectDraw> directDraw;
    if (!create || FAILED(create(nullptr, directDraw.Put(), nullptr)))
        return false;

    // GetCaps requires the size of each structure to be set beforehand.
    driverCaps.dwSize = emulationCaps.dwSize = sizeof(DDCAPS);
    directDraw->GetCaps(&driverCaps, &emulationCaps);
    return true;
}

void CSystemInfo::ShowDirectXMissing()
{
    ShowSystemBox("DirectX not Installed.", "System Detect");
}

bool CSystemInfo::IsCapable() const
{
    // All three must exceed their limits: exactly 256 MiB still counts as weak.
    return memory.dwTotalPhys > kWeakMemoryBytes && processorKHz > kWeakProcessorKHz &&
           driverCaps.dwVidMemTotal > kWeakVideoMemoryBytes;
}

uint64_t ReadTimeStampCounter()
{
    return __builtin_ia32_rdtsc();
}

void AdaptRenderOptionToMachine(const CSystemInfo& machine, std::string_view notice)
{
    // The weak profile takes effect in memory here, even if storing it fails below. Options that
    // are already low return without a notice.
    if (machine.IsCapable() || !GetRenderOption().ApplyWeakProfile())
        return;

    const CRegistryKey key = OpenClientKey(CRegistryKey::Access::Full);
    if (key && !WriteRenderOption(key))
        ShowSystemBox("Not Render Option Save", kGameTitle);
    ShowSystemBox(notice, kGameTitle);
}
