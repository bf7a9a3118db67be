#pragma once

#include "common/platform/SystemInfo.h"
#include "optwerk/detect/DirectXVersion.h"
#include "optwerk/detect/OsInfo.h"

struct FixedDrive
{
    std::string root;
    uint64_t availableBytes = 0;
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;
};

enum class HardwareClass
{
    Low = 1,
    Medium,
    High,
};

/// All that the options program finds out about the machine, the display modes aside.
struct Machine : CSystemInfo
{
    OsInfo os;
    std::vector<FixedDrive> drives;
    std::string soundCard; ///< Empty when there is none.
    DirectXVersion directX;

    static Machine Detect();

    HardwareClass GetHardwareClass() const;
    /// Physical memory, rounded up.
    uint64_t MemoryMB() const;
    bool HasMemoryMB(uint64_t megabytes) const { return MemoryMB() >= megabytes; }
    /// The free space of the first fixed drive.
    double GetDiskSizeGB() const;
    /// Enough for house shadows and full-size textures.
    bool HasLargePageFile() const;
    bool HasRequiredDirectX() const;
};
